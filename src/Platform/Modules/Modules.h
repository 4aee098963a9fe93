#pragma once

#include "Support/Result.h"

/// Code that links heavy libraries lives in modules (`velmora_loadable_module`), which are loaded on first use. Each
/// exports its engine from `extern "C" const void* velmoraEngine()`, and is named in `Engine::moduleName`.
namespace Modules {

/// Where the modules lie, found from the program's own place.
QString folder();

Result<const void*> load(const QString& name);

/// The module's engine, or why it is unavailable. Any thread may ask.
template <typename Engine>
Result<const Engine*> engine() {
    static const auto loaded = load(Engine::moduleName);
    if (!loaded)
        return fail(loaded.error());
    return static_cast<const Engine*>(*loaded);
}

} // namespace Modules
