// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints where the window must put the station marker for given points and angles:
// station_probe xA yA xB yB xC yC alfa beta  ->  "left top"
#include "compute/fp_error.h"
#include "compute/resection.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: station_probe xA yA xB yB xC yC alfa beta\n");
    return 2;
  }
  int v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = std::atoi(argv[i + 1]);
  const compute::ResectionResult r = compute::SolveResection(
      {v[0], v[1], v[2], v[3], v[4], v[5], (long double)v[6], (long double)v[7]});
  std::printf("%d %d\n", compute::RoundToInt32(r.XP), compute::RoundToInt32(r.YP));
  return 0;
}
