/*
 * Draws a QML scene into a texture on a render thread and paints the image read back from it as
 * this item's content. A change in the scene starts a timer; as it fires, the main thread polishes
 * the scene, posts a draw to the renderer and waits until the changes are copied. The renderer
 * then draws alone and posts the image back, and the window's scene graph takes it as a texture.
 * One frame is in flight at a time. Setup happens on the main thread, which also takes the
 * graphics context back at the end.
 */
#include "UI/Design/OffscreenScene.h"

#include "Support/Log.h"

#include <QMutex>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QWaitCondition>
#include <QtMath>

LOG_CATEGORY(lcScene, "scene")

/// The main thread waits on it while the render thread copies the scene's changes.
struct OffscreenSceneSync {
    QMutex mutex;
    QWaitCondition synced;
};

namespace {

/// Tells Qt Quick which window the scene shows in, for its pixel ratio and screen.
class SceneRenderControl : public QQuickRenderControl {
public:
    explicit SceneRenderControl(QWindow* shownIn) : m_shownIn(shownIn) {}
    QWindow* renderWindow(QPoint* offset) override {
        if (offset)
            *offset = {};
        return m_shownIn;
    }

private:
    // Becomes null when that window is destroyed, so Qt Quick is never handed a dangling one.
    QPointer<QWindow> m_shownIn;
};

} // namespace

/// Lives on the render thread: draws into a texture of its own and reads each frame back.
class OffscreenSceneRenderer : public QObject {
public:
    OffscreenSceneRenderer(QOpenGLContext& context, QOffscreenSurface& surface, QQuickRenderControl& control,
                           QQuickWindow& window, OffscreenSceneSync& sync)
        : m_context(context), m_surface(surface), m_control(control), m_window(window), m_sync(sync) {}

    /// Copies the scene while the main thread waits, then draws it without holding that thread.
    QImage draw(QSize size) {
        {
            QMutexLocker lock(&m_sync.mutex);
            const bool hasTarget = m_context.makeCurrent(&m_surface) && ensureTarget(size);
            if (hasTarget) {
                m_control.beginFrame();
                m_control.sync();
            }
            // Wakes the main thread on failure too: it waits without a time limit and would hang
            // otherwise.
            m_sync.synced.wakeOne();
            if (!hasTarget)
                return {};
        }
        // Works on the copied state, so the main thread may change items meanwhile.
        m_control.render();
        m_control.endFrame();
        return readBack();
    }

    /// Ends drawing and hands the context back to the main thread, which stops the scene.
    void release(QThread* mainThread) {
        // Must run on the render thread: a context can be moved only from the thread it belongs
        // to, and not while it is current.
        if (QOpenGLContext::currentContext() == &m_context)
            m_context.doneCurrent();
        m_context.moveToThread(mainThread);
    }

    /// On the main thread, once the render thread has let the context go: the offscreen surface that Qt made as the
    /// scene started is deleted here.
    void stop() {
        // Graphics resources can be freed only while their context is current, so both steps
        // depend on it.
        if (m_context.makeCurrent(&m_surface)) {
            m_control.invalidate();
            deleteTarget();
            m_context.doneCurrent();
        }
    }

private:
    // Needs the context current and the main thread waiting, since it changes the window's render
    // target as well. Frames of one size reuse the texture; going from 200 by 200 to 300 by 200
    // replaces both the texture and its framebuffer.
    bool ensureTarget(QSize size) {
        if (size == m_size && m_texture != 0)
            return true;
        deleteTarget();
        QOpenGLFunctions& gl = *m_context.functions();
        gl.glGenTextures(1, &m_texture);
        gl.glBindTexture(GL_TEXTURE_2D, m_texture);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        gl.glGenFramebuffers(1, &m_framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        const bool isComplete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_context.defaultFramebufferObject());
        if (!isComplete) {
            deleteTarget();
            return false;
        }
        m_size = size;
        m_window.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(m_texture, size));
        return true;
    }

    // Needs the context current. It may be called when nothing was made: 0 names no object and is
    // skipped.
    void deleteTarget() {
        QOpenGLFunctions& gl = *m_context.functions();
        if (m_framebuffer != 0)
            gl.glDeleteFramebuffers(1, &m_framebuffer);
        if (m_texture != 0)
            gl.glDeleteTextures(1, &m_texture);
        m_framebuffer = m_texture = 0;
        m_size = {};
    }

    // Reading the pixels waits for the drawing to finish, which costs time on this thread and not
    // on the main one.
    QImage readBack() {
        if (!m_context.makeCurrent(&m_surface))
            return {};
        // Four bytes a pixel leave no padding at a row's end, so the image matches OpenGL's
        // default packing: 101 pixels take 404 bytes in both.
        QImage frame(m_size, QImage::Format_RGBA8888_Premultiplied);
        QOpenGLFunctions& gl = *m_context.functions();
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        gl.glReadPixels(0, 0, m_size.width(), m_size.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_context.defaultFramebufferObject());
        // OpenGL's rows run from the bottom.
        return frame.mirrored();
    }

    // These belong to the OffscreenScene, whose destructor deletes this renderer before any of
    // them.
    QOpenGLContext& m_context;
    QOffscreenSurface& m_surface;
    QQuickRenderControl& m_control;
    QQuickWindow& m_window;
    OffscreenSceneSync& m_sync;
    QSize m_size;
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
};

OffscreenScene::OffscreenScene(QQuickItem* parent)
    : QQuickItem(parent), m_sync(std::make_unique<OffscreenSceneSync>()) {
    // Without this flag Qt Quick would not call updatePaintNode.
    setFlag(ItemHasContents);
    m_thread.setObjectName("Velmora scene");
    m_frameTimer.setSingleShot(true);
    // Fires on the next pass of the event loop, so a burst of change signals leads to one frame,
    // drawn after the code that made the changes has returned.
    m_frameTimer.setInterval(0);
    connect(&m_frameTimer, &QTimer::timeout, this, &OffscreenScene::drawFrame);
}

OffscreenScene::~OffscreenScene() {
    m_frameTimer.stop();
    if (m_renderer) {
        // Waits for a frame that is being drawn: its scene is about to go.
        QMetaObject::invokeMethod(
            m_renderer, [renderer = m_renderer.data()] { renderer->release(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
        m_renderer->stop();
    }
    // If the scene never started, there is no renderer, and both calls return at once. Otherwise
    // the thread has to end before the renderer that lives on it is deleted from here; the objects
    // that the renderer refers to go last.
    m_thread.quit();
    m_thread.wait();
    delete m_renderer.data();
    m_scene.reset();
    m_window.reset();
    m_control.reset();
    m_context.reset();
    m_surface.reset();
}

void OffscreenScene::componentComplete() {
    QQuickItem::componentComplete();
    // Comes first, as start() does nothing without a scene. If the window or a size is still
    // missing, the two handlers below try again.
    makeScene();
    start();
}

void OffscreenScene::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange && data.window)
        start();
}

void OffscreenScene::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_scene)
        m_scene->setSize(newGeometry.size());
    if (m_window) {
        m_window->setGeometry(0, 0, qCeil(newGeometry.width()), qCeil(newGeometry.height()));
        scheduleFrame();
    }
    // An item that was empty until now could not start, so each change of size tries again; once
    // started, this does nothing.
    start();
}

void OffscreenScene::makeScene() {
    // An item that was not made by a QML engine has none.
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || m_source.isEmpty())
        return fail("The scene has no file to be made from.");
    QQmlComponent component(engine, qmlContext(this)->resolvedUrl(m_source), QQmlComponent::PreferSynchronous);
    // Qt makes nothing of a file that failed to load, but crashes trying.
    if (!component.isReady())
        return fail(component.isError() ? component.errorString() : "The scene's file did not load at once.");
    // A file whose root is not an item still yields an object. The cast then gives null, and the
    // object is deleted here because nothing else owns it.
    QObject* made = component.createWithInitialProperties(m_properties, qmlContext(this));
    m_scene.reset(qobject_cast<QQuickItem*>(made));
    if (!m_scene) {
        delete made;
        return fail(component.errorString());
    }
    m_scene->setSize(size());
}

void OffscreenScene::start() {
    // Called whenever a condition may have come true, and passes this line once they all hold.
    // m_control marks a start already made, m_hasFailed one that must not be tried again.
    if (m_control || m_hasFailed || !m_scene || !window() || pixelSize().isEmpty())
        return;
    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(QSurfaceFormat::defaultFormat());
    if (!m_context->create())
        return fail("No OpenGL context could be made for the scene.");
    m_surface = std::make_unique<QOffscreenSurface>();
    // Takes the format that the context really got, which can differ from the one asked for.
    m_surface->setFormat(m_context->format());
    m_surface->create();
    if (!m_surface->isValid())
        return fail("No offscreen surface could be made for the scene.");

    m_control = std::make_unique<SceneRenderControl>(window());
    m_window = std::make_unique<QQuickWindow>(m_control.get());
    m_window->setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(m_context.get()));
    // Qt's own offscreen surface takes the window's format; one that the context does not match cannot be made current
    // with it on EGL.
    m_window->setFormat(m_context->format());
    m_window->setColor(Qt::transparent);
    m_window->setGeometry(0, 0, qCeil(width()), qCeil(height()));
    m_scene->setParentItem(m_window->contentItem());
    connect(m_control.get(), &QQuickRenderControl::renderRequested, this, &OffscreenScene::scheduleFrame);
    connect(m_control.get(), &QQuickRenderControl::sceneChanged, this, &OffscreenScene::scheduleFrame);

    // Here, not on the render thread: Qt makes an offscreen surface of its own as the scene starts, and deletes it as
    // it stops, and on Wayland that is a hidden window, which only the main thread may make.
    const bool isStarted = m_context->makeCurrent(m_surface.get()) && m_control->initialize();
    // A context that is still current here could not be moved to the render thread below.
    if (QOpenGLContext::currentContext() == m_context.get())
        m_context->doneCurrent();
    if (!isStarted)
        return fail("The scene could not start drawing.");

    // Has no parent, since Qt does not move an object with a parent to another thread; the
    // destructor deletes it.
    auto* renderer = new OffscreenSceneRenderer(*m_context, *m_surface, *m_control, *m_window, *m_sync);
    m_renderer = renderer;
    m_context->moveToThread(&m_thread);
    renderer->moveToThread(&m_thread);
    m_control->prepareThread(&m_thread);
    m_thread.start();
    // Set last: until then, drawFrame ignores requests that the setup itself causes.
    m_isReady = true;
    scheduleFrame();
}

// Final: afterwards neither start() nor drawFrame() does anything, and a frame already shown
// stays. Each reason is logged, but the signal is sent once.
void OffscreenScene::fail(const QString& reason) {
    qCWarning(lcScene).noquote() << reason;
    if (!std::exchange(m_hasFailed, true))
        Q_EMIT hasFailedChanged();
}

void OffscreenScene::scheduleFrame() {
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

void OffscreenScene::drawFrame() {
    if (!m_isReady || m_hasFailed)
        return;
    // Requests during a slow frame are merged: however many come, showFrame schedules one more.
    if (m_isDrawing) {
        m_needsFrame = true;
        return;
    }
    const QSize size = pixelSize();
    if (size.isEmpty())
        return;
    m_isDrawing = true;
    m_needsFrame = false;
    // Has to happen on the main thread before the copy, so that the layout is settled when the
    // renderer reads it.
    m_control->polishItems();
    // Locked before the draw is posted, and given up only inside wait(). The renderer needs the
    // same lock before it can wake this thread, so the wake cannot come too early and be lost.
    QMutexLocker lock(&m_sync->mutex);
    QMetaObject::invokeMethod(m_renderer, [this, renderer = m_renderer.data(), size] {
        const QImage frame = renderer->draw(size);
        // Runs showFrame on the main thread, later. If the item is destroyed first, Qt drops the
        // call.
        QMetaObject::invokeMethod(this, [this, frame] { showFrame(frame); });
    });
    m_sync->synced.wait(&m_sync->mutex);
}

void OffscreenScene::showFrame(const QImage& frame) {
    m_isDrawing = false;
    if (frame.isNull()) {
        fail("The scene could not draw a frame.");
        return;
    }
    // Read before m_frame is replaced, because isDrawn() looks at m_frame.
    const bool wasDrawn = isDrawn();
    m_frame = frame;
    m_frame.setDevicePixelRatio(window() ? window()->effectiveDevicePixelRatio() : 1);
    m_hasNewFrame = true;
    update();
    if (!wasDrawn)
        Q_EMIT isDrawnChanged();
    if (std::exchange(m_needsFrame, false))
        scheduleFrame();
}

// In device pixels, rounded to the nearest: 100.4 by 50 at a ratio of 1.5 is 150.6 by 75, so 151
// by 75. Empty without a window, which keeps the scene from starting or drawing.
QSize OffscreenScene::pixelSize() const {
    return window() ? (size() * window()->effectiveDevicePixelRatio()).toSize() : QSize();
}

// Runs while Qt holds the main thread, so m_frame can be read without a lock.
QSGNode* OffscreenScene::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/) {
    auto* image = static_cast<QSGImageNode*>(node);
    if (m_frame.isNull()) {
        delete image;
        return nullptr;
    }
    if (!image) {
        image = window()->createImageNode();
        image->setFiltering(QSGTexture::Linear);
        // A fresh node has no texture, so the last frame is uploaded again even if it was shown
        // before.
        m_hasNewFrame = true;
    }
    if (std::exchange(m_hasNewFrame, false)) {
        // Ownership is off during the swap, and the old texture is deleted once the node has left
        // it, so it is freed exactly once. For a fresh node it is null, and deleting that does
        // nothing.
        QSGTexture* old = image->texture();
        image->setOwnsTexture(false);
        image->setTexture(window()->createTextureFromImage(m_frame, QQuickWindow::TextureHasAlphaChannel));
        image->setOwnsTexture(true);
        delete old;
    }
    // Set each time, so that a resized item stretches its last frame until one of the new size
    // arrives.
    image->setRect(boundingRect());
    return image;
}
