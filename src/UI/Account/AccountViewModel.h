/*
 * Declares what QML binds to for the account card and the sign-in sheet. Sign-in state and the
 * sheet's visibility stay in the service, and only the form fields are kept here. Properties share
 * a few signals, so one change makes a whole group of bindings read again.
 */
#pragma once

#include "Cloud/AccountAuthService.h"

#include <QQmlEngine>

/// The account card and its sign-in sheet.
class AccountViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window that shows it")

    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY accountChanged)
    Q_PROPERTY(QString title READ title NOTIFY accountChanged)
    Q_PROPERTY(QString signedInEmail READ signedInEmail NOTIFY accountChanged)
    Q_PROPERTY(QString storageWarning READ storageWarning NOTIFY accountChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY accountChanged)
    Q_PROPERTY(bool isStatusError READ isStatusError NOTIFY accountChanged)
    Q_PROPERTY(bool isStatusNews READ isStatusNews NOTIFY accountChanged)
    Q_PROPERTY(bool isSheetPresented READ isSheetPresented WRITE setSheetPresented NOTIFY isSheetPresentedChanged)

    Q_PROPERTY(QStringList modes READ modes CONSTANT)
    Q_PROPERTY(bool usesPassword READ usesPassword NOTIFY modeChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY formChanged)
    OBSERVABLE(QString, mode, setMode, rawValue(SignInMode::emailPassword))
    OBSERVABLE(QString, fullName, setFullName)
    OBSERVABLE(QString, email, setEmail)
    OBSERVABLE(QString, password, setPassword)
    OBSERVABLE(QString, otpCode, setOtpCode)

public:
    // Keeps a reference to the service, which must outlive this object.
    explicit AccountViewModel(AccountAuthService& auth, QObject* parent = nullptr);

    // A profile means signed in. title() and signedInEmail() rely on this before they follow the
    // pointer.
    bool isSignedIn() const { return m_auth.profile() != nullptr; }
    QString title() const;
    QString signedInEmail() const;
    QString storageWarning() const { return m_auth.storageWarning(); }
    QString statusText() const;
    /// A failed sign-in is an error; a build without a backend is only a fact, told in a neutral tone.
    bool isStatusError() const;
    /// Good news, such as a code that is on its way.
    bool isStatusNews() const;
    bool isSheetPresented() const { return m_auth.isSignInSheetPresented(); }
    // Nothing is stored here. The service reports the change, and only then is the form cleared
    // and the signal passed on.
    void setSheetPresented(bool isPresented) { m_auth.setSignInSheetPresented(isPresented); }

    QStringList modes() const;
    // Every mode string other than the password one is treated as the code mode.
    bool usesPassword() const { return m_mode == rawValue(SignInMode::emailPassword); }
    bool canSubmit() const;

    // Does not ask canSubmit, which in code mode wants the very code that is being requested here.
    // The address goes to the service as typed.
    Q_INVOKABLE void sendCode() { m_auth.requestSixDigitOTP(m_email); }
    Q_INVOKABLE void submit();
    Q_INVOKABLE void signOut() { m_auth.signOut(); }

Q_SIGNALS:
    // Also stands for a changed storage warning, not just for a new sign-in state.
    void accountChanged();
    void isSheetPresentedChanged();
    // Says that canSubmit may have changed. A new field that canSubmit reads must be connected to
    // it in the constructor.
    void formChanged();

private:
    void clearForm();

    // Not owned.
    AccountAuthService& m_auth;
};
