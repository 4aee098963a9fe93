#pragma once

#include "Cloud/BetaReviewService.h"

#include <QQmlEngine>

class AccountAuthService;
class Workspace;

/// The review form. It starts afresh each time it is presented, and keeps what was typed while it moves between the
/// windows that can show it.
class BetaReviewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window that shows it")

    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    /// The one window that shows the sheet now.
    Q_PROPERTY(bool showsInSettings READ showsInSettings NOTIFY hostChanged)
    Q_PROPERTY(bool showsInCommandBar READ showsInCommandBar NOTIFY hostChanged)
    Q_PROPERTY(QVariantList tierOptions READ tierOptions CONSTANT)
    Q_PROPERTY(QStringList featureOptions READ featureOptions CONSTANT)
    Q_PROPERTY(QVariantList subscribeOptions READ subscribeOptions CONSTANT)

    OBSERVABLE(int, rating, setRating)
    OBSERVABLE(QString, testedTier, setTestedTier)
    OBSERVABLE(QString, favoriteFeature, setFavoriteFeature)
    OBSERVABLE(QString, wouldSubscribe, setWouldSubscribe)
    OBSERVABLE(QString, reviewText, setReviewText)
    OBSERVABLE(QString, userName, setUserName)
    OBSERVABLE(QString, contactEmail, setContactEmail)
    OBSERVABLE_READONLY(bool, isSubmitting, setSubmitting, false)

    Q_PROPERTY(bool hasSubmittedReview READ hasSubmittedReview NOTIFY statusChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY statusChanged)
    Q_PROPERTY(QString submitTitle READ submitTitle NOTIFY statusChanged)
    Q_PROPERTY(QString banner READ banner NOTIFY statusChanged)
    Q_PROPERTY(bool hasCSV READ hasCSV NOTIFY statusChanged)

public:
    enum class Host { none, settings, commandBar };

    /// The sheet shows in one window at a time: the settings window while it is on screen, else the command bar.
    /// While neither is, it waits, filled in, for the next one.
    static Host hostFor(bool isPresented, bool isSettingsShown, bool isCommandBarShown);

    BetaReviewViewModel(BetaReviewService& reviews, const AccountAuthService& auth, Workspace& workspace,
                        QObject* parent = nullptr);

    bool isPresented() const { return m_reviews.isReviewSheetPresented(); }
    void setPresented(bool isPresented) { m_reviews.setReviewSheetPresented(isPresented); }

    Host host() const { return m_host; }
    bool showsInSettings() const { return host() == Host::settings; }
    bool showsInCommandBar() const { return host() == Host::commandBar; }
    void setSettingsShown(bool isShown);
    void setCommandBarShown(bool isShown);

    QVariantList tierOptions() const;
    QStringList featureOptions() const;
    QVariantList subscribeOptions() const;

    bool hasSubmittedReview() const { return m_reviews.hasSubmittedReview(); }
    bool canSubmit() const { return !m_isSubmitting && !m_reviewText.trimmed().isEmpty(); }
    QString submitTitle() const;
    QString banner() const { return m_reviews.lastSubmissionStatus(); }
    bool hasCSV() const;

    Q_INVOKABLE void submit();
    Q_INVOKABLE void revealCSV();

Q_SIGNALS:
    void isPresentedChanged();
    void statusChanged();
    void hostChanged();

private:
    void reset();
    void followHost();
    QCoro::Task<> submitAndClose();

    BetaReviewService& m_reviews;
    const AccountAuthService& m_auth;
    Workspace& m_workspace;
    StopScope m_presentation;
    bool m_isSettingsShown = false;
    bool m_isCommandBarShown = false;
    Host m_host = Host::none;
};
