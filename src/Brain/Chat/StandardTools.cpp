/*
 * Assembles the single tool table that the whole process shares, pairing each row with the shared
 * service that it acts through.
 */
#include "Brain/Chat/StandardTools.h"

#include "Platform/Workspace/Workspace.h"
#include "Support/ProcessInstance.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

// The table is built on the first call, which also fetches each of the shared services; later
// calls return the same instance. The rows keep the services they were given.
const ToolRegistry& ToolRegistry::shared() {
    // Models see the tools in this order.
    static const auto& instance = makeProcessInstance<ToolRegistry>(QList<Tool>{
        StandardTools::openApp(MacAppControllerService::shared()),
        StandardTools::openUrl(Workspace::shared()),
        StandardTools::currentDateTime(),
        StandardTools::systemInfo(),
        StandardTools::organizeWorkspace(FileOrganizerService::shared()),
        StandardTools::controlMacApp(MacAppControllerService::shared()),
        StandardTools::navigateLaptop(QuilloLaptopNavigatorService::shared(), MacAppControllerService::shared()),
    });
    return instance;
}
