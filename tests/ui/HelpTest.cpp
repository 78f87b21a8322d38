// The help command shows the game's own help in a window of the game, at its contents.
#include "TestMain.h"

#include "ui/desktop/QtDesktop.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

QTextBrowser* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<QTextBrowser*>(w); browser && browser->isVisible())
            return browser;
    }
    return nullptr;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    void helpOpensAtItsContents() {
        ui::QtDesktop desktop;
        const QString help = QStringLiteral(RUVO_DATA_DIR "/ruvohelp.hlp");
        QVERIFY(desktop.showHelp(help));
        QTextBrowser* browser = helpWindow();
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), u"ルヴォる ヘルプ"_s);
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
        const QString text = browser->toPlainText();
        // The contents come first, then every part they list.
        QVERIFY(text.startsWith(u"ルヴォる ヘルプ\n目次"_s));
        for (const QString& part :
             {u"遊び方"_s, u"メニュー"_s, u"記録の保存場所"_s, u"最初からやり直すには"_s})
            QVERIFY2(text.count(part) >= 2, qPrintable(part));
        // A link of the contents leads to its part.
        browser->resize(400, 200);
        browser->setSource(QUrl(u"#restart"_s));
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    }

    void missingHelpIsNotShown() {
        ui::QtDesktop desktop;
        QTemporaryDir dir;
        QVERIFY(!desktop.showHelp(dir.filePath(u"ruvohelp.hlp"_s)));
        QVERIFY(!helpWindow());
    }
};

RUVO_TEST(HelpTest)
#include "HelpTest.moc"
