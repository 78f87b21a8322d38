/*
 * Wraps either a single-line or a multi-line Qt editor behind one control, chosen once from the
 * settings when it is made. The widget is created before the base class takes it, then cast back
 * to the matching pointer, so exactly one of m_line and m_multi is set and every method dispatches
 * on which one it is. Edits, including those made through setText, reach onChange through the
 * editor's textChanged signal.
 */
#include "ui/controls/TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

namespace {
// This runs before the WindowedControl base is built, so the widget exists when the base takes it.
QWidget* makeTextWidget(QWidget* parent, const TextBox::Settings& s) {
    if (s.multiLine)
        return new QPlainTextEdit(parent);
    return new QLineEdit(parent);
}
} // namespace

TextBox::TextBox(const ControlHost& host, const Rect& rect, const QString& text, const Settings& s)
    : WindowedControl(host, makeTextWidget(host.surface.widget(), s), rect) {
    if (s.multiLine) {
        // This cast is valid only because makeTextWidget chose QPlainTextEdit from the same
        // multiLine flag.
        m_multi = static_cast<QPlainTextEdit*>(m_widget);
        m_multi->setPlainText(text);
        m_multi->setVerticalScrollBarPolicy(s.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(s.horizontalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
        // With a horizontal bar, lines run on unwrapped and can be scrolled to. Without one, they
        // wrap at the widget's width so that no text is hidden off to the side.
        m_multi->setLineWrapMode(s.horizontalScrollBar ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        m_multi->viewport()->setMouseTracking(true);
        QObject::connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { raise(onChange); });
    } else {
        m_line = static_cast<QLineEdit*>(m_widget);
        m_line->setText(text);
        // A maxLength of 0 or less keeps QLineEdit's own default limit.
        if (s.maxLength > 0)
            m_line->setMaxLength(s.maxLength);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this] { raise(onChange); });
    }
    // These setters dispatch on m_line and m_multi, so they must run after one of the two pointers
    // is set.
    setLocked(s.locked);
    setBorder(s.border);
}

QString TextBox::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void TextBox::setText(const QString& text) {
    if (m_line)
        m_line->setText(text);
    else if (text != m_multi->toPlainText())
        m_multi->setPlainText(text);
}

void TextBox::setLocked(bool locked) {
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_multi->setReadOnly(locked);
}

bool TextBox::border() const {
    // A multi-line box counts as bordered for any frame shape other than NoFrame.
    return m_line ? m_line->hasFrame() : m_multi->frameShape() != QFrame::NoFrame;
}

void TextBox::setBorder(bool fixedSingle) {
    if (m_line)
        m_line->setFrame(fixedSingle);
    else
        m_multi->setFrameShape(fixedSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

QColor TextBox::backColor() const {
    // Base is the palette role for the editing area, and Text its foreground. Changing them leaves
    // the selection's highlight colour alone.
    return m_widget->palette().color(QPalette::Base);
}

void TextBox::setBackColor(const QColor& color) {
    // The palette is copied, changed in one role and set back, so every other role keeps its
    // value.
    QPalette p = m_widget->palette();
    p.setColor(QPalette::Base, color);
    m_widget->setPalette(p);
}

QColor TextBox::foreColor() const {
    return m_widget->palette().color(QPalette::Text);
}

void TextBox::setForeColor(const QColor& color) {
    QPalette p = m_widget->palette();
    p.setColor(QPalette::Text, color);
    m_widget->setPalette(p);
}

} // namespace ui
