#pragma once

#include "Support/Result.h"
#include "Tools/Files/FileResults.h"

/// The organizer's results as the JSON text that a brain reads.
namespace OrganizerPayloads {

QString organized(const OrganizationPreview& preview);
QString scaffolded(const WebsiteScaffoldPreview& scaffold);
QString found(const QList<DocSearchHit>& hits);
QString failed(FileOrganizerMode mode, const Failure& failure);

} // namespace OrganizerPayloads
