/*
 * Adds three pages to the settings window of SettingsRig by registering a factory for each
 * section. A factory runs when its page is made, not when it is registered, so it picks up the
 * services as they are by then. The advanced page gets its settings, keychain and config through a
 * replaceable set of references, while the other services are shared by the pages.
 */
#pragma once

#include "Brain/Local/SpeechModels.h"
#include "Core/Confirmer.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Tools/Apps/AppRig.h"
#include "UI/Data/ScorecardPanelModel.h"
#include "UI/Settings/AdvancedSettingsModel.h"
#include "UI/Settings/AppPermissionsModel.h"
#include "UI/Settings/SettingsRig.h"
#include "UI/Settings/SpeechModelRow.h"
#include "UI/Settings/VoiceSettingsModel.h"

/// The settings window with the permissions, voice and advanced pages too, over the rig's services.
struct PagesRig : SettingsRig {
    explicit PagesRig(HotKeyManager* shortcut = nullptr) : SettingsRig(shortcut) {
        // The rig's own services are the default; a derived fixture may replace them in its
        // constructor.
        advanced.emplace(AdvancedServices{settings, keychain, config});
        root.pages().add(SettingsTab::permissions, "Settings/AppPermissionsView", [this] {
            return std::make_unique<AppPermissionsModel>(settings, apps.permissions, apps.controller, apps.windows);
        });
        root.pages().add(SettingsTab::voice, "Settings/VoiceSettingsView", [this] {
            return std::make_unique<VoiceSettingsModel>(settings, voice,
                                                        SpeechModelRow::recognizer(speechModels, addresses, settings),
                                                        SpeechModelRow::voice(speechModels));
        });
        root.pages().add(SettingsTab::advanced, "Settings/AdvancedSettingsView", [this] {
            // The page owns a scorecard model of its own, but the logger behind it is the rig's,
            // so what a test records there reaches it.
            return std::make_unique<AdvancedSettingsModel>(AdvancedSettingsModel::Services{
                .settings = advanced->settings,
                .keychain = advanced->keychain,
                .config = advanced->config,
                .fish = voice.fish(),
                .hotKeys = keys,
                .scorecardView = "Data/InstrumentsTrainingScorecardView",
                .scorecardModel = std::make_unique<ScorecardPanelModel>(scorecards),
            });
        });
    }

    /// What the advanced page edits; a test may point it at other settings.
    struct AdvancedServices {
        // Nothing is owned here: whoever fills this in has to keep the three alive for as long as
        // the page.
        AppSettings& settings;
        KeychainStore& keychain;
        const SupabaseConfig& config;
    };

    AppRig apps;
    SpeechModelStore speechModels{settings, Confirmer::shared(), http, addresses, {}};
    TrainingEvaluationLogger scorecards{defaults};
    // Optional, as a struct of references cannot be assigned to, only made anew with emplace(). It
    // must hold a value before the advanced page is made.
    std::optional<AdvancedServices> advanced;
};
