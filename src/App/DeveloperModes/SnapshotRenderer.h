#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>

/// How a shot lays its view out, and on what.
struct Framing {
    enum class Backdrop { bar, window };

    QSizeF size;      ///< Of the whole shot; empty for the view's own size and the margins.
    qreal margin = 0; ///< Around a view of its own size.
    Backdrop backdrop = Backdrop::window;

    /// At its own size, on the command bar's backdrop.
    static Framing bar(qreal margin = 24) { return {{}, margin, Backdrop::bar}; }
    /// A page, as wide as the settings window.
    static Framing settings(qreal height) { return {{640, height}}; }
    static Framing fixed(QSizeF size) { return {size}; }
    static Framing fitting() { return {}; }
};

/// A view ready to be drawn, with whatever it is a view of. The view goes first.
struct StagedView {
    std::unique_ptr<QObject> keep; ///< Owns the models, as children.
    std::unique_ptr<QQuickItem> view;
    Framing framing;
    std::function<void()> shown{}; ///< Once the view is in its window.
};

/// Draws the demonstration screens into PNG files, once light and once dark, without showing a window.
namespace SnapshotRenderer {

/// Pixels per point of every screenshot.
inline constexpr int scale = 2;

/// Renders every screenshot and artwork file into the folder, and leaves every stored choice as it was. Gives the
/// number of files that could not be written, each of which it reported.
int renderAll(const QString& folder);

/// The backdrop of the command-bar shots.
QColor barBackground(bool dark);

} // namespace SnapshotRenderer
