/*
 * Runs the upload code against a stub network session and counts the checks that fail. It goes
 * from encoding a row, through building its request, to how the queue treats each kind of reply,
 * then submits a review and runs the feature checks. One stub and one report serve the whole run,
 * so the status set for a case and the keys of the last body carry over until replaced. Stores and
 * configurations are made afresh for each group or queue case.
 */
#include "App/DeveloperModes/BackendSelfTest.h"

#include "App/DeveloperModes/Console.h"
#include "App/DeveloperModes/StubBackend.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Deployment/Deployment.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Files.h"

#include <QDir>
#include <QJsonParseError>

using namespace std::chrono_literals;

namespace {

// The hosts below end in .invalid, a reserved top-level domain that never resolves, so a request
// that bypassed the stub would still reach no server.
const QString stubKey = "STUB_KEY";
const QString stubBackend = "https://selftest.supabase.invalid";
const QString stubWebhook = "https://selftest.webhook.invalid/exec";
const QString testContact = "selftest@velmora.invalid";
const QString reviewSentence = "Velmora answered every question I asked it today";

const InstallResponse payloadSample{"Ada", "A friend", "orbit42"};
const InstallResponse queueSample{"Ada", "", "ok"};

QSet<QString> setOf(const QStringList& names) {
    return {names.begin(), names.end()};
}

// Works on its own copy of the list. Sorting makes the label independent of column order: b, a is
// shown as ["a", "b"].
QString arrayNotation(QStringList names) {
    names.sort();
    for (QString& name : names)
        name = '"' + name + '"';
    return '[' + names.join(", ") + ']';
}

/// A throw-away defaults file of its own, removed when it goes.
class Suite {
public:
    // The random part of the name keeps runs at the same time from sharing a file.
    explicit Suite(const QString& prefix)
        : m_path(
              QDir::temp().filePath(prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".json")) {
        // The file is created with owner-only access before a store opens it. If that fails,
        // m_defaults stays empty and defaults() returns null, which callers have to test.
        if (Files::write(m_path, "{}", Files::Access::ownerOnly))
            m_defaults.emplace(m_path);
    }
    ~Suite() {
        // The store is let go first, so that nothing it does while closing can follow the removal
        // of its file.
        m_defaults.reset();
        QFile::remove(m_path);
    }
    Q_DISABLE_COPY_MOVE(Suite)

    /// Nothing when the file could not be made.
    Defaults* defaults() { return m_defaults ? &*m_defaults : nullptr; }

private:
    QString m_path;
    std::optional<Defaults> m_defaults;
};

/// Where the self-test's requests go, and with which anon key; the one in the build's environment is set aside.
class StubConfig {
public:
    // A missing key becomes an empty entry in the deployment values, which is how the "missing
    // anon key" case is set up.
    explicit StubConfig(const std::optional<QString>& anonKey)
        : m_deployment(QJsonObject{{"VLSupabaseAnonKey", anonKey.value_or(QString())}}),
          m_config(m_addresses, m_deployment, KeychainStore::shared()) {
        // The address is written to this object's own defaults, so the user's stored backend
        // address is left alone.
        m_defaults.set(ServiceAddresses::defaultsKey(Service::backend), stubBackend);
        qunsetenv("SUPABASE_ANON_KEY");
    }
    ~StubConfig() {
        // Puts back even a variable that was set but empty; one that was not set stays unset.
        if (m_buildKey)
            qputenv("SUPABASE_ANON_KEY", m_buildKey->toUtf8());
    }
    Q_DISABLE_COPY_MOVE(StubConfig)

    const SupabaseConfig& config() const { return m_config; }

private:
    // Has to be initialised before the constructor's body clears the variable. The order below
    // matters too: the addresses are built over the defaults, and the configuration over the
    // addresses and the deployment.
    std::optional<QString> m_buildKey = qEnvironmentVariableIsSet("SUPABASE_ANON_KEY")
                                            ? std::optional(qEnvironmentVariable("SUPABASE_ANON_KEY"))
                                            : std::nullopt;
    Defaults m_defaults;
    ServiceAddresses m_addresses{m_defaults};
    Deployment m_deployment;
    SupabaseConfig m_config;
};

// The checks share m_stub, so a group sets the status it needs before sending, and body keys must
// be read before a later group sends something else.
class SelfTest {
public:
    int run();

private:
    void checkPayload();
    void checkRequest();
    void expectQueue(int status, int remaining, const QString& label, const std::optional<QString>& key);
    void checkReviewsAndFeatures();

    SelfTestReport m_report;
    StubBackend m_stub;
};

void SelfTest::checkPayload() {
    const QByteArray body = payloadSample.jsonBody();
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(body, &error);
    // Without a readable body the column checks would only repeat this failure, so the group ends
    // here.
    if (error.error != QJsonParseError::NoError) {
        m_report.check(false, "payload encodes (" + error.errorString() + ")");
        return;
    }
    const QJsonObject columns = parsed.object();
    // Compared as sets, because the order of keys in a JSON object carries no meaning.
    m_report.check(setOf(columns.keys()) == setOf(InstallResponse::columnNames),
                   "payload keys == " + arrayNotation(InstallResponse::columnNames));
    m_report.check(!columns.contains("selected_apps"), "payload never contains selected_apps");
    m_report.check(columns.size() == 3, "payload has exactly 3 columns");
    SelfTestReport::note("    body: " + QString::fromUtf8(body));
}

// Builds the request and inspects it without sending it.
void SelfTest::checkRequest() {
    const StubConfig stub(stubKey);
    const auto request = SupabaseClient{m_stub, stub.config()}.makeRequest(payloadSample);
    if (!request) {
        m_report.check(false, "request builds");
        return;
    }
    const QString base = stub.config().baseURL().value_or(QUrl()).toString(QUrl::StripTrailingSlash);
    const auto header = [&request](const char* name) { return QString::fromUtf8(headerValue(request->headers, name)); };
    m_report.check(request->url.toString() == base + "/rest/v1/install_responses", "endpoint URL");
    m_report.check(request->method == "POST", "method POST");
    m_report.check(header("apikey") == stubKey, "apikey header");
    m_report.check(header("Authorization") == "Bearer " + stubKey, "Authorization: Bearer header");
    m_report.check(header("Content-Type") == "application/json", "Content-Type header");
    m_report.check(header("Prefer") == "return=minimal", "Prefer: return=minimal header");
}

// Queues one row in an empty store, flushes once against the given status and counts what is left:
// 0 means sent or dropped, 1 means kept.
void SelfTest::expectQueue(int status, int remaining, const QString& label, const std::optional<QString>& key) {
    Suite suite("com.velmora.selftest.");
    if (!suite.defaults()) {
        m_report.check(false, label + " (no store for the queue)");
        return;
    }
    m_stub.status = status;
    // The store and configuration are declared before the queue that uses them, so they outlive
    // it.
    const StubConfig stub(key);
    // Never started, so it neither watches the network nor tries again by itself once it is gone.
    PendingUploadQueue queue(*suite.defaults(), SupabaseClient{m_stub, stub.config()});
    queue.enqueueWithoutFlush(queueSample);
    const bool isDone = Console::finish(queue.flush(), 5s);
    // The count alone is not enough: where a row should be kept, a flush that never finished would
    // also leave 1.
    m_report.check(isDone && queue.items().size() == remaining, label);
}

void SelfTest::checkReviewsAndFeatures() {
    Suite suite("com.velmora.selftest.review.");
    if (!suite.defaults()) {
        m_report.check(false, "BetaReviewService has a store for its reviews");
        return;
    }
    // A file of its own in the temporary folder, so the user's review file is not touched.
    const QString csvPath = QDir::temp().filePath(
        "selftest_reviews_" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".csv");
    m_stub.status = 201;
    const StubConfig stub(stubKey);
    KeychainStore keychain(*suite.defaults());
    BetaReviewService reviews({
        .defaults = *suite.defaults(),
        .keychain = keychain,
        .session = m_stub,
        .config = stub.config(),
        .webhookURL = [] { return stubWebhook; },
        .csvPath = csvPath,
        .appVersion = Deployment::shared().version(),
    });
    // Submits a complete review and waits at most five seconds; on a timeout the outcome holds
    // nothing.
    const auto outcome = Console::await(reviews.submitReview({
                                            .rating = 5,
                                            .testedTier = "all_tiers",
                                            .favoriteFeature = "Hold-to-Talk Voice (⌥Z)",
                                            .wouldSubscribe = "yes",
                                            .reviewText = reviewSentence + " — super fast!",
                                            .userName = "Beta Tester",
                                            .contactEmail = testContact,
                                        }),
                                        5s);
    // An unreadable file counts as empty text, so the CSV check below fails instead of the run
    // breaking off.
    const QString csv = QString::fromUtf8(Files::read(csvPath).value_or(QByteArray()));

    // The outcome is tested before it is dereferenced, so a timeout becomes a failed check.
    m_report.check(outcome && !outcome->isEmpty() && reviews.hasSubmittedReview() && reviews.pendingReviews().isEmpty(),
                   "BetaReviewService syncs review to Supabase & Google Sheets webhook and clears pending queue");
    m_report.check(m_stub.lastBodyKeys == setOf(BetaReviewSubmission::columnNames),
                   "BetaReviewSubmission JSON body matches all 10 beta_reviews columns");
    m_report.check(csv.contains(reviewSentence) && csv.contains(testContact),
                   "BetaReviewService writes Google-Sheets-ready beta_reviews.csv");

    FeatureChecks::run(m_report);
    // Removed only after the text was read above; the early return happens before the file's path
    // is even chosen.
    QFile::remove(csvPath);
}

int SelfTest::run() {
    checkPayload();
    checkRequest();

    // Success and a permanent refusal both empty the queue, while an outage, a refused key, no
    // connection or no key must leave the row for later.
    expectQueue(201, 0, "201 Created → removed from queue", stubKey);
    expectQueue(503, 1, "503 → kept for retry", stubKey);
    expectQueue(422, 0, "422 → dropped (permanent)", stubKey);
    expectQueue(401, 1, "401 (RLS/key not configured) → kept", stubKey);
    expectQueue(-1, 1, "offline → kept for retry", stubKey);
    expectQueue(201, 1, "missing anon key → kept", std::nullopt);
    // Has to precede the review group, which sends a body with other columns through the same
    // stub.
    m_report.check(m_stub.lastBodyKeys == setOf(InstallResponse::columnNames),
                   "stubbed server received exactly 3 columns");

    auto& settings = AppSettings::shared();
    // Kept across the feature checks and put back afterwards, so a brain selected by them does not
    // remain the user's choice.
    const BrainTier selectedBrain = settings.selectedBrain();
    checkReviewsAndFeatures();
    settings.setSelectedBrain(selectedBrain);

    // Only a note: a build without a key can still pass.
    SelfTestReport::note("    anon key in this build: " + QString(SupabaseConfig::shared().anonKey()
                                                                      ? "configured"
                                                                      : "NOT configured (uploads will queue)"));
    const int failures = m_report.failures();
    Console::print(failures == 0 ? "✔ supabase selftest passed"
                                 : "✘ supabase selftest: " + QString::number(failures) + " failure(s)");
    // The process-style result is 0 or 1, however many checks failed.
    return failures == 0 ? 0 : 1;
}

} // namespace

void SelfTestReport::check(bool passed, const QString& label) {
    if (!passed)
        ++m_failures;
    Console::print(QString("  ") + (passed ? "✔" : "✘") + ' ' + label);
}

void SelfTestReport::note(const QString& line) {
    Console::print(line);
}

int BackendSelfTest::run() {
    QLoggingCategory::setFilterRules("velmora.uploads.warning=false"); // The stub refuses a row on purpose.
    return SelfTest().run();
}
