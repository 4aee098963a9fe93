import QtQuick
import Velmora.Design

/// A scrolling page of form sections.
ScrollArea {
    padding: 20
    spacing: 20
}
