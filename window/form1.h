// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one window: the drawing area with the points A, B and C, the results
// bar, the floating field-measurement panel, the read-me view and the two pictures.
// Its fields are the controls of the stored layout; its methods are the handlers the
// layout binds to their events.

#include "compute/resection.h"
#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"
#include "toolkit/spin_edit.h"
#include "toolkit/track_bar.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include <cstdint>

using namespace toolkit;

class TForm1 : public TForm {
public:
  TForm1();

  // Point markers.
  TShape *A, *B, *C, *P, *Q;
  // Results bar.
  TPanel *Panel1;
  TLabel *Label1, *AB, *Label2, *BC, *Label13, *AZBC, *Label3, *AZBA, *Label17, *LI, *Label5, *AP,
      *Label6, *AZAP, *Label18, *CP, *Label12, *AzCP, *Label9, *ANG;
  // Tags beside the points.
  TLabel *PA, *PB, *PC, *XA, *YA, *XB, *YB, *XC, *YC, *Label10, *XP, *Label11, *YP;
  // Hidden result labels.
  TLabel *Label4, *NI, *Label7, *ENE, *Label8, *EME, *nXP, *nYP, *Label21, *XP2, *Label22, *YP2;
  // Floating field-measurement panel.
  TPanel *Panel2, *Panel3;
  TBitBtn *BitBtn2;
  TLabel *Label15, *Label16, *Label14;
  TEdit *ALFA, *BETA;
  TTrackBar *MoveAlfa, *MoveBeta;
  TSpinEdit *SpinEdit1;
  TBitBtn *BitBtn3, *BitBtn4;
  // The rest.
  TImage *Image1, *Image2;
  TBitBtn *BitBtn1;
  TMemo *Memo1;
  TRichEdit *RichEdit1;

  // Recompute and draw.
  void ALFAChange();
  // User actions.
  void MoveAlfaChange();
  void MoveBetaChange();
  void SpinEdit1Change();
  void FormDragOver(QWidget *Source, int X, int Y, bool &Accept);
  void FormDragDrop(QWidget *Source, int X, int Y);
  void FormMouseMove(TShiftState Shift, int X, int Y);
  void AMouseMove(TShiftState Shift, int X, int Y);
  void BMouseMove(TShiftState Shift, int X, int Y);
  void CMouseMove(TShiftState Shift, int X, int Y);
  void Panel2MouseDown(QWidget *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Panel2MouseMove(QWidget *Sender, TShiftState Shift, int X, int Y);
  void BitBtn3Click();
  void BitBtn4Click();
  // The first version of the computation, on the hidden button.
  void BitBtn1Click();

  // The drawing surface's context menu and its items.
  QMenu *SurfaceMenu() const { return surfaceMenu_; }
  QAction *DangerCircleAction() const { return dangerCircle_; }
  QAction *ConstructionAction() const { return construction_; }

  // The values the window shows, as lines "caption<TAB>text", and on the clipboard.
  QString ResultsText() const;
  void CopyResults();
  // The drawing area: the client area above the bottom strip.
  QRect DrawingArea() const;
  // Saves the drawing area as shown; reports a file that cannot be written.
  bool SaveFigure(const QString &path);
  // Asks where to save it.
  void SaveFigureAs();
  // The field-data dialog, shown and brought to the front.
  void ShowFieldData();

  // The window's outer height as laid out: its client height and the frame and title
  // bar of the system it was laid out on.
  int OuterHeight() const;
  static constexpr int kFrameAndTitleHeight = 34;

  // The steps of the solver that need the angles. Tests put in one that fails.
  using RestSolver = compute::ResectionResult (*)(const compute::ResectionInput &,
                                                  const compute::ResectionBase &);
  void UseRestSolver(RestSolver solver) { restSolver_ = solver; }

protected:
  void showEvent(QShowEvent *e) override;
  void contextMenuEvent(QContextMenuEvent *e) override;

private:
  void CreateLayout();
  void BindEvents();
  void SetTabOrder();
  void SetAccessibleNames();
  void ScaleToTextHeight();
  void CreateSurfaceMenu();
  void CreateWeakHint();
  void CreateCopyResultsShortcut();
  void DrawDangerCircle(const compute::ResectionResult &r);
  void DrawConstruction(const compute::ResectionInput &in);
  void DrawLocus(const TControl<QWidget> &from, const TControl<QWidget> &to, long double angle,
                 const QColor &colour);

  std::int32_t PanelGrabX = 0, PanelGrabY = 0;
  RestSolver restSolver_ = compute::SolveResectionRest;
  bool shownOnce_ = false;
  QMenu *surfaceMenu_ = nullptr;
  QAction *dangerCircle_ = nullptr;
  QAction *construction_ = nullptr;
  TLabel *weakHint_ = nullptr;   // the danger circle's hint, beside the station
  QDialog *fieldData_ = nullptr; // made when first asked for
  QString lastFolder_;           // where the figure was last saved, while the program runs
};

extern TForm1 *Form1;
