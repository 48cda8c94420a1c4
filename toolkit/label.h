#pragma once
// A text sized to fit it, opaque in its parent's colour.

#include "toolkit/control.h"

#include <QLabel>

namespace toolkit {

class TLabel : public TControl<QLabel> {
public:
  TLabel(QWidget *parent, const QString &caption);
  QString Caption() const { return text(); }
  void SetCaption(const QString &caption);

protected:
  void changeEvent(QEvent *e) override;
};

} // namespace toolkit
