#pragma once

#include "Tools/Files/FileActivity.h"

/// What "--mock" and "--snapshot" show where there is nothing real. None of these files exists.
namespace OrganizerDemoData {

QList<FileMoveOperation> operations(const QUrl& folder);
AutonomousFileRunRecord run();

} // namespace OrganizerDemoData
