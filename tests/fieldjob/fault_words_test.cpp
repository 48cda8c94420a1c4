// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Faults in the program's words: each of Qt's JSON faults and each of the system's file
// errors said in Spanish, with no word of the English that Qt or the system would give;
// a job file's fault with its line and column, counted in characters.
#include "fieldjob/field_job_format.h"
#include "fieldjob/file_fault_text.h"
#include "fieldjob/json_fault_text.h"
#include "tests/fieldjob/qt_english_words.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

class FaultWordsTest : public QObject {
  Q_OBJECT

private slots:
  void eachJsonFaultHasSpanishWords_data() {
    QTest::addColumn<int>("fault");
    for (QJsonParseError::ParseError fault : qtenglish::JsonFaults())
      QTest::newRow(qPrintable(qtenglish::JsonEnglish(fault))) << static_cast<int>(fault);
  }
  void eachJsonFaultHasSpanishWords() {
    QFETCH(int, fault);
    const auto e = static_cast<QJsonParseError::ParseError>(fault);
    const QString words = window::JsonFaultWords(e);
    QCOMPARE(words.isEmpty(), e == QJsonParseError::NoError);
    if (words.isEmpty())
      return;
    QVERIFY2(qtenglish::EnglishIn(words).isEmpty(),
             qPrintable(words + ": " + qtenglish::EnglishIn(words).join(", ")));
    QVERIFY2(!words.endsWith('.') && words[0].isLower(), qPrintable(words));
  }

  void theJsonFaultsAreToldApart() {
    QSet<QString> said;
    for (QJsonParseError::ParseError fault : qtenglish::JsonFaults())
      said.insert(window::JsonFaultWords(fault));
    QCOMPARE(said.size(), qtenglish::JsonFaults().size());
  }

  // A job file that is no JSON, through the reader: the fault in words, then its line and
  // column as counted from Qt's offset, in characters.
  void aJobFileThatIsNoJsonIsSaidWithItsPlace_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");
    const QString job = "«trabajo.iijob»: no es un trabajo de campo (%1).";
    QTest::newRow("a text") << QByteArray("XA 1000\nYA 2000\n")
                            << int(QJsonParseError::IllegalValue)
                            << job.arg("un valor que no se entiende, línea 1, columna 2");
    QTest::newRow("a name without its colon")
        << QByteArray("{\n  \"unit\" \"grads\"\n}") << int(QJsonParseError::MissingNameSeparator)
        << job.arg("falta «:» tras el nombre de un campo, línea 2, columna 11");
    QTest::newRow("two values without a comma")
        << QByteArray("[1 2]") << int(QJsonParseError::MissingValueSeparator)
        << job.arg("falta una coma entre dos valores, línea 1, columna 5");
    QTest::newRow("a number spelt wrong")
        << QByteArray("{\"a\": 1.2.3}") << int(QJsonParseError::UnterminatedObject)
        << job.arg("un objeto sin cerrar (falta «}» o una coma), línea 1, columna 11");
    QTest::newRow("a word for a value")
        << QByteArray("{\"a\": x}") << int(QJsonParseError::IllegalNumber)
        << job.arg("un número mal escrito, línea 1, columna 7");
    QTest::newRow("no UTF-8, after accented letters")
        << QByteArray("{\"a\":1,\n \"ñá\": \"\xff\"}") << int(QJsonParseError::IllegalUTF8String)
        << job.arg("un texto que no es UTF-8 válido, línea 2, columna 9");
    QTest::newRow("a comma and no member")
        << QByteArray("{\"a\": [1,], \"b\": 2}") << int(QJsonParseError::MissingObject)
        << job.arg("falta un objeto tras una coma, línea 1, columna %1");
    QTest::newRow("text after the end")
        << QByteArray("{\"a\": 1}\n x") << int(QJsonParseError::GarbageAtEnd)
        << job.arg("hay texto de más tras el final del documento, línea 2, columna 2");
    QTest::newRow("nested too deep")
        << QByteArray("{\n\n  \"a\": ") + QByteArray(2000, '[') + QByteArray(2000, ']') + "}"
        << int(QJsonParseError::DeepNesting)
        << job.arg("documento anidado demasiado hondo, línea 3, columna %1");
    QTest::newRow("a wrong escape")
        << QByteArray("{\"a\": \"\\u12G4\"}") << int(QJsonParseError::IllegalEscapeSequence)
        << job.arg("un carácter escrito con «\\» que no existe, línea 1, columna %1");
  }
  void aJobFileThatIsNoJsonIsSaidWithItsPlace() {
    QFETCH(QByteArray, json);
    QFETCH(int, fault);
    QFETCH(QString, message);
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    QCOMPARE(int(error.error), fault);
    // Where Qt's offset is far into a line, the column is the offset's, counted from the line.
    if (message.contains("%1"))
      message = message.arg(error.offset - json.lastIndexOf('\n', error.offset - 1));
    const window::FieldJobReading reading = window::FieldJobFromJson(json, "/datos/trabajo.iijob");
    QVERIFY(!reading.job);
    QCOMPARE(reading.fault, message);
    QVERIFY2(qtenglish::EnglishIn(reading.fault).isEmpty(), qPrintable(reading.fault));
  }

  void aPlaceOutsideTheTextHasItsLineAlone() {
    QCOMPARE(window::PlaceText("ab\ncd", 5), QString("línea 2, columna 3"));
    QCOMPARE(window::PlaceText("ab\ncd", 0), QString("línea 1, columna 1"));
    QCOMPARE(window::PlaceText("ab\ncd", 3), QString("línea 2, columna 1"));
    QCOMPARE(window::PlaceText("ab\ncd", 9), QString("línea 2"));
    QCOMPARE(window::PlaceText("ab\ncd", -1), QString("línea 1"));
  }

  // The system's reason, as Qt's file classes give it (the system's English words), said
  // in Spanish; one without words of its own says so in Spanish too.
  void eachFileErrorHasSpanishWords_data() {
    QTest::addColumn<QString>("reason");
    for (int code : qtenglish::FileErrors())
      QTest::newRow(qPrintable(qtenglish::SystemEnglish(code))) << qtenglish::SystemEnglish(code);
    QTest::newRow("Qt: not writable") << "Existing file /datos/a.csv is not writable";
    QTest::newRow("Qt: unknown") << "Unknown error";
    QTest::newRow("Qt: a folder") << "Filename refers to a directory";
  }
  void eachFileErrorHasSpanishWords() {
    QFETCH(QString, reason);
    using Kind = toolkit::FileFault::Kind;
    for (Kind kind : {Kind::CannotOpen, Kind::Other}) {
      const QString words = window::FaultReason({kind, reason});
      QVERIFY2(!words.isEmpty() && qtenglish::EnglishIn(words).isEmpty(), qPrintable(words));
      const QString sentence = window::NotSavedText({kind, reason, true}, "el informe ", "a.pdf");
      QVERIFY2(qtenglish::EnglishIn(sentence).isEmpty(), qPrintable(sentence));
      QVERIFY(sentence.startsWith("No se puede guardar el informe «a.pdf»: " + words + "."));
    }
  }

  void theSystemsReasonsAreToldApart() {
    QCOMPARE(
        window::FaultReason({toolkit::FileFault::Kind::Other, qtenglish::SystemEnglish(ENOENT)}),
        QString("no existe el archivo o la carpeta que lo contiene"));
    QCOMPARE(
        window::FaultReason({toolkit::FileFault::Kind::Other, qtenglish::SystemEnglish(EROFS)}),
        QString("el disco es de solo lectura"));
    QCOMPARE(window::FaultReason({toolkit::FileFault::Kind::Other, "Unknown error"}),
             QString("el sistema no lo ha permitido"));
  }
};

QTEST_GUILESS_MAIN(FaultWordsTest)
#include "fault_words_test.moc"
