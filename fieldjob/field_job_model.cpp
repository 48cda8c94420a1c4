// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/field_job_model.h"

#include "compute/angle.h"
#include "compute/number_text.h"
#include "compute/typed_number.h"
#include "toolkit/number_locale.h"

#include <QFileInfo>

#include <algorithm>

namespace window {

FieldJobModel::FieldJobModel(QObject *parent) : QObject(parent) {}

void FieldJobModel::Edited() {
  SetModified(true);
  emit Changed();
}

void FieldJobModel::SetModified(bool modified) {
  if (modified_ == modified)
    return;
  modified_ = modified;
  emit ModifiedChanged(modified);
}

void FieldJobModel::SetThreePointText(fieldjob::ThreePointField field, const QString &text) {
  std::string typed = text.toStdString();
  if (job_.Text(field) == typed)
    return;
  job_.Text(field) = std::move(typed);
  Edited();
}

void FieldJobModel::SetUnit(compute::AngleUnit unit) {
  if (job_.unit == unit)
    return;
  job_.unit = unit;
  Edited();
}

namespace {

// One direction's standard deviation by default: 10 cc (one milligrad) and 3".
std::string DefaultSigma(compute::AngleUnit unit) {
  return unit == compute::AngleUnit::Grads ? "10" : "3";
}

// A σ in the other unit, of the same size, to four decimals at most.
std::string SigmaIn(long double seconds, compute::AngleUnit from, compute::AngleUnit to) {
  const long double converted =
      compute::ConvertAngle(seconds / compute::SecondsPerUnit(from), from, to) *
      compute::SecondsPerUnit(to);
  const std::string point = toolkit::DecimalSeparator();
  std::string text = compute::FormatFixed(converted, 4, point);
  if (text.find(point) != std::string::npos) {
    while (text.ends_with('0'))
      text.pop_back();
    if (text.ends_with(point))
      text.erase(text.size() - point.size());
  }
  return text;
}

} // namespace

void FieldJobModel::ChooseUnit(compute::AngleUnit unit) {
  const compute::AngleUnit before = job_.unit;
  if (unit == before)
    return;
  const std::string &sigma = job_.directionSigma;
  const compute::TypedNumber typed =
      compute::ReadTypedNumber(sigma, compute::FullTurn(before) * compute::SecondsPerUnit(before));
  if (QString::fromStdString(sigma).trimmed().toStdString() == DefaultSigma(before))
    job_.directionSigma = DefaultSigma(unit);
  else if (typed.problem == compute::NumberProblem::None && typed.value > 0)
    job_.directionSigma = SigmaIn(typed.value, before, unit);
  job_.unit = unit;
  Edited();
}

void FieldJobModel::SetDirectionSigma(const QString &text) {
  std::string typed = text.toStdString();
  if (job_.directionSigma == typed)
    return;
  job_.directionSigma = std::move(typed);
  Edited();
}

void FieldJobModel::SetDistanceSigma(const QString &millimetres, const QString &ppm) {
  std::string mm = millimetres.toStdString(), parts = ppm.toStdString();
  if (job_.distanceSigmaMm == mm && job_.distanceSigmaPpm == parts)
    return;
  job_.distanceSigmaMm = std::move(mm);
  job_.distanceSigmaPpm = std::move(parts);
  Edited();
}

void FieldJobModel::SetPage(fieldjob::FieldPage page) { job_.page = page; }

void FieldJobModel::SetTarget(int row, const fieldjob::FieldTarget &target) {
  if (row < 0 || row >= static_cast<int>(job_.targets.size()) || job_.targets[row] == target)
    return;
  job_.targets[row] = target;
  emit TargetsEdited(row, row);
  Edited();
}

void FieldJobModel::InsertTargets(int row, int count) {
  if (row < 0 || row > static_cast<int>(job_.targets.size()) || count <= 0)
    return;
  emit TargetsAboutToBeInserted(row, row + count - 1);
  job_.targets.insert(job_.targets.begin() + row, count, fieldjob::FieldTarget{});
  emit TargetsInserted();
  Edited();
}

void FieldJobModel::RemoveTargets(int row, int count) {
  const int size = static_cast<int>(job_.targets.size());
  if (row < 0 || count <= 0 || row >= size)
    return;
  count = std::min(count, size - row);
  emit TargetsAboutToBeRemoved(row, row + count - 1);
  job_.targets.erase(job_.targets.begin() + row, job_.targets.begin() + row + count);
  emit TargetsRemoved();
  Edited();
}

void FieldJobModel::ReplaceTargetsFrom(int row, const std::vector<fieldjob::FieldTarget> &targets) {
  const int size = static_cast<int>(job_.targets.size());
  if (row < 0 || row > size || targets.empty())
    return;
  const int end = row + static_cast<int>(targets.size());
  bool changed = false;
  if (end > size) {
    emit TargetsAboutToBeInserted(size, end - 1);
    job_.targets.resize(end);
    emit TargetsInserted();
    changed = true;
  }
  for (int i = row; i < end; ++i) {
    if (job_.targets[i] != targets[i - row]) {
      job_.targets[i] = targets[i - row];
      changed = true;
    }
  }
  if (!changed)
    return;
  emit TargetsEdited(row, end - 1);
  Edited();
}

void FieldJobModel::Replace(const fieldjob::FieldJob &job, const QString &fileName) {
  emit TargetsAboutToBeReset();
  job_ = job;
  emit TargetsReset();
  if (fileName_ != fileName) {
    fileName_ = fileName;
    emit FileNameChanged(fileName_);
  }
  SetModified(false);
  emit Changed();
}

void FieldJobModel::MarkSaved(const QString &fileName) {
  if (fileName_ != fileName) {
    fileName_ = fileName;
    emit FileNameChanged(fileName_);
  }
  SetModified(false);
}

QString FieldJobModel::DisplayName() const {
  return fileName_.isEmpty() ? QStringLiteral("Sin título") : QFileInfo(fileName_).fileName();
}

} // namespace window
