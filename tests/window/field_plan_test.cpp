// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The field plan keeps its sights and marks in an image from one repaint to the next while
// none of them moves: its picture after a change must be the picture a new plan draws of
// the same data, whatever changed, and a change too small to move any of them by 1/64 of
// a pixel changes nothing.
#include "window/field/field_plan.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using window::FieldPlan;

namespace {

// Fifty targets round a station, two pairs of them close enough for their marks to touch,
// every kind of sight, the ellipse.
FieldPlan::Data Job() {
  FieldPlan::Data d;
  for (int i = 0; i < 50; ++i) {
    const double azimuth = 2 * std::numbers::pi * i / 50 + 0.1 * std::sin(i);
    const double distance = 150 + 300 * (0.5 + 0.5 * std::sin(3.7 * i));
    FieldPlan::Target t;
    t.at = {1000 + distance * std::sin(azimuth), 2000 + distance * std::cos(azimuth)};
    t.name = QString::number(i + 1);
    t.sight = i % 11 == 3   ? FieldPlan::Sight::Unused
              : i % 13 == 5 ? FieldPlan::Sight::Failed
              : i % 7 == 2  ? FieldPlan::Sight::NotChecked
                            : FieldPlan::Sight::Passed;
    d.targets.push_back(t);
  }
  d.targets[11].at = {d.targets[10].at.x + 4, d.targets[10].at.y - 3};
  d.targets[31].at = {d.targets[30].at.x - 9, d.targets[30].at.y + 2};
  d.station = FieldPlan::Point{1000.0004L, 1999.9993L};
  d.ellipse = FieldPlan::Ellipse{0.004L, 0.0015L, 0.7L};
  return d;
}

// The plan as its window shows it: placed within a parent, away from its corner.
struct Shown {
  explicit Shown(QSize size) {
    parent.resize(size + QSize(40, 30));
    plan = new FieldPlan(&parent);
    plan->setGeometry(QRect(QPoint(13, 9), size));
  }
  QImage Picture() { return parent.grab().toImage(); }
  QWidget parent;
  FieldPlan *plan = nullptr;
};

using Change = std::function<void(FieldPlan::Data &, QSize &)>;

// The plan's text: its pixels dark in every channel (the sights, the ellipse and the
// station are drawn in colours, the unsighted points in grey).
bool Dark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }

// The box of the pixels dark in `with` and not in `without`, within `within`.
QRect NewText(const QImage &with, const QImage &without, const QRect &within) {
  QRect box;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (Dark(with.pixel(x, y)) && !Dark(without.pixel(x, y)))
        box |= QRect(x, y, 1, 1);
  return box;
}

// Dark pixels of `image` within `box`.
int DarkIn(const QImage &image, const QRect &box) {
  int n = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      n += box.contains(x, y) && image.rect().contains(x, y) && Dark(image.pixel(x, y));
  return n;
}

// Four targets at the corners of a square kilometre round the station, one more near it
// with a long name; the same points as the list's points not sighted, with no legend.
FieldPlan::Data Square(bool sighted) {
  FieldPlan::Data d;
  const std::pair<double, double> at[] = {
      {500, 1500}, {1500, 1500}, {500, 2500}, {1500, 2500}, {1175, 1925}};
  for (int i = 0; i < 5; ++i) {
    const QString name = i == 4 ? QString("Torre de la iglesia") : QString::number(i + 1);
    if (sighted)
      d.targets.push_back({{at[i].first, at[i].second},
                           name,
                           i == 1 ? FieldPlan::Sight::Weak : FieldPlan::Sight::Passed});
    else
      d.listed.push_back({{at[i].first, at[i].second}, name});
  }
  // The plan of the list alone is framed on the list; with sights, on the sights and the
  // station, which the square holds: the same frame either way.
  if (sighted) {
    d.station = FieldPlan::Point{1000, 2000};
    d.ellipse = FieldPlan::Ellipse{0.004L, 0.0015L, 0.7L};
  }
  return d;
}

QImage Picture(const FieldPlan::Data &data, QSize size) {
  FieldPlan plan;
  plan.resize(size);
  plan.Show(data);
  return plan.grab().toImage();
}

} // namespace

class FieldPlanTest : public QObject {
  Q_OBJECT

private slots:
  void PictureAfterAChangeIsTheNewPlansPicture_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("shows");
    QTest::newRow("station moved") << Change([](FieldPlan::Data &d, QSize &) {
      d.station = FieldPlan::Point{1003.5L, 1996.25L};
    }) << true;
    // At about half a pixel a metre: a fifth of a metre is a tenth of a pixel, and a
    // micrometre nothing the eye or the antialiasing could see.
    QTest::newRow("station moved a tenth of a pixel")
        << Change([](FieldPlan::Data &d, QSize &) { d.station->x += 0.2L; }) << true;
    QTest::newRow("station moved a micrometre")
        << Change([](FieldPlan::Data &d, QSize &) { d.station->x += 1e-6L; }) << false;
    QTest::newRow("a sight failed") << Change([](FieldPlan::Data &d, QSize &) {
      d.targets[1].sight = FieldPlan::Sight::Failed;
    }) << true;
    QTest::newRow("a target moved")
        << Change([](FieldPlan::Data &d, QSize &) { d.targets[20].at.x += 35; }) << true;
    QTest::newRow("a target moved onto another") << Change([](FieldPlan::Data &d, QSize &) {
      d.targets[40].at = {d.targets[41].at.x + 5, d.targets[41].at.y};
    }) << true;
    QTest::newRow("a target switched off") << Change([](FieldPlan::Data &d, QSize &) {
      d.targets[0].sight = FieldPlan::Sight::Unused;
    }) << true;
    QTest::newRow("a target renamed")
        << Change([](FieldPlan::Data &d, QSize &) { d.targets[17].name = "Torre de la iglesia"; })
        << true;
    QTest::newRow("a long name over the next mark") << Change([](FieldPlan::Data &d, QSize &) {
      d.targets[20].name = "Torre de la iglesia";
      d.targets[21].at = {d.targets[20].at.x + 40, d.targets[20].at.y + 2};
    }) << true;
    QTest::newRow("a target removed")
        << Change([](FieldPlan::Data &d, QSize &) { d.targets.erase(d.targets.begin() + 25); })
        << true;
    QTest::newRow("the plan resized")
        << Change([](FieldPlan::Data &, QSize &size) { size = QSize(520, 380); }) << true;
    QTest::newRow("no station") << Change([](FieldPlan::Data &d, QSize &) {
      d.station.reset();
      d.ellipse.reset();
    }) << true;
  }
  void PictureAfterAChangeIsTheNewPlansPicture() {
    QFETCH(Change, change);
    QFETCH(bool, shows);
    QSize size(420, 460);
    Shown used(size);
    const FieldPlan::Data before = Job();
    used.plan->Show(before);
    const QImage first = used.Picture();
    FieldPlan::Data after = before;
    change(after, size);
    used.parent.resize(size + QSize(40, 30));
    used.plan->resize(size);
    used.plan->Show(after);
    const QImage changed = used.Picture();

    Shown fresh(size);
    fresh.plan->Show(after);
    QCOMPARE(changed, fresh.Picture());
    QCOMPARE(changed != first, shows);
  }

  // The legend of the sights' colours, bottom right, and the scale bar with its length,
  // bottom left, meet on a narrow plan: the legend goes up, clear of the length.
  void theLegendLeavesTheScaleBarClear_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(260, 300);
    QTest::newRow("wide") << QSize(600, 420);
  }
  void theLegendLeavesTheScaleBarClear() {
    QFETCH(QSize, size);
    const QImage with = Picture(Square(true), size), without = Picture(Square(false), size);
    // The bar and its length: the text at the bottom with no legend.
    const QRect bottom(0, size.height() - 34, size.width(), 34);
    QRect bar;
    for (int y = bottom.top(); y <= bottom.bottom(); ++y)
      for (int x = 1; x < size.width() - 1; ++x)
        if (Dark(without.pixel(x, y)))
          bar |= QRect(x, y, 1, 1);
    QVERIFY(bar.width() > 30);
    // The legend's words drawn, and none of them over the bar or its length.
    QVERIFY(NewText(with, without, QRect(size.width() / 2, 0, size.width() / 2 - 1, size.height()))
                .height() > 20);
    QCOMPARE(NewText(with, without, bar.adjusted(-1, -1, 1, 1)), QRect());
  }

  // The ellipse's magnification is written beside it, where no point's name is: a target
  // whose long name lies where it would go moves it.
  void theEllipsesLabelLeavesTheNamesClear() {
    const QSize size(400, 400);
    const FieldPlan::Data data = Square(true);
    FieldPlan::Data noEllipse = data;
    noEllipse.ellipse.reset();
    const QImage with = Picture(data, size), without = Picture(noEllipse, size);
    const QRect label = NewText(with, without, QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1));
    QVERIFY(label.width() > 40);
    QCOMPARE(DarkIn(without, label.adjusted(-1, -1, 1, 1)), 0);
  }
};

QTEST_MAIN(FieldPlanTest)
#include "field_plan_test.moc"
