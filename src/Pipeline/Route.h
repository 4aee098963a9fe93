#pragma once

#include "Pipeline/Turn.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

/// A tool's part in a turn. The turn outlives every task that is given it, so coroutines may take it by reference.
class Route {
public:
    virtual ~Route() = default;

    /// Called on every route as a turn starts, before any of them runs.
    virtual void turnBegan(const Turn&) {}

    /// Whether the request is one for this route.
    virtual bool matches(const Turn& turn) const = 0;

    /// Does the work, stores the results in the state and tells the brain about them.
    virtual QCoro::Task<> run(Turn& turn) = 0;

    /// Called on every route, matched or not, once the whole reply has arrived.
    virtual QCoro::Task<> afterReply(Turn&, QString /*reply*/) { co_return; }

    /// "Allow & Run": a route that holds an action back grants it, clears the pending request and gives the text that
    /// asked for it. `resume` is then called with a turn of that text, which goes on to the brain.
    virtual std::optional<QString> grantPendingPermission() { return std::nullopt; }
    virtual QCoro::Task<> resume(Turn&) { co_return; }
};

using Routes = std::vector<std::unique_ptr<Route>>;
