#include "App/AppDelegate.h"
#include "Brain/Local/BrainManager.h"
#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/Router/CloudLLMRouterService.h"
#include "Cloud/AppUpdateService.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Mouth/TTSService.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"

QCoro::Task<> AppDelegate::startBackgroundWork() {
    // A scripted run asks no outside service: what waits to be sent, and the checks for updates, wait for a real one.
    if (m_flags.usesDemoData())
        co_return;
    if (m_settings.keepBrainWarm() && isLocal(m_settings.selectedBrain()))
        BrainManager::shared().local().prewarm();
    PendingUploadQueue::shared().start();
    BetaReviewService::shared().flushPendingReviews();
    AppUpdateService::shared().checkOnLaunch();
    ModelRegistryAndUpdateService::shared().checkForBrainUpdates(false);
    CloudLLMRouterService::shared().refreshRemoteRegistry();

    // The cloud voice is checked with its key.
    const auto stop = m_lifetime.token();
    co_await KeychainStore::shared().whenLoaded(stop);
    if (!stop.stop_requested())
        TTSService::shared().prepare();
}
