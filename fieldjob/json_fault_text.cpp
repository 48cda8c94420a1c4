// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fieldjob/json_fault_text.h"

#include <algorithm>

namespace window {

QString JsonFaultWords(QJsonParseError::ParseError fault) {
  using E = QJsonParseError;
  switch (fault) {
  case E::NoError:
    return {};
  case E::UnterminatedObject:
    return "un objeto sin cerrar (falta «}» o una coma)";
  case E::MissingNameSeparator:
    return "falta «:» tras el nombre de un campo";
  case E::UnterminatedArray:
    return "una lista sin cerrar (falta «]» o una coma)";
  case E::MissingValueSeparator:
    return "falta una coma entre dos valores";
  case E::IllegalValue:
    return "un valor que no se entiende";
  case E::TerminationByNumber:
    return "el documento acaba en medio de un número";
  case E::IllegalNumber:
    return "un número mal escrito";
  case E::IllegalEscapeSequence:
    return "un carácter escrito con «\\» que no existe";
  case E::IllegalUTF8String:
    return "un texto que no es UTF-8 válido";
  case E::UnterminatedString:
    return "un texto sin cerrar (falta la comilla final)";
  case E::MissingObject:
    return "falta un objeto tras una coma";
  case E::DeepNesting:
    return "documento anidado demasiado hondo";
  case E::DocumentTooLarge:
    return "documento demasiado grande";
  case E::GarbageAtEnd:
    return "hay texto de más tras el final del documento";
  }
  return "un fallo de formato desconocido";
}

QString PlaceText(const QByteArray &text, qsizetype offset) {
  const qsizetype within = std::clamp<qsizetype>(offset, 0, text.size());
  const QString line = QString("línea %1").arg(1 + text.left(within).count('\n'));
  if (offset < 0 || offset > text.size())
    return line;
  const qsizetype start = offset == 0 ? 0 : text.lastIndexOf('\n', offset - 1) + 1;
  // Characters, not bytes: a UTF-8 continuation byte (10xxxxxx) starts none.
  qsizetype column = 1;
  for (qsizetype i = start; i < offset; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++column;
  return line + QString(", columna %1").arg(column);
}

} // namespace window
