#pragma once

#include "Tools/Calls/CallSession.h"

/// The call preview's rules over text: which requests start a call, and what a finished call is saved as.
namespace CallTexts {

/// A request to phone somewhere, or to call somewhere and book.
bool isBookingRequest(const QString& request);

/// Who the request asks to call: "call the restaurant and book…" gives "The Restaurant". Nothing when it names no one.
std::optional<QString> calleeNamed(const QString& request);

/// The request itself, cut to 35 characters; "Front Desk Reception" for an empty one.
QString calleeFromRequest(const QString& request);

/// "mm:ss", the minutes as many as they are.
QString clock(qint64 seconds);

/// The plain-text summary: a heading, the duration and the transcript.
QString summary(const CallSession& call);

/// "Call_Front_Desk_Reception.md": one name in one folder, whatever the title holds.
QString summaryFileName(const QString& calleeTitle);

QString noteName(const QString& calleeTitle);

} // namespace CallTexts
