#include "Pipeline/Routes/ExchangeRecording.h"

#include "Brain/SecondBrain/SecondBrainService.h"
#include "Pipeline/PipelineCoordinator.h"

void recordExchanges(const PipelineCoordinator& coordinator, SecondBrainService& secondBrain) {
    // A failed write is logged, and the exchange stays in memory for the next one: no reason to interrupt the answer.
    QObject::connect(
        &coordinator, &PipelineCoordinator::exchangeCompleted, &secondBrain, [&secondBrain](const Exchange& exchange) {
            secondBrain.recordCompletedTurn(exchange.userPrompt, exchange.reply, exchange.mode, exchange.brainName);
        });
}
