// The class wrappers of the basic controls: each member is a message to
// the control's window id.
#include <algorithm>

#include "platform/controls.h"

namespace {

// SendMessage returns only after the control has handled the message, so callers may pass
// addresses of their own locals. The result is narrowed to int, which keeps the -1 of LB_ERR and
// CB_ERR as -1 for the wrappers that hand it straight back.
int Send(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return static_cast<int>(::SendMessage(wnd->GetSafeHwnd(), message, wParam, lParam));
}

// Sign-extends, so an index of -1, which CB_SETCURSEL and LB_SETCURSEL take as "no selection",
// travels as a WPARAM with all bits set and reads as -1 again once narrowed to int.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<intptr_t>(index)); }

LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

// The text of item `index` through the get-length and get-text messages.
int ItemText(const CWnd* wnd, UINT lengthMessage, UINT textMessage, int index, std::string& text) {
    const int length = Send(wnd, lengthMessage, Index(index));
    // A negative length is the control's error answer, as for an index out of range. The caller
    // gets that code back together with an emptied string, never a leftover text.
    if (length < 0) {
        text.clear();
        return length;
    }
    // The get-text message writes a closing zero byte too, so the buffer is one longer than the
    // text and is cut back afterwards. For "abc" the length is 3, the buffer 4 bytes, the final
    // string 3. An empty item still gets one byte to write into.
    text.assign(static_cast<size_t>(length) + 1, '\0');
    Send(wnd, textMessage, Index(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return length;
}

}  // namespace

// Edit.

BOOL CEdit::Create(UINT style, const RECT& rect, CWnd* parent, UINT id) {
    // There is no text argument here: an edit starts empty, and the combo, list, track bar,
    // up-down and progress wrappers pass the same empty text.
    return CreateControl("", style, rect, parent, id);
}
void CEdit::SetSel(int start, int end, BOOL noScroll) {
    Send(this, EM_SETSEL, Index(start), end);
    // EM_SETSEL alone does not bring the caret into view, so the scroll is a message of its own,
    // sent after the selection has moved.
    if (!noScroll) Send(this, EM_SCROLLCARET);
}
void CEdit::GetSel(int& start, int& end) const {
    // Read through pointers, because the packed return value of EM_GETSEL has only 16 bits for
    // each end. The zeros are what the caller sees if nothing answers the message.
    DWORD s = 0;
    DWORD e = 0;
    Send(this, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}
void CEdit::LimitText(int bytes) { Send(this, EM_LIMITTEXT, Index(bytes)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return Send(this, EM_SETREADONLY, Index(readOnly)); }

// Buttons.

BOOL CButton::Create(const char* text, UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(text, style, rect, parent, id);
}
int CButton::GetCheck() const { return Send(this, BM_GETCHECK); }
void CButton::SetCheck(int check) { Send(this, BM_SETCHECK, Index(check)); }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { Send(this, BM_SETSTYLE, style, redraw); }
UINT CButton::GetButtonStyle() const {
    // Read from the control's state and not by a message. The mask keeps the low 16 bits, where
    // the button's own styles lie, and drops the general window styles above them. A handle
    // without control state gives 0, which is also the value of BS_PUSHBUTTON.
    const ControlState* s = FindControlState(m_hWnd);
    return s != nullptr ? s->style & 0xFFFF : 0;
}

// Static.

BOOL CStatic::Create(const char* text, UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(text, style, rect, parent, id);
}

// Combo box.

BOOL CComboBox::Create(UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("", style, rect, parent, id);
}
BOOL CComboBox::PreCreateWindow(CREATESTRUCT& cs) {
    // Made with its dropped height; the window is the closed field.
    createDropped_ = cs.cy;
    // The full height has to be saved before this cut, as cs.cy no longer holds it afterwards. A
    // height already below kComboClosedHeight is kept.
    cs.cy = std::min(cs.cy, kComboClosedHeight);
    // The base class comes last, so that it works with the closed height.
    return CControlWnd::PreCreateWindow(cs);
}
void CComboBox::ResetContent() { Send(this, CB_RESETCONTENT); }
int CComboBox::AddString(const char* text) { return Send(this, CB_ADDSTRING, 0, Text(text)); }
int CComboBox::InsertString(int index, const char* text) { return Send(this, CB_INSERTSTRING, Index(index), Text(text)); }
int CComboBox::DeleteString(UINT index) { return Send(this, CB_DELETESTRING, index); }
int CComboBox::GetCount() const { return Send(this, CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return Send(this, CB_GETCURSEL); }
int CComboBox::SetCurSel(int index) { return Send(this, CB_SETCURSEL, Index(index)); }
// No buffer size goes with the message: the caller provides at least GetLBTextLen(index) + 1
// bytes. The std::string overload does that sizing itself.
int CComboBox::GetLBText(int index, char* buffer) const {
    return Send(this, CB_GETLBTEXT, Index(index), reinterpret_cast<LPARAM>(buffer));
}
int CComboBox::GetLBText(int index, std::string& text) const {
    return ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
}
int CComboBox::GetLBTextLen(int index) const { return Send(this, CB_GETLBTEXTLEN, Index(index)); }

// List box.

BOOL CListBox::Create(UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("", style, rect, parent, id);
}
void CListBox::ResetContent() { Send(this, LB_RESETCONTENT); }
int CListBox::AddString(const char* text) { return Send(this, LB_ADDSTRING, 0, Text(text)); }
int CListBox::InsertString(int index, const char* text) { return Send(this, LB_INSERTSTRING, Index(index), Text(text)); }
int CListBox::DeleteString(UINT index) { return Send(this, LB_DELETESTRING, index); }
int CListBox::GetCount() const { return Send(this, LB_GETCOUNT); }
// As with the combo box, the buffer must hold GetTextLen(index) + 1 bytes.
int CListBox::GetText(int index, char* buffer) const {
    return Send(this, LB_GETTEXT, Index(index), reinterpret_cast<LPARAM>(buffer));
}
int CListBox::GetText(int index, std::string& text) const {
    return ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}
int CListBox::GetTextLen(int index) const { return Send(this, LB_GETTEXTLEN, Index(index)); }
int CListBox::GetCurSel() const { return Send(this, LB_GETCURSEL); }
int CListBox::SetCurSel(int index) { return Send(this, LB_SETCURSEL, Index(index)); }
int CListBox::GetSel(int index) const { return Send(this, LB_GETSEL, Index(index)); }
// The parameters are swapped against the other item messages: the flag goes in wParam and the
// index in lParam.
int CListBox::SetSel(int index, BOOL select) { return Send(this, LB_SETSEL, Index(select), index); }
int CListBox::GetSelCount() const { return Send(this, LB_GETSELCOUNT); }
// The array must have room for maxItems ints; the result tells how many were filled in.
int CListBox::GetSelItems(int maxItems, int* items) const {
    return Send(this, LB_GETSELITEMS, Index(maxItems), reinterpret_cast<LPARAM>(items));
}
int CListBox::GetCaretIndex() const { return Send(this, LB_GETCARETINDEX); }

// Track bar.

BOOL CSliderCtrl::Create(UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("", style, rect, parent, id);
}
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    // The minimum goes first without a redraw and only the maximum passes the caller's flag, so a
    // change of both ends asks for one repaint at most.
    Send(this, TBM_SETRANGEMIN, 0, minimum);
    Send(this, TBM_SETRANGEMAX, Index(redraw), maximum);
}
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return Send(this, TBM_GETRANGEMIN); }
int CSliderCtrl::GetRangeMax() const { return Send(this, TBM_GETRANGEMAX); }
void CSliderCtrl::SetPos(int pos) { Send(this, TBM_SETPOS, TRUE, pos); }
int CSliderCtrl::GetPos() const { return Send(this, TBM_GETPOS); }

// Up-down.

BOOL CSpinButtonCtrl::Create(UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("", style, rect, parent, id);
}
// UDM_SETRANGE wants the upper bound in the low word, the reverse of PBM_SETRANGE in the progress
// bar below.
void CSpinButtonCtrl::SetRange(short lower, short upper) { Send(this, UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
void CSpinButtonCtrl::SetRange32(int lower, int upper) { Send(this, UDM_SETRANGE32, Index(lower), upper); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    Send(this, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int pos) {
    // The old position comes back as 16 bits, and the cast restores its sign: 0xFFFB becomes -5,
    // not 65531.
    return static_cast<int16_t>(Send(this, UDM_SETPOS, 0, MAKELPARAM(pos, 0)));
}
// LOWORD drops the upper half of the answer, which is not part of the position, before the sign is
// restored.
int CSpinButtonCtrl::GetPos() const { return static_cast<int16_t>(LOWORD(Send(this, UDM_GETPOS))); }

// Progress bar.

BOOL CProgressCtrl::Create(UINT style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl("", style, rect, parent, id);
}
void CProgressCtrl::SetRange(short lower, short upper) { Send(this, PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
void CProgressCtrl::SetRange32(int lower, int upper) { Send(this, PBM_SETRANGE32, Index(lower), upper); }
void CProgressCtrl::GetRange(int& lower, int& upper) const {
    // The range is zeroed first, so an unanswered message yields 0 to 0.
    PBRANGE range{0, 0};
    Send(this, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}
int CProgressCtrl::SetPos(int pos) { return Send(this, PBM_SETPOS, Index(pos)); }
int CProgressCtrl::GetPos() const { return Send(this, PBM_GETPOS); }
int CProgressCtrl::OffsetPos(int delta) { return Send(this, PBM_DELTAPOS, Index(delta)); }
int CProgressCtrl::SetStep(int step) { return Send(this, PBM_SETSTEP, Index(step)); }
int CProgressCtrl::StepIt() { return Send(this, PBM_STEPIT); }
