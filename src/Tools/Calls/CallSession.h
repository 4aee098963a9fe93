#pragma once

#include "Support/RawValue.h"

#include <QList>
#include <QUuid>

/// The raw values are also the texts shown for the status.
enum class CallStatus { dialing, connected, completed };

constexpr auto rawValues(CallStatus) {
    return std::array{"Simulated Call Preview · Dialing…", "Simulated Call Preview · Connected",
                      "Simulated Call Preview · Completed"};
}

/// The raw value is the label printed before a line.
enum class CallSpeaker { velmora, receptionist };

constexpr auto rawValues(CallSpeaker) {
    return std::array{"VELMORA:", "RECEPTIONIST:"};
}

struct TranscriptLine {
    QUuid id;
    CallSpeaker speaker = CallSpeaker::velmora;
    QString text;

    bool operator==(const TranscriptLine&) const = default;
};

/// One simulated booking call. No telephone is involved, and every text that shows it says so.
struct CallSession {
    QUuid id;
    QString calleeTitle;
    QString phoneNumber; ///< Shown nowhere.
    CallStatus status = CallStatus::dialing;
    qint64 elapsedSeconds = 0;
    QList<TranscriptLine> transcript;
    bool savedToNotes = false; ///< The summary is in Notes.

    bool operator==(const CallSession&) const = default;
};
