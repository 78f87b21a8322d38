#pragma once

#include "ui/controls/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {

// TextBox. Change on every edit, also by code. Its colours are those of the text area; selected
// text keeps the desktop's highlight.
class TextBox : public WindowedControl {
public:
    struct Settings {
        bool multiLine = false;
        bool locked = false;
        bool verticalScrollBar = false;
        bool horizontalScrollBar = false;
        int maxLength = 0;
        bool border = true; // BorderStyle 1 fixed single, else 0 none
    };
    TextBox(const ControlHost& host, const Rect& rect, const QString& text, const Settings& settings);
    QString text() const;
    void setText(const QString& text);
    void setLocked(bool locked);
    bool border() const;
    void setBorder(bool fixedSingle);
    QColor backColor() const;
    void setBackColor(const QColor& color);
    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }

    std::function<void()> onChange;

private:
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
};

} // namespace ui
