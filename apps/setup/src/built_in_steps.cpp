/*
 * Connects the setup program's InstallSteps interface to the installation library, or, when
 * SETUP_HAS_CORE is off, to a version that refuses every step. In the first form the user's
 * selection is converted to the library's type, its progress events are turned into calls on the
 * progress display, and its results become a bool with an optional failure. Both forms define a
 * class of the same name, so BuiltInSteps hands out either one without its callers knowing which
 * was built.
 */
#include "install_steps.h"

#if SETUP_HAS_CORE
#include "setup/install_steps.h"
#include "setup/registration.h"
#include "setup/uninstall.h"
#endif

namespace {

#if SETUP_HAS_CORE

// One index serves both component arrays. The assertion also places the program's flag directly
// after the last catalogue flag, so the loop stops just before it; a component added on one side
// only breaks the build instead of shifting the choices.
setup::Selection CoreSelection(const InstallSelection& selection) {
    setup::Selection s;
    s.program = selection.components[kProgram];
    // The catalogue flags stand in the same order (bath ... toilet).
    static_assert(kProgram == setup::kCatalogueComponents, "catalogue components come first");
    for (int i = 0; i < setup::kCatalogueComponents; ++i) s.catalogue[i] = selection.components[i];
    s.source = selection.source;
    s.target = selection.target;
    return s;
}

// The returned function keeps only the pointer, so the display must outlive the step that reports
// to it. A null pointer is accepted and the events are dropped, which Register relies on when it
// is called without a display.
setup::Progress ShownBy(InstallProgress* progress) {
    return [progress](const setup::ProgressEvent& e) {
        if (progress == nullptr) return;
        switch (e.kind) {
            case setup::ProgressEvent::Kind::kStepStarted: progress->BeginStep(e.step); break;
            case setup::ProgressEvent::Kind::kFile: progress->ShowFile(e.name.c_str()); break;
            case setup::ProgressEvent::Kind::kAdvance: progress->Advance(); break;
        }
    };
}

// The library's messages name the file and the cause already.
template <class Result>
bool Passed(const Result& result, StepFailure* failure) {
    // A null failure means the caller wants only the bool. On success the caller's failure is left
    // as it was.
    if (!result.ok && failure != nullptr) *failure = StepFailure{"", result.message};
    return result.ok;
}

class CCoreSteps : public InstallSteps {
public:
    bool Install(const InstallSelection& selection, InstallProgress& progress, StepFailure* failure) override {
        return Passed(setup::RunCopySteps(CoreSelection(selection), ShownBy(&progress), setup::RunningProgram()),
                      failure);
    }
    bool Register(const InstallSelection& selection, InstallProgress* progress, StepFailure* failure) override {
        return Passed(setup::RunRegistrationSteps(CoreSelection(selection), ShownBy(progress)), failure);
    }
    bool RecordPackageFolder(const InstallSelection& selection, const std::string& packageRoot,
                             StepFailure*) override {
        // A package folder that may not be removed later is simply not
        // recorded: nothing failed.
        setup::RecordPackageFolder(packageRoot, selection.target);
        return true;
    }
    bool WriteClosingValues(const InstallSelection& selection, StepFailure* failure) override {
        return Passed(setup::WriteClosingValues(selection.target), failure);
    }
    // An empty target is passed on unchanged: that is what `setup --uninstall` without a folder
    // gives, and the library then finds the installation itself.
    bool Uninstall(const std::string& target, StepFailure* failure) override {
        return Passed(setup::Uninstall(target), failure);
    }
};

#else

// A setup built without the installation library copies nothing and says so.
class CCoreSteps : public InstallSteps {
public:
    bool Install(const InstallSelection& selection, InstallProgress&, StepFailure* failure) override {
        return Refuse(selection.target, failure);
    }
    bool Register(const InstallSelection& selection, InstallProgress*, StepFailure* failure) override {
        return Refuse(selection.target, failure);
    }
    // Names the package folder, not the target, and reports failure, whereas the library-backed
    // form returns true here whatever the outcome.
    bool RecordPackageFolder(const InstallSelection&, const std::string& packageRoot, StepFailure* failure) override {
        return Refuse(packageRoot, failure);
    }
    bool WriteClosingValues(const InstallSelection& selection, StepFailure* failure) override {
        return Refuse(selection.target, failure);
    }
    bool Uninstall(const std::string& target, StepFailure* failure) override { return Refuse(target, failure); }

private:
    // The file is filled in here because the fixed message, which says no installation steps are
    // built into this setup, doesn't name one.
    static bool Refuse(const std::string& file, StepFailure* failure) {
        if (failure != nullptr) *failure = StepFailure{file, "このsetupにはインストールの手順が組み込まれていません。"};
        return false;
    }
};

#endif

}  // namespace

// The object is made on the first call and lives until the program ends, so callers may keep the
// reference and must not delete it.
InstallSteps& BuiltInSteps() {
    static CCoreSteps steps;
    return steps;
}
