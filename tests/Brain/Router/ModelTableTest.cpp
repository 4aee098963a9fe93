#include "Brain/Router/LiveEndpoints.h"
#include "TestRouter.h"
#include "TestSupport/Testing.h"

namespace {

struct ModelTable : testing::Test, TestRouter {
    StandInServer backend;
    CloudLLMRouterService router{collaborators};

    // The address and the reply must both be in place before the fetch starts, since the router
    // asks as soon as it is called.
    void refresh(const QJsonArray& rows, int status = 200) {
        useBackend(backend.url());
        backend.on("/rest/v1/cloud_model_configs", StandInReply::json(rows, status));
        await(router.refreshRemoteRegistry());
    }
};

TEST_F(ModelTable, StaysUnlessTheBackendGivesOnlyValidRows) {
    // useBackend has not been called yet, and the call must still leave a valid sync time.
    await(router.refreshRemoteRegistry());
    EXPECT_TRUE(router.lastRegistrySync().isValid());

    const QJsonObject valid = CloudModelConfig{.id = "new"}.toJson();
    QJsonObject unknownFormat = valid;
    unknownFormat["provider_format"] = "other";
    QJsonObject incomplete = valid;
    incomplete.remove("is_coming_soon");
    // Four answers that must each leave the built-in catalog standing: no rows, a good row under
    // status 201, and a good row beside one with an unknown format or a missing key. One bad row
    // rejects the whole table.
    refresh({});
    refresh({valid}, 201);
    refresh({valid, unknownFormat});
    refresh({valid, incomplete});

    // The call made before useBackend does not reach this server, so 4 stands for the four
    // refreshes.
    EXPECT_EQ(backend.requests().size(), 4);
    EXPECT_EQ(backend.requests().last().target, "/rest/v1/cloud_model_configs?select=*&order=id.asc");
    EXPECT_EQ(router.remoteConfigs(), CloudLLMRouterService::defaultCatalog());
    EXPECT_EQ(router.tier3SubModels().size(), 3);
}

TEST_F(ModelTable, QuilloTakesTheSelectedModelElseTheDefaultElseTheBuiltIn) {
    // The row "soon" comes first and is flagged as the default, but it is also marked as coming
    // soon, so it must be passed over both as a selection and as the default.
    refresh({CloudModelConfig{.id = "soon", .isDefaultForTier3 = true, .isComingSoon = true}.toJson(),
             CloudModelConfig{.id = "default", .isDefaultForTier3 = true}.toJson(),
             CloudModelConfig{.id = "other"}.toJson()});
    EXPECT_EQ(router.skerraConfig().customDisplayName, "Velmora Skerra");
    settings.setSelectedQuilloConfigID("other");
    EXPECT_EQ(router.quilloConfig().id, "other");
    settings.setSelectedQuilloConfigID("soon");
    EXPECT_EQ(router.quilloConfig().id, "default");
    // "soon" is still selected, but this table has neither that row nor a default one, so the
    // built-in model is used.
    refresh({CloudModelConfig{.id = "other"}.toJson()});
    EXPECT_EQ(router.quilloConfig().id, "velmora-quillo-haiku-5-5");
}

TEST_F(ModelTable, RefreshesDoNotOverlap) {
    useBackend(backend.url());
    auto first = router.refreshRemoteRegistry();
    // The first refresh is still in flight here. The second call must finish without a request of
    // its own, which leaves one in total.
    await(router.refreshRemoteRegistry());
    await(std::move(first));
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_FALSE(router.isSyncingRegistry());
}

TEST_F(ModelTable, ARowsAddressServesOnlyForARouterThatHasNone) {
    useCustomRouter();
    for (const auto& [typed, format, listed, chosen] : {
             std::tuple{"http://lan:8080", ProviderFormat::openai, "https://listed", "http://lan:8080"},
             {"ftp://lan", ProviderFormat::openai, "https://listed", ""},
             {"  ", ProviderFormat::openrouter, "https://listed", "https://listed"},
             {"  ", ProviderFormat::openai, "http://unencrypted", ""},
             {"  ", ProviderFormat::gemini, "https://vendor", ""},
         }) {
        settings.setQuilloBaseURL(typed);
        const auto endpoint = LiveEndpoints(settings, addresses, {})
                                  .resolveLiveEndpoint({.providerFormat = format, .endpointURL = listed});
        // A refusal becomes a default endpoint, whose empty address equals the empty last column.
        EXPECT_EQ(endpoint.value_or(ChatEndpoint()).baseURL, QUrl(chosen)) << typed << listed;
    }
}

} // namespace
