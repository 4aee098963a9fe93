pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Onboarding

/// The whole text of the terms or the privacy policy. Done, Return and Escape close it.
Sheet {
    id: root

    required property OnboardingViewModel model
    required property string document
    readonly property string title: document === "privacy" ? "Privacy Policy" : "Terms of Service"

    padding: 0
    // The dimming keeps to the window's rounded glass rather than darkening the desktop at its corners.
    T.Overlay.modal: Rectangle {
        color: DS.grey(0, DS.isDark ? 0.5 : 0.28)
        radius: !DS.isSnapshot && DS.hasCompositor() ? DS.Radius.panel : 0
    }

    Item {
        implicitWidth: 460
        implicitHeight: 360
        focus: true
        Keys.onReturnPressed: root.close()
        Keys.onEnterPressed: root.close()

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: DS.Space.sm
                Layout.leftMargin: DS.Space.md
                Layout.rightMargin: DS.Space.md
                spacing: 2

                TextLabel { text: root.title; font: DS.Typo.headline }
                TextLabel {
                    text: "Effective · November 2026 · EU GDPR, UK DUAA 2025 & CCPA Compliant"
                    font: DS.Typo.caption
                    color: DS.Color.secondary
                }
            }
            Divider {}
            ScrollArea {
                objectName: "legal-text"
                Layout.fillWidth: true
                Layout.fillHeight: true
                padding: DS.Space.md
                spacing: DS.Space.sm

                Repeater {
                    model: root.document === "" ? [] : root.model.legalSections(root.document)

                    ColumnLayout {
                        id: section

                        required property var modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: DS.Space.xxs

                        SelectableText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: section.modelData.heading
                            font: DS.font(12, Font.DemiBold)
                        }
                        SelectableText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: section.modelData.body
                            font: DS.Typo.secondary
                            color: DS.Color.secondary
                        }
                    }
                }
            }
            Divider {}
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: DS.Space.sm

                Item { Layout.fillWidth: true }
                PushButton {
                    objectName: "legal-done"
                    text: "Done"
                    size: "large"
                    kind: "prominent"
                    Accessible.name: "Close " + root.title
                    Accessible.description: "Dismisses the legal document sheet and returns to onboarding"
                    onClicked: root.close()
                }
            }
        }
    }
}
