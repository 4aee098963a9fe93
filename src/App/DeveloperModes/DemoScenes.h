#pragma once

#include "CoPilot/WhisperSuggestion.h"
#include "Onboarding/OnboardingModel.h"
#include "Pipeline/AppState.h"

/// The demonstration state of the screenshots: made-up weather, photos, files and requests.
namespace DemoScenes {

/// The made-up user of the screens.
inline const QString firstName = "Maya";

/// The command bar in one of its moods: listening to a request, thinking about it, answering it, or suggesting.
void barState(AppState& state, MascotState mood);

void weatherWithCitations(AppState& state);
void photos(AppState& state, bool dark);
void organizedDownloads(AppState& state);
void websiteInspector(AppState& state);
void permissionBanner(AppState& state);
void liveCall(AppState& state);
void appUpdatePill(AppState& state);

/// The wizard as a user would have filled it in up to that step. With the shortcut held, the last card is testing it.
void fillWizard(OnboardingModel& wizard, OnboardingModel::Step step, bool isShortcutHeld);

/// The co-pilot's offer to tidy the website project.
WhisperSuggestion looseAssets();

/// New weights for Nimbel, two thirds down.
void modelUpdateUnderWay();

/// The core apps that the permissions page shows allowed.
QSet<QString> demonstrationAllowList();

} // namespace DemoScenes
