// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words for a file that was not written or not read, in one place for every file the
// program keeps: jobs, lists, results, reports and figures.

#include "toolkit/whole_file.h"

#include <QString>

namespace window {

// Why, as the end of a sentence: "es una carpeta", "no queda espacio en el disco", or the
// system's own reason in the program's words ("no existe el archivo o la carpeta que lo
// contiene"); a reason it has no words for reads "el sistema no lo ha permitido".
QString FaultReason(const toolkit::FileFault &fault);

// The sentence for a file not saved, ending in a full stop. `thing` names what it held
// before its name ("el informe ", "los resultados ", or nothing for a job); `fileName` is
// the name the user gave. A full disk gets a sentence of its own, naming the file alone;
// each says that the file that stood under the name, if any, is as it was.
QString NotSavedText(const toolkit::FileFault &fault, const QString &thing,
                     const QString &fileName);

} // namespace window
