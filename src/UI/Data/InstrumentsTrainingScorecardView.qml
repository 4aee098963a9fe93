pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// The evaluation scorecards as instruments, and the export of the fine-tuning traces.
ColumnLayout {
    id: root

    required property ScorecardPanelModel model

    objectName: "instruments-training-scorecard"
    spacing: DS.Space.sm
    Layout.fillWidth: true
    Layout.topMargin: 4
    Layout.bottomMargin: 4
    Accessible.role: Accessible.Grouping
    Accessible.name: "Training scorecards"

    RowLayout {
        spacing: DS.Space.xs
        Layout.fillWidth: true

        Picker {
            objectName: "scorecard-model-filter"
            Layout.preferredWidth: 205
            size: "small"
            options: root.model.filterOptions
            value: root.model.selectedModelFilter
            Accessible.name: "Model"
            onPicked: value => root.model.selectedModelFilter = value
        }
        Item { Layout.fillWidth: true }
        PushButton {
            objectName: "export-finetuning-jsonl-button"
            size: "small"
            symbol: "square.and.arrow.up"
            text: "Export Fine-Tuning Dataset (.jsonl)"
            font: DS.mono(11, Font.Medium)
            onClicked: root.model.exportDataset()
        }
    }
    TextLabel {
        objectName: "export-feedback"
        Layout.fillWidth: true
        Layout.topMargin: -DS.Space.xs
        visible: text !== ""
        horizontalAlignment: Text.AlignRight
        text: root.model.exportFeedback
        font: DS.mono(10)
        color: root.model.isExportFailure ? DS.Color.red : DS.Color.green
        wraps: true
    }
    TextLabel {
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        visible: root.model.cards.length === 0
        text: "No evaluation tasks recorded yet. Run tool-calling, file-organization, or Mac-control tasks to populate live accuracy telemetry."
        font: DS.Typo.caption
        color: DS.Color.secondary
        wraps: true
    }
    Repeater {
        model: root.model.cards

        InstrumentsScorecardRow { Layout.fillWidth: true }
    }
    Rectangle {
        objectName: "training-evaluation-reminder-banner"
        Layout.fillWidth: true
        implicitHeight: banner.implicitHeight + 2 * DS.Space.xs
        radius: DS.Radius.row
        color: DS.alpha(DS.Color.orange, 0.10)
        border.color: DS.alpha(DS.Color.orange, 0.38)
        border.width: 1

        RowLayout {
            id: banner
            x: DS.Space.xs
            y: DS.Space.xs
            width: parent.width - 2 * DS.Space.xs
            spacing: DS.Space.xs

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 1
                name: "waveform.path.ecg.rectangle"
                size: 13
                weight: Font.DemiBold
                color: DS.Color.orange
            }
            TextLabel {
                Layout.fillWidth: true
                text: "Evaluate Velmora Nimbel, Tovan, and Orvenn across real file-organization, website-scaffolding, and Mac-control tasks. If tool-calling or folder-sorting accuracy falls below 90%, click 'Export Fine-Tuning Dataset (.jsonl)' to inspect traces."
                font: DS.mono(10.5, Font.Medium)
                wraps: true
            }
        }
    }
}
