// The basic dialog controls: edit, buttons (push, check, radio), static
// (text, frame, picture, group box), combo box, list box, track bar,
// up-down and progress bar.
//
// Each control is a child window of the layer whose state (texts as CP932
// bytes, selections, checks, ranges) the layer keeps, so dialog logic runs
// and is tested without a screen; a backend mirrors the state into its
// widgets and hands the user's actions back as control input. The class
// wrappers send the control messages to their window id, so a wrapper that
// only holds an id works like the object that made the window.
//
// Notifications go to the parent as the class library has them:
// WM_COMMAND with MAKEWPARAM(id, code) and the control's id in lParam, and
// WM_HSCROLL / WM_VSCROLL from track bars and up-downs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wnd.h"

// Edit messages and notifications. Positions are byte offsets in the
// CP932 text.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;

// Button messages, states and notifications.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BN_CLICKED = 0;

// Combo box messages and notifications.
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr int CB_ERR = -1;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;

// List box messages and notifications. A list box tells whether or not it
// has LBS_NOTIFY: most templates were drawn without the word, and a
// notification no handler takes costs nothing.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr int LB_ERR = -1;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// Track bar messages; its WM_H/VSCROLL codes are the SB_ ones (TB_THUMBTRACK
// while dragged, TB_THUMBPOSITION at the release, TB_ENDTRACK last).
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// Up-down messages. UDM_SETRANGE's lParam is MAKELPARAM(upper, lower): the
// up (or right) arrow moves towards `upper`, which may be below `lower`.
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;

// Progress bar messages. PBM_SETRANGE carries the range as two 16-bit
// words, MAKELPARAM(lower, upper), each read without sign.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
struct PBRANGE {
    int iLow;
    int iHigh;
};

// The closed height in pixels of a combo box; the height it is created
// with is its dropped height (the list's room below the field).
constexpr int kComboClosedHeight = 21;

// ---------------------------------------------------------------------------
// The controls' state, as the layer keeps it (the backend reads it).

struct ControlState {
    WindowKind kind = WindowKind::kPlain;
    UINT style = 0;  // the control's own style bits and WS_ bits
    // Edit (and a combo box's field): selection in bytes, start <= end,
    // the limit of typed text in bytes (0: none), read-only.
    int selStart = 0;
    int selEnd = 0;
    int limit = 0;
    bool readOnly = false;
    bool scrollCaret = false;  // a request the backend carries out once
    // Buttons: BST_ state.
    UINT check = BST_UNCHECKED;
    // Combo and list box: items (CP932), the current item (-1 none), the
    // selected items of a multiple-selection list box, its caret.
    std::vector<std::string> items;
    int current = -1;
    std::vector<bool> selected;
    int caret = 0;
    int droppedHeight = 0;
    bool droppedDown = false;
    // The count of the item changes so far and where the last one was (the
    // item added or removed there, 0 after the list was emptied): a mirror
    // told of every change follows one item at a time, without comparing a
    // long list again for each item added.
    uint32_t itemChanges = 0;
    int lastItemChange = 0;
    // Track bar, up-down, progress bar: range and position. An up-down's
    // `low` is its lower end and `high` its upper end (the up arrow's).
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // Set by the backend when the focus comes from a click on the control.
    bool focusByClick = false;
    // Depth of the notifications being handled (a change made inside
    // one tells no one again).
    int notifying = 0;
};

// The state of a control window, null for a window that is none.
const ControlState* FindControlState(HWND window);

// What mirrors the state: told after every change of a control's state
// (also its text), and when a control is made or goes.
class CControlMirror {
public:
    virtual ~CControlMirror() = default;
    virtual void ControlChanged(HWND window) = 0;
};
// Installs the mirror (not owned); null removes it.
void SetControlMirror(CControlMirror* mirror);

// ---------------------------------------------------------------------------
// The user's actions on a control. Applied at once they change the state
// as a user would and send the notifications; the backend posts them, so
// that they reach the control from the loop in order with other input.

struct ControlInput {
    enum class Kind : uint8_t {
        kType,        // an edit's or combo field's whole new text (`text`, CP932;
                      // `index` the caret's byte offset, -1 its end)
        kClick,       // a button clicked
        kSelect,      // a combo item chosen (`index`), a list box's item clicked
        kSelectSet,   // a list box's selection set whole (`items`; `index` the caret)
        kDoubleClick, // a list box item double-clicked (`index`)
        kTrack,       // a track bar's thumb dragged to `index` (`done`: released)
        kScroll,      // a track bar's key or page action (`index` the TB_ code)
        kArrow,       // an up-down arrow (`index` +1 up/right, -1 down/left)
    };
    Kind kind = Kind::kClick;
    std::string text;
    int index = 0;
    std::vector<int> items;
    bool done = false;
};
// Applies the action now; false when the control refuses it (disabled,
// read-only, the text too long or not CP932): a beep.
bool ApplyControlInput(HWND window, const ControlInput& input);
// Queues the action for the control.
void PostControlInput(HWND window, const ControlInput& input);
// Actions still queued for the control (the backend leaves the widget
// alone until they are applied).
bool HasPendingControlInput(HWND window);
// Checks text the user typed (UTF-16) into an edit or combo field: what it
// stores (CP932, line ends "\r\n") or, when refused, false: a character
// CP932 cannot hold, a non-digit in a number edit, a text growing past the
// limit in bytes. Upper-case edits get their letters raised.
bool CheckTypedText(HWND window, std::u16string_view typed, std::string* sjis);
// The backend saw the focus come to the control from a click on it.
void MarkFocusByClick(HWND window);

// ---------------------------------------------------------------------------
// The class wrappers.

// What all controls share: the class for their windows, their state's
// upkeep and the message handling.
class CControlWnd : public CWnd {
public:
    ~CControlWnd() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Makes the window as a child of `parent` with the controls' class
    // (the dialog builder calls it with a template's text and style).
    BOOL CreateControl(const char* text, UINT style, const RECT& rect, CWnd* parent, UINT id);

protected:
    int createDropped_ = 0;  // a combo box's dropped height, until WM_CREATE
};

class CEdit : public CControlWnd {
public:
    BOOL Create(UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kEdit; }
    // nEnd -1: to the end; nStart -1: no selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void LimitText(int bytes = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
};

class CButton : public CControlWnd {
public:
    BOOL Create(const char* text, UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kButton; }
    int GetCheck() const;
    void SetCheck(int check);
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    UINT GetButtonStyle() const;
};

class CStatic : public CControlWnd {
public:
    BOOL Create(const char* text, UINT style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    WindowKind GetWindowKind() const override { return WindowKind::kStatic; }
};

class CComboBox : public CControlWnd {
public:
    BOOL Create(UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kComboBox; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ResetContent();
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(UINT index);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // The item's text into `buffer`, which must hold GetLBTextLen + 1 bytes.
    int GetLBText(int index, char* buffer) const;
    int GetLBText(int index, std::string& text) const;
    int GetLBTextLen(int index) const;
};

class CListBox : public CControlWnd {
public:
    BOOL Create(UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kListBox; }
    void ResetContent();
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(UINT index);
    int GetCount() const;
    int GetText(int index, char* buffer) const;  // holds GetTextLen + 1 bytes
    int GetText(int index, std::string& text) const;
    int GetTextLen(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);  // -1: every item
    int GetSelCount() const;
    int GetSelItems(int maxItems, int* items) const;
    int GetCaretIndex() const;
};

class CSliderCtrl : public CControlWnd {
public:
    BOOL Create(UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kTrackBar; }
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int pos);
    int GetPos() const;
};

class CSpinButtonCtrl : public CControlWnd {
public:
    BOOL Create(UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kUpDown; }
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
};

class CProgressCtrl : public CControlWnd {
public:
    BOOL Create(UINT style, const RECT& rect, CWnd* parent, UINT id);
    WindowKind GetWindowKind() const override { return WindowKind::kProgress; }
    // The range travels as two 16-bit words (0 .. 65535 each).
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
};

// A new object of the wrapper class for a template's control kind (the
// dialog builder owns it and makes its window with CreateControl); null for
// a kind that is no basic control.
CControlWnd* NewControlOfKind(DialogItemKind kind);
// Registers the wrappers with the dialog builder (dialog.h) for every basic
// kind; done when the library loads, and again by whoever replaced them.
void RegisterBasicDialogControls();
