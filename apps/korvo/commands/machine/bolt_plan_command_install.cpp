#include "machine/bolt_plan_command_register.h"
#include "machine/bolt_plan_dlg.h"

void InstallBoltPlanDialog() { BindPartDialog(CBoltPlanCommand::Shared(), &BoltPlanDialog); }
