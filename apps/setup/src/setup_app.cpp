/*
 * Drives the installer from its first window to the exit code, and the removal run, which uses
 * only message boxes. Creating the frame runs the launcher, and only its install answer lets the
 * creation succeed; the agreement follows, and accepting it calls RunSetup. RunSetup lends the
 * application's one InstallSelection to the component dialog, which fills it, and to the steps,
 * which read it. A failed step comes back as a StepFailure, which is shown before the program ends
 * with 1. End can arrive while a dialog is open, so ended_ is checked after each one closes.
 */
#include "setup_app.h"

#include <cstdlib>
#include <utility>

#include "pdf_reader.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/os_path.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "setup_resources.h"

namespace setup_texts {
const char* const kCaption = "KORVO professional Version 5.0";
const char* const kFrameCaption = "KORVO professional Version 5.0 ｾｯﾄｱｯﾌﾟ";
const char* const kBadSettings = "インストール設定が正しくありません。";
const char* const kCompleted = "セットアップが正常に終わりました。";
const char* const kPdfAdvice =
    "KORVOのマニュアルはPDFファイルになっています。\n"
    "PDFファイルを読むには、PDFを表示するアプリケーションを"
    "システムのソフトウェア管理ツールからインストールして下さい。";
const char* const kPdfReaderThere = "PDFファイルを表示するアプリケーションはインストールされています。";
const char* const kInstallFailed = "インストールできませんでした。";
const char* const kUninstallAsk = "KORVOをアンインストールします。よろしいですか？";
const char* const kUninstalled = "アンインストールが終わりました。";
const char* const kUninstallFailed = "アンインストールできませんでした。";
}  // namespace setup_texts

namespace {

using namespace setup_ids;

// What RunSteps answers for a failed step. RunSetup takes any result but IDOK as a failure, and 3
// also differs from IDCANCEL, which is 2.
constexpr int kStepsFailed = 3;

}  // namespace

// The brush is static because the caller goes on using the returned pointer after the call. Null
// for an edit leaves its colours as they are.
HBRUSH SetupDialogColours(CDC* dc, UINT kind) {
    static CBrush grey(RGB(192, 192, 192));
    if (kind == CTLCOLOR_EDIT) return nullptr;
    if (dc != nullptr) {
        dc->SetBkColor(RGB(192, 192, 192));
        dc->SetTextColor(RGB(0, 0, 0));
    }
    return &grey;
}

namespace {

void Tell(HWND owner, const char* text, UINT type = MB_OK | MB_ICONEXCLAMATION) {
    MessageBox(owner, text, setup_texts::kCaption, type);
}

// Empty parts add no line, so a failure without a file shows just the heading and the cause.
std::string FailureText(const char* head, const StepFailure& failure) {
    std::string text = head;
    if (!failure.file.empty()) text += "\n" + failure.file;
    if (!failure.cause.empty()) text += "\n" + failure.cause;
    return text;
}

// Converted from the system's encoding, because TargetAcceptable compares it byte by byte with the
// CP932 target.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    std::string path;
    SystemPathFromOs(home != nullptr ? home : "", &path);
    return path;
}

// The placeholder terms until the product's owner supplies them.
constexpr const char* kTermSections[] = {
    "1. (仮の文面) 使用の許諾",
    "2. (仮の文面) 著作権",
    "3. (仮の文面) 複製の制限",
    "4. (仮の文面) 譲渡の制限",
    "5. (仮の文面) 保証の範囲",
    "6. (仮の文面) 責任の制限",
    "7. (仮の文面) 契約の終了",
};

}  // namespace

// ---------------------------------------------------------------------------
// The launcher.

BEGIN_MESSAGE_MAP(CLaunchDlg, CAboveAllDialog)
    ON_COMMAND(kDemoButton, OnDemo)
    ON_COMMAND(kInstallButton, OnInstall)
    ON_COMMAND(kPdfButton, OnPdfReader)
END_MESSAGE_MAP()

CLaunchDlg::CLaunchDlg() : CAboveAllDialog(kLaunchDialog) {
    // Nothing else of the program is on the screen yet.
    SetPlacement(DialogPlacement::kScreenCentre);
}

BOOL CLaunchDlg::OnInitDialog() {
    choice_ = LaunchChoice::kCancel;
    return CAboveAllDialog::OnInitDialog();
}

void CLaunchDlg::OnCancel() {
    choice_ = LaunchChoice::kCancel;
    CAboveAllDialog::OnCancel();
}

// This button and the reader button both close with IDOK, so the caller must tell them apart by
// Choice(), not by the result of DoModal.
void CLaunchDlg::OnInstall() {
    choice_ = LaunchChoice::kInstall;
    EndDialog(IDOK);
}

void CLaunchDlg::OnPdfReader() {
    choice_ = LaunchChoice::kPdfReader;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The agreement.

CAgreeDlg::CAgreeDlg(CSetupApp& app) : app_(app) {}

std::string CAgreeDlg::Terms() {
    std::string terms = "使用許諾書\r\n\r\n";
    for (const char* section : kTermSections) {
        terms += section;
        terms += "\r\n\r\n";
    }
    return terms;
}

BOOL CAgreeDlg::OnInitDialog() {
    const BOOL focus = CScreenCentredDialog::OnInitDialog();
    SetDlgItemText(kTermsEdit, Terms().c_str());
    return focus;
}

// The window is hidden and the base OnOK left out, because RunSetup still needs the dialog: it is
// the parent of the component dialog and is shown again when the user cancels there.
void CAgreeDlg::OnOK() {
    ShowWindow(SW_HIDE);
    app_.RunSetup();
}

void CAgreeDlg::OnCancel() { app_.End(0); }

// ---------------------------------------------------------------------------
// The components and the folder.

BEGIN_MESSAGE_MAP(CComponentDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 1000, 1008, OnBox)
    ON_CONTROL(EN_UPDATE, kTargetEdit, OnTargetChanged)
    ON_CONTROL(EN_CHANGE, kTargetEdit, OnTargetChanged)
END_MESSAGE_MAP()

CComponentDlg::CComponentDlg(InstallSelection& selection, CWnd* parent)
    : CDialog(kComponentDialog, parent), selection_(selection) {
    // Where the agreement stood: the middle of the screen.
    SetPlacement(DialogPlacement::kScreenCentre);
}

BOOL CComponentDlg::OnInitDialog() {
    const BOOL focus = CDialog::OnInitDialog();
    // The program starts ticked whatever the caller chose; the other boxes show the caller's
    // values. RunSetup sets those to true, so all seven start ticked.
    selection_.components[kProgram] = true;
    selection_.target = DefaultTarget();
    // One byte of the field is kept for the closing zero, which leaves 299 to type. The limit
    // binds typing, not text set by the program, so TargetAcceptable checks the length again.
    if (CWnd* edit = GetDlgItem(kTargetEdit)) edit->SendMessage(EM_LIMITTEXT, kTargetFieldBytes - 1);
    SetDlgItemText(kTargetEdit, selection_.target.c_str());
    for (int i = 0; i < kComponentCount; ++i) CheckDlgButton(kComponentBoxes[i], selection_.components[i] ? 1 : 0);
    return focus;
}

// The message map sends every id from 1000 to 1008 here; one that is not in kComponentBoxes
// changes nothing. The selection holds the state, and the box is redrawn from it.
void CComponentDlg::OnBox(UINT id) {
    for (int i = 0; i < kComponentCount; ++i) {
        if (kComponentBoxes[i] != static_cast<int>(id)) continue;
        selection_.components[i] = !selection_.components[i];
        CheckDlgButton(kComponentBoxes[i], selection_.components[i] ? 1 : 0);
    }
}

// Keeps selection_.target in step with the field at each edit, so OnOK need not read the control.
// The text stays untrimmed until it is accepted.
void CComponentDlg::OnTargetChanged() {
    char text[kTargetFieldBytes];
    GetDlgItemText(kTargetEdit, text, sizeof text);
    selection_.target = text;
}

void CComponentDlg::OnOK() {
    // A refused choice leaves the dialog open with the input intact, so the user can correct it.
    if (!selection_.AnyComponent() || !TargetAcceptable(selection_.target, HomeFolder())) {
        Tell(m_hWnd, setup_texts::kBadSettings);
        return;
    }
    // TargetAcceptable trims only its own copy, so the stored folder is trimmed here:
    // "/home/u/korvo/" becomes "/home/u/korvo", ready for names to be appended.
    selection_.target = TrimmedTarget(selection_.target);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The progress of the copy.

CSetupProgressDlg::CSetupProgressDlg(InstallSteps& steps, const InstallSelection& selection, CWnd* parent)
    : CStepProgressDialog(kProgressDialog,
                          Layout{std::vector<int>(std::begin(kStepMarks), std::end(kStepMarks)), kStatusLine,
                                 kProgressBar},
                          parent),
      steps_(steps),
      selection_(selection) {
    SetPlacement(DialogPlacement::kScreenCentre);
}

// The dialog passes itself as the InstallProgress, so the steps move its marks and bar directly.
// Register runs only after a complete copy, and failure_ keeps the reason for RunSetup to fetch
// once the dialog has closed.
int CSetupProgressDlg::RunSteps() {
    SetRange(kProgressRange);
    if (!steps_.Install(selection_, *this, &failure_)) return kStepsFailed;
    if (!steps_.Register(selection_, this, &failure_)) return kStepsFailed;
    return IDOK;
}

// ---------------------------------------------------------------------------
// The frame and the application.

BEGIN_MESSAGE_MAP(CSetupFrame, CPictureScreenFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CSetupFrame::CSetupFrame(CSetupApp& app) : CPictureScreenFrame(kPicture), app_(app) {}

// The launcher runs while the frame is still being created. Returning -1 makes the creation fail,
// so no agreement is ever made for a user who does not install.
int CSetupFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CPictureScreenFrame::OnCreate(cs) == -1) return -1;
    CLaunchDlg launcher;
    launcher.DoModal();
    switch (launcher.Choice()) {
        case LaunchChoice::kInstall:
            app_.selection_ = InstallSelection();
            CoverScreen();
            return 0;
        case LaunchChoice::kPdfReader:
            // The reader comes from the system's software tool: nothing is
            // started from here.
            Tell(kNoWindow, FindPdfReader() ? setup_texts::kPdfReaderThere : setup_texts::kPdfAdvice);
            break;
        case LaunchChoice::kCancel:
            break;
    }
    // Cancel and the reader button both arrive here; neither is an error, so the exit code is 0.
    app_.End(0);
    return -1;
}

void CSetupFrame::OnClose() { app_.End(0); }

// Closing slashes are removed because RunSetup appends "/ZEMP50" to this folder.
CSetupApp::CSetupApp(std::string packageRoot, InstallSteps& steps)
    : CWinApp("KORVO"), packageRoot_(TrimmedTarget(std::move(packageRoot))), steps_(steps) {}

CSetupApp::~CSetupApp() = default;

BOOL CSetupApp::InitInstance() {
    // The window class keeps using the brush after this function returns, so it has to be static.
    static CBrush white(RGB(255, 255, 255));
    const char* windowClass = AfxRegisterWndClass(CS_SAVEBITS | CS_DBLCLKS, IDC_ARROW, &white, kIcon);
    frame_ = std::make_unique<CSetupFrame>(*this);
    // FALSE is also the normal way out when the launcher did not choose to install; End has set
    // the exit code by then.
    if (!frame_->Create(windowClass, setup_texts::kFrameCaption, WS_OVERLAPPEDWINDOW)) return FALSE;
    frame_->UpdateWindow();
    m_pMainWnd = frame_.get();
    agreement_ = std::make_unique<CAgreeDlg>(*this);
    if (!agreement_->CreateCentred(kAgreeDialog, frame_.get())) return FALSE;
    return TRUE;
}

// The first call decides: once Failed has ended the program with 1, a later close of the frame
// cannot turn that into 0 or post a second quit message.
void CSetupApp::End(int code) {
    if (ended_) return;
    ended_ = true;
    exitCode_ = code;
    PostQuitMessage(code);
}

void CSetupApp::Failed(const StepFailure& failure) {
    // The message comes before End, because a quit message already posted would close the box at
    // once.
    Tell(frame_ != nullptr ? frame_->GetSafeHwnd() : kNoWindow, FailureText(setup_texts::kInstallFailed, failure).c_str());
    End(1);
}

void CSetupApp::RunSetup() {
    // Starts afresh each time the agreement is accepted, so nothing remains from a round the user
    // cancelled.
    selection_ = InstallSelection();
    for (int i = 0; i < kProgram; ++i) selection_.components[i] = true;
    selection_.source = packageRoot_ + "/ZEMP50";
    CComponentDlg components(selection_, agreement_.get());
    // Cancel copies and registers nothing: the agreement is shown again
    // for a new answer.
    if (components.DoModal() != IDOK) {
        // If the program was ended while the dialog was open, the agreement must stay hidden.
        if (!ended_) agreement_->ShowWindow(SW_SHOW);
        return;
    }
    StepFailure failure;
    // Links are resolved for this comparison, so another spelling of the package's folder is
    // recognised too. RecordPackageFolder is left out in this case: it would mark for removal the
    // very folder that now holds the installation.
    if (SameFolder(selection_.target, selection_.source)) {
        // The package's own folder: nothing to copy, only the registration.
        if (!steps_.Register(selection_, nullptr, &failure)) return Failed(failure);
    } else {
        CSetupProgressDlg progress(steps_, selection_, frame_.get());
        const int result = progress.DoModal();
        // Comes first, because after End no further step or message may follow, whatever the
        // dialog returned.
        if (ended_) return;
        // Closed before the steps were started: nothing was copied, so this is a cancel and not a
        // failure.
        if (!progress.Started()) {
            agreement_->ShowWindow(SW_SHOW);
            return;
        }
        if (result != IDOK) return Failed(progress.Failure());
        if (!steps_.RecordPackageFolder(selection_, packageRoot_, &failure)) return Failed(failure);
    }
    // Only the window is destroyed. This code runs inside CAgreeDlg::OnOK, so the object itself
    // has to live until that call returns.
    agreement_->DestroyWindow();
    SetForegroundWindow(frame_->GetSafeHwnd());
    // A missing reader only brings advice; the installation still completes.
    if (!FindPdfReader()) Tell(frame_->GetSafeHwnd(), setup_texts::kPdfAdvice);
    // Written last, so that korvo is pointed to the folder only after the steps before it have
    // passed.
    if (!steps_.WriteClosingValues(selection_, &failure)) return Failed(failure);
    Tell(frame_->GetSafeHwnd(), setup_texts::kCompleted);
    End(0);
}

// ---------------------------------------------------------------------------
// Removal.

int RunUninstall(InstallSteps& steps, const std::string& folder) {
    // A folder named by the caller wins; the registry is read only when none was given.
    std::string target = TrimmedTarget(folder);
    HKEY key = 0;
    // The user's own value: korvo's built-in answer for "_dir" would make a
    // home folder where nothing was installed.
    if (target.empty() && RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\TEMBROVA\\KORVO\\5.0", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char value[1024] = {};
        // Leaves the last byte of the zeroed buffer untouched, so the text is terminated even if
        // it was stored without a zero. A value over 1023 bytes fails the query and counts as not
        // recorded.
        DWORD size = sizeof value - 1;
        DWORD type = 0;
        if (RegQueryValueEx(key, "_dir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            target = TrimmedTarget(value);
        }
        RegCloseKey(key);
    }
    if (target.empty()) {
        Tell(kNoWindow, FailureText(setup_texts::kUninstallFailed,
                                    StepFailure{"Software\\TEMBROVA\\KORVO\\5.0 \"_dir\"", "インストール先が記録されていません。"})
                            .c_str());
        return 1;
    }
    // Declining is the user's choice, so it answers 0; 1 is kept for a missing folder or a failed
    // removal.
    if (MessageBox(kNoWindow, setup_texts::kUninstallAsk, setup_texts::kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return 0;
    }
    StepFailure failure;
    if (!steps.Uninstall(target, &failure)) {
        Tell(kNoWindow, FailureText(setup_texts::kUninstallFailed, failure).c_str());
        return 1;
    }
    Tell(kNoWindow, setup_texts::kUninstalled, MB_OK | MB_ICONINFORMATION);
    return 0;
}
