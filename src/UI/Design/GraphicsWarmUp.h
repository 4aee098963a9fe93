#pragma once

/// Starts the graphics stack with one small frame, drawn off the main thread, soon after the program starts.
///
/// Through a software rasterizer, the first frame that a process draws with shaders pays for starting the shader
/// compilers: some twenty milliseconds more than any later window's first frame. Qt holds the main thread while a
/// window's first frame is drawn, so that cost fell on the bar's first show, or the pill's. This draws a small scene of
/// the kinds that they draw on a thread of its own, once, and lets it go.
namespace GraphicsWarmUp {

/// Once a process, and only where Qt Quick draws with OpenGL; false where it starts nothing. What it holds is a child
/// of the application named "graphics-warm-up" until the frame is drawn.
bool start();

} // namespace GraphicsWarmUp
