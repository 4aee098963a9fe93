#pragma once

#include "Brain/Chat/ToolRegistry.h"

class Workspace;

/// The rows of the program's tool table, each made from the service that does its work.
namespace StandardTools {

ToolRegistry::Tool openUrl(Workspace& workspace);
ToolRegistry::Tool currentDateTime();
ToolRegistry::Tool systemInfo();

} // namespace StandardTools
