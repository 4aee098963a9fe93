import QtQuick

/// A list view that draws only when its rows change.
///
/// Qt gives each list view an empty highlight that glides after the current row, 400 pixels a second: as a list first
/// showed, its window drew frame after frame for a second or more, with nothing to see.
ListView {
    highlightFollowsCurrentItem: false
}
