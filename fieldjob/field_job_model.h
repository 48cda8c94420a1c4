// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field job the dialog shows: one job, the file it was opened from or saved to, and
// whether it holds changes not yet saved. Views edit it through here and redraw when it
// says it changed; they hold no state of their own.

#include "fieldjob/field_job.h"

#include <QObject>
#include <QString>

namespace window {

class FieldJobModel : public QObject {
  Q_OBJECT

public:
  explicit FieldJobModel(QObject *parent = nullptr);

  const fieldjob::FieldJob &Job() const { return job_; }

  // Edits. Each one that changes a text marks the job changed and says so; one that
  // leaves it as it was says nothing.
  void SetThreePointText(fieldjob::ThreePointField field, const QString &text);
  void SetUnit(compute::AngleUnit unit);
  // The unit as the user chooses it, on either page: the direction's σ follows it, the
  // other unit's default becoming this unit's and a typed σ keeping its size (5 cc become
  // 1.62″, to four decimals at most); a σ that does not read stays as typed. One change.
  void ChooseUnit(compute::AngleUnit unit);
  void SetDirectionSigma(const QString &text);
  void SetDistanceSigma(const QString &millimetres, const QString &ppm);
  // The page the job is left on is kept with it, as a place and not an edit: it neither
  // marks the job changed nor says so.
  void SetPage(fieldjob::FieldPage page);
  // The targets' edits, row by row; rows out of range are ignored.
  void SetTarget(int row, const fieldjob::FieldTarget &target);
  void InsertTargets(int row, int count);
  void RemoveTargets(int row, int count);
  // Several rows at once, as one change (a paste, an import): the targets from `row` on are
  // replaced by `targets`, the table growing where they reach past its end.
  void ReplaceTargetsFrom(int row, const std::vector<fieldjob::FieldTarget> &targets);

  // A whole job in place of the one shown: a new one, or one opened from `fileName`
  // (empty for a new job). The job is then unchanged.
  void Replace(const fieldjob::FieldJob &job, const QString &fileName);
  // The job was saved to `fileName`: it is the job's file from now on, and unchanged.
  void MarkSaved(const QString &fileName);

  // The file the job was opened from or last saved to; empty for a job never saved.
  QString FileName() const { return fileName_; }
  // The job's name as a title shows it: the file's name, or "Sin título".
  QString DisplayName() const;
  bool IsModified() const { return modified_; }

signals:
  // Any text, the unit, the sigmas, the page or the targets changed.
  void Changed();
  // The targets' table is about to be replaced whole, and has been.
  void TargetsAboutToBeReset();
  void TargetsReset();
  // Rows are about to be inserted or removed, and have been.
  void TargetsAboutToBeInserted(int first, int last);
  void TargetsInserted();
  void TargetsAboutToBeRemoved(int first, int last);
  void TargetsRemoved();
  // Rows `first` to `last` have new texts.
  void TargetsEdited(int first, int last);
  void ModifiedChanged(bool modified);
  void FileNameChanged(const QString &fileName);

private:
  void Edited();
  void SetModified(bool modified);

  fieldjob::FieldJob job_;
  QString fileName_;
  bool modified_ = false;
};

} // namespace window
