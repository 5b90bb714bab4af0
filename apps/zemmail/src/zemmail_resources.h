// The mail program's menu and dialogs (128, 130, 131, 132), compiled from
// zemmail.krc at build time. The program registers them once at start:
//   RegisterResourceModule(&zemmail_resources);
#pragma once

#include "platform/resource.h"

extern const ResourceModule zemmail_resources;
