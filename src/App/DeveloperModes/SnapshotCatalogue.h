#pragma once

#include "App/DeveloperModes/SnapshotRenderer.h"

#include <chrono>
#include <functional>

/// One appearance of the run.
struct SnapshotPass {
    bool dark = false;
    QString suffix; ///< "light" or "dark".
};

/// A line of the catalogue: a shot, whose file is the prefix followed by the pass's suffix and ".png", or a step that
/// changes shared state for the shots after it.
struct CatalogueEntry {
    QString prefix;
    std::function<StagedView(const SnapshotPass&)> stage;
    std::chrono::milliseconds settle{250};
    std::function<void()> step;
};

/// Every shot and step of one pass, in the order of the run.
const QList<CatalogueEntry>& snapshotCatalogue();
