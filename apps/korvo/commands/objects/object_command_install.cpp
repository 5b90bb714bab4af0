#include "objects/object_command_register.h"
#include "PeerLink/PeerLink.h"
#include "records/dde_buf.h"

void InstallObjectCommand() {
    RegisterObjectCommand();
    const bool manager = CPeerLink::TaskProgramInstalled(CObjectCommand::kSymbolCall) == 1;
    CModuleRegistry::Withhold(CObjectCommand::kSymbolCall, CObjectCommand::kSymbolRefer, !manager);
}
