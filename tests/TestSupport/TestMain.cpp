#include "Support/Async.h"
#include "TestSupport/Testing.h"

#include <QApplication>

namespace {

class Housekeeping : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        Sandbox::resetHome();
        Warnings::beginTest();
    }

    /// Work that the test's objects stopped as they died gets to unwind, so that it is not taken for a leak.
    void OnTestEnd(const testing::TestInfo&) override {
        Async::blockingPool().waitForDone(5000);
        for (int round = 0; round < 10; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Warnings::endTest();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Housekeeping);
    Sandbox::enter();
    Warnings::install();
    int status = 0;
    {
        const QApplication application(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        status = RUN_ALL_TESTS();
    }
    Sandbox::leave();
    return status;
}
