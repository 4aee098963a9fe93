/*
 * Makes three C++ types known to QML through foreign wrappers, so that their own headers need no
 * QML macros; views can name them and use their properties, but cannot create them.
 */
#pragma once

#include "Onboarding/OnboardingModel.h"

#include <QQmlEngine>

// The wizard's model and engine check, as the views know them.

struct OnboardingModelForeign {
    Q_GADGET
    QML_FOREIGN(OnboardingModel)
    QML_NAMED_ELEMENT(OnboardingModel)
    QML_UNCREATABLE("Made by the onboarding window")
};

struct EngineBootstrapperForeign {
    Q_GADGET
    QML_FOREIGN(EngineBootstrapper)
    QML_NAMED_ELEMENT(EngineBootstrapper)
    QML_UNCREATABLE("Made by the onboarding model")
};

struct SpeechModelsSetupForeign {
    Q_GADGET
    QML_FOREIGN(SpeechModelsSetup)
    QML_NAMED_ELEMENT(SpeechModelsSetup)
    QML_UNCREATABLE("Made by the engine check")
};
