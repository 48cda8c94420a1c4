// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/json_ambiguity.h"

#include <QHash>

#include <vector>

namespace window {
namespace {

// An object or array open at the scan's place.
struct Level {
  bool object;
  QHash<QString, qsizetype> keys; // each key's offset
  QString key;                    // the member being read
  int index = 0;                  // the element being read
  bool awaitsKey = true;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The name of the member `key` of the innermost level, as "targets[2].name".
QString PathTo(const std::vector<Level> &levels, const QString &key) {
  QString path;
  for (std::size_t i = 0; i + 1 < levels.size(); ++i)
    path += levels[i].object ? (path.isEmpty() ? "" : ".") + levels[i].key
                             : QString("[%1]").arg(levels[i].index);
  return path.isEmpty() ? key : path + "." + key;
}

} // namespace

std::optional<JsonAmbiguity> FindJsonAmbiguity(const QByteArray &json) {
  std::vector<Level> levels;
  const qsizetype size = json.size();
  for (qsizetype at = 0; at < size; ++at) {
    const char c = json[at];
    switch (c) {
    case '{':
    case '[':
      levels.push_back({c == '{', {}, {}, 0, true});
      break;
    case '}':
    case ']':
      if (!levels.empty())
        levels.pop_back();
      break;
    case ',':
      if (!levels.empty()) {
        ++levels.back().index;
        levels.back().awaitsKey = true;
      }
      break;
    case ':':
      if (!levels.empty())
        levels.back().awaitsKey = false;
      break;
    case '"': {
      const qsizetype start = at;
      QString text;
      QByteArray raw; // bytes as written since the last escape
      for (++at; at < size && json[at] != '"'; ++at) {
        const auto byte = static_cast<unsigned char>(json[at]);
        if (byte < 0x20)
          return JsonAmbiguity{JsonAmbiguity::Kind::RawControl, at, -1, {}, byte};
        if (byte != '\\') {
          raw += json[at];
          continue;
        }
        text += QString::fromUtf8(raw);
        raw.clear();
        if (++at >= size)
          break;
        switch (json[at]) {
        case 'b':
          text += '\b';
          break;
        case 'f':
          text += '\f';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        case 'u': {
          char16_t unit = 0;
          int digits = 0;
          for (; digits < 4 && at + 1 < size && HexDigit(json[at + 1]) >= 0; ++digits)
            unit = static_cast<char16_t>(unit << 4 | HexDigit(json[++at]));
          text += QChar(unit);
          break;
        }
        default: // '"', '\\', '/'
          text += QChar::fromLatin1(json[at]);
        }
      }
      text += QString::fromUtf8(raw);
      if (levels.empty() || !levels.back().object || !levels.back().awaitsKey)
        break;
      Level &level = levels.back();
      if (const auto first = level.keys.constFind(text); first != level.keys.cend())
        return JsonAmbiguity{JsonAmbiguity::Kind::DuplicateKey, start, *first, PathTo(levels, text),
                             0};
      level.keys.insert(text, start);
      level.key = text;
      level.awaitsKey = false;
      break;
    }
    default:
      break;
    }
  }
  return std::nullopt;
}

} // namespace window
