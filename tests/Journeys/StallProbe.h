#pragma once

#include <QString>

#include <atomic>
#include <thread>

/// Measures how long the program's main thread goes without handling its window events. It pings a window of the
/// program as a window manager does (`_NET_WM_PING`), a hundred times a second, and keeps the longest wait for the
/// answer. Qt answers on the main thread, so a wait is a stall that a user would feel as a frozen window. The wait for
/// the first answer is kept apart: the probe starts as the program's first window shows, so that answer waits for the
/// window's first frame, which Qt draws holding the main thread.
class StallProbe {
public:
    explicit StallProbe(qint64 pid);
    ~StallProbe();
    Q_DISABLE_COPY_MOVE(StallProbe)

    /// In milliseconds, since the probe started; 0 until the program answered a ping.
    double longestStall() const { return m_longestMicroseconds.load() / 1000.0; }
    /// In milliseconds, the wait for the first answer.
    double firstAnswer() const { return m_firstAnswerMicroseconds.load() / 1000.0; }
    int pings() const { return m_pings.load(); }

    /// The longest stall of any probe in this test program, and the test it was in.
    static double longestInAnyJourney();
    static QString journeyWithLongestStall();

private:
    void run(const std::stop_token& stop, qint64 pid);

    std::atomic<qint64> m_longestMicroseconds = 0;
    std::atomic<qint64> m_firstAnswerMicroseconds = 0;
    std::atomic<int> m_pings = 0;
    std::jthread m_thread;
};
