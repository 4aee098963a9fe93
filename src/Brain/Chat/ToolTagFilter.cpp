#include "Brain/Chat/ToolTagFilter.h"

QString ToolTagFilter::feed(const QString& piece) {
    if (captured) {
        *captured += piece;
        return {};
    }
    const QString text = std::exchange(pending, {}) + piece;
    if (const qsizetype tag = text.indexOf(openingTag); tag >= 0) {
        captured = text.sliced(tag + openingTag.size());
        return text.first(tag);
    }
    const qsizetype bracket = text.lastIndexOf('<');
    if (bracket < 0 || !openingTag.startsWith(QStringView(text).sliced(bracket)))
        return text;
    pending = text.sliced(bracket);
    return text.first(bracket);
}
