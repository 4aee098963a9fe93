/*
 * Runs the beta review sheet: it holds the answers while they are edited, submits them, and closes
 * the sheet shortly after. Whether the sheet is open is the review service's state; from that and
 * the visible windows this class works out which window hosts it. Each opening or closing resets
 * the form and cancels the follow-up of a submission still under way, so an old one cannot alter a
 * newly opened sheet.
 */
#include "UI/Account/BetaReviewViewModel.h"

#include "Cloud/AccountAuthService.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Async.h"

#include <QFileInfo>

namespace {

// The pause between the end of a submission and the closing of the sheet.
constexpr std::chrono::milliseconds bannerTime{900};

// The value is what the form stores and submits; the title is the text to show.
QVariant option(const QString& value, const QString& title) {
    return QVariantMap{{"value", value}, {"title", title}};
}

} // namespace

BetaReviewViewModel::BetaReviewViewModel(BetaReviewService& reviews, const AccountAuthService& auth,
                                         Workspace& workspace, QObject* parent)
    : QObject(parent), m_reviews(reviews), m_auth(auth), m_workspace(workspace) {
    // Fills the form before the signals are connected, so these first changes are not passed on as
    // statusChanged.
    reset();
    connect(&reviews, &BetaReviewService::isReviewSheetPresentedChanged, this, [this] {
        // The form is fresh before listeners hear of the sheet. The host comes last, as it depends
        // on whether the sheet is presented.
        reset();
        Q_EMIT isPresentedChanged();
        followHost();
    });
    connect(&reviews, &BetaReviewService::hasSubmittedReviewChanged, this, &BetaReviewViewModel::statusChanged);
    connect(&reviews, &BetaReviewService::lastSubmissionStatusChanged, this, &BetaReviewViewModel::statusChanged);
    for (const auto signal : {&BetaReviewViewModel::reviewTextChanged, &BetaReviewViewModel::isSubmittingChanged,
                              &BetaReviewViewModel::isPresentedChanged})
        connect(this, signal, this, &BetaReviewViewModel::statusChanged);
}

// Settings win when both windows are visible. An open sheet with neither window visible has no
// host until one is shown.
BetaReviewViewModel::Host BetaReviewViewModel::hostFor(bool isPresented, bool isSettingsShown, bool isCommandBarShown) {
    if (!isPresented)
        return Host::none;
    if (isSettingsShown)
        return Host::settings;
    return isCommandBarShown ? Host::commandBar : Host::none;
}

void BetaReviewViewModel::setSettingsShown(bool isShown) {
    m_isSettingsShown = isShown;
    followHost();
}

void BetaReviewViewModel::setCommandBarShown(bool isShown) {
    m_isCommandBarShown = isShown;
    followHost();
}

// exchange() stores the new host and returns the old one, so the signal is sent only for a real
// change: opening the command bar while settings host the sheet sends nothing.
void BetaReviewViewModel::followHost() {
    if (const Host host = hostFor(isPresented(), m_isSettingsShown, m_isCommandBarShown);
        std::exchange(m_host, host) != host)
        Q_EMIT hostChanged();
}

QVariantList BetaReviewViewModel::tierOptions() const {
    return {option("all_tiers", "All tiers"), option("tier_1", "Tier 1"), option("tier_2", "Tier 2"),
            option("tier_3", "Tier 3")};
}

// The first entry is also the default that reset() selects, so reordering the list changes the
// default.
QStringList BetaReviewViewModel::featureOptions() const {
    return {"Hold-to-Talk Voice (⌥Z)",
            "Vextor Quillo & Laptop Navigator",
            "Local AI Brains (Nimbel / Tovan / Orvenn)",
            "Always-On Co-Pilot & File Organizer",
            "Mac App Automation & Connectors",
            "Web, Weather & Photo Search"};
}

QVariantList BetaReviewViewModel::subscribeOptions() const {
    return {option("yes", "Yes, definitely"), option("maybe", "Maybe (depends on price)"),
            option("no", "No, not needed")};
}

QString BetaReviewViewModel::submitTitle() const {
    if (m_isSubmitting)
        return "Submitting…";
    return hasSubmittedReview() ? "Submit Updated Review" : "Submit Beta Review";
}

// Looks at the disk on each call, so the answer follows a file that appears or goes away.
bool BetaReviewViewModel::hasCSV() const {
    return QFileInfo::exists(m_reviews.localCSVPath());
}

// The returned task is dropped on purpose: it has already started, and it runs on without its
// handle.
void BetaReviewViewModel::submit() {
    if (canSubmit())
        submitAndClose();
}

void BetaReviewViewModel::revealCSV() {
    m_workspace.reveal(m_reviews.localCSVPath());
}

// Stopping comes first, so a waiting submitAndClose gives up its hold on the form. The name and
// address are read from the profile at this moment and are blank while signed out.
void BetaReviewViewModel::reset() {
    m_presentation.stop();
    const AccountProfile profile = m_auth.profile() ? *m_auth.profile() : AccountProfile();
    setRating(5);
    setTestedTier("all_tiers");
    setFavoriteFeature(featureOptions().constFirst());
    setWouldSubscribe("yes");
    setReviewText({});
    setUserName(profile.fullName);
    setContactEmail(profile.email);
    // A cancelled submitAndClose returns without clearing this flag, so it has to be cleared here.
    setSubmitting(false);
}

/// Closing the sheet leaves the submission running in the service.
QCoro::Task<> BetaReviewViewModel::submitAndClose() {
    // The token belongs to this showing of the sheet; reset() stops it when the sheet opens or
    // closes.
    const auto stop = m_presentation.restart();
    setSubmitting(true);
    co_await m_reviews.submitReview(
        {m_rating, m_testedTier, m_favoriteFeature, m_wouldSubscribe, m_reviewText, m_userName, m_contactEmail});
    // By now the sheet may have been closed and even opened again. Going on would change the flag
    // of the new form and close it.
    if (stop.stop_requested())
        co_return;
    setSubmitting(false);
    // The sheet closes only if the pause ran to its end. Closing it by hand during the pause stops
    // the token, and nothing more is done.
    if (co_await Async::sleep(bannerTime, stop))
        setPresented(false);
}
