// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters of a text file as offices save it, in UTF-8: a file that starts with a
// UTF-16 byte-order mark (either byte order) is UTF-16; one that is valid UTF-8 is UTF-8;
// anything else is Windows-1252, the encoding older programs on Windows write, which
// reads every byte (its superset of Latin-1 gives 0x80–0x9F their printed characters). A
// UTF-8 byte-order mark is dropped.
//
// Only broken UTF-16 (a lone surrogate, an odd last byte) gives U+FFFD, one per unit that
// does not read: the list's reader names the line it lands in.

#include <string>
#include <string_view>

namespace compute {

enum class TextEncoding { Utf8, Utf16, Windows1252 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText DecodeListText(std::string_view bytes);

// Whether `text` is UTF-8 as written by the standard: no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

} // namespace compute
