#pragma once

#include <QPoint>

namespace ui {

enum class Border { None = 0, FixedSingle = 1, Sizable = 2, FixedToolWindow = 4, SizableToolWindow = 5 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// The fixed nominal frame sizes, in twips, whatever the window manager draws.
constexpr int kBorderTwips = 45;
constexpr int kCaptionTwips = 330;     // caption with its top border
constexpr int kToolCaptionTwips = 285; // tool window caption with its top border

inline bool isToolWindow(Border b) {
    return b == Border::FixedToolWindow || b == Border::SizableToolWindow;
}

inline bool isSizable(Border b) {
    return b == Border::Sizable || b == Border::SizableToolWindow;
}

// The top-left corner of the screen's area for windows, in twips: below a top panel or right of a
// left one where the desktop has them, else the screen's corner.
QPoint workAreaTopLeft();

} // namespace ui
