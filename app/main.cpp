// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Creates the application and its one window, and runs until the window is closed.

#include "window/features/window_features.h"
#include "window/form/form1.h"
#include "window/look/layout_fonts.h"
#include "window/look/program_texts.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a display Qt would abort with a trace of its own; say what to do instead.
bool DisplayAvailable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty())
    return true;
  return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// Without a session bus, the D-Bus library would look for a "dbus-launch" program along
// PATH and run it, from whatever directory comes first, the user's own included. With
// no session bus there is nothing to talk to (no screen reader either): point the
// library at no bus at all, so it runs nothing.
void RefuseBusAutolaunch() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus");
}

} // namespace

int main(int, char *argv[]) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "resection: no display found; run it in a desktop session, or "
                         "without a display: scripts/run --headless\n");
    return 1;
  }
  RefuseBusAutolaunch();
  // The program takes nothing from its command line: Qt sees the program's name alone, so
  // that no option of Qt's own (a style sheet file to read, a mirrored layout) reaches
  // it. Qt's environment variables work as for any Qt program.
  int qtArgc = 1;
  char *qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  window::InstallProgramTexts();
  window::InstallLayoutFonts();
  TForm1 Form1;
  window::InstallFeatures(Form1);
  Form1.show();
  return application.exec();
}
