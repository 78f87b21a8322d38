#pragma once

#include <QColor>

namespace ui {

// The window grey every form and caption-less label is painted in.
QColor formGrey();

// A colour as the window tables write it, &Hbbggrr&; &H800000nn& is the desktop's colour nn.
QColor vbColor(quint32 value);

} // namespace ui
