/*
 * Presents the account service to the sign-in sheet: state is read from the service on demand,
 * while the typed fields live here until they are submitted or cleared. The service's signals are
 * passed on as this object's own, which makes bindings read again.
 */
#include "UI/Account/AccountViewModel.h"

AccountViewModel::AccountViewModel(AccountAuthService& auth, QObject* parent) : QObject(parent), m_auth(auth) {
    connect(&auth, &AccountAuthService::authStateChanged, this, &AccountViewModel::accountChanged);
    connect(&auth, &AccountAuthService::storageWarningChanged, this, &AccountViewModel::accountChanged);
    // The form is cleared both when the sheet opens and when it closes, so a typed password does
    // not outlast the sheet. Clearing comes before the signal, so listeners find empty fields.
    connect(&auth, &AccountAuthService::isSignInSheetPresentedChanged, this, [this] {
        clearForm();
        Q_EMIT isSheetPresentedChanged();
    });
    // These are the fields that canSubmit depends on. The full name is missing because it does not
    // affect the result.
    for (const auto signal : {&AccountViewModel::modeChanged, &AccountViewModel::emailChanged,
                              &AccountViewModel::passwordChanged, &AccountViewModel::otpCodeChanged})
        connect(this, signal, this, &AccountViewModel::formChanged);
}

// The profile pointer is null while signed out, so it is followed only after the isSignedIn check.
QString AccountViewModel::title() const {
    return isSignedIn() ? m_auth.profile()->fullName : "Sign In to Velmora Account";
}

QString AccountViewModel::signedInEmail() const {
    return isSignedIn() ? m_auth.profile()->email : QString();
}

QString AccountViewModel::statusText() const {
    if (const auto* failure = std::get_if<Failure>(&m_auth.authState()))
        return failure->message;
    if (const auto* awaiting = std::get_if<Auth::AwaitingOTP>(&m_auth.authState()))
        return "Sent a 6-digit login code to " + awaiting->email + ".";
    return {};
}

// The text of an unavailable backend still shows through statusText; only the error look is
// withheld.
bool AccountViewModel::isStatusError() const {
    const auto* failure = std::get_if<Failure>(&m_auth.authState());
    return failure && failure->kind != Failure::Kind::unavailable;
}

bool AccountViewModel::isStatusNews() const {
    return std::holds_alternative<Auth::AwaitingOTP>(m_auth.authState());
}

QStringList AccountViewModel::modes() const {
    return {rawValue(SignInMode::emailPassword), rawValue(SignInMode::sixDigitOTP)};
}

// Trimming serves the test alone: a password of blanks is refused, but an accepted one is sent
// exactly as typed.
bool AccountViewModel::canSubmit() const {
    const bool hasProof =
        usesPassword() ? !m_password.trimmed().isEmpty() : AccountAuthService::sixDigits(m_otpCode).has_value();
    return hasProof && !m_email.trimmed().isEmpty();
}

// Checks again, so a call that arrives while the form is incomplete sends nothing.
void AccountViewModel::submit() {
    if (!canSubmit())
        return;
    if (usesPassword())
        m_auth.signInWithPassword(m_email, m_password, m_fullName);
    else
        m_auth.verifySixDigitOTP(m_email, m_otpCode, m_fullName);
}

void AccountViewModel::clearForm() {
    setMode(rawValue(SignInMode::emailPassword));
    setFullName({});
    setEmail({});
    setPassword({});
    setOtpCode({});
}
