pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Account
import Velmora.CommandBar
import Velmora.Design

/// The whole content of the floating bar. Its `implicitHeight` is the height that it wants; while the review sheet
/// shows over it, that is tall enough for the whole form, or the most it may be, with the form scrolling.
FocusScope {
    id: root

    required property CommandBarModel model
    property BetaReviewViewModel review: null
    readonly property bool showsReview: review !== null && review.showsInCommandBar
    readonly property int maxPanelHeight: 520
    readonly property real frameHeight: controls.implicitHeight + footer.implicitHeight
    readonly property bool showResponse: model.showResponse
    readonly property bool animates: settling.running && !DS.isSnapshot
    property real responseHeight: showResponse ? response.implicitHeight : 0

    implicitWidth: DS.Size.commandBarWidth
    implicitHeight: Math.min(maxPanelHeight, Math.max(frameHeight + Math.max(0, responseHeight),
                                                      showsReview ? reviewSheet.implicitHeight + 2 * DS.Space.xs : 0))
    focus: true
    Keys.onEscapePressed: model.dismiss()
    onShowResponseChanged: settling.restart()

    Behavior on responseHeight { enabled: root.animates; Animate { motion: DS.spring(0.32, 0.88) } }

    // Only the heights that follow a change of results are animated; streaming text grows the bar at once.
    Timer { id: settling; interval: 80 }
    Connections {
        target: root.model
        function onResultsChanged() { settling.restart() }
    }

    GlassSurface { anchors.fill: parent }
    ColumnLayout {
        id: controls
        width: root.width
        spacing: 0

        BarHeader {
            Layout.fillWidth: true
            Layout.margins: DS.Space.md
            Layout.bottomMargin: DS.Space.sm
            model: root.model
        }
        AttachmentsStrip {
            Layout.leftMargin: DS.Space.md
            Layout.bottomMargin: DS.Space.xs
            attachments: root.model.attachments
        }
        ModePillSwitcher {
            Layout.fillWidth: true
            Layout.margins: DS.Space.sm
            Layout.topMargin: 0
            modes: root.model.modes
            selection: root.model.mode
            onPicked: mode => root.model.mode = mode
        }
    }
    Item {
        anchors { top: controls.bottom; bottom: footer.top; left: parent.left; right: parent.right }
        clip: true
        opacity: root.showResponse ? 1 : 0
        visible: opacity > 0

        Behavior on opacity { enabled: !DS.isSnapshot; Animate { motion: DS.Motion.fade } }

        ResponseArea {
            id: response
            width: parent.width
            model: root.model
            maximumHeight: root.maxPanelHeight - root.frameHeight
        }
    }
    BarFooter {
        id: footer
        anchors { bottom: parent.bottom; left: parent.left; right: parent.right }
        model: root.model
    }
    GlassHairline {}
    ImageDropArea {
        id: dropArea
        anchors.fill: parent
        attachments: root.model.attachments

        Rectangle {
            anchors.fill: parent
            visible: dropArea.isTargeted
            radius: DS.Radius.panel
            color: "transparent"
            border { width: 1.5; color: DS.alpha(DS.Color.accent, 0.65) }
        }
    }
    BetaReviewPresenter {
        id: reviewSheet
        parent: root // The view is made before it has a window, and so an overlay.
        model: root.review
        shows: root.showsReview && root.Window.window !== null // The bar's view joins it after its first frame.
    }
}
