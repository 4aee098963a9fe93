#pragma once

class QQuickItem;
class QQuickWindow;

/// Keeps the frames that Qt draws for a window's expose events from holding the main thread longer than they must.
///
/// For each expose event, Qt holds the main thread until the frame that it draws for it is on screen. In the first
/// frame of a newly shown window, the window also makes its graphics context. Through a software rasterizer the bar's
/// first show held the main thread 60 milliseconds and more.
namespace ExposeFrames {

/// Draws the window's first frame bare and puts `content` into it once that frame is on screen, or at once if the
/// window is on screen already. The main thread waits for the first frame while the window makes its graphics context,
/// and for the content's frame only while the content is handed over, not while it is drawn. Until then the content has
/// no window: what opens a popup of its own as it shows waits for `Window.window`, and keys typed into the window are
/// kept and given to the content once it is in. The bare frame shows nothing where
/// the window is translucent, and its colour where it is not; a translucent window takes its content in at once where
/// no compositor would show it through.
void holdBackContent(QQuickWindow& window, QQuickItem& content);

/// For a window whose content is declared in it: the first frame after this call, as the window shows, draws its
/// content fully transparent. That frame takes the content in, so the main thread waits for it longer than with
/// `holdBackContent`, but not while the content is drawn. The same rules hold for where the bare frame is drawn.
void drawFirstFrameBare(QQuickWindow& window);

/// A window manager exposes a window again as it frames one that has just drawn, and as the window grows. Where a
/// window is on screen already, this asks for a frame as any change does, which the main thread does not wait for; a
/// window that grows may show its new edge a frame late. Once a process, for all of its windows.
void drawRepeatsWithoutWaiting();

} // namespace ExposeFrames
