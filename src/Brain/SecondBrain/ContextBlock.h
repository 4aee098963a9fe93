#pragma once

#include "Brain/SecondBrain/SecondBrainRecords.h"

/// What a brain is told about the user and these past exchanges; empty when there is nothing to tell.
QString secondBrainContextBlock(const LocalPersonalProfile& profile, const QList<ConversationTurnRecord>& exchanges);
