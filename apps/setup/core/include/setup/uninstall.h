// The uninstaller (`setup --uninstall`): removes exactly the files of the
// installation's manifest that are still what was installed (regular files,
// reached without following a link, with the recorded size and time), then
// the folders left empty, the desktop entries, the file types and icons
// (the databases refreshed) and the registry values that name the target.
// Drawings and files the user made or changed stay.
#pragma once

#include <string>

namespace setup {

struct UninstallResult {
    bool ok = false;       // the manifest was read and worked through
    int removed = 0;       // files removed
    int kept = 0;          // listed files kept: changed, a link, outside
    std::string message;   // when !ok: why nothing was removed
};

// `target`: the installation folder (system path); empty takes "_dir".
UninstallResult Uninstall(const std::string& target);

}  // namespace setup
