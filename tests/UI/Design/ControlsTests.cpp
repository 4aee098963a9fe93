/*
 * Operates the design controls in small windows by key, click and appearance change, and checks
 * what they show and what they ask for. Snippets passed to column() append to the root's asked
 * property, and asked() reads it back, so one string records which requests came and in what
 * order. Menus and alerts open in windows of their own, which otherWindow() finds and a second
 * ViewHarness then drives.
 */
#include "Gallery.h"
#include "Platform/Appearance/Appearance.h"
#include "UI/Design/Alerts.h"

namespace {

// The body is pasted inside the layout, so its handlers can reach root.asked. The imports end in
// semicolons because the source is one long line.
ViewHarness column(const QByteArray& body) {
    return ViewHarness::fromSource("import QtQuick; import QtQuick.Layouts; import Velmora.Design; "
                                   "ColumnLayout { id: root; width: 400; property var asked: ''; " +
                                   body + " }");
}

QString asked(const ViewHarness& view) {
    return view.root().property("asked").toString();
}

} // namespace

TEST(Controls, FollowTheAppearanceWhileOnScreen) {
    const ViewHarness view = gallery();
    Appearance::shared().forceReducedMotion(true);
    Appearance::shared().forceScheme(ColorScheme::dark);
    // A point near the corner shows the window's background. Lightness runs from 0 to 255, so
    // below 60 is clearly dark and above 200 clearly light.
    EXPECT_LT(view.savePicture("controls-dark").pixelColor(2, 2).lightness(), 60);
    Appearance::shared().forceScheme(ColorScheme::light);
    EXPECT_GT(view.savePicture("controls-light").pixelColor(2, 2).lightness(), 200);
    Appearance::shared().forceReducedMotion({});
}

TEST(Controls, WorkByKeyboardAndOnlyAskForChanges) {
    const ViewHarness view = column(R"(
        Toggle { objectName: "toggle"; onSwitched: on => root.asked += on + " " }
        SegmentedControl { options: ["a", "b"]; value: "a"; onPicked: value => root.asked += value + " " }
        Picker { options: [{ value: 1, title: "x" }, { value: 2, title: "y" }]; value: 2; onPicked: value => root.asked += value + " " }
        ValueSlider { stepSize: 0.5; onMoved: root.asked += value + " " }
        InsetTextEditor { onTextEdited: root.asked += text + " " }
        Disclosure { title: "More"; onSwitched: expanded => root.asked += expanded + " " }
        PushButton { text: "Go"; onClicked: root.asked += "go" })");
    // Keys move the focus between controls only in an active window, so the loop must not start
    // earlier.
    ASSERT_TRUE(waitUntil([&] { return view.window().isActive(); }));
    // One key for each control in turn, reached by Tab. Space asks the toggle for true, Right
    // moves from a to b, Up moves from 2 to 1, Right steps the slider from 0 to 0.5, Q types a
    // letter, Space opens the disclosure and Return presses the button. The sixth Tab is pressed
    // inside the text editor and must leave it, not be typed.
    for (const Qt::Key key :
         {Qt::Key_Space, Qt::Key_Right, Qt::Key_Up, Qt::Key_Right, Qt::Key_Q, Qt::Key_Space, Qt::Key_Return}) {
        view.press(Qt::Key_Tab);
        view.press(key);
    }
    EXPECT_EQ(asked(view), "true b 1 0.5 q true go");
    // The handler noted the request but did not set isOn, so the toggle stays off: its owner
    // decides the value.
    EXPECT_FALSE(view.find("toggle")->property("isOn").toBool());
}

TEST(Controls, ASecretFieldTakesFocusRevealsAndSubmits) {
    const ViewHarness view = column(R"(
        InsetTextField { identifier: "name" }
        InsetTextField { identifier: "key"; isSecure: true; autofocus: true; onSubmitted: root.asked = text })");
    const QQuickItem* field = view.find("key");
    // Nothing was clicked, so the focus can come only from autofocus, although another field
    // stands before this one.
    ASSERT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    view.type("abc");
    EXPECT_EQ(field->property("displayText"), "•••");
    view.click("key-reveal");
    EXPECT_EQ(field->property("displayText"), "abc");
    EXPECT_EQ(view.find("key-reveal")->property("help"), "Hide password");
    // Return still submits after the click on the reveal button, so that click has to leave the
    // keyboard with the field.
    view.press(Qt::Key_Return);
    EXPECT_EQ(asked(view), "abc");
    EXPECT_EQ(view.find("name-reveal"), nullptr);
}

TEST(Controls, ARowIsAsHighAsItsWrappedTextAtEveryWidth) {
    // With a preferred width of 0 and fillWidth, the text gets the width left beside the toggle
    // and wraps, where its one-line width would otherwise count.
    const ViewHarness view = column(R"(
        FormSection { RowLayout {
            objectName: "row"
            ColumnLayout {
                TextLabel { objectName: "text"; Layout.fillWidth: true; Layout.preferredWidth: 0; wraps: true; text: "many words ".repeat(12) }
            }
            Toggle {}
        } })");
    // Narrower first and then wider, so the row has to shrink again as well as grow.
    for (const int width : {400, 200, 600}) {
        view.root().setProperty("width", width);
        // Drawing the window brings the layout up to date before the heights are read.
        view.window().grabWindow();
        EXPECT_NEAR(view.find("row")->height(), view.find("text")->implicitHeight(), 1) << width;
    }
}

TEST(Controls, APickerOpensItsGroupsInAWindowOfItsOwn) {
    const ViewHarness view = gallery();
    view.click("voice");
    ASSERT_TRUE(waitUntil([&] { return otherWindow(&view.window()) != nullptr; }));
    const ViewHarness menu(*otherWindow(&view.window()));
    // Group titles stand in the list before their own options: Heart and Bella are under American,
    // George under British.
    EXPECT_EQ(menu.visibleText(), "American\nHeart\nBella\nBritish\nGeorge");
    menu.click("option-george");
    EXPECT_EQ(view.root().property("voice"), "george");
    EXPECT_TRUE(waitUntil([&] { return !otherWindow(&view.window()); }));
}

TEST(Alerts, OnlyADeliberateAnswerAcceptsSomethingDestructive) {
    // Shows an alert, lets act answer it and returns the result. The task is awaited last, as it
    // cannot finish before the alert is answered, and keys need the alert's window to be active
    // first.
    const auto answer = [](bool isDestructive, const std::function<void(const ViewHarness&)>& act) {
        auto task = Alerts::present({"Delete it?", "It cannot be brought back.", "Delete", "Cancel", isDestructive});
        EXPECT_TRUE(waitUntil([] { return otherWindow() && otherWindow()->isActive(); }));
        act(ViewHarness(*otherWindow()));
        return await(std::move(task));
    };
    EXPECT_TRUE(answer(false, [](const auto& alert) { alert.press(Qt::Key_Return); }));
    EXPECT_FALSE(answer(false, [](const auto& alert) { alert.press(Qt::Key_Escape); }));
    EXPECT_FALSE(answer(false, [](const auto& alert) { alert.window().close(); }));
    // Return accepted the harmless alert above, but it declines a destructive one, which takes a
    // click on the accept button.
    EXPECT_FALSE(answer(true, [](const auto& alert) { alert.press(Qt::Key_Return); }));
    EXPECT_TRUE(answer(true, [](const auto& alert) {
        alert.savePicture("alert");
        alert.click("alert-accept");
    }));
}
