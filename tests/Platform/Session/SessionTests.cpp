#include "Platform/Session/LoginItem.h"
#include "Platform/Session/SingleInstance.h"
#include "TestSupport/Testing.h"

TEST(LoginItem, FollowsItsAutostartEntry) {
    const QString entry = ".config/autostart/com.velmora.VelmoraBot.desktop";
    EXPECT_FALSE(LoginItem::isEnabled());
    ASSERT_TRUE(LoginItem::setEnabled(true));
    EXPECT_TRUE(LoginItem::isEnabled());
    EXPECT_THAT(Sandbox::read(entry), HasText("Exec=\"" + QCoreApplication::applicationFilePath() + '"'));

    Sandbox::write(entry, Sandbox::read(entry) + "Hidden=true\n");
    EXPECT_FALSE(LoginItem::isEnabled());
    ASSERT_TRUE(LoginItem::setEnabled(false));
    EXPECT_FALSE(QFile::exists(Sandbox::path(entry)));
}

TEST(SingleInstance, ASecondStartReopensTheFirstUntilThatIsGone) {
    std::optional<SingleInstance> first(std::in_place);
    bool isReopened = false;
    QObject::connect(&*first, &SingleInstance::reopenRequested, [&] { isReopened = true; });
    ASSERT_TRUE(first->claim());
    EXPECT_FALSE(SingleInstance().claim());
    EXPECT_TRUE(waitUntil([&] { return isReopened; }));

    first.reset();
    EXPECT_TRUE(SingleInstance().claim());
}
