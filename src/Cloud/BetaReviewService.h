#pragma once

#include "Cloud/BetaReviewSubmission.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QSet>

class Defaults;
class PendingUploadQueue;

/// Keeps the user's reviews in a CSV file and a history, and delivers them to the review webhook and the backend. A
/// review is delivered once either of the two has accepted it.
class BetaReviewService : public QObject {
    Q_OBJECT
    OBSERVABLE(bool, isReviewSheetPresented, setReviewSheetPresented, false)
    OBSERVABLE_READONLY(bool, hasSubmittedReview, setHasSubmittedReview, false)
    OBSERVABLE_READONLY(QString, lastSubmissionStatus, setLastSubmissionStatus)

public:
    struct Collaborators {
        Defaults& defaults;
        KeychainStore& keychain;
        HttpClient& session;
        const SupabaseConfig& config;
        std::function<QString()> webhookURL;
        QString csvPath;
        QString appVersion;
        PendingUploadQueue* surveyRows = nullptr; ///< Gets each review's fallback row.
    };

    explicit BetaReviewService(Collaborators collaborators);
    static BetaReviewService& shared();

    /// Stores the review, tries to deliver it and tells the user what came of that.
    QCoro::Task<QString> submitReview(ReviewAnswers answers);

    /// True when nothing was waiting or at least one review got through.
    QCoro::Task<bool> flushPendingReviews();

    const QList<BetaReviewSubmission>& pendingReviews() const { return m_pending; }   ///< Oldest first.
    const QList<BetaReviewSubmission>& submittedReviews() const { return m_history; } ///< Newest first.
    QString localCSVPath() const { return m_with.csvPath; }

private:
    struct Delivery {
        bool toWebhook = false;
        bool toBackend = false;

        bool arrived() const { return toWebhook || toBackend; }
    };

    void loadSubmittedFlag();
    std::optional<QUrl> webhook() const;
    QCoro::Task<QHash<QString, Delivery>> deliverPending(std::stop_token stop);
    QCoro::Task<Delivery> deliver(BetaReviewSubmission review, std::stop_token stop);
    QString statusText(Delivery delivery, bool isInCSV) const;

    Collaborators m_with;
    QList<BetaReviewSubmission> m_pending;
    QList<BetaReviewSubmission> m_history;
    QSet<QString> m_inFlight; ///< Claimed by a running pass, so that no other sends them too.
    StopScope m_lifetime;
};
