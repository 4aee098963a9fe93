#include "Platform/Shortcuts/GlobalShortcut.h"

#include "Platform/Shortcuts/PortalShortcut.h"
#include "Platform/Shortcuts/X11Shortcut.h"

std::unique_ptr<GlobalShortcut> GlobalShortcut::forThisDesktop() {
    // A grab on XWayland succeeds, but only fires while an X window has the keyboard.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return std::make_unique<PortalShortcut>();
    return makeX11Shortcut();
}
