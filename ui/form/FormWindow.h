#pragma once

#include <QWidget>

namespace ui {

class Button;

// The top-level window of a form: the frame, the menu bar and the client area.
class FormWindow : public QWidget {
public:
    // What the window tells the form it belongs to.
    class Owner {
    public:
        virtual void windowMapped() = 0;
        virtual void closeRequested() = 0;
        virtual void windowResized() = 0;
        virtual void windowMoved() = 0;
        virtual void windowHidden() = 0;
        virtual void activated() = 0;
        // The buttons Enter and Esc press.
        virtual Button* defaultButton() const = 0;
        virtual Button* cancelButton() const = 0;

    protected:
        ~Owner() = default;
    };

    FormWindow(Owner& form, Qt::WindowFlags flags);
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
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Owner* m_form;
};

} // namespace ui
