/*
 * Wires the object commands into the dispatcher and the idle selection, then withholds those
 * needing the manager.
 */
#include "objects/object_command_register.h"
#include "objects/release_entry.h"
#include "PeerLink/PeerLink.h"
#include "records/dde_buf.h"

void InstallObjectCommand() {
    RegisterObjectCommand();
    InstallObjectSelectionEntry();
    // The probe for 703 alone decides for 704 and 705 too.
    const bool manager = CPeerLink::TaskProgramInstalled(CObjectCommand::kSymbolCall) == 1;
    CModuleRegistry::Withhold(CObjectCommand::kSymbolCall, CObjectCommand::kSymbolRefer, !manager);
}
