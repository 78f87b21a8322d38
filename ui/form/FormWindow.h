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
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Form* m_form;
};

} // namespace ui
