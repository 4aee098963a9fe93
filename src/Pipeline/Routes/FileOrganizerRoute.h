#pragma once

#include "Pipeline/Route.h"

class FileOrganizerService;

/// Searches documents, plans a tidy-up or scaffolds a website. It also keeps the state's three slots filled with the
/// organizer's latest result, whoever asked for that.
class FileOrganizerRoute : public Route {
public:
    FileOrganizerRoute(FileOrganizerService& organizer, AppState& state);

    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;

private:
    FileOrganizerService& m_organizer;
};
