#include "App/DeveloperModes/SnapshotRenderer.h"

#include "App/DeveloperModes/Console.h"
#include "App/DeveloperModes/SnapshotCatalogue.h"
#include "Platform/Appearance/Appearance.h"
#include "Settings/AppSettings.h"
#include "Support/Files.h"
#include "Tools/Apps/PermissionManager.h"
#include "UI/Design/DS.h"
#include "UI/Mascot/MascotIcons.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QQuickWindow>

namespace {

/// Writes the picture as PNG, or says that it could not.
bool save(const QImage& picture, const QString& folder, const QString& name) {
    QBuffer png;
    const bool isWritten = !picture.isNull() && picture.save(&png, "PNG") &&
                           Files::write(QDir(folder).filePath(name), png.data()).has_value();
    if (!isWritten)
        Console::print("failed to render " + name);
    return isWritten;
}

QColor backgroundOf(const Framing& framing, bool dark) {
    return framing.backdrop == Framing::Backdrop::bar ? SnapshotRenderer::barBackground(dark)
                                                      : ColorTokens(dark).window();
}

/// Sizes the view and its window as the framing says.
void lay(QQuickWindow& window, QQuickItem& view, const Framing& framing) {
    if (!framing.size.isEmpty()) {
        view.setPosition({0, 0});
        view.setSize(framing.size);
        window.resize(framing.size.toSize());
        return;
    }
    view.setPosition({framing.margin, framing.margin});
    // A view that sets its own size has no implicit one.
    if (view.implicitWidth() > 0 && view.implicitHeight() > 0)
        view.setSize({view.implicitWidth(), view.implicitHeight()});
    window.resize((view.size() + QSizeF(2 * framing.margin, 2 * framing.margin)).toSize().expandedTo({1, 1}));
}

/// The view in a window of its own, far from any screen, drawn once it has settled.
QImage draw(StagedView staged, bool dark, std::chrono::milliseconds settle) {
    QQuickItem& view = *staged.view;
    QQuickWindow window;
    window.setFlag(Qt::FramelessWindowHint);
    window.setColor(backgroundOf(staged.framing, dark));
    window.setPosition(-20000, -20000);
    view.setParentItem(window.contentItem());
    const auto relayout = [&] { lay(window, view, staged.framing); };
    QObject::connect(&view, &QQuickItem::implicitWidthChanged, &window, relayout);
    QObject::connect(&view, &QQuickItem::implicitHeightChanged, &window, relayout);
    relayout();
    window.show();
    if (staged.shown)
        staged.shown();
    Console::pumpFor(settle);
    // Qt 6.4 can lose a change of size inside nested layouts; arranging them afresh at another width finds it. A view
    // that sets its own width gets it back, as the layout would not give it.
    const qreal width = view.width();
    view.setWidth(width + 1);
    window.grabWindow();
    view.setWidth(width);
    relayout();
    QImage picture = window.grabWindow();
    window.hide();
    staged.view.reset(); // Before its window.

    const QSize expected = window.size() * SnapshotRenderer::scale;
    if (picture.size() != expected)
        return {};
    picture.setDevicePixelRatio(1);
    picture.setDotsPerMeterX(qRound(SnapshotRenderer::scale * 72 / 0.0254));
    picture.setDotsPerMeterY(picture.dotsPerMeterX());
    return picture;
}

/// The tray's glyph at its real size, from its 1× and 2× drawings, on a light and on a dark bar.
QImage menuBarPreview(const MascotIcons& icons) {
    const QImage glyphs[] = {icons.glyph(18, 1), icons.glyph(18, 2)};
    if (glyphs[0].isNull() || glyphs[1].isNull())
        return {};
    constexpr int cell = 144;
    QImage sheet(4 * cell, cell, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    for (int index = 0; index < 4; ++index) {
        const bool isDarkBar = index >= 2;
        QImage ink(cell, cell, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        QPainter inking(&ink);
        inking.setRenderHint(QPainter::SmoothPixmapTransform, false); // Each pixel of the glyph stays a block.
        inking.drawImage(QRect(0, 0, cell, cell), glyphs[index % 2]);
        inking.setCompositionMode(QPainter::CompositionMode_SourceIn);
        inking.fillRect(ink.rect(), isDarkBar ? Qt::white : Qt::black);
        inking.end();
        const QRect place(index * cell, 0, cell, cell);
        painter.fillRect(
            place, QColor::fromRgbF(isDarkBar ? 0.15F : 0.93F, isDarkBar ? 0.15F : 0.93F, isDarkBar ? 0.15F : 0.93F));
        painter.drawImage(place, ink);
    }
    return sheet;
}

int writeArtwork(const QString& folder) {
    const MascotIcons icons;
    const std::pair<QString, QImage> files[] = {
        {"lineart_transparent.png", MascotAssetProcessor::shared().transparentLineArt()},
        {"app_icon_512.png", icons.appIconImage(512)},
        {"menubar_glyph_preview.png", menuBarPreview(icons)},
        {"avatar_light.png", icons.adaptiveMascotAvatar(ColorScheme::light, 72, 2)},
        {"avatar_dark.png", icons.adaptiveMascotAvatar(ColorScheme::dark, 72, 2)},
    };
    return static_cast<int>(
        std::ranges::count_if(files, [&folder](const auto& file) { return !save(file.second, folder, file.first); }));
}

} // namespace

QColor SnapshotRenderer::barBackground(bool dark) {
    return dark ? QColor::fromRgbF(0.12F, 0.13F, 0.15F) : QColor::fromRgbF(0.86F, 0.87F, 0.89F);
}

int SnapshotRenderer::renderAll(const QString& folder) {
    auto& settings = AppSettings::shared();
    auto& permissions = PermissionManager::shared();
    const BrainTier selectedBrain = settings.selectedBrain();
    const QSet<QString> allowList = permissions.selectedApps();

    int failures = 0;
    for (const SnapshotPass& pass : {SnapshotPass{false, "light"}, SnapshotPass{true, "dark"}}) {
        Appearance::shared().forceScheme(pass.dark ? ColorScheme::dark : ColorScheme::light);
        for (const CatalogueEntry& entry : snapshotCatalogue()) {
            if (entry.step) {
                entry.step();
                continue;
            }
            StagedView staged = entry.stage(pass);
            const QString name = entry.prefix + pass.suffix + ".png";
            const QImage picture = staged.view ? draw(std::move(staged), pass.dark, entry.settle) : QImage();
            failures += save(picture, folder, name) ? 0 : 1;
        }
    }
    failures += writeArtwork(folder);

    // The run stores nothing, and leaves the running choices as it found them too.
    settings.setSelectedBrain(selectedBrain);
    permissions.setSelectedApps(allowList);
    return failures;
}
