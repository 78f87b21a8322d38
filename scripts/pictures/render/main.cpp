// svgrender IN.svg OUT.png SCALE: renders an SVG at SCALE times its own size with Qt Svg, the same
// renderer the game uses, so the PNGs made from it look like the pictures drawn at run time.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: svgrender IN.svg OUT.png SCALE\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    bool scaleOk = false;
    const double scale = args[3].toDouble(&scaleOk);
    if (!renderer.isValid() || !scaleOk || scale <= 0) {
        std::fprintf(stderr, "svgrender: cannot render %s\n", qPrintable(args[1]));
        return 1;
    }
    QImage image((QSizeF(renderer.defaultSize()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.save(args[2]) ? 0 : 1;
}
