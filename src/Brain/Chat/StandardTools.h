#pragma once

#include "Brain/Chat/ToolRegistry.h"

class FileOrganizerService;
class MacAppControllerService;
class QuilloLaptopNavigatorService;
class Workspace;

/// The rows of the program's tool table, each made from the service that does its work.
namespace StandardTools {

/// The tool that reads this computer's facts.
inline constexpr auto machineFacts = "system_info";

ToolRegistry::Tool openApp(MacAppControllerService& apps);
ToolRegistry::Tool openUrl(Workspace& workspace);
ToolRegistry::Tool currentDateTime();
ToolRegistry::Tool systemInfo();
ToolRegistry::Tool organizeWorkspace(FileOrganizerService& organizer);
ToolRegistry::Tool controlMacApp(MacAppControllerService& apps);
ToolRegistry::Tool navigateLaptop(QuilloLaptopNavigatorService& navigator, const MacAppControllerService& apps);

} // namespace StandardTools
