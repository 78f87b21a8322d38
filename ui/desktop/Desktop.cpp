#include "ui/desktop/Desktop.h"

#include "ui/desktop/QtDesktop.h"

namespace ui {

namespace {
Desktop* g_desktop = nullptr;
} // namespace

Desktop& desktop() {
    if (!g_desktop) {
        static QtDesktop qtDesktop;
        g_desktop = &qtDesktop;
    }
    return *g_desktop;
}

Desktop* setDesktop(Desktop* d) {
    Desktop* previous = g_desktop;
    g_desktop = d;
    return previous;
}

} // namespace ui
