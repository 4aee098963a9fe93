#pragma once

#include "Input/FakeShortcut.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/TestSettings.h"
#include "UI/CommandBar/CommandBarController.h"

/// A command bar over fresh state. Add cards to `model` before `controller` is first used.
struct TestBar : TestSettings {
    AppState state{defaults};
    TestHotKeys hotKeys{defaults};
    RecordingWorkspace workspace;
    CommandBarModel* model = new CommandBarModel(state, settings, hotKeys.manager, workspace);

    CommandBarController& controller() {
        if (!m_controller)
            m_controller.emplace(std::move(m_model), settings);
        return *m_controller;
    }

private:
    std::unique_ptr<CommandBarModel> m_model{model};
    std::optional<CommandBarController> m_controller;
};
