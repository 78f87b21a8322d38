#include "ui/desktop/Desktop.h"

#include <QtGlobal>

namespace ui {

namespace {
Desktop* g_desktop = nullptr;
} // namespace

Desktop& desktop() {
    // The program's set-up installs the Qt desktop, a test its scripted one.
    if (!g_desktop)
        qFatal("ui::desktop(): no desktop installed");
    return *g_desktop;
}

Desktop* setDesktop(Desktop* d) {
    Desktop* previous = g_desktop;
    g_desktop = d;
    return previous;
}

} // namespace ui
