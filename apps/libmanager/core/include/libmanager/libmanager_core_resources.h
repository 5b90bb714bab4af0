// The dialogs of the manager's data side (111 placement parameters, 114
// file open), compiled from libmanager_core.krc at build time. The program
// registers them once at start, beside its own:
//   RegisterResourceModule(&libmanager_core_resources);
#pragma once

#include "platform/resource.h"

extern const ResourceModule libmanager_core_resources;
