#pragma once

#include "ui/controls/Control.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace ui {

class ClientArea;

// A control without a window of its own, a label or a picture: its form draws it in the client
// area's own paint, below every windowed control, and finds it under the pointer.
class DrawnControl : public Control {
public:
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;
    QString toolTip() const override { return m_toolTip; }
    void setToolTip(const QString& text) override { m_toolTip = text; }
    void setMouseIcon(const QCursor& cursor) override;
    void setDefaultMousePointer() override;

    // The pixels of the client area the control covers (it may reach beyond the area).
    QRect pixelRect() const { return m_pixels; }
    // What a screen reader is told: the kind of control and what it reads.
    virtual bool isPicture() const = 0;
    virtual QString accessibleName() const = 0;

protected:
    DrawnControl(Form& form, const Rect& rect);
    void applyGeometry(const Rect& before) override;
    // Asks for the control to be drawn again.
    void repaint() const;
    ClientArea& area() const;
    // Draws the part within dirty of the control, whose rectangle of the client area is r.
    virtual void paint(QPainter& p, const QRect& r, const QRect& dirty) const = 0;
    // Whether it hides all that lies beneath it.
    virtual bool opaque() const { return false; }

private:
    friend class ClientArea;
    QRect m_pixels;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_toolTip;
    std::optional<QCursor> m_cursor;
};

enum class Align { Left = 0, Right = 1, Center = 2 };

// Label: opaque in the form's colour unless made transparent; wraps within its width unless
// AutoSize, which makes it grow to fit its caption. A disabled label shows its text greyed.
class Label : public DrawnControl {
public:
    Label(Form& form, const Rect& rect, const QString& caption);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void setAlignment(Align align);
    void setAutoSize(bool autoSize);
    void setBorder(bool fixedSingle);
    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& color);
    void setTransparent(bool transparent);
    QFont font() const;
    void setFont(const QFont& font);
    void setFontBold(bool bold);
    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }
    // Where the caption is drawn, in pixels of the client area.
    QRect textRect() const { return textRect(pixelRect()); }

    bool isPicture() const override { return false; }
    QString accessibleName() const override { return m_caption; }

protected:
    void paint(QPainter& p, const QRect& r, const QRect& dirty) const override;
    bool opaque() const override { return !m_transparent && m_back.alpha() == 255; }

private:
    QRect textRect(const QRect& r) const;
    void fitToCaption();
    int frameWidth() const { return m_border ? 1 : 0; }
    QString m_caption;
    QColor m_back;
    std::optional<QColor> m_fore;
    std::optional<QFont> m_font;
    Align m_align = Align::Left;
    bool m_autoSize = false;
    bool m_border = false;
    bool m_transparent = false;
    bool m_wordWrap = true;
};

// Image: a picture drawn at its natural size from the control's corner, clipped to it, or
// stretched over it.
class Image : public DrawnControl {
public:
    Image(Form& form, const Rect& rect, const QPixmap& picture);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    void setStretch(bool stretch);

    bool isPicture() const override { return true; }
    QString accessibleName() const override { return toolTip(); }

protected:
    void paint(QPainter& p, const QRect& r, const QRect& dirty) const override;

private:
    QPixmap m_picture;
    bool m_stretch = false;
};

// The client area, the form's own surface. It paints the form's picture and its drawn controls in
// stacking order; its windowed controls are child widgets above all that. Where the pointer is on
// no windowed control, the surface finds the drawn control under it and gives it the mouse (a
// press holds the mouse for that control until the buttons are released), its cursor and its
// tool tip; where there is none, the form hears the mouse itself.
class ClientArea : public QWidget {
public:
    ClientArea(Form& form, QWidget* parent);
    // The form is going: the surface may outlive it for a moment and must not reach it.
    void detach();
    void add(DrawnControl* control);
    const std::vector<DrawnControl*>& drawnControls() const { return m_drawn; }

    // The topmost visible control at that pixel, windowed or drawn; null on the bare surface.
    Control* controlAt(QPoint pixel) const;
    DrawnControl* drawnAt(QPoint pixel) const;

    void setPicture(const QPixmap& picture);
    void setFormCursor(const QCursor& cursor);
    // The form's cursor, made only when the pointer first comes over the surface.
    void setFormCursor(QCursor (*make)());

    // A drawn control changed how it looks over the rectangle r (pixels of the client area).
    void repaintRect(const QRect& r);
    // Paints what changed since the last time, at once.
    void paintChanges();
    // A drawn control moved from before to after, showed or hid: the pointer may now be over another.
    void controlsMoved(const QRect& before, const QRect& after);
    void cursorChanged();

protected:
    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void hold(const QMouseEvent* e, QPoint at);
    bool hears(const DrawnControl* target) const;
    QPoint origin(const DrawnControl* target) const;
    void showCursorAt(QPoint pixel);

    Form* m_form;
    std::vector<DrawnControl*> m_drawn; // in stacking order: the first lies on top
    QRegion m_changed;                  // to be painted before the program sleeps
    QPixmap m_picture;
    std::optional<QCursor> m_formCursor;
    QCursor (*m_makeFormCursor)() = nullptr;

    // The pointer: where it was last seen over the surface, and which control's cursor it shows
    // (null: the form's). The cursor is the surface's only while the pointer is over it, so it is
    // kept right wherever the pointer went since.
    QPoint m_pointer;
    bool m_pointerSeen = false;
    const DrawnControl* m_cursorFrom = nullptr;
    bool m_cursorSet = false;
    bool m_cursorStale = false;
    // The mouse held since a press: for a drawn control, or for the bare surface when m_holder is null.
    bool m_held = false;
    DrawnControl* m_holder = nullptr;
    bool m_clickArmed = false;
    // What the last press went to: a double-click counts only on the same target.
    const DrawnControl* m_lastPressed = nullptr;
    bool m_pressedBefore = false;
};

} // namespace ui
