/*
 * Loads a picture once and runs the engine module over grayscale copies of it, first for text and
 * then, on a copy fitted to a smaller edge, for faces. A failed load or a missing engine ends the
 * inspection with that error.
 */
#include "Platform/Vision/Vision.h"

#include "Platform/Modules/Modules.h"
#include "Platform/Pictures/Pictures.h"
#include "Platform/Vision/VisionEngine.h"

#include <QPainter>

namespace {

constexpr int edgeForText = 1800;
constexpr int edgeForFaces = 640;

/// On white, since what is transparent would otherwise be as black as the writing.
QImage grayscale(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_Grayscale8);
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(opaque.rect(), image);
    return opaque.convertToFormat(QImage::Format_Grayscale8);
}

// Borrows the pixels, so the image must outlive the engine call; the temporaries in inspect() do.
// The stride is passed because QImage pads rows to 4 bytes: a row 101 pixels wide takes 104.
VisionEngine::GrayImage view(const QImage& gray) {
    return {gray.constBits(), gray.width(), gray.height(), static_cast<int>(gray.bytesPerLine())};
}

} // namespace

Result<VisionFindings> Vision::inspect(const QString& path, const std::stop_token& stop) {
    const auto picture = Pictures::load(path, edgeForText);
    if (!picture)
        return fail(picture.error());
    const auto engine = Modules::engine<VisionEngine>();
    if (!engine)
        return fail(engine.error());

    VisionFindings findings;
    for (const auto& line : (*engine)->textLines(view(grayscale(*picture)), stop))
        findings.textLines.append(QString::fromStdString(line).simplified());
    // simplified() leaves nothing of a line that was only whitespace.
    findings.textLines.removeAll(QString());
    // The engine returns no lines when it is stopped, which would otherwise pass for a picture
    // without text.
    if (stop.stop_requested())
        return fail(Failure::cancelled());
    findings.faceCount = (*engine)->faceCount(view(grayscale(Pictures::fitted(*picture, edgeForFaces))));
    return findings;
}
