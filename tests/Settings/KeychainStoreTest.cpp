#include "Settings/KeychainStore.h"

#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"

namespace {

const QString legacyKey = "com.velmora.VelmoraBot.vault." + KeychainItem::fishKey;

} // namespace

TEST(KeychainStore, WithoutAKeyringSecretsLastUntilQuitAndTheUserIsTold) {
    Defaults defaults;
    defaults.set(legacyKey, " old-fish-key ");
    KeychainStore keychain(defaults, SecretStore::system("test"));
    await(keychain.whenLoaded());
    EXPECT_EQ(keychain.get(KeychainItem::fishKey), "old-fish-key");

    const auto written = await(keychain.set(" new-fish-key\n", KeychainItem::fishKey));
    EXPECT_EQ(written.error().kind, Failure::Kind::unavailable);
    EXPECT_EQ(keychain.get(KeychainItem::fishKey), "new-fish-key");
    EXPECT_FALSE(keychain.isInKeyring(KeychainItem::fishKey));
    EXPECT_THAT(keychain.writeFailure(KeychainItem::fishKey).value(), HasText("until Velmora quits"));
    EXPECT_EQ(defaults.keys(), QStringList{legacyKey}) << "The only lasting copy must stay.";
}

TEST(KeychainStore, InMemoryItNeitherReadsNorRemovesLegacyCopies) {
    Defaults defaults;
    defaults.set(legacyKey, "old-fish-key");
    KeychainStore keychain(defaults);
    EXPECT_FALSE(keychain.get(KeychainItem::fishKey));
    EXPECT_TRUE(await(keychain.set("new", KeychainItem::fishKey)));
    EXPECT_TRUE(await(keychain.set("  ", KeychainItem::fishKey)));
    EXPECT_FALSE(keychain.get(KeychainItem::fishKey));
    EXPECT_TRUE(defaults.contains(legacyKey));
}
