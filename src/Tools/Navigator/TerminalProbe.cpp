/*
 * Collects what the allowed terminals show, and judges from that text whether a session waits for
 * a confirmation. Terminals with tmux give the contents of their panes, the others just their
 * window titles. The judging works on the collected strings alone and does not go back to a
 * terminal.
 */
#include "Platform/Processes/Processes.h"
#include "Platform/Terminals/Tmux.h"
#include "Support/Text.h"
#include "Tools/Navigator/Probes.h"

#include <algorithm>

namespace {

constexpr qsizetype keptCharacters = 901;
constexpr qsizetype maxPanes = 12;

// A pane belongs to a window if the window's process is in the lineage of one of the pane's tmux
// clients. A detached session has no client and matches none.
bool isShownIn(const TmuxPane& pane, const DesktopWindow& window) {
    return std::ranges::any_of(pane.clientPids,
                               [&](qint64 client) { return Processes::lineage(client).contains(window.pid); });
}

// Simplifying the name keeps it on the first line. Without contents, trimming removes the line
// break and leaves that line alone.
QString snapshot(const QString& name, const QString& contents = {}) {
    return ("WINDOW: " + name.simplified() + '\n' + Text::suffix(contents, keptCharacters)).trimmed();
}

} // namespace

QStringList Probes::collectTerminalBuffers(const DesktopSurvey& desktop, std::stop_token stop,
                                           std::chrono::milliseconds timeLimit) {
    const auto windows = desktop.windowsOf(desktop.allowedApps(BundleID::terminal, "TerminalEmulator"));
    if (windows.isEmpty())
        return {};

    // Only what an allowed terminal shows is read: not a pane that is on show only in another terminal, nor a detached
    // session.
    const Tmux tmux(timeLimit, std::move(stop));
    const auto panes = tmux.panes();
    // Pointers into the list of panes, which must stay unchanged while they are used.
    QList<const TmuxPane*> readable;
    QStringList titles;
    for (const DesktopWindow& window : windows) {
        bool showsTmux = false;
        for (const TmuxPane& pane : panes) {
            if (!isShownIn(pane, window))
                continue;
            showsTmux = true;
            // Windows of one process share its identifier and match the same panes, so a pane is
            // taken once.
            if (!readable.contains(&pane))
                readable.append(&pane);
        }
        if (!showsTmux)
            titles.append(snapshot(window.title));
    }

    QStringList snapshots;
    // The limit is on panes whose contents are fetched; titles are not counted.
    for (const TmuxPane* pane : readable.mid(0, maxPanes))
        snapshots.append(snapshot(pane->name, tmux.contents(*pane)));
    return snapshots + titles;
}

QList<AntigravitySessionStatus> Probes::enrichSessionsWithTerminalState(QList<AntigravitySessionStatus> sessions,
                                                                        const QStringList& terminalSnapshots) {
    const QString text = terminalSnapshots.join('\n').toLower();
    // "Allow" is too common a word to count alone and needs a sign of a question with it.
    const bool showsConfirmation =
        (text.contains("allow ") && Text::containsAny(text, {u"(y/n)", u"[y/n]", u"approve"})) ||
        Text::containsAny(text, {u"waiting for approval", u"do you want to proceed"});
    // The text does not name its session. The collected list puts waiting sessions first, so a
    // live one that already waits is found before other live ones.
    const auto live = std::ranges::find_if(sessions, &AntigravitySessionStatus::isLiveProcess);
    if (showsConfirmation && live != sessions.end()) {
        live->runState = SessionRunState::needsApproval;
        if (!live->approvalPrompt)
            live->approvalPrompt = "Active Terminal window is showing a confirmation / approval prompt.";
    }
    return sessions;
}
