pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Window
import Velmora.Apps
import Velmora.Design
import Velmora.Settings

/// Every installed app in a searchable table, to connect, look into or bring to the front. Whoever shows it keeps
/// whether it is expanded.
Disclosure {
    id: root

    required property AppConnectionsHubModel model
    /// The table is as tall as its rows, for a page that scrolls; else it scrolls within 220 to 310 points.
    property bool growsWithRows: false
    /// The page that scrolls a table that grows with its rows: only the rows in its sight, and the first ones, are made.
    property Flickable scroller: null

    objectName: "universal-app-connections-hub"
    identifier: "universal-app-connections-hub-disclosure"

    header: [
        SymbolIcon {
            name: "app.connected.to.app.below.fill"
            size: 13
            weight: Font.DemiBold
            color: DS.Color.accent
        },
        TextLabel {
            Layout.fillWidth: true
            text: "Universal App Connections & Searchable Mac App Table"
            font: DS.font(13, Font.DemiBold)
        },
        Badge {
            objectName: "universal-app-connections-counter"
            text: root.model.counterText
            font: DS.mono(10, Font.DemiBold)
            tint: DS.Color.green
            radius: DS.Radius.pill
        }
    ]

    ListArea {
        objectName: "universal-app-connections-strip"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: count > 0
        implicitHeight: 26
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.connectedApps

        delegate: Rectangle {
            id: chip

            required property var modelData

            objectName: "connected-chip-" + modelData.bundleID
            y: 2
            implicitWidth: chipRow.implicitWidth + 16
            implicitHeight: chipRow.implicitHeight + 6
            radius: height / 2
            color: DS.alpha(DS.Color.accent, 0.10)
            border.width: 0.5
            border.color: DS.alpha(DS.Color.accent, 0.35)

            RowLayout {
                id: chipRow
                anchors.centerIn: parent
                spacing: 5

                GenuineAppIconView {
                    bundleID: chip.modelData.bundleID
                    size: 14
                }
                TextLabel {
                    text: chip.modelData.name
                    font: DS.font(11, Font.Medium)
                }
                StatusDot {
                    implicitWidth: 5
                    implicitHeight: 5
                    color: DS.Color.green
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: DS.Space.xs

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: search.implicitHeight + 10
            radius: 7
            color: DS.alpha(DS.Color.primary, 0.05)
            border.width: 0.5
            border.color: DS.alpha(DS.Color.primary, 0.12)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6

                SymbolIcon {
                    name: "magnifyingglass"
                    size: 11
                    color: DS.Color.secondary
                }
                PlainTextField {
                    id: search
                    objectName: "universal-app-search"
                    Layout.fillWidth: true
                    font: DS.font(12)
                    placeholder: "Search any app on your Mac (e.g. Chrome, Xcode, Slack, Discord, VS Code)…"
                    text: root.model.searchText
                    onTextEdited: root.model.searchText = text
                }
                SymbolButton {
                    objectName: "universal-app-search-clear"
                    visible: root.model.searchText !== ""
                    symbol: "xmark.circle.fill"
                    symbolSize: 11
                    color: DS.Color.tertiary
                    help: "Clear the search"
                    onClicked: root.model.searchText = ""
                }
            }
        }
        Picker {
            objectName: "universal-app-filter"
            Layout.preferredWidth: 150
            size: "small"
            options: root.model.filterModes
            value: root.model.filterMode
            Accessible.name: "Filter"
            onPicked: mode => root.model.filterMode = mode
        }
        PushButton {
            objectName: "universal-app-rescan"
            size: "small"
            symbol: "arrow.clockwise"
            help: "Rescan installed applications on this Mac"
            onClicked: root.model.rescan()
        }
    }

    Rectangle {
        objectName: "universal-app-status"
        Layout.fillWidth: true
        visible: root.model.status !== ""
        implicitHeight: statusRow.implicitHeight + 10
        radius: 7
        color: DS.alpha(DS.Color.accent, 0.08)

        RowLayout {
            id: statusRow
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 6

            SymbolIcon {
                name: "eye.circle.fill"
                size: 12
                color: DS.Color.accent
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.status
                font: DS.mono(11, Font.Medium)
                wraps: true
                maximumLineCount: 2
            }
            SymbolButton {
                objectName: "universal-app-status-dismiss"
                symbol: "xmark"
                symbolSize: 9
                weight: Font.DemiBold
                color: DS.Color.tertiary
                help: "Dismiss"
                onClicked: root.model.dismissStatus()
            }
        }
    }

    ListArea {
        id: table
        objectName: "universal-app-table"
        Layout.fillWidth: true
        Layout.preferredHeight: root.growsWithRows ? contentHeight + 4 : Math.min(Math.max(contentHeight + 4, 220), 310)
        interactive: !root.growsWithRows
        topMargin: 2
        bottomMargin: 2
        spacing: 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.model
        reuseItems: true
        // As tall as all its rows, the table would make them all at once, in one long frame.
        readonly property bool makesOnlyRowsInSight: root.growsWithRows && root.scroller !== null
        readonly property real sightTop: {
            if (!makesOnlyRowsInSight)
                return 0
            // The table moves down as what is above it grows.
            void root.scroller.contentHeight
            return root.scroller.contentY - mapToItem(root.scroller.contentItem, 0, 0).y
        }
        displayMarginBeginning: makesOnlyRowsInSight ? -Math.max(0, sightTop) : 0
        /// How far down the table rows are made ahead of the page's sight. It grows by a row or two a frame after the
        /// table first shows, so that no frame makes many rows at once.
        property real reach: 0
        displayMarginEnd: makesOnlyRowsInSight ? -Math.max(0, height - Math.max(sightTop + root.scroller.height, reach)) : 0

        delegate: DiscoveredAppTableRow {
            width: table.width - (bar.visible ? bar.width : 0)
            onSwitched: on => root.model.setConnected(bundleID, on)
            onLookInto: root.model.lookInto(bundleID)
            onControl: root.model.control(bundleID)
        }
        T.ScrollBar.vertical: ThinScrollBar { id: bar }

        Connections {
            target: table.Window.window
            enabled: table.makesOnlyRowsInSight && table.reach < 300
            function onFrameSwapped() { table.reach += 100 }
        }
    }
}
