#pragma once

#include "CoPilot/WhisperKeys.h"
#include "CoPilot/WhisperSuggestion.h"
#include "Platform/FolderEvents/FolderEvents.h"
#include "Support/Observable.h"

#include <QElapsedTimer>
#include <QRect>

class AppSettings;
class DesktopWindows;
class FileOrganizerService;

/// Watches one project folder while the settings allow it, and offers in a small pill to sort the loose files at its
/// top level into category folders. Accepting moves them one by one, so that the pill counts down, and leaves the moves
/// on the organizer's undo list. The pill itself is drawn by whoever follows `presented` and `hidden`.
class AlwaysOnCoPilotService : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(std::optional<WhisperSuggestion>, currentSuggestion, setCurrentSuggestion)
    OBSERVABLE_READONLY(bool, isWhisperVisible, setWhisperVisible, false)
    OBSERVABLE_READONLY(bool, isOrganizingLive, setOrganizingLive, false)
    OBSERVABLE_READONLY(qint64, liveRemainingCount, setLiveRemainingCount, 0)
    OBSERVABLE_READONLY(qint64, liveTotalCount, setLiveTotalCount, 0)
    OBSERVABLE_READONLY(QString, activeWindowSummary, setActiveWindowSummary, "Finder · Workspace")

public:
    struct Collaborators {
        AppSettings& settings;
        FileOrganizerService& organizer;
        const DesktopWindows& windows;
        QString watchedDirectory;
        WhisperKeys::ShortcutFactory acceptShortcut;
        std::chrono::milliseconds latency = std::chrono::milliseconds(1500);
        std::chrono::milliseconds quietPeriod = std::chrono::seconds(10); ///< No offer this soon after a run or close.
        std::chrono::milliseconds pacing = std::chrono::milliseconds(55); ///< Between two files of a run.
        std::chrono::milliseconds sampling = std::chrono::seconds(12);    ///< Of the frontmost application.
    };

    explicit AlwaysOnCoPilotService(Collaborators collaborators);
    static AlwaysOnCoPilotService& shared();

    /// The project folder in Documents where there is one, else Downloads.
    static QString chooseWatchedDirectory();

    /// Switched on and not paused.
    bool isActivelyWatching() const;
    const QString& watchedDirectory() const { return m_with.watchedDirectory; }
    bool isMonitoring() const { return m_events.isRunning(); }
    const QString& acceptKeyLabel() const { return m_keys.acceptLabel(); }

    /// Watches, or stops, as the settings say. The service also calls it whenever they change.
    void startIfAuthorized();
    void stopMonitoring();
    void togglePauseWatching();

    /// Shows the suggestion, also over one that is shown. The anchor is the screen rectangle to hang the pill under.
    void presentWhisper(const WhisperSuggestion& suggestion, std::optional<QRect> anchorFrame = std::nullopt);

    /// Closes the pill and stops a run; what moved stays moved, and on the undo list.
    void dismissWhisper();

    /// Starts the run for the current suggestion; nothing while one runs.
    void acceptCurrentWhisper();

    /// Offers to sort the folder now, whatever the settings, counting every loose file.
    void triggerDemoSuggestion();

Q_SIGNALS:
    /// Started, stopped, paused or resumed.
    void watchingStateChanged();
    /// The pill is to show, under the anchor if there is one. A pill on screen stays where it is.
    void presented(std::optional<QRect> anchorFrame);
    void hidden();
    void acceptKeyLabelChanged();
    /// A run has finished moving, cancelled or not.
    void suggestionAccepted(const WhisperSuggestion& suggestion, OrganizedFiles files);

private:
    void startFolderEvents();
    void startContextSampling();
    QCoro::Task<> sampleActiveWindowContext();
    void inspectWatchedDirectoryForOpportunities();
    bool isWithinQuietPeriod() const;
    QCoro::Task<> runLiveOrganization(WhisperSuggestion accepted, std::stop_token stop);
    void setMessage(const QString& message);

    Collaborators m_with;
    FolderEvents m_events;
    QTimer m_contextTimer;
    WhisperKeys m_keys;
    StopScope m_liveRun;
    StopScope m_lifetime;
    QElapsedTimer m_sinceLastRun; ///< Invalid until the first run or close.
};
