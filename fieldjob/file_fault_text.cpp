// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/file_fault_text.h"

#include <QFileInfo>

namespace window {

QString FaultReason(const toolkit::FileFault &fault) {
  using Kind = toolkit::FileFault::Kind;
  switch (fault.kind) {
  case Kind::None:
    return {};
  case Kind::Folder:
    return "es una carpeta";
  case Kind::NotAFile:
    return "no es un archivo normal (es una tubería, un dispositivo o un conector)";
  case Kind::NoSpace:
    return "no queda espacio en el disco";
  case Kind::TooLarge:
    return "es demasiado grande";
  case Kind::CannotOpen:
  case Kind::Other:
    break;
  }
  return fault.reason.isEmpty() ? QString("no se ha podido escribir entero") : fault.reason;
}

QString NotSavedText(const toolkit::FileFault &fault, const QString &thing,
                     const QString &fileName) {
  const QString kept = fault.existed ? " El archivo anterior sigue intacto." : QString();
  if (fault.kind == toolkit::FileFault::Kind::NoSpace)
    return QString("No queda espacio en el disco: «%1» no se ha guardado%2")
        .arg(QFileInfo(fileName).fileName(),
             fault.existed ? "; el archivo anterior sigue intacto." : ".");
  return QString("No se puede guardar %1«%2»: %3.%4")
      .arg(thing, fileName, FaultReason(fault), kept);
}

} // namespace window
