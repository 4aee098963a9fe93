/*
 * Drives popups with the desktop's real pointer and keyboard through xdotool, so the window system
 * decides who gets the focus. The helpers wait until a popup and the focus agree, and a test goes
 * on only from such a settled state. Menus and tooltips are windows of their own, while the sheet
 * is drawn inside the gallery window and is recognised by its text.
 */
#include "Gallery.h"
#include "Platform/Appearance/Appearance.h"

#include <QProcess>

namespace {

// Waits for xdotool to end and checks its exit code. The arguments are split at blanks, so one
// argument cannot contain a blank. A failed ASSERT leaves this function, not the test that called
// it.
void xdotool(const QString& arguments) {
    ASSERT_EQ(QProcess::execute("xdotool", arguments.split(' ')), 0);
}

void pointAt(const QQuickItem* item) {
    // xdotool moves the pointer on the screen, so the item's centre is turned into screen
    // coordinates.
    const QPoint point = item->mapToGlobal(item->boundingRect().center()).toPoint();
    xdotool(QString("mousemove %1 %2").arg(point.x()).arg(point.y()));
}

} // namespace

TEST(Popups, TakeTheRealKeyboardAndPointerAndGiveThemBack) {
    const ViewHarness view = gallery();
    const auto popup = [&] { return otherWindow(&view.window()); };
    const auto opens = [&] { return waitUntil([&] { return popup() && QGuiApplication::focusWindow() == popup(); }); };
    // A closed popup is not enough: the gallery window must have the keyboard back as well.
    const auto closes = [&] {
        return waitUntil([&] { return !popup() && QGuiApplication::focusWindow() == &view.window(); });
    };
    const auto openMenu = [&] {
        pointAt(view.find("voice"));
        xdotool("click 1");
        return opens();
    };
    // No popup is open yet, so this waits for the gallery window to get the focus.
    ASSERT_TRUE(closes());
    EXPECT_TRUE(waitUntil(&Appearance::hasCompositor));

    ASSERT_TRUE(openMenu());
    xdotool("key Down Return");
    ASSERT_TRUE(closes());
    EXPECT_EQ(view.root().property("voice"), "george");

    ASSERT_TRUE(openMenu());
    xdotool("key Escape");
    ASSERT_TRUE(closes());

    ASSERT_TRUE(openMenu());
    // A click outside the menu must close it, just as Escape does.
    pointAt(view.find("close"));
    xdotool("click 1");
    ASSERT_TRUE(closes());

    // A tooltip leaves the keyboard where it is.
    xdotool("mousemove_relative 1 1");
    ASSERT_TRUE(waitUntil([&] { return popup() != nullptr; }));
    EXPECT_EQ(ViewHarness(*popup()).visibleText(), "Close");
    EXPECT_EQ(QGuiApplication::focusWindow(), &view.window());
    pointAt(view.find("show-sheet"));
    ASSERT_TRUE(closes());

    // The pointer already rests on the sheet's button, where it was moved to end the tooltip.
    xdotool("click 1");
    ASSERT_TRUE(waitUntil([&] { return view.visibleText().contains("A sheet"); }));
    xdotool("key Escape");
    EXPECT_TRUE(waitUntil([&] { return !view.visibleText().contains("A sheet"); }));
}

TEST(Popups, ATooltipAtTheWindowsEdgeStaysWithinIt) {
    const ViewHarness view = gallery();
    ASSERT_TRUE(waitUntil([&] { return view.window().isExposed(); }));
    pointAt(view.find("edge-help"));
    ASSERT_TRUE(waitUntil([&] { return otherWindow(&view.window()) != nullptr; }));
    // Both rectangles are in screen coordinates, so their edges can be compared directly.
    const QRect owner = view.window().geometry();
    const QRect tooltip = otherWindow(&view.window())->geometry();
    EXPECT_GE(tooltip.left(), owner.left());
    EXPECT_LE(tooltip.right(), owner.right());
    EXPECT_GT(tooltip.top(), owner.top());
}
