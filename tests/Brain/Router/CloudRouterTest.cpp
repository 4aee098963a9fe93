#include "TestRouter.h"
#include "TestSupport/Testing.h"

namespace {

using BrainStandIn::chat;
using BrainStandIn::taggedCall;
using Ending = StandInReply::Ending;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// One finished turn in the parts that tests compare. The tier is that of the last event, so it
// names whoever ended up answering, not whoever was asked first.
struct Answer {
    QString text;
    QStringList statuses;
    std::optional<BrainTier> answeredBy;
    std::optional<Failure> failure;
};

// Replays the same events for every request and needs no server, which makes it a brain on this
// computer that can't fail.
struct ScriptedBrain : AssistantBrain {
    std::vector<BrainEvent> events;
    Stream<BrainEvent> respond(BrainRequest) override { return Stream<BrainEvent>::of(events); }
};

struct CloudRouter : testing::Test, TestRouter {
    // Optional so that a test can rebuild it with other collaborators or destroy it in the middle
    // of a request. The collaborators belong to a base class and therefore exist before it is
    // built.
    std::optional<CloudLLMRouterService> router{collaborators};

    // The tier reaches the router through the settings, not through the request. At least one
    // event must arrive, since the last one is read without a check. The text is trimmed, so
    // spaces at its ends don't show in comparisons.
    Answer ask(BrainTier tier, BrainRequest request = {.prompt = "Hello"}) {
        settings.setSelectedBrain(tier);
        const auto [events, failure] = collect(router->respond(std::move(request)));
        return {textsOf(events, BrainEvent::Kind::token).join("").trimmed(), textsOf(events, BrainEvent::Kind::status),
                events.back().tier, failure};
    }

    /// The exchanges that the next request carries.
    qsizetype remembered() {
        useAnthropic();
        anthropic.on("/", BrainStandIn::anthropic("Yes"));
        ask(BrainTier::quillo);
        // The body holds two messages for each past exchange and one for the new question, which
        // the whole-number division drops: 3 messages give 1, and a lone question gives 0. Calling
        // this is a turn of its own and adds a request to the Anthropic server.
        return anthropic.requests().last().json()["messages"].toArray().size() / 2;
    }

    static QJsonValue lastBody(const StandInServer& server) { return server.requests().last().json(); }
};

TEST_F(CloudRouter, EachTierAsksItsOwnVendorFirstAndTheOtherWhenThatFails) {
    useGoogle();
    useAnthropic();
    // The doubled space tells the two forms of an answer apart: the shown text has it reduced to
    // one, while the line break stays.
    google.on("/", BrainStandIn::gemini(" From  Google\nhere "));
    anthropic.on("/", BrainStandIn::anthropic("Anthropic"));

    const Answer skerra = ask(BrainTier::skerra);
    EXPECT_EQ(skerra.text, "From Google\nhere");
    EXPECT_EQ(skerra.answeredBy, BrainTier::skerra);
    EXPECT_THAT(skerra.statuses, ElementsAre("Velmora Skerra (v3.8.0) is thinking…"));
    EXPECT_THAT(anthropic.requests(), IsEmpty());

    // The selected tier is nimbel, yet Anthropic is asked and the answer is credited to quillo.
    const Answer quillo = ask(BrainTier::nimbel);
    EXPECT_EQ(quillo.text, "Anthropic");
    EXPECT_EQ(quillo.answeredBy, BrainTier::quillo);
    // The next request carries the answer as the model wrote it, with both spaces. Message 0 is
    // the first question, 1 its answer.
    EXPECT_EQ(lastBody(anthropic)["messages"][1]["content"], "From  Google\nhere");
    EXPECT_EQ(google.requests().size(), 1);

    // The two answers serve two turns. The blank one counts as a failure, so the first turn goes
    // on to Google; the second is left for the turn in which Google answers 429.
    anthropic.onEach("/", {BrainStandIn::anthropic(" "), BrainStandIn::anthropic("Anthropic")});
    EXPECT_EQ(ask(BrainTier::quillo).text, skerra.text);
    google.on("/", StandInReply::text("", 429));
    EXPECT_EQ(ask(BrainTier::skerra).text, "Anthropic");
    EXPECT_EQ(google.requests().last().path(), "/v1beta/models/gemini-3.5-flash:generateContent");
}

TEST_F(CloudRouter, EveryKeyGoesToItsOwnHostOnly) {
    // Each server is paired with the one key it may see. Every key is then tried in the router's
    // key setting, with and without a Google key of its own, so a key entered in the wrong place
    // is covered too.
    const QList<std::pair<StandInServer*, QString>> owners{
        {&google, BrainStandIn::googleKey}, {&anthropic, BrainStandIn::anthropicKey}, {&custom, "router-key"}};
    for (const QString& geminiKey : {QString(), BrainStandIn::googleKey}) {
        settings.setGeminiAPIKey(geminiKey);
        for (const auto& owner : owners) {
            settings.setQuilloAPIKey(owner.second);
            for (const BrainTier tier : {BrainTier::skerra, BrainTier::quillo}) {
                settings.setSelectedBrain(tier);
                auto events = router->respond({.prompt = "Hello"});
                // Reads only as far as the first token and then drops the stream. A turn that no
                // brain answers still brings a token, as its explanation is sent as text, so the
                // loop ends.
                await([](Stream<BrainEvent>* source) -> QCoro::Task<> {
                    while ((co_await source->next()).value().kind != BrainEvent::Kind::token) {
                    }
                }(&events));
            }
        }
    }
    for (const auto& [server, ownKey] : owners) {
        // Without this check a server that was never asked would pass the loop below unnoticed.
        EXPECT_THAT(server->requests(), Not(IsEmpty()));
        for (const RecordedRequest& request : server->requests()) {
            // Target, body and header values are joined so that a key is found wherever it was
            // put.
            QString sent = request.target + request.body;
            for (const auto& header : request.headers)
                sent += header.second;
            // Works in both directions: a request to Google must contain Google's key and neither
            // of the other two.
            for (const auto& owner : owners)
                EXPECT_EQ(sent.contains(owner.second), owner.second == ownKey) << request.path();
        }
    }
    // The checks above would also hold if Google were never asked through this path, so that is
    // made sure of separately.
    EXPECT_THAT(google.requests(BrainStandIn::geminiChatPath), Not(IsEmpty()));
}

TEST_F(CloudRouter, ARouterKeyNeverFollowsTheFirstLaunchAddressToGoogle) {
    settings.setQuilloBaseURL(addresses.url(Service::gemini, "/v1beta/openai").toString());
    useCustomRouter();
    for (const BrainTier tier : {BrainTier::skerra, BrainTier::quillo})
        EXPECT_THAT(ask(tier).text, HasText("currently unavailable. The router's address is 127.0.0.1, a model maker's "
                                            "own, where a router key is never sent."));
    EXPECT_THAT(google.requests(), IsEmpty());
}

TEST_F(CloudRouter, ACustomRouterAloneAnswersForBothTiersWithNativeTools) {
    collaborators.secondBrainContext = [](const QString& text) { return "About " + text; };
    // Rebuilt because the context function was set after the fixture had made its router.
    router.emplace(collaborators);
    EXPECT_FALSE(router->isAvailable());
    useCustomRouter();
    EXPECT_TRUE(router->isAvailable());
    // Two rounds of one turn: the first answer calls a tool, the second arrives in two pieces that
    // join to "Routed". The last answer repeats, which is why the debater's turn below needs no
    // new one.
    custom.onEach(BrainStandIn::chatPath, {BrainStandIn::toolCall("echo"), chat({"Ro", "uted"})});

    const Answer answer = ask(BrainTier::quillo, {.prompt = "Hi\n\n[Block]", .userText = "Hi"});
    EXPECT_EQ(answer.text, "Routed");
    EXPECT_THAT(answer.statuses, ElementsAre("Velmora Quillo · Claude Haiku 5.5 (v5.5.0) · Routing…", "Echoing…"));
    // The status names the tier's own model, but the request must carry the model from the
    // settings.
    EXPECT_EQ(lastBody(custom)["model"], "my-model");
    // The context is built from the user's own words, "Hi", and not from the prompt with its added
    // block. It closes the system message.
    EXPECT_TRUE(lastBody(custom)["messages"][0]["content"].toString().endsWith("\n\nAbout Hi"));

    EXPECT_EQ(ask(BrainTier::skerra, {.prompt = "No", .mode = AssistantMode::debater}).text, "Routed");
    // In debater mode the field is left out altogether, not sent as an empty list.
    EXPECT_TRUE(lastBody(custom)["tools"].isUndefined());

    settings.setQuilloModel("");
    const auto asked = custom.requests().size();
    EXPECT_THAT(ask(BrainTier::quillo).text, HasText("currently unavailable"));
    EXPECT_EQ(custom.requests().size(), asked) << "A router without a model is not set up.";
}

TEST_F(CloudRouter, AVendorsModelGetsOneTaggedToolRound) {
    useGoogle();
    // The answers are used in turn: the 500 fails the first attempt, the next attempt calls the
    // tool, and the third request brings the text.
    google.onEach("/", {StandInReply::text("", 500), BrainStandIn::gemini("Sure. " + taggedCall("echo", {{"a", 1}})),
                        BrainStandIn::gemini("Opened")});
    EXPECT_EQ(ask(BrainTier::skerra, {.prompt = "Open it"}).text, "Opened");

    const auto requests = google.requests();
    ASSERT_EQ(requests.size(), 3);
    // The round after the tool stays with the model that made the call and doesn't start over with
    // the one that failed.
    EXPECT_EQ(requests[2].path(), requests[1].path());
    // The tools are described only in the round that may call them. The last round leaves them
    // out, so the model is led to answer in words.
    EXPECT_THAT(requests[1].body, HasText("# Tools on this computer"));
    EXPECT_THAT(requests[2].body, Not(HasText("# Tools on this computer")));
    // Content 0 is the question, 1 the model's call and 2 the tool's result, sent back as text.
    EXPECT_EQ(lastBody(google)["contents"][1]["role"], "model");
    EXPECT_THAT(lastBody(google)["contents"][2]["parts"][0]["text"].toString(),
                HasText(R"("echo">{"a":1}</tool_result>)"));
}

TEST_F(CloudRouter, AVendorsModelThatCallsAgainInItsLastRoundGetsTheToolsReasonShownInstead) {
    useGoogle();
    const QString reason = "Velmora only organizes your home folder and the folders in it.";
    // The echo tool returns its arguments, so a test chooses a tool's result by writing it into
    // the call.
    const QString call = taggedCall("echo", {{"ok", false}, {"error", reason}});
    // A second call that stands alone is replaced by the reason; with words before it, the words
    // stay and only the call gives way.
    for (const auto& [again, shown] : {std::pair{call, reason}, {"Let me retry. " + call, "Let me retry. " + reason}}) {
        google.onEach("/", {BrainStandIn::gemini(call), BrainStandIn::gemini(again)});
        EXPECT_EQ(ask(BrainTier::skerra, {.prompt = "Organize ~/.."}).text, shown);
    }
    // Two turns with two calls each, but only the first call of each turn is run.
    EXPECT_EQ(echoed.size(), 2);
}

TEST_F(CloudRouter, ABrainThatIsTooSlowEndsTheTurnPlainlyAndTheNextTurnTriesAgain) {
    using namespace std::chrono_literals;
    collaborators.patience = {400ms, 400ms, 6};
    router.emplace(collaborators);
    const auto slowly = [](StandInReply reply) {
        // A pause of 150 ms lies below both limits of 400 ms, so no single gap ends the turn. It
        // is the answer as a whole that takes too long.
        reply.pause = 150ms;
        return reply;
    };
    // Both halves matter: the turn must fail with its reason, and no text of the other vendor may
    // have been put in its place.
    const auto endsPlainly = [this](BrainTier tier) {
        const Answer answer = ask(tier);
        return answer.failure && answer.failure->message.contains("too slow") && !answer.text.contains("Not asked");
    };

    // A vendor's whole answer, a byte at a time: the other vendor is not asked in its place.
    useGoogle();
    useAnthropic();
    anthropic.on("/", BrainStandIn::anthropic("Not asked"));
    google.on("/", slowly(BrainStandIn::gemini("Hello, slowly").splitEvery(1)));
    EXPECT_TRUE(endsPlainly(BrainTier::skerra));
    EXPECT_EQ(google.requests().size(), 1);
    EXPECT_TRUE(anthropic.requests().isEmpty());
    // The same router is asked again, so being slow once must not shut a brain out.
    google.on("/", BrainStandIn::gemini("Hi"));
    EXPECT_EQ(ask(BrainTier::skerra).text, "Hi");

    // A streamed answer, a character at a time.
    settings.setGeminiAPIKey({});
    // With both vendors' keys gone the custom router is the only one left to ask.
    keychain.set({}, KeychainItem::anthropicKey);
    useCustomRouter();
    // At 150 ms each, 100 characters would take about 15 seconds, far longer than the turn may
    // last.
    custom.on("/", slowly(chat(QStringList(100, "a"))));
    EXPECT_TRUE(endsPlainly(BrainTier::quillo));
    custom.on("/", chat({"Hi"}));
    EXPECT_EQ(ask(BrainTier::quillo).text, "Hi");
}

TEST_F(CloudRouter, TellsWhatAToolReallyDidWhenTheModelThenFails) {
    useAnthropic();
    useCustomRouter();
    // The three results show where the text comes from: a plain success gets a sentence made for
    // it, and a failure gives its error or, having none, its message.
    for (const auto& [result, text] : {std::pair{QJsonObject{{"ok", true}}, "Done! Executed echo."},
                                       {{{"ok", false}, {"error", "No such app"}}, "No such app"},
                                       {{{"ok", false}, {"message", "Allow it first"}}, "Allow it first"}}) {
        // The tool has already run when the 500 arrives, so the turn must report its result
        // instead of passing the question to another brain, which might run it again. The 500
        // repeats, so the next turn fails here at once and goes on to the custom router.
        anthropic.onEach("/", {BrainStandIn::anthropic(taggedCall("echo", result)), StandInReply::text("", 500)});
        EXPECT_EQ(ask(BrainTier::quillo).text, text);
        custom.onEach("/", {BrainStandIn::toolCall("echo", result), StandInReply::text("", 500)});
        EXPECT_EQ(ask(BrainTier::quillo).text, text);
    }
    // Three results, each through two servers, make 6 turns with one run each; more would mean
    // that a failure had repeated a tool's action.
    EXPECT_EQ(echoed.size(), 6);

    // A model that only calls tools, round after round, is summed up once.
    custom.onEach("/", {BrainStandIn::toolCall("echo", {{"ok", true}}), BrainStandIn::toolCall("echo", {{"ok", true}}),
                        BrainStandIn::toolCall("echo", {{"ok", true}}), StandInReply::text("", 500)});
    EXPECT_EQ(ask(BrainTier::quillo).text, "Done! Executed echo 3 times.");
}

TEST_F(CloudRouter, SendsPicturesInTheFormOfEachApi) {
    useGoogle();
    useAnthropic();
    useCustomRouter();
    custom.on("/", chat({"Seen"}));
    // Google and Anthropic have no answer set, so this one turn passes both and ends at the custom
    // router, leaving a request with each. There is no prompt, so a standard question takes its
    // place.
    ask(BrainTier::quillo, {.images = {{.data = "jpeg", .mimeType = "image/jpeg"}}});

    EXPECT_EQ(Json::compact(lastBody(google)["contents"][0]["parts"]),
              R"([{"inlineData":{"data":"anBlZw==","mimeType":"image/jpeg"}},{"text":"What's in this image?"}])");
    // The data is the Base64 form of the four letters "jpeg". The key order is fixed because
    // QJsonObject sorts its keys.
    EXPECT_EQ(Json::compact(lastBody(anthropic)["messages"][0]["content"][0]),
              R"({"source":{"data":"anBlZw==","media_type":"image/jpeg","type":"base64"},"type":"image"})");
    // The picture is in message 1 here, as the system message comes first; Anthropic's list starts
    // with the user's.
    EXPECT_EQ(lastBody(custom)["messages"][1]["content"][0]["image_url"]["url"], "data:image/jpeg;base64,anBlZw==");
}

TEST_F(CloudRouter, AModelNameCannotChangeThePath) {
    StandInServer backend;
    useBackend(backend.url());
    useGoogle();
    auto row = router->skerraConfig();
    // The leading "models/" is dropped and the rest is escaped as one path segment: "/" becomes
    // %2F and "?" becomes %3F. Unescaped, the dots would climb out of the folder and the question
    // mark would begin a query.
    row.internalModelSlug = "models/gemini/../x?y";
    backend.on("/", StandInReply::json(QJsonArray{row.toJson()}));
    google.on("/", BrainStandIn::gemini("Hi"));
    // The changed row takes effect only once the registry has been fetched, so the refresh must
    // finish before the turn.
    await(router->refreshRemoteRegistry());
    ask(BrainTier::skerra);
    EXPECT_EQ(google.requests().first().target, "/v1beta/models/gemini%2F..%2Fx%3Fy:generateContent");
}

TEST_F(CloudRouter, AnEmptyAnswerFallsToTheWarmBrainButABrokenOneEndsWithItsError) {
    ScriptedBrain local;
    local.events = {BrainEvent::status("Waking"), BrainEvent::token("Local")};
    // The provider hands out a pointer to a variable of this test, so the router must not ask it
    // after the test's body has ended.
    router->setWarmBrainProvider([&] { return CloudLLMRouterService::WarmBrain{&local, BrainTier::orvenn}; });
    useCustomRouter();

    // A blank answer has shown the user nothing, so another brain can still take the turn.
    custom.on("/", chat({" "}));
    const Answer fallback = ask(BrainTier::quillo);
    EXPECT_EQ(fallback.text, "Local");
    EXPECT_EQ(fallback.answeredBy, BrainTier::orvenn);

    // Here "Half" has already been shown. A second brain's text would be added to it, so the turn
    // ends with the failure instead.
    custom.on("/", chat({"Half"}, Ending::cutOff));
    const Answer broken = ask(BrainTier::quillo);
    EXPECT_EQ(broken.text, "Half");
    EXPECT_TRUE(broken.failure);
    // Of the two turns only one is carried on.
    EXPECT_EQ(remembered(), 1);
}

TEST_F(CloudRouter, SaysWhyNoBrainAnsweredAndRemembersNothingOfIt) {
    ScriptedBrain local;
    local.events = {BrainEvent::token("Local")};
    // A warm brain is offered all the same, so its "Local" would appear if this setting were not
    // respected.
    collaborators.mayUseLocalBrain = false;
    router.emplace(collaborators);
    router->setWarmBrainProvider([&] { return CloudLLMRouterService::WarmBrain{&local, BrainTier::nimbel}; });

    const Answer keyless = ask(BrainTier::skerra);
    EXPECT_THAT(keyless.text, HasText("Velmora Skerra is currently unavailable: no API key"));
    // No tier is credited and no failure is set: the explanation comes as ordinary text, so only
    // the missing tier tells it from an answer.
    EXPECT_FALSE(keyless.answeredBy);
    EXPECT_FALSE(keyless.failure);

    useAnthropic();
    anthropic.on("/", StandInReply::text("", 401));
    EXPECT_THAT(ask(BrainTier::quillo).text, HasText("currently unavailable. The brain rejected the request"));
    EXPECT_EQ(remembered(), 0);
}

TEST_F(CloudRouter, ACancelledRequestClosesItsConnectionAndGoesNoFurther) {
    useGoogle();
    useAnthropic();
    google.on("/", StandInReply::silence());
    settings.setSelectedBrain(BrainTier::skerra);
    auto events = router->respond({.prompt = "Hello"});
    // Cancelling before the request has arrived would prove nothing about closing a connection.
    ASSERT_TRUE(waitUntil([&] { return !google.requests().isEmpty(); }));
    events.cancel();
    ASSERT_TRUE(waitUntil([&] { return google.openConnections() == 0; }));

    EXPECT_EQ(remembered(), 0);
    EXPECT_EQ(google.requests().size(), 1);
    // The one request is the one that counting the exchanges just made; the cancelled turn itself
    // never moved on to Anthropic.
    EXPECT_EQ(anthropic.requests().size(), 1);
}

TEST_F(CloudRouter, ARequestEndsWithItsRouter) {
    useCustomRouter();
    custom.on("/", StandInReply::silence());
    auto events = router->respond({.prompt = "Hello"});
    ASSERT_TRUE(waitUntil([&] { return !custom.requests().isEmpty(); }));
    // The stream outlives its router here. It must end as cancelled, because a stream left open
    // would keep its reader waiting.
    router.reset();
    EXPECT_EQ(collect(std::move(events)).failure, Failure::cancelled());
}

TEST_F(CloudRouter, QuilloStartsOneCallPreviewForTheUsersOwnWords) {
    QStringList started;
    // The booking check looks for "book" in whatever text it is given, so the turns below reveal
    // which text the router passes.
    collaborators.callPreview = {{.isBooking = [](const QString& text) { return text.contains("book"); },
                                  .start = [&](const QString& text) { started.append(text); }}};
    router.emplace(collaborators);
    useCustomRouter();
    custom.on("/", chat({"Sure"}));

    // Of these four turns only the last starts a call: the first has the wrong tier, the second
    // has the word only in a page's text, and the third already has its preview.
    ask(BrainTier::skerra, {.prompt = "book"});
    ask(BrainTier::quillo, {.prompt = "Hi\n\n[A page says: book]", .userText = "Hi"});
    ask(BrainTier::quillo, {.prompt = "book", .hasCallPreview = true});
    const Answer answer = ask(BrainTier::quillo, {.prompt = "book\n\n[Block]", .userText = "book"});
    EXPECT_THAT(started, ElementsAre("book"));
    EXPECT_THAT(answer.statuses.last(), HasText(" · Launching Autonomous Caller…"));
    EXPECT_EQ(answer.text, "Sure");
}

TEST(SharedRouter, AnswersWithTheProgramsToolsAndSecondBrain) {
    StandInServer google;
    const ScopedEnvironment address("VELMORA_URL_GEMINI", google.url().toString());
    const ScopedEnvironment key("GEMINI_API_KEY", BrainStandIn::googleKey);
    google.onEach("/", {BrainStandIn::gemini(taggedCall("current_datetime")), BrainStandIn::gemini("Noon")});

    const auto answer = collect(CloudLLMRouterService::shared().respond({.prompt = "What time is it?"}));
    // The stream is read without the fixture, so the space that follows the word is still there.
    EXPECT_THAT(textsOf(answer.items, BrainEvent::Kind::token), ElementsAre("Noon "));
    // The last request is the round after the tool, so this text shows that the time was really
    // looked up and sent back.
    EXPECT_THAT(google.requests().last().body, HasText("iso8601"));
    EXPECT_THAT(google.requests().last().body, HasText("# On-Device Second Brain"));
}

TEST(CannedReply, SpeaksOnlyOfVisualsThatTheTurnShows) {
    const auto reply = [](const QString& question) {
        // Both blocks are in every prompt, so only the wording of the question decides which
        // visual the reply may mention.
        const BrainRequest request{
            .prompt = question + "\n\n[Interactive 3D Model Rendered]: …\n\n[Interactive Graph & Table Studio]: …"};
        return CannedReply::standard().instantCloudFallbackSynthesis(request, BrainTier::skerra, "Skerra", {});
    };
    EXPECT_THAT(reply("plot a wave in 3d"), HasText("model of **3D Harmonic Wave Surface"));
    EXPECT_THAT(reply("plot a wave in 3d"), HasText("click **Reveal .OBJ 3D File**")) << "The card's own button.";
    EXPECT_THAT(reply("plot a wave"), HasText("the interactive **Harmonic Wave Plot · f(x)** chart"));
    // Nothing in this question can be drawn as a known curve, so the reply must not claim to have
    // made a chart, although the prompt has a block for one.
    EXPECT_THAT(reply("chart my sales"), testing::Not(HasText("I've")));
}

TEST(CannedReply, StillGivesTheWeatherThatTheTurnFound) {
    // The place stands in the heading of the first block and in the text of the second. Both must
    // come out as "Paris: 68°F.", neither losing the name nor giving it twice.
    for (const char* block :
         {"[Live Weather Data for Paris]: 68°F.", "[Live Grounded Context — Weather]: Paris: 68°F."}) {
        // The block has text before and after it, so the check on the reply's end also shows that
        // the sources are not swept in.
        const BrainRequest request{.prompt = QString("Weather?\n\nFacts:\n") + block + "\n\n[Sources]: more"};
        const QString reply = CannedReply().instantCloudFallbackSynthesis(request, BrainTier::skerra, "Skerra", {});
        EXPECT_TRUE(reply.startsWith("(Skerra is currently unavailable")) << reply;
        EXPECT_TRUE(reply.endsWith(") Here is the live weather update: Paris: 68°F.")) << reply;
    }
}

} // namespace
