/*
 * Loads a module by name from a folder found relative to the program, calls its exported
 * velmoraEngine() and returns the untyped pointer, which the caller must cast to the matching
 * engine type.
 */
#include "Platform/Modules/Modules.h"

#include "Support/Log.h"

#include <QCoreApplication>
#include <QLibrary>

LOG_CATEGORY(lcModules, "modules")

QString Modules::folder() {
    static const QString path = QCoreApplication::applicationDirPath() + "/../lib/velmora";
    return path;
}

Result<const void*> Modules::load(const QString& name) {
    QLibrary library(folder() + '/' + name + ".so");
    // The returned engine lies inside the module, so the module must stay loaded after this local
    // object is gone.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (const auto entry = library.resolve("velmoraEngine"))
        return reinterpret_cast<const void* (*)()>(entry)();
    qCWarning(lcModules).noquote() << library.errorString();
    return fail(Failure::unavailable(library.errorString()));
}
