// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What makes a JSON text that Qt's parser takes mean more than one thing, or other than
// JSON says: a key twice in one object (Qt keeps the last without a word), compared as
// decoded, so "unit" and "\u0075nit" are one key; and a control character U+0000–U+001F
// written raw inside a string, which JSON forbids and Qt's parser lets through.
//
// The scan reads the bytes once, tracking strings, their escapes and the nesting; it is
// meant for text Qt's parser has accepted, and reads any other bytes without harm.

#include <QByteArray>
#include <QString>

#include <optional>

namespace window {

struct JsonAmbiguity {
  enum class Kind { DuplicateKey, RawControl };
  Kind kind;
  qsizetype offset;      // of the second key's quote, or of the control character
  qsizetype firstOffset; // of the first key's quote (a duplicate key)
  QString path;          // the key, as "targets[2].name" (a duplicate key)
  unsigned char control; // the character (a raw control)
};

std::optional<JsonAmbiguity> FindJsonAmbiguity(const QByteArray &json);

} // namespace window
