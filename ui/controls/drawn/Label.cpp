/*
 * Draws a label's background, an optional sunken frame and its caption into the rectangle the
 * surface gives it. With AutoSize on, it also resizes the label to fit its caption. The back
 * colour is taken from the surface when the label is made; the text colour and font follow the
 * surface widget's palette and font until they are set. Setters that change the label's size first
 * refit it when AutoSize is on and then call repaint(), which then covers the new rectangle.
 */
#include "ui/controls/drawn/Label.h"

#include "ui/controls/drawn/DevicePixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>

namespace ui {

Label::Label(const ControlHost& host, const Rect& rect, const QString& caption)
    : DrawnControl(host, rect), m_caption(caption), m_back(host.surface.backColor()) {}

void Label::setCaption(const QString& caption) {
    // An unchanged caption causes no repaint and no screen reader event.
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_autoSize)
        fitToCaption();
    repaint();
    tellScreenReaders(QAccessible::NameChanged);
}

void Label::setAlignment(Align align) {
    m_align = align;
    repaint();
}

void Label::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (autoSize) {
        // Turning AutoSize on also turns wrapping off, and turning it off again does not turn
        // wrapping back on.
        m_wordWrap = false;
        fitToCaption();
    }
}

void Label::fitToCaption() {
    const QFontMetrics fm(font());
    // Flags of 0 measure the caption without wrapping, one line per line break. The max with
    // fm.height() keeps an empty caption one line tall. For example, a bordered caption of 40x13
    // pixels gives a label of 42x15.
    const QSize text = fm.size(0, m_caption);
    const int w = std::max(text.width(), 0) + 2 * frameWidth();
    const int h = std::max(text.height(), fm.height()) + 2 * frameWidth();
    // The top-left corner stays where it is; move takes twips, so the pixel size is converted.
    move(m_rect.left, m_rect.top, toTwips(w), toTwips(h));
}

void Label::setBorder(bool fixedSingle) {
    m_border = fixedSingle;
    if (m_autoSize)
        fitToCaption();
    repaint();
}

QColor Label::foreColor() const {
    return m_fore ? *m_fore : m_surface.widget()->palette().color(QPalette::WindowText);
}

void Label::setForeColor(const QColor& color) {
    m_fore = color;
    repaint();
}

void Label::setBackColor(const QColor& color) {
    m_back = color;
    repaint();
}

QFont Label::font() const {
    return m_font ? *m_font : m_surface.widget()->font();
}

void Label::setFont(const QFont& font) {
    m_font = font;
    if (m_autoSize)
        fitToCaption();
    repaint();
}

void Label::setFontBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

QRect Label::textRect(const QRect& r) const {
    // The text lies inside the frame; a framed label keeps half an "x" from the side it is
    // aligned to and from its top, as Qt's own labels do.
    QRect text = r.adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth());
    if (m_border) {
        // For example, an "x" that is 7 pixels wide gives an indent of 3.
        const int indent = QFontMetrics(font()).horizontalAdvance(u'x') / 2;
        if (m_align == Align::Left)
            text.setLeft(text.left() + indent);
        else if (m_align == Align::Right)
            text.setRight(text.right() - indent);
        text.setTop(text.top() + indent);
    }
    return text;
}

void Label::paint(QPainter& p, const QRect& r, const QRect& dirty) const {
    // A bare label, a plain rectangle of colour as in the timed maze, fills just the part asked for.
    if (m_caption.isEmpty() && !m_border) {
        if (m_back.alpha() != 0)
            p.fillRect(onDevicePixels(p, r & dirty), m_back);
        return;
    }
    p.save();
    // The frame and the text are drawn for the whole rectangle r, so this clip keeps them inside
    // the dirty part.
    p.setClipRect(onDevicePixels(p, dirty), Qt::IntersectClip);
    if (m_back.alpha() != 0)
        p.fillRect(onDevicePixels(p, r), m_back);
    const QWidget& surface = *m_surface.widget();
    if (m_border)
        qDrawShadePanel(&p, r, surface.palette(), true, 1);
    // A framed label with no caption is finished once its frame is drawn.
    if (m_caption.isEmpty()) {
        p.restore();
        return;
    }

    const QFont f = font();
    const QRect text = textRect(r);
    const int horizontal = m_align == Align::Right    ? Qt::AlignRight
                           : m_align == Align::Center ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    const int flags =
        horizontal | Qt::AlignTop | (m_wordWrap ? Qt::TextWordWrap : 0) | Qt::TextForceLeftToRight;
    QPalette palette = surface.palette();
    if (m_fore)
        palette.setColor(QPalette::WindowText, *m_fore);
    // The colour group follows the enabled state. Together with drawItemText's enabled flag, this
    // draws a disabled label's text greyed.
    palette.setCurrentColorGroup(enabled() ? QPalette::Active : QPalette::Disabled);
    // Cut off at its own rectangle, as a label's text is.
    p.setFont(f);
    surface.style()->drawItemText(&p, text, flags, palette, enabled(), m_caption, QPalette::WindowText);
    p.restore();
}

} // namespace ui
