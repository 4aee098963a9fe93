pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A list of choices under its parent, or at a point of it.
Popover {
    id: root

    /// Objects with a `value`, a `title`, and perhaps a `symbol`, the title of their `group`, and `enabled` false for
    /// one that is shown but cannot be chosen.
    property var options: []
    /// The option to tick, or -1.
    property int checkedIndex: -1
    property real minimumWidth: 140

    signal picked(var value)

    function openAt(x: real, y: real) {
        anchorRect = Qt.rect(x, y, 0, 0)
        open()
    }

    function pick(index: int) {
        const option = options[index]
        if (option?.enabled === false)
            return
        close()
        if (option)
            picked(option.value)
    }

    isCentered: false
    radius: DS.Radius.row

    ScrollArea {
        id: list

        property int highlighted: root.checkedIndex

        function highlight(index: int) {
            highlighted = Math.max(0, Math.min(index, root.options.length - 1))
            const row = rows.itemAt(highlighted)
            if (row)
                reveal(row)
        }

        width: Math.max(root.minimumWidth, implicitWidth)
        height: Math.min(implicitHeight, 440)
        padding: 5
        spacing: 0
        focus: true
        Accessible.role: Accessible.PopupMenu
        Keys.onUpPressed: highlight(highlighted - 1)
        Keys.onDownPressed: highlight(highlighted + 1)
        Keys.onReturnPressed: root.pick(highlighted)
        Keys.onEnterPressed: root.pick(highlighted)
        Keys.onSpacePressed: root.pick(highlighted)
        onHeightChanged: if (highlighted >= 0) highlight(highlighted)

        Repeater {
            id: rows
            model: root.options

            ColumnLayout {
                id: row

                required property var modelData
                required property int index
                readonly property string group: modelData.group ?? ""
                readonly property bool isEnabled: modelData.enabled ?? true
                readonly property bool isHighlighted: index === list.highlighted && isEnabled
                readonly property color textColor: isHighlighted ? "white" : DS.Color.primary

                spacing: 0

                TextLabel {
                    visible: row.group !== "" && row.group !== root.options[row.index - 1]?.group
                    padding: DS.Space.xxs
                    leftPadding: DS.Space.xs
                    topPadding: row.index > 0 ? 10 : padding
                    text: row.group
                    font: DS.Typo.sectionHeader
                    color: DS.Color.secondary
                }
                PressableButton {
                    objectName: "option-" + row.modelData.value
                    Layout.fillWidth: true
                    enabled: row.isEnabled
                    horizontalPadding: DS.Space.xs
                    text: row.modelData.title
                    hasPressEffect: false
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.MenuItem
                    Accessible.focused: row.isHighlighted
                    onHoveredChanged: if (hovered) list.highlighted = row.index
                    onClicked: root.pick(row.index)

                    background: Rectangle {
                        implicitHeight: 24
                        radius: 5
                        color: row.isHighlighted ? DS.Color.accent : "transparent"
                    }
                    contentItem: RowLayout {
                        SymbolIcon {
                            visible: root.checkedIndex >= 0
                            name: row.index === root.checkedIndex ? "checkmark" : ""
                            size: 11
                            weight: Font.Bold
                            color: row.textColor
                        }
                        SymbolLabel {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            symbol: row.modelData.symbol ?? ""
                            color: row.textColor
                        }
                    }
                }
            }
        }
    }
}
