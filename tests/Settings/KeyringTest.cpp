#include "Platform/Defaults/Defaults.h"
#include "Settings/KeychainStore.h"
#include "Support/Process.h"
#include "TestSupport/Testing.h"

namespace {

const QString item = KeychainItem::geminiKey;

QByteArray run(const QString& program, const QStringList& arguments) {
    return await(Process::run({.program = program, .arguments = arguments})).value().output;
}

QByteArray readByAnotherProcess() {
    return run("secret-tool", {"lookup", "service", "test", "account", item});
}

} // namespace

// One story, since locking the keyring cannot be undone without a person.
TEST(Keyring, HoldsAKeyThatIsInNoFileAndFailsPlainlyOnceLocked) {
    Defaults defaults(Sandbox::path("defaults.json"));
    defaults.set("com.velmora.VelmoraBot.vault." + item, " legacy-s3cret ");
    KeychainStore keychain(defaults, SecretStore::system("test"));
    ASSERT_TRUE(waitUntil([&] { return keychain.isInKeyring(item); }));
    EXPECT_EQ(readByAnotherProcess(), "legacy-s3cret");
    EXPECT_THAT(defaults.keys(), testing::IsEmpty());

    ASSERT_TRUE(await(keychain.set("", item)));
    EXPECT_EQ(readByAnotherProcess(), "");
    ASSERT_TRUE(await(keychain.set(" fresh-s3cret ", item)));
    KeychainStore relaunched(defaults, SecretStore::system("test"));
    await(relaunched.whenLoaded());
    EXPECT_EQ(relaunched.get(item), "fresh-s3cret");

    run("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                      "org.freedesktop.Secret.Service.Lock", "array:objpath:/org/freedesktop/secrets/aliases/default"});
    EXPECT_FALSE(await(keychain.set("later-s3cret", item)));
    EXPECT_FALSE(await(keychain.set("", item)));
    KeychainStore locked(defaults, SecretStore::system("test"));
    await(locked.whenLoaded());
    EXPECT_FALSE(locked.get(item));

    ASSERT_TRUE(defaults.flush());
    EXPECT_EQ(run("grep", {"-rlD", "skip", "s3cret", Sandbox::path(), qEnvironmentVariable("VELMORA_DESKTOP")}), "");
    EXPECT_THAT(Warnings::loggedLines().join('\n'), testing::Not(HasText("s3cret")));
}
