pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Data
import Velmora.Design

/// The file organizer's section of the "Your Data" page, built a few frames after the page, so that no step of its
/// build holds the main thread for long.
FormSection {
    id: section

    /// The "Your Data" page, whose model and expansion flags this section uses.
    required property DataDashboardView page

    title: "Autonomous File Organizer & Co-Pilot Activity Tracker"

    AutonomousFileOrganizerTrackerView {
        model: section.page.model.tracker
        isStaged: section.page.shownFrames <= 2 // Until this section's first frame is on screen.
        isExpanded: section.page.isFileTrackerExpanded
        onSwitched: expanded => section.page.isFileTrackerExpanded = expanded
    }
}
