#pragma once

#include "Cloud/AccountProfile.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Observable.h"
#include "Support/RawValue.h"
#include "Support/StopScope.h"

#include <variant>

enum class SignInMode { emailPassword, sixDigitOTP };

constexpr auto rawValues(SignInMode) {
    return std::array{"Password", "6-Digit Code"};
}

namespace Auth {

struct SignedOut {
    bool operator==(const SignedOut&) const = default;
};

struct SigningIn {
    bool operator==(const SigningIn&) const = default;
};

struct AwaitingOTP {
    QString email;
    bool operator==(const AwaitingOTP&) const = default;
};

} // namespace Auth

using AuthState = std::variant<Auth::SignedOut, Auth::SigningIn, Auth::AwaitingOTP, AccountProfile, Failure>;

/// Signs the user in to the backend, by password or by a code sent by e-mail. A new attempt replaces a running one.
class AccountAuthService : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(AuthState, authState, setAuthState)
    OBSERVABLE(bool, isSignInSheetPresented, setSignInSheetPresented, false)

    /// Why the keyring does not hold what `authState` says; empty when it does.
    OBSERVABLE_READONLY(QString, storageWarning, setStorageWarning)

public:
    /// `fallback` is the user when the keyring holds none; it is never stored.
    AccountAuthService(HttpClient& session, const SupabaseConfig& config, KeychainStore& keychain,
                       std::optional<AccountProfile> fallback = {});
    static AccountAuthService& shared();

    /// Null unless signed in.
    const AccountProfile* profile() const { return std::get_if<AccountProfile>(&m_authState); }

    QCoro::Task<bool> signInWithPassword(QString email, QString password, QString fullName = {});
    QCoro::Task<bool> requestSixDigitOTP(QString email);
    QCoro::Task<bool> verifySixDigitOTP(QString email, QString code, QString fullName = {});
    void signOut();

    /// "Sales Team" for sales.team@example.com.
    static QString displayName(const QString& email);

    /// The six digits of what was typed; nothing when it has more or fewer.
    static std::optional<QString> sixDigits(QString code);

private:
    void restore();
    bool refuse(Failure failure);
    QCoro::Task<std::optional<QJsonObject>> call(std::optional<HttpRequest> request, std::stop_token stop);
    bool completeSignIn(const QJsonObject& reply, const QString& email, const QString& fullName);
    QCoro::Task<> store(QString value, QString consequence);

    HttpClient& m_session;
    const SupabaseConfig& m_config;
    KeychainStore& m_keychain;
    StopScope m_attempt;
    StopScope m_storing;
};
