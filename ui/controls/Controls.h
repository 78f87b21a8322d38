#pragma once

#include "ui/controls/Control.h"

#include <QPixmap>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace ui {

// CommandButton. A graphical button (Style 1) shows its picture, greyed while disabled.
class Button : public WindowedControl {
public:
    Button(const ControlHost& host, const Rect& rect, const QString& caption);
    QString caption() const;
    void setCaption(const QString& caption);
    void setPicture(const QPixmap& picture);
    bool fontBold() const;
    void setFontBold(bool bold);
    void setFont(const QFont& font);
    // Presses the button as the player would, raising Click.
    void press();
    QPushButton* button() const;
};

struct ScrollSettings {
    int min = 0;
    int max = 32767;
    int value = 0;
    int smallChange = 1;
    int largeChange = 1;
};

// HScrollBar and VScrollBar. Scroll while the thumb is dragged; Change after an arrow, a click on
// the track, a key, the thumb's release, or a new value set by code.
class ScrollBar : public WindowedControl {
public:
    ScrollBar(const ControlHost& host, const Rect& rect, Qt::Orientation orientation,
              const ScrollSettings& settings);
    int value() const;
    void setValue(int value);
    int min() const;
    int max() const;
    void setMin(int min);
    void setMax(int max);
    QScrollBar* bar() const;

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    int m_valueAtPress = 0;
};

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

// CheckBox: Value 0 unchecked, 1 checked, 2 greyed. Click on every change of value, also by code.
class CheckBox : public WindowedControl {
public:
    CheckBox(const ControlHost& host, const Rect& rect, const QString& caption, int value = 0);
    int value() const;
    void setValue(int value);
    QString caption() const;
    void setCaption(const QString& caption);
    QCheckBox* box() const;
};

// OptionButton: one group per form. Click when it becomes selected, by the player or by code.
class OptionButton : public WindowedControl {
public:
    OptionButton(const ControlHost& host, const Rect& rect, const QString& caption, bool value = false);
    bool value() const;
    void setValue(bool value);
    QString caption() const;
    void setCaption(const QString& caption);
    QRadioButton* radio() const;
};

// ComboBox as a drop-down list. Click on each change of selection, by the player or by code,
// never on AddItem or Clear.
class ComboBox : public WindowedControl {
public:
    ComboBox(const ControlHost& host, const Rect& rect, const QStringList& items);
    int listIndex() const;
    void setListIndex(int index);
    int listCount() const;
    QString list(int index) const;
    QString text() const;
    void addItem(const QString& item);
    void clear();
    QComboBox* combo() const;

private:
    bool m_silent = false;
};

} // namespace ui
