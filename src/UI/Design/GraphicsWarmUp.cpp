#include "UI/Design/GraphicsWarmUp.h"

#include "UI/Design/OffscreenScene.h"
#include "UI/Host/Views.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>

namespace {

/// Holds the scene in a window that is never shown, for its screen and pixel ratio, until the scene has drawn.
class WarmUp : public QObject {
public:
    explicit WarmUp(std::unique_ptr<OffscreenScene> scene) : QObject(qApp), m_scene(scene.release()) {
        setObjectName("graphics-warm-up");
        m_scene->setParent(this);
        connect(m_scene, &OffscreenScene::isDrawnChanged, this, &QObject::deleteLater, Qt::QueuedConnection);
        connect(m_scene, &OffscreenScene::hasFailedChanged, this, &QObject::deleteLater, Qt::QueuedConnection);
        // The scene starts as it is shown in the window, and can fail right there.
        m_scene->setParentItem(m_host.contentItem());
        // A program that quits before the frame is drawn lets the scene go while events still run: once the
        // application is being destroyed, the scene's drawing thread can no longer be ended, and the program hung.
        connect(qApp, &QCoreApplication::aboutToQuit, qApp, [warmUp = QPointer(this)] { delete warmUp.data(); });
    }
    ~WarmUp() override { delete m_scene; } // Before the window that holds it.

private:
    QQuickWindow m_host;
    OffscreenScene* m_scene;
};

} // namespace

bool GraphicsWarmUp::start() {
    static bool isStarted = false;
    if (std::exchange(isStarted, true) || Views::drawsInSoftware() ||
        QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return false;
    auto scene = Views::create<OffscreenScene>("Design/GraphicsWarmUp");
    if (!scene || scene->hasFailed())
        return false;
    new WarmUp(std::move(scene));
    return true;
}
