/*
 * Draws real pictures and PDFs inside the sandbox: Sandbox::write first puts an empty file at the
 * relative path, then Qt writes the drawn content over it and the caller gets the path.
 */
#pragma once

#include "TestSupport/Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

/// Real pictures and documents, written at paths in the throw-away home.
namespace SampleFiles {

inline QUrl url(const QString& relative) {
    return QUrl::fromLocalFile(Sandbox::path(relative));
}

inline QString picture(const QString& relative, const QString& text = {}, QSize size = {800, 500},
                       const QColor& background = Qt::white) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QFont font("Inter");
    font.setPixelSize(34);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(40, 40, -40, -40), text);
    painter.end();
    const QString path = Sandbox::write(relative, {});
    // Qt picks the format from the suffix, so a .jpg path gets JPEG data and a .png path PNG data.
    image.save(path);
    return path;
}

inline QString pdf(const QString& relative, const QStringList& pages) {
    const QString path = Sandbox::write(relative, {});
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont("Inter", 14));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // QPdfWriter starts on its first page, so asking again for page 0 would leave a blank one
        // in front.
        if (page > 0)
            writer.newPage();
        painter.drawText(600, 600, pages[page]);
    }
    return path;
}

} // namespace SampleFiles
