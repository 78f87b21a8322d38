#include "ui/form/Form.h"

#include "ui/form/FormWindow.h"
#include "ui/form/Forms.h"
#include "ui/form/ToolFrame.h"

#include <QAction>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

QIcon& defaultIcon() {
    static QIcon icon;
    return icon;
}

// Every form is a plain top-level window, the tool windows too: Qt makes its tool windows
// utility windows transient for the application, which window managers keep above the game's
// other windows. "Not in the task bar" is a state the window is given as it is shown.
Qt::WindowFlags flagsFor(const FormSettings& s) {
    if (s.border == Border::None)
        return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (isToolWindow(s.border))
        return flags; // a tool window never has minimise or maximise boxes
    if (s.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (s.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// A tool window's thin caption carries no icon: it shows none rather than the program's.
QIcon iconFor(const FormSettings& s) {
    if (isToolWindow(s.border)) {
        QPixmap none(16, 16);
        none.fill(Qt::transparent);
        return QIcon(none);
    }
    return s.icon.isNull() ? defaultIcon() : s.icon;
}

} // namespace

void setDefaultFormIcon(const QIcon& icon) {
    defaultIcon() = icon;
}

Form::Form(const QString& name, const QString& caption, QSize clientTwips, const FormSettings& settings)
    : m_name(name), m_settings(settings) {
    const bool ownFrame =
        settings.position && framedByGame(isToolWindow(settings.border),
                                          toPixels(Rect{settings.position->x(), settings.position->y(),
                                                        clientTwips.width(), clientTwips.height()})
                                              .marginsAdded(ToolFrame::margins()));
    // No manager frames or places a window the game frames: it stands exactly where the game puts it.
    auto* w =
        new FormWindow(*this, ownFrame ? Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                                       : flagsFor(settings));
    m_window = w;
    if (ownFrame)
        m_frame = new ToolFrame(w, isSizable(settings.border));
    w->setObjectName(name);
    setCaption(caption);
    // A window without a title bar shows no icon: leaving it unset spares drawing one at start.
    if (settings.border != Border::None)
        w->setWindowIcon(iconFor(settings));
    m_clientArea = new ClientArea(*this, w);
    m_clientArea->setObjectName(name + QStringLiteral("_client"));
    const QPoint pos = settings.position.value_or(QPoint(0, 0));
    m_client = QRect(pos, clientTwips);
    place();
}

Form::~Form() {
    if (!m_window)
        return;
    m_window->detach();
    m_clientArea->detach();
    // A box still open over the window belongs to a handler further down the stack. Discarding
    // the window would take the box with it; the window waits until the box is answered.
    QList<QWidget*> boxes;
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->isVisible())
            boxes << child;
    if (boxes.isEmpty()) {
        delete m_window.data();
        return;
    }
    FormWindow* window = m_window;
    m_clientArea->setEnabled(false); // the surface must not call the form that is going
    auto open = std::make_shared<qsizetype>(boxes.size());
    for (QWidget* box : boxes)
        QObject::connect(box, &QObject::destroyed, window, [window, open] {
            if (--*open == 0)
                window->deleteLater();
        });
}

QWidget* Form::window() const {
    return m_window;
}

ClientArea* Form::clientArea() const {
    return m_clientArea;
}

Control* Form::controlAt(QPoint clientPixel) const {
    return m_clientArea->controlAt(clientPixel);
}

// Lifecycle ----------------------------------------------------------------------------------

void Form::show() {
    if (forms().ended() || m_state != State::Loaded || !m_window)
        return;
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (m_settings.border != Border::None && QGuiApplication::windowIcon().isNull())
            QGuiApplication::setWindowIcon(defaultIcon());
        restack();
        giveFirstFocus();
        if (!m_settings.position)
            centre();
        place();
    } else if (m_window->isHidden()) {
        place(); // where it was, whatever the manager did with the window while it was withdrawn
        m_showingAgain = true;
    }
    showWindow();
}

void Form::showModal() {
    if (forms().ended() || m_state != State::Loaded || !m_window)
        return;
    if (m_window->windowModality() != Qt::ApplicationModal) {
        // Modality takes effect only on a window shown anew.
        m_window->hide();
        m_window->setWindowModality(Qt::ApplicationModal);
    }
    QEventLoop loop;
    m_modalLoop = &loop;
    show();
    // Deferred deletes may run inside the loop (another modal loop, an explicit flush), and a
    // form unloaded there may be gone when it returns.
    const QPointer<Form> self(this);
    if (m_state == State::Loaded && m_window && !m_window->isHidden())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return;
    m_modalLoop = nullptr;
    if (m_window && m_window->isHidden())
        m_window->setWindowModality(Qt::NonModal);
}

void Form::hide() {
    if (m_window)
        m_window->hide();
}

bool Form::isVisible() const {
    return m_window && m_window->isVisible();
}

void Form::unload() {
    if (m_state != State::Loaded)
        return;
    m_state = State::Unloading;
    Form_Unload();
    m_state = State::Unloaded;
    for (auto& t : m_timers)
        t->kill();
    if (m_window)
        m_window->hide();
    if (m_modalLoop)
        m_modalLoop->quit();
    deleteLater();
    forms().removed(this);
}

void Form::windowHidden() {
    if (m_modalLoop && m_window && m_window->isHidden())
        m_modalLoop->quit();
}

void Form::closeRequested() {
    unload();
}

void Form::activated() {
    if (m_state == State::Loaded)
        Form_Activate();
}

// Appearance ---------------------------------------------------------------------------------

void Form::setCaption(const QString& caption) {
    m_caption = caption;
    // Qt puts the program's name in a title bar left empty; a blank shows nothing.
    if (m_window)
        m_window->setWindowTitle(caption.isEmpty() ? u" "_s : caption);
}

QColor Form::backColor() const {
    return m_clientArea->backColor();
}

void Form::setBackColor(const QColor& color) {
    m_clientArea->setBackColor(color);
}

void Form::setPicture(const QPixmap& picture) {
    m_clientArea->setPicture(picture);
}

void Form::setMouseIcon(const QCursor& cursor) {
    m_clientArea->setFormCursor(cursor);
}

void Form::setMouseIcon(QCursor (*makeCursor)()) {
    m_clientArea->setFormCursor(makeCursor);
}

void Form::setDefaultButton(Button* button) {
    if (m_default)
        m_default->button()->setDefault(false);
    m_default = button;
    if (m_default)
        m_default->button()->setDefault(true); // drawn with the default button's heavier frame
}

void Form::popupMenu(Menu* menu) {
    if (menu && menu->menu())
        menu->menu()->exec(QCursor::pos());
}

void Form::setTabOrder(std::initializer_list<WindowedControl*> order) {
    m_tabOrder.assign(order.begin(), order.end());
    for (std::size_t i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1]->widget(), m_tabOrder[i]->widget());
}

void Form::giveFirstFocus() {
    auto canTake = [](const Control* c) { return c->visible() && c->enabled() && c->tabStop(); };
    for (Control* c : m_tabOrder) {
        if (canTake(c)) {
            c->setFocus();
            return;
        }
    }
    // The rest follow in the order of declaration, as Qt's focus chain has them.
    for (const auto& c : m_controls) {
        if (canTake(c.get())) {
            c->setFocus();
            return;
        }
    }
}

// Controls -----------------------------------------------------------------------------------

ControlHost Form::host() {
    return {*this, *m_clientArea};
}

template <class C> C* Form::adopt(std::unique_ptr<C> control) {
    C* raw = control.get();
    m_controls.push_back(std::move(control));
    if (m_shownOnce)
        restack();
    return raw;
}

void Form::restack() {
    // Declared first lies on top: raise in reverse. Labels and images lie below, on the surface.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if ((*it)->windowed())
            static_cast<WindowedControl*>(it->get())->widget()->raise();
}

Button* Form::addButton(const Rect& r, const QString& caption) {
    return adopt(std::make_unique<Button>(host(), r, caption));
}

Button* Form::addPictureButton(const Rect& r, const QPixmap& picture) {
    Button* b = addButton(r, QString());
    b->setPicture(picture);
    return b;
}

Label* Form::addLabel(const Rect& r, const QString& caption) {
    return adopt(std::make_unique<Label>(host(), r, caption));
}

Image* Form::addImage(const Rect& r, const QPixmap& picture) {
    return adopt(std::make_unique<Image>(host(), r, picture));
}

ScrollBar* Form::addHScroll(const Rect& r, const ScrollSettings& s) {
    return adopt(std::make_unique<ScrollBar>(host(), r, Qt::Horizontal, s));
}

ScrollBar* Form::addVScroll(const Rect& r, const ScrollSettings& s) {
    return adopt(std::make_unique<ScrollBar>(host(), r, Qt::Vertical, s));
}

TextBox* Form::addText(const Rect& r, const QString& text, const TextBox::Settings& s) {
    return adopt(std::make_unique<TextBox>(host(), r, text, s));
}

CheckBox* Form::addCheck(const Rect& r, const QString& caption, int value) {
    return adopt(std::make_unique<CheckBox>(host(), r, caption, value));
}

OptionButton* Form::addOption(const Rect& r, const QString& caption, bool value) {
    return adopt(std::make_unique<OptionButton>(host(), r, caption, value));
}

ComboBox* Form::addCombo(const Rect& r, const QStringList& items) {
    return adopt(std::make_unique<ComboBox>(host(), r, items));
}

Timer* Form::addTimer(int intervalMs, bool enabled) {
    m_timers.push_back(std::make_unique<Timer>(intervalMs, enabled));
    return m_timers.back().get();
}

Menu* Form::addMenu(const QString& caption, bool visible) {
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(m_window);
        m_menuBar->setNativeMenuBar(false);
    }
    auto* qmenu = new QMenu(caption, m_window);
    m_menuBar->addMenu(qmenu);
    m_menus.push_back(std::make_unique<Menu>(qmenu->menuAction(), qmenu));
    m_menus.back()->setVisible(visible);
    m_menus.back()->onVisibleChanged = [this] { showMenuBar(false); };
    showMenuBar(true);
    return m_menus.back().get();
}

// A window whose menus are all pop-up menus shows no menu bar; one made visible later brings it.
void Form::showMenuBar(bool placeAnyway) {
    const bool needed =
        std::any_of(m_menus.begin(), m_menus.end(), [](const auto& m) { return m->visible(); });
    if (!placeAnyway && needed == !m_menuBar->isHidden())
        return;
    m_menuBar->setVisible(needed);
    place();
}

} // namespace ui
