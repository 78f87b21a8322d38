/*
 * Builds each windowed control of a form around its Qt widget and turns the widget's signals into
 * the control's events: Click for buttons, check boxes, option buttons and combo boxes, Scroll and
 * Change for scroll bars, and Change for text boxes. Each handler runs from a copy, because it may
 * replace itself or discard the form while it runs. Where Qt signals a change made by code, as it
 * does for check boxes, scroll bars and text boxes, code raises the same event as the player; the
 * option button and combo box setters raise Click themselves.
 */
#include "ui/controls/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace ui {

namespace {

// A check box or option button takes a click anywhere on its rectangle, not only on its tick and
// its text.
class WholeCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // hitButton decides whether a press counts as pressing the button; answering for the whole
    // rectangle lets a click anywhere inside it toggle the box.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class WholeRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

// Button -------------------------------------------------------------------------------------

Button::Button(const ControlHost& host, const Rect& rect, const QString& caption)
    : WindowedControl(host, new QPushButton(caption, host.surface.widget()), rect) {
    // Not an auto-default button, so taking the focus does not make it the button that Enter
    // presses.
    button()->setAutoDefault(false);
    QObject::connect(button(), &QPushButton::clicked, this, [this] {
        if (onClick) {
            auto handler = onClick;
            handler();
        }
    });
}

QPushButton* Button::button() const {
    return static_cast<QPushButton*>(m_widget);
}

QString Button::caption() const {
    return button()->text();
}

void Button::setCaption(const QString& caption) {
    button()->setText(caption);
}

void Button::setPicture(const QPixmap& picture) {
    button()->setIcon(QIcon(picture));
    // The device-independent size keeps a high-density picture at its logical size.
    button()->setIconSize(picture.deviceIndependentSize().toSize());
}

bool Button::fontBold() const {
    return button()->font().bold();
}

void Button::setFontBold(bool bold) {
    QFont f = button()->font();
    f.setBold(bold);
    button()->setFont(f);
}

void Button::setFont(const QFont& font) {
    button()->setFont(font);
}

void Button::press() {
    // A hidden or disabled button is one the player could not press, so code pressing it does
    // nothing.
    if (enabled() && visible())
        button()->click();
}

// ScrollBar ----------------------------------------------------------------------------------

ScrollBar::ScrollBar(const ControlHost& host, const Rect& rect, Qt::Orientation orientation,
                     const ScrollSettings& s)
    : WindowedControl(host, new QScrollBar(orientation, host.surface.widget()), rect) {
    QScrollBar* b = bar();
    // The range is set before the value, or Qt would clamp the value to its default range: with a
    // range of 0 to 1000 and a value of 500, setting the value first would leave it at 99.
    b->setRange(s.min, s.max);
    b->setValue(s.value);
    b->setSingleStep(s.smallChange);
    b->setPageStep(s.largeChange);
    // Takes the focus both from Tab and from clicks, so the keyboard can move the bar.
    b->setFocusPolicy(Qt::StrongFocus);
    // Right and Down raise the value, Left and Up lower it.
    if (orientation == Qt::Horizontal)
        b->setInvertedControls(false);
    // A right-click opens no context menu.
    b->setContextMenuPolicy(Qt::NoContextMenu);
    // The value at the press lets the release tell whether the drag moved the thumb at all.
    QObject::connect(b, &QScrollBar::sliderPressed, this, [this] { m_valueAtPress = bar()->value(); });
    QObject::connect(b, &QScrollBar::valueChanged, this, [this] {
        // While the thumb is dragged, each step is a Scroll; any other change, from arrows, the
        // track or setValue, is a Change. Qt emits valueChanged only on a real change, including
        // when setMin or setMax pulls the value into a new range.
        auto handler = bar()->isSliderDown() ? onScroll : onChange;
        if (handler)
            handler();
    });
    QObject::connect(b, &QScrollBar::sliderReleased, this, [this] {
        // Pressed at 10 and released at 40 gives one Change after the Scrolls; dragged out and
        // back to 10, it gives no Change.
        if (bar()->value() != m_valueAtPress && onChange) {
            auto handler = onChange;
            handler();
        }
    });
}

QScrollBar* ScrollBar::bar() const {
    return static_cast<QScrollBar*>(m_widget);
}

int ScrollBar::value() const {
    return bar()->value();
}

void ScrollBar::setValue(int value) {
    bar()->setValue(value);
}

int ScrollBar::min() const {
    return bar()->minimum();
}

int ScrollBar::max() const {
    return bar()->maximum();
}

void ScrollBar::setMin(int min) {
    bar()->setMinimum(min);
}

void ScrollBar::setMax(int max) {
    bar()->setMaximum(max);
}

// TextBox ------------------------------------------------------------------------------------

namespace {
QWidget* makeTextWidget(QWidget* parent, const TextBox::Settings& s) {
    // A multi-line box needs QPlainTextEdit; a single-line box is a QLineEdit, which alone
    // supports a maximum length.
    if (s.multiLine)
        return new QPlainTextEdit(parent);
    return new QLineEdit(parent);
}
} // namespace

TextBox::TextBox(const ControlHost& host, const Rect& rect, const QString& text, const Settings& s)
    : WindowedControl(host, makeTextWidget(host.surface.widget(), s), rect) {
    if (s.multiLine) {
        m_multi = static_cast<QPlainTextEdit*>(m_widget);
        m_multi->setPlainText(text);
        // Each scroll bar is shown always or never; it does not come and go with the length of the
        // text.
        m_multi->setVerticalScrollBarPolicy(s.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(s.horizontalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
        // A horizontal scroll bar turns wrapping off; without one, lines wrap at the box's width.
        m_multi->setLineWrapMode(s.horizontalScrollBar ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        m_multi->viewport()->setMouseTracking(true);
        // textChanged fires for typing and for setText alike, so a change made by code also raises
        // Change.
        QObject::connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (onChange) {
                auto handler = onChange;
                handler();
            }
        });
    } else {
        m_line = static_cast<QLineEdit*>(m_widget);
        m_line->setText(text);
        // A maxLength of 0 or below leaves Qt's own limit in place.
        if (s.maxLength > 0)
            m_line->setMaxLength(s.maxLength);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this] {
            if (onChange) {
                auto handler = onChange;
                handler();
            }
        });
    }
    setLocked(s.locked);
    setBorder(s.border);
}

QString TextBox::text() const {
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void TextBox::setText(const QString& text) {
    // The multi-line text is replaced only when it differs, so setting the same text again leaves
    // the caret and the scroll position where they are.
    if (m_line)
        m_line->setText(text);
    else if (text != m_multi->toPlainText())
        m_multi->setPlainText(text);
}

void TextBox::setLocked(bool locked) {
    // A locked box rejects typing, but its text can still be selected.
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_multi->setReadOnly(locked);
}

bool TextBox::border() const {
    // The border is read back from the widget's frame, so it always matches what is shown.
    return m_line ? m_line->hasFrame() : m_multi->frameShape() != QFrame::NoFrame;
}

void TextBox::setBorder(bool fixedSingle) {
    if (m_line)
        m_line->setFrame(fixedSingle);
    else
        m_multi->setFrameShape(fixedSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

QColor TextBox::backColor() const {
    return m_widget->palette().color(QPalette::Base);
}

void TextBox::setBackColor(const QColor& color) {
    // palette() returns the widget's palette by value; the copy is changed and set back. Base
    // colours the editing area, and Text the characters.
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

// CheckBox -----------------------------------------------------------------------------------

CheckBox::CheckBox(const ControlHost& host, const Rect& rect, const QString& caption, int value)
    : WindowedControl(host, new WholeCheckBox(caption, host.surface.widget()), rect) {
    // Set before the signal is connected, so the starting value raises no Click.
    setValue(value);
    QObject::connect(box(), &QCheckBox::stateChanged, this, [this] {
        if (onClick) {
            auto handler = onClick;
            handler();
        }
    });
}

QCheckBox* CheckBox::box() const {
    return static_cast<QCheckBox*>(m_widget);
}

int CheckBox::value() const {
    switch (box()->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value) {
    // Only a tristate box holds the partial state; once turned on, tristate stays on.
    if (value == 2)
        box()->setTristate(true);
    box()->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString CheckBox::caption() const {
    return box()->text();
}

void CheckBox::setCaption(const QString& caption) {
    box()->setText(caption);
}

// OptionButton -------------------------------------------------------------------------------

OptionButton::OptionButton(const ControlHost& host, const Rect& rect, const QString& caption, bool value)
    : WindowedControl(host, new WholeRadioButton(caption, host.surface.widget()), rect) {
    // Set before the signal is connected, so the starting value raises no Click.
    radio()->setChecked(value);
    QObject::connect(radio(), &QRadioButton::clicked, this, [this] {
        if (onClick) {
            auto handler = onClick;
            handler();
        }
    });
}

QRadioButton* OptionButton::radio() const {
    return static_cast<QRadioButton*>(m_widget);
}

bool OptionButton::value() const {
    return radio()->isChecked();
}

void OptionButton::setValue(bool value) {
    // Setting the value it already has raises nothing. Qt emits clicked only for the player, so a
    // change by code raises Click here, and only when the button becomes selected.
    if (value == radio()->isChecked())
        return;
    radio()->setChecked(value);
    if (value && onClick) {
        auto handler = onClick;
        handler();
    }
}

QString OptionButton::caption() const {
    return radio()->text();
}

void OptionButton::setCaption(const QString& caption) {
    radio()->setText(caption);
}

// ComboBox -----------------------------------------------------------------------------------

ComboBox::ComboBox(const ControlHost& host, const Rect& rect, const QStringList& items)
    : WindowedControl(host, new QComboBox(host.surface.widget()), rect) {
    // Each item goes through addItem, so building the list leaves nothing selected.
    for (const QString& item : items)
        addItem(item);
    // A pick from the list is a Click even when it picks the entry already shown.
    QObject::connect(combo(), &QComboBox::activated, this, [this] {
        // m_silent keeps list changes made by code from raising Click.
        if (!m_silent && onClick) {
            auto handler = onClick;
            handler();
        }
    });
}

QComboBox* ComboBox::combo() const {
    return static_cast<QComboBox*>(m_widget);
}

int ComboBox::listIndex() const {
    return combo()->currentIndex();
}

void ComboBox::setListIndex(int index) {
    // An out-of-range or unchanged index returns without a Click; -1 clears the selection and
    // raises Click.
    if (index < -1 || index >= combo()->count() || index == combo()->currentIndex())
        return;
    combo()->setCurrentIndex(index);
    if (onClick) {
        auto handler = onClick;
        handler();
    }
}

int ComboBox::listCount() const {
    return combo()->count();
}

QString ComboBox::list(int index) const {
    return combo()->itemText(index);
}

QString ComboBox::text() const {
    return combo()->currentIndex() < 0 ? QString() : combo()->currentText();
}

void ComboBox::addItem(const QString& item) {
    // Qt selects the first entry added to an empty list; a drop-down list does not.
    const int before = combo()->currentIndex();
    m_silent = true;
    combo()->addItem(item);
    // For an empty list, adding "A" makes Qt select index 0, and this puts it back to -1; with
    // index 2 selected, adding an item leaves 2 selected.
    if (before == -1)
        combo()->setCurrentIndex(-1);
    m_silent = false;
}

void ComboBox::clear() {
    // Clearing the list never raises Click.
    m_silent = true;
    combo()->clear();
    m_silent = false;
}

} // namespace ui
