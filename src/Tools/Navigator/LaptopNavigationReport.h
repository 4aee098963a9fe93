#pragma once

#include "Support/RawValue.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

/// What a request is mostly about. The raw value is its title.
enum class FocusArea { antigravityStatus, antigravityQuota, assignmentsAndGrades, fullLaptopOverview };

constexpr auto rawValues(FocusArea) {
    return std::array{"Antigravity Session & Approval Check", "Antigravity Model Quota & Usage",
                      "Assignment & Grade Check", "Full Laptop Live Navigation"};
}

enum class SessionRunState { finished, running, needsApproval };

constexpr auto rawValues(SessionRunState) {
    return std::array{"FINISHED", "RUNNING", "NEEDS APPROVAL"};
}

/// One conversation of the coding agent.
struct AntigravitySessionStatus {
    QString conversationID;
    QString title;
    std::optional<qint64> pid; ///< The process that holds the session's lock.
    qint64 stepCount = 0;
    QString lastModified; ///< As the agent wrote it; it sorts as text.
    SessionRunState runState = SessionRunState::finished;
    std::optional<QString> approvalPrompt;
    QString lastUserPrompt;
    QString lastAssistantSnippet;
    std::optional<QString> activeToolOrTask;

    bool isLiveProcess() const { return pid.has_value(); }
    bool needsApproval() const { return runState == SessionRunState::needsApproval; }
    bool operator==(const AntigravitySessionStatus&) const = default;
};

/// One limit of a pool of models. It has no percentages when the file gives none.
struct QuotaPoolWindow {
    QString groupName;
    QString windowLabel;
    std::optional<double> remainingPct;
    std::optional<double> usedPct;
    QString resetSummary;
    QString descriptionText{};

    bool operator==(const QuotaPoolWindow&) const = default;
};

struct ModelQuotaItem {
    QString id;
    QString label;
    QString group;
    std::optional<double> remainingPct;
    std::optional<double> usedPct;
    QString resetTime; ///< A countdown: "Resets in 2d 5h".
    bool isSelected = false;

    bool operator==(const ModelQuotaItem&) const = default;
};

struct AntigravityQuotaSnapshot {
    QString syncedAt;
    bool apiOnline = false;
    QString accountEmail;
    QString planName;
    QString activeModel;
    QString agentMode;
    QList<QuotaPoolWindow> pools;
    QList<ModelQuotaItem> models;
    qint64 todayTurns = 0;
    qint64 todayInputTokens = 0;
    qint64 todayOutputTokens = 0;
    qint64 totalConversations = 0;

    /// The first pool with these words in its name and label whose remaining share is known.
    std::optional<QuotaPoolWindow> measuredPool(QStringView group, QStringView window) const {
        for (const QuotaPoolWindow& pool : pools) {
            if (pool.remainingPct && pool.groupName.contains(group) && pool.windowLabel.contains(window))
                return pool;
        }
        return std::nullopt;
    }

    bool operator==(const AntigravityQuotaSnapshot&) const = default;
};

struct BrowserTabSnapshot {
    QString browserName;
    QString title;
    QString url; ///< Empty for a tab that is known only by its window's title.
    bool isGradeOrAssignmentRelated = false;

    bool operator==(const BrowserTabSnapshot&) const = default;
};

/// A tab, a message or a file that may be school work.
struct AssignmentGradeFinding {
    QString sourceLabel;
    QString title;
    QString detail;
    QString urlOrPath;

    bool operator==(const AssignmentGradeFinding&) const = default;
};

struct OpenWindowSummary {
    QString appName;
    QString windowTitle;
    bool isFrontmost = false;

    bool operator==(const OpenWindowSummary&) const = default;
};

/// Where a run really looked, so that finding nothing is never claimed of a place that was not read.
struct SourcesRead {
    QStringList browsers;
    bool mail = false;
    bool courseworkFolders = false;

    bool operator==(const SourcesRead&) const = default;
};

struct LaptopNavigationReport {
    QDateTime timestamp;
    FocusArea focusArea = FocusArea::fullLaptopOverview;
    QString headlineSummary;
    QList<AntigravitySessionStatus> antigravitySessions;
    std::optional<AntigravityQuotaSnapshot> quotaSnapshot;
    QList<AssignmentGradeFinding> assignmentFindings;
    QList<BrowserTabSnapshot> browserTabs;
    QList<OpenWindowSummary> openWindows;
    QStringList terminalSnapshots;
    SourcesRead sourcesRead;
    QString contextPromptBlock; ///< All of the above, for the brain.

    bool operator==(const LaptopNavigationReport&) const = default;
};
