// korvo's resources (menu 157, accelerator table 157, toolbars 255, 254 and
// 193, the string table, cursors and icons), compiled from korvo.krc at
// build time. The program registers them once at start:
//   RegisterResourceModule(&korvo_resources);
#pragma once

#include "platform/resource.h"

extern const ResourceModule korvo_resources;

// The first half of korvo's dialog templates, compiled from dialogs_a.krc;
// registered beside korvo_resources.
extern const ResourceModule korvo_dialogs_a;

// The second half of korvo's dialog templates, compiled from dialogs_b.krc;
// registered beside korvo_resources.
extern const ResourceModule korvo_dialogs_b;

// korvo's bitmaps (the pictures its dialogs show, the tree views' images
// 401 and the splash picture 403), compiled from bitmaps.krc; registered
// beside korvo_resources.
extern const ResourceModule korvo_bitmaps;
