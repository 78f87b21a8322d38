/*
 * Implements the concrete kinds of control: each subclass creates its Qt widget as a child of the
 * form's client area and passes it to Control along with whether it is windowed. The accessors
 * cast the stored widget back to its concrete Qt type. The Qt signals of each widget are connected
 * to the onClick, onChange or onScroll callbacks, always copying the handler before calling it, so
 * a handler may replace its own callback. Several setters raise these callbacks themselves, or
 * guard against them, wherever the Qt signal used would not match when the callback should run.
 */
#include "ui/Controls.h"

#include "ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace ui {

namespace {

// The client area is the parent of every control's widget, so controls are laid out in its
// coordinates.
QWidget* client(Form& form) {
    return form.clientArea();
}

// Paints the picture at its natural size from the top-left corner, or scaled to fill the whole
// widget when stretch is set; a null picture paints nothing.
class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    QPixmap picture;
    bool stretch = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture.isNull())
            return;
        QPainter p(this);
        if (stretch)
            p.drawPixmap(rect(), picture);
        else
            p.drawPixmap(0, 0, picture);
    }
};

} // namespace

// Button -------------------------------------------------------------------------------------

Button::Button(Form& form, const Rect& rect, const QString& caption)
    : Control(form, new QPushButton(caption, client(form)), rect, true) {
    // Without auto-default, a focused button does not take over Enter; the default button is only
    // the one the form chooses explicitly.
    button()->setAutoDefault(false);
    // clicked is emitted for mouse, keyboard and programmatic clicks alike, so press() also raises
    // onClick.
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
    // Using the device-independent size shows a high-density pixmap at its logical size; a 64 by
    // 64 pixmap with pixel ratio 2 gives a 32 by 32 icon.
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
    // A hidden or disabled button is never clicked from code.
    if (enabled() && visible())
        button()->click();
}

// Label --------------------------------------------------------------------------------------

Label::Label(Form& form, const Rect& rect, const QString& caption)
    : Control(form, new QLabel(caption, client(form)), rect, false) {
    QLabel* l = label();
    // Plain text shows any markup in the caption literally instead of interpreting it.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    // The label fills its own background, starting with the form's back colour as it is at
    // construction, so it hides whatever lies beneath it.
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Window);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, form.backColor());
    l->setPalette(p);
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(m_widget);
}

QString Label::caption() const {
    return label()->text();
}

void Label::setCaption(const QString& caption) {
    label()->setText(caption);
    // In auto-size mode every caption change resizes the label to its new text.
    if (m_autoSize)
        fitToCaption();
}

void Label::setAlignment(Align align) {
    // Only the horizontal alignment is chosen; the text always stays at the top.
    Qt::Alignment h = align == Align::Right    ? Qt::AlignRight
                      : align == Align::Center ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
    label()->setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (autoSize) {
        // Word wrap is turned off so the text is measured as its own lines; switching auto-size
        // off later keeps both the current size and the wrap setting.
        label()->setWordWrap(false);
        fitToCaption();
    }
}

void Label::fitToCaption() {
    const QFontMetrics fm(label()->font());
    // Flags 0 measure the text with its line breaks but without wrapping.
    const QSize text = fm.size(0, label()->text());
    const int frame = 2 * label()->frameWidth();
    const int w = std::max(text.width(), 0) + frame;
    // The height is never less than one line, so an empty caption still gets a line's height.
    const int h = std::max(text.height(), fm.height()) + frame;
    // For example, text of 40 by 13 pixels with a frame width of 1 becomes 42 by 15 pixels,
    // converted to twips while the position is kept.
    move(m_rect.left, m_rect.top, toTwips(w), toTwips(h));
}

void Label::setBorder(bool fixedSingle) {
    // The border changes the frame width, which is why the auto-size case refits afterwards.
    label()->setFrameStyle(fixedSingle ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    label()->setLineWidth(1);
    if (m_autoSize)
        fitToCaption();
}

QColor Label::foreColor() const {
    return label()->palette().color(QPalette::WindowText);
}

void Label::setForeColor(const QColor& color) {
    QPalette p = label()->palette();
    p.setColor(QPalette::WindowText, color);
    label()->setPalette(p);
}

QColor Label::backColor() const {
    return label()->palette().color(QPalette::Window);
}

void Label::setBackColor(const QColor& color) {
    QPalette p = label()->palette();
    p.setColor(QPalette::Window, color);
    label()->setPalette(p);
}

void Label::setTransparent(bool transparent) {
    // Without its own fill, a transparent label shows the surface or picture beneath it.
    label()->setAutoFillBackground(!transparent);
}

void Label::setFont(const QFont& font) {
    label()->setFont(font);
    if (m_autoSize)
        fitToCaption();
}

void Label::setFontBold(bool bold) {
    QFont f = label()->font();
    f.setBold(bold);
    // This goes through setFont so that auto-size refits for the bold width.
    setFont(f);
}

void Label::setWordWrap(bool wrap) {
    label()->setWordWrap(wrap);
}

// Image --------------------------------------------------------------------------------------

Image::Image(Form& form, const Rect& rect, const QPixmap& picture)
    : Control(form, new ImageWidget(client(form)), rect, false) {
    static_cast<ImageWidget*>(m_widget)->picture = picture;
}

QPixmap Image::picture() const {
    return static_cast<ImageWidget*>(m_widget)->picture;
}

void Image::setPicture(const QPixmap& picture) {
    static_cast<ImageWidget*>(m_widget)->picture = picture;
    // update only schedules a repaint; paintEvent draws the new picture later.
    m_widget->update();
}

void Image::setStretch(bool stretch) {
    static_cast<ImageWidget*>(m_widget)->stretch = stretch;
    m_widget->update();
}

// ScrollBar ----------------------------------------------------------------------------------

ScrollBar::ScrollBar(Form& form, const Rect& rect, Qt::Orientation orientation, const ScrollSettings& s)
    : Control(form, new QScrollBar(orientation, client(form)), rect, true) {
    QScrollBar* b = bar();
    b->setRange(s.min, s.max);
    b->setValue(s.value);
    b->setSingleStep(s.smallChange);
    b->setPageStep(s.largeChange);
    // StrongFocus lets the bar take focus by Tab or click, so the arrow keys can move it.
    b->setFocusPolicy(Qt::StrongFocus);
    // Right and Down raise the value, Left and Up lower it.
    if (orientation == Qt::Horizontal)
        b->setInvertedControls(false);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    // Remembers the value when the thumb is grabbed, so the release can tell whether the drag
    // changed anything.
    QObject::connect(b, &QScrollBar::sliderPressed, this, [this] { m_valueAtPress = bar()->value(); });
    QObject::connect(b, &QScrollBar::valueChanged, this, [this] {
        // While the thumb is dragged, every new value raises onScroll; changes from arrows, track,
        // keys or setValue raise onChange. Dragging from 10 to 15 gives onScroll for each step,
        // then one onChange on release.
        auto handler = bar()->isSliderDown() ? onScroll : onChange;
        if (handler)
            handler();
    });
    QObject::connect(b, &QScrollBar::sliderReleased, this, [this] {
        // If a drag ends on its starting value, no onChange is raised.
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
    // QScrollBar clamps the value to its range and signals only a real change, so onChange runs
    // only when the value differs.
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
QWidget* makeTextWidget(Form& form, const TextBox::Settings& s) {
    // Which widget is made decides which of m_line and m_multi the TextBox fills, and every method
    // tests m_line to choose its path.
    if (s.multiLine)
        return new QPlainTextEdit(client(form));
    return new QLineEdit(client(form));
}
} // namespace

TextBox::TextBox(Form& form, const Rect& rect, const QString& text, const Settings& s)
    : Control(form, makeTextWidget(form, s), rect, true) {
    if (s.multiLine) {
        m_multi = static_cast<QPlainTextEdit*>(m_widget);
        m_multi->setPlainText(text);
        m_multi->setVerticalScrollBarPolicy(s.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy(s.horizontalScrollBar ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
        // With a horizontal bar, lines run on unwrapped; without one, they wrap at the widget's
        // width.
        m_multi->setLineWrapMode(s.horizontalScrollBar ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        m_multi->viewport()->setMouseTracking(true);
        // textChanged fires for typing and for setText alike, so both raise onChange.
        QObject::connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (onChange) {
                auto handler = onChange;
                handler();
            }
        });
    } else {
        m_line = static_cast<QLineEdit*>(m_widget);
        m_line->setText(text);
        // A maxLength of zero or less keeps the QLineEdit's own limit.
        if (s.maxLength > 0)
            m_line->setMaxLength(s.maxLength);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this] {
            if (onChange) {
                auto handler = onChange;
                handler();
            }
        });
    }
    // Locked and border apply to whichever widget was made, so they run after the branch.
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
    return m_line ? m_line->hasFrame() : m_multi->frameShape() != QFrame::NoFrame;
}

void TextBox::setBorder(bool fixedSingle) {
    if (m_line)
        m_line->setFrame(fixedSingle);
    else
        m_multi->setFrameShape(fixedSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

QColor TextBox::backColor() const {
    // Base is the entry field's background role and Text its text role, not Window and WindowText
    // as with labels.
    return m_widget->palette().color(QPalette::Base);
}

void TextBox::setBackColor(const QColor& color) {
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

CheckBox::CheckBox(Form& form, const Rect& rect, const QString& caption, int value)
    : Control(form, new QCheckBox(caption, client(form)), rect, true) {
    // The initial value is set before the signal is connected, so construction raises no Click.
    setValue(value);
    // stateChanged also fires when setValue changes the state, so assigning a new value raises
    // onClick too.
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
    // Value 2 switches on the third state, which then stays on for later clicks. Any value other
    // than 1 or 2 unchecks, so setValue(5) makes value() return 0.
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

OptionButton::OptionButton(Form& form, const Rect& rect, const QString& caption, bool value)
    : Control(form, new QRadioButton(caption, client(form)), rect, true) {
    radio()->setChecked(value);
    // clicked comes from the player or click(), not from setChecked; setValue raises onClick
    // itself.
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
    if (value == radio()->isChecked())
        return;
    radio()->setChecked(value);
    // Only a change to checked raises Click; unchecking from code raises none.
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

ComboBox::ComboBox(Form& form, const Rect& rect, const QStringList& items)
    : Control(form, new QComboBox(client(form)), rect, true) {
    for (const QString& item : items)
        addItem(item);
    // A pick from the list is a Click even when it picks the entry already shown.
    QObject::connect(combo(), &QComboBox::activated, this, [this] {
        // The handler raises nothing while m_silent is set, that is, while addItem or clear is
        // changing the list.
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
    // Indexes from -1 to count - 1 are accepted, -1 clearing the selection; others, or the current
    // index, are ignored. With three entries, setListIndex(3) does nothing, while setListIndex(-1)
    // clears entry 1 and raises Click.
    if (index < -1 || index >= combo()->count() || index == combo()->currentIndex())
        return;
    combo()->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so a change from code raises onClick here.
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
    // With nothing selected the text is empty.
    return combo()->currentIndex() < 0 ? QString() : combo()->currentText();
}

void ComboBox::addItem(const QString& item) {
    // Qt selects the first entry added to an empty list; a drop-down list does not.
    const int before = combo()->currentIndex();
    m_silent = true;
    combo()->addItem(item);
    if (before == -1)
        combo()->setCurrentIndex(-1);
    m_silent = false;
}

void ComboBox::clear() {
    // m_silent stays set during clear so the activated handler raises nothing while the entries
    // are removed.
    m_silent = true;
    combo()->clear();
    m_silent = false;
}

} // namespace ui
