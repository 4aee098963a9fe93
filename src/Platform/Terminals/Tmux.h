#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <stop_token>

struct TmuxPane {
    QString id;
    QString name;             ///< "session:window".
    QList<qint64> clientPids; ///< The clients that show it; none in a detached session.
};

/// Reads the user's tmux server. Calls block, all of them together no longer than the time limit; without a server or
/// past the limit they give nothing.
class Tmux {
public:
    Tmux(std::chrono::milliseconds timeLimit, std::stop_token stop) : m_deadline(timeLimit), m_stop(std::move(stop)) {}

    /// The panes of each session's current window, the active ones first.
    QList<TmuxPane> panes() const;
    /// What the pane shows, with wrapped lines joined.
    QString contents(const TmuxPane& pane) const;

private:
    QString run(const QStringList& arguments) const;

    QDeadlineTimer m_deadline;
    std::stop_token m_stop;
};
