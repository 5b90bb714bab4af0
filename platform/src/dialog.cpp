// Dialogs: building from a template, the modal and modeless life, keys,
// colours and the dialog's control helpers.
#include "platform/dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <typeinfo>

#include "platform/accel.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace {

// Control messages the dialog sends (the control classes answer them).
constexpr UINT kBmGetCheck = 0x00F0;
constexpr UINT kBmSetCheck = 0x00F1;
constexpr UINT kBmClick = 0x00F5;
constexpr UINT kBnClicked = 0;

struct DialogState {
    std::map<HWND, ControlColours> colours;
    std::map<HWND, HWND> owners;
    std::map<HWND, const ResDialog*> templates;
    // The dialog whose window is being made (the backend asks for it).
    HWND creatingOwner = kNoWindow;
    const ResDialog* creatingTemplate = nullptr;
    std::vector<CDialog*> dialogs;  // the dialogs with a window
    std::map<UINT, std::vector<DialogScript>> answers;
    std::map<int, DialogControlMaker> makers;
    CDialogObserver* observer = nullptr;
};

DialogState& D() {
    static DialogState state;
    return state;
}

CDialogObserver& Observer() {
    static CDialogObserver none;
    return D().observer != nullptr ? *D().observer : none;
}

// The template item a control was made from, by the control's window.
const ResDialogItem* ItemOf(const ResDialog* dialog, HWND control) {
    const WindowInfo* info = FindWindowInfo(control);
    if (dialog == nullptr || info == nullptr) return nullptr;
    for (uint32_t i = 0; i < dialog->count; ++i) {
        if ((dialog->items[i].id & 0xFFFF) == (info->id & 0xFFFF) && dialog->items[i].id != -1) {
            return &dialog->items[i];
        }
    }
    return nullptr;
}

bool IsPushButton(const WindowInfo& info, const ResDialogItem* item) {
    return item != nullptr ? item->kind == DialogItemKind::kPushButton
                           : info.kind == WindowKind::kButton && (info.style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

bool IsChildDialog(const WindowInfo& info) {
    return info.kind == WindowKind::kDialog && (info.style & WS_CHILD) != 0;
}

// The tab stops of `dialog` in order; a child dialog inside it (a property
// page) counts with its own stops in its place.
void CollectStops(HWND dialog, std::vector<HWND>* stops) {
    for (HWND child : GetChildWindows(dialog)) {
        const WindowInfo* info = FindWindowInfo(child);
        if (info == nullptr || !info->visible || !info->enabled) continue;
        if (IsChildDialog(*info)) {
            CollectStops(child, stops);
        } else if ((info->style & WS_TABSTOP) != 0) {
            stops->push_back(child);
        }
    }
}

// Without a class brush: the dialog fills what is to be painted with its
// colour itself (WM_PAINT), the face colour or OnCtlColor's.
const char* DialogClass() {
    static const char* name = AfxRegisterWndClass(0, IDC_ARROW, nullptr);
    return name;
}

RECT ScreenRect() {
    const CWindowBackend* backend = GetWindowBackend();
    const SIZE size = backend != nullptr ? backend->ScreenSize() : SIZE{kHeadlessScreenWidth, kHeadlessScreenHeight};
    return RECT{0, 0, size.cx, size.cy};
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
    static CBrush white(RGB(255, 255, 255));
    static CBrush black(RGB(0, 0, 0));
    static CBrush none = [] {
        CBrush b;
        b.CreateNullBrush();
        return b;
    }();
    static CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
    static CPen blackPen(PS_SOLID, 1, RGB(0, 0, 0));
    static CPen nullPen(PS_NULL, 1, RGB(0, 0, 0));
    switch (index) {
        case WHITE_BRUSH: return &white;
        case BLACK_BRUSH: return &black;
        case NULL_BRUSH: return &none;
        case WHITE_PEN: return &whitePen;
        case BLACK_PEN: return &blackPen;
        case NULL_PEN: return &nullPen;
        default: return nullptr;
    }
}

int DialogUnitsToPixels(int units, int points) {
    // units * 1.5 * points / 9 = units * points / 6, rounded half away from zero.
    const long product = static_cast<long>(units) * std::max(points, 1);
    return static_cast<int>(product >= 0 ? (product + 3) / 6 : -((-product + 3) / 6));
}

RECT DialogRectToPixels(int x, int y, int cx, int cy, int points) {
    return RECT{DialogUnitsToPixels(x, points), DialogUnitsToPixels(y, points), DialogUnitsToPixels(x + cx, points),
                DialogUnitsToPixels(y + cy, points)};
}

void RegisterDialogControl(DialogItemKind kind, DialogControlMaker maker) {
    if (maker) {
        D().makers[static_cast<int>(kind)] = std::move(maker);
    } else {
        D().makers.erase(static_cast<int>(kind));
    }
}

UINT CtlColorKindOf(DialogItemKind kind) {
    switch (kind) {
        case DialogItemKind::kEdit:
        case DialogItemKind::kComboBox:
        case DialogItemKind::kListView:
        case DialogItemKind::kTreeView:
        case DialogItemKind::kIpAddress: return CTLCOLOR_EDIT;
        case DialogItemKind::kListBox: return CTLCOLOR_LISTBOX;
        case DialogItemKind::kPushButton: return CTLCOLOR_BTN;
        case DialogItemKind::kScrollBar: return CTLCOLOR_SCROLLBAR;
        default: return CTLCOLOR_STATIC;  // texts, frames, check and radio buttons, bars
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (dx == nullptr || dx->m_pDlgWnd == nullptr || control.GetSafeHwnd() != kNoWindow) return;
    auto* dialog = dynamic_cast<CDialog*>(dx->m_pDlgWnd);
    CWnd* item = dialog != nullptr ? dialog->GetDlgItem(id) : nullptr;
    if (item != nullptr) control.SubclassWindow(item->GetSafeHwnd());
}

const ControlColours* FindControlColours(HWND control) {
    auto it = D().colours.find(control);
    return it == D().colours.end() ? nullptr : &it->second;
}

HWND DialogOwner(HWND dialog) {
    auto it = D().owners.find(dialog);
    return it == D().owners.end() ? D().creatingOwner : it->second;
}

const ResDialog* DialogTemplateOf(HWND dialog) {
    auto it = D().templates.find(dialog);
    return it == D().templates.end() ? D().creatingTemplate : it->second;
}

void SetDialogObserver(CDialogObserver* observer) { D().observer = observer; }

void RefreshAllDialogColours() {
    const std::vector<CDialog*> dialogs = D().dialogs;
    for (CDialog* dialog : dialogs) dialog->RefreshControlColours();
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    // The window goes first, while the object is still a dialog.
    if (m_hWnd != kNoWindow) DestroyWindow();
    controls_.clear();
    // A dialog whose window went with its parent's (a form inside a frame
    // destroyed first) is no dialog any more either.
    auto& dialogs = D().dialogs;
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    return Build(templateId, parent, false);
}

BOOL CDialog::Build(UINT templateId, CWnd* parent, bool modal) {
    if (m_hWnd != kNoWindow) return FALSE;
    const ResDialog* t = FindDialogResource(templateId);
    if (t == nullptr) return FALSE;
    templateId_ = templateId;
    template_ = t;
    modal_ = modal;
    ended_ = false;
    defId_ = -1;
    controls_.clear();
    const bool child = (t->style & WS_CHILD) != 0;
    if (child && parent == nullptr) return FALSE;
    const int points = t->points;
    const int width = DialogUnitsToPixels(t->cx, points);
    const int height = DialogUnitsToPixels(t->cy, points);
    RECT rect{0, 0, width, height};
    if (child) {
        rect = DialogRectToPixels(t->x, t->y, t->cx, t->cy, points);
    }
    const UINT style = (t->style & ~WS_VISIBLE) | WS_CLIPCHILDREN;
    CWnd* owner = parent != nullptr ? parent : AfxGetMainWnd();
    D().creatingOwner = child || owner == nullptr ? kNoWindow : owner->GetSafeHwnd();
    D().creatingTemplate = t;
    const BOOL made = CreateEx(0, DialogClass(), t->caption, style, rect, child ? parent : nullptr, 0);
    const HWND madeOwner = D().creatingOwner;
    D().creatingOwner = kNoWindow;
    D().creatingTemplate = nullptr;
    if (!made) return FALSE;
    D().dialogs.push_back(this);
    D().owners[m_hWnd] = madeOwner;
    D().templates[m_hWnd] = t;
    if (!child) PlaceOnScreen();

    for (uint32_t i = 0; i < t->count; ++i) {
        const ResDialogItem& item = t->items[i];
        const RECT r = DialogRectToPixels(item.x, item.y, item.cx, item.cy, points);
        std::unique_ptr<CWnd> control;
        auto maker = D().makers.find(static_cast<int>(item.kind));
        const UINT id = static_cast<UINT>(item.id) & 0xFFFF;
        if (maker != D().makers.end()) {
            control = maker->second(item, r, this);
        } else if (std::unique_ptr<CControlWnd> basic{NewControlOfKind(item.kind)}) {
            if (basic->CreateControl(item.text, item.style, r, this, id)) control = std::move(basic);
        } else {
            control = std::make_unique<CWnd>();
            if (!control->Create(nullptr, item.text, item.style, r, this, id)) {
                control.reset();
            }
        }
        if (control == nullptr || control->GetSafeHwnd() == kNoWindow) {
            DestroyWindow();
            return FALSE;
        }
        const HWND made = control->GetSafeHwnd();
        if ((item.style & WS_DISABLED) != 0) control->EnableWindow(FALSE);
        controls_.push_back(std::move(control));
        AskControlColours(made);
    }
    AskControlColours(m_hWnd);

    if (SendMessage(WM_INITDIALOG, 0, 0) != FALSE && m_hWnd != kNoWindow) {
        CWnd* first = GetNextDlgTabItem(nullptr);
        // An automatic radio button that gets the focus this way clicks
        // itself once (the basic controls do it), as the opening of a
        // dialog does on the original system.
        if (first != nullptr) GotoDlgCtrl(first);
    }
    if (m_hWnd == kNoWindow) return FALSE;
    if ((t->style & WS_VISIBLE) != 0 && !modal) ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::SetPlacement(DialogPlacement placement, CWnd* reference) {
    placement_ = placement;
    reference_ = reference;
}

void CDialog::PlaceOnScreen() {
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width(), h = window.Height();
    const RECT screen = ScreenRect();
    CWnd* main = AfxGetMainWnd();
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : main;
    POINT at{0, 0};
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    DialogPlacement placement = placement_;
    if (placement == DialogPlacement::kTemplate && (template_->style & DS_CENTER) != 0) {
        placement = DialogPlacement::kCentred;
    }
    switch (placement) {
        case DialogPlacement::kTemplate: {
            POINT origin{0, 0};
            if (main != nullptr && main->GetSafeHwnd() != kNoWindow) main->ClientToScreen(&origin);
            at = POINT{origin.x + DialogUnitsToPixels(template_->x, template_->points),
                       origin.y + DialogUnitsToPixels(template_->y, template_->points)};
            break;
        }
        case DialogPlacement::kCentred: {
            CRect around(screen);
            if (owner != nullptr && owner->GetSafeHwnd() != kNoWindow) owner->GetWindowRect(&around);
            at = POINT{around.left + (around.Width() - w) / 2, around.top + (around.Height() - h) / 2};
            break;
        }
        case DialogPlacement::kCentredOnCursor: at = POINT{cursor.x - w / 2, cursor.y - h / 2}; break;
        case DialogPlacement::kAtCursor: at = cursor; break;
        case DialogPlacement::kCentredOnSize: {
            CRect size;
            CWnd* reference = reference_ != nullptr ? reference_ : main;
            if (reference != nullptr && reference->GetSafeHwnd() != kNoWindow) reference->GetClientRect(&size);
            // Each size halved on its own, toward zero, as the converters'
            // progress windows have always been placed.
            at = POINT{size.Width() / 2 - w / 2, size.Height() / 2 - h / 2};
            break;
        }
        case DialogPlacement::kScreenCentre:
            at = POINT{(screen.right - screen.left) / 2 - w / 2, (screen.bottom - screen.top) / 2 - h / 2};
            break;
    }
    // Kept on the screen, the top-left corner first.
    at.x = std::max<LONG>(screen.left, std::min<LONG>(at.x, screen.right - w));
    at.y = std::max<LONG>(screen.top, std::min<LONG>(at.y, screen.bottom - h));
    CRect client;
    GetClientRect(&client);
    POINT clientOrigin{0, 0};
    ClientToScreen(&clientOrigin);
    // MoveWindow of a top-level window takes its client rectangle on the screen.
    MoveWindow(at.x + (clientOrigin.x - window.left), at.y + (clientOrigin.y - window.top), client.Width(),
               client.Height());
}

int CDialog::DoModal() {
    if (!Build(m_nIDTemplate, m_pParentWnd, true)) return -1;
    const HWND self = m_hWnd;
    auto answer = D().answers.find(templateId_);
    int result = -1;
    if (ended_) {
        // Ended by OnInitDialog: never shown.
    } else if (answer != D().answers.end() && !answer->second.empty()) {
        Observer().DialogModal(self, true);
        ShowWindow(SW_SHOW);
        DialogScript script = std::move(answer->second.front());
        answer->second.erase(answer->second.begin());
        if (answer->second.empty()) D().answers.erase(answer);
        // What the opening queued (its notifications) comes first.
        DispatchPendingMessages();
        if (!ended_ && IsWindow(self)) script(*this);
        if (!ended_ && IsWindow(self)) EndDialog(IDCANCEL);
        // The handlers the script's actions queued run before the answer.
        DispatchPendingMessages();
    } else {
        Observer().DialogModal(self, true);
        ShowWindow(SW_SHOW);
        RunModalLoop();
    }
    result = ended_ ? endResult_ : -1;
    if (IsWindow(self)) {
        Observer().DialogModal(self, false);
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    controls_.clear();
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_hWnd == kNoWindow) return;
    if (!modal_) {
        ShowWindow(SW_HIDE);
        return;
    }
    ended_ = true;
    endResult_ = result;
    EndModalLoop(result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

HBRUSH CDialog::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

CWnd* CDialog::GetDlgItem(int id) const {
    if (m_hWnd == kNoWindow) return nullptr;
    for (HWND child : GetChildWindows(m_hWnd)) {
        const WindowInfo* info = FindWindowInfo(child);
        if (info != nullptr && (info->id & 0xFFFF) == (id & 0xFFFF)) return CWnd::FromHandle(child);
    }
    return nullptr;
}

void CDialog::SetDlgItemText(int id, const char* text) {
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

int CDialog::GetDlgItemText(int id, char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return 0;
    CWnd* item = GetDlgItem(id);
    const WindowInfo* info = item != nullptr ? FindWindowInfo(item->GetSafeHwnd()) : nullptr;
    CopyTextField(buffer, static_cast<size_t>(size), info != nullptr ? info->text.c_str() : "");
    return static_cast<int>(std::strlen(buffer));
}

int CDialog::GetDlgItemText(int id, std::string& text) const {
    CWnd* item = GetDlgItem(id);
    const WindowInfo* info = item != nullptr ? FindWindowInfo(item->GetSafeHwnd()) : nullptr;
    text = info != nullptr ? info->text : std::string();
    return static_cast<int>(text.size());
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    SetDlgItemText(id, text);
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    if (translated != nullptr) *translated = FALSE;
    std::string text;
    if (GetDlgItem(id) == nullptr) return 0;
    GetDlgItemText(id, text);
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return 0;
    const std::string digits = text.substr(begin, end - begin + 1);
    const bool negative = digits[0] == '-';
    const size_t first = (negative || digits[0] == '+') ? 1 : 0;
    if (first >= digits.size() || (negative && !isSigned)) return 0;
    if (!std::all_of(digits.begin() + static_cast<long>(first), digits.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    const bool fits = errno == 0 && (isSigned ? value >= INT32_MIN && value <= INT32_MAX : value <= UINT32_MAX);
    if (!fits) return 0;
    if (translated != nullptr) *translated = TRUE;
    return static_cast<UINT>(value);
}

void CDialog::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id)) item->SendMessage(kBmSetCheck, check, 0);
}

UINT CDialog::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? static_cast<UINT>(item->SendMessage(kBmGetCheck, 0, 0)) : 0;
}

void CDialog::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check ? 1 : 0);
}

int CDialog::GetDefID() const {
    if (defId_ >= 0) return defId_;
    if (template_ != nullptr) {
        for (uint32_t i = 0; i < template_->count; ++i) {
            const ResDialogItem& item = template_->items[i];
            if (item.kind == DialogItemKind::kPushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                return item.id;
            }
        }
    }
    return 0;
}

void CDialog::SetDefID(int id) { defId_ = id; }

CWnd* CDialog::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
    if (m_hWnd == kNoWindow) return nullptr;
    std::vector<HWND> stops;
    CollectStops(m_hWnd, &stops);
    if (stops.empty()) return nullptr;
    if (previous) std::reverse(stops.begin(), stops.end());
    const HWND from = control != nullptr ? control->GetSafeHwnd() : kNoWindow;
    auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end() || ++at == stops.end()) at = stops.begin();
    return CWnd::FromHandle(*at);
}

// An edit the dialog moves the focus to has its whole text selected, so
// that what the user types replaces it: the first field of an opening
// dialog, the next one of Tab.
void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control == nullptr) return;
    control->SetFocus();
    const WindowInfo* info = FindWindowInfo(control->GetSafeHwnd());
    if (info != nullptr && info->kind == WindowKind::kEdit) control->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(CWnd::GetFocus())); }

void CDialog::PrevDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(CWnd::GetFocus(), TRUE)); }

void CDialog::AskControlColours(HWND control) {
    CWnd* wnd = CWnd::FromHandle(control);
    UINT kind = CTLCOLOR_DLG;
    if (control != m_hWnd) {
        const ResDialogItem* item = ItemOf(template_, control);
        const WindowInfo* info = FindWindowInfo(control);
        if (item == nullptr && info != nullptr && template_ != nullptr) {
            // A control without an id: found by its place in the template.
            const std::vector<HWND> children = GetChildWindows(m_hWnd);
            auto at = std::find(children.begin(), children.end(), control);
            const size_t index = static_cast<size_t>(at - children.begin());
            if (at != children.end() && index < template_->count) item = &template_->items[index];
        }
        kind = item != nullptr ? CtlColorKindOf(item->kind) : CTLCOLOR_STATIC;
    }
    CDC dc;
    HBRUSH brush = OnCtlColor(&dc, wnd, kind);
    ControlColours colours;
    colours.custom = brush != nullptr;
    if (brush != nullptr) {
        colours.background = brush->style == BS_NULL ? kDialogFaceColour : brush->colour;
        colours.text = dc.GetTextColor();
        colours.transparentText = dc.GetBkMode() == TRANSPARENT;
    }
    D().colours[control] = colours;
    if (control == m_hWnd) Invalidate();
    Observer().ControlColoursChanged(control);
}

void CDialog::RefreshControlColours() {
    if (m_hWnd == kNoWindow) return;
    for (HWND child : GetChildWindows(m_hWnd)) AskControlColours(child);
    AskControlColours(m_hWnd);
}

// Keys of the dialog's windows: Enter, Esc and Tab are the dialog's; no
// other key goes on to the windows behind it.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg == nullptr || m_hWnd == kNoWindow) return FALSE;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_CHAR) return FALSE;
    if ((GetStyle() & WS_CHILD) != 0) {
        // A page inside a dialog: the outer dialog takes its keys.
        for (HWND w = ::GetParent(m_hWnd); w != kNoWindow; w = ::GetParent(w)) {
            if (dynamic_cast<CDialog*>(CWnd::FromHandle(w)) != nullptr) return FALSE;
        }
    }
    bool handled = false;
    HandleKey(*msg, &handled);
    if (handled) return TRUE;
    // A form inside a frame leaves the other keys to the frame.
    if ((GetStyle() & WS_CHILD) != 0) return FALSE;
    // The key is the focused control's; it goes there directly, so that
    // no window behind the dialog (a frame's accelerators) sees it.
    if (msg->hwnd != kNoWindow && IsWindow(msg->hwnd)) ::SendMessage(msg->hwnd, m, msg->wParam, msg->lParam);
    return TRUE;
}

void CDialog::HandleKey(const MSG& msg, bool* handled) {
    const UINT vk = static_cast<UINT>(msg.wParam);
    const WindowInfo* target = FindWindowInfo(msg.hwnd);
    // A control of this dialog's own template (not one of a page inside it).
    const ResDialogItem* item =
        target != nullptr && target->parent == m_hWnd ? ItemOf(template_, msg.hwnd) : nullptr;
    const UINT style = target != nullptr ? target->style : 0;
    const bool edit = item != nullptr ? item->kind == DialogItemKind::kEdit
                                      : target != nullptr && target->kind == WindowKind::kEdit;
    const bool multiline = edit && (style & ES_MULTILINE) != 0;
    if (vk == VK_RETURN && multiline && (style & ES_WANTRETURN) != 0) return;  // a new line
    if (msg.message == WM_CHAR) {
        *handled = vk == '\r' || vk == 0x1B;
        return;
    }
    if (vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_TAB) return;
    *handled = true;
    if (msg.message != WM_KEYDOWN) return;
    if (vk == VK_TAB) {
        if ((KeyModifiers(msg) & FSHIFT) != 0) {
            PrevDlgCtrl();
        } else {
            NextDlgCtrl();
        }
        return;
    }
    int id = IDCANCEL;
    if (vk == VK_RETURN) {
        // A focused push button is pressed (its parent, a page's or this
        // dialog, hears it); else the default one, or IDOK.
        if (target != nullptr && msg.hwnd != m_hWnd && IsPushButton(*target, item)) {
            ::SendMessage(target->parent, WM_COMMAND, MAKEWPARAM(target->id & 0xFFFF, kBnClicked),
                          static_cast<LPARAM>(msg.hwnd));
            return;
        }
        id = GetDefID();
        if (id == 0) id = IDOK;
    }
    CWnd* button = GetDlgItem(id);
    if (button != nullptr && !button->IsWindowEnabled()) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(id, kBnClicked),
                static_cast<LPARAM>(button != nullptr ? button->GetSafeHwnd() : kNoWindow));
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog();
        case DM_GETDEFID: {
            const int id = GetDefID();
            return id != 0 ? MAKELPARAM(id, DC_HASDEFID) : 0;
        }
        case DM_SETDEFID: SetDefID(static_cast<int>(wParam)); return TRUE;
        case WM_PAINT: {
            // The background first; the dialog's own painting (previews)
            // goes over it.
            const ControlColours* colours = FindControlColours(m_hWnd);
            CPaintDC dc(this);
            dc.FillSolidRect(&dc.m_ps.rcPaint,
                             colours != nullptr && colours->custom ? colours->background : kDialogFaceColour);
            break;
        }
        case WM_DESTROY: {
            for (HWND child : GetChildWindows(m_hWnd)) D().colours.erase(child);
            D().colours.erase(m_hWnd);
            D().owners.erase(m_hWnd);
            D().templates.erase(m_hWnd);
            auto& dialogs = D().dialogs;
            dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
            break;
        }
        default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The close box is Cancel unless a handler takes WM_CLOSE.
            PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, kBnClicked), 0);
            return 0;
        default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// ---------------------------------------------------------------------------
// The test driver.

void AnswerNextDialog(UINT templateId, DialogScript script) {
    D().answers[templateId].push_back(std::move(script));
}

int PendingDialogAnswers() {
    int count = 0;
    for (const auto& [id, scripts] : D().answers) count += static_cast<int>(scripts.size());
    return count;
}

void ClearDialogAnswers() { D().answers.clear(); }

std::vector<CDialog*> ExistingDialogs() {
    std::vector<CDialog*> made;
    for (CDialog* dialog : D().dialogs) {
        if (dialog->GetSafeHwnd() != kNoWindow && IsWindow(dialog->GetSafeHwnd())) made.push_back(dialog);
    }
    return made;
}

bool PressDialogButton(CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    // The control's own state: a hidden modeless dialog's buttons press.
    const WindowInfo* info = item != nullptr ? FindWindowInfo(item->GetSafeHwnd()) : nullptr;
    if (info == nullptr || !info->visible || !info->enabled) return false;
    if (typeid(*item) == typeid(CWnd)) {
        // A control without its class: the click's notification only.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, kBnClicked), static_cast<LPARAM>(item->GetSafeHwnd()));
    } else {
        item->SendMessage(kBmClick, 0, 0);
    }
    DispatchPendingMessages();
    return true;
}

bool SetDialogEditText(CDialog& dialog, int id, const char* text) {
    CWnd* item = dialog.GetDlgItem(id);
    if (item == nullptr || !item->IsWindowEnabled()) return false;
    bool applied = true;
    if (FindControlState(item->GetSafeHwnd()) != nullptr) {
        // Typed: the control checks it as it checks the user's typing.
        ControlInput input;
        input.kind = ControlInput::Kind::kType;
        input.text = text != nullptr ? text : "";
        applied = ApplyControlInput(item->GetSafeHwnd(), input);
    } else {
        item->SetWindowText(text);
    }
    DispatchPendingMessages();
    return applied;
}

void PressDialogKey(CDialog& dialog, int id, UINT virtualKey) {
    CWnd* item = id != 0 ? dialog.GetDlgItem(id) : nullptr;
    CWnd* target = item != nullptr ? item : &dialog;
    target->SetFocus();
    PostKeyInput(target->GetSafeHwnd(), virtualKey, 0, true);
    PostKeyInput(target->GetSafeHwnd(), virtualKey, 0, false);
    DispatchPendingMessages();
}

std::string DialogItemText(const CDialog& dialog, int id) {
    std::string text;
    dialog.GetDlgItemText(id, text);
    return text;
}

bool DialogItemEnabled(const CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    return item != nullptr && item->IsWindowEnabled();
}

bool DialogItemVisible(const CDialog& dialog, int id) {
    CWnd* item = dialog.GetDlgItem(id);
    return item != nullptr && item->IsWindowVisible();
}
