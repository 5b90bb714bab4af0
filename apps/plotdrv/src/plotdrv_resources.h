// The print manager's dialogs (133, 15, 131), compiled from plotdrv.krc at
// build time. The program registers them once at start:
//   RegisterResourceModule(&plotdrv_resources);
#pragma once

#include "platform/resource.h"

extern const ResourceModule plotdrv_resources;
