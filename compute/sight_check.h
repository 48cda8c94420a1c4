// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well a reading is checked by the others, from its redundancy number r: the share of
// a blunder in it that shows in its own residual, the rest moving the station unseen.
// One rule for every view, the window's check points and the field data's free station:
//   r < 0.10        not checked: a blunder must pass 13 σ to be found, and over 90 % of
//                   it goes into the station unseen;
//   0.10 ≤ r < 0.30 weakly checked: found from 7.5 to 13 σ, most of it still in the
//                   station;
//   r ≥ 0.30        well checked: found under 7.5 σ, and the residual shows a third or
//                   more.
// The class is that of r as shown, to two decimals: a reading that reads r 0.10 is weakly
// checked, whichever view shows it.

namespace compute {

enum class SightCheck { NotChecked, Weak, Well };

inline constexpr long double kWeaklyChecked = 0.10L;
inline constexpr long double kWellChecked = 0.30L;

SightCheck CheckOf(long double redundancy);

} // namespace compute
