/*
 * Sets the application's look: the Windows style behind a proxy that keeps scroll-bar thumbs at
 * least as long as the bar is thick, a grey palette, and Japanese gothic fonts. Fallback families
 * and substitutions serve the font names the forms ask for, and a Japanese locale is set along
 * with Qt's Japanese translations when they load. gameFont and numberFont return fonts whose
 * family lists fall back to Noto when the IPA fonts are missing.
 */
#include "ui/look/Style.h"

#include "ui/look/Colors.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// The classic scroll bar: a square thumb whatever the range, as thick as the bar.
class GameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarSliderMin)
            return QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QFont gameFont(double pointSize, bool bold) {
    QFont font(u"IPAPGothic"_s);
    // The first installed family in the list is used, so Noto serves only where IPAPGothic is
    // missing.
    font.setFamilies({u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont numberFont() {
    QFont font(u"IPAGothic"_s);
    font.setFamilies({u"IPAGothic"_s, u"Noto Sans Mono CJK JP"_s});
    // A fixed 8.25 points, whatever the caller's font.
    font.setPointSizeF(8.25);
    return font;
}

void applyLook(QApplication& app) {
    // QApplication takes ownership of the style, and the proxy takes ownership of the Windows
    // style it wraps.
    app.setStyle(new GameStyle(QStyleFactory::create(u"Windows"_s)));

    QPalette p;
    const QColor grey = formGrey();
    p.setColor(QPalette::Window, grey);
    p.setColor(QPalette::Button, grey);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, grey);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xdf, 0xdf, 0xdf));
    p.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    // Disabled fields take the form grey instead of white.
    p.setColor(QPalette::Disabled, QPalette::Base, grey);
    app.setPalette(p);

    // The windows were laid out for the Windows Japanese proportional gothic.
    QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
    // Both spellings of the font name are mapped, the full-width one and the ASCII one.
    QFont::insertSubstitutions(u"MS PGothic"_s, {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s});
    app.setFont(gameFont());

    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    // If qt_ja is not found in Qt's translation directory, nothing is installed and Qt's own texts
    // stay untranslated; the translator is parented to the application either way.
    if (translator->load(u"qt_ja"_s, dir))
        QApplication::installTranslator(translator);
}

} // namespace ui
