/*
 * Takes a beta review from the form to disk and on to the webhook and the backend. submitReview
 * stores the review in the history and the pending list, then writes the CSV line, then sends;
 * flushPendingReviews sends again what still waits. Both go through deliverPending, which claims
 * reviews in m_inFlight so that overlapping passes do not send the same one, and takes a review
 * off the pending list once it has arrived. After a wait, the lifetime token has to be looked at
 * before a member is touched.
 */
#include "Cloud/BetaReviewService.h"

#include "Cloud/PendingUploadQueue.h"
#include "Core/LaunchFlags.h"
#include "Platform/Deployment/Deployment.h"
#include "Platform/Folders/Folders.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Support/Files.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QDir>

using namespace std::chrono_literals;

LOG_CATEGORY(lcReviews, "reviews")

namespace {

const QString submittedKey = "velmora.beta.reviewSubmitted";
const QString pendingKey = "velmora.beta.pendingReviews";
const QString historyKey = "velmora.beta.submittedReviewsHistory";
constexpr auto deliveryTimeout = 15s;

/// A web app that is not open to everyone answers 200, with Google's sign-in page.
constexpr QByteArrayView signInPage = "accounts.google.com/v3/signin";

Result<> appendToCSV(const QString& path, const BetaReviewSubmission& review) {
    // An existing file that cannot be read ends in a failure; treating it as empty would make the
    // write below replace the earlier lines with a single one.
    const Result<QByteArray> before =
        QFileInfo::exists(path) ? Files::read(path) : (BetaReviewSubmission::columnNames.join(',') + '\n').toUtf8();
    if (!before)
        return fail(before.error());
    return Files::write(path, *before + review.csvLine().toUtf8(), Files::Access::ownerOnly);
}

} // namespace

BetaReviewService::BetaReviewService(Collaborators collaborators)
    : m_with(std::move(collaborators)),
      m_pending(m_with.defaults.records<BetaReviewSubmission>(pendingKey)),
      m_history(m_with.defaults.records<BetaReviewSubmission>(historyKey)) {
    loadSubmittedFlag();
    // The keyring may finish loading after construction, so the flag is worked out again then.
    connect(&m_with.keychain, &KeychainStore::loaded, this, &BetaReviewService::loadSubmittedFlag);
}

BetaReviewService& BetaReviewService::shared() {
    // A headless run writes its CSV in the temporary folder and has no survey queue, a step
    // submitReview then skips.
    const bool isHeadless = LaunchFlags::current().isHeadless;
    static auto& instance = makeProcessInstance<BetaReviewService>(Collaborators{
        .defaults = Defaults::shared(),
        .keychain = KeychainStore::shared(),
        .session = HttpClient::shared(),
        .config = SupabaseConfig::shared(),
        .webhookURL = [&settings = AppSettings::shared()] { return settings.betaReviewWebhookURL(); },
        .csvPath = isHeadless ? QDir::tempPath() + "/velmora_selftest_beta_reviews.csv"
                              : Folders::data() + "/beta_reviews.csv",
        .appVersion = Deployment::shared().version(),
        .surveyRows = isHeadless ? nullptr : &PendingUploadQueue::shared(),
    });
    return instance;
}

QCoro::Task<QString> BetaReviewService::submitReview(ReviewAnswers answers) {
    const auto review = BetaReviewSubmission::make(std::move(answers), m_with.appVersion);
    m_history.prepend(review);
    m_with.defaults.set(historyKey, Json::encodeList(m_history));
    m_pending.append(review);
    m_with.defaults.set(pendingKey, Json::encodeList(m_pending));
    // On disk before the CSV line, so that a review whose line is in the file is also sent after a crash.
    if (const auto kept = m_with.defaults.flush(); !kept)
        qCWarning(lcReviews).noquote() << "Could not keep the review for sending:" << kept.error().message;
    // Neither a failed flush nor a failed CSV write ends the submission: the review is in
    // m_pending by now and is still sent.
    const auto written = appendToCSV(m_with.csvPath, review);
    if (!written)
        qCWarning(lcReviews).noquote() << "Could not write the review:" << written.error().message;
    if (m_with.surveyRows)
        m_with.surveyRows->enqueue(review.fallbackInstallResponse());

    const auto stop = m_lifetime.token();
    const auto deliveries = co_await deliverPending(stop);
    if (stop.stop_requested())
        co_return QString();
    // Set whether or not anything was delivered. It goes to two places, and loadSubmittedFlag
    // accepts either, so the flag outlives the loss of one.
    m_with.defaults.set(submittedKey, true);
    m_with.keychain.set("true", KeychainItem::reviewSubmitted);
    setHasSubmittedReview(true);
    setLastSubmissionStatus(statusText(deliveries.value(review.id), written.has_value()));
    co_return lastSubmissionStatus(); // QCoro would move from the member itself.
}

QCoro::Task<bool> BetaReviewService::flushPendingReviews() {
    if (m_pending.isEmpty())
        co_return true;
    const auto deliveries = co_await deliverPending(m_lifetime.token());
    // False also when another pass has claimed everything that waits, since this one then delivers
    // nothing itself.
    co_return std::any_of(deliveries.begin(), deliveries.end(), std::mem_fn(&Delivery::arrived));
}

void BetaReviewService::loadSubmittedFlag() {
    setHasSubmittedReview(m_with.defaults.boolean(submittedKey) ||
                          m_with.keychain.get(KeychainItem::reviewSubmitted) == "true");
}

// The address is asked for anew each time, so one changed in the settings counts from the next
// delivery on.
std::optional<QUrl> BetaReviewService::webhook() const {
    const QUrl url(m_with.webhookURL().trimmed());
    return Url::isWeb(url) ? std::optional(url) : std::nullopt;
}

QCoro::Task<QHash<QString, BetaReviewService::Delivery>> BetaReviewService::deliverPending(std::stop_token stop) {
    // A copy, because submitReview can append to m_pending during the waits below. With A and B
    // pending and A already in flight, this pass claims B alone.
    QList<BetaReviewSubmission> claimed = m_pending;
    claimed.removeIf([this](const BetaReviewSubmission& review) { return m_inFlight.contains(review.id); });
    for (const auto& review : std::as_const(claimed))
        m_inFlight.insert(review.id);

    QHash<QString, Delivery> deliveries;
    for (const auto& review : std::as_const(claimed)) {
        const Delivery delivery = co_await deliver(review, stop);
        if (stop.stop_requested())
            break;
        deliveries.insert(review.id, delivery);
        m_inFlight.remove(review.id);
        // Saved after each review, so a pass that breaks off does not bring back the ones that
        // arrived. A review that failed stays in m_pending, unclaimed, for a later pass.
        if (delivery.arrived() && m_pending.removeOne(review))
            m_with.defaults.set(pendingKey, Json::encodeList(m_pending));
    }
    co_return deliveries;
}

// Tries both destinations, whatever the first one answers. One acceptance is enough for the review
// to leave the queue, so the other destination is not tried again. The review is passed by value
// to outlive the waits.
QCoro::Task<BetaReviewService::Delivery> BetaReviewService::deliver(BetaReviewSubmission review, std::stop_token stop) {
    Delivery delivery;
    if (const auto url = webhook()) {
        auto request = HttpRequest::postJson(*url, review.toJson());
        request.totalTimeout = deliveryTimeout;
        const auto response = co_await m_with.session.send(request, stop);
        // The next step reads m_with, which must not happen after a stop. Following the second
        // wait only local values are used, so no such test is needed there.
        if (stop.stop_requested())
            co_return delivery;
        // Status 200 alone is not enough: with the sign-in page in the body, the review counts as
        // not received.
        delivery.toWebhook = response && response->isSuccess() && !response->body.contains(signInPage);
    }
    if (const auto request = m_with.config.tableInsert("beta_reviews", review.toJson(), deliveryTimeout)) {
        const auto response = co_await m_with.session.send(*request, stop);
        delivery.toBackend = response && response->isSuccess();
    }
    co_return delivery;
}

QString BetaReviewService::statusText(Delivery delivery, bool isInCSV) const {
    const QString saved = isInCSV ? "saved to beta_reviews.csv" : "saved on this computer";
    QString outcome = saved + " and queued for automatic cloud/Google Sheet sync.";
    // Ordered from both destinations down to none. The last case tells a missing setup from a
    // delivery that failed and stays queued: it needs both an absent webhook and an unconfigured
    // backend.
    if (delivery.toBackend && delivery.toWebhook)
        outcome = "synced to the Velmora Beta Review database & Google Sheet.";
    else if (delivery.toBackend)
        outcome = "synced to the Velmora Beta Review database.";
    else if (delivery.toWebhook)
        outcome = "synced to the Velmora Beta Review Google Sheet.";
    else if (!webhook() && !m_with.config.isConfigured())
        outcome = saved + ", but not sent. " + SupabaseConfig::notConfigured().message;
    return "Thank you! Your beta review was " + outcome + (isInCSV ? "" : " beta_reviews.csv could not be written.");
}
