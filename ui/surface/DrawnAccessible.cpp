/*
 * Gives Qt's accessibility layer interfaces for drawn controls and for the client area that holds
 * them. A factory, installed once, answers for DrawnControl objects with a childless leaf and for
 * ClientArea objects with an interface that lists the drawn controls after Qt's own children.
 * Leaves hold their control through a QPointer and find window and position through the control's
 * surface widget; hit testing asks the surface's controlAt.
 */
#include "ui/surface/DrawnAccessible.h"

#include "ui/surface/ClientArea.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace ui {

namespace {

// Only the top-left corner is mapped and the size kept: a 40x20 rect at (5,5) on an area whose
// origin is at screen (100,200) becomes 40x20 at (105,205).
QRect onScreen(const QWidget* area, const QRect& pixels) {
    return QRect(area->mapToGlobal(pixels.topLeft()), pixels.size());
}

// A label or a picture as assistive technology sees it.
class DrawnAccessible : public QAccessibleObject {
public:
    explicit DrawnAccessible(DrawnControl* control) : QAccessibleObject(control), m_control(control) {}

    // The QPointer turns null once the control is destroyed, so a stale interface reports invalid
    // rather than reaching a dead object.
    bool isValid() const override { return m_control && area(); }
    QWindow* window() const override { return area() ? area()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QRect rect() const override { return isValid() ? onScreen(area(), m_control->pixelRect()) : QRect(); }
    QAccessible::Role role() const override {
        return m_control && m_control->isPicture() ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override {
        if (!m_control)
            return {};
        switch (t) {
        case QAccessible::Name:
            return m_control->accessibleName();
        case QAccessible::Description:
            return m_control->toolTip();
        default:
            return {};
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !m_control->visible() || !area()->isVisible();
        s.disabled = !m_control->enabled();
        // Offscreen means the control's rect lies wholly outside the area's own rect, so it is
        // clipped away even when visible.
        s.offscreen = !area()->rect().intersects(m_control->pixelRect());
        return s;
    }

private:
    QWidget* area() const { return m_control ? m_control->surface().widget() : nullptr; }
    QPointer<DrawnControl> m_control;
};

// The client area: its windowed controls as Qt lists them, then its drawn controls from the top
// of the stack down.
class ClientAreaAccessible : public QAccessibleWidget {
public:
    explicit ClientAreaAccessible(ClientArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return QAccessibleWidget::childCount() + int(drawn().size()); }
    QAccessibleInterface* child(int index) const override {
        const int windowed = QAccessibleWidget::childCount();
        if (index < windowed)
            return QAccessibleWidget::child(index);
        // Drawn children follow the windowed ones: with 2 windowed and 3 drawn, index 3 gives
        // drawn()[1] and index 5 gives null.
        const std::size_t i = std::size_t(index - windowed);
        return i < drawn().size() ? QAccessible::queryAccessibleInterface(drawn()[i]) : nullptr;
    }
    // Drawn controls are searched first; anything else falls to Qt's own lookup among the windowed
    // children.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto& controls = drawn();
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (child && child->object() == controls[i])
                return QAccessibleWidget::childCount() + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* surface = static_cast<ClientArea*>(widget());
        // Qt gives screen coordinates, while controlAt expects pixels local to the surface.
        Control* under = surface->controlAt(surface->mapFromGlobal(QPoint(x, y)));
        if (!under)
            return nullptr;
        if (!under->windowed())
            return QAccessible::queryAccessibleInterface(under);
        // A windowed control is answered by its widget's interface, the one Qt already lists among
        // the children.
        return QAccessible::queryAccessibleInterface(static_cast<WindowedControl*>(under)->widget());
    }

private:
    const std::vector<DrawnControl*>& drawn() const {
        return static_cast<ClientArea*>(widget())->drawnControls();
    }
};

// Any other object gets null, leaving it to other factories and Qt's defaults.
QAccessibleInterface* drawnFactory(const QString&, QObject* object) {
    if (auto* control = dynamic_cast<DrawnControl*>(object))
        return new DrawnAccessible(control);
    if (auto* area = dynamic_cast<ClientArea*>(object))
        return new ClientAreaAccessible(area);
    return nullptr;
}

} // namespace

void installDrawnAccessibility() {
    // A function-local static is initialised once, even under concurrent calls, so the factory is
    // registered only on the first call.
    static const bool installed = [] {
        QAccessible::installFactory(drawnFactory);
        return true;
    }();
    (void)installed;
}

} // namespace ui
