#include "UI/Host/Views.h"

#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QElapsedTimer>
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
    return std::ranges::any_of(rasterizers,
                               [&](const QString& name) { return renderer.contains(name, Qt::CaseInsensitive); });
}

namespace {

std::atomic<bool> isDrawingInSoftware = false;

void drawInSoftware() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    isDrawingInSoftware = true;
}

} // namespace

bool Views::drawsInSoftware() {
    return isDrawingInSoftware;
}

std::future<void> Views::chooseRenderer() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")) {
        std::promise<void> chosen;
        chosen.set_value();
        return chosen.get_future();
    }
    return std::async(
        std::launch::async, [] {
            QElapsedTimer clock;
            clock.start();
            QOpenGLContext probe;
            QOffscreenSurface surface;
            surface.setFormat(probe.format());
            surface.create();
            if (!probe.create()) {
                drawInSoftware();
                qCInfo(lcViews)
                    << "OpenGL is not available on this desktop. Velmora draws without it, and shows no 3D views.";
                return;
            }
            const QString renderer =
                probe.makeCurrent(&surface)
                    ? QString::fromLatin1(reinterpret_cast<const char*>(probe.functions()->glGetString(GL_RENDERER)))
                    : QString();
            probe.doneCurrent();
            qCDebug(lcViews) << "OpenGL found in" << clock.elapsed() << "ms:" << renderer;
            if (isSoftwareRasterizer(renderer)) {
                drawInSoftware();
                qCInfo(lcViews).noquote()
                    << "OpenGL draws in software here (" + renderer +
                           "), so Velmora draws its windows without it, repainting only what changes, and shows no 3D "
                           "views. QSG_RHI_BACKEND=opengl draws them with it.";
            }
        });
}

QQmlEngine& Views::engine() {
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
    QQmlComponent component(&engine(), QUrl("qrc:/qt/qml/Velmora/" + view + ".qml"));
    std::unique_ptr<QObject> object(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    if (component.isError())
        qCWarning(lcViews).noquote() << component.errorString();
    return object;
}
