// Creates the application and its one window, and runs until the window is closed.

#include "window/default_font.h"
#include "window/form1.h"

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

} // namespace

int main(int argc, char *argv[]) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "resection: no display found; run it in a desktop session, or "
                         "headless with: xvfb-run build/release/app/resection\n");
    return 1;
  }
  QApplication application(argc, argv);
  window::InstallDefaultFont();
  TForm1 form;
  form.show();
  return application.exec();
}
