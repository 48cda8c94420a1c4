// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The points of a coordinate list taken into the free station's targets: which row a point
// of a name already in the table goes to, where the others go, and what each row keeps.

#include "fieldjob/listed_targets.h"

#include <QTest>

namespace {

// A target as "name|x|y|direction|distance".
fieldjob::FieldTarget Target(const QString &cells) {
  const QStringList c = cells.split('|');
  return {c.value(0).toStdString(), c.value(1).toStdString(), c.value(2).toStdString(),
          c.value(3).toStdString(), c.value(4).toStdString(), true};
}
QString Cells(const fieldjob::FieldTarget &t) {
  return QStringList({QString::fromStdString(t.name), QString::fromStdString(t.x),
                      QString::fromStdString(t.y), QString::fromStdString(t.direction),
                      QString::fromStdString(t.distance)})
      .join('|');
}
// A point as "name|east|north".
compute::ListedPoint Point(const QString &cells) {
  const QStringList c = cells.split('|');
  compute::ListedPoint p;
  p.name = c.value(0).toStdString();
  p.east = c.value(1).toStdString();
  p.north = c.value(2).toStdString();
  return p;
}

} // namespace

class ListedTargetsTest : public QObject {
  Q_OBJECT

private slots:
  void pointsGoToTheirNamesRowOrAfterTheLastInUse_data() {
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("into an empty table")
        << QStringList() << QStringList({"A|1|2", "B|3|4"}) << QStringList({"A|1|2||", "B|3|4||"});
    QTest::newRow("a name in the table takes the coordinates, keeps its readings")
        << QStringList({"V1|||12,5|300", "V2|9|9|50|"}) << QStringList({"V2|1|2", "V3|3|4"})
        << QStringList({"V1|||12,5|300", "V2|1|2|50|", "V3|3|4||"});
    QTest::newRow("names compared trimmed, the row's name kept")
        << QStringList({" V1 |||7|"}) << QStringList({"V1|1|2"}) << QStringList({" V1 |1|2|7|"});
    QTest::newRow("the first of two rows of one name")
        << QStringList({"A|||1|", "A|||2|"}) << QStringList({"A|5|6"})
        << QStringList({"A|5|6|1|", "A|||2|"});
    QTest::newRow("names differing in case are other points")
        << QStringList({"a|||1|"}) << QStringList({"A|5|6"}) << QStringList({"a|||1|", "A|5|6||"});
    QTest::newRow("empty rows at the end taken first, then the table grows")
        << QStringList({"A|||1|", "||||", "||||"}) << QStringList({"B|1|1", "C|2|2", "D|3|3"})
        << QStringList({"A|||1|", "B|1|1||", "C|2|2||", "D|3|3||"});
    QTest::newRow("an empty row between targets stays")
        << QStringList({"A|||1|", "||||", "B|||2|"}) << QStringList({"C|1|1"})
        << QStringList({"A|||1|", "||||", "B|||2|", "C|1|1||"});
    QTest::newRow("an unnamed target with readings takes no point")
        << QStringList({"|||1|"}) << QStringList({"A|1|1"}) << QStringList({"|||1|", "A|1|1||"});
    QTest::newRow("one name twice once trimmed: one row, the last coordinates")
        << QStringList() << QStringList({" A|1|1", "A|2|2", "B|3|3"})
        << QStringList({" A|2|2||", "B|3|3||"});
  }
  void pointsGoToTheirNamesRowOrAfterTheLastInUse() {
    QFETCH(QStringList, table);
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    std::vector<fieldjob::FieldTarget> targets;
    for (const QString &row : table)
      targets.push_back(Target(row));
    std::vector<compute::ListedPoint> points;
    for (const QString &point : list)
      points.push_back(Point(point));
    QStringList got;
    for (const fieldjob::FieldTarget &t : window::WithListed(targets, points))
      got << Cells(t);
    QCOMPARE(got, expected);
  }
};

QTEST_MAIN(ListedTargetsTest)
#include "listed_targets_test.moc"
