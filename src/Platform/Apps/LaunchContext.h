#pragma once

#include "Support/Process.h"

#include <gio/gio.h>

/// A context under which an app starts with our environment less the variables that are withheld from children.
/// The caller owns it.
inline GAppLaunchContext* newChildLaunchContext() {
    GAppLaunchContext* context = g_app_launch_context_new();
    for (const QString& name : Process::withheldVariables())
        g_app_launch_context_unsetenv(context, qUtf8Printable(name));
    return context;
}
