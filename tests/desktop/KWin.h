#pragma once

#include "Hand.h"

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

// The player's hand as KWin on Wayland takes it: its fake input, which goes the way a mouse's and a
// keyboard's events go (focus on a click, KWin's own shortcuts). KWin lends it only to a program a
// desktop entry names with X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input (with-wm writes one).
class KWinInput : public Hand {
public:
    // Connects to the compositor of WAYLAND_DISPLAY; connected() says whether KWin lent its input.
    KWinInput();
    ~KWinInput() override;

    bool connected() const override { return m_input != nullptr; }

protected:
    bool moveTo(QPoint to) override;
    bool button(int code, bool pressed) override;
    bool knowsKey(const QString& name) const override;
    bool keys(const QStringList& names) override;

private:
    // Waits until KWin has taken in every request sent so far.
    bool done();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    org_kde_kwin_fake_input* m_input = nullptr;
    bool m_keyboardKnown = false;
};
