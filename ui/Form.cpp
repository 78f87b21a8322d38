#include "ui/Form.h"

#include "ui/FormWindow.h"
#include "ui/Forms.h"
#include "ui/Style.h"
#include "ui/X11Window.h"
#include "ui/form/ToolFrame.h"

#include <QAction>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

bool isToolWindow(Border b) {
    return b == Border::FixedToolWindow || b == Border::SizableToolWindow;
}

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

bool sizable(Border b) {
    return b == Border::Sizable || b == Border::SizableToolWindow;
}

// The window manager has mapped one of the program's windows.
void mappedByManager(QWidget* window) {
    if (auto* w = dynamic_cast<FormWindow*>(window))
        w->mappedByManager();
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

QPoint workAreaTopLeft() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {0, 0};
    const QPoint corner = screen->availableGeometry().topLeft();
    return {toTwips(corner.x()), toTwips(corner.y())};
}

Form::Form(const QString& name, const QString& caption, QSize clientTwips, const FormSettings& settings)
    : m_name(name), m_settings(settings), m_backColor(formGrey()) {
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
        m_frame = new ToolFrame(w, sizable(settings.border));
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
    }
    if (m_frame) {
        showFramedByGame();
        return;
    }
    if (!m_settings.showInTaskbar && m_window->isHidden())
        x11::keepOutOfTaskbar(m_window);
    if (m_window->isHidden() && x11::active()) {
        // Managers place a window as they map it; until then its moves are theirs.
        x11::watchMapping(&mappedByManager);
        m_window->winId();
        awaitManager(5000);
    }
    m_window->show();
    m_window->raise();
    x11::activate(m_window);
}

// No manager maps, places or activates a window the game frames, and it is in no task bar.
void Form::showFramedByGame() {
    m_window->show();
    m_window->raise();
    x11::activate(m_window);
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

// Geometry -----------------------------------------------------------------------------------

int Form::menuBarTwips() const {
    if (!m_menuBar || m_menuBar->isHidden())
        return 0;
    return toTwips(m_menuBar->sizeHint().height());
}

int Form::frameLeft() const {
    return m_settings.border == Border::None ? 0 : kBorderTwips;
}

int Form::frameTop() const {
    switch (m_settings.border) {
    case Border::None:
        return menuBarTwips();
    case Border::FixedToolWindow:
    case Border::SizableToolWindow:
        return kToolCaptionTwips + menuBarTwips();
    default:
        return kCaptionTwips + menuBarTwips();
    }
}

int Form::left() const {
    return m_client.x() - frameLeft();
}

int Form::top() const {
    return m_client.y() - frameTop();
}

int Form::width() const {
    return m_client.width() + 2 * frameLeft();
}

int Form::height() const {
    return m_client.height() + frameTop() + frameLeft();
}

void Form::move(int left, int top, int width, int height) {
    m_client = QRect(left + frameLeft(), top + frameTop(), std::max(width - 2 * frameLeft(), 0),
                     std::max(height - frameTop() - frameLeft(), 0));
    place();
}

void Form::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const int l = toTwips(s.x()) + (toTwips(s.width()) - width()) / 2;
    const int t = toTwips(s.y()) + (toTwips(s.height()) - height()) / 2;
    m_client.moveTo(l + frameLeft(), t + frameTop());
}

void Form::place() {
    if (!m_window)
        return;
    m_placing = true;
    if (m_menuBar)
        m_menuBar->ensurePolished();
    const QMargins chrome = chromePx();
    const QRect client = toPixels(Rect{m_client.x(), m_client.y(), m_client.width(), m_client.height()});
    const QRect outer = client.marginsAdded(chrome);
    if (sizable(m_settings.border)) {
        m_window->setMinimumSize(m_frame ? ToolFrame::minimumSize() : QSize(0, 0));
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_window->setFixedSize(outer.size());
    }
    m_window->setGeometry(outer);
    const bool moved = client.topLeft() != m_placedPx;
    m_placedPx = client.topLeft();
    if (moved && m_window->isVisible() && x11::active() && !m_frame) {
        // Qt asks by a plain move, which some managers refuse for a mapped window off the screen.
        x11::requestClientPosition(m_window, outer.topLeft());
        awaitManager(1000);
    }
    layOutInside();
    m_placing = false;
}

QMargins Form::chromePx() const {
    const int menuPx = m_menuBar && !m_menuBar->isHidden() ? m_menuBar->sizeHint().height() : 0;
    return (m_frame ? ToolFrame::margins() : QMargins()) + QMargins(0, menuPx, 0, 0);
}

// The menu bar and the client area inside the window as it is now.
void Form::layOutInside() {
    const QMargins frame = m_frame ? ToolFrame::margins() : QMargins();
    const QRect inside = m_window->rect().marginsRemoved(chromePx());
    if (m_menuBar)
        m_menuBar->setGeometry(frame.left(), frame.top(), inside.width(), inside.top() - frame.top());
    m_clientArea->setGeometry(inside.x(), inside.y(), std::max(inside.width(), 0),
                              std::max(inside.height(), 0));
}

void Form::windowResized() {
    if (!m_window)
        return;
    layOutInside();
    const QSize px = m_window->rect().marginsRemoved(chromePx()).size();
    if (m_placing)
        return;
    if (!sizable(m_settings.border)) {
        // Only the game sizes a fixed window; keep its twips.
        if (px != toPixels(Rect{0, 0, m_client.width(), m_client.height()}).size())
            place();
        return;
    }
    // The player resized the window: keep our twips unless the pixels really differ.
    if (px.width() != toPixels(m_client.width()))
        m_client.setWidth(toTwips(std::max(px.width(), 0)));
    if (px.height() != toPixels(m_client.height()))
        m_client.setHeight(toTwips(std::max(px.height(), 0)));
    if (m_frame)
        windowMoved(); // sized by its left or top edge, it moved too
    if (m_state == State::Loaded)
        Form_Resize();
}

QPoint Form::placedOuterPx() const {
    const QMargins chrome = chromePx();
    return m_placedPx - QPoint(chrome.left(), chrome.top());
}

void Form::awaitManager(int ms) {
    m_managerAnswer = QDeadlineTimer(ms);
}

// Managers pull a new window onto the screen, or keep it off its edges; asked again once the
// window is mapped, several put it where the game placed it. A window on the screen they leave
// where it is asked to be, and a window the player brings back stays where the manager puts it.
void Form::windowMapped() {
    if (m_state != State::Loaded || !m_window || m_frame)
        return;
    const QPoint wanted = placedOuterPx();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool onScreen = screen && screen->geometry().contains(QRect(wanted, m_window->size()));
    QPoint actual;
    if (!onScreen && x11::clientPosition(m_window, &actual) && actual != wanted) {
        x11::requestClientPosition(m_window, wanted);
        awaitManager(1000);
    } else {
        m_managerAnswer = QDeadlineTimer();
    }
}

void Form::windowMoved() {
    if (m_placing || !m_window)
        return;
    const QMargins chrome = chromePx();
    const QPoint px = m_window->geometry().topLeft() + QPoint(chrome.left(), chrome.top());
    if (px == m_placedPx)
        return;
    // No manager moves a window the game frames: every move of it is the player's.
    const QPoint nudge = px - m_placedPx;
    if (!m_frame) {
        // Platforms nudge a window by its frame margin (for one, to keep it on the screen); that is
        // no move of the player's, and the game's own position stands.
        if (std::abs(nudge.x()) <= kPlatformNudgePx && std::abs(nudge.y()) <= kPlatformNudgePx)
            return;
        // A manager that keeps the window elsewhere than the game put it (on the screen, mostly)
        // moves it there; the game's own position stands.
        if (!m_managerAnswer.hasExpired())
            return;
    }
    m_placedPx = px;
    if (px.x() != toPixels(m_client.x()))
        m_client.moveLeft(toTwips(px.x()));
    if (px.y() != toPixels(m_client.y()))
        m_client.moveTop(toTwips(px.y()));
}

WindowState Form::windowState() const {
    if (!m_window)
        return WindowState::Normal;
    const Qt::WindowStates s = m_window->windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state) {
    if (!m_window)
        return;
    switch (state) {
    case WindowState::Minimized:
        x11::allowMinimiseOnce(m_window);
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    case WindowState::Normal:
        // Asked back before the manager has minimised the window, a manager may put it down after
        // the request to restore it: the restore waits for its answer.
        if (x11::afterMinimiseAnswered(m_window, [self = QPointer<Form>(this)] {
                if (self && self->m_state == State::Loaded)
                    self->setWindowState(WindowState::Normal);
            }))
            break;
        m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        if (m_window->isVisible())
            x11::activate(m_window);
        break;
    }
}

// Appearance ---------------------------------------------------------------------------------

void Form::setCaption(const QString& caption) {
    m_caption = caption;
    // Qt puts the program's name in a title bar left empty; a blank shows nothing.
    if (m_window)
        m_window->setWindowTitle(caption.isEmpty() ? u" "_s : caption);
}

void Form::setBackColor(const QColor& color) {
    m_backColor = color;
    QPalette p = m_clientArea->palette();
    p.setColor(QPalette::Window, color);
    m_clientArea->setPalette(p);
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
    return adopt(std::make_unique<Button>(*this, r, caption));
}

Button* Form::addPictureButton(const Rect& r, const QPixmap& picture) {
    Button* b = addButton(r, QString());
    b->setPicture(picture);
    return b;
}

Label* Form::addLabel(const Rect& r, const QString& caption) {
    return adopt(std::make_unique<Label>(*this, r, caption));
}

Image* Form::addImage(const Rect& r, const QPixmap& picture) {
    return adopt(std::make_unique<Image>(*this, r, picture));
}

ScrollBar* Form::addHScroll(const Rect& r, const ScrollSettings& s) {
    return adopt(std::make_unique<ScrollBar>(*this, r, Qt::Horizontal, s));
}

ScrollBar* Form::addVScroll(const Rect& r, const ScrollSettings& s) {
    return adopt(std::make_unique<ScrollBar>(*this, r, Qt::Vertical, s));
}

TextBox* Form::addText(const Rect& r, const QString& text, const TextBox::Settings& s) {
    return adopt(std::make_unique<TextBox>(*this, r, text, s));
}

CheckBox* Form::addCheck(const Rect& r, const QString& caption, int value) {
    return adopt(std::make_unique<CheckBox>(*this, r, caption, value));
}

OptionButton* Form::addOption(const Rect& r, const QString& caption, bool value) {
    return adopt(std::make_unique<OptionButton>(*this, r, caption, value));
}

ComboBox* Form::addCombo(const Rect& r, const QStringList& items) {
    return adopt(std::make_unique<ComboBox>(*this, r, items));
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
