#pragma once

#include "ui/Geometry.h"

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

class Form;

// Mouse event arguments: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
// x and y in twips from the control's corner.
struct MouseArgs {
    int button = 0;
    int shift = 0;
    int x = 0;
    int y = 0;
};

using MouseHandler = std::function<void(const MouseArgs&)>;

// A control of a form. It owns one Qt widget (parented to the form's client area) and keeps its
// geometry in twips.
class Control : public QObject {
public:
    ~Control() override;

    QWidget* widget() const { return m_widget; }
    Form& form() const { return m_form; }
    // Position in a control array, or -1.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);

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
    QString toolTip() const;
    void setToolTip(const QString& text);
    // MousePointer 99: the control shows this cursor.
    void setMouseIcon(const QCursor& cursor);
    void setDefaultMousePointer();
    void setFocus();
    // TabStop False: Tab passes the control by and it never takes the focus as a form opens; a
    // click still focuses it.
    bool tabStop() const;
    void setTabStop(bool tabStop);

    // Windowed controls (buttons, bars, boxes, lists) lie above labels and images.
    bool windowed() const { return m_windowed; }

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;

protected:
    Control(Form& form, QWidget* widget, const Rect& rect, bool windowed);
    virtual void applyGeometry();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Labels and images raise Click from the mouse themselves; buttons and boxes from Qt.
    virtual bool clicksFromMouse() const { return false; }

    Form& m_form;
    QWidget* m_widget;
    Rect m_rect;

private:
    bool m_windowed;
    int m_index = -1;
    QString m_tag;
    bool m_pressedHere = false;
};

} // namespace ui
