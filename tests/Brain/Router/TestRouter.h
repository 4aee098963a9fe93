#pragma once

#include "Brain/Chat/TestChat.h"
#include "Brain/Router/CloudLLMRouterService.h"

/// What a router is built from, with a stand-in server for each vendor and one for the user's own router.
struct TestRouter : TestChat {
    StandInServer google;
    StandInServer anthropic;
    StandInServer custom;
    CloudLLMRouterService::Collaborators collaborators{.settings = settings,
                                                       .keychain = keychain,
                                                       .config = config,
                                                       .addresses = addresses,
                                                       .http = http,
                                                       .runner = runner};

    TestRouter() {
        point(Service::gemini, google.url());
        point(Service::anthropic, anthropic.url());
        // The custom router gets its address and model here but no key. A test may still overwrite
        // the address later.
        settings.setQuilloBaseURL(custom.url("/v1").toString());
        settings.setQuilloModel("my-model");
    }

    void useGoogle() { settings.setGeminiAPIKey(BrainStandIn::googleKey); }
    void useAnthropic() { keychain.set(BrainStandIn::anthropicKey, KeychainItem::anthropicKey); }
    void useCustomRouter() { settings.setQuilloAPIKey("router-key"); }
};
