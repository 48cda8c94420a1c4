// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files that cannot be written or are no files, through the user's path: a job saved with
// Ctrl+S, the results exported, the report and the figure written onto a full disk (a small
// file system of its own, filled to the last byte); a FIFO, a device and a folder given to
// Abrir and to the import. Nothing is lost, each fault is said, and nothing waits.

#include "field_dialog_driver.h"
#include "fieldjob/field_job_file.h"
#include "free_station_targets.h"
#include "modal_answers.h"
#include "window/export/figure_export.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file system of 256 KB mounted for this process alone (a mount namespace of its own, so
// nothing outlives the test); empty when the system does not allow it, with the reason.
QString gFullDisk;
QString gNoDiskWhy;

void MountSmallDisk() {
  if (::unshare(CLONE_NEWNS) != 0) {
    gNoDiskWhy = QString("unshare: %1").arg(std::strerror(errno));
    return;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    gNoDiskWhy = QString("private mounts: %1").arg(std::strerror(errno));
    return;
  }
  char place[] = "/tmp/lleno-XXXXXX";
  if (!::mkdtemp(place) || ::mount("lleno", place, "tmpfs", 0, "size=256k,mode=0777") != 0) {
    gNoDiskWhy = QString("tmpfs: %1").arg(std::strerror(errno));
    return;
  }
  gFullDisk = place;
}

QByteArray Contents(const QString &fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Fills the disk with one file of its own, to its last byte or leaving `room` bytes free: a
// disk nearly full takes part of a write and refuses the rest.
bool Fill(const QString &folder, off_t room = 0) {
  const QByteArray path = QFile::encodeName(folder + "/relleno");
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0)
    return false;
  const QByteArray block(4096, 'x');
  while (::write(fd, block.constData(), block.size()) > 0) {
  }
  bool full = errno == ENOSPC;
  while (full && ::write(fd, block.constData(), 1) > 0) { // the last bytes of a block
  }
  if (full && room > 0) {
    struct stat filled {};
    full = ::fstat(fd, &filled) == 0 && ::ftruncate(fd, filled.st_size - room) == 0;
  }
  ::close(fd);
  return full;
}

using Dialog = FieldDialogDriver;

} // namespace

class FileFaultsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    InstallWindowLook();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }

  void init() {
    if (gFullDisk.isEmpty())
      return;
    QDir disk(gFullDisk);
    for (const QString &name : disk.entryList(QDir::Files | QDir::Hidden))
      disk.remove(name);
  }

  // A small job, well within the writer's buffer, saved over its own file on a disk that
  // fills up meanwhile: the old file stays byte for byte, the job open and marked changed,
  // and the message says why in the program's words.
  void aSaveOntoAFullDiskKeepsTheOldFileAndSaysSo() {
    if (gFullDisk.isEmpty())
      QSKIP(qPrintable("no file system of our own to fill: " + gNoDiskWhy));
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    const QString job = gFullDisk + "/obra.iijob";
    d.TypeExercise();
    {
      ModalAnswers answers({ModalAnswers::FileName(job)});
      d.Key(Qt::Key_S);
      QVERIFY(answers.AllGiven());
    }
    QVERIFY(f.messages.empty());
    const QByteArray old = Contents(job);
    QVERIFY(old.contains("2090.52"));
    QVERIFY(!d.d->isWindowModified());

    QVERIFY(Fill(gFullDisk));
    d.Type("XA", "2100.00");
    QVERIFY(d.d->isWindowModified());
    d.Key(Qt::Key_S);

    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages[0]),
             QString("No queda espacio en el disco: «obra.iijob» no se ha guardado; el archivo "
                     "anterior sigue intacto"));
    QCOMPARE(Contents(job), old);
    QVERIFY(d.d->isWindowModified());
    QCOMPARE(d.d->windowTitle(), QString("obra.iijob[*] — Datos de campo"));
    QCOMPARE(d.d->findChild<QLineEdit *>("FieldXA")->text(), QString("2100.00"));
    QCOMPARE(QDir(gFullDisk).entryList(QDir::Files | QDir::Hidden),
             QStringList({"obra.iijob", "relleno"}));

    // With room again, the same key saves it.
    QVERIFY(QFile::remove(gFullDisk + "/relleno"));
    d.Key(Qt::Key_S);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY(!d.d->isWindowModified());
    QVERIFY(Contents(job).contains("2100.00"));
  }

  // A job of many targets over its own file on a disk with some room left, less than the
  // job: its first bytes would go and the rest not. The old file stays, and the words are
  // those of a full disk.
  void aLargeJobOntoANearlyFullDiskKeepsTheOldFile() {
    if (gFullDisk.isEmpty())
      QSKIP(qPrintable("no file system of our own to fill: " + gNoDiskWhy));
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    const QString job = gFullDisk + "/grande.iijob";
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    auto *table = d.d->findChild<QTableView *>("FreeStationTargets");
    QVERIFY(table);
    table->setFocus();
    QGuiApplication::clipboard()->setText(TargetsBlock(150));
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    {
      ModalAnswers answers({ModalAnswers::FileName(job)});
      d.Key(Qt::Key_S);
      QVERIFY(answers.AllGiven());
    }
    QVERIFY(f.messages.empty());
    const QByteArray old = Contents(job);
    QVERIFY2(old.size() > 16384, qPrintable(QString::number(old.size())));
    QVERIFY(Fill(gFullDisk, 8192));
    d.Key(Qt::Key_Tab, Qt::ControlModifier);
    d.Type("XA", "2100.00");
    d.Key(Qt::Key_S);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages[0]),
             QString("No queda espacio en el disco: «grande.iijob» no se ha guardado; el "
                     "archivo anterior sigue intacto"));
    QCOMPARE(Contents(job), old);
    QVERIFY(d.d->isWindowModified());
    QCOMPARE(QDir(gFullDisk).entryList(QDir::Files | QDir::Hidden),
             QStringList({"grande.iijob", "relleno"}));
  }

  // Every other file the program writes, on the full disk: no file is left, not even an
  // empty one, and the message names it.
  void theOtherOutputsOnAFullDiskLeaveNothingAndSaySo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("message");
    QTest::newRow("results as CSV")
        << "FieldExportCsv"
        << "resultados.csv" << 0
        << "No queda espacio en el disco: «resultados.csv» no se ha guardado";
    // A report far longer than the room left: its first bytes would fit, the rest not.
    for (int room : {0, 8192, 32768})
      QTest::newRow(qPrintable(QString("report as PDF, %1 bytes free").arg(room)))
          << "FieldReport"
          << "informe.pdf" << room
          << "No queda espacio en el disco: «informe.pdf» no se ha guardado";
  }
  void theOtherOutputsOnAFullDiskLeaveNothingAndSaySo() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(int, room);
    QFETCH(QString, message);
    if (gFullDisk.isEmpty())
      QSKIP(qPrintable("no file system of our own to fill: " + gNoDiskWhy));
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.TypeExercise();
    QVERIFY(Fill(gFullDisk, room));
    ModalAnswers answers({ModalAnswers::FileName(gFullDisk + "/" + name)});
    QVERIFY(d.Pick(qPrintable(command)));
    QVERIFY(answers.AllGiven());
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages[0]), message);
    QCOMPARE(QDir(gFullDisk).entryList(QDir::Files | QDir::Hidden), QStringList{"relleno"});
  }

  // The figure saved over an earlier one: the earlier one stays whole.
  void aFigureOntoAFullDiskKeepsTheOldOne_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("room");
    QTest::newRow("png") << "figura.png" << 0;
    QTest::newRow("svg") << "figura.svg" << 0;
    QTest::newRow("svg, 4096 bytes free") << "figura.svg" << 4096;
  }
  void aFigureOntoAFullDiskKeepsTheOldOne() {
    QFETCH(QString, name);
    QFETCH(int, room);
    if (gFullDisk.isEmpty())
      QSKIP(qPrintable("no file system of our own to fill: " + gNoDiskWhy));
    WindowFixture f;
    const QString path = gFullDisk + "/" + name;
    QVERIFY(f.features->Export().SaveFigure(path));
    const QByteArray old = Contents(path);
    QVERIFY(old.size() > 100);
    f.form->MoveAlfa->SetPosition(60);
    QVERIFY(Fill(gFullDisk, room));
    QVERIFY(!f.features->Export().SaveFigure(path));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.messages[0]),
             "No queda espacio en el disco: «" + name +
                 "» no se ha guardado; el archivo anterior sigue intacto");
    QCOMPARE(Contents(path), old);
    QCOMPARE(QDir(gFullDisk).entryList(QDir::Files | QDir::Hidden), QStringList({name, "relleno"}));
  }

  // Names that are no regular file, given to Abrir and to the import: each refused at once
  // with a message, the job as it was. A FIFO with no writer would hold an open() for ever.
  void aNameThatIsNoFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    for (const char *command : {"open", "import"})
      for (const char *kind : {"fifo", "device"})
        QTest::newRow(qPrintable(QString("%1 %2").arg(command, kind))) << command << kind;
  }
  void aNameThatIsNoFileIsRefusedAtOnce() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath("x.iijob");
    if (kind == "fifo")
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
      path = "/dev/zero";
    WindowFixture f;
    Dialog d(f);
    QVERIFY(d.d);
    d.Type("XA", "2090.52");
    std::deque<ModalAnswers::Answer> expected;
    if (command == "open")
      expected.push_back(ModalAnswers::Click("Descartar"));
    expected.push_back(ModalAnswers::FileName(path));
    ModalAnswers answers(expected);
    if (command == "open")
      d.Key(Qt::Key_O);
    else
      QVERIFY(d.Pick("FieldImport"));
    QVERIFY(answers.AllGiven());
    QCOMPARE(f.messages.size(), std::size_t(1));
    const QString message = QString::fromStdString(f.messages[0]);
    QVERIFY2(message.contains("«" + path + "»") && message.contains("no es un archivo normal"),
             qPrintable(message));
    QCOMPARE(d.d->findChild<QLineEdit *>("FieldXA")->text(), QString("2090.52"));
  }
};

int main(int argc, char **argv) {
  // Before any thread: the mount namespace is the process's own.
  MountSmallDisk();
  QApplication app(argc, argv);
  FileFaultsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "file_faults_test.moc"
