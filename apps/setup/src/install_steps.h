// The work the installer's dialogs start: the copy of the chosen
// components, the registration with the desktop, the records kept for
// korvo and the removal of an installation. The flow (setup_app.h) only
// calls these; each answers false with what failed, and the flow stops
// there.
#pragma once

#include <string>

#include "install_selection.h"

// What stopped a step: the file (or folder, or setting) and why (CP932).
struct StepFailure {
    std::string file;
    std::string cause;
};

// How a running installation shows where it is: the progress dialog's
// eight numbered steps, the name of the file being copied and the bar.
class InstallProgress {
public:
    virtual ~InstallProgress() = default;
    virtual void BeginStep(int step) = 0;  // 1 .. 8
    virtual void ShowFile(const char* name) = 0;
    virtual void Advance() = 0;
};

// The number of times the bar advances over a whole installation.
constexpr int kProgressRange = 13;

class InstallSteps {
public:
    virtual ~InstallSteps() = default;
    // Copies the chosen components from selection.source into
    // selection.target with their library folders (steps 1 to 6).
    virtual bool Install(const InstallSelection& selection, InstallProgress& progress, StepFailure* failure) = 0;
    // Registers the installation with the desktop: menu entries, file types
    // and the uninstaller's entry (steps 7 and 8). `progress` is null when
    // the target is the package's own folder and nothing was copied.
    virtual bool Register(const InstallSelection& selection, InstallProgress* progress, StepFailure* failure) = 0;
    // After a copy from a package: records the package folder for korvo to
    // remove when the rules allow it.
    virtual bool RecordPackageFolder(const InstallSelection& selection, const std::string& packageRoot,
                                     StepFailure* failure) = 0;
    // The values by which korvo finds the installation ("_dir", "_SP").
    virtual bool WriteClosingValues(const InstallSelection& selection, StepFailure* failure) = 0;
    // Removes the installation in `target` as its manifest lists it.
    virtual bool Uninstall(const std::string& target, StepFailure* failure) = 0;
};

// The steps this build of setup carries: the installation library's when it
// is built in, else steps that refuse with a reason.
InstallSteps& BuiltInSteps();
