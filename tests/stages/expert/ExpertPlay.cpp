/*
 * Types text into a text box the way a player would: each ASCII character as a key click on its
 * line edit, and each other character as a committed input-method event.
 */
#include "ExpertPlay.h"

#include "ui/controls/Controls.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace expert {

void type(ui::TextBox* box, const QString& text) {
    QVERIFY(box && box->lineEdit());
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box->lineEdit(), QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(box->lineEdit(), &commit);
    }
}

} // namespace expert
