#pragma once

#include "ui/controls/drawn/DrawnControl.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace ui {

enum class Align { Left = 0, Right = 1, Center = 2 };

// Label: opaque in the form's colour unless given a see-through one; wraps within its width unless
// AutoSize, which makes it grow to fit its caption. A disabled label shows its text greyed.
class Label : public DrawnControl {
public:
    Label(const ControlHost& host, const Rect& rect, const QString& caption);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    void setAlignment(Align align);
    void setAutoSize(bool autoSize);
    void setBorder(bool fixedSingle);
    QColor foreColor() const;
    void setForeColor(const QColor& color);
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& color);
    QFont font() const;
    void setFont(const QFont& font);
    void setFontBold(bool bold);
    bool wordWrap() const { return m_wordWrap; }
    // Where the caption is drawn, in pixels of the client area.
    QRect textRect() const { return textRect(pixelRect()); }

    bool isPicture() const override { return false; }
    QString accessibleName() const override { return m_caption; }

    void paint(QPainter& p, const QRect& r, const QRect& dirty) const override;
    bool opaque() const override { return m_back.alpha() == 255; }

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
    bool m_wordWrap = true;
};

} // namespace ui
