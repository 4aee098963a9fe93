#pragma once

#include "Tools/Apps/TimerDuration.h"

#include <QObject>

/// The assistant's own timers. They end with the process.
class CountdownTimers : public QObject {
    Q_OBJECT

public:
    void start(const TimerDuration& duration);

    /// How many there were.
    qsizetype cancelAll();
    qsizetype count() const { return children().size(); }

Q_SIGNALS:
    void finished(const QString& label);
};
