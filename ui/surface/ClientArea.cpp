#include "ui/controls/drawn/DrawnControl.h"

#include "ui/surface/DrawnAccessible.h"
#include "ui/form/Form.h"
#include "ui/platform/Pointer.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolTip>
#include <QTransform>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace ui {

namespace {

// Rectangle tests written out, for the paint's inner loop.
bool covers(const QRect& outer, const QRect& inner) {
    return outer.left() <= inner.left() && outer.right() >= inner.right() && outer.top() <= inner.top() &&
           outer.bottom() >= inner.bottom();
}
bool overlaps(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom() &&
           !a.isEmpty() && !b.isEmpty();
}

// The part of the surface drawn for the pixels r. At a fractional or doubled scale a logical pixel
// covers one or more device pixels: pixel p those from ceil(p * scale) on, where the pointer finds
// it (the window puts every pointer event on the pixel that contains it). Qt's painter would round
// the edges instead, half a device pixel beside that; here they lie on the device pixels.
QRectF onDevicePixels(const QPainter& p, const QRect& r) {
    const QTransform& toDevice = p.deviceTransform();
    if (toDevice.type() <= QTransform::TxTranslate || toDevice.type() > QTransform::TxScale)
        return r;
    const QRectF d = toDevice.mapRect(QRectF(r));
    // A margin for the scale's rounding, so that an edge already on a device pixel stays there.
    constexpr qreal kSlack = 1e-6;
    const auto edge = [](qreal v) { return std::ceil(v - kSlack); };
    const QRectF snapped(QPointF(edge(d.left()), edge(d.top())), QPointF(edge(d.right()), edge(d.bottom())));
    // Half a device pixel in from each snapped edge would round the same way; the exact edge is
    // what the painter's own rounding turns back into these device pixels.
    return toDevice.inverted().mapRect(snapped);
}

void tellScreenReaders(QObject* control, QAccessible::Event what) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, what);
    QAccessible::updateAccessibility(&event);
}

} // namespace

// DrawnControl -------------------------------------------------------------------------------

// Declared in this order, the controls lie on the surface from the top down.
DrawnControl::DrawnControl(Form& form, const Rect& rect) : Control(form, rect), m_pixels(toPixels(rect)) {
    area().add(this);
}

ClientArea& DrawnControl::area() const {
    return *m_form.clientArea();
}

void DrawnControl::repaint() const {
    if (m_visible)
        area().repaintRect(m_pixels);
}

void DrawnControl::setVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    area().repaintRect(m_pixels);
    area().controlsMoved(m_pixels, m_pixels);
    tellScreenReaders(this, visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

void DrawnControl::setEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    repaint();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void DrawnControl::setMouseIcon(const QCursor& cursor) {
    m_cursor = cursor;
    area().cursorChanged();
}

void DrawnControl::setDefaultMousePointer() {
    m_cursor.reset();
    area().cursorChanged();
}

void DrawnControl::applyGeometry(const Rect&) {
    const QRect pixels = toPixels(m_rect);
    if (pixels == m_pixels)
        return;
    // Only the two rectangles the move touches are painted again: one, where together they make one.
    if (m_visible) {
        const QRect both = m_pixels | pixels;
        const bool oneRect = (m_pixels.left() == pixels.left() && m_pixels.right() == pixels.right() &&
                              both.height() <= m_pixels.height() + pixels.height()) ||
                             (m_pixels.top() == pixels.top() && m_pixels.bottom() == pixels.bottom() &&
                              both.width() <= m_pixels.width() + pixels.width());
        area().repaintRect(oneRect ? both : m_pixels);
        if (!oneRect)
            area().repaintRect(pixels);
        area().controlsMoved(m_pixels, pixels);
    }
    m_pixels = pixels;
    tellScreenReaders(this, QAccessible::LocationChanged);
}

// Label --------------------------------------------------------------------------------------

Label::Label(Form& form, const Rect& rect, const QString& caption)
    : DrawnControl(form, rect), m_caption(caption), m_back(form.backColor()) {}

void Label::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_autoSize)
        fitToCaption();
    repaint();
    tellScreenReaders(this, QAccessible::NameChanged);
}

void Label::setAlignment(Align align) {
    m_align = align;
    repaint();
}

void Label::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (autoSize) {
        m_wordWrap = false;
        fitToCaption();
    }
}

void Label::fitToCaption() {
    const QFontMetrics fm(font());
    const QSize text = fm.size(0, m_caption);
    const int w = std::max(text.width(), 0) + 2 * frameWidth();
    const int h = std::max(text.height(), fm.height()) + 2 * frameWidth();
    move(m_rect.left, m_rect.top, toTwips(w), toTwips(h));
}

void Label::setBorder(bool fixedSingle) {
    m_border = fixedSingle;
    if (m_autoSize)
        fitToCaption();
    repaint();
}

QColor Label::foreColor() const {
    return m_fore ? *m_fore : area().palette().color(QPalette::WindowText);
}

void Label::setForeColor(const QColor& color) {
    m_fore = color;
    repaint();
}

void Label::setBackColor(const QColor& color) {
    m_back = color;
    repaint();
}

void Label::setTransparent(bool transparent) {
    m_transparent = transparent;
    repaint();
}

QFont Label::font() const {
    return m_font ? *m_font : area().font();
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

void Label::setWordWrap(bool wrap) {
    m_wordWrap = wrap;
    repaint();
}

QRect Label::textRect(const QRect& r) const {
    // The text lies inside the frame; a framed label keeps half an "x" from the side it is
    // aligned to and from its top, as Qt's own labels do.
    QRect text = r.adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth());
    if (m_border) {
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
        if (!m_transparent && m_back.alpha() != 0)
            p.fillRect(onDevicePixels(p, r & dirty), m_back);
        return;
    }
    p.save();
    p.setClipRect(onDevicePixels(p, dirty), Qt::IntersectClip);
    if (!m_transparent && m_back.alpha() != 0)
        p.fillRect(onDevicePixels(p, r), m_back);
    const ClientArea& surface = area();
    if (m_border)
        qDrawShadePanel(&p, r, surface.palette(), true, 1);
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
    palette.setCurrentColorGroup(enabled() ? QPalette::Active : QPalette::Disabled);
    // Cut off at its own rectangle, as a label's text is.
    p.setFont(f);
    surface.style()->drawItemText(&p, text, flags, palette, enabled(), m_caption, QPalette::WindowText);
    p.restore();
}

// Image --------------------------------------------------------------------------------------

Image::Image(Form& form, const Rect& rect, const QPixmap& picture)
    : DrawnControl(form, rect), m_picture(picture) {}

void Image::setPicture(const QPixmap& picture) {
    m_picture = picture;
    repaint();
}

void Image::setStretch(bool stretch) {
    m_stretch = stretch;
    repaint();
}

void Image::paint(QPainter& p, const QRect& r, const QRect& dirty) const {
    if (m_picture.isNull())
        return;
    p.save();
    p.setClipRect(onDevicePixels(p, r & dirty), Qt::IntersectClip);
    if (m_stretch)
        p.drawPixmap(r, m_picture);
    else
        p.drawPixmap(r.topLeft(), m_picture);
    p.restore();
}

// ClientArea ---------------------------------------------------------------------------------

Control* Form::controlAt(QPoint clientPixel) const {
    return m_clientArea->controlAt(clientPixel);
}

ClientArea::ClientArea(Form& form, QWidget* parent) : QWidget(parent), m_form(&form) {
    // The surface paints all of itself, its background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundRole(QPalette::Window);
    setMouseTracking(true);
    installDrawnAccessibility();
}

void ClientArea::detach() {
    m_form = nullptr;
    m_changed = QRegion();
    m_drawn.clear();
    m_holder = nullptr;
    m_lastPressed = nullptr;
    m_cursorFrom = nullptr;
}

void ClientArea::add(DrawnControl* control) {
    m_drawn.push_back(control);
    control->repaint();
    controlsMoved(control->m_pixels, control->m_pixels);
}

void ClientArea::controlsMoved(const QRect& before, const QRect& after) {
    // Only a control that was or is now under the pointer can change the cursor it shows.
    if (m_pointerSeen && (before.contains(m_pointer) || after.contains(m_pointer)))
        m_cursorStale = true;
}

Control* ClientArea::controlAt(QPoint pixel) const {
    if (!m_form || !rect().contains(pixel))
        return nullptr;
    // Windowed controls lie above the drawn ones; in each group the one declared first is on top.
    for (const auto& c : m_form->m_controls) {
        if (!c->windowed())
            continue;
        const QWidget* w = static_cast<const WindowedControl*>(c.get())->widget();
        if (!w->isHidden() && w->geometry().contains(pixel))
            return c.get();
    }
    return drawnAt(pixel);
}

DrawnControl* ClientArea::drawnAt(QPoint pixel) const {
    const QRect point(pixel, QSize(1, 1));
    for (DrawnControl* c : m_drawn)
        if (c->m_visible && covers(c->m_pixels, point))
            return c;
    return nullptr;
}

void ClientArea::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void ClientArea::setFormCursor(const QCursor& cursor) {
    m_makeFormCursor = nullptr;
    m_formCursor = cursor;
    cursorChanged();
}

void ClientArea::setFormCursor(QCursor (*make)()) {
    m_formCursor.reset();
    m_makeFormCursor = make;
    cursorChanged();
}

// What drawn controls changed is painted once the handlers of a wake-up have run, before the
// program sleeps again. A posted update would wake the event loop once more only to paint: three
// more system calls for every frame of the timed maze.
namespace {
std::vector<QPointer<ClientArea>>& areasToPaint() {
    static std::vector<QPointer<ClientArea>> areas;
    return areas;
}
void paintChangedAreas() {
    std::vector<QPointer<ClientArea>> areas;
    areas.swap(areasToPaint());
    for (const QPointer<ClientArea>& area : areas)
        if (area)
            area->paintChanges();
}
bool paintOnWaking() {
    static QPointer<QAbstractEventDispatcher> dispatcher;
    if (dispatcher)
        return true;
    dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    // After each pass of the event loop, and before one that may sleep.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, paintChangedAreas);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, paintChangedAreas);
    return true;
}
} // namespace

void ClientArea::repaintRect(const QRect& r) {
    // At a fractional scale Qt turns the rectangle into device pixels by rounding its corner and
    // its size apart, which can leave out the last device pixel the rectangle's fills reach (see
    // onDevicePixels). Two pixels more on every side always take it in.
    const qreal scale = devicePixelRatioF();
    const QRect changed = scale == std::floor(scale) ? r : r.adjusted(-2, -2, 2, 2);
    if (!paintOnWaking())
        return update(changed);
    if (m_changed.isEmpty())
        areasToPaint().emplace_back(this);
    m_changed += changed;
}

void ClientArea::paintChanges() {
    const QRegion changed = std::exchange(m_changed, QRegion());
    repaint(changed);
}

void ClientArea::cursorChanged() {
    m_cursorSet = false;
    if (m_pointerSeen)
        showCursorAt(m_pointer);
}

void ClientArea::showCursorAt(QPoint pixel) {
    m_pointer = pixel;
    m_pointerSeen = true;
    m_cursorStale = false;
    // While a press holds the mouse the cursor stays as it was, as with any window's grab.
    if (m_held)
        return;
    const DrawnControl* under = drawnAt(pixel);
    const DrawnControl* from = under && under->m_cursor ? under : nullptr;
    if (m_cursorSet && from == m_cursorFrom)
        return;
    m_cursorSet = true;
    m_cursorFrom = from;
    if (from)
        setCursor(*from->m_cursor);
    else if (m_formCursor)
        setCursor(*m_formCursor);
    else
        unsetCursor();
}

bool ClientArea::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const Control* under = controlAt(help->pos());
    const auto* drawn = under && !under->windowed() ? static_cast<const DrawnControl*>(under) : nullptr;
    if (drawn && !drawn->toolTip().isEmpty()) {
        QToolTip::showText(help->globalPos(), drawn->toolTip(), this, drawn->m_pixels);
    } else {
        QToolTip::hideText();
        e->ignore();
    }
    return true;
}

void ClientArea::enterEvent(QEnterEvent* e) {
    if (m_makeFormCursor) {
        m_formCursor = m_makeFormCursor();
        m_makeFormCursor = nullptr;
        m_cursorSet = false;
    }
    m_pointer = detail::pixelAt(e->position());
    showCursorAt(m_pointer);
    QWidget::enterEvent(e);
}

void ClientArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRegion& region = e->region();
    // Rectangle by rectangle of what changed, each control filling only its part of it. Under a
    // clip of several rectangles every fill costs a pass over each of its lines; a plain
    // rectangular clip makes it a few block fills.
    const bool severalRects = region.rectCount() > 1;
    for (const QRect& dirty : region) {
        if (severalRects)
            p.setClipRect(onDevicePixels(p, dirty));
        // Nothing beneath the topmost opaque control that covers the whole rectangle shows.
        auto bottom = std::find_if(m_drawn.begin(), m_drawn.end(), [&](const DrawnControl* c) {
            return c->m_visible && covers(c->m_pixels, dirty) && c->opaque();
        });
        if (bottom == m_drawn.end()) {
            p.fillRect(onDevicePixels(p, dirty), palette().brush(QPalette::Window));
            if (!m_picture.isNull())
                p.drawPixmap(0, 0, m_picture);
        } else {
            ++bottom;
        }
        // From the bottom of the stack up, so that what lies above covers what lies below.
        for (auto it = std::make_reverse_iterator(bottom); it != m_drawn.rend(); ++it) {
            const DrawnControl* c = *it;
            if (c->m_visible && overlaps(c->m_pixels, dirty))
                c->paint(p, c->m_pixels, dirty);
        }
    }
    if (m_cursorStale && m_pointerSeen)
        showCursorAt(m_pointer);
}

void ClientArea::hold(const QMouseEvent* e, QPoint at) {
    // The first button down takes the mouse for what lies under the pointer until all are up.
    if (!m_held || e->buttons() == e->button()) {
        m_held = true;
        m_holder = drawnAt(at);
    }
}

void ClientArea::hideEvent(QHideEvent* e) {
    m_held = false;
    m_clickArmed = false;
    QWidget::hideEvent(e);
}

bool ClientArea::hears(const DrawnControl* target) const {
    if (!m_form)
        return false;
    // A disabled control swallows the mouse; one hidden while it held the mouse hears no more.
    return !target || (target->m_visible && target->m_enabled);
}

QPoint ClientArea::origin(const DrawnControl* target) const {
    return target ? target->m_pixels.topLeft() : QPoint(0, 0);
}

void ClientArea::mousePressEvent(QMouseEvent* e) {
    detail::notePointer(e);
    const QPoint at = detail::pixelAt(e->position());
    m_pointer = at;
    hold(e, at);
    DrawnControl* target = m_holder;
    m_lastPressed = target;
    m_pressedBefore = true;
    if (e->button() == Qt::LeftButton)
        m_clickArmed = true;
    if (!hears(target))
        return;
    const MouseHandler handler = target ? target->onMouseDown : m_form->onMouseDown;
    if (handler)
        handler(detail::mouseArgs(e, at - origin(target), false));
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPoint at = detail::pixelAt(e->position());
    const DrawnControl* under = m_held && e->buttons() != e->button() ? m_holder : drawnAt(at);
    // The second press of a double-click on another control than the first is a press of its own.
    if (!m_pressedBefore || under != m_lastPressed)
        return mousePressEvent(e);
    // Qt would take the second press for another MouseDown; it is the DblClick, and the release
    // that follows clicks nothing.
    detail::notePointer(e);
    m_pointer = at;
    hold(e, at);
    DrawnControl* target = m_holder;
    m_clickArmed = false;
    m_pressedBefore = false;
    if (!hears(target) || e->button() != Qt::LeftButton)
        return;
    const auto handler = target ? target->onDblClick : m_form->onDblClick;
    if (handler)
        handler();
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = detail::pixelAt(e->position());
    m_pointer = at;
    // A release this surface never heard (a box opened from the press took it) ends the hold.
    if (e->buttons() == Qt::NoButton)
        m_held = false;
    QPointer<ClientArea> alive(this);
    if (detail::pointerMoved(e)) {
        DrawnControl* target = m_held ? m_holder : drawnAt(at);
        if (hears(target)) {
            const MouseHandler handler = target ? target->onMouseMove : m_form->onMouseMove;
            if (handler)
                handler(detail::mouseArgs(e, at - origin(target), true));
        }
    }
    if (alive && m_form)
        showCursorAt(at);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = detail::pixelAt(e->position());
    m_pointer = at;
    DrawnControl* target = m_held ? m_holder : drawnAt(at);
    const bool armed = m_clickArmed && e->button() == Qt::LeftButton;
    if (e->button() == Qt::LeftButton)
        m_clickArmed = false;
    if (e->buttons() == Qt::NoButton) {
        m_held = false;
        m_holder = nullptr;
    }
    if (!hears(target))
        return;
    QPointer<ClientArea> alive(this);
    if (const MouseHandler handler = target ? target->onMouseUp : m_form->onMouseUp)
        handler(detail::mouseArgs(e, at - origin(target), false));
    // A handler may have discarded the form, and with it the control.
    if (!alive || !m_form)
        return;
    // Click only when released over what was pressed.
    if (armed && controlAt(at) == target && rect().contains(at)) {
        if (const auto handler = target ? target->onClick : m_form->onClick)
            handler();
    }
    if (alive && m_form)
        showCursorAt(at);
}

} // namespace ui
