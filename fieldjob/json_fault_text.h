// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why Qt's JSON reader refused a text, in words, and where: the line and the column of
// the place it stopped.

#include <QByteArray>
#include <QJsonParseError>
#include <QString>

namespace window {

// Each of Qt's faults in words, lower case, no full stop: "documento anidado demasiado
// hondo"; empty for NoError.
QString JsonFaultWords(QJsonParseError::ParseError fault);

// "línea 3, columna 17": the place of `offset` in UTF-8 `text`, its column counted in
// characters from 1; "línea 3" alone where the offset falls outside the text.
QString PlaceText(const QByteArray &text, qsizetype offset);

} // namespace window
