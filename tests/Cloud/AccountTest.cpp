/*
 * Runs the sign-in service against a local server and checks the requests it sends, the state it
 * ends in and what outlives it. A test registers its replies first, then awaits a sign-in step and
 * reads the profile or the failure. Services built over the fixture's keychain share one stored
 * session, which is how a restart is played without leaving the process.
 */
#include "Cloud/AccountAuthService.h"
#include "Cloud/BackendFixture.h"

class AccountTest : public BackendFixture {
protected:
    // std::get throws unless the state holds a Failure, so this is for use after a step that
    // failed.
    QString error() const { return std::get<Failure>(auth.authState()).message; }

    AccountAuthService auth{http, config, keychain};
};

TEST_F(AccountTest, APasswordSignInLastsUntilSignOutAndStaysOutOfTheDefaults) {
    backend.on("/auth/v1/token", session({{"id", "u1"}, {"user_metadata", QJsonObject{{"full_name", "Known"}}}}));
    // The body expected below shows the clean-up: the address is trimmed and lower-cased, and the
    // password loses its outer spaces.
    ASSERT_TRUE(await(auth.signInWithPassword(" Ada@Example.com ", " hunter22 ", "Typed")));
    const auto request = backend.requests().at(0);
    EXPECT_EQ(request.target, "/auth/v1/token?grant_type=password");
    EXPECT_EQ(request.body, R"({"email":"ada@example.com","password":"hunter22"})");
    // With a password, the name the account already has wins over the typed one. A code sign-in
    // does the reverse.
    EXPECT_EQ(auth.profile()->fullName, "Known");
    // The reply carries no refresh token, so the one in the profile was made up locally.
    EXPECT_THAT(auth.profile()->refreshToken, HasText("vl_refresh_"));
    EXPECT_THAT(defaults.keys().filter("auth"), testing::IsEmpty());

    // A second service over the same keychain has to come up signed in, and after the sign-out a
    // third one must not.
    EXPECT_EQ(AccountAuthService(http, config, keychain).authState(), auth.authState());
    auth.signOut();
    EXPECT_FALSE(AccountAuthService(http, config, keychain).profile());
}

TEST_F(AccountTest, ACodeSignInUsesTheTypedName) {
    backend.on("/auth/v1/otp", StandInReply::text(""));
    backend.on("/auth/v1/verify", session({{"user_metadata", QJsonObject{{"full_name", "Known"}}}}));
    ASSERT_TRUE(await(auth.requestSixDigitOTP("A@b.c")));
    EXPECT_EQ(auth.authState(), AuthState(Auth::AwaitingOTP{"a@b.c"}));
    ASSERT_TRUE(await(auth.verifySixDigitOTP("A@b.c", "12 34 56", " Typed ")));
    EXPECT_EQ(backend.requests()[0].body, R"({"create_user":true,"email":"a@b.c"})");
    EXPECT_EQ(backend.requests()[1].body, R"({"email":"a@b.c","token":"123456","type":"email"})");
    EXPECT_EQ(auth.profile()->fullName, "Typed");
    // This reply has no user id, so the service fills in one of 14 characters.
    EXPECT_EQ(auth.profile()->userID.size(), 14);
}

TEST_F(AccountTest, SaysWhyASignInFailed) {
    // Seven characters as typed, but five once trimmed, so the length is judged after trimming.
    // This and the short code below are turned down before a request is sent.
    EXPECT_FALSE(await(auth.signInWithPassword("a@b.c", " 12345 ")));
    EXPECT_EQ(error(), "Password must be at least 6 characters.");
    EXPECT_FALSE(await(auth.verifySixDigitOTP("a@b.c", "12345")));
    EXPECT_THAT(error(), HasText("code sent to a@b.c."));
    EXPECT_TRUE(backend.requests().isEmpty());

    // An error status, a body that is not JSON and JSON without a token all end in the same
    // message.
    for (const auto& reply : {StandInReply::text("{}", 400), StandInReply::text("<html>"), StandInReply::text("{}")}) {
        backend.on("/", reply);
        EXPECT_FALSE(await(auth.signInWithPassword("a@b.c", "123456")));
        EXPECT_THAT(error(), HasText("Unable to verify credentials"));
    }
    const ScopedEnvironment noKey("SUPABASE_ANON_KEY", std::nullopt);
    EXPECT_FALSE(await(auth.requestSixDigitOTP("a@b.c")));
    EXPECT_THAT(error(), HasText("No backend is configured"));
}

TEST_F(AccountTest, SigningOutDropsARunningSignIn) {
    backend.on("/", session());
    // The attempt is begun here but awaited only after the sign-out, so its late success must not
    // bring a profile back.
    auto attempt = auth.signInWithPassword("a@b.c", "123456");
    auth.signOut();
    EXPECT_FALSE(await(std::move(attempt)));
    EXPECT_FALSE(auth.profile());
}

TEST_F(AccountTest, WarnsWhenTheKeyringDidNotTakeTheSignIn) {
    KeychainStore noKeyring(defaults, SecretStore::system("test"));
    AccountAuthService forgetful(http, config, noKeyring);
    backend.on("/", session());
    ASSERT_TRUE(await(forgetful.signInWithPassword("a@b.c", "123456")));
    // The sign-in itself succeeds. The warning may come later, so the test waits for it.
    EXPECT_TRUE(waitUntil([&] { return forgetful.storageWarning().contains("until Velmora quits"); }));
}

TEST(AccountName, ComesFromTheAddress) {
    // Separators become spaces and each word gets one capital. An empty part before the @ falls
    // back to the domain, and a part made of separators alone gives the fixed name.
    EXPECT_EQ(AccountAuthService::displayName("DEV_OPS-lead@x"), "Dev Ops Lead");
    EXPECT_EQ(AccountAuthService::displayName("@example.org"), "Example Org");
    EXPECT_EQ(AccountAuthService::displayName("._@x"), "Velmora User");
}
