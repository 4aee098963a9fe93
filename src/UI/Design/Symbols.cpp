/*
 * Turns a symbol name into a picture: the table gives the glyph's file, the SVG is rendered in its
 * own colours, and the result is cached and then tinted for the caller. Table and cache are
 * function statics that fill on first use.
 */
#include "UI/Design/Symbols.h"

#include "Support/Log.h"

#include <QCache>
#include <QPalette>
#include <QSvgRenderer>

LOG_CATEGORY(lcSymbols, "symbols")

namespace {

QByteArray resource(const QString& name) {
    QFile file(":/symbols/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Read once, at the first lookup. A line counts when it has exactly two words, name then glyph,
// and does not start with '#'; a name listed twice keeps its last glyph.
const QHash<QString, QString>& glyphsByName() {
    static const auto table = [] {
        QHash<QString, QString> glyphs;
        for (const QString& line : QString::fromUtf8(resource("symbols.txt")).split('\n')) {
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (words.size() == 2 && !line.startsWith('#'))
                glyphs.insert(words[0], words[1]);
        }
        return glyphs;
    }();
    return table;
}

QImage render(const QString& glyph, int pixels, int weight) {
    QByteArray source = resource(glyph + ".svg");
    // Outline glyphs are too thin beside small text; a stroke round their paths gives them the text's weight.
    if (!glyph.contains("fill")) {
        // Normal (400) gives 0.25, Medium (500) 0.5 and DemiBold (600) 0.75; lighter weights stay
        // at 0.25.
        const QByteArray width = QByteArray::number(0.25 + std::max(0, weight - QFont::Normal) * 0.0025);
        source.replace("<svg ", R"(<svg stroke="#000" stroke-linejoin="round" stroke-width=")" + width + "\" ");
    }
    QSvgRenderer renderer(source);
    // The stroke reaches past the paths by half its width, so the box grows by half a unit on each
    // side to keep it from being cut off.
    renderer.setViewBox(renderer.viewBoxF().adjusted(-0.5, -0.5, 0.5, 0.5));
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace

QStringList Symbols::names() {
    return glyphsByName().keys();
}

bool Symbols::contains(const QString& name) {
    return glyphsByName().contains(name);
}

QImage Symbols::image(const QString& name, int pixels, const QColor& color, int weight) {
    if (pixels <= 0)
        return {};
    if (!contains(name)) {
        qCWarning(lcSymbols).noquote() << "There is no glyph for the symbol" << name;
        // The fallback goes through the same lookup, so symbols.txt must list this name.
        return image("questionmark.circle", pixels, color, weight);
    }
    static QCache<QString, QImage> cache(512);
    // Colour is left out of the key: tinting works on a copy, so one cached picture serves all
    // colours. Each entry costs 1, which makes the limit 512 pictures of whatever size.
    const QString key = QString("%1 %2 %3").arg(name).arg(pixels).arg(weight);
    if (!cache.contains(key))
        cache.insert(key, new QImage(render(glyphsByName().value(name), pixels, weight)));
    return color.isValid() ? tinted(*cache[key], color) : *cache[key];
}

QIcon Symbols::icon(const QString& name, const QColor& color) {
    const QColor tint = color.isValid() ? color : QGuiApplication::palette().windowText().color();
    QIcon icon;
    for (const int pixels : {16, 32})
        icon.addPixmap(QPixmap::fromImage(image(name, pixels, tint)));
    return icon;
}

QImage Symbols::tinted(QImage picture, const QColor& color) {
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    // SourceIn keeps the alpha already in the picture and replaces its colour, so antialiased
    // edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    painter.end();
    return picture;
}
