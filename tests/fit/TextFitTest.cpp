// Every text the game shows fits its control in the game's font: captions, label texts, button
// texts, list entries, option and check texts and text box contents, in every window, at whatever
// scale the test runs (CTest runs it at 1x and, as fit/2x, with QT_SCALE_FACTOR=2).
#include "GameFixture.h"
#include "TestMain.h"

#include "info/Ver.h"
#include "info/howto.h"
#include "info/master.h"
#include "info/seiseki.h"
#include "shell/MainForm.h"
#include "shell/Presents.h"
#include "stages/advanced/s41.h"
#include "stages/advanced/s41a.h"
#include "stages/advanced/s42.h"
#include "stages/advanced/s43.h"
#include "stages/advanced/s44.h"
#include "stages/advanced/s45.h"
#include "stages/beginner/s21.h"
#include "stages/beginner/s22.h"
#include "stages/beginner/s24.h"
#include "stages/beginner/s25.h"
#include "stages/beginner/s31.h"
#include "stages/bonus/omake1.h"
#include "stages/bonus/omake2.h"
#include "stages/bonus/omake2a.h"
#include "stages/bonus/omake3.h"
#include "stages/expert/s51.h"
#include "stages/expert/s52.h"
#include "stages/expert/s53.h"
#include "stages/expert/s54.h"
#include "stages/expert/s55.h"
#include "stages/expert/s55a.h"
#include "stages/expert/s55b.h"
#include "stages/expert/s55c.h"
#include "stages/expert/s55e.h"
#include "stages/final/s61.h"
#include "stages/final/s61a.h"
#include "stages/final/s61b.h"
#include "stages/final/s61c.h"
#include "stages/final/s61d.h"
#include "stages/final/s61time.h"
#include "stages/intermediate/s23.h"
#include "stages/intermediate/s23a.h"
#include "stages/intermediate/s32.h"
#include "stages/intermediate/s33.h"
#include "stages/intermediate/s34.h"
#include "stages/intermediate/s35.h"
#include "stages/practice/s11.h"
#include "stages/practice/s12.h"
#include "stages/practice/s13.h"
#include "stages/practice/s14.h"
#include "stages/practice/s15.h"
#include "ui/controls/drawn/DrawnControl.h"
#include "ui/form/Form.h"
#include "ui/form/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A text as a control shows it: what is written, in which font, and the box it must fit, in
// logical pixels of the form's client area.
struct ShownText {
    QString control; // kind and place, to name it in a failure
    QString text;
    QFont font;
    QRectF box;
    bool wraps = false; // breaks into lines within the box's width
};

QString place(const char* kind, const QWidget* w) {
    return u"%1 at %2,%3 px"_s.arg(QLatin1StringView(kind)).arg(w->x()).arg(w->y());
}

// The one place the test reads controls: every text a form's controls show. It knows how each kind
// of control is built and where its style draws the text.
QList<ShownText> shownTexts(const ui::Form& form) {
    QList<ShownText> out;
    // Labels are drawn by the form itself, each caption in its own text rectangle.
    for (const ui::DrawnControl* c : form.clientArea()->drawnControls()) {
        const auto* l = dynamic_cast<const ui::Label*>(c);
        if (!l || l->caption().isEmpty())
            continue;
        const QRect r = l->pixelRect();
        out.append({u"label at %1,%2 px"_s.arg(r.x()).arg(r.y()), l->caption(), l->font(),
                    QRectF(l->textRect()), l->wordWrap()});
    }
    for (QObject* child : form.clientArea()->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        const QPoint at = w->pos();
        QStyle* style = w->style();
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty())
                continue; // a picture button
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const QRect box = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            // The access key's & is drawn as an underline, not as a character.
            QString text = b->text();
            text.replace(u"&&"_s, u"\u0001"_s).remove(u'&').replace(u'\u0001', u'&');
            out.append({place("button", b), text, b->font(), QRectF(box.translated(at))});
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(c);
            opt.text = c->text();
            const QRect box = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
            out.append({place("check box", c), c->text(), c->font(), QRectF(box.translated(at))});
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(r);
            opt.text = r->text();
            const QRect box = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, r);
            out.append({place("option button", r), r->text(), r->font(), QRectF(box.translated(at))});
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = false;
            const QRect box =
                style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                out.append({place("list", combo) + u" entry %1"_s.arg(i), combo->itemText(i), combo->font(),
                            QRectF(box.translated(at))});
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (line->text().isEmpty())
                continue;
            QStyleOptionFrame opt;
            opt.initFrom(line);
            opt.lineWidth =
                line->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, line) : 0;
            // A line edit keeps a margin of 2 pixels on either side of its text, inside the frame.
            const QRect box = style->subElementRect(QStyle::SE_LineEditContents, &opt, line)
                                  .marginsRemoved(line->textMargins())
                                  .adjusted(2, 0, -2, 0);
            out.append({place("text box", line), line->text(), line->font(), QRectF(box.translated(at))});
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            // A box with a scroll bar shows its text by scrolling; one without must hold it all.
            if (edit->toPlainText().isEmpty() || edit->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                continue;
            const qreal margin = edit->document()->documentMargin();
            const QRectF box =
                QRectF(edit->viewport()->geometry()).adjusted(margin, margin, -margin, -margin);
            out.append(
                {place("text box", edit), edit->toPlainText(), edit->font(), box.translated(at), true});
        }
    }
    return out;
}

// How far a text's ink reaches to the right and down from the top-left corner of its box, in
// logical pixels, drawn as the screen draws it: left-aligned from the top, broken into lines within
// the box's width when the control wraps. Glyphs may overhang their advance, and a scale factor
// rounds them anew; what matters is whether ink falls outside the box.
QSizeF inkExtent(const ShownText& t) {
    const qreal dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QFontMetricsF fm(t.font);
    const qreal width = t.wraps ? t.box.width() : fm.horizontalAdvance(t.text);
    const QRectF layout = fm.boundingRect(QRectF(0, 0, width, 1e6), t.wraps ? Qt::TextWordWrap : 0, t.text);
    const QSizeF size(layout.width() + 2 * fm.height(), layout.height() + 2 * fm.height());
    QImage image((size * dpr).toSize(), QImage::Format_Grayscale8);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(t.font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, width, size.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | (t.wraps ? Qt::TextWordWrap : 0), t.text);
    p.end();
    int right = 0, bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x] < 128) { // at least half covered
                right = std::max(right, x + 1);
                bottom = y + 1;
            }
    }
    return QSizeF(right / dpr, bottom / dpr);
}

// Why a text does not fit, or empty when it does.
QString misfit(const ShownText& t) {
    const QSizeF ink = inkExtent(t);
    if (ink.width() > t.box.width())
        return u"ink %1 px wide in a box %2 px wide"_s.arg(ink.width()).arg(t.box.width());
    if (ink.height() > t.box.height())
        return u"ink %1 px high in a box %2 px high"_s.arg(ink.height()).arg(t.box.height());
    return {};
}

// Texts the design cuts short on purpose, by form and text.
struct Clipped {
    QString form;
    QString text;
    const char* why;
};
const Clipped kClippedOnPurpose[] = {
    {u"s24"_s, u"Option1"_s, "option buttons so narrow that little more than their marks shows"},
    {u"s24"_s, u"Option2"_s, "the same"},
    {u"s24"_s, u"Option3"_s, "the same"},
    {u"s43"_s, u"Check1"_s,
     "five check boxes too small for their caption: only their boxes are meant to show"},
    {u"s52c"_s, u"Check1"_s, "three check boxes clipped so that only their boxes show"},
    {u"omake2"_s, u"Label1"_s, "the puzzle's dark pieces, each a label cut down to a sliver of its caption"},
    // The lists are 975 twips wide, narrower than these entries in any gothic; the open list, where
    // they are read and chosen, shows them whole.
    {u"s51"_s, u"チューリップ"_s, "the closed list shows the start of its longest entries"},
    {u"s51"_s, u"コロンビア"_s, "the same"},
};

bool clippedOnPurpose(const QString& form, const QString& text) {
    for (const Clipped& c : kClippedOnPurpose)
        if (c.form == form && c.text == text)
            return true;
    return false;
}

using Opener = std::function<ui::Form&()>;
template <class T> Opener opener() {
    return []() -> ui::Form& {
        T& form = ui::forms().get<T>();
        form.show();
        return form;
    };
}

} // namespace

Q_DECLARE_METATYPE(Opener)

namespace {
void row(const char* name, const Opener& open, int yesAnswers = 0) {
    QTest::newRow(name) << open << yesAnswers;
}
} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GameFixture> game;

private slots:
    // Everything open and the final stage cleared: the main window lists all six levels.
    void init() { game = std::make_unique<GameFixture>(GameFixture::recordWith(6, 26, {{6, 1}})); }
    void cleanup() { game.reset(); }

    // The walk reads every kind of text: s42 has them all.
    void theWalkReadsEveryKindOfText() {
        const ui::Form& form = opener<stages::s42>()();
        QStringList seen;
        for (const ShownText& t : shownTexts(form)) {
            QVERIFY2(t.box.width() > 0 && t.box.height() > 0, qPrintable(t.control));
            seen << t.text;
        }
        for (const QString& text :
             {u"1000"_s, u"99"_s, u"168"_s, u"判定"_s, u"51548"_s, u"3"_s, u"偶数のみでたのむわ"_s})
            QVERIFY2(seen.contains(text), qPrintable(text));
    }

    void everyTextFitsItsControl_data() {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<int>("yesAnswers");
        row("PRESENTS", opener<shell::PRESENTS>());
        row("main", opener<shell::MainForm>());
        row("seiseki", opener<info::seiseki>());
        row("howto", opener<info::howto>());
        row("Ver", opener<info::Ver>());
        row("master", opener<info::master>());
        row("s11", opener<stages::s11>());
        row("s12", opener<stages::s12>());
        row("s13", opener<stages::s13>());
        row("s14", opener<stages::s14>());
        row("s15", opener<stages::s15>());
        row("s21", opener<stages::s21>());
        row("s22", opener<stages::s22>());
        row("s31", opener<stages::s31>());
        row("s31a", opener<stages::s31a>());
        row("s24", opener<stages::s24>());
        row("s25", opener<stages::s25>());
        row("s25a", opener<stages::s25a>());
        row("s23", opener<stages::s23>());
        row("s23a", opener<stages::s23a>());
        row("s32", opener<stages::s32>(), 9); // its questions, answered as it asks
        row("s33", opener<stages::s33>());
        row("s34", opener<stages::s34>());
        row("s35", opener<stages::s35>());
        row("s41", opener<stages::s41>());
        row("s41a", opener<stages::s41a>());
        row("s42", opener<stages::s42>());
        row("s43", opener<stages::s43>());
        row("s44", opener<stages::s44>());
        row("s45", opener<stages::s45>());
        row("s51", opener<stages::s51>());
        row("s52", opener<stages::s52>());
        row("s52a", opener<stages::s52a>());
        row("s52b", opener<stages::s52b>());
        row("s52c", opener<stages::s52c>());
        row("s52d", opener<stages::s52d>());
        row("s53", opener<stages::s53>());
        row("s54", opener<stages::s54>());
        row("s55", opener<stages::s55>());
        row("s55a", opener<stages::s55a>());
        row("s55b", opener<stages::s55b>());
        row("s55c", opener<stages::s55c>());
        row("s55e", opener<stages::s55e>());
        row("s61", opener<stages::s61>());
        row("s61a", opener<stages::s61a>());
        row("s61b", opener<stages::s61b>());
        row("s61c", opener<stages::s61c>());
        row("s61d", opener<stages::s61d>());
        row("s61time", opener<stages::s61time>());
        row("omake1", opener<stages::omake1>());
        row("omake2", opener<stages::omake2>());
        row("omake2a", opener<stages::omake2a>());
        row("omake3", opener<stages::omake3>());
    }
    void everyTextFitsItsControl() {
        QFETCH(Opener, open);
        QFETCH(int, yesAnswers);
        for (int i = 0; i < yesAnswers; ++i)
            game->desktop.answer(ui::Answer::Yes);
        const ui::Form& form = open();
        QVERIFY(form.clientArea());
        QStringList misfits;
        for (const ShownText& t : shownTexts(form)) {
            const QString why = misfit(t);
            if (!why.isEmpty() && !clippedOnPurpose(form.name(), t.text))
                misfits << u"%1 \"%2\": %3"_s.arg(t.control, t.text, why);
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u"; "_s)));
    }
};

RUVO_TEST(TextFitTest)
#include "TextFitTest.moc"
