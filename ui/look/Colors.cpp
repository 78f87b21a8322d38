#include "ui/look/Colors.h"

namespace ui {

QColor formGrey() {
    return QColor(0xc0, 0xc0, 0xc0);
}

QColor vbColor(quint32 value) {
    if (value & 0x80000000u) {
        switch (value & 0xffu) {
        case 5: // window background
            return Qt::white;
        case 14: // highlighted text
            return Qt::white;
        case 13: // highlight
            return QColor(0x00, 0x00, 0x80);
        case 10: // active border
        case 11: // inactive border
        case 15: // button face
        case 4:  // menu bar
            return formGrey();
        case 16: // button shadow
            return QColor(0x80, 0x80, 0x80);
        default: // 7 menu text, 8 window text, 18 button text and the other texts
            return Qt::black;
        }
    }
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

} // namespace ui
