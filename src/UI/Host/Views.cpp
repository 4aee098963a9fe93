/*
 * Decides how Qt Quick will draw and then makes views from the QML in the program's resources. The
 * probe for OpenGL runs on its own thread and leaves its result in Qt's graphics setting and in a
 * flag; its future has to be waited for before the first window, because the setting has no effect
 * on the scene graph after that. Views come from one engine, set up when it is first asked for.
 */
#include "UI/Host/Views.h"

#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>

#include <atomic>

LOG_CATEGORY(lcViews, "views")

bool Views::isSoftwareRasterizer(const QString& renderer) {
    // Mesa's llvmpipe, softpipe and swrast, and the rasterizer that stands in for a graphics card on Windows' Linux.
    static const QStringList rasterizers{"llvmpipe", "softpipe", "software rasterizer", "swrast",
                                         "basic render driver"};
    // Looks for part of the name, since drivers add details: "llvmpipe (LLVM, 256 bits)" matches.
    return std::ranges::any_of(rasterizers,
                               [&](const QString& name) { return renderer.contains(name, Qt::CaseInsensitive); });
}

namespace {

// Atomic because the probe's thread writes it while other threads may read it.
std::atomic<bool> isDrawingInSoftware = false;

void drawInSoftware() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    isDrawingInSoftware = true;
}

/// The name of the context's renderer, empty where it cannot be read. X makes an offscreen surface without a window, as
/// any thread may; elsewhere it can be a hidden window, which only the main thread may make, so it is not asked there.
QString rendererName(QOpenGLContext& context) {
    if (QGuiApplication::platformName() != "xcb")
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    // The name can be asked for only while the context is current. A null answer becomes an empty
    // string, which matches no rasterizer.
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    context.doneCurrent();
    return QString::fromLatin1(name);
}

} // namespace

// Until the future from chooseRenderer() is ready, false may only mean that the probe has not
// finished.
bool Views::drawsInSoftware() {
    return isDrawingInSoftware;
}

std::future<void> Views::chooseRenderer() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) {
        // A future that is ready at once, so the caller waits in the same way whether or not there
        // was a probe.
        std::promise<void> chosen;
        chosen.set_value();
        return chosen.get_future();
    }
    // The destructor of a future from std::async waits for its task, so dropping the result would
    // block right there, and the probe would save no time.
    return std::async(
        std::launch::async, [] {
            QElapsedTimer clock;
            clock.start();
            // Created, made current and destroyed on this thread, as a context belongs to the
            // thread it lives in.
            QOpenGLContext probe;
            if (!probe.create()) {
                drawInSoftware();
                qCInfo(lcViews)
                    << "OpenGL is not available on this desktop. Velmora draws without it, and shows no 3D views.";
                return;
            }
            const QString renderer = rendererName(probe);
            qCDebug(lcViews) << "OpenGL found in" << clock.elapsed() << "ms:" << renderer;
            // Where the name could not be read it is empty, and OpenGL stays in use.
            if (isSoftwareRasterizer(renderer)) {
                drawInSoftware();
                qCInfo(lcViews).noquote()
                    << "OpenGL draws in software here (" + renderer +
                           "), so Velmora draws its windows without it, repainting only what "
                           "changes, and shows no 3D views. QSG_RHI_BACKEND=opengl draws them with it.";
            }
        });
}

QQmlEngine& Views::engine() {
    // The static's initialiser runs once, at the first call. The style has to be set before any
    // QML that imports Controls is loaded, so it comes before the engine exists.
    static auto& instance = []() -> QQmlEngine& {
        QQuickStyle::setStyle("Basic");
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering); // Crisper at small sizes.
        auto& engine = makeProcessInstance<QQmlEngine>();
        engine.addImportPath(":/qt/qml");
        return engine;
    }();
    return instance;
}

std::unique_ptr<QObject> Views::createObject(const QString& view, const QVariantMap& properties) {
    // "CommandBar/CommandBarView" becomes "qrc:/qt/qml/Velmora/CommandBar/CommandBarView.qml".
    QQmlComponent component(&engine(), QUrl("qrc:/qt/qml/Velmora/" + view + ".qml"));
    // The properties are set during creation, as required ones must be. The object belongs to the
    // caller and outlives the component.
    std::unique_ptr<QObject> object(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    if (component.isError())
        qCWarning(lcViews).noquote() << component.errorString();
    return object;
}
