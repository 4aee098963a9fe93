#include "CoPilot/AlwaysOnCoPilotService.h"

#include "Platform/Folders/Folders.h"
#include "Platform/Shortcuts/GlobalShortcut.h"
#include "Platform/Windows/DesktopWindows.h"
#include "Settings/AppSettings.h"
#include "Support/Async.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"
#include "Tools/Files/FileOrganizerService.h"

#include <QDir>
#include <QGuiApplication>

LOG_CATEGORY(lcCoPilot, "copilot")

using namespace std::chrono_literals;

namespace {

const QStringList watchedTypes{"png", "jpg", "jpeg", "svg", "css", "js", "pdf", "docx", "csv", "zip", "txt"};

/// The regular, visible files at the top of the folder, of the watched types or of any; nothing when it cannot be
/// listed. Links do not count.
std::optional<qsizetype> countLooseFiles(const QString& folder, bool onlyWatchedTypes) {
    const QDir directory(folder);
    if (!directory.exists() || !directory.isReadable())
        return std::nullopt;
    qsizetype count = 0;
    for (const QFileInfo& entry : directory.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (entry.isFile() && (!onlyWatchedTypes || watchedTypes.contains(entry.suffix().toLower())))
            ++count;
    }
    return count;
}

WhisperSuggestion offer(const QString& folder, qsizetype count) {
    return {QUuid::createUuid(), QString("Organize %1 loose project files into clean folders?").arg(count),
            QUrl::fromLocalFile(folder), WhisperSuggestion::ActionKind::organizeLooseAssets};
}

} // namespace

AlwaysOnCoPilotService::AlwaysOnCoPilotService(Collaborators collaborators)
    : m_with(std::move(collaborators)), m_events(m_with.latency), m_keys(m_with.acceptShortcut) {
    m_contextTimer.setInterval(m_with.sampling);
    connect(&m_contextTimer, &QTimer::timeout, this, &AlwaysOnCoPilotService::sampleActiveWindowContext);
    connect(&m_events, &FolderEvents::changed, this, &AlwaysOnCoPilotService::inspectWatchedDirectoryForOpportunities);
    connect(&m_keys, &WhisperKeys::accept, this, [this] {
        if (m_isWhisperVisible)
            acceptCurrentWhisper();
    });
    connect(&m_keys, &WhisperKeys::dismiss, this, [this] {
        if (m_isWhisperVisible)
            dismissWhisper();
    });
    connect(&m_keys, &WhisperKeys::acceptLabelChanged, this, &AlwaysOnCoPilotService::acceptKeyLabelChanged);
    connect(&m_with.settings, &AppSettings::coPilotEnabledChanged, this, &AlwaysOnCoPilotService::startIfAuthorized);
    connect(&m_with.settings, &AppSettings::coPilotPausedChanged, this, &AlwaysOnCoPilotService::startIfAuthorized);
}

AlwaysOnCoPilotService& AlwaysOnCoPilotService::shared() {
    // Elsewhere the desktop would ask the user for the accept key at every offer.
    const bool grabsKeys = QGuiApplication::platformName() == "xcb";
    static auto& instance = makeProcessInstance<AlwaysOnCoPilotService>(Collaborators{
        .settings = AppSettings::shared(),
        .organizer = FileOrganizerService::shared(),
        .windows = DesktopWindows::shared(),
        .watchedDirectory = chooseWatchedDirectory(),
        .acceptShortcut = grabsKeys ? WhisperKeys::ShortcutFactory(&GlobalShortcut::forThisDesktop) : nullptr,
    });
    return instance;
}

QString AlwaysOnCoPilotService::chooseWatchedDirectory() {
    const QString project = Folders::documents() + "/VelmoraBusinessWebsite";
    return QFileInfo::exists(project) ? project : Folders::downloads();
}

bool AlwaysOnCoPilotService::isActivelyWatching() const {
    return m_with.settings.coPilotEnabled() && !m_with.settings.coPilotPaused();
}

void AlwaysOnCoPilotService::startIfAuthorized() {
    if (isActivelyWatching()) {
        startFolderEvents();
        startContextSampling();
    } else {
        stopMonitoring();
    }
    Q_EMIT watchingStateChanged();
}

void AlwaysOnCoPilotService::stopMonitoring() {
    m_events.stop();
    m_contextTimer.stop();
}

void AlwaysOnCoPilotService::togglePauseWatching() {
    const bool pauses = !m_with.settings.coPilotPaused();
    if (pauses)
        dismissWhisper();
    // The settings' signal starts or stops the watch.
    m_with.settings.setCoPilotPaused(pauses);
    Q_EMIT watchingStateChanged();
}

void AlwaysOnCoPilotService::startFolderEvents() {
    stopMonitoring();
    // A folder that cannot be watched gives no offers; the rest goes on.
    if (const auto started = m_events.start(m_with.watchedDirectory); !started)
        qCInfo(lcCoPilot).noquote() << "The co-pilot cannot watch" << m_with.watchedDirectory << "—"
                                    << started.error().message;
}

void AlwaysOnCoPilotService::startContextSampling() {
    m_contextTimer.start();
}

QCoro::Task<> AlwaysOnCoPilotService::sampleActiveWindowContext() {
    if (!isActivelyWatching())
        co_return;
    const auto alive = m_lifetime.token();
    const auto windows = co_await Async::run([&windows = m_with.windows] { return windows.list(); });
    if (alive.stop_requested() || !windows)
        co_return;
    const auto active = std::ranges::find_if(*windows, &DesktopWindow::isActive);
    if (active == windows->end() || active->pid == QCoreApplication::applicationPid())
        co_return;
    const QString name = active->className.isEmpty() ? active->instanceName : active->className;
    if (!name.isEmpty() && name != "Velmora")
        setActiveWindowSummary(name + " · Active Workspace");
}

bool AlwaysOnCoPilotService::isWithinQuietPeriod() const {
    return m_sinceLastRun.isValid() && std::chrono::milliseconds(m_sinceLastRun.elapsed()) <= m_with.quietPeriod;
}

void AlwaysOnCoPilotService::inspectWatchedDirectoryForOpportunities() {
    if (!isActivelyWatching() || m_isWhisperVisible || m_isOrganizingLive || isWithinQuietPeriod())
        return;
    const auto count = countLooseFiles(m_with.watchedDirectory, true);
    if (count.value_or(0) > 0)
        presentWhisper(offer(m_with.watchedDirectory, *count));
}

void AlwaysOnCoPilotService::triggerDemoSuggestion() {
    const auto count = countLooseFiles(m_with.watchedDirectory, false).value_or(0);
    presentWhisper(offer(m_with.watchedDirectory, std::max<qsizetype>(count, 1)));
}

void AlwaysOnCoPilotService::presentWhisper(const WhisperSuggestion& suggestion, std::optional<QRect> anchorFrame) {
    setCurrentSuggestion(suggestion);
    setWhisperVisible(true);
    Q_EMIT presented(anchorFrame);
    m_keys.install();
}

void AlwaysOnCoPilotService::dismissWhisper() {
    m_liveRun.stop();
    setOrganizingLive(false);
    setWhisperVisible(false);
    m_sinceLastRun.start();
    Q_EMIT hidden();
    m_keys.remove();
}

void AlwaysOnCoPilotService::setMessage(const QString& message) {
    if (m_currentSuggestion) {
        auto suggestion = *m_currentSuggestion;
        suggestion.message = message;
        setCurrentSuggestion(suggestion);
    }
}
