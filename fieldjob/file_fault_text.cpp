// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/file_fault_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <locale.h>

namespace window {
namespace {

// The system's reasons a user may meet, in words.
struct SystemReason {
  int code;
  const char *words;
};
constexpr SystemReason kSystemReasons[] = {
    {ENOENT, "no existe el archivo o la carpeta que lo contiene"},
    {EACCES, "no tiene permiso"},
    {EPERM, "el sistema no permite la operación"},
    {EROFS, "el disco es de solo lectura"},
    {ENOSPC, "no queda espacio en el disco"},
    {EDQUOT, "se ha agotado la cuota de disco del usuario"},
    {EISDIR, "es una carpeta"},
    {ENOTDIR, "una parte del camino no es una carpeta"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {ELOOP, "el camino pasa por demasiados enlaces simbólicos"},
    {EIO, "fallo de lectura o escritura en el disco"},
    {EMFILE, "el programa tiene demasiados archivos abiertos"},
    {ENFILE, "el sistema tiene demasiados archivos abiertos"},
    {EBUSY, "el archivo o el dispositivo está ocupado"},
    {ETXTBSY, "el archivo está en uso"},
    {EEXIST, "ya existe"},
    {EXDEV, "no se puede pasar de un disco a otro"},
    {EFBIG, "el archivo es demasiado grande"},
    {ENOMEM, "no queda memoria"},
    {EINVAL, "el archivo no admite esa operación"},
    {ESTALE, "el archivo de red ya no está disponible"},
    {ENXIO, "el dispositivo no existe"},
    {ENODEV, "el dispositivo no existe"},
    {EAGAIN, "el archivo está ocupado; pruebe otra vez"},
    {EINTR, "se interrumpió la operación"},
    {EOPNOTSUPP, "el sistema de archivos no lo admite"},
    {ETIMEDOUT, "el disco de red no responde"},
};

// The system's reason in words, found by its text: the system's words for it in the
// user's language or in English, or Qt's translation of the English (Qt's file classes give
// any of these).
QString SystemReasonWords(const QString &reason) {
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  for (const SystemReason &known : kSystemReasons) {
    if (reason == QString::fromLocal8Bit(std::strerror(known.code)))
      return known.words;
    if (!english)
      continue;
    const char *said = ::strerror_l(known.code, english);
    if (reason == QString::fromLocal8Bit(said) ||
        reason == QCoreApplication::translate("QIODevice", said))
      return known.words;
  }
  // Qt's own reasons, as its translations give them (in English without one); a file's
  // name may stand for the "%1".
  const auto qt = [&](const char *context, const char *text) {
    const QString said = QCoreApplication::translate(context, text);
    const qsizetype name = said.indexOf("%1");
    if (name < 0)
      return reason == said;
    return reason.size() > said.size() - 2 && reason.startsWith(said.left(name)) &&
           reason.endsWith(said.mid(name + 2));
  };
  if (qt("QSaveFile", "Existing file %1 is not writable"))
    return "no se puede escribir en el archivo que ya tiene ese nombre";
  if (qt("QSaveFile", "Filename refers to a directory"))
    return "es una carpeta";
  if (qt("QSaveFile", "Writing canceled by application"))
    return "se ha dejado de escribir";
  if (qt("QFileDevice", "No file name specified"))
    return "no se ha dado un nombre de archivo";
  return {};
}

} // namespace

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
  if (fault.reason.isEmpty())
    return "no se ha podido escribir entero";
  // A reason the program has no words for is not shown in the system's (English) words.
  const QString words = SystemReasonWords(fault.reason);
  return words.isEmpty() ? QString("el sistema no lo ha permitido") : words;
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
