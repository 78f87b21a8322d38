#include "ui/desktop/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// A box that only its buttons can close: Esc and the title bar's close button do nothing.
class GameMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closable = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (closable)
            QMessageBox::closeEvent(e);
        else
            e->ignore();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!closable && e->key() == Qt::Key_Escape)
            return;
        QMessageBox::keyPressEvent(e);
    }
};

// Qt hands the window system the program's name for a window whose title is empty; a box given
// the empty title must show an empty title bar, which a lone space does.
QString shownTitle(const QString& title) {
    return title.isEmpty() ? u" "_s : title;
}

// The window manager draws a box's title in a font of its own, between its icon and its buttons,
// and cuts it short where the box is too narrow. Qt leaves only a little room beside the title's
// width in the application's font. Openbox draws sans 8 bold; GNOME's 11 bold is the largest of the
// common ones, and room for an icon and three buttons of up to 32 pixels covers their title bars.
constexpr double kTitleFontPoints = 11;
constexpr int kTitleBarDecorationPx = 4 * 32;

int titleBarWidth(const QString& title) {
    QFont font(u"Sans"_s);
    font.setPointSizeF(kTitleFontPoints);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecorationPx;
}

// Makes the box at least as wide as its title bar needs: an empty item as wide as that under its
// buttons, which the box's own sizing then takes into account.
void leaveRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!grid || !buttons)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(buttons), &row, &column, &rows, &columns);
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed), row, 0, 1,
                  grid->columnCount());
}

} // namespace

QtDesktop::QtDesktop() : QtDesktop(QString()) {}

QtDesktop::QtDesktop(const QString& soundModule) : m_soundModuleFile(soundModule) {
    randomize();
}

// The sound module's player holds Qt Multimedia objects, which must go while the application is
// still there; left to the plugin loader, they would go after it, at the program's very end.
QtDesktop::~QtDesktop() {
    if (m_soundPlayer)
        delete m_soundModule->instance();
}

Answer QtDesktop::msgBox(const QString& text, const QString& title, MsgStyle style) {
    GameMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle(title));
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (style) {
    case MsgStyle::Info:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgStyle::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgStyle::QuestionYesNo:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgStyle::ExclamationYesNo:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    if (style == MsgStyle::QuestionYesNo || style == MsgStyle::ExclamationYesNo) {
        yes = box.addButton(u"はい(&Y)"_s, QMessageBox::YesRole);
        no = box.addButton(u"いいえ(&N)"_s, QMessageBox::NoRole);
        box.setDefaultButton(style == MsgStyle::QuestionYesNo ? yes : no);
        box.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
        box.closable = false;
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    } else {
        QPushButton* ok = box.addButton(u"OK"_s, QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    leaveRoomForTitle(box);
    box.exec();
    if (yes && box.clickedButton() == yes)
        return Answer::Yes;
    if (no)
        return Answer::No;
    return Answer::Ok;
}

void QtDesktop::beep() {
    QApplication::beep();
}

void QtDesktop::playSound(const QString& path) {
    if (!QFileInfo::exists(path)) {
        beep();
        return;
    }
    if (SoundPlayer* player = soundPlayer())
        player->play(path, [this] { beep(); }); // a broken file beeps too
    else
        beep();
}

SoundPlayer* QtDesktop::soundPlayer() {
    if (!m_soundModule) {
        QString file = m_soundModuleFile;
        if (file.isEmpty()) {
            // Beside the program when it runs from its build; installed, in the games library
            // directory beside the program's own (games/ruvo, lib/games/ruvo/).
            const QString dir = QCoreApplication::applicationDirPath();
            file = dir + u"/libruvo_sound.so"_s;
            const QString installed = dir + u"/../lib/games/ruvo/libruvo_sound.so"_s;
            if (!QFileInfo(file).isFile() && QFileInfo(installed).isFile())
                file = installed;
        }
        m_soundModule = std::make_unique<QPluginLoader>(file);
        m_soundPlayer = qobject_cast<SoundPlayer*>(m_soundModule->instance());
    }
    return m_soundPlayer;
}

bool QtDesktop::showHelp(const QString& path) {
    if (!QFileInfo(path).isFile())
        return false;
    // The help is HTML under its old name, shown in a window of the game; its contents come first.
    auto* help = new QTextBrowser;
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->setObjectName(u"help"_s);
    help->setWindowTitle(u"ルヴォる ヘルプ"_s);
    help->setOpenLinks(true);
    help->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    help->resize(640, 560);
    help->show(); // at the top, where the contents are
    return true;
}

void QtDesktop::setClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

void QtDesktop::clearClipboard() {
    QApplication::clipboard()->clear();
}

QString QtDesktop::clipboardText() const {
    return QApplication::clipboard()->text();
}

void QtDesktop::randomize() {
    seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
}

void QtDesktop::seed(quint32 value) {
    m_random.seed(value);
}

double QtDesktop::rnd() {
    return m_random.generateDouble();
}

} // namespace ui
