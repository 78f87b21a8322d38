#pragma once

#include "ScriptedDesktop.h"

#include "ui/base/Clock.h"
#include "ui/form/Form.h"

#include <QByteArray>
#include <QStyle>
#include <QTemporaryDir>

#include <functional>

class QScrollBar;
class QWidget;

namespace shell {
class MainForm;
}

// A fresh game for one test: scripted desktop, manual clock, a temporary program directory with
// its own data.dat, an empty progress record and no form loaded. Create it in init(), destroy it
// in cleanup().
class GameFixture {
public:
    explicit GameFixture(const QByteArray& dataFile = freshRecord());
    ~GameFixture();

    // A saved record with nothing cleared (the bytes SaveData writes for a fresh record).
    static QByteArray freshRecord();
    // A record in which the given stages are cleared; tries and levelCount to match.
    static QByteArray recordWith(int levelCount, int clearCount, const QList<QPair<int, int>>& cleared);

    QString dataPath() const;
    QByteArray readData() const;
    void writeData(const QByteArray& bytes) const;

    // Loads and shows the main window, as the splash does when it gives way.
    shell::MainForm& openMain();
    // Picks the level in the main window's list with the mouse.
    void chooseLevel(int level);
    // From the main window: choose the level and click the stage button.
    void startStage(int level, int button);

    ScriptedDesktop desktop;
    ui::ManualClock clock;

private:
    QTemporaryDir m_dir;
    ui::Clock* m_previousClock;
};

namespace gui {

// Real mouse and keyboard on a control or widget.
void click(ui::Control* control, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void click(QWidget* widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = {});
void press(QWidget* widget, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = {});
void moveTo(QWidget* widget, QPoint pos);
// Picks entry index of a drop-down list through its pop-up.
void pickItem(ui::ComboBox* combo, int index);
// Runs inside() once the next modal loop is running (a modal form or box opened by action()).
// A window inside() leaves open fails the test after leftOpenGraceMs.
inline int leftOpenGraceMs = 2000;
void duringModal(const std::function<void()>& action, const std::function<void()>& inside);
// The window of the form currently modal, or the active one.
QWidget* activeWindow();
// Where the style draws a part of a scroll bar (thumb, arrows, groove), in the bar's pixels.
QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Lets posted events (deferred deletes, updates) run.
void settle();

} // namespace gui
