// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The read-me view's text, compiled in: the surveying routine the computation follows,
// with remarks on the errors found in it.

#include <QString>

namespace window {

// The 69 lines, without a newline after the last.
QString HelpText();

} // namespace window
