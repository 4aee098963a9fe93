#pragma once

/// Loads Qt's image format plugins on a pool thread, soon after the program starts.
///
/// The first image that Qt reads from a file or a buffer, unless its format is named, has every image format plugin
/// asked whether it can read it, and so loads them all, with their libraries: some ten milliseconds. That fell on the
/// first page that shows the apps' icons, as its rows were made. Reading one small image off the main thread pays it
/// there instead.
namespace ImageFormatsWarmUp {

/// Once a process; later calls do nothing.
void start();

} // namespace ImageFormatsWarmUp
