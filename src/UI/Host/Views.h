#pragma once

#include <QQmlEngine>
#include <QVariantMap>

#include <future>
#include <memory>

/// Makes QML views, all in one engine.
namespace Views {

QQmlEngine& engine();

/// Qt Quick ends the program when its first window finds no OpenGL, so without it the views draw in software. Where
/// OpenGL itself is drawn in software, as on a machine without a graphics card, Qt Quick's own software renderer is
/// chosen too: it repaints only what changed, where OpenGL draws the whole window for each frame. Loading the driver
/// takes a while, so it looks on a thread of its own while the program starts: wait for the result before any window
/// is made. A backend that the environment chose is left alone.
[[nodiscard]] std::future<void> chooseRenderer();

/// Whether `chooseRenderer` chose to draw without OpenGL: Qt Quick 3D cannot draw then.
bool drawsInSoftware();

/// Whether an OpenGL renderer's name is that of a rasterizer that runs on the processor.
bool isSoftwareRasterizer(const QString& renderer);

/// Makes the view named by its folder and file, such as "CommandBar/CommandBarView", with its required properties.
/// A view that cannot be made is logged and gives null.
std::unique_ptr<QObject> createObject(const QString& view, const QVariantMap& properties = {});

/// `Views::create<QQuickWindow>("Settings/SettingsWindow", {{"model", QVariant::fromValue(&model)}})`
template <typename T>
std::unique_ptr<T> create(const QString& view, const QVariantMap& properties = {}) {
    auto object = createObject(view, properties);
    return std::unique_ptr<T>(qobject_cast<T*>(object.get()) ? static_cast<T*>(object.release()) : nullptr);
}

} // namespace Views
