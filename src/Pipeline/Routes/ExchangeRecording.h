#pragma once

class PipelineCoordinator;
class SecondBrainService;

/// From now on the second brain gets every exchange that the coordinator completes.
void recordExchanges(const PipelineCoordinator& coordinator, SecondBrainService& secondBrain);
