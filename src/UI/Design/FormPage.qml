import QtQuick
import QtQuick.Window
import Velmora.Design

/// A scrolling page of form sections.
///
/// A page that is built a part a frame (`PagePart`), so that no step holds the main thread for long, counts the frames
/// that it has shown until it is whole, after `partFrames` of them.
ScrollArea {
    id: root

    property int partFrames: 0
    property int shownFrames: 0
    readonly property bool isBuilt: shownFrames >= partFrames

    padding: 20
    spacing: 20

    Connections {
        target: root.Window.window
        enabled: !root.isBuilt
        function onFrameSwapped() { ++root.shownFrames }
    }
}
