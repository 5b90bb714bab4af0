// The bolt and screw plan view's registration: the module alone (tests) or
// with its dialog, as RegisterCommandModules installs it.
#pragma once

#include "machine/bolt_plan_command.h"
#include "module_registry.h"

inline int RegisterBoltPlanCommand() {
    return CModuleRegistry::Register("CBoltPlanCommand", BindModule<CBoltPlanCommand>());
}

void InstallBoltPlanDialog();

inline void InstallBoltPlanCommand() {
    RegisterBoltPlanCommand();
    InstallBoltPlanDialog();
}
