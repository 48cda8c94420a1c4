// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error ellipse on request: absent at start, drawn in dark cyan round P with the axes
// of the exact solution's 95 % ellipse, growing and turning along the danger circle as a
// point is dragged toward it, cut to the surface when larger than it, and replaced by an
// orange hint where the figure gives no station.

#include "compute/circle.h"
#include "compute/error_ellipse.h"
#include "compute/field_resection.h"
#include "window/features/error_ellipse.h"
#include "window_fixture.h"

#include <QMenu>

#include <cmath>
#include <numbers>

namespace {

const QColor kCyan(0, 139, 139), kOrange(255, 128, 0);
const QString kLegend = "elipse 95 %, σ = 0,1 g";

// The 95 % ellipse of the window's figure, in the window's own axes (y down).
struct WindowEllipse {
  compute::FieldFailure failure;
  double a = 0, b = 0; // semi-axes, pixels
  QPointF u;           // the major axis's direction, a unit vector
};

WindowEllipse Expected(const TForm1 &w) {
  compute::FieldInput in;
  in.xA = w.A->Left();
  in.yA = -w.A->Top();
  in.xB = w.B->Left();
  in.yB = -w.B->Top();
  in.xC = w.C->Left();
  in.yC = -w.C->Top();
  in.alfa = w.MoveAlfa->Position();
  in.beta = w.MoveBeta->Position();
  const compute::FieldSolution s = compute::SolveFieldResection(in);
  if (s.failure != compute::FieldFailure::None)
    return {s.failure, 0, 0, {}};
  const compute::ErrorEllipse e = compute::StationErrorEllipse(
      s.station, 0.1L * std::numbers::pi_v<long double> / 200, compute::AngleUnit::Grads);
  // The covariance with y turned down, and its eigenvectors.
  const double p = double(e.sigmaX * e.sigmaX), q = double(e.sigmaY * e.sigmaY),
               c = -double(e.covarianceXY);
  const double mean = (p + q) / 2, r = std::hypot((p - q) / 2, c);
  const double angle = std::atan2(2 * c, p - q) / 2;
  const double k = double(compute::kEllipse95Scale);
  return {s.failure, k * std::sqrt(mean + r), k * std::sqrt(std::max(0.0, mean - r)),
          QPointF(std::cos(angle), std::sin(angle))};
}

QPointF Station(const TForm1 &w) { return QPointF(w.P->pos()); }

bool HasColourNear(const QImage &image, QPointF p, QColor colour) {
  const QPoint centre = p.toPoint();
  return CountPixels(image, QRect(centre - QPoint(1, 1), QSize(3, 3)), colour) > 0;
}

// The legend drawn on the surface, if any: the one picture the figure holds.
const TCanvas::PictureMark *Legend(TForm1 &w) {
  const auto &pictures = w.Canvas().Pictures();
  return pictures.size() == 1 ? &pictures.front() : nullptr;
}

// The pixels of the ellipse's colour outside the legend (whose text has it too).
std::vector<QPoint> EllipsePixels(const QImage &image, TForm1 &w) {
  const TCanvas::PictureMark *legend = Legend(w);
  std::vector<QPoint> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == kCyan && !(legend && legend->Area().contains(x, y)))
        pixels.emplace_back(x, y);
  return pixels;
}

// The farthest pixel of the ellipse from the station.
QPointF FarthestFrom(QPointF centre, const std::vector<QPoint> &pixels) {
  QPointF far = centre;
  for (QPoint p : pixels)
    if (QLineF(centre, p).length() > QLineF(centre, far).length())
      far = p;
  return far - centre;
}

// Drags a marker with the mouse from its corner to `to`, in `steps` moves; after each
// move `seen` looks at the window.
template <class Seen>
void Drag(WindowFixture &f, const TShape *marker, QPoint to, int steps, Seen seen) {
  const QPoint from = marker->pos();
  f.Press(from + QPoint(2, 2));
  for (int i = 1; i <= steps; ++i) {
    const QPoint p = from + (to - from) * i / steps;
    f.Move(p);
    QCOMPARE(marker->pos(), p);
    seen();
  }
  f.Release(to);
}

} // namespace

class ErrorEllipseTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void itemStandsAfterTheConstructionOffAtStart() {
    WindowFixture f;
    QStringList texts;
    for (const QAction *a : f.features->Menu()->actions())
      texts << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(texts.mid(0, 4),
             QStringList({"Mostrar círculo peligroso", "Mostrar construcción (arcos capaces)",
                          "Mostrar elipse de error", "-"}));
    QAction *item = f.features->Action("ErrorEllipse");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
  }

  void fromTheMenuItSitsOnPWithTheComputedAxes() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(!Legend(w));
    QCOMPARE(CountPixels(f.Grab(), w.rect(), kCyan), 0);

    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    QVERIFY(f.features->Action("ErrorEllipse")->isChecked());
    // The start-up figure: alfa 50, beta 30, A (74,122), B (328,74), C (496,166).
    QCOMPARE(w.A->pos(), QPoint(74, 122));
    QCOMPARE(w.MoveAlfa->Position(), 50);
    const WindowEllipse e = Expected(w);
    QCOMPARE(e.failure, compute::FieldFailure::None);
    QVERIFY2(2 * e.a >= 5 && 2 * e.a <= 30, qPrintable(QString::number(2 * e.a)));

    const QImage image = f.Grab();
    const QPointF centre = Station(w), v(-e.u.y(), e.u.x());
    for (QPointF end : {centre + e.u * e.a, centre - e.u * e.a, centre + v * e.b, centre - v * e.b})
      QVERIFY2(HasColourNear(image, end, kCyan),
               qPrintable(QString("%1,%2").arg(end.x()).arg(end.y())));
    // Nothing of its colour beyond its outline, but the legend.
    const std::vector<QPoint> pixels = EllipsePixels(image, w);
    QVERIFY(pixels.size() > 20);
    for (QPoint p : pixels) {
      const QPointF d = QPointF(p) - centre;
      const double along = QPointF::dotProduct(d, e.u), across = QPointF::dotProduct(d, v);
      QVERIFY2(std::pow(along / (e.a + 1.5), 2) + std::pow(across / (e.b + 1.5), 2) <= 1,
               qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    }
    // The legend below the station's tags, in the ellipse's colour.
    const TCanvas::PictureMark *legend = Legend(w);
    QVERIFY(legend);
    QCOMPARE(QString(window::ErrorEllipse::kLegend), kLegend);
    QCOMPARE(legend->at.x(), w.Label10->x());
    QVERIFY(legend->at.y() >= w.YP->y() + w.YP->height());
    QVERIFY(legend->at.y() <= w.YP->y() + w.YP->height() + 4);
    QVERIFY(CountPixels(image, legend->Area(), kCyan) > 10);

    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    QVERIFY(!Legend(w));
    QCOMPARE(CountPixels(f.Grab(), w.rect(), kCyan), 0);
  }

  // A dragged from (74,122) to (100,250): the station nears the danger circle, and its
  // ellipse grows from 20 to over 100 pixels, its long axis turning along the circle.
  void growsAlongTheDangerCircleAsAPointIsDragged() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.features->Action("ErrorEllipse")->setChecked(true);
    std::vector<double> lengths;
    double lastTurn = 0;
    Drag(f, w.A, QPoint(100, 250), 5, [&] {
      const WindowEllipse e = Expected(w);
      QCOMPARE(e.failure, compute::FieldFailure::None);
      const QPointF far = FarthestFrom(Station(w), EllipsePixels(f.Grab(), w));
      // As long as computed, along the computed axis.
      QVERIFY2(std::abs(std::hypot(far.x(), far.y()) - e.a) < 2,
               qPrintable(QString("%1 %2").arg(std::hypot(far.x(), far.y())).arg(e.a)));
      QVERIFY(std::abs(QPointF::dotProduct(far, e.u)) > 0.98 * std::hypot(far.x(), far.y()));
      lengths.push_back(std::hypot(far.x(), far.y()));
      // The cosine of the angle of the long axis with the circle's radius at the station.
      const auto circle = compute::CircleThrough(w.A->Left(), w.A->Top(), w.B->Left(), w.B->Top(),
                                                 w.C->Left(), w.C->Top());
      const QPointF radius = Station(w) - QPointF(double(circle->x), double(circle->y));
      lastTurn = std::abs(QPointF::dotProduct(radius, far)) /
                 (std::hypot(radius.x(), radius.y()) * std::hypot(far.x(), far.y()));
    });
    QCOMPARE(lengths.size(), std::size_t(5));
    for (std::size_t i = 1; i < lengths.size(); ++i)
      QVERIFY2(lengths[i] > lengths[i - 1], qPrintable(QString::number(lengths[i])));
    QVERIFY2(lengths.back() > 3 * lengths.front(), qPrintable(QString::number(lengths.back())));
    // Along the circle: nearly square to its radius.
    QVERIFY2(lastTurn < 0.15, qPrintable(QString::number(lastTurn)));
    QVERIFY(f.messages.empty());
  }

  // alfa 25, beta 18: a station some 560 pixels from the ends of its ellipse's long axis.
  void largerThanTheSurfaceItIsCutToIt() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.features->Action("ErrorEllipse")->setChecked(true);
    w.MoveAlfa->SetPosition(25);
    w.MoveBeta->SetPosition(18);
    const WindowEllipse e = Expected(w);
    QCOMPARE(e.failure, compute::FieldFailure::None);
    QVERIFY2(2 * e.a > w.width(), qPrintable(QString::number(e.a)));
    const QRect area = w.rect().adjusted(-5, -5, 5, 5);
    int atEdge = 0, cyan = 0;
    for (const TCanvas::Segment &s : w.Canvas().Figure()) {
      if (s.color != kCyan)
        continue;
      ++cyan;
      QVERIFY(area.contains(s.from) && area.contains(s.to));
      for (QPoint p : {s.from, s.to})
        atEdge += !w.rect().adjusted(8, 8, -8, -8).contains(p);
    }
    QVERIFY(cyan > 20);
    QVERIFY(atEdge >= 2); // it runs on out of the surface
    QVERIFY(EllipsePixels(f.Grab(), w).size() > 300);
  }

  void undeterminedStationHasNoEllipseButAHint_data() {
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<int>("beta");
    QTest::addColumn<QPoint>("c"); // where C is dragged to
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("hint");
    // A, B and C on one circle that the station's angles see them under from anywhere on it.
    QTest::newRow("on_the_danger_circle")
        << QPoint(100, 300) << QPoint(300, 100) << 50 << QPoint(500, 300)
        << int(compute::FieldFailure::OnDangerCircle)
        << "Sin elipse: la estación está en el círculo peligroso y no queda determinada";
    QTest::newRow("angles_seen_nowhere")
        << QPoint(74, 122) << QPoint(328, 74) << 30 << QPoint(336, 166)
        << int(compute::FieldFailure::AnglesNotSeen)
        << "Sin elipse: ningún punto ve A, B y C bajo estos ángulos";
  }
  void undeterminedStationHasNoEllipseButAHint() {
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(int, beta);
    QFETCH(QPoint, c);
    QFETCH(int, failure);
    QFETCH(QString, hint);
    WindowFixture f;
    TForm1 &w = *f.form;
    w.A->move(a);
    w.B->move(b);
    w.MoveBeta->SetPosition(beta);
    f.features->Action("ErrorEllipse")->setChecked(true);
    const QLabel *label = w.findChild<QLabel *>("EllipseHint");
    QVERIFY(label);
    QVERIFY(!label->isVisible());
    const QPoint start = w.C->pos();
    Drag(f, w.C, c, 1, [] {});
    QCOMPARE(int(Expected(w).failure), failure);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), hint);
    QCOMPARE(label->x(), w.Label10->x());
    QVERIFY(label->y() >= w.YP->y() + w.YP->height());
    QVERIFY(label->y() <= w.YP->y() + w.YP->height() + 4);
    QVERIFY(!Legend(w));
    const QImage image = f.Grab();
    QVERIFY(CountPixels(image, label->geometry(), kOrange) > 20);
    QCOMPARE(CountPixels(image, w.rect(), kCyan), 0);
    // Back where the figure gives a station: the ellipse, and no hint.
    Drag(f, w.C, start, 1, [] {});
    QVERIFY(!label->isVisible());
    QVERIFY(EllipsePixels(f.Grab(), w).size() > 10);
    QVERIFY(f.messages.empty());
  }
};

QTEST_MAIN(ErrorEllipseTest)
#include "error_ellipse_test.moc"
