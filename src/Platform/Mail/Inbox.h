#pragma once

#include "Platform/Mail/MailHeader.h"

#include <QStringList>

#include <chrono>

/// The inboxes that mail programs keep on disk. Calls block and only read.
namespace Inbox {

/// The inbox of each Thunderbird account.
QStringList ofThunderbird();
/// The local folder of Evolution, which keeps its mail as a Maildir.
QStringList ofEvolution();
/// The Maildir that $MAILDIR names, or those in the usual places, for the programs that share them.
QStringList maildirs();

/// The newest messages of these mbox files and Maildirs together, newest first. At the time limit, those found so far.
QList<MailHeader> newest(const QStringList& inboxes, qsizetype count, std::chrono::milliseconds timeLimit);

} // namespace Inbox
