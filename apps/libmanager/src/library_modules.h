// The editing commands of the library drawing: the main program's own
// command modules, registered in this program's registry.
#pragma once

namespace libmanager {

// Registers the fourteen modules (once; again does nothing).
void InstallLibraryModules();

}  // namespace libmanager
