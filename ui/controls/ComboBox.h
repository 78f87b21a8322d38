#pragma once

#include "ui/controls/Control.h"

#include <QStringList>

class QComboBox;

namespace ui {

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
