/*
 * Lists tmux panes and captures their text by running the tmux command line. One deadline and one
 * stop token, both fixed at construction, cover every run, so a call gets only the time that
 * earlier ones left. A run that gives no result or exits non-zero yields an empty string, which
 * panes() turns into an empty list.
 */
#include "Platform/Terminals/Tmux.h"

#include "Support/Process.h"
#include "Support/Text.h"

#include <QMultiHash>
#include <QRegularExpression>

QList<TmuxPane> Tmux::panes() const {
    // One run carries both commands, clients first, so the client map is complete before the first
    // pane line looks up its session.
    const QString listing =
        run({"list-clients", "-F", "client #{session_id} #{client_pid}", ";", "list-panes", "-a", "-F",
             "pane #{session_id} #{window_active} #{pane_active} #{pane_id} #{session_name}:#{window_name}"});
    static const auto clientLine = Text::pattern(R"(^client (\$\d+) (\d+)$)");
    // The literal 1 admits only panes of a current window: "pane $2 1 0 %7 work:vim" gives session
    // $2, not active, id %7 and the name "work:vim", while "pane $2 0 1 %8 work:sh" is skipped.
    static const auto shownPaneLine = Text::pattern(R"(^pane (\$\d+) 1 ([01]) (%\d+) (.*)$)");

    QMultiHash<QString, qint64> clients;
    QList<TmuxPane> active;
    QList<TmuxPane> others;
    for (const QString& line : Text::lines(listing)) {
        if (const auto client = clientLine.match(line); client.hasMatch()) {
            clients.insert(client.captured(1), client.captured(2).toLongLong());
        } else if (const auto pane = shownPaneLine.match(line); pane.hasMatch()) {
            (pane.captured(2) == "1" ? active : others)
                .append({pane.captured(3), pane.captured(4), clients.values(pane.captured(1))});
        }
    }
    return active + others;
}

QString Tmux::contents(const TmuxPane& pane) const {
    // Multiline mode lets $ match at the end of each line, so the padding goes from all of them
    // and not just the last.
    static const auto padding = Text::pattern(" +$", QRegularExpression::MultilineOption);
    return run({"capture-pane", "-p", "-J", "-t", pane.id}).remove(padding).trimmed();
}

QString Tmux::run(const QStringList& arguments) const {
    if (m_deadline.hasExpired())
        return {};
    const auto ran = Process::runBlocking({.program = "tmux",
                                           .arguments = QStringList{"-u"} + arguments,
                                           .timeout = std::chrono::milliseconds(m_deadline.remainingTime())},
                                          m_stop);
    return ran && ran->exitCode == 0 ? QString::fromUtf8(ran->output) : QString();
}
