#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>

/// The glyphs behind symbol names such as "checkmark.circle.fill", as symbols.txt lists them. Main thread only.
namespace Symbols {

QStringList names();
bool contains(const QString& name);

/// A square picture in one colour; an invalid colour leaves the weather symbols their own. An unknown name is a
/// warning and gives a question mark.
QImage image(const QString& name, int pixels, const QColor& color, int weight = QFont::Normal);

/// For menus, in the palette's text colour unless one is given.
QIcon icon(const QString& name, const QColor& color = {});

/// The picture's shape in one colour.
QImage tinted(QImage picture, const QColor& color);

} // namespace Symbols
