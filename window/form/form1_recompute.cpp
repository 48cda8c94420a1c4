// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recompute and draw: the window's state turned into a fresh solution and picture.

#include "compute/fp_error.h"
#include "compute/grad.h"
#include "compute/number_text.h"
#include "window/form/angle_text.h"
#include "window/form/form1.h"

#include <algorithm>

using namespace toolkit;

namespace {

// The display text of a computed value.
QString Hundredths(long double value) {
  return QString::fromStdString(compute::FormatHundredths(compute::ToDouble(value)));
}

} // namespace

compute::ResectionInput TForm1::PointsInput() const {
  compute::ResectionInput in;
  in.xA = A->Left();
  in.yA = A->Top();
  in.xB = B->Left();
  in.yB = B->Top();
  in.xC = C->Left();
  in.yC = C->Top();
  return in;
}

void TForm1::ALFAChange() {
  // A changed angle text runs this again inside itself (step 2), and the inner run draws
  // the figure this one then draws again: the figure keeps one copy of it.
  ++recomputeDepth_;
  struct Leave {
    int &depth;
    ~Leave() { --depth; }
  } leave{recomputeDepth_};
  recomputed_ = true;
  // 1. Clear the old figure.
  Refresh();
  // 2. The angle boxes follow the track bars; a changed text runs this again, nested.
  ALFA->SetText(QString::number(MoveAlfa->Position()));
  BETA->SetText(QString::number(MoveBeta->Position()));
  // 3-4. The points, and what they alone give.
  compute::ResectionInput in = PointsInput();
  const compute::ResectionBase base = compute::SolveResectionBase(in);
  AB->SetCaption(Hundredths(base.AB));
  BC->SetCaption(Hundredths(base.BC));
  AZBA->SetCaption(Hundredths(base.VI));
  AZBC->SetCaption(Hundredths(base.DV));
  // 5-6. The angles (whole numbers, just taken from the track bars), and the rest.
  in.alfa = window::ParseAngle(ALFA->Text());
  in.beta = window::ParseAngle(BETA->Text());
  const compute::ResectionResult r = restSolver_(in, base);
  ENE->SetCaption(Hundredths(r.ENE));
  EME->SetCaption(Hundredths(r.EME));
  ANG->SetCaption(Hundredths(r.ANG));
  AP->SetCaption(Hundredths(r.AP));
  AZAP->SetCaption(Hundredths(r.AZ));
  AzCP->SetCaption(Hundredths(r.AzCP));
  CP->SetCaption(Hundredths(r.CP));
  nXP->SetCaption(Hundredths(r.nXP));
  nYP->SetCaption(Hundredths(r.nYP));
  XP->SetCaption(Hundredths(r.XP));
  YP->SetCaption(Hundredths(r.YP));
  // 7. The station.
  P->SetLeft(compute::RoundToInt32(r.XP));
  P->SetTop(compute::RoundToInt32(r.YP));
  // 8. The second candidate.
  XP2->SetCaption(Hundredths(r.XP2));
  YP2->SetCaption(Hundredths(r.YP2));
  Q->SetLeft(r.XP2);
  Q->SetTop(r.YP2);
  // 9.
  LI->SetCaption(Hundredths(r.LI));
  // 10. The tags beside their points.
  Label10->move(P->Left() + 10, P->Top() + 10);
  XP->move(P->Left() + 30, P->Top() + 10);
  Label11->move(P->Left() + 10, P->Top() + 30);
  YP->move(P->Left() + 30, P->Top() + 30);
  PA->move(A->Left() - 20, A->Top());
  PB->move(B->Left() - 10, B->Top() + 10);
  PC->move(C->Left() + 10, C->Top());
  XA->move(A->Left() - 50, A->Top() + 10);
  YA->move(A->Left() - 50, A->Top() + 30);
  XB->move(B->Left() - 40, B->Top() + 20);
  YB->move(B->Left() - 40, B->Top() + 40);
  XC->move(C->Left() + 40, C->Top() + 10);
  YC->move(C->Left() + 40, C->Top() + 30);
  // 11. The figure: the drawings beyond the layout that go beneath it, then the thick
  // blue base lines C-B and B-A and the thin red sights to the station.
  if (drawnInside_) {
    drawnInside_ = false;
    Refresh();
  }
  window::SurfaceFigure figure{in, r, P->pos(), rect(), HintPlace()};
  RunDrawings(window::SurfaceDrawing::Layer::BeneathFigure, figure);
  TCanvas &canvas = Canvas();
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = 3;
  canvas.MoveTo(B->Left(), B->Top());
  canvas.LineTo(C->Left(), C->Top());
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 1;
  canvas.LineTo(P->Left(), P->Top());
  canvas.LineTo(B->Left(), B->Top());
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = 3;
  canvas.LineTo(A->Left(), A->Top());
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 1;
  canvas.LineTo(P->Left(), P->Top());
  // 12. The observer beside the station.
  Image2->move(Label10->Left() - Image2->Width(), Label10->Top() + 5);
  // The drawings beyond the layout that go over the figure.
  RunDrawings(window::SurfaceDrawing::Layer::OverFigure, figure);
  RunDrawings(window::SurfaceDrawing::Layer::Hints, figure);
  if (recomputeDepth_ > 1)
    drawnInside_ = true;
}

QPoint TForm1::HintPlace() const {
  return QPoint(Label10->Left(),
                std::max(Label11->Top() + Label11->height(), YP->Top() + YP->height()));
}

void TForm1::RedrawDrawings() {
  if (recomputed_) {
    ALFAChange();
    return;
  }
  // Before the first change: the points and the angles as they stand, no station.
  Refresh();
  compute::ResectionInput in = PointsInput();
  in.alfa = window::ParseAngle(ALFA->Text());
  in.beta = window::ParseAngle(BETA->Text());
  window::SurfaceFigure figure{in, {}, P->pos(), rect(), HintPlace()};
  figure.stationKnown = false;
  RunAllDrawings(figure);
}

void TForm1::RunAllDrawings(window::SurfaceFigure &figure) {
  RunDrawings(window::SurfaceDrawing::Layer::BeneathFigure, figure);
  RunDrawings(window::SurfaceDrawing::Layer::OverFigure, figure);
  RunDrawings(window::SurfaceDrawing::Layer::Hints, figure);
}

void TForm1::AddDrawing(std::unique_ptr<window::SurfaceDrawing> drawing) {
  drawings_.push_back(std::move(drawing));
}

void TForm1::RunDrawings(window::SurfaceDrawing::Layer layer, window::SurfaceFigure &figure) {
  for (const auto &drawing : drawings_)
    if (drawing->Place() == layer)
      drawing->Draw(Canvas(), figure);
}
