#pragma once

#include <QSet>
#include <QString>

/// Shows, without any traffic to the backend, that survey rows and reviews are encoded, sent and queued as the backend
/// expects, then checks the assistant's features, and prints a line for each check. The two cloud brains are the only
/// services that it reaches.
namespace BackendSelfTest {

/// 0 when every check passed, else 1.
int run();

} // namespace BackendSelfTest

/// The check lines of one run, and its failures.
class SelfTestReport {
public:
    void check(bool passed, const QString& label);
    static void note(const QString& line);
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

/// Fourteen checks of the assistant's own features, run inside the review group.
namespace FeatureChecks {

void run(SelfTestReport& report);

} // namespace FeatureChecks
