// Dialogs: windows built from a dialog template of the resources
// (resource.h), modal (DoModal runs a nested loop until EndDialog) or
// modeless (Create, then ShowWindow; EndDialog only hides them).
//
// A template's places and sizes are dialog units. One unit is 1.5 pixels
// for a 9-point template (fixed base units 6 x 12, whatever font stands in
// for the template's face), scaled by points / 9; the backend scales the
// layer's pixels by the screen's device-pixel ratio.
//
// The controls of a template are made through the control-class registry:
// a maker registered for a DialogItemKind, else the basic control of the
// kind (controls.h), else a plain child window holding its text. Controls
// exist with their ids once Create or DoModal has run OnInitDialog.
//
// Keys inside a dialog: Enter sends WM_COMMAND with the default push
// button's id (IDOK when there is none), except in a multi-line edit with
// ES_WANTRETURN; Esc sends IDCANCEL; Tab and Shift+Tab move the focus
// through the controls with WS_TABSTOP in template order. No key of a
// dialog reaches the windows behind it (the main frame's accelerators).
// The close box sends WM_CLOSE, whose default is IDCANCEL.
//
// Qt-free: dialog logic runs headless and is tested through the driver at
// the end of this file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/wnd.h"

// Messages of dialogs.
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DC_HASDEFID = 0x534B;  // high word of DM_GETDEFID's answer

// Kinds of OnCtlColor.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Brushes as OnCtlColor answers them: null for the default colours.
using HGDIOBJ = CGdiObject*;
using HBRUSH = CBrush*;
// The stock brushes (WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH) and pens
// (WHITE_PEN, BLACK_PEN, NULL_PEN); null for another index.
HGDIOBJ GetStockObject(int index);

// The colours of a dialog's window and controls when OnCtlColor answers
// nothing: the system's face colour and black text.
constexpr COLORREF kDialogFaceColour = RGB(240, 240, 240);

// ---------------------------------------------------------------------------
// Dialog units.

// Pixels of `units` dialog units for a template of `points` points
// (rounded half away from zero).
int DialogUnitsToPixels(int units, int points);
// A template rectangle (x, y, cx, cy) in pixels: its edges are mapped, so
// controls that touch in units touch in pixels.
RECT DialogRectToPixels(int x, int y, int cx, int cy, int points);

// ---------------------------------------------------------------------------
// The control-class registry.

class CDialog;
// Makes the window of template control `item` as a child of `dialog` at
// `rect` (pixels in the dialog's client area) with `item.style`, its id and
// text, and answers the object that owns the window (the dialog keeps it
// and deletes it after the window is gone), null when creation failed.
using DialogControlMaker = std::function<std::unique_ptr<CWnd>(const ResDialogItem& item, const RECT& rect,
                                                               CDialog* dialog)>;
// Registers the maker of a kind (replacing an earlier one; an empty maker
// goes back to plain windows).
void RegisterDialogControl(DialogItemKind kind, DialogControlMaker maker);
// The OnCtlColor kind of a template control kind.
UINT CtlColorKindOf(DialogItemKind kind);

// ---------------------------------------------------------------------------
// Data exchange.

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};
// Binds `control` to the dialog's control `id` (once; the object then
// receives the control's messages): answers through `control` afterwards.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// ---------------------------------------------------------------------------
// Dialogs.

// Where a dialog opens when it is created or first shown.
enum class DialogPlacement : uint8_t {
    kTemplate,          // the template's x, y from the main frame's client origin
    kCentred,           // centred on its owner (the main frame without one)
    kCentredOnCursor,   // its centre at the mouse cursor
    kAtCursor,          // its top-left corner at the mouse cursor
    kCentredOnSize,     // centred on the size of a window, ignoring its origin
    kScreenCentre,      // centred on the screen
};

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    WindowKind GetWindowKind() const override { return WindowKind::kDialog; }

    // Modal: makes the dialog, runs OnInitDialog, shows it and pumps until
    // EndDialog (or the window is destroyed: -1). On a screen the program's
    // other windows take no input meanwhile. Answers the EndDialog value.
    virtual int DoModal();
    // Modeless: makes the dialog (shown when its template says visible).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    using CWnd::Create;

    // Ends a modal dialog with `result` (DoModal answers once the handler
    // that called it returns); hides a modeless one.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    // Default: UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // Default: EndDialog(IDCANCEL).
    virtual void OnCancel();
    // Default: the default colours (null).
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Controls.
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const char* text);
    // Copies the control's CP932 text into `buffer` of `size` bytes, cut on
    // a character boundary and terminated; answers the bytes copied.
    int GetDlgItemText(int id, char* buffer, int size) const;
    int GetDlgItemText(int id, std::string& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // The control's text as a number (blanks around it allowed); 0 with
    // *translated FALSE when it is none or out of range.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other buttons first..last.
    void CheckRadioButton(int first, int last, int check);
    // The default push button's id (0 for none) and changing it.
    int GetDefID() const;
    void SetDefID(int id);
    // The next (previous) control with WS_TABSTOP that is visible and
    // enabled, after `control`, round the end; null for none.
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl();
    void PrevDlgCtrl();

    // Where the dialog opens; kCentredOnSize centres it on `reference`'s
    // client size without its origin. Effective at creation.
    void SetPlacement(DialogPlacement placement, CWnd* reference = nullptr);
    // Asks OnCtlColor again for every control and applies the answers
    // (after a change of the colour rule).
    void RefreshControlColours();

    UINT GetTemplateId() const { return templateId_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    BOOL Build(UINT templateId, CWnd* parent, bool modal);
    void PlaceOnScreen();
    void AskControlColours(HWND control);
    void HandleKey(const MSG& msg, bool* handled);

    UINT templateId_ = 0;
    const ResDialog* template_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    int endResult_ = 0;
    int defId_ = -1;  // -1: the template's
    DialogPlacement placement_ = DialogPlacement::kTemplate;
    CWnd* reference_ = nullptr;
    std::vector<std::unique_ptr<CWnd>> controls_;
};

// Re-asks OnCtlColor in every dialog that exists (a change of the program's
// colour rule).
void RefreshAllDialogColours();

// The colours OnCtlColor gave a control: what a backend paints it with.
struct ControlColours {
    bool custom = false;          // false: the default palette
    COLORREF background = 0;      // the brush's colour
    COLORREF text = 0;
    bool transparentText = false;  // SetBkMode(TRANSPARENT)
};
// The control's colours; null for a window without an answer.
const ControlColours* FindControlColours(HWND control);
// The dialog's owner: the window it was created for, or the main window
// for a dialog without one; kNoWindow for a child dialog. Answered also
// while the dialog's window is being made (for the backend).
HWND DialogOwner(HWND dialog);
// The template a dialog's window was made from, null for none; answered
// also while the window is being made.
const ResDialog* DialogTemplateOf(HWND dialog);

// What a backend is told of dialogs: set modal or not, colours changed.
class CDialogObserver {
public:
    virtual ~CDialogObserver() = default;
    virtual void DialogModal(HWND /*dialog*/, bool /*modal*/) {}
    virtual void ControlColoursChanged(HWND /*control*/) {}
};
void SetDialogObserver(CDialogObserver* observer);

// ---------------------------------------------------------------------------
// The test driver.

// A script answering a modal dialog: runs inside its DoModal, after
// OnInitDialog, with the live dialog. What it does (texts set, buttons
// pressed, EndDialog) runs as the user's actions would; a dialog the script
// leaves open is ended with IDCANCEL.
using DialogScript = std::function<void(CDialog& dialog)>;
// The next modal dialog of template `templateId` is answered by `script`
// (once; queued answers of one template run in order).
void AnswerNextDialog(UINT templateId, DialogScript script);
// Answers still waiting; forgetting them.
int PendingDialogAnswers();
void ClearDialogAnswers();

// The user's actions, applied now through the dialog's message handling.
// Pressing a button: a push button sends BN_CLICKED, a check box or radio
// button changes (the automatic ones) and notifies. Fails for a missing,
// hidden or disabled control.
bool PressDialogButton(CDialog& dialog, int id);
// The dialogs whose windows are there, in the order they were made: the
// modeless ones a command shows, for a driver that answers whatever shows.
std::vector<CDialog*> ExistingDialogs();
// Sets an edit's (or combo field's) text as typed; false when the control
// refuses it (read-only, not CP932, past its limit).
bool SetDialogEditText(CDialog& dialog, int id, const char* text);
// A key pressed in the dialog with the focus on control `id` (0: the
// dialog), as WM_KEYDOWN through the dialog's key handling.
void PressDialogKey(CDialog& dialog, int id, UINT virtualKey);
// States.
std::string DialogItemText(const CDialog& dialog, int id);
bool DialogItemEnabled(const CDialog& dialog, int id);
bool DialogItemVisible(const CDialog& dialog, int id);
