#pragma once

#include "Brain/Chat/ChatTurnRunner.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/TestSettings.h"

/// A turn runner with fresh settings and one tool, "echo", whose result is its arguments.
struct TestChat : TestSettings {
    QList<QJsonObject> echoed;
    std::function<void()> onEcho = [] {};
    ToolRegistry tools{{{.name = "echo",
                         .description = "Repeats in/out",
                         .parameters = ToolRegistry::schema(),
                         .status = [](const QJsonObject&) { return "Echoing…"; },
                         .run = std::bind_front(&TestChat::echo, this)}}};
    TrainingEvaluationLogger logger{defaults};
    ChatTurnRunner runner{http, tools, settings, logger};

private:
    QCoro::Task<QString> echo(QJsonObject arguments, std::stop_token) {
        echoed.append(arguments);
        onEcho();
        co_return ToolRegistry::json(arguments);
    }
};

/// The texts of the events of one kind.
inline QStringList textsOf(const std::vector<BrainEvent>& events, BrainEvent::Kind kind) {
    QStringList texts;
    for (const BrainEvent& event : events) {
        if (event.kind == kind)
            texts.append(event.text);
    }
    return texts;
}
