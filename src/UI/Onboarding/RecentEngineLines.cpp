/*
 * Serves the newest lines of the engine check to the views as a list model. On each change, sync()
 * matches the rows to the source by id and reports single removals, insertions and edits instead
 * of a reset, so that the views keep the rows that stay.
 */
#include "UI/Onboarding/RecentEngineLines.h"

void RecentEngineLines::setBootstrapper(EngineBootstrapper* bootstrapper) {
    if (m_bootstrapper == bootstrapper)
        return;
    if (m_bootstrapper)
        disconnect(m_bootstrapper, nullptr, this, nullptr);
    m_bootstrapper = bootstrapper;
    if (bootstrapper)
        connect(bootstrapper, &EngineBootstrapper::linesChanged, this, &RecentEngineLines::sync);
    // Comes before the signal, so that listeners find the new source's rows, or none for null.
    sync();
    Q_EMIT bootstrapperChanged();
}

void RecentEngineLines::sync() {
    // With two lines more than `shown`, the oldest two are skipped; with fewer, the start is held
    // at 0.
    const QList<EngineLine> lines =
        m_bootstrapper ? m_bootstrapper->lines().mid(std::max<qsizetype>(0, m_bootstrapper->lines().size() - shown))
                       : QList<EngineLine>();
    const auto isShown = [&lines](const QUuid& id) {
        return std::ranges::any_of(lines, [&id](const EngineLine& line) { return line.id == id; });
    };
    // Backwards, so that a removal does not shift rows still to be checked.
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        if (!isShown(m_rows[row].id)) {
            beginRemoveRows({}, int(row), int(row));
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    // New lines go to the end, so the rows match the source's order as long as it adds its lines
    // there too.
    for (const EngineLine& line : lines) {
        const auto known = std::ranges::find(m_rows, line.id, &EngineLine::id);
        if (known == m_rows.end()) {
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
            m_rows.append(line);
            endInsertRows();
        } else if (*known != line) {
            *known = line;
            const QModelIndex changed = index(int(known - m_rows.begin()));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int RecentEngineLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecentEngineLines::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const EngineLine& line = m_rows[index.row()];
    switch (role) {
    case keyRole: return line.key;
    case valueRole: return line.value;
    default: return {};
    }
}

QHash<int, QByteArray> RecentEngineLines::roleNames() const {
    return {{keyRole, "key"}, {valueRole, "value"}};
}
