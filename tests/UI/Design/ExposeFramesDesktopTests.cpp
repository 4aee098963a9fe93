/*
 * Follows windows on a real screen frame by frame, and checks when they draw, what their first
 * frame holds and whether the main thread is held up meanwhile. SlowWindow makes frames so slow
 * that waiting for one shows on a clock, and FramesWithContent records what was in place at each
 * frame. Both connect directly to the window's signals, so their handlers run on the thread that
 * draws, and what they share with the test is atomic or behind a mutex. The tests change the
 * window on the main thread and wait for the counts or notes to follow.
 */
#include "TestSupport/Testing.h"
#include "UI/Design/ExposeFrames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <atomic>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

/// A window whose every frame takes long to draw, on its render thread.
struct SlowWindow {
    // Long enough that waiting for a single frame cannot be mistaken for ordinary overhead.
    static constexpr auto frameTime = 300ms;
    QQuickWindow window;
    // Raised on the render thread and read on the main thread, hence atomic.
    std::atomic<int> frames = 0;

    SlowWindow() {
        window.resize(200, 100);
        // The direct connection keeps the sleep on the render thread. A queued one would run it on
        // the main thread and hold up the very thread the test measures.
        QObject::connect(
            &window, &QQuickWindow::beforeRendering, &window,
            [this] {
                std::this_thread::sleep_for(frameTime);
                ++frames;
            },
            Qt::DirectConnection);
    }

    // The count is taken before show(), so frames from an earlier show do not count as drawn for
    // this one.
    bool showsAndDraws() {
        const int before = frames;
        window.show();
        return QTest::qWaitForWindowExposed(&window) && waitUntil([&] { return frames > before; });
    }
};

TEST(ExposeFrames, AWindowOnScreenIsExposedAgainWithoutHoldingTheMainThreadAndStillDrawsAfterAShow) {
    ExposeFrames::drawRepeatsWithoutWaiting();
    SlowWindow slow;
    ASSERT_TRUE(slow.showsAndDraws());
    runEventLoop(2 * SlowWindow::frameTime); // Whatever frames the window manager asked for are drawn.

    // First the size the window already has, where resize() changes nothing, then a new one.
    for (const QSize size : {slow.window.size(), QSize(240, 120)}) {
        const int before = slow.frames;
        slow.window.resize(size);
        QExposeEvent expose(QRect({}, size));
        QElapsedTimer clock;
        clock.start();
        // sendEvent returns when the event has been handled, so the clock measures how long the
        // main thread is held. The limit is 150 ms, and waiting for a frame would take at least
        // 300.
        QCoreApplication::sendEvent(&slow.window, &expose);
        EXPECT_LT(clock.elapsed(), SlowWindow::frameTime.count() / 2) << size.width();
        EXPECT_TRUE(waitUntil([&] { return slow.frames > before; })) << "drawn again at " << size.width();
    }

    // Hidden or minimized, the window is drawn for its next show as for its first, however soon that comes.
    slow.window.hide();
    EXPECT_TRUE(slow.showsAndDraws());
    // The first show followed the hide at once. This one comes after the event loop has run for a
    // while, so the hide has had time to take effect.
    slow.window.hide();
    runEventLoop(100ms);
    EXPECT_TRUE(slow.showsAndDraws());
    slow.window.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return !slow.window.isExposed(); }));
    // Counted once the window is no longer exposed, so a higher count later means a frame for the
    // restored window.
    const int minimized = slow.frames;
    slow.window.showNormal();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&slow.window));
    EXPECT_TRUE(waitUntil([&] { return slow.frames > minimized; }));
}

/// Notes for each frame, on the render thread as the frame's hand-over ends while the main thread waits, whether the
/// content was drawn.
struct FramesWithContent {
    QMutex mutex;
    QList<bool> frames;

    // The lambda keeps its own copy of isDrawn, because the function passed in may be a temporary
    // that is gone before the first frame.
    FramesWithContent(QQuickWindow& window, const std::function<bool()>& isDrawn) {
        QObject::connect(
            &window, &QQuickWindow::afterSynchronizing, &window,
            [this, isDrawn] {
                const QMutexLocker lock(&mutex);
                frames.push_back(isDrawn());
            },
            Qt::DirectConnection);
    }

    // Gives back a copy, so the caller can look through it without the lock while more frames are
    // noted.
    QList<bool> noted() {
        const QMutexLocker lock(&mutex);
        return frames;
    }
};

TEST(ExposeFrames, AWindowDrawsItsFirstFrameBareAndItsContentOnTheNext) {
    QQuickWindow window;
    window.resize(200, 100);
    QQuickItem content;
    // Asks for the focus before the item has a window. It can become active focus only once the
    // content is in one.
    content.setFocus(true);
    FramesWithContent frames(window, [&] { return content.parentItem() != nullptr; });

    ExposeFrames::holdBackContent(window, content);
    EXPECT_EQ(content.parentItem(), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitUntil([&] { return content.parentItem() == window.contentItem(); }));
    window.contentItem()->update();
    ASSERT_TRUE(waitUntil([&] { return !frames.noted().isEmpty() && frames.noted().back(); }));
    // The oldest note must be a frame without the content, while the newest, awaited above, has
    // it.
    EXPECT_FALSE(frames.noted().front());
    EXPECT_TRUE(waitUntil([&] { return content.hasActiveFocus(); })) << "It takes the keyboard once it is in";

    // A window on screen takes content in at once.
    QQuickItem more;
    ExposeFrames::holdBackContent(window, more);
    EXPECT_EQ(more.parentItem(), window.contentItem());
}

/// Content that notes what is typed into it.
struct TypedInto : QQuickItem {
    QString typed;
    // Adds text on a press and not on a release, so a typed letter is noted once.
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

TEST(ExposeFrames, KeysTypedBeforeTheContentIsInReachItInTheirOrder) {
    QQuickWindow window;
    window.resize(200, 100);
    TypedInto content;
    content.setFocus(true);
    ExposeFrames::holdBackContent(window, content);
    window.show();

    // Sends a press and a release for each character to the window, not to the item, as the item
    // is not in it yet. The key code is unknown, so just the text tells the letters apart.
    const auto type = [&](const QString& text) {
        for (const QChar character : text) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, character);
                QCoreApplication::sendEvent(&window, &key);
            }
        }
    };
    // The events are sent directly, without a turn of the event loop, so the content cannot have
    // been put in between.
    type("Check");
    ASSERT_EQ(content.parentItem(), nullptr) << "typed before the first frame";
    ASSERT_TRUE(waitUntil([&] { return content.parentItem() == window.contentItem(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The early keys arrive some time after the content is in, so they are awaited. The later ones
    // reach it during the call and need no wait.
    EXPECT_TRUE(waitUntil([&] { return content.typed == "Check"; })) << content.typed.toStdString();
    type(" it");
    EXPECT_EQ(content.typed, "Check it");
}

TEST(ExposeFrames, AWindowWithItsContentInItDrawsItsFirstFrameTransparent) {
    QQuickWindow window;
    window.resize(200, 100);
    QQuickItem content(window.contentItem());
    // The content is in the window from the start, so here a frame counts as drawn with it when
    // the root item is fully opaque.
    FramesWithContent frames(window, [&] { return window.contentItem()->opacity() == 1; });

    ExposeFrames::drawFirstFrameBare(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitUntil([&] { return !frames.noted().isEmpty() && frames.noted().back(); }));
    EXPECT_FALSE(frames.noted().front());
}

} // namespace
