/*
 * Times a request to a server in the same process, and a settings change against the cost of
 * writing a small file.
 */
#include "Bench.h"
#include "Support/Files.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"

TEST(SupportBench, RequestOnLoopback) {
    StandInServer server;
    server.on("/", StandInReply::text("pong"));
    HttpClient http;
    const auto ping = [&] { EXPECT_TRUE(await(http.send({.url = server.url()}))); };
    Bench::report({.what = "one HTTP request on loopback", .value = Bench::milliseconds(ping, 201)});
}

TEST(SupportBench, ChangingASetting) {
    Defaults defaults(Sandbox::path("defaults.json"));
    // Grows with each run, so that each one sets a value different from the last.
    int count = 0;
    const auto writeFile = [] { EXPECT_TRUE(Files::write(Sandbox::path("floor.json"), "{}")); };
    Bench::report({.what = "main-thread cost of changing a setting",
                   .value = Bench::milliseconds([&] { defaults.set("count", ++count); }, 201),
                   .floor = Bench::milliseconds(writeFile, 21),
                   .floorName = "writing a file safely"});
}
