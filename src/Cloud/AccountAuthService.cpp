/*
 * Signs the user in by password or by an emailed code, and keeps the session in the keychain. Each
 * attempt first supersedes the one before, checks its input, then sends its request through call,
 * which moves the state to signing in and on failure to the error. Both ways of signing in end in
 * completeSignIn, which stores the profile and publishes it. Failures reach the user through the
 * state; the returned bool says only whether the step succeeded.
 */
#include "Cloud/AccountAuthService.h"

#include "Core/LaunchFlags.h"
#include "Settings/KeychainStore.h"
#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"
#include "Support/Text.h"

#include <QUuid>

namespace {

Failure generalFailure() {
    return Failure::failed("Unable to verify credentials with authentication server. Check your email/password or "
                           "internet connection.");
}

QString normalized(const QString& email) {
    return email.trimmed().toLower();
}

QString randomText(qsizetype length) {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().left(length);
}

// A typed name wins unless it is blank; then one is made from the email.
QString chosenName(const QString& typedName, const QString& email) {
    return typedName.trimmed().isEmpty() ? AccountAuthService::displayName(email) : typedName.trimmed();
}

} // namespace

AccountAuthService::AccountAuthService(HttpClient& session, const SupabaseConfig& config, KeychainStore& keychain,
                                       std::optional<AccountProfile> fallback)
    : m_session(session), m_config(config), m_keychain(keychain) {
    // The keychain may not be loaded yet, so restore runs again on its signal. The fallback fills
    // in only when nothing was restored, and from then on restore leaves it in place.
    restore();
    if (fallback && !profile())
        m_authState = *fallback;
    connect(&m_keychain, &KeychainStore::loaded, this, &AccountAuthService::restore);
}

AccountAuthService& AccountAuthService::shared() {
    static auto& instance = makeProcessInstance<AccountAuthService>(
        HttpClient::shared(), SupabaseConfig::shared(), KeychainStore::shared(),
        LaunchFlags::current().isSnapshot() ? std::optional(AccountProfile::demonstration()) : std::nullopt);
    return instance;
}

// The arguments are taken by value because the coroutine uses them after it suspends, when the
// caller's strings may be gone.
QCoro::Task<bool> AccountAuthService::signInWithPassword(QString email, QString password, QString fullName) {
    const auto stop = m_attempt.restart();
    email = normalized(email);
    password = password.trimmed();
    if (!email.contains('@'))
        co_return refuse(Failure::failed("Enter a valid email address."));
    if (Text::characterCount(password) < 6)
        co_return refuse(Failure::failed("Password must be at least 6 characters."));

    const auto reply = co_await call(
        m_config.authCall("token", {{"email", email}, {"password", password}}, {{"grant_type", "password"}}), stop);
    if (!reply)
        co_return false;
    // A name the server already knows goes before the typed one, which goes before one made from
    // the email.
    const QJsonValue knownName = reply->value("user")["user_metadata"]["full_name"];
    co_return completeSignIn(*reply, email, knownName.toString(chosenName(fullName, email)));
}

QCoro::Task<bool> AccountAuthService::requestSixDigitOTP(QString email) {
    const auto stop = m_attempt.restart();
    email = normalized(email);
    if (!email.contains('@'))
        co_return refuse(Failure::failed("Enter a valid email address to receive a 6-digit code."));

    // Tests only that there is a reply: an empty object is a success too, as nothing in it is
    // needed.
    if (!co_await call(m_config.authCall("otp", {{"email", email}, {"create_user", true}}), stop))
        co_return false;
    setAuthState(Auth::AwaitingOTP{email});
    co_return true;
}

QCoro::Task<bool> AccountAuthService::verifySixDigitOTP(QString email, QString code, QString fullName) {
    const auto stop = m_attempt.restart();
    email = normalized(email);
    const auto digits = sixDigits(code);
    // Spaces and dashes are dropped before counting, so "123 456" is accepted as "123456".
    if (!digits)
        co_return refuse(Failure::failed("Enter the 6-digit verification code sent to " + email + "."));

    const auto reply =
        co_await call(m_config.authCall("verify", {{"type", "email"}, {"email", email}, {"token", *digits}}), stop);
    co_return reply&& completeSignIn(*reply, email, chosenName(fullName, email));
}

void AccountAuthService::signOut() {
    // Stops an attempt still under way, whose late reply would otherwise sign the user in again.
    m_attempt.stop();
    store({}, "The saved sign-in could not be removed.");
    setAuthState(Auth::SignedOut{});
}

QString AccountAuthService::displayName(const QString& email) {
    static const auto separators = Text::pattern("[._ -]");
    QStringList words = email.split('@', Qt::SkipEmptyParts).value(0).split(separators, Qt::SkipEmptyParts);
    for (QString& word : words) {
        // The first character can take more than one code unit, so the rest starts at
        // first.size(). "mary_ann" before the at sign becomes "Mary Ann".
        const QString first = Text::prefix(word, 1);
        word = first.toUpper() + word.mid(first.size()).toLower();
    }
    return words.isEmpty() ? "Velmora User" : words.join(' ');
}

std::optional<QString> AccountAuthService::sixDigits(QString code) {
    code.removeIf([](QChar character) { return !character.isNumber(); });
    return code.size() == 6 ? std::optional(code) : std::nullopt;
}

void AccountAuthService::restore() {
    const auto stored = AccountProfile::decode(m_keychain.get(KeychainItem::accountSession).value_or(QString()));
    // Acts only while signed out, so a keychain that loads late cannot overwrite a sign-in, a
    // pending code or an error.
    if (stored && std::holds_alternative<Auth::SignedOut>(m_authState))
        setAuthState(*stored);
}

// Returns false so that callers can publish the failure and leave in one statement.
bool AccountAuthService::refuse(Failure failure) {
    setAuthState(std::move(failure));
    return false;
}

/// The reply's object, empty when it has none. Nothing when the call failed or was superseded.
QCoro::Task<std::optional<QJsonObject>> AccountAuthService::call(std::optional<HttpRequest> request,
                                                                 std::stop_token stop) {
    if (!request) {
        refuse(SupabaseConfig::notConfigured());
        co_return std::nullopt;
    }
    setAuthState(Auth::SigningIn{});
    const auto response = co_await m_session.send(*request, stop);
    // Whoever stopped this attempt has set the state since, so neither result nor error may touch
    // it.
    if (stop.stop_requested())
        co_return std::nullopt;
    if (!response || !response->isSuccess()) {
        refuse(generalFailure());
        co_return std::nullopt;
    }
    // A body that is no JSON object becomes an empty one, which completeSignIn refuses for want of
    // an access token.
    co_return Json::parseObject(response->body).value_or(QJsonObject());
}

bool AccountAuthService::completeSignIn(const QJsonObject& reply, const QString& email, const QString& fullName) {
    if (!reply["access_token"].isString())
        return refuse(generalFailure());
    const AccountProfile profile{
        .userID = reply["user"]["id"].toString("usr_" + randomText(10)),
        .fullName = fullName,
        .email = email,
        .accessTokenJWT = reply["access_token"].toString(),
        .refreshToken = reply["refresh_token"].toString("vl_refresh_" + randomText(8)),
        .signedInAt = QDateTime::currentDateTime(),
    };
    // Both tokens are registered with the log before they go to the keychain and the state.
    Log::conceal(profile.accessTokenJWT);
    Log::conceal(profile.refreshToken);
    // Not awaited: the sign-in holds even if the keychain refuses, and the user then sees a
    // warning only.
    store(profile.encoded(), "You stay signed in until Velmora quits.");
    setAuthState(profile);
    setSignInSheetPresented(false);
    return true;
}

QCoro::Task<> AccountAuthService::store(QString value, QString consequence) {
    const auto stop = m_storing.restart();
    setStorageWarning({});
    const auto written = co_await m_keychain.set(value, KeychainItem::accountSession);
    // A newer call has already cleared the warning and will report for itself, so a superseded one
    // keeps quiet about its failure.
    if (!written && !stop.stop_requested())
        setStorageWarning(written.error().message + ' ' + consequence);
}
