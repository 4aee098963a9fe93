pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// What the navigator found: the coding agent's quota and sessions, and school work.
CardFrame {
    id: root

    required property LaptopCardModel model

    component SectionTitle: TextLabel {
        Layout.fillWidth: true
        font: DS.mono(9.5, Font.DemiBold)
        color: DS.Color.secondary
    }

    objectName: "quillo-laptop-inspection-card"
    color: DS.alpha(DS.Color.primary, 0.045)
    border.color: DS.alpha(DS.Color.accent, 0.35)
    Accessible.role: Accessible.Grouping
    Accessible.name: model.title

    RowLayout {
        spacing: 6

        SymbolIcon {
            name: "laptopcomputer.and.iphone"
            size: 12
            weight: Font.DemiBold
            color: DS.Color.accent
        }
        TextLabel {
            Layout.fillWidth: true
            text: root.model.title
            font: DS.Typo.label
        }
        Badge {
            text: "QUILLO LIVE SCAN"
            font: DS.mono(9.5, Font.DemiBold)
            horizontalPadding: 6
            radius: DS.Radius.pill
        }
    }

    CardFrame {
        visible: root.model.pools.length > 0
        padding: 8
        spacing: 5
        radius: 8
        color: DS.alpha(DS.Color.primary, 0.04)
        border.color: DS.alpha(DS.Color.primary, 0.12)

        RowLayout {
            SectionTitle {
                text: root.model.quotaTitle
            }
            PushButton {
                objectName: "laptop-sync-live-button"
                kind: "plain"
                symbol: "arrow.clockwise"
                text: "Sync Live"
                font: DS.mono(9.5, Font.Medium)
                textColor: DS.Color.secondary
                onClicked: root.model.refreshQuota()
            }
        }
        Repeater {
            model: root.model.pools

            QuotaPoolRow {}
        }
    }

    ColumnLayout {
        visible: root.model.sessions.length > 0
        spacing: 4

        RowLayout {
            SectionTitle {
                text: "LIVE ANTIGRAVITY SESSIONS & APPROVALS"
            }
            PushButton {
                objectName: "laptop-focus-terminal-button"
                kind: "link"
                symbol: "terminal.fill"
                text: "Focus Terminal"
                font: DS.mono(9.5, Font.Medium)
                onClicked: root.model.jumpToApp("Terminal")
            }
        }
        Repeater {
            model: root.model.sessions

            AgentSessionRow {}
        }
    }

    ColumnLayout {
        visible: root.model.findings.length > 0
        spacing: 3

        SectionTitle {
            text: "ASSIGNMENTS, GRADES & COURSEWORK"
        }
        Repeater {
            model: root.model.findings

            RowLayout {
                id: finding

                required property var modelData

                spacing: 6

                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 3
                    name: finding.modelData.symbol
                    size: 10
                    color: DS.Color.accent
                }
                // The detail goes under the title, whole: a path or a date cut short says nothing.
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true

                    TextLabel {
                        Layout.fillWidth: true
                        text: finding.modelData.title
                        font: DS.font(11, Font.Medium)
                    }
                    TextLabel {
                        Layout.fillWidth: true
                        text: finding.modelData.detail
                        wrapMode: Text.Wrap
                        font: DS.mono(9.5, Font.Normal)
                        color: DS.Color.secondary
                    }
                }
            }
        }
    }
}
