pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// The second brain and the file organizer's activity, on the "Your Data" section.page. Built after the page's first frames, so that no step of its build holds the main thread for long.
ColumnLayout {
    id: section

    /// The "Your Data" page, whose model and expansion flags these sections use.
    required property DataDashboardView page

    spacing: 20

    FormSection {
        title: "On-Device Second Brain — Past Conversations & Local Profile on You"

        OnDeviceSecondBrainDashboardCard {
            model: section.page.model.secondBrainCard
            isStaged: section.page.shownFrames <= 1
            isExpanded: section.page.isSecondBrainExpanded
            onSwitched: expanded => section.page.isSecondBrainExpanded = expanded
        }
    }
    FormSection {
        title: "Autonomous File Organizer & Co-Pilot Activity Tracker"

        AutonomousFileOrganizerTrackerView {
            model: section.page.model.tracker
            isStaged: section.page.shownFrames <= 1
            isExpanded: section.page.isFileTrackerExpanded
            onSwitched: expanded => section.page.isFileTrackerExpanded = expanded
        }
    }
}
