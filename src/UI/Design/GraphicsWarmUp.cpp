#include "UI/Design/GraphicsWarmUp.h"

#include "UI/Design/OffscreenScene.h"
#include "UI/Host/Views.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace {

/// Holds the scene in a window that is never shown, for its screen and pixel ratio, until the scene has drawn.
class WarmUp : public QObject {
public:
    explicit WarmUp(std::unique_ptr<OffscreenScene> scene) : QObject(qApp), m_scene(scene.release()) {
        setObjectName("graphics-warm-up");
        m_scene->setParent(this);
        m_scene->setParentItem(m_host.contentItem());
        connect(m_scene, &OffscreenScene::isDrawnChanged, this, &QObject::deleteLater, Qt::QueuedConnection);
        connect(m_scene, &OffscreenScene::hasFailedChanged, this, &QObject::deleteLater, Qt::QueuedConnection);
    }
    ~WarmUp() override { delete m_scene; } // Before the window that holds it.

private:
    QQuickWindow m_host;
    OffscreenScene* m_scene;
};

} // namespace

bool GraphicsWarmUp::start() {
    static bool isStarted = false;
    if (std::exchange(isStarted, true) || QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return false;
    auto scene = Views::create<OffscreenScene>("Design/GraphicsWarmUp");
    if (!scene || scene->hasFailed())
        return false;
    new WarmUp(std::move(scene));
    return true;
}
