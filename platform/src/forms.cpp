// Documents, views and form views, and the single-document side of frames:
// the active view and the hand-over of the pane from one view to another.
#include <algorithm>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/wnd_backend.h"

// ---------------------------------------------------------------------------
// CDocument.

CDocument::~CDocument() {
    for (CView* view : views_) view->document_ = nullptr;
}

BOOL CDocument::OnNewDocument() {
    modified_ = false;
    return TRUE;
}

void CDocument::AddView(CView* view) {
    if (view == nullptr || view->document_ == this) return;
    if (view->document_ != nullptr) view->document_->RemoveView(view);
    views_.push_back(view);
    view->document_ = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    view->document_ = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
    // A view may leave while it is told: the list is copied first.
    const std::vector<CView*> views = views_;
    for (CView* view : views) {
        if (view != sender && view->document_ == this) view->OnUpdate(sender, hint);
    }
}

// ---------------------------------------------------------------------------
// CView.

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView() {
    if (document_ != nullptr) document_->RemoveView(this);
}

BOOL CView::CreateView(CWnd* parent, CDocument* document, UINT id, UINT style, const RECT& rect) {
    if (parent == nullptr || !Create(nullptr, "", style | WS_CHILD, rect, parent, id)) return FALSE;
    if (document != nullptr) document->AddView(this);
    return TRUE;
}

CFrameWnd* CView::GetParentFrame() const {
    for (HWND w = ::GetParent(m_hWnd); w != kNoWindow; w = ::GetParent(w)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(w))) return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CView*, LPARAM) {
    if (m_hWnd != kNoWindow) Invalidate();
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnDraw(CDC*) {}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
    return document_ != nullptr && document_->OnCmdMsg(id, code, extra, handlerInfo) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// CFormView: the controls sit on a child dialog that hands what they send on
// to the view.

class CFormPage : public CDialog {
public:
    explicit CFormPage(CFormView* view) : view_(view) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (IsFromControls(message)) return ::SendMessage(view_->m_hWnd, message, wParam, lParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }

    // The frames' accelerators come before the form's own keys, so that a
    // key of the frame's table (Esc among them) is the frame's command and
    // not the form's Cancel.
    BOOL PreTranslateMessage(MSG* msg) override {
        for (HWND w = ::GetParent(m_hWnd); w != kNoWindow; w = ::GetParent(w)) {
            auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(w));
            if (frame != nullptr && frame->PreTranslateMessage(msg)) return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }

    // A form's Enter and Esc are commands of the view, never the end of a
    // dialog.
    void OnOK() override {}
    void OnCancel() override {}

    static bool IsFromControls(UINT message) {
        return message == WM_COMMAND || message == WM_NOTIFY || message == WM_HSCROLL || message == WM_VSCROLL;
    }

private:
    CFormView* view_;
};

CFormView::CFormView(UINT templateId) : templateId_(templateId) {}

CFormView::~CFormView() {
    // The page's window goes before the view's (its child) is torn down.
    if (page_ != nullptr && page_->m_hWnd != kNoWindow) page_->DestroyWindow();
}

SIZE CFormView::GetTemplateSize() const {
    const ResDialog* t = FindDialogResource(templateId_);
    if (t == nullptr) return SIZE{0, 0};
    return SIZE{DialogUnitsToPixels(t->cx, t->points), DialogUnitsToPixels(t->cy, t->points)};
}

BOOL CFormView::CreateView(CWnd* parent, CDocument* document, UINT id, UINT style, const RECT& rect) {
    const ResDialog* t = FindDialogResource(templateId_);
    if (t == nullptr || (t->style & WS_CHILD) == 0 || m_hWnd != kNoWindow) return FALSE;
    const SIZE size = GetTemplateSize();
    const RECT place{rect.left, rect.top, rect.left + size.cx, rect.top + size.cy};
    if (!CView::CreateView(parent, document, id, style, place)) return FALSE;
    page_ = std::make_unique<CFormPage>(this);
    if (!page_->Create(templateId_, this)) {
        page_.reset();
        DestroyWindow();
        return FALSE;
    }
    page_->MoveWindow(0, 0, size.cx, size.cy, FALSE);
    page_->ShowWindow(SW_SHOW);
    return TRUE;
}

CWnd* CFormView::GetForm() const { return page_.get(); }

CDialog* CFormView::GetFormDialog() const { return page_.get(); }

CWnd* CFormView::GetDlgItem(int id) const { return page_ != nullptr ? page_->GetDlgItem(id) : nullptr; }

BOOL CFormView::GetItemRect(int id, RECT* out) const {
    CWnd* item = GetDlgItem(id);
    const WindowInfo* info = item != nullptr ? FindWindowInfo(item->m_hWnd) : nullptr;
    if (info == nullptr || out == nullptr) return FALSE;
    *out = info->rect;
    return TRUE;
}

// ---------------------------------------------------------------------------
// The single-document side of frames.

CView* CFrameWnd::GetActiveView() const {
    if (activeView_ == kNoWindow || !IsWindow(activeView_)) return nullptr;
    return dynamic_cast<CView*>(CWnd::FromHandle(activeView_));
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = GetActiveView();
    activeView_ = view != nullptr ? view->m_hWnd : kNoWindow;
    if (!notify || old == view) return;
    if (old != nullptr) old->OnActivateView(FALSE, view, old);
    if (view != nullptr) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

CView* CFrameWnd::SwitchView(CView* view) {
    if (view == nullptr || view->m_hWnd == kNoWindow || ::GetParent(view->m_hWnd) != m_hWnd) return nullptr;
    CView* old = GetActiveView();
    if (old == nullptr) old = dynamic_cast<CView*>(GetPane());
    if (old == view) return nullptr;
    const int freed = view->GetDlgCtrlID();
    if (old != nullptr) ::SetDlgCtrlID(old->m_hWnd, freed == static_cast<int>(AFX_IDW_PANE_FIRST) ? 0 : freed);
    ::SetDlgCtrlID(view->m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
    view->ShowWindow(SW_SHOW);
    if (old != nullptr) old->ShowWindow(SW_HIDE);
    CDocument* document = old != nullptr ? old->GetDocument() : nullptr;
    if (document != nullptr && view->GetDocument() == nullptr) document->AddView(view);
    if (document != nullptr) document->RemoveView(old);
    SetActiveView(view);
    RecalcLayout();
    return old;
}

BOOL CFrameWnd::CreateOverControl(CWnd* form, int controlId, UINT style, UINT id) {
    if (form == nullptr) return FALSE;
    CWnd* control = nullptr;
    for (HWND child : GetChildWindows(form->m_hWnd)) {
        const WindowInfo* info = FindWindowInfo(child);
        if (info != nullptr && (info->id & 0xFFFF) == (controlId & 0xFFFF)) {
            control = CWnd::FromHandle(child);
            break;
        }
    }
    const WindowInfo* info = control != nullptr ? FindWindowInfo(control->m_hWnd) : nullptr;
    if (info == nullptr) return FALSE;
    if (!Create(nullptr, "", style | WS_CHILD, info->rect, form, 0)) return FALSE;
    if (id != 0) ::SetDlgCtrlID(m_hWnd, static_cast<int>(id));
    return TRUE;
}
