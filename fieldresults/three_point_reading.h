// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three-point page's data read from a field job as typed: the six coordinates, alfa
// and beta (in degrees also in degrees, minutes and seconds) and the σ of a direction, each
// by the typed-number rules; what does not read named, the first fault in words.

#include "compute/field_resection.h"
#include "fieldjob/field_job.h"

#include <QString>

#include <array>
#include <optional>

namespace window {

// The nine fields in the page's order: XA, YA, XB, YB, XC, YC, alfa, beta and σ.
inline constexpr int kThreePointReadings = fieldjob::kThreePointFieldCount + 1;
inline constexpr int kSigmaReading = fieldjob::kThreePointFieldCount;

// A field's name as the messages say it: "XA" … "beta", "σ".
QString ThreePointFieldName(int field);
// A field's caption as the page and the report say it, without its colon: "X (Este) de A,
// m" … "σ de una dirección (cc)".
QString ThreePointFieldCaption(int field, compute::AngleUnit unit);

struct ThreePointReading {
  compute::AngleUnit unit = compute::AngleUnit::Grads;
  // Each field's value, where it reads.
  std::array<std::optional<long double>, kThreePointReadings> values;
  // Whether each field's text does not read.
  std::array<bool, kThreePointReadings> faulty{};
  // The first field that does not read in words, the others counted and named; empty when
  // all read.
  QString problem;
  int problems = 0; // how many fields do not read
  // How the first number that may have been meant with a thousands separator was read, as
  // a notice that does not stop the station; empty when there is none.
  QString notice;

  bool SigmaReads() const { return values[kSigmaReading].has_value(); }
  // The solver's input, when the eight data read (σ aside).
  std::optional<compute::FieldInput> Input() const;
};

ThreePointReading ReadThreePoints(const fieldjob::FieldJob &job);

} // namespace window
