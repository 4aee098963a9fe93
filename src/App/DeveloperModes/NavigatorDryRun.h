#pragma once

/// Sends four canned goals to the laptop navigator and prints what it made of each.
namespace NavigatorDryRun {

int run();

} // namespace NavigatorDryRun
