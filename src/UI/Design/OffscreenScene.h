#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QQuickRenderControl;
class QQuickWindow;
class OffscreenSceneRenderer;
struct OffscreenSceneSync;

/// A Qt Quick scene drawn on a thread of its own, and shown here as its last frame.
///
/// Qt Quick's render loop holds the main thread while a window's frame is drawn as the window grows, and at the next
/// frame of that window until the one before is done. A 3D scene's first frame can take a software rasterizer a quarter
/// of a second, as its shaders are generated and compiled; drawn in the bar, it froze the program for that long. Drawn
/// here, the main thread waits only as the scene starts (some milliseconds) and while the scene's changes are copied
/// for drawing, and a frame that is asked for while one is drawn waits for it instead of the main thread. The scene's
/// items live on the main thread, so bindings to the items around work as anywhere else; input is for the items around
/// to handle.
class OffscreenScene : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The scene's file, made once, as this item is complete, with `properties` as its initial ones.
    Q_PROPERTY(QUrl source MEMBER m_source)
    Q_PROPERTY(QVariantMap properties MEMBER m_properties)
    Q_PROPERTY(QQuickItem* scene READ scene CONSTANT)
    /// True once a frame is shown.
    Q_PROPERTY(bool isDrawn READ isDrawn NOTIFY isDrawnChanged)
    /// True when the scene could not be made or drawn: no OpenGL, or a fault in its file.
    Q_PROPERTY(bool hasFailed READ hasFailed NOTIFY hasFailedChanged)

public:
    explicit OffscreenScene(QQuickItem* parent = nullptr);
    ~OffscreenScene() override;

    QQuickItem* scene() const { return m_scene.get(); }
    bool isDrawn() const { return !m_frame.isNull(); }
    bool hasFailed() const { return m_hasFailed; }

Q_SIGNALS:
    void isDrawnChanged();
    void hasFailedChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

private:
    void makeScene();
    void start();
    void fail(const QString& reason);
    void scheduleFrame();
    void drawFrame();
    void showFrame(const QImage& frame);
    QSize pixelSize() const;

    QUrl m_source;
    QVariantMap m_properties;
    std::unique_ptr<OffscreenSceneSync> m_sync;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QQuickRenderControl> m_control;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_scene;
    QThread m_thread;
    QPointer<OffscreenSceneRenderer> m_renderer;
    QTimer m_frameTimer;
    QImage m_frame;
    bool m_isReady = false;
    bool m_isDrawing = false;
    bool m_needsFrame = false;
    bool m_hasNewFrame = false;
    bool m_hasFailed = false;
};
