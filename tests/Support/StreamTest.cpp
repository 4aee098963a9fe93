#include "Support/Async.h"
#include "Support/StopScope.h"
#include "TestSupport/Testing.h"

#include <QTimer>

#include <thread>

using testing::ElementsAre;

namespace {

QCoro::Task<int> countItems(Stream<int> stream, std::stop_token stop, std::chrono::microseconds workPerItem = {}) {
    int count = 0;
    for (; co_await stream.next(stop); ++count)
        std::this_thread::sleep_for(workPerItem);
    co_return count;
}

} // namespace

TEST(Stream, DeliversInOrderFromAnotherThreadAndThenItsFailure) {
    auto [writer, stream] = Stream<int>::open();
    const std::jthread producer([writer] {
        for (int item : {1, 2, 3})
            writer.push(item);
        writer.fail(Failure::failed("broke"));
        writer.push(4);
    });
    const auto collected = collect(std::move(stream));
    EXPECT_THAT(collected.items, ElementsAre(1, 2, 3));
    EXPECT_EQ(collected.failure, Failure::failed("broke"));
}

TEST(Stream, IsNotASuccessWhenItsWriterVanishes) {
    auto stream = std::move(Stream<int>::open().second);
    EXPECT_EQ(collect(std::move(stream)).failure, Failure::cancelled());
}

TEST(Stream, StoppingTellsTheWriterAndResumesTheReaderLater) {
    auto [writer, stream] = Stream<int>::open();
    StopScope scope;
    auto reading = countItems(std::move(stream), scope.token());
    writer.push(1);
    scope.stop();
    EXPECT_FALSE(reading.isReady());
    EXPECT_EQ(await(std::move(reading)), 0);
    EXPECT_TRUE(writer.stopToken().stop_requested());
}

TEST(Stream, ABusyReaderLetsOtherEventsThrough) {
    auto reading = countItems(Stream<int>::of(std::vector(50, 0)), {}, 1ms);
    EXPECT_FALSE(reading.isReady());
    EXPECT_EQ(await(std::move(reading)), 50);
}

TEST(Async, WaitsEndWhenStoppedOrWhenTheSenderDies) {
    StopScope scope;
    auto sleeping = Async::sleep(1h, scope.token());
    scope.stop();
    EXPECT_FALSE(await(std::move(sleeping)));
    EXPECT_TRUE(await(Async::sleep(1ms, scope.token())));

    auto timer = std::make_unique<QTimer>();
    auto waiting = Async::signal(timer.get(), &QTimer::timeout);
    timer.reset();
    EXPECT_FALSE(await(std::move(waiting)));
}

TEST(Async, WorkThatThrowsFailsWithTheReasonInsteadOfEndingTheProgram) {
    EXPECT_EQ(await(Async::run([]() -> Result<int> { throw std::bad_alloc(); })),
              fail("There was not enough memory for it."));
    EXPECT_EQ(await(Async::run([]() -> Result<> { throw std::out_of_range("map::at"); })),
              fail("It stopped on an error: map::at"));
    EXPECT_EQ(await(Async::run([]() -> Result<int> { return 7; })), 7);
}
