/*
 * Carries out the script operations on a desktop without AppleScript, through window, player,
 * note, calendar and audio services. perform() picks an overload of carryOut() by the type of the
 * operation. The template sends blocking work to a worker with its own copy of the services, while
 * revealing a path and composing mail go to the workspace's asynchronous calls. Either way the
 * result is a text, empty when there is nothing to tell, or an error that the runners put into
 * words.
 */
#include "Tools/Apps/DesktopScriptEngine.h"

#include "Platform/Audio/AudioDevices.h"
#include "Platform/Calendar/CalendarFiles.h"
#include "Platform/Notifications/Notifications.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Async.h"
#include "Support/Url.h"
#include "Tools/Apps/NoteFiles.h"

#include <QDeadlineTimer>
#include <QDir>

#include <numbers>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Output = Result<QString>;

// Success without a value becomes empty text, which callers must not take for a failure.
Output nothing(const Result<>& result) {
    return result ? Output() : fail(result.error());
}

// A limit of -1 makes mid() take the whole list. An empty list gives empty text, not an error.
Output joined(const Result<QStringList>& list, qsizetype limit = -1) {
    return list ? Output(list->mid(0, limit).join(", ")) : fail(list.error());
}

/// Two strokes on a glass.
Samples chime(int sampleRate) {
    // At 44100 samples a second this makes 61740 samples, and the second stroke begins at sample
    // 9702. The strokes overlap and are added, but at 0.3 each they stay within 0.6.
    Samples samples(static_cast<size_t>(sampleRate * 1.4));
    for (const auto [onset, pitch] : {std::pair(0.0, 1318.5), std::pair(0.22, 1760.0)}) {
        for (auto index = static_cast<size_t>(onset * sampleRate); index < samples.size(); ++index) {
            // The start index is rounded down, so its time can lie just before the onset; it is
            // held at zero there.
            const double time = std::max(0.0, static_cast<double>(index) / sampleRate - onset);
            samples[index] +=
                static_cast<float>(0.3 * std::exp(-5 * time) * std::sin(2 * std::numbers::pi * pitch * time));
        }
    }
    return samples;
}

/// The scripts that block, for a worker thread.
struct BlockingScripts {
    // Held by value, so the work on the other thread does not depend on the engine that started
    // it.
    ScriptableDesktop desktop;
    std::stop_token stop;

    Output operator()(const Script::Activate& script) const { return nothing(desktop.apps.bringUp(script.app)); }

    // A terminal that is brought up here always has a window.
    Output operator()(const Script::EnsureTerminalWindow&) const { return {}; }

    Output operator()(const Script::ListWindows& script) const { return joined(windowTitles(script.app)); }
    // The title of the first titled window stands in for the tab.
    Output operator()(const Script::ReadBrowserTab& script) const { return joined(windowTitles(script.app), 1); }

    // Fails every time, which makes runSafari() fall back to the window titles.
    Output operator()(const Script::ReadSafariTab&) const {
        return fail(Failure::unavailable("The browser does not tell its tabs."));
    }

    Output operator()(const Script::OpenLocation& script) const {
        return nothing(desktop.apps.launch(script.app, {QUrl(script.address)}));
    }

    Output operator()(const Script::SearchNotes& script) const { return joined(NoteFiles::search(script.term, 5)); }
    Output operator()(const Script::CreateNote& note) const {
        return nothing(NoteFiles::create(note.title, note.body));
    }
    Output operator()(const Script::FileNote& note) const { return nothing(NoteFiles::create(note.name, note.body)); }

    Output operator()(const Script::AppendToNote& note) const {
        return nothing(NoteFiles::append(note.title, note.body));
    }

    // An event is given one hour: a start at 14:00 ends at 15:00.
    Output operator()(const Script::AddEvent& event) const {
        return nothing(CalendarFiles::addEvent(event.title, event.notes, event.start, event.start.addSecs(3600)));
    }

    // The clock is read once, so both ends of the span lie exactly 24 hours apart.
    Output operator()(const Script::ListEvents&) const {
        const auto now = QDateTime::currentDateTime();
        return joined(CalendarFiles::eventsBetween(now, now.addSecs(qint64{24} * 3600)));
    }

    Output operator()(const Script::AddReminder& reminder) const {
        return nothing(CalendarFiles::addReminder(reminder.title, reminder.notes));
    }

    Output operator()(const Script::ListReminders&) const { return joined(CalendarFiles::openReminders(), 6); }

    Output operator()(const Script::ControlSpotify& script) const { return control(script.app, script.command, true); }
    Output operator()(const Script::ControlMusic& script) const { return control(script.app, script.command, false); }

    // The tab is not used: Clock is brought up and the user chooses the tab, as the reply of
    // showTab() says.
    Output operator()(const Script::ShowClockTab& script) const { return nothing(desktop.apps.bringUp(script.app)); }
    Output operator()(const Script::StartClockTimer&) const { return noClockControls(); }
    Output operator()(const Script::CancelClockTimer&) const { return noClockControls(); }

    Output operator()(const Script::AnnounceTimer& timer) const {
        constexpr int sampleRate = 44100;
        // The notification is posted before the sound. Its result matters only if the chime could
        // not be played; a chime that was played counts as success by itself.
        const auto shown =
            desktop.notifications.post("Velmora Timer Finished", "Your " + timer.label + " timer is up!");
        if (const auto speaker = desktop.audio->openSpeaker(sampleRate, stop)) {
            if ((*speaker)->write(chime(sampleRate)) && (*speaker)->drain())
                return {};
        }
        return nothing(shown);
    }

private:
    static Output noClockControls() { return fail(Failure::unavailable("The clock app cannot be operated.")); }

    Result<QStringList> windowTitles(const DiscoveredMacApp& app) const {
        const auto windows = desktop.apps.windowsOf(app);
        if (!windows)
            return fail(windows.error());
        QStringList titles;
        for (const DesktopWindow& window : *windows)
            titles.append(window.title.trimmed());
        // Untitled windows are left out, so the list can be shorter than the number of windows, or
        // empty.
        titles.removeAll(QString());
        return titles;
    }

    Output control(const DiscoveredMacApp& app, PlaybackCommand command, bool tellsState) const {
        const QString program = app.entry.value_or(InstalledApp()).executable;
        auto now = desktop.players.send(command, program);
        // Captures the result by reference, so each call judges the latest attempt.
        const auto hasNoPlayer = [&] { return !now && now.error().kind == Failure::Kind::unavailable; };
        // Playing alone may start the app. Any other command to a player that is not there returns
        // the error as it is.
        if (hasNoPlayer() && command == PlaybackCommand::play && desktop.apps.launch(app)) {
            // A player that was just launched needs time before it answers. The command is
            // repeated every 200 ms for up to 8 seconds, and the loop ends early on success, on a
            // different error or on a stop.
            for (const QDeadlineTimer deadline(8s);
                 hasNoPlayer() && !deadline.hasExpired() && !stop.stop_requested();) {
                std::this_thread::sleep_for(200ms);
                now = desktop.players.send(command, program);
            }
        }
        if (!now)
            return fail(now.error());
        // An untitled track is still a success, with empty text.
        if (now->title.isEmpty())
            return {};
        return now->title + (now->artist.isEmpty() ? "" : " — " + now->artist) +
               (tellsState ? " (" + now->state + ")" : "");
    }
};

// Takes the task by value, so that it lives in this coroutine until it has finished.
QCoro::Task<Output> handedOver(QCoro::Task<Result<>> task) {
    co_return nothing(co_await std::move(task));
}

// Serves each operation without an overload of its own below; for those two the plain functions
// are preferred to the template. A new operation needs a call operator in BlockingScripts or such
// an overload, or the visit in perform() does not compile.
template <typename Operation>
QCoro::Task<Output> carryOut(const Operation& script, const ScriptableDesktop& desktop, std::stop_token stop) {
    return Async::run([scripts = BlockingScripts{desktop, stop}, script] { return scripts(script); });
}

QCoro::Task<Output> carryOut(const Script::Reveal& script, const ScriptableDesktop& desktop, std::stop_token) {
    // Opening a file would run its handler, so only a folder is opened.
    return handedOver(QFileInfo(script.path).isDir() ? desktop.workspace.openPath(script.path)
                                                     : desktop.workspace.reveal(script.path));
}

QCoro::Task<Output> carryOut(const Script::ComposeMail& mail, const ScriptableDesktop& desktop, std::stop_token) {
    // “@” and “,” stay unencoded so that several addresses can be given. Recipient and subject are
    // folded into one line, while the body keeps its line breaks in encoded form.
    const QString recipients = QUrl::toPercentEncoding(mail.recipient.simplified(), "@,");
    return handedOver(
        desktop.workspace.open(QUrl("mailto:" + recipients + "?subject=" + Url::encoded(mail.subject.simplified()) +
                                    "&body=" + Url::encoded(mail.body))));
}

} // namespace

ScriptableDesktop ScriptableDesktop::shared() {
    return {RunningApps::shared(), Workspace::shared(), MediaPlayers::shared(), Notifications::shared(),
            AudioDevices::shared()};
}

QCoro::Task<Result<QString>> DesktopScriptEngine::perform(AppScript script, std::stop_token stop) {
    const auto* activation = std::get_if<Script::Activate>(&script);
    if (activation && activation->app.bundleID == BundleID::notes) {
        // The folder has to exist first, since Reveal opens a path only if it is a folder.
        QDir().mkpath(NoteFiles::folder());
        // Replaces the value that the activation pointer refers to, so the pointer must not be
        // used after this line.
        script = Script::Reveal{NoteFiles::folder()};
    }
    // This function is no coroutine, so the script is gone once it returns, perhaps before the
    // task has finished. The template therefore copies the operation into its lambda; an overload
    // must not keep the reference in its task either.
    return std::visit([&](const auto& operation) { return carryOut(operation, m_desktop, stop); }, script);
}
