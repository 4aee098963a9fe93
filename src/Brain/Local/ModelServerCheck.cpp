/*
 * Probes for the local model server, remembers the latest result and words its failure as one line
 * for display.
 */
#include "Brain/Local/ModelServerCheck.h"

#include "Brain/Local/LlamaServerProcess.h"
#include "Support/ProcessInstance.h"

ModelServerCheck& ModelServerCheck::shared() {
    static auto& instance = makeProcessInstance<ModelServerCheck>();
    return instance;
}

QString ModelServerCheck::problemLine() const {
    if (!isMissing())
        return {};
    // isMissing() is true only when there is a result and it is a failure, so the error can be
    // read here.
    const Failure& failure = m_result->error();
    return failure.kind == Failure::Kind::unavailable
               ? "llama-server missing · " + Engines::knownRemedy(LlamaServerProcess::package).hint
               : failure.message;
}

QCoro::Task<Result<QString>> ModelServerCheck::refresh() {
    auto checked = co_await LlamaServerProcess::probe();
    // The first check always differs from the empty result. Later ones signal only a change, but
    // each caller still gets its own answer.
    if (m_result != checked) {
        m_result = checked;
        Q_EMIT changed();
    }
    co_return checked;
}
