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

TEST(SingleInstance, ASecondStartHandsTheFirstItsRequestUntilThatIsGone) {
    std::optional<SingleInstance> first(std::in_place);
    QString requests;
    QObject::connect(&*first, &SingleInstance::reopenRequested, [&] { requests += 'R'; });
    QObject::connect(&*first, &SingleInstance::toggleListeningRequested, [&] { requests += 'T'; });
    ASSERT_TRUE(first->claim());
    EXPECT_FALSE(SingleInstance().claim());
    EXPECT_TRUE(waitUntil([&] { return requests == "R"; }));
    for (int press = 0; press < 2; ++press)
        EXPECT_FALSE(SingleInstance().claim(SingleInstance::Request::toggleListening));
    EXPECT_TRUE(waitUntil([&] { return requests == "RTT"; }));

    first.reset();
    EXPECT_TRUE(SingleInstance().claim());
}
