// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error ellipse on request: absent at start, drawn in dark cyan round P with the axes
// of the exact solution's 95 % ellipse magnified by the round factor its legend states,
// growing and turning along the danger circle as a point is dragged toward it, cut to
// the surface when larger than it, and replaced by a hint where the figure gives no
// station or where the routine's P stands off the exact station.

#include "compute/circle.h"
#include "compute/error_ellipse.h"
#include "compute/field_resection.h"
#include "window/field/field_plan.h"
#include "window/surface/error_ellipse.h"
#include "window_fixture.h"

#include <QMenu>

#include <cmath>
#include <numbers>

using namespace toolkit;

namespace {

const QColor kCyan = window::ErrorEllipse::kColour;

// The 95 % ellipse of the window's figure, in the window's own axes (y down).
struct WindowEllipse {
  compute::FieldFailure failure;
  double a = 0, b = 0; // semi-axes as drawn (magnified), pixels
  QPointF u;           // the major axis's direction, a unit vector
  double factor = 1;   // the magnification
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
  const double a = k * std::sqrt(mean + r), b = k * std::sqrt(std::max(0.0, mean - r));
  const double factor = window::FieldPlan::Magnification(a, 50);
  return {s.failure, a * factor, b * factor, QPointF(std::cos(angle), std::sin(angle)), factor};
}

QPointF Station(const TForm1 &w) { return QPointF(w.P->pos()); }

bool HasColourNear(const QImage &image, QPointF p, QColor colour) {
  const QPoint centre = p.toPoint();
  return CountPixels(image, QRect(centre - QPoint(1, 1), QSize(3, 3)), colour) > 0;
}

// The ellipse's legend in the hint block, if any.
QString Legend(TForm1 &w) {
  for (const QString &line : HintLines(w))
    if (line.startsWith("elipse 95 %"))
      return line;
  return {};
}

// The pixels of the ellipse's colour outside the hint block (whose legend has it too).
std::vector<QPoint> EllipsePixels(const QImage &image, TForm1 &w) {
  const QRect block = HintBlockOf(w)->isVisible() ? HintBlockOf(w)->geometry() : QRect();
  std::vector<QPoint> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == kCyan && !block.contains(x, y))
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

} // namespace

class ErrorEllipseTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { InstallWindowLook(); }

  void offAtStart() {
    WindowFixture f;
    QAction *item = f.features->Action("ErrorEllipse");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
  }

  void fromTheMenuItSitsOnPWithTheComputedAxes() {
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(Legend(w).isEmpty());
    QCOMPARE(CountPixels(f.Grab(), w.rect(), kCyan), 0);

    ChangeAlfaAndBack(f);
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    QVERIFY(f.features->Action("ErrorEllipse")->isChecked());
    // The start-up figure: alfa 50, beta 30, A (74,122), B (328,74), C (496,166).
    QCOMPARE(w.A->pos(), QPoint(74, 122));
    QCOMPARE(w.MoveAlfa->Position(), 50);
    const WindowEllipse e = Expected(w);
    QCOMPARE(e.failure, compute::FieldFailure::None);
    // Some twenty pixels long, drawn twice as large, so that it reads.
    QVERIFY2(2 * e.a / e.factor >= 5 && 2 * e.a / e.factor <= 30,
             qPrintable(QString::number(2 * e.a)));
    QCOMPARE(e.factor, 2.0);

    const QImage image = f.Grab();
    const QPointF centre = Station(w), v(-e.u.y(), e.u.x());
    // Each end of its axes, where no tag of the station covers it.
    for (QPointF end : {centre + e.u * e.a, centre - e.u * e.a, centre + v * e.b, centre - v * e.b})
      QVERIFY2(w.ControlAt(end.toPoint()) || HasColourNear(image, end, kCyan),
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
    // The legend with its factor and the decimal point, in the ellipse's colour, beside
    // the station, clear of the ellipse and the panel.
    QCOMPARE(HintLines(w), QStringList{"elipse 95 % ×2, σ = 0.1 g"});
    const QRect block = HintBlockOf(w)->geometry();
    QVERIFY(QLineF(block.center(), centre).length() < 200);
    QVERIFY(!block.intersects(
        QRectF(centre - QPointF(e.a, e.a), QSizeF(2 * e.a, 2 * e.a)).toAlignedRect()));
    QVERIFY(!block.intersects(w.Panel2->geometry()));
    QVERIFY(CountPixels(image, block, kCyan) > 10);

    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    QVERIFY(Legend(w).isEmpty());
    QCOMPARE(CountPixels(f.Grab(), w.rect(), kCyan), 0);
  }

  // A dragged from (74,122) to (100,250): the station nears the danger circle, and its
  // ellipse grows from 20 to over 100 pixels, its long axis turning along the circle.
  void growsAlongTheDangerCircleAsAPointIsDragged() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.features->Action("ErrorEllipse")->setChecked(true);
    std::vector<double> lengths;
    double lastTurn = 0, firstTurn = -1;
    int off = 0;
    Drag(f, w.A, QPoint(100, 250), 5, [&] {
      const WindowEllipse e = Expected(w);
      QCOMPARE(e.failure, compute::FieldFailure::None);
      // Near the danger circle the routine's guards move P more than a pixel off the
      // exact station: no ellipse there, and the block says so.
      if (Legend(w).isEmpty()) {
        QVERIFY(HintLines(w).join('\n').contains("Sin elipse: la estación dibujada está a"));
        QVERIFY(EllipsePixels(f.Grab(), w).empty());
        ++off;
        return;
      }
      const QPointF far = FarthestFrom(Station(w), EllipsePixels(f.Grab(), w));
      // As long as computed, along the computed axis.
      QVERIFY2(std::abs(std::hypot(far.x(), far.y()) - e.a) < 2,
               qPrintable(QString("%1 %2").arg(std::hypot(far.x(), far.y())).arg(e.a)));
      QVERIFY(std::abs(QPointF::dotProduct(far, e.u)) > 0.98 * std::hypot(far.x(), far.y()));
      lengths.push_back(std::hypot(far.x(), far.y()) / e.factor);
      // The cosine of the angle of the long axis with the circle's radius at the station.
      const auto circle = compute::CircleThrough(w.A->Left(), w.A->Top(), w.B->Left(), w.B->Top(),
                                                 w.C->Left(), w.C->Top());
      const QPointF radius = Station(w) - QPointF(double(circle->x), double(circle->y));
      lastTurn = std::abs(QPointF::dotProduct(radius, far)) /
                 (std::hypot(radius.x(), radius.y()) * std::hypot(far.x(), far.y()));
      if (firstTurn < 0)
        firstTurn = lastTurn;
    });
    QCOMPARE(lengths.size() + off, std::size_t(5));
    QVERIFY(lengths.size() >= 2);
    for (std::size_t i = 1; i < lengths.size(); ++i)
      QVERIFY2(lengths[i] > lengths[i - 1], qPrintable(QString::number(lengths[i])));
    QVERIFY2(lengths.back() > lengths.front(), qPrintable(QString::number(lengths.back())));
    // Turning along the circle: squarer to its radius than at first.
    QVERIFY2(lastTurn < firstTurn, qPrintable(QString("%1 %2").arg(lastTurn).arg(firstTurn)));
    QVERIFY(f.messages.empty());
  }

  // alfa 25, beta 18: a station whose ellipse is larger than the surface, so near the
  // danger circle that the routine's guards put P pixels off it: no ellipse round P.
  void largerThanTheSurfaceAndOffTheExactStation() {
    WindowFixture f;
    TForm1 &w = *f.form;
    f.features->Action("ErrorEllipse")->setChecked(true);
    w.MoveAlfa->SetPosition(25);
    w.MoveBeta->SetPosition(18);
    const WindowEllipse e = Expected(w);
    QCOMPARE(e.failure, compute::FieldFailure::None);
    QVERIFY2(2 * e.a > w.width(), qPrintable(QString::number(e.a)));
    QVERIFY(HintLines(w).join('\n').contains("Sin elipse: la estación dibujada está a"));
    for (const TCanvas::Segment &s : w.Canvas().Figure())
      QVERIFY(s.color != kCyan);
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
        << int(compute::FieldFailure::AnglesNotSeen) << "Sin elipse";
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
    const QPoint start = w.C->pos();
    Drag(f, w.C, c, 1, [] {});
    QCOMPARE(int(Expected(w).failure), failure);
    const QStringList lines = HintLines(w);
    QVERIFY2(lines.contains(hint), qPrintable(lines.join('|')));
    QVERIFY(Legend(w).isEmpty());
    const QImage image = f.Grab();
    QVERIFY(CountPixels(image, HintBlockOf(w)->geometry(), window::kHintColour) > 20);
    QCOMPARE(CountPixels(image, w.rect(), kCyan), 0);
    // Back where the figure gives a station: the ellipse, and no hint.
    Drag(f, w.C, start, 1, [] {});
    QVERIFY(!HintLines(w).contains(hint));
    QVERIFY(!Legend(w).isEmpty());
    QVERIFY(EllipsePixels(f.Grab(), w).size() > 10);
    QVERIFY(f.messages.empty());
  }

  // A (100, 150), B (300, 90), C (496, 166), beta 30, Max 400: at alfa 200 the routine's
  // guards put P on A, 121 pixels from the exact station; at 201, 8 pixels. The ellipse
  // is that station's: neither it nor its legend is drawn round P, and the block says why.
  void notDrawnRoundAStationOffTheExactOne_data() {
    QTest::addColumn<int>("alfa");
    QTest::addColumn<QString>("hint");
    QTest::newRow("200") << 200
                         << "Sin elipse: la estación dibujada está a 121.7 px de la que ve los "
                            "ángulos";
    QTest::newRow("201") << 201
                         << "Sin elipse: la estación dibujada está a 8.6 px de la que ve los "
                            "ángulos";
  }
  void notDrawnRoundAStationOffTheExactOne() {
    QFETCH(int, alfa);
    QFETCH(QString, hint);
    WindowFixture f;
    TForm1 &w = *f.form;
    QVERIFY(f.PickFromMenu("ErrorEllipse"));
    SetFigureWithMax400(f, alfa);
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(Expected(w).failure, compute::FieldFailure::None);
    const QStringList lines = HintLines(w);
    QVERIFY2(lines.contains(hint), qPrintable(lines.join('|')));
    QVERIFY(Legend(w).isEmpty());
    QVERIFY(EllipsePixels(f.Grab(), w).empty());
    QVERIFY(f.messages.empty());
  }
};

QTEST_MAIN(ErrorEllipseTest)
#include "error_ellipse_test.moc"
