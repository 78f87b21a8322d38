#pragma once

#include "GameFixture.h"

#include "core/ruvo.h"
#include "ui/Form.h"

#include <QPoint>
#include <QString>
#include <QStyle>

#include <functional>

class QScrollBar;

class QWidget;
// Until the shared stage-play kit lands: the player's mouse on a window as it really lies, and the
// proof that a stage of level 4 was cleared to the end.
namespace play4 {

QPoint windowPoint(const ui::Control* control, int xTwips, int yTwips);
QPoint windowCentre(const ui::Control* control);
QWidget* widgetAt(const ui::Form& form, QPoint pos);
void moveInWindow(const ui::Form& form, QPoint pos);
void clickInWindow(const ui::Form& form, QPoint pos);
void clickScrollBarPart(QScrollBar* bar, QStyle::SubControl part);
// Drags the thumb to target in small steps, running whileHeld after each.
void dragThumb(QScrollBar* bar, QPoint target, const std::function<void()>& whileHeld = {});
ruvo::Progress savedRecord(const GameFixture& game);
void verifyFirstClear(const GameFixture& game, int level, int stage, const QString& message, int clearCount);

} // namespace play4
