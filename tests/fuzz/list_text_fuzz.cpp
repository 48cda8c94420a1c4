// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A list file's bytes, as the import reads them: decoded in the encoding they show, then
// read as a list. Never a crash; the text is always UTF-8; UTF-8 comes through as it was,
// Windows-1252 only for what is no UTF-8 and never with U+FFFD; and no point taken holds
// U+FFFD in any of its texts.
#include "textformats/coordinate_list.h"
#include "textformats/list_encoding.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool HoldsReplacement(const std::string &text) {
  return text.find(kReplacement) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  const compute::DecodedText text = compute::DecodeListText(bytes);
  if (!compute::IsValidUtf8(text.utf8))
    std::abort();
  const bool utf16Mark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
  if ((text.encoding == compute::TextEncoding::Utf16) != utf16Mark)
    std::abort();
  std::string_view unmarked = bytes;
  if (unmarked.starts_with("\xEF\xBB\xBF"))
    unmarked.remove_prefix(3);
  switch (text.encoding) {
  case compute::TextEncoding::Utf8:
    if (text.utf8 != unmarked)
      std::abort();
    break;
  case compute::TextEncoding::Windows1252:
    if (compute::IsValidUtf8(unmarked) || HoldsReplacement(text.utf8))
      std::abort();
    break;
  case compute::TextEncoding::Utf16:
    break;
  }

  const compute::CoordinateListForm form = compute::DetectCoordinateListForm(text.utf8);
  for (const compute::ListedLine &line : compute::ReadCoordinateList(text.utf8, form)) {
    if (!line.point) {
      if (line.fault.empty())
        std::abort(); // a line neither taken nor named
      continue;
    }
    const compute::ListedPoint &p = *line.point;
    for (const std::string *taken : {&p.name, &p.east, &p.north, &p.height, &p.code})
      if (HoldsReplacement(*taken))
        std::abort();
  }
  return 0;
}
