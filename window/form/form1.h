// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one window: the drawing area with the points A, B and C, the results
// bar, the floating field-measurement panel, the read-me view and the two pictures.
// Its fields are the controls of the stored layout; its methods are the handlers the
// layout binds to their events. What the window does beyond its layout reaches it only
// through the drawings it is given and the actions added to it, from outside.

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
#include "window/form/surface_drawing.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TForm1 : public toolkit::TForm {
public:
  TForm1();

  // Point markers.
  toolkit::TShape *A, *B, *C, *P, *Q;
  // Results bar.
  toolkit::TPanel *Panel1;
  toolkit::TLabel *Label1, *AB, *Label2, *BC, *Label13, *AZBC, *Label3, *AZBA, *Label17, *LI,
      *Label5, *AP, *Label6, *AZAP, *Label18, *CP, *Label12, *AzCP, *Label9, *ANG;
  // Tags beside the points.
  toolkit::TLabel *PA, *PB, *PC, *XA, *YA, *XB, *YB, *XC, *YC, *Label10, *XP, *Label11, *YP;
  // Hidden result labels.
  toolkit::TLabel *Label4, *NI, *Label7, *ENE, *Label8, *EME, *nXP, *nYP, *Label21, *XP2, *Label22,
      *YP2;
  // Floating field-measurement panel.
  toolkit::TPanel *Panel2, *Panel3;
  toolkit::TBitBtn *BitBtn2;
  toolkit::TLabel *Label15, *Label16, *Label14;
  toolkit::TEdit *ALFA, *BETA;
  toolkit::TTrackBar *MoveAlfa, *MoveBeta;
  toolkit::TSpinEdit *SpinEdit1;
  toolkit::TBitBtn *BitBtn3, *BitBtn4;
  // The rest.
  toolkit::TImage *Image1, *Image2;
  toolkit::TBitBtn *BitBtn1;
  toolkit::TMemo *Memo1;
  toolkit::TRichEdit *RichEdit1;

  // Recompute and draw.
  void ALFAChange();
  // User actions.
  void MoveAlfaChange();
  void MoveBetaChange();
  void SpinEdit1Change();
  void FormDragOver(QWidget *Source, int X, int Y, bool &Accept);
  void FormDragDrop(QWidget *Source, int X, int Y);
  void FormMouseMove(toolkit::TShiftState Shift, int X, int Y);
  void AMouseMove(toolkit::TShiftState Shift, int X, int Y);
  void BMouseMove(toolkit::TShiftState Shift, int X, int Y);
  void CMouseMove(toolkit::TShiftState Shift, int X, int Y);
  void Panel2MouseDown(QWidget *Sender, toolkit::TMouseButton Button, toolkit::TShiftState Shift,
                       int X, int Y);
  void Panel2MouseMove(QWidget *Sender, toolkit::TShiftState Shift, int X, int Y);
  void BitBtn3Click();
  void BitBtn4Click();
  // The first version of the computation, on the hidden button.
  void BitBtn1Click();

  // The values the results bar and the station's tags show, each with its caption, in
  // the order they read.
  struct ShownResult {
    toolkit::TLabel *caption, *value;
  };
  std::array<ShownResult, 10> ShownResults() const;

  // A drawing over the surface, run at every recompute from now on.
  void AddDrawing(std::unique_ptr<window::SurfaceDrawing> drawing);
  // A drawing switched on or off: the drawings drawn anew. Once a point or an angle has
  // changed that is a recompute; before, the window stays as it starts (no station, no
  // lines, the results bar as laid out) and the drawings show what needs no station.
  void RedrawDrawings();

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

private:
  void CreateLayout();
  void BindEvents();
  void SetTabOrder();
  void SetAccessibleNames();
  void ScaleToTextHeight();
  void RunDrawings(window::SurfaceDrawing::Layer layer, window::SurfaceFigure &figure);
  void RunAllDrawings(window::SurfaceFigure &figure);
  // Where the hint block goes when there is room: below the station's tags, at their left.
  QPoint HintPlace() const;
  // The routine's input of the three points as they stand, no angle read.
  compute::ResectionInput PointsInput() const;

  std::int32_t PanelGrabX = 0, PanelGrabY = 0;
  RestSolver restSolver_ = compute::SolveResectionRest;
  bool shownOnce_ = false;
  bool recomputed_ = false;  // a point or an angle has changed since the start
  int recomputeDepth_ = 0;   // recomputes running, one inside the other
  bool drawnInside_ = false; // a recompute inside the running one has drawn the figure
  std::vector<std::unique_ptr<window::SurfaceDrawing>> drawings_;
};
