// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The English words that Qt's JSON reader and the system's file errors would put into a
// message, for the tests that a message is the program's Spanish from end to end.

#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <locale.h>

namespace qtenglish {

// Each of Qt's JSON faults, NoError to GarbageAtEnd.
inline QList<QJsonParseError::ParseError> JsonFaults() {
  QList<QJsonParseError::ParseError> faults;
  for (int e = QJsonParseError::NoError; e <= QJsonParseError::GarbageAtEnd; ++e)
    faults << static_cast<QJsonParseError::ParseError>(e);
  return faults;
}

// Qt's own English for each, as its source writes it (errorString() gives its
// translation once one is loaded).
inline QString JsonEnglish(QJsonParseError::ParseError fault) {
  static const char *const kEnglish[] = {"no error occurred",
                                         "unterminated object",
                                         "missing name separator",
                                         "unterminated array",
                                         "missing value separator",
                                         "illegal value",
                                         "invalid termination by number",
                                         "illegal number",
                                         "invalid escape sequence",
                                         "invalid UTF8 string",
                                         "unterminated string",
                                         "object is missing after a comma",
                                         "too deeply nested document",
                                         "too large document",
                                         "garbage at the end of the document"};
  return kEnglish[fault];
}

// The system's error numbers a file's fault may carry.
inline QList<int> FileErrors() {
  return {ENOENT, EACCES, EPERM,  EROFS,  ENOSPC, EDQUOT,  EISDIR, ENOTDIR,    ENAMETOOLONG,
          ELOOP,  EIO,    EMFILE, ENFILE, EBUSY,  ETXTBSY, EEXIST, EXDEV,      EFBIG,
          ENOMEM, EINVAL, ESTALE, ENXIO,  ENODEV, EAGAIN,  EINTR,  EOPNOTSUPP, ETIMEDOUT};
}

inline QString SystemEnglish(int code) {
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  return QString::fromLocal8Bit(::strerror_l(code, english));
}

inline QStringList Words(const QString &text) {
  static const QRegularExpression word("[A-Za-z0-9]+");
  QStringList words;
  for (auto match = word.globalMatch(text); match.hasNext();)
    words << match.next().captured().toLower();
  return words;
}

// Every word of those texts, but the ones Spanish has too ("no", "a").
inline const QSet<QString> &EnglishWords() {
  static const QSet<QString> words = [] {
    QSet<QString> all;
    for (QJsonParseError::ParseError fault : JsonFaults())
      for (const QString &w : Words(JsonEnglish(fault)))
        all.insert(w);
    for (int code : FileErrors())
      for (const QString &w : Words(SystemEnglish(code)))
        all.insert(w);
    for (const char *spanishToo : {"no", "a"})
      all.remove(spanishToo);
    return all;
  }();
  return words;
}

// The English words of `text`, none when it is Spanish from end to end.
inline QStringList EnglishIn(const QString &text) {
  QStringList found;
  for (const QString &w : Words(text))
    if (EnglishWords().contains(w))
      found << w;
  return found;
}

} // namespace qtenglish
