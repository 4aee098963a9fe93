/*
 * Compares the newest published release with the running version and, once the user agrees, hands
 * the installer's address to the workspace. checkForUpdates writes its outcome to the state and
 * the available release; checkForUpdatesFromMenu waits for it and turns that state into an alert;
 * downloadInstallAndRelaunch opens the address of the release left there. After a wait the stop
 * token has to be looked at first, since a newer check may own the state by then.
 */
#include "Cloud/AppUpdateService.h"

#include "Core/Confirmer.h"
#include "Core/LaunchFlags.h"
#include "Core/SemanticVersion.h"
#include "Platform/Deployment/Deployment.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Dates.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

LOG_CATEGORY(lcUpdates, "updates")

using Kind = UpdateState::Kind;

namespace {

/// "0.1.0" is what a build has when nobody set its version.
QString runningVersion(const Deployment& deployment) {
    const QString version = deployment.version().trimmed();
    if (version.isEmpty() || version == "0.1.0")
        return "1.0.0";
    // The label puts its own "v" in front, so "v1.4.0" is cut to "1.4.0" here; otherwise it would
    // read "vv1.4.0".
    return version.startsWith('v') ? version.mid(1) : version;
}

} // namespace

AppUpdateService::AppUpdateService(SupabaseAppVersionChecker checker, const Deployment& deployment,
                                   Confirmer& confirmer, Workspace* workspace)
    : m_checker(checker),
      m_confirmer(confirmer),
      m_workspace(workspace),
      m_currentVersion(runningVersion(deployment)),
      m_currentBuild(deployment.string("CFBundleVersion").value_or("1")) {}

AppUpdateService& AppUpdateService::shared() {
    static auto& instance = makeProcessInstance<AppUpdateService>(
        SupabaseAppVersionChecker{HttpClient::shared(), SupabaseConfig::shared()}, Deployment::shared(),
        Confirmer::shared(), LaunchFlags::current().isSnapshot() ? nullptr : &Workspace::shared());
    return instance;
}

QString AppUpdateService::formattedCurrentVersionLabel() const {
    return "Velmora App v" + m_currentVersion + " (Build " + m_currentBuild + ")";
}

QCoro::Task<> AppUpdateService::checkForUpdates(bool userInitiated) {
    // Restarting the scope stops the check before this one, whose result is then dropped at the
    // test below instead of overwriting the newer state.
    const auto stop = m_check.restart();
    setState({.kind = Kind::checking});
    const auto latest = co_await m_checker.fetchLatestAppVersion(stop);
    if (stop.stop_requested())
        co_return;

    setLastCheckedAt(QDateTime::currentDateTime());
    if (!latest) {
        setState({Kind::failed, latest.error().message, latest.error().kind == Failure::Kind::unavailable});
        co_return;
    }
    // An empty table gives no release, which counts as up to date. With 1.0.0 running, 1.0.0 is
    // not newer and 1.1.0 is.
    const bool isNewer =
        *latest && SemanticVersion::parse((*latest)->versionNumber) > SemanticVersion::parse(m_currentVersion);
    if (isNewer && !isSecureInstaller((*latest)->downloadURL)) {
        // Nothing can be done with such a release: no button for it, and no claim that the check failed.
        setAvailableUpdate(std::nullopt);
        setState({Kind::cannotOpen, "Velmora " + SemanticVersion::display((*latest)->versionNumber) +
                                        " is out, but its installer's address is not https://, so Velmora will not "
                                        "open it."});
        co_return;
    }
    // The release is set before the state, so that Kind::available comes with a release to read,
    // as the menu check's alert needs.
    setAvailableUpdate(isNewer ? *latest : std::nullopt);
    setState({.kind = isNewer ? Kind::available : Kind::upToDate});
    if (!isNewer && userInitiated)
        qCInfo(lcUpdates).noquote() << "App is up to date (" + formattedCurrentVersionLabel() + ").";
}

QCoro::Task<> AppUpdateService::checkForUpdatesFromMenu() {
    // A scope of its own, because checkForUpdates restarts m_check itself. A second menu request
    // thereby silences the alert of the first.
    const auto stop = m_menuCheck.restart();
    co_await checkForUpdates(true);
    if (stop.stop_requested())
        co_return;

    // Kind::checking has no branch: if a later check has taken over and still runs, no alert
    // appears. The plain notices are not awaited, as there is no answer to act on.
    if (m_state.kind == Kind::failed) {
        const QString title = m_state.isUnavailable ? "Updates are not available" : "Could not check for updates";
        m_confirmer.confirm({.title = title, .message = m_state.message});
    } else if (m_state.kind == Kind::cannotOpen) {
        m_confirmer.confirm({.title = "Could not open the update", .message = m_state.message});
    } else if (m_state.kind == Kind::upToDate) {
        m_confirmer.confirm({.title = "Velmora is up to date", .message = formattedCurrentVersionLabel()});
    } else if (m_state.kind == Kind::available) {
        const bool isWanted = co_await m_confirmer.confirm({
            .title = "Velmora " + SemanticVersion::display(m_availableUpdate->versionNumber) + " is available",
            .message = m_availableUpdate->releaseNotes,
            .acceptTitle = "Download",
            .declineTitle = "Later",
        });
        // The alert can stay open for long, and a menu check started meanwhile cancels this
        // acceptance.
        if (isWanted && !stop.stop_requested())
            co_await downloadInstallAndRelaunch();
    }
}

QCoro::Task<> AppUpdateService::downloadInstallAndRelaunch() {
    // The two methods call each other, but the menu check comes back here only after it found a
    // release and the user accepted it.
    if (!m_availableUpdate) {
        co_await checkForUpdatesFromMenu();
        co_return;
    }
    // Copied now, because the release may change during the wait and is cleared before the log
    // line uses both values.
    const QString version = m_availableUpdate->versionNumber;
    const QUrl url(m_availableUpdate->downloadURL.trimmed());
    // Tested again at the hand-off, since previewAvailableUpdate sets a release without this test.
    if (!isSecureInstaller(m_availableUpdate->downloadURL)) {
        failHandOff("Update download requires a valid https:// installer URL.");
        co_return;
    }
    if (m_workspace) {
        const auto stop = m_lifetime.token();
        const auto opened = co_await m_workspace->open(url);
        if (stop.stop_requested())
            co_return;
        if (!opened) {
            failHandOff(opened.error().message);
            co_return;
        }
    }
    // The offer goes away once the address is handed over, though the running version is
    // unchanged; the next check brings it back while the release is still newer.
    setAvailableUpdate(std::nullopt);
    setState({.kind = Kind::upToDate});
    qCInfo(lcUpdates).noquote() << "Opened verified HTTPS update URL for v" + version + ": " + url.toDisplayString();
}

void AppUpdateService::previewAvailableUpdate(const QString& version, const QString& build, const QString& notes) {
    // A check still running would otherwise replace the preview when its answer arrives.
    m_check.stop();
    setAvailableUpdate(AppVersionRecord{
        .id = "preview-app-update",
        .versionNumber = version,
        .buildNumber = build,
        .releaseNotes = notes,
        .downloadURL = "https://releases.velmora.example/storage/v1/object/public/releases/Velmora-Installer.dmg",
        .publishedAt = Dates::iso8601(QDateTime::currentDateTime()),
    });
    setState({.kind = Kind::available});
}

bool AppUpdateService::isSecureInstaller(const QString& address) {
    const QUrl url(address.trimmed());
    return Url::isWeb(url) && url.scheme() == "https";
}

void AppUpdateService::failHandOff(const QString& message) {
    setState({Kind::cannotOpen, message});
    m_confirmer.confirm({.title = "Could not open the update", .message = message});
}
