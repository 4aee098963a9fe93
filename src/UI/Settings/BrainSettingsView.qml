pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

FormPage {
    id: root

    required property BrainSettingsModel model

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6

        RowLayout {
            Layout.leftMargin: DS.Space.sm

            TextLabel { Layout.fillWidth: true; text: "Unified Memory"; font: DS.Typo.headline }
            PushButton {
                objectName: "check-for-brain-updates-button"
                size: "small"
                text: "Check for Brain Updates"
                font: DS.mono(11, Font.Medium)
                onClicked: root.model.checkForBrainUpdates()
            }
        }
        FormSection {
            UnifiedMemoryBar { model: root.model }
            OTABrainUpdateProgressBanner {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.model.bannerText
                fraction: root.model.bannerFraction
            }
        }
    }
    FormSection {
        title: "Velmora Brain Family"
        footer: root.model.speedText

        ColumnLayout {
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            spacing: DS.Space.xs

            Repeater {
                model: root.model.cards

                BrainSpecCard {
                    required property BrainCardModel modelData

                    Layout.fillWidth: true
                    model: modelData
                }
            }
        }
    }
}
