/*
 * Loads one drawing, keys out its paper and cuts it into a full and a head crop, all in the
 * constructor. Afterwards these images are only read; pictures at a given pixel height are
 * rendered on first request and kept in a cache behind a mutex. A blank drawing leaves everything
 * empty, and the getters then answer with null images and an aspect of 1.
 */
#include "UI/Mascot/MascotAssetProcessor.h"

#include "Support/Log.h"
#include "UI/Mascot/InkProcessing.h"

LOG_CATEGORY(lcMascot, "mascot")

using namespace InkProcessing;

namespace {

constexpr int sourceStroke = 8;
constexpr int figureThreshold = 60;
constexpr int headTrimThreshold = 12;
constexpr double speckFraction = 0.06;
constexpr double preScaleFactor = 4;
constexpr double minimumStroke = 1.5;

// An image without rows counts as blank too, which is how a file that could not be loaded is
// caught.
bool isBlank(const QImage& ink) {
    for (int y = 0; y < ink.height(); ++y) {
        if (std::ranges::max(std::span(ink.constScanLine(y), ink.width())) > figureThreshold)
            return false;
    }
    return true;
}

// The head is found by fixed proportions of the figure's box. The cut leaves loose pieces of other
// strokes, so specks are removed before the box is trimmed; the other way round they would hold
// the box open.
QImage cropHead(const QImage& lineArt, const QRectF& figure) {
    const QRectF area(figure.x() + 0.055 * figure.width(), figure.y() - 0.01 * figure.height(), 0.5 * figure.width(),
                      0.415 * figure.height());
    const QImage head = removeSpecks(lineArt.copy(area.toAlignedRect() & lineArt.rect()), speckFraction);
    return head.copy(opaqueBounds(head, headTrimThreshold));
}

QImage render(QImage ink, int pixelHeight) {
    const double scale = static_cast<double>(pixelHeight) / ink.height();
    const QSize size(std::max(1, qRound(ink.width() * scale)), pixelHeight);
    // Strokes are widened at up to four times the final height, which is finer than the target but
    // cheaper than full size. From 1000 to 50 pixels, `scale` is 0.05 and `preScale` 0.2, so the
    // ink is first 200 high.
    const double preScale = std::min(preScaleFactor * scale, 1.0);
    if (preScale < 1)
        ink = resampled(ink, (ink.size() * preScale).expandedTo({1, 1}));
    const double stroke = std::max(sourceStroke * scale, minimumStroke);
    // In that example a stroke would end at 0.4 pixels and is raised to 1.5. At the interim size
    // that means 6 pixels where there are 1.6, so each side gains 2.2. At half scale the stroke is
    // already 4 and nothing is widened.
    const double widening = (preScale / scale * stroke - preScale * sourceStroke) / 2;
    if (widening >= 0.5)
        ink = dilated(ink, widening);
    return resampled(ink, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

MascotAssetProcessor::MascotAssetProcessor(const QString& path) {
    const QImage lineArt = keyOutPaper(QImage(path));
    if (isBlank(lineArt)) {
        qCWarning(lcMascot) << "mascot line-art not found";
        return;
    }
    m_lineArt = lineArt;
    const QRect figure = opaqueBounds(lineArt, figureThreshold);
    m_croppedInk[Crop::full] = lineArt.copy((figure + (QMargins() + sourceStroke)) & lineArt.rect());
    // A blank head is not stored, so requests for it get a null image while the full crop still
    // works.
    if (const QImage head = cropHead(lineArt, figure); !isBlank(head))
        m_croppedInk[Crop::head] = head;
}

const MascotAssetProcessor& MascotAssetProcessor::shared() {
    static const MascotAssetProcessor instance(sourcePath());
    return instance;
}

QString MascotAssetProcessor::sourcePath() {
    const QString chosen = qEnvironmentVariable("VELMORA_LINEART");
    return QFileInfo(chosen).isFile() ? chosen : ":/MascotLineArt.jpeg";
}

QImage MascotAssetProcessor::transparentLineArt() const {
    return m_lineArt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

qreal MascotAssetProcessor::aspect(Crop crop) const {
    const QImage ink = m_croppedInk.value(crop);
    return ink.isNull() ? 1 : static_cast<qreal>(ink.width()) / ink.height();
}

QImage MascotAssetProcessor::ink(Crop crop, int pixelHeight) const {
    if (pixelHeight <= 0 || !m_croppedInk.contains(crop))
        return {};
    // The crops need no lock, as they do not change after construction. Rendering happens under
    // it, so two threads never render the same entry twice, but a slow one holds up the others.
    // Entries stay as long as the object.
    const std::lock_guard lock(m_lock);
    QImage& cached = m_inkCache[{crop, pixelHeight}];
    if (cached.isNull())
        cached = render(m_croppedInk[crop], pixelHeight);
    return cached;
}
