#pragma once

#include <QWidget>

namespace ui {

class Form;

// The top-level window of a form: the frame, the menu bar and the client area.
class FormWindow : public QWidget {
public:
    FormWindow(Form& form, Qt::WindowFlags flags);
    Form* form() const { return m_form; }
    void detach() { m_form = nullptr; }
    // The window manager has mapped the window.
    void mappedByManager();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool event(QEvent* e) override;

private:
    Form* m_form;
};

// The client area: the form's own surface, which hears the mouse only where no control lies.
class ClientArea : public QWidget {
public:
    ClientArea(Form& form, QWidget* parent);
    QPixmap picture;
    // Makes the cursor when the pointer first comes over the surface.
    QCursor (*makeCursor)() = nullptr;

protected:
    void enterEvent(QEnterEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    Form& m_form;
    bool m_pressedHere = false;
};

} // namespace ui
