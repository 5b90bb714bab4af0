// Whether the parts-library manager `libmanager` is installed beside the
// running program. The commands it serves (700-705) stay greyed while it
// is missing: started, they would wait for a program that never comes.
#pragma once

#include <string>

namespace manager_program {

// The folder of the running executable, without a trailing '/'; empty
// when it cannot be told.
std::string ProgramFolder();
// True when an executable file "libmanager" lies in `folder` (the running
// executable's folder when empty).
bool Installed(const std::string& folder = std::string());
// Ids first-last kept greyed while the manager is not installed in
// `folder`, given back when it is.
void WithholdUnlessInstalled(int first, int last, const std::string& folder = std::string());

}  // namespace manager_program
