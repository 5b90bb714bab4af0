// The installer: a launcher, then a frame over the whole screen with the
// agreement in front of it; agreeing opens the choice of components and
// folder, then the progress of the copy, and ends with the completion
// message once every step passed. `setup --uninstall` removes an
// installation instead (RunUninstall).
//
// Every end of the program goes through CSetupApp::End: the run loop and
// every dialog open on the way end with its exit code.
#pragma once

#include <memory>
#include <string>

#include "install_selection.h"
#include "install_steps.h"
#include "platform/installer_forms.h"
#include "platform/wnd.h"

class CSetupApp;

// The texts the user reads (CP932).
namespace setup_texts {
extern const char* const kCaption;        // every message box
extern const char* const kFrameCaption;
extern const char* const kBadSettings;    // a refused component choice or folder
extern const char* const kCompleted;
extern const char* const kPdfAdvice;      // no reader for the manual
extern const char* const kPdfReaderThere; // the launcher's reader button, a reader found
extern const char* const kInstallFailed;  // followed by the file and the cause
extern const char* const kUninstallAsk;
extern const char* const kUninstalled;
extern const char* const kUninstallFailed;
}  // namespace setup_texts

// Every dialog of the installer is grey with black text (OnCtlColor of
// `kind`); edits keep their own white.
HBRUSH SetupDialogColours(CDC* dc, UINT kind);

// The launcher's answers.
enum class LaunchChoice { kCancel = -1, kInstall = 2, kPdfReader = 3 };

class CLaunchDlg : public CAboveAllDialog {
public:
    CLaunchDlg();
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT kind) override { return SetupDialogColours(dc, kind); }
    BOOL OnInitDialog() override;
    void OnCancel() override;
    LaunchChoice Choice() const { return choice_; }
    void OnDemo() {}
    void OnInstall();
    void OnPdfReader();

protected:
    DECLARE_MESSAGE_MAP()

private:
    LaunchChoice choice_ = LaunchChoice::kCancel;
};

class CAgreeDlg : public CScreenCentredDialog {
public:
    explicit CAgreeDlg(CSetupApp& app);
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT kind) override { return SetupDialogColours(dc, kind); }
    BOOL OnInitDialog() override;
    void OnOK() override;      // 同意する
    void OnCancel() override;  // 同意しない, Esc, the close box

    // The terms shown (CP932, lines ending in CR LF).
    static std::string Terms();

private:
    CSetupApp& app_;
};

class CComponentDlg : public CDialog {
public:
    explicit CComponentDlg(InstallSelection& selection, CWnd* parent = nullptr);
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT kind) override { return SetupDialogColours(dc, kind); }
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBox(UINT id);
    void OnTargetChanged();

protected:
    DECLARE_MESSAGE_MAP()

private:
    InstallSelection& selection_;
};

// The progress of the copy: its steps run from 開始.
class CSetupProgressDlg : public CStepProgressDialog, public InstallProgress {
public:
    CSetupProgressDlg(InstallSteps& steps, const InstallSelection& selection, CWnd* parent = nullptr);
    const StepFailure& Failure() const { return failure_; }
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT kind) override { return SetupDialogColours(dc, kind); }

    void BeginStep(int step) override { MarkStep(step); }
    void ShowFile(const char* name) override { ShowStatus(name); }
    void Advance() override { CStepProgressDialog::Advance(); }

protected:
    int RunSteps() override;

private:
    InstallSteps& steps_;
    const InstallSelection& selection_;
    StepFailure failure_;
};

class CSetupFrame : public CPictureScreenFrame {
public:
    explicit CSetupFrame(CSetupApp& app);
    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();

protected:
    DECLARE_MESSAGE_MAP()

private:
    CSetupApp& app_;
};

class CSetupApp : public CWinApp {
public:
    // `packageRoot`: the folder holding setup and "ZEMP50" (CP932).
    CSetupApp(std::string packageRoot, InstallSteps& steps);
    ~CSetupApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override { return exitCode_; }

    // Ends the program with `code`: the run loop and every open dialog end.
    void End(int code);
    bool Ended() const { return ended_; }
    int ExitCode() const { return exitCode_; }

    // The agreement was given: the choice, the copy, the registration and
    // the closing messages.
    void RunSetup();

    InstallSelection& Selection() { return selection_; }
    CSetupFrame* Frame() { return frame_.get(); }
    CAgreeDlg* Agreement() { return agreement_.get(); }
    const std::string& PackageRoot() const { return packageRoot_; }

private:
    friend class CSetupFrame;
    // Shows what failed and ends the program with status 1.
    void Failed(const StepFailure& failure);

    std::string packageRoot_;
    InstallSteps& steps_;
    InstallSelection selection_;
    std::unique_ptr<CSetupFrame> frame_;
    std::unique_ptr<CAgreeDlg> agreement_;
    bool ended_ = false;
    int exitCode_ = 0;
};

// `setup --uninstall [folder]`: asks, removes the installation in `folder`
// (CP932), else the one korvo's settings name ("_dir"), and tells how it
// went. Answers the exit code. A run that failed before it wrote "_dir"
// is removed by naming its folder.
int RunUninstall(InstallSteps& steps, const std::string& folder = std::string());
