// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program of the system for the tests (the PDF tools), found along PATH and run with
// its arguments, no shell between: its standard output, or a mark that names what failed,
// which no assertion of a page's text will match.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace testing_tools {

inline QString Run(const QString &program, const QStringList &arguments) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty())
    return QString("<%1 not found: scripts/setup test installs it>").arg(program);
  QProcess process;
  process.start(path, arguments);
  if (!process.waitForFinished(120000) || process.exitCode() != 0)
    return QString("<%1 failed: %2>").arg(program, QString(process.readAllStandardError()));
  return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testing_tools
