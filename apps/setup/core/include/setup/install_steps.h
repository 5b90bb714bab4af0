// The installation steps: the folders of an installation, the copies of the
// package's files in their order and patterns, the catalogue parts and
// their library paths, then the desktop's registration (registration.h).
//
// Paths are system paths (CP932). The source is the package's "ZEMP50"
// folder, laid out as the installation is: bin/ (the programs), lib/ (the
// shared libraries), DATA (the settings defaults), USER (sample drawings),
// VENSA (the catalogue parts, catalogue_parts.h), korvo.pdf.
//
// Every file is copied to a temporary name in its folder, given its mode and
// times and then renamed, so a name holds either the old file or the whole
// copy. A link or special file in the package is refused, and the running
// installer is never copied (by file identity). Every step checks what it
// did: the first folder not made or file not copied stops the run with a
// message naming the file and the cause, and what was installed up to then
// stands in the installation's manifest, so the uninstaller removes it.
//
// Over an existing installation the settings in DATA and the drawings in
// USER are kept (only missing files are added), the programs, libraries,
// manual and parts are replaced, and this run's catalogue entries join the
// library paths of DATA\init_param.dat, none twice.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace setup {

constexpr int kCatalogueComponents = 6;

struct Selection {
    bool program = false;
    // In the order of catalogue_parts::kCategories (bath ... toilet).
    bool catalogue[kCatalogueComponents] = {};
    std::string source;  // the package's ZEMP50 folder
    std::string target;  // the installation folder, without a closing '/'
};

// What the progress dialog shows.
struct ProgressEvent {
    enum class Kind {
        kStepStarted,  // `step` (1-8) begins: its mark moves there
        kFile,         // `name` is being copied
        kAdvance,      // the bar moves on by one (14 times in a run)
    };
    Kind kind;
    int step = 0;
    std::string name;
};
using Progress = std::function<void(const ProgressEvent&)>;

struct StepsResult {
    bool ok = true;
    int step = 0;          // the step that failed
    std::string file;      // the file or folder that failed
    std::string message;   // for the user: the file and the cause
};

// A file the copies pass over: the installer's own program.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};
// The running program's identity (/proc/self/exe); zeros when unknown.
FileIdentity RunningProgram();

// Runs steps 1-6 (folders, work data, programs, libraries, manual,
// catalogue parts and library paths); the caller goes on with the
// registration only when they passed. `self` is passed over by the copies.
StepsResult RunCopySteps(const Selection& selection, const Progress& progress, const FileIdentity& self);

// Steps 7 (the desktop entries and icons) and 8 (the file types and their
// defaults, registration.h), each advancing the bar once.
StepsResult RunRegistrationSteps(const Selection& selection, const Progress& progress);

// The whole run of the progress dialog: the copy steps, then the desktop
// entries and icons (step 7) and the file types and registry values
// (step 8, registration.h). Stops at the first failure.
// A selection with no component is refused. When the target is the source
// folder itself only steps 7 and 8 run.
StepsResult RunInstallSteps(const Selection& selection, const Progress& progress);
// Whether two folders resolve to the same one.
bool SameFolder(const std::string& a, const std::string& b);

// The library entries of the chosen catalogue components for `target`, in
// table order: "category/sub-folder" (or "category") and its folder.
struct LibraryEntry {
    std::string name;
    std::string folder;
};
std::vector<LibraryEntry> CatalogueEntries(const Selection& selection);

// The steps' messages.
extern const char kFolderNotMade[];    // "...: folder not made: <cause>"
extern const char kFileNotCopied[];    // "...: file not copied: <cause>"
extern const char kNotRegularFile[];
extern const char kNothingChosen[];    // no component, or no target   // the cause for a link or special file

}  // namespace setup
