#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>

#include <memory>

/// How a shot lays its view out, and on what.
struct Framing {
    enum class Kind {
        bar,      ///< At its implicit size, `margin` from each edge, on the bar's backdrop.
        settings, ///< A page, as wide as the settings window and `height` high.
        fitting,  ///< At its implicit size, on the window colour.
    };

    Kind kind = Kind::fitting;
    qreal margin = 0;
    qreal height = 0;

    static Framing bar(qreal margin = 24) { return {Kind::bar, margin}; }
    static Framing settings(qreal height) { return {Kind::settings, 0, height}; }
    static Framing fitting() { return {}; }
};

/// A view ready to be drawn, with whatever it is a view of. The view goes first.
struct StagedView {
    std::unique_ptr<QObject> keep; ///< Owns the models, as children.
    std::unique_ptr<QQuickItem> view;
    Framing framing;
};

/// Draws the demonstration screens into PNG files, once light and once dark, without showing a window.
namespace SnapshotRenderer {

/// Pixels per point of every screenshot.
inline constexpr int scale = 2;

inline constexpr qreal settingsWidth = 640;

/// Renders every screenshot and artwork file into the folder, and leaves every stored choice as it was. Gives the
/// number of files that could not be written, each of which it reported.
int renderAll(const QString& folder);

/// The backdrop of the command-bar shots.
QColor barBackground(bool dark);

} // namespace SnapshotRenderer
