#pragma once

#include <QList>
#include <QString>

struct LegalSection {
    QString heading; ///< "1. Scope & Service Overview"
    QString body;
};

/// The two documents that the wizard asks the user to accept. They say only what this program does.
namespace LegalText {

const QList<LegalSection>& terms();
const QList<LegalSection>& privacy();

} // namespace LegalText
