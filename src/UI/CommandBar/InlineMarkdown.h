#pragma once

#include <QList>
#include <QString>
#include <QUrl>

/// The Markdown that a reply may use within a line. It knows no HTML and no images, so a reply can load nothing.
namespace InlineMarkdown {

struct Span {
    QString text;
    bool isStrong = false;
    bool isEmphasized = false;
    bool isStruck = false;
    bool isCode = false;
    QUrl link; ///< Only ever http or https.
};

/// An image gives its description, and a link of another scheme its label, as plain text.
QList<Span> parse(const QString& line);

} // namespace InlineMarkdown
