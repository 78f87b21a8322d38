#pragma once

#include "ui/base/Geometry.h"
#include "ui/controls/MouseArgs.h"
#include "ui/controls/Surface.h"

#include <QCursor>
#include <QObject>
#include <QString>

class QWidget;

namespace ui {

// A control of a form, with its geometry in twips. Windowed controls own a Qt widget; labels and
// pictures are drawn by the surface they lie on (drawn/).
class Control : public QObject, public MouseEvents {
public:
    ~Control() override;

    Form& form() const { return m_form; }
    // Position in a control array, or -1.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    int left() const { return m_rect.left; }
    int top() const { return m_rect.top; }
    int width() const { return m_rect.width; }
    int height() const { return m_rect.height; }
    Rect rect() const { return m_rect; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void move(int left, int top, int width, int height);
    void move(int left, int top) { move(left, top, m_rect.width, m_rect.height); }

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    virtual QString toolTip() const = 0;
    virtual void setToolTip(const QString& text) = 0;
    // MousePointer 99: the control shows this cursor.
    virtual void setMouseIcon(const QCursor& cursor) = 0;
    virtual void setDefaultMousePointer() = 0;

    // Windowed controls (buttons, bars, boxes, lists) lie above labels and images. Only they take
    // the focus.
    virtual bool windowed() const { return false; }
    virtual void setFocus() {}
    virtual bool tabStop() const { return false; }

protected:
    Control(const ControlHost& host, const Rect& rect);
    // Runs the handler, if any, from a copy: it may replace itself, or discard the form, as it runs.
    static void raise(const std::function<void()>& handler) {
        if (handler) {
            auto copy = handler;
            copy();
        }
    }
    // Puts the control where m_rect now says; before is where it was.
    virtual void applyGeometry(const Rect& before) = 0;

    Form& m_form;
    Surface& m_surface;
    Rect m_rect;

private:
    int m_index = -1;
    QString m_tag;
};

// A control that owns one Qt widget, a child of the form's client area: the widget lies where the
// control's twips say and hears the mouse itself.
class WindowedControl : public Control {
public:
    QWidget* widget() const { return m_widget; }

    bool visible() const override;
    void setVisible(bool visible) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    QString toolTip() const override;
    void setToolTip(const QString& text) override;
    void setMouseIcon(const QCursor& cursor) override;
    void setDefaultMousePointer() override;
    void setFocus() override;
    // TabStop False: Tab passes the control by and it never takes the focus as a form opens; a
    // click still focuses it.
    bool tabStop() const override;
    void setTabStop(bool tabStop);
    bool windowed() const override { return true; }

protected:
    // The widget is a child of the host's surface.
    WindowedControl(const ControlHost& host, QWidget* widget, const Rect& rect);
    void applyGeometry(const Rect& before) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* m_widget;
};

} // namespace ui
