// What the user chose in the installer: the components, the folder to
// install into and the package's source folder, and the checks a typed
// folder must pass before anything is copied.
#pragma once

#include <array>
#include <string>

// The components in the order of their flags: the six catalogue parts,
// then the program.
enum InstallComponent : int {
    kBathParts = 0,
    kKitchenParts,
    kWaterHeaterParts,
    kRomenisParts,
    kWashroomParts,
    kToiletParts,
    kProgram,
    kComponentCount
};

struct InstallSelection {
    std::array<bool, kComponentCount> components{};
    std::string target;  // CP932, as the user typed it
    std::string source;  // CP932: the package's "ZEMP50" folder
    bool AnyComponent() const;
};

// The longest text the target field takes (its 300 bytes with the zero).
constexpr size_t kTargetFieldBytes = 300;
// A library folder of the settings is a 100-byte field; the deepest one
// an installation makes lies this far below the target.
constexpr size_t kLibraryFolderBytes = 100;
extern const char* const kDeepestLibraryFolder;

// The folder offered first: $XDG_DATA_HOME/korvo, else ~/.local/share/korvo
// (CP932, no closing '/').
std::string DefaultTarget();

// The typed folder without its closing '/' characters ("/" stays "/").
std::string TrimmedTarget(const std::string& typed);

// Whether `target` (trimmed) can be installed into: absolute, short enough
// for the path fields, not "/", the home folder or a system folder (nor
// inside one unless it lies inside the home folder), and either an existing
// writable folder or a new one whose nearest existing parent is a writable
// folder. `home` is the user's home folder (CP932).
bool TargetAcceptable(const std::string& target, const std::string& home);

// Whether two folders are the same once resolved (links, "." and ".."):
// byte-wise when either cannot be resolved.
bool SameFolder(const std::string& a, const std::string& b);
