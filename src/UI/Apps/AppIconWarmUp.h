#pragma once

class PermissionManager;

/// Looks up the icons of the apps found on this computer, one an event-loop turn, while the program idles after its
/// first window shows.
///
/// A page that lists apps drew all their icons as it was first made: theme lookups, decoding and the first use of the
/// icon plugins, some thirty milliseconds in one frame on the main thread. Found ahead, each icon costs a few
/// milliseconds, and the page finds them ready. Apps found later are looked up the same way.
namespace AppIconWarmUp {

/// For the apps that `permissions` finds, once a process; what it holds is a child of the application named
/// "app-icon-warm-up".
void start(const PermissionManager& permissions);

} // namespace AppIconWarmUp
