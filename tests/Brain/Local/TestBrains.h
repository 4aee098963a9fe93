#pragma once

#include "Brain/Chat/StandardTools.h"
#include "Brain/Local/BrainManager.h"
#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/Local/StandInModelServer.h"
#include "Brain/Local/TestModelStore.h"
#include "Brain/Router/CloudLLMRouterService.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Clock/ClockChanges.h"
#include "TestSupport/Waiting.h"

/// A brain manager with everything under it real, save the hub and the model server program. No cloud answers.
struct TestBrains : TestModelStore {
    StandInModelServer standIn;
    ToolRegistry tools{{StandardTools::currentDateTime()}};
    TrainingEvaluationLogger logger{defaults};
    ChatTurnRunner runner{http, tools, settings, logger};
    CloudLLMRouterService cloud{{.settings = settings,
                                 .keychain = keychain,
                                 .config = config,
                                 .addresses = addresses,
                                 .http = http,
                                 .runner = runner}};
    /// The wall clock that the local brain reads, which a test may set.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Stands for the machine's clock being set or waking: a test emits its signal.
    ClockChanges clockChanges;
    LocalLLMService local{settings, *store, http, runner, logger, options([this] { return clock(); }, &clockChanges)};
    ModelRegistryAndUpdateService registry{defaults, settings, config, http, confirmer, *store, local, logger};
    BrainManager manager{settings, *store, local, cloud, registry};

    static LocalBrainOptions options(std::function<QDateTime()> now = nullptr,
                                     const ClockChanges* clockChanges = nullptr) {
        LocalBrainOptions options{.privateContext = [](const QString& words) { return "Remembered about " + words; },
                                  .idleUnload = std::chrono::milliseconds(100),
                                  .timing = {.healthInterval = std::chrono::milliseconds(10)},
                                  .clockChanges = clockChanges};
        if (now)
            options.now = std::move(now);
        return options;
    }

    [[nodiscard]] bool engineBecomes(EngineState::Kind kind) const {
        return waitUntil([&] { return local.engineState().kind == kind; });
    }

    /// The reply, followed by the message of a failure.
    QString reply(const QString& prompt) {
        const auto events = collect(manager.respond({.prompt = prompt}));
        QString text;
        for (const BrainEvent& event : events.items) {
            if (event.kind == BrainEvent::Kind::token)
                text += event.text;
        }
        return events.failure ? text + events.failure->message : text;
    }
};
