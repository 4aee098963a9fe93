/*
 * Passes a question to the presenter that is set, and answers no without one.
 */
#include "Core/Confirmer.h"

Confirmer& Confirmer::shared() {
    static Confirmer instance;
    return instance;
}

QCoro::Task<bool> Confirmer::confirm(Confirmation confirmation) const {
    // The copy outlives the wait, even if setPresenter replaces the member while the alert is up.
    const Presenter presenter = m_presenter;
    if (!presenter)
        co_return false;
    co_return co_await presenter(std::move(confirmation));
}
