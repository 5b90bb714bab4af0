#include "open_file_dlg.h"

#include <cstring>
#include <strings.h>

#include "SheetFrameList/SheetFrameList.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kPreviewSwitch = 220;
constexpr int kWhite = 214;
constexpr int kBlack = 212;
constexpr int kFrame = 956;
constexpr int kPaperLabel = 957;
constexpr int kVersionLabel = 958;
constexpr int kFirstTitleEdit = 143;  // 143-149: the title block's seven texts
constexpr COLORREF kWhiteBackground = RGB(255, 255, 255);
constexpr COLORREF kBlackBackground = RGB(0, 0, 0);

const char kFilter[] = "ZEMﾌｧｲﾙ(*.zem) | *.zem ||";

// "Ver. " and what follows "Vr" in the file's version tag, found where the
// reader finds it (files before 3.53 begin with their figures, not with
// the tag); empty for a file of no version the reader knows.
std::string VersionText(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return {};
    char tag[sizeof CZemInfo::version] = {};
    if (CZemInfo().GetVersion(tag, &file) != 1 || ZemVersionOfTag(tag) == ZemVersion::kUnknown) return {};
    const char* vr = std::strstr(tag, "Vr");
    return vr == nullptr ? std::string() : "Ver. " + std::string(vr + 2);
}

}  // namespace

const char* const COpenFiledlg::kInvalidPathMessage = "指定したパス名は無効です。再度入力してください";

BEGIN_MESSAGE_MAP(COpenFiledlg, CFileDialog)
    ON_WM_PAINT()
    ON_COMMAND(kBlack, OnBlack)
    ON_COMMAND(kWhite, OnWhite)
    ON_COMMAND(kPreviewSwitch, OnPreviewSwitch)
END_MESSAGE_MAP()

COpenFiledlg::COpenFiledlg(CWnd* parent, const char* folder)
    : CFileDialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY, kFilter, parent) {
    m_ofn.Flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK |
                   OFN_HIDEREADONLY;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    // A folder cut to its field would start the dialog somewhere else.
    if (folder != nullptr && folder[0] != '\0' && std::strlen(folder) < kFolderBytes)
        folder_ = folder;
    else
        folder_ = HomeDir();
    m_ofn.lpstrInitialDir = folder_.c_str();
}

std::string COpenFiledlg::FirstSelectedPath(const std::string& selection) {
    std::string path = selection;
    for (size_t i = 0; i < path.size();) {
        if (path[i] == '"') {
            path.erase(i, 1);
            continue;
        }
        if (i > 4 && path[i] == ' ' && strncasecmp(path.c_str() + i - 4, ".zem", 4) == 0) {
            path.resize(i);
            break;
        }
        ++i;
    }
    return path;
}

BOOL COpenFiledlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
    if (notify != nullptr && notify->hdr.code == CDN_INITDONE) {
        InitPanel();
    } else if (notify != nullptr && notify->hdr.code == CDN_SELCHANGE) {
        const std::string first = FirstSelectedPath(GetPathName());
        if (first.size() >= kPathBytes) {
            path_.clear();
            AfxMessageBox(kInvalidPathMessage, MB_OK | MB_ICONEXCLAMATION);
        } else {
            path_ = first;
            ShowPreview();
        }
    }
    return CFileDialog::OnNotify(wParam, lParam, result);
}

void COpenFiledlg::InitPanel() {
    WidenSwitch();
    path_.clear();
    BeginWaitCursor();
    const int kept = keeper_.Keep();
    EndWaitCursor();
    _TABLE* t = CZemInfo::_tbl;
    t->head.drawing.scroll_bars = 0;
    t->head.drawing.grid_shown = 0;
    background_ = t->head.drawing.background == 1 ? kWhiteBackground : kBlackBackground;
    ApplyBackground();
    // Without a whole copy of the live drawing nothing may be read into the
    // store: the preview stays off (the writer has said why).
    preview_ = kept;
    CheckDlgButton(kPreviewSwitch, kept ? BST_CHECKED : BST_UNCHECKED);
}

// The switch's text needs more than its template's width in the fonts the
// panel may get: the switch takes the room up to the white button beside it.
void COpenFiledlg::WidenSwitch() {
    CWnd* check = GetDlgItem(kPreviewSwitch);
    CWnd* white = GetDlgItem(kWhite);
    if (check == nullptr || white == nullptr) return;
    RECT box{}, button{};
    check->GetWindowRect(&box);
    white->GetWindowRect(&button);
    const int room = button.left - box.left - 2;
    if (room <= box.right - box.left) return;
    ScreenToClient(&box);
    check->MoveWindow(box.left, box.top, room, box.bottom - box.top);
}

void COpenFiledlg::ShowPreview() {
    if (preview_ == 0 || !keeper_.Kept() || path_.empty() || !FileExists(path_.c_str())) return;
    CWnd* frame = GetDlgItem(kFrame);
    if (frame == nullptr) return;
    BeginWaitCursor();
    const bool read = keeper_.Borrow(path_.c_str()) == 1;
    EndWaitCursor();

    // A file the reader refuses leaves another drawing in the store (the
    // live one): nothing of that shows as this file's, the frame stays empty.
    if (read) {
        PaintPreview(frame, &display_);
    } else {
        FillFrame();
    }

    const PAPER_FRAME* paper = read && CSheetFrameList::No >= 1 ? CSheetFrameList::data : nullptr;
    const char* titles[7] = {"", "", "", "", "", "", ""};
    if (paper != nullptr) {
        titles[0] = paper->works_name;
        titles[1] = paper->drawing_name;
        titles[2] = paper->date_text;
        titles[3] = paper->scale_text;
        titles[4] = paper->drawing_number;
        titles[5] = paper->company_name;
        titles[6] = paper->office_name;
    }
    for (int i = 0; i < 7; ++i) {
        char text[kFrameTextBytes + 1] = {};
        std::memcpy(text, titles[i], paper != nullptr ? kFrameTextBytes : 1);
        SetDlgItemText(kFirstTitleEdit + i, text);
    }
    const _TABLE* t = CZemInfo::_tbl;
    char paper_name[sizeof t->head.drawing.paper + 1] = {};
    if (read) std::memcpy(paper_name, t->head.drawing.paper, sizeof t->head.drawing.paper);
    SetDlgItemText(kPaperLabel, paper_name);
    // A file of no known version shows none rather than the last one's.
    SetDlgItemText(kVersionLabel, VersionText(path_).c_str());

    BeginWaitCursor();
    keeper_.Restore();
    EndWaitCursor();
}

void COpenFiledlg::ApplyBackground() {
    CZemInfo::_tbl->head.drawing.background = background_ == kWhiteBackground ? 1 : 0;
    display_.SetVariableColor();
}

void COpenFiledlg::FillFrame() {
    CWnd* frame = GetDlgItem(kFrame);
    if (frame == nullptr) return;
    RECT rect{};
    frame->GetClientRect(&rect);
    CClientDC dc(frame->GetSafeHwnd());
    dc.FillSolidRect(&rect, background_);
}

void COpenFiledlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    FillFrame();
    ShowPreview();
}

void COpenFiledlg::OnBlack() {
    background_ = kBlackBackground;
    ApplyBackground();
    if (CWnd* frame = GetDlgItem(kFrame)) frame->InvalidateRect(nullptr, TRUE);
}

void COpenFiledlg::OnWhite() {
    background_ = kWhiteBackground;
    ApplyBackground();
    if (CWnd* frame = GetDlgItem(kFrame)) frame->InvalidateRect(nullptr, TRUE);
}

void COpenFiledlg::OnPreviewSwitch() {
    if (preview_ == 1) {
        preview_ = 0;
        return;
    }
    if (!keeper_.Kept()) {  // no whole copy of the live drawing: no preview
        CheckDlgButton(kPreviewSwitch, BST_UNCHECKED);
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    preview_ = 1;
    ShowPreview();
}

void COpenFiledlg::OnOK() {
    // A chosen path that does not fit a drawing window's path field would
    // be opened and saved under another name.
    for (POSITION p = GetStartPosition(); p != nullptr;) {
        if (GetNextPathName(p).size() >= kWindowPathBytes) {
            AfxMessageBox(kInvalidPathMessage, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    keeper_.Restore();
    ApplyBackground();
    keeper_.Discard();
    CFileDialog::OnOK();
}

void COpenFiledlg::OnCancel() {
    keeper_.Restore();
    display_.SetVariableColor();
    keeper_.Discard();
    CFileDialog::OnCancel();
}
