#pragma once

#include "ui/base/Geometry.h"
#include "ui/base/Timer.h"
#include "ui/controls/Controls.h"
#include "ui/controls/drawn/Image.h"
#include "ui/controls/drawn/Label.h"
#include "ui/form/FormWindow.h"
#include "ui/form/Menu.h"
#include "ui/form/Placement.h"
#include "ui/look/Colors.h"
#include "ui/surface/ClientArea.h"

#include <QDeadlineTimer>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QMenuBar;
class QWidget;

namespace ui {

class ToolFrame;

struct FormSettings {
    Border border = Border::FixedSingle;
    bool minButton = false;
    bool maxButton = false;
    bool showInTaskbar = true;
    // Screen position of the client area's top-left corner, in twips; centred when empty.
    std::optional<QPoint> position;
    // The window's icon; the game's common icon when empty. Tool windows show none.
    QIcon icon;
};

// A window of the game. Its controls are created in the constructor from the design values;
// Form_Load runs when the registry loads it. Left/Top/Width/Height are the outer frame in
// twips; the client area is what the controls live on. Over its bare surface the form raises
// the mouse events itself.
class Form : public QObject, public MouseEvents, private FormWindow::Owner {
public:
    Form(const QString& name, const QString& caption, QSize clientTwips, const FormSettings& settings = {});
    ~Form() override;

    QString name() const { return m_name; }
    bool showInTaskbar() const { return m_settings.showInTaskbar; }

    void show();
    // Shows the form modally and returns when it hides or unloads.
    void showModal();
    void hide();
    // Runs Form_Unload, hides the window and discards it later; safe from inside the form's own
    // handlers and a no-op once the form is unloading or gone.
    void unload();
    bool isLoaded() const { return m_state == State::Loaded; }
    bool isVisible() const;

    // The caption as the game set it; an empty one shows as an empty title bar.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int left) { move(left, top(), width(), height()); }
    void setTop(int top) { move(left(), top, width(), height()); }
    void setWidth(int width) { move(left(), top(), width, height()); }
    void setHeight(int height) { move(left(), top(), width(), height); }
    void move(int left, int top, int width, int height);
    int scaleWidth() const { return m_client.width(); }
    int scaleHeight() const { return m_client.height(); }
    // Outer frame thickness on each side and above, with the menu bar.
    int frameLeft() const;
    int frameTop() const;

    WindowState windowState() const;
    void setWindowState(WindowState state);

    QColor backColor() const;
    void setBackColor(const QColor& color);
    void setPicture(const QPixmap& picture);
    void setMouseIcon(const QCursor& cursor);
    // The same with a cursor made only when the pointer first comes over the form.
    void setMouseIcon(QCursor (*makeCursor)());
    void setDefaultButton(Button* button);
    void setCancelButton(Button* button) { m_cancel = button; }
    void popupMenu(Menu* menu);
    // The tab order where it is not the order of declaration (which also sets the stacking).
    // When the form first opens, the first control in the tab order that can take the focus has
    // it: the first of these, else the first declared.
    void setTabOrder(std::initializer_list<WindowedControl*> order);

    QWidget* window() const;
    ClientArea* clientArea() const;
    // The frame the game draws for a window it places off the screen itself; null for a window the
    // desktop's manager frames.
    ToolFrame* gameFrame() const { return m_frame; }
    Button* defaultButton() const override { return m_default; }
    Button* cancelButton() const override { return m_cancel; }

    // Hit-testing: the topmost visible control at a pixel of the client area, windowed or drawn, as
    // the mouse finds it; null on the bare surface.
    Control* controlAt(QPoint clientPixel) const;
    // onDblClick: a double-click on the bare surface; its second press raises no MouseDown.

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}

    Button* addButton(const Rect& r, const QString& caption);
    Button* addPictureButton(const Rect& r, const QPixmap& picture);
    Label* addLabel(const Rect& r, const QString& caption = {});
    Image* addImage(const Rect& r, const QPixmap& picture = {});
    ScrollBar* addHScroll(const Rect& r, const ScrollSettings& s);
    ScrollBar* addVScroll(const Rect& r, const ScrollSettings& s);
    TextBox* addText(const Rect& r, const QString& text = {}, const TextBox::Settings& s = {});
    CheckBox* addCheck(const Rect& r, const QString& caption, int value = 0);
    OptionButton* addOption(const Rect& r, const QString& caption, bool value = false);
    ComboBox* addCombo(const Rect& r, const QStringList& items = {});
    Timer* addTimer(int intervalMs, bool enabled = true);
    // A menu on the menu bar; Visible False keeps it for pop-up use only.
    Menu* addMenu(const QString& caption, bool visible = true);

private:
    friend class Forms;
    enum class State { Loaded, Unloading, Unloaded };

    template <class C> C* adopt(std::unique_ptr<C> control);
    ControlHost host();
    void restack();
    void giveFirstFocus();
    void showMenuBar(bool placeAnyway);

    // What its window tells it.
    void windowMapped() override;
    void closeRequested() override;
    void windowResized() override;
    void windowMoved() override;
    void windowHidden() override;
    void activated() override;

    QString m_name;
    FormSettings m_settings;
    State m_state = State::Loaded;
    QPointer<FormWindow> m_window;
    ToolFrame* m_frame = nullptr;
    ClientArea* m_clientArea = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QRect m_client;    // screen position and size of the client area, twips
    QPoint m_placedPx; // where the client area was last put, pixels
    static constexpr int kPlatformNudgePx = 2;
    bool m_shownOnce = false;
    bool m_showingAgain = false; // shown anew by the game after a hide, until the manager maps it
    bool m_placing = false;
    QString m_caption;
    QString m_tag;
    std::vector<WindowedControl*> m_tabOrder;
    Button* m_default = nullptr;
    Button* m_cancel = nullptr;
    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Menu>> m_menus;
    QEventLoop* m_modalLoop = nullptr;

    // Placement (Placement.cpp): the outer frame the game counts with, and the window manager's
    // side, where the window goes when it is mapped or moved by the game.
    int menuBarPixels() const;
    int menuBarTwips() const;
    void showWindow();
    void showFramedByGame();
    // Where the client area lies inside the window, in pixels: the game's frame, the menu bar.
    QMargins chromePx() const;
    // The menu bar and the client area inside the window as it is now.
    void layOutInside();
    void place();
    void centre();
    QPoint placedOuterPx() const;
    void awaitManager(int ms);
    // Until then a move of the window is the manager's answer to the game's request, not the player's.
    QDeadlineTimer m_managerAnswer;
};

// The icon a form with a title bar gets when its settings name none; the program's other windows
// (message boxes) get it too once the first such form shows.
void setDefaultFormIcon(const QIcon& icon);

} // namespace ui
