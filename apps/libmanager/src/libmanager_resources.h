// The manager's resources (keys, menus, the forms 112 and 115), compiled
// from libmanager.krc at build time. The program registers them once at
// start: RegisterResourceModule(&libmanager_resources);
#pragma once

#include "platform/resource.h"

extern const ResourceModule libmanager_resources;

// Resource ids.
constexpr UINT kFrameKeys = 128;        // the frame's accelerator table
constexpr UINT kCellMenu = 128;         // the library cells' editing popup
constexpr UINT kViewMenu = 195;         // the views' right-button popup
constexpr UINT kLibraryForm = 112;
constexpr UINT kObjectForm = 115;
constexpr UINT kSymbolAngleDialog = 237;
