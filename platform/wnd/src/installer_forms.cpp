#include "platform/installer_forms.h"

#include <QWidget>

#include <string_view>
#include <utility>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/qt_window_layer.h"
#include "platform/sjis.h"
#include "platform/wnd_backend.h"

// ---------------------------------------------------------------------------
// The picture over the screen.

BEGIN_MESSAGE_MAP(CPictureScreenFrame, CFrameWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CPictureScreenFrame::CoverScreen() {
    const CWindowBackend* backend = GetWindowBackend();
    const SIZE screen = backend != nullptr ? backend->ScreenSize() : SIZE{kHeadlessScreenWidth, kHeadlessScreenHeight};
    // A top-level window's MoveWindow places its client area: the picture's
    // origin is the screen's.
    MoveWindow(0, 0, screen.cx, screen.cy);
    ShowWindow(SW_SHOW);
    // On a window system the frame is shown full screen without
    // decorations, so that its client area is the whole screen whatever
    // the window manager would add around it.
    if (QWidget* outer = CQtWindowLayer::OuterWidget(m_hWnd)) {
        outer->setWindowFlag(Qt::FramelessWindowHint, true);
        outer->setGeometry(0, 0, screen.cx, screen.cy);
        outer->showFullScreen();
    }
}

void CPictureScreenFrame::OnPaint() {
    CPaintDC dc(this);
    CBitmap picture;
    CDC memory;
    if (!picture.LoadBitmap(bitmapId_) || !memory.CreateCompatibleDC(&dc)) return;
    BITMAP size{};
    picture.GetBitmap(&size);
    CRect client;
    GetClientRect(&client);
    const int width = size.bmWidth < client.Width() ? size.bmWidth : client.Width();
    const int height = size.bmHeight < client.Height() ? size.bmHeight : client.Height();
    CBitmap* old = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

// ---------------------------------------------------------------------------
// Above the program's other windows.

BOOL CAboveAllDialog::OnInitDialog() {
    const BOOL focus = CDialog::OnInitDialog();
    SetWindowTopmost(m_hWnd, TRUE);
    SetForegroundWindow(m_hWnd);
    return focus;
}

// ---------------------------------------------------------------------------
// Centred on the screen.

BOOL CScreenCentredDialog::CreateCentred(UINT templateId, CWnd* parent) {
    SetPlacement(DialogPlacement::kScreenCentre);
    if (!Create(templateId, parent)) return FALSE;
    ShowWindow(SW_SHOW);
    // The user's next answer is here: it takes the keyboard.
    SetForegroundWindow(m_hWnd);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Numbered steps.

CStepProgressDialog::CStepProgressDialog(UINT templateId, Layout layout, CWnd* parent)
    : CDialog(templateId, parent), layout_(std::move(layout)) {
    model_.templateId = templateId;
}

BOOL CStepProgressDialog::OnInitDialog() {
    const BOOL focus = CDialog::OnInitDialog();
    model_.open = true;
    // The bar, the marks and the status line start empty.
    for (int id : layout_.markIds) SetDlgItemText(id, "");
    if (layout_.statusId != 0) SetDlgItemText(layout_.statusId, "");
    SetRange(model_.range);
    return focus;
}

void CStepProgressDialog::MarkStep(int step) {
    if (marked_ >= 1 && marked_ <= static_cast<int>(layout_.markIds.size())) {
        SetDlgItemText(layout_.markIds[marked_ - 1], "");
    }
    marked_ = step >= 1 && step <= static_cast<int>(layout_.markIds.size()) ? step : 0;
    if (marked_ != 0) SetDlgItemText(layout_.markIds[marked_ - 1], kRunningMark);
}

void CStepProgressDialog::ShowStatus(const char* text, size_t limit) {
    const std::string_view all = text != nullptr ? text : "";
    size_t end = 0;
    while (end < all.size()) {
        const size_t n = SjisCharLength(all, end);
        if (n == 0 || end + n > limit) break;
        end += n;
    }
    model_.fileName.assign(all.substr(0, end));
    if (layout_.statusId != 0 && m_hWnd != kNoWindow) SetDlgItemText(layout_.statusId, model_.fileName.c_str());
}

void CStepProgressDialog::SetRange(int n) {
    // The bar takes its range as a 16-bit value.
    model_.range = static_cast<uint16_t>(n);
    if (model_.pos > model_.range) model_.pos = model_.range;
    if (CWnd* bar = layout_.barId != 0 && m_hWnd != kNoWindow ? GetDlgItem(layout_.barId) : nullptr) {
        bar->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, model_.range));
        bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(model_.pos));
    }
}

void CStepProgressDialog::Advance() {
    if (model_.pos < model_.range) ++model_.pos;
    if (CWnd* bar = layout_.barId != 0 && m_hWnd != kNoWindow ? GetDlgItem(layout_.barId) : nullptr) {
        bar->SendMessage(PBM_SETPOS, static_cast<WPARAM>(model_.pos));
    }
}

void CStepProgressDialog::OnOK() {
    if (started_) return;
    started_ = true;
    for (int id : {IDOK, IDCANCEL}) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(FALSE);
    }
    const int result = RunSteps();
    MarkStep(0);
    model_.open = false;
    EndDialog(result);
}

void CStepProgressDialog::OnCancel() {
    // While the steps run nothing stops them half way.
    if (started_) return;
    model_.cancelled = true;
    model_.open = false;
    EndDialog(IDCANCEL);
}
