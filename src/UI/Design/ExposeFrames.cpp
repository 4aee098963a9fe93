#include "UI/Design/ExposeFrames.h"

#include "UI/Design/DS.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>
#include <memory>
#include <vector>

namespace {

/// How far a window is drawn for its exposes, shared with its render thread.
class Exposure : public QObject {
public:
    enum State { offScreen, exposing, drawn };
    std::atomic<State> state = offScreen;

    static Exposure& of(QQuickWindow& window) {
        if (auto* exposure = window.findChild<Exposure*>(name, Qt::FindDirectChildrenOnly))
            return *exposure;
        return *new Exposure(window);
    }

private:
    static constexpr const char* name = "velmora-exposure";

    explicit Exposure(QQuickWindow& window) : QObject(&window) {
        setObjectName(name);
        // Direct: the frame is swapped on the render thread, and Qt holds the main thread until the swap of a frame
        // drawn for an expose. A frame swapped once the window has gone off screen does not count.
        connect(
            &window, &QQuickWindow::frameSwapped, this,
            [this] {
                State expected = exposing;
                state.compare_exchange_strong(expected, drawn);
            },
            Qt::DirectConnection);
    }
};

class RepeatedExposes : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Expose && type != QEvent::Show && type != QEvent::Hide && type != QEvent::PlatformSurface)
            return false;
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (!window)
            return false;
        Exposure& exposure = Exposure::of(*window);
        // Each show is drawn as the first, whatever came while the window was hidden.
        if (type != QEvent::Expose || !window->isExposed()) {
            exposure.state = Exposure::offScreen;
            return false;
        }
        // Until a frame drawn for an expose is on screen, Qt draws the window for an expose or not at all.
        if (exposure.state != Exposure::drawn) {
            exposure.state = Exposure::exposing;
            return false;
        }
        window->update();
        return true;
    }
};

/// Whether a bare frame of the window shows as it should: without a compositor, a translucent window's bare frame
/// would show black.
bool showsBare(const QQuickWindow& window) {
    return window.color().alpha() == 255 || DS::hasCompositor();
}

/// What is typed into a window while its content is held back, kept for the content: a user who presses the shortcut
/// and types at once, on a busy machine, types before the first frame is on screen.
class KeptKeys : public QObject {
public:
    explicit KeptKeys(QQuickWindow& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod)
            return false;
        m_kept.emplace_back(event->clone());
        return true;
    }

    /// Gives the kept keys to the window, which now hands them to its content, and ends keeping them. Only an active
    /// window gives its content the keyboard, so the keys wait until the window is active.
    void giveBack(QQuickWindow& window) {
        if (!window.isActive()) {
            connect(&window, &QWindow::activeChanged, this, [this, &window] {
                if (window.isActive())
                    giveBack(window);
            });
            return;
        }
        window.removeEventFilter(this);
        for (const auto& event : std::exchange(m_kept, {}))
            QCoreApplication::sendEvent(&window, event.get());
        deleteLater();
    }

private:
    std::vector<std::unique_ptr<QEvent>> m_kept;
};

/// Calls `then` on the main thread once the window has swapped its next frame.
template <typename Then>
void afterNextFrame(QQuickWindow& window, QObject* context, Then then) {
    // Queued: the frame is swapped on the render thread, and the content changes between frames.
    QObject::connect(&window, &QQuickWindow::frameSwapped, context, then,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace

void ExposeFrames::holdBackContent(QQuickWindow& window, QQuickItem& content) {
    if (window.isExposed() || !showsBare(window)) {
        content.setParentItem(window.contentItem());
        return;
    }
    auto* keys = new KeptKeys(window);
    afterNextFrame(window, &window, [window = &window, content = QPointer(&content), keys] {
        if (content)
            content->setParentItem(window->contentItem());
        keys->giveBack(*window);
    });
}

void ExposeFrames::drawFirstFrameBare(QQuickWindow& window) {
    if (window.isExposed() || !showsBare(window))
        return;
    QQuickItem* content = window.contentItem();
    content->setOpacity(0);
    afterNextFrame(window, content, [content] { content->setOpacity(1); });
}

void ExposeFrames::drawRepeatsWithoutWaiting() {
    static bool isInstalled = false;
    if (!std::exchange(isInstalled, true))
        qApp->installEventFilter(new RepeatedExposes(qApp));
}
