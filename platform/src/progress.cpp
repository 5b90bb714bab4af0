#include "platform/progress.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace {

// The layer's own layouts, for a program without the template: the
// progress window and the notice, registered on first use under ids no
// program uses.
constexpr UINT kOwnProgressTemplate = 0xFF01;
constexpr UINT kOwnNoticeTemplate = 0xFF02;
constexpr UINT kCentreStyle = SS_CENTER;

const ResDialogItem kProgressItems[] = {
    {DialogItemKind::kStatic, kProgressFileTextId, "", 4, 4, 196, 10, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, kProgressMessageTextId, "", 4, 18, 154, 10, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kPushButton, IDCANCEL, "中止", 160, 18, 40, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kProgress, 1002, "", 4, 38, 196, 10, WS_CHILD | WS_VISIBLE | WS_BORDER, 0},
};
const ResDialogItem kNoticeItems[] = {
    {DialogItemKind::kStatic, kTransientMessageTextId, "", 0, 6, 156, 10, WS_CHILD | WS_VISIBLE | kCentreStyle, 0},
};
const ResDialog kOwnDialogs[] = {
    {kOwnProgressTemplate, "", 0, 0, 206, 55, false, "ＭＳ Ｐゴシック", 9,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, kProgressItems, 4},
    {kOwnNoticeTemplate, "", 0, 0, 156, 22, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_BORDER | WS_VISIBLE,
     kNoticeItems, 1},
};
const ResourceModule kOwnModule = {"layer dialogs", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                   nullptr, 0, nullptr, 0, kOwnDialogs, 2};

UINT TemplateOrOwn(UINT id, UINT own) {
    RegisterResourceModule(&kOwnModule);
    return id != 0 && FindDialogResource(id) != nullptr ? id : own;
}

std::function<bool(const ProgressModel&)>& CancelRule() {
    static std::function<bool(const ProgressModel&)> rule;
    return rule;
}

}  // namespace

// The window: a modeless dialog whose "中止" ends the work.
class CProgressWindow::Dialog : public CDialog {
public:
    Dialog(CProgressWindow& owner, UINT templateId) : CDialog(templateId), owner_(owner) {
        for (const ResDialogItem& item : Items(templateId)) {
            if (item.kind == DialogItemKind::kProgress && barId_ == 0) barId_ = item.id;
            if (item.kind == DialogItemKind::kPushButton && item.text != nullptr &&
                std::strcmp(item.text, "中止") == 0) {
                cancelId_ = item.id;
            }
        }
    }

    int BarId() const { return barId_; }

    void OnCancel() override { owner_.Cancelled(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == BN_CLICKED && static_cast<int>(LOWORD(wParam)) == cancelId_) {
            OnCancel();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    static std::vector<ResDialogItem> Items(UINT id) {
        const ResDialog* t = FindDialogResource(id);
        return t != nullptr ? std::vector<ResDialogItem>(t->items, t->items + t->count) : std::vector<ResDialogItem>();
    }

    CProgressWindow& owner_;
    int barId_ = 0;
    int cancelId_ = IDCANCEL;
};

CProgressWindow::CProgressWindow() = default;

CProgressWindow::~CProgressWindow() { Close(); }

BOOL CProgressWindow::Open(UINT templateId, int* goOn, CWnd* owner) {
    Close();
    const UINT id = TemplateOrOwn(templateId, kOwnProgressTemplate);
    if (templateId != kDefaultProgressTemplate && id != templateId) return FALSE;
    model_ = ProgressModel();
    model_.templateId = templateId;
    dialog_ = std::make_unique<Dialog>(*this, id);
    goOn_ = goOn;
    if (goOn_ != nullptr) *goOn_ = 1;
    dialog_->SetPlacement(owner != nullptr ? DialogPlacement::kCentredOnSize : DialogPlacement::kScreenCentre, owner);
    if (!dialog_->Create(id, nullptr)) {
        dialog_.reset();
        return FALSE;
    }
    dialog_->ShowWindow(SW_SHOW);
    model_.open = true;
    SetRange(model_.range);
    SetPos(0);
    return TRUE;
}

void CProgressWindow::Close() {
    if (dialog_ != nullptr && dialog_->GetSafeHwnd() != kNoWindow) dialog_->DestroyWindow();
    dialog_.reset();
    model_.open = false;
    goOn_ = nullptr;
}

BOOL CProgressWindow::IsOpen() const { return model_.open && dialog_ != nullptr && dialog_->GetSafeHwnd() != kNoWindow; }

HWND CProgressWindow::GetSafeHwnd() const { return dialog_ != nullptr ? dialog_->GetSafeHwnd() : kNoWindow; }

void CProgressWindow::SetFileName(const char* text) {
    model_.fileName = text != nullptr ? text : "";
    if (IsOpen()) dialog_->SetDlgItemText(kProgressFileTextId, model_.fileName.c_str());
    Changed();
}

void CProgressWindow::SetMessage(const char* text) {
    model_.message = text != nullptr ? text : "";
    if (IsOpen()) dialog_->SetDlgItemText(kProgressMessageTextId, model_.message.c_str());
    Changed();
}

void CProgressWindow::SetRange(int n) {
    // The bar takes its range as a 16-bit value.
    model_.range = static_cast<uint16_t>(n);
    if (model_.pos > model_.range) model_.pos = model_.range;
    if (IsOpen() && dialog_->BarId() != 0) {
        if (CWnd* bar = dialog_->GetDlgItem(dialog_->BarId())) bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, model_.range));
    }
    Changed();
}

void CProgressWindow::SetPos(int n) {
    model_.pos = n < 0 ? 0 : n > model_.range ? model_.range : n;
    if (IsOpen() && dialog_->BarId() != 0) {
        if (CWnd* bar = dialog_->GetDlgItem(dialog_->BarId())) bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(model_.pos));
    }
    Changed();
}

void CProgressWindow::StepIt() { SetPos(model_.pos + 1); }

void CProgressWindow::PressCancel() {
    if (IsOpen()) dialog_->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CProgressWindow::Cancelled() {
    model_.cancelled = true;
    if (goOn_ != nullptr) *goOn_ = 0;
    // The window goes; the object stays until Close (this runs in its handler).
    model_.open = false;
    if (dialog_ != nullptr && dialog_->GetSafeHwnd() != kNoWindow) dialog_->DestroyWindow();
}

void CProgressWindow::Changed() {
    std::function<bool(const ProgressModel&)>& rule = CancelRule();
    if (rule && model_.open && !model_.cancelled && rule(model_)) {
        rule = nullptr;
        PressCancel();
    }
}

void SetProgressCancelRule(std::function<bool(const ProgressModel&)> rule) { CancelRule() = std::move(rule); }

// ---------------------------------------------------------------------------
// The transient notice.

namespace {

class NoticeDialog : public CDialog {
public:
    NoticeDialog(UINT id, const char* text) : CDialog(id), text_(text) {}
    // Its top-left corner at the cursor, even where that puts it partly
    // off the screen.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        RECT client;
        GetClientRect(&client);
        POINT cursor{0, 0};
        GetCursorPos(&cursor);
        MoveWindow(cursor.x, cursor.y, client.right - client.left, client.bottom - client.top, FALSE);
        SetDlgItemText(kTransientMessageTextId, text_);
        return TRUE;
    }

private:
    const char* text_;
};

// Paints the window and its controls now: no round runs during the wait.
void PaintNow(HWND window) {
    UpdateWindow(window);
    for (HWND child : GetChildWindows(window)) PaintNow(child);
}

}  // namespace

int ShowTransientMessage(const char* text, DWORD milliseconds) {
    static char buffer[120];
    CopyTextField(buffer, sizeof(buffer), text);
    NoticeDialog notice(TemplateOrOwn(kTransientMessageTemplate, kOwnNoticeTemplate), buffer);
    if (notice.Create(TemplateOrOwn(kTransientMessageTemplate, kOwnNoticeTemplate), nullptr)) {
        notice.ShowWindow(SW_SHOWNA);
        PaintNow(notice.GetSafeHwnd());
    }
    MessageBeep(0xFFFFFFFF);
    Sleep(milliseconds);
    if (notice.GetSafeHwnd() != kNoWindow) notice.DestroyWindow();
    return 1;
}

int CTransientMessage::Show(const char* text) { return ShowTransientMessage(text, 500); }
