#pragma once

#include "Journeys/Desktop.h"
#include "Journeys/StallProbe.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/Testing.h"

#include <QProcess>

/// The real program in the test's home. A QML warning, a crash or a failure to quit fails the test.
/// It inherits the environment, so a `ScopedEnvironment` made before `start` reaches it.
class RunningApp {
public:
    static inline const QString bar = "Velmora Command Bar";
    static inline const QString settingsWindow = "Velmora — AI Companion Studio";

    /// The wizard counts as finished, until `setDefault` says otherwise.
    RunningApp();
    ~RunningApp();
    Q_DISABLE_COPY_MOVE(RunningApp)

    /// A stored preference. Set them while the program does not run.
    static void setDefault(const QString& key, const QJsonValue& value);
    static QJsonValue storedDefault(const QString& key);

    /// Waits until the file holds the value: the program writes its preferences on a thread of their own, so they reach
    /// the disk a moment after the window that set them has moved on.
    [[nodiscard]] static bool stores(const QString& key, const QJsonValue& value);

    /// Selects a cloud brain whose requests go to `BrainStandIn::chatPath` on the server.
    static void useBrain(const StandInServer& server);
    /// Waits until the brain's key, given as a preference, has reached the keyring: the brain is then ready.
    [[nodiscard]] static bool brainIsReady();

    /// The settings window that opens at launch stays open; otherwise `start` closes it, as glass shows it through.
    bool keepsSettingsWindow = false;

    /// Returns when the program has tried to take its shortcut and has shown, and perhaps closed, the settings window.
    void start(const QStringList& arguments = {});

    /// As `start`, in a network of its own that has nothing but a loopback: no address beyond the machine answers.
    void startOffline(const QStringList& arguments = {});

    /// As `start`, in a mount namespace of its own in which the folder is bind-mounted over /etc, so that nothing it
    /// does can reach the real one.
    void startOverEtc(const QString& etc, const QStringList& arguments = {});

    /// Sends SIGTERM, unless it has quit, and expects a clean exit.
    void stop();
    /// SIGKILL, as a crash or the user's `kill -9` would end it: nothing of its own runs.
    void killHard();
    [[nodiscard]] bool quits();

    /// Taps the shortcut and waits until the bar has the keyboard.
    static void openBar(const QString& shortcut = "alt+z");

    /// Types a request into the bar, opening it first.
    static void ask(const QString& text);

    /// Holds the shortcut and plays the file into the microphone, until its end has reached the recognizer. The
    /// shortcut stays held.
    static void holdAndSay(const QString& speech);

    QString log();
    qint64 pid() const { return m_process.processId(); }

    /// Processor time so far, user and system, in clock ticks of 10 ms; -1 once it has gone.
    qint64 processorTicks() const;

    /// Waits until the program has spent no processor time for a whole second: its start's work is done. It stops
    /// timing the main thread's stalls, as that pings the program.
    [[nodiscard]] bool settles();

    /// Private resident memory (RssAnon), in mebibytes.
    double privateMegabytes() const { return privateMegabytes(pid()); }
    static double privateMegabytes(qint64 pid);

private:
    void launch(const QString& program, const QStringList& arguments);

    QProcess m_process;
    std::unique_ptr<StallProbe> m_stallProbe;
    QByteArray m_log;
    bool m_isStarted = false;
};
