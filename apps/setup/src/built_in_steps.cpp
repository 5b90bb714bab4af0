#include "install_steps.h"

namespace {

// A setup built without the installation library copies nothing and says so.
class CUnavailableSteps : public InstallSteps {
public:
    bool Install(const InstallSelection& selection, InstallProgress&, StepFailure* failure) override {
        return Refuse(selection.target, failure);
    }
    bool Register(const InstallSelection& selection, InstallProgress*, StepFailure* failure) override {
        return Refuse(selection.target, failure);
    }
    bool RecordPackageFolder(const InstallSelection&, const std::string& packageRoot, StepFailure* failure) override {
        return Refuse(packageRoot, failure);
    }
    bool WriteClosingValues(const InstallSelection& selection, StepFailure* failure) override {
        return Refuse(selection.target, failure);
    }
    bool Uninstall(const std::string& target, StepFailure* failure) override { return Refuse(target, failure); }

private:
    static bool Refuse(const std::string& file, StepFailure* failure) {
        if (failure != nullptr) *failure = StepFailure{file, "このsetupにはインストールの手順が組み込まれていません。"};
        return false;
    }
};

}  // namespace

InstallSteps& BuiltInSteps() {
    static CUnavailableSteps steps;
    return steps;
}
