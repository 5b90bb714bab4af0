// Dialogs without a screen: building from a template, the modal loop and
// its answers, keys, the close box, modeless life, colours, the control
// helpers and the control-class registry.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/accel.h"
#include "platform/wnd_backend.h"

namespace dialog_test {

namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Dialog 500: a label, an edit, a multi-line edit that keeps Enter, a
// disabled edit, a check box, an OK (default) and a Cancel button.
const ResDialogItem kItems500[] = {
    {DialogItemKind::kStatic, -1, "名前", 4, 4, 30, 8, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kEdit, 106, "abc", 40, 2, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
    {DialogItemKind::kEdit, 107, "", 40, 16, 60, 30,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0},
    {DialogItemKind::kEdit, 108, "", 40, 50, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 0},
    {DialogItemKind::kCheckBox, 220, "線", 4, 66, 40, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {DialogItemKind::kPushButton, IDOK, "OK", 110, 4, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {DialogItemKind::kPushButton, 323, "ｷｬﾝｾﾙ", 110, 22, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kScrollBar, 30, "", 4, 80, 100, 8, WS_CHILD | WS_VISIBLE, 0},
};
// Dialog 501: no default button; an automatic radio button first.
const ResDialogItem kItems501[] = {
    {DialogItemKind::kRadio, 301, "", 4, 4, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {DialogItemKind::kPushButton, 1, "OK", 20, 4, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
// Dialog 502: modeless, visible at creation, placed at 10, 20 units.
const ResDialogItem kItems502[] = {
    {DialogItemKind::kPushButton, 2, "Cancel", 4, 4, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
// Dialog 503 holds page 504 (a child dialog, as a property sheet does).
const ResDialogItem kItems503[] = {
    {DialogItemKind::kEdit, 10, "", 4, 4, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kPushButton, IDOK, "OK", 50, 4, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const ResDialogItem kItems504[] = {
    {DialogItemKind::kEdit, 20, "", 4, 4, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kPushButton, 323, "Go", 50, 4, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
constexpr UINT kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
const ResDialog kDialogs[] = {
    {500, "設定", 0, 0, 170, 92, false, "ＭＳ Ｐゴシック", 9, kPopup, kItems500, std::size(kItems500)},
    {501, "radio", 0, 0, 80, 20, false, "ＭＳ Ｐゴシック", 9, kPopup, kItems501, std::size(kItems501)},
    {502, "tool", 10, 20, 60, 20, true, "ＭＳ Ｐゴシック", 8, kPopup | WS_VISIBLE, kItems502, std::size(kItems502)},
    {503, "sheet", 0, 0, 200, 100, false, "ＭＳ Ｐゴシック", 9, kPopup, kItems503, std::size(kItems503)},
    {504, "page", 0, 30, 200, 40, true, "ＭＳ Ｐゴシック", 9, WS_CHILD | WS_VISIBLE | DS_SETFONT, kItems504,
     std::size(kItems504)},
};
const ResourceModule kModule = {"dialog_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs)};

// A check box class for the registry: keeps its check, clicks toggle it
// and notify the parent.
class CFakeCheck : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case 0x00F0: return check;  // BM_GETCHECK
            case 0x00F1: check = static_cast<UINT>(wParam); return 0;
            case 0x00F5:  // BM_CLICK
                check = check == 0 ? 1 : 0;
                GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0),
                                         static_cast<LPARAM>(GetSafeHwnd()));
                return 0;
            default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
    UINT check = 0;
};

// Records what happens; its OnInitDialog may run a step of the test.
class CTestDialog : public CDialog {
public:
    explicit CTestDialog(UINT id, CWnd* parent = nullptr) : CDialog(id, parent) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Log().push_back("init " + std::to_string(GetDlgItem(106) != nullptr));
        if (onInit) onInit(*this);
        return TRUE;
    }
    void OnOK() override {
        Log().push_back("ok");
        CDialog::OnOK();
    }
    void DoDataExchange(CDataExchange* dx) override {
        Log().push_back(dx->m_bSaveAndValidate ? "save" : "load");
    }
    void OnButton(UINT id) { Log().push_back("command " + std::to_string(id)); }
    void OnClose() {
        Log().push_back("close");
        if (!keepOpen) CDialog::OnClose();
    }
    void OnRadio() { Log().push_back("radio"); }
    HBRUSH OnCtlColor(CDC* dc, CWnd*, UINT kind) override {
        kinds.push_back(kind);
        if (!white || kind == CTLCOLOR_SCROLLBAR) return nullptr;
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    std::function<void(CTestDialog&)> onInit;
    bool keepOpen = false;
    bool white = false;
    std::vector<UINT> kinds;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_COMMAND_RANGE(106, 108, OnButton)
    ON_COMMAND_RANGE(323, 323, OnButton)
    ON_COMMAND(301, OnRadio)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&kModule);
        Log().clear();
    }
    void TearDown() override {
        DestroyAllWindows();
        ClearDialogAnswers();
        RegisterDialogControl(DialogItemKind::kCheckBox, nullptr);
        UnregisterResourceModule(&kModule);
    }
};

TEST_F(DialogTest, DialogUnitsAreFixedAndScaledByPoints) {
    struct Case {
        int units, points, pixels;
    } cases[] = {
        {262, 9, 393}, {91, 9, 137}, {8, 9, 12}, {14, 9, 21}, {0, 9, 0},
        {10, 8, 13},   {10, 10, 17}, {-3, 9, -5}, {1, 9, 2},  {2, 9, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogUnitsToPixels(c.units, c.points), c.pixels) << c.units << " " << c.points;
    // Edges are mapped: controls that touch in units touch in pixels.
    const RECT a = DialogRectToPixels(11, 12, 93, 70, 9);
    const RECT b = DialogRectToPixels(104, 12, 6, 70, 9);
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(a.left, 17);
    EXPECT_EQ(a.bottom, 123);
}

TEST_F(DialogTest, TemplateBuildsControlsInTabOrderBeforeInitAndFocusesTheFirstStop) {
    CTestDialog dialog(500);
    dialog.onInit = [](CTestDialog& d) {
        CRect rect;
        d.GetDlgItem(106)->GetWindowRect(&rect);
        d.ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(60, 3, 150, 21));
        EXPECT_EQ(DialogItemText(d, 106), "abc");
        EXPECT_EQ(DialogItemText(d, -1), "名前");
        CRect client;
        d.GetClientRect(&client);
        EXPECT_EQ(client, CRect(0, 0, 255, 138));
        // Tab stops in template order, skipping the disabled edit, round the end.
        std::vector<int> order;
        CWnd* at = nullptr;
        for (int i = 0; i < 6; ++i) {
            at = d.GetNextDlgTabItem(at);
            order.push_back(at->GetDlgCtrlID());
        }
        EXPECT_EQ(order, (std::vector<int>{106, 107, 220, IDOK, 323, 106}));
        EXPECT_EQ(d.GetNextDlgTabItem(d.GetDlgItem(106), TRUE)->GetDlgCtrlID(), 323);
    };
    AnswerNextDialog(500, [](CDialog& d) {
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(106));
        EXPECT_TRUE(d.IsWindowVisible());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", "init 1"}));
    EXPECT_EQ(dialog.GetSafeHwnd(), kNoWindow);
    EXPECT_EQ(CTestDialog(999).DoModal(), -1);  // no such template
}

TEST_F(DialogTest, ScriptsAnswerModalDialogsInOrderAndNest) {
    CTestDialog outer(500);
    AnswerNextDialog(500, [](CDialog& d) {
        EXPECT_TRUE(SetDialogEditText(d, 106, "xyz"));
        // A nested modal dialog inside the first one's handling.
        CTestDialog inner(501);
        EXPECT_EQ(inner.DoModal(), 42);
        EXPECT_TRUE(PressDialogButton(d, IDOK));
    });
    AnswerNextDialog(501, [](CDialog& d) { d.EndDialog(42); });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(PendingDialogAnswers(), 0);
    // OnOK saved the data before ending.
    EXPECT_EQ(Log().back(), "save");

    // A script that leaves the dialog open: Cancel.
    AnswerNextDialog(500, [](CDialog& d) { EXPECT_FALSE(PressDialogButton(d, 108)); });  // disabled
    EXPECT_EQ(CTestDialog(500).DoModal(), IDCANCEL);
}

TEST_F(DialogTest, KeysOfTheDialog) {
    struct Case {
        int focus;  // control with the focus
        UINT key;
        const char* logged;  // last entry of the log, "" for none
        int ends;            // DoModal's answer
    } cases[] = {
        {106, VK_RETURN, "save", IDOK},             // the default push button: OnOK saves and ends
        {323, VK_RETURN, "command 323", IDCANCEL},  // a focused push button is pressed
        {106, VK_ESCAPE, "", IDCANCEL},
        {107, VK_RETURN, "", IDCANCEL},             // a new line in the multi-line edit
    };
    for (const Case& c : cases) {
        Log().clear();
        AnswerNextDialog(500, [&c](CDialog& d) { PressDialogKey(d, c.focus, c.key); });
        CTestDialog dialog(500);
        EXPECT_EQ(dialog.DoModal(), c.ends) << c.focus << " " << c.key;
        const bool any = Log().size() > 2;  // past "load", "init 1"
        EXPECT_EQ(any ? Log().back() : std::string(), c.logged) << c.focus << " " << c.key;
    }
    // Tab and Shift+Tab move the focus through the stops.
    AnswerNextDialog(500, [](CDialog& d) {
        PressDialogKey(d, 107, VK_TAB);
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(220));
        PostKeyInput(d.GetDlgItem(220)->GetSafeHwnd(), VK_TAB, FSHIFT);
        DispatchPendingMessages();
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(107));
    });
    CTestDialog(500).DoModal();
    // Without a default push button Enter is IDOK; the focus landing on an
    // automatic radio button clicked it once before the script ran.
    AnswerNextDialog(501, [](CDialog& d) {
        EXPECT_EQ(Log().back(), "radio");
        PressDialogKey(d, 0, VK_RETURN);
    });
    EXPECT_EQ(CTestDialog(501).DoModal(), IDOK);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "radio"), 1);
}

TEST_F(DialogTest, APagesKeysAreTheOuterDialogs) {
    CTestDialog page(504);
    CTestDialog sheet(503);
    sheet.onInit = [&page](CTestDialog& d) { ASSERT_TRUE(page.Create(504, &d)); };
    AnswerNextDialog(503, [&page](CDialog& d) {
        // Tab order runs through the page in its place (made last).
        std::vector<int> order;
        CWnd* at = nullptr;
        for (int i = 0; i < 4; ++i) {
            at = d.GetNextDlgTabItem(at);
            order.push_back(at->GetDlgCtrlID());
        }
        EXPECT_EQ(order, (std::vector<int>{10, IDOK, 20, 323}));
        // Enter on the page's button: the page hears it; the dialog stays.
        PressDialogKey(page, 323, VK_RETURN);
        EXPECT_EQ(Log().back(), "command 323");
        EXPECT_TRUE(page.IsWindowVisible());
        // Enter in the page's edit: the outer dialog's default button.
        PressDialogKey(page, 20, VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(Log().back(), "save");
}

TEST_F(DialogTest, CloseBoxIsCancelUnlessHandled) {
    CTestDialog dialog(500);
    dialog.onInit = [](CTestDialog& d) { NotifyCloseRequested(d.GetSafeHwnd()); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Log().back(), "close");

    CTestDialog kept(500);
    kept.keepOpen = true;
    kept.onInit = [](CTestDialog& d) {
        NotifyCloseRequested(d.GetSafeHwnd());
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(kept.DoModal(), IDOK);
}

// The handler of 323 ends the dialog, then pumps (a walk that checks for
// messages) and goes on; 108 destroys the dialog from outside its loop.
class CEndingDialog : public CTestDialog {
public:
    using CTestDialog::CTestDialog;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == 108) return DestroyWindow();
        if (LOWORD(wParam) != 323) return CTestDialog::OnCommand(wParam, lParam);
        EndDialog(7);
        PostMessage(WM_COMMAND, 106);
        DispatchPendingMessages();
        Log().push_back("handler done");
        return TRUE;
    }
};

TEST_F(DialogTest, EndingFromANestedPumpReturnsWhenTheHandlerReturns) {
    CEndingDialog ending(500);
    ending.onInit = [](CTestDialog& d) { d.PostMessage(WM_COMMAND, 323); };
    EXPECT_EQ(ending.DoModal(), 7);
    EXPECT_EQ(Log(), (std::vector<std::string>{"load", "init 1", "command 106", "handler done"}));

    // Ended by OnInitDialog: never shown as modal, no loop (on a screen
    // the loop would wait for an end that has passed).
    struct CModalCount : CDialogObserver {
        int shown = 0;
        void DialogModal(HWND, bool modal) override { shown += modal ? 1 : 0; }
    } count;
    SetDialogObserver(&count);
    CTestDialog early(500);
    early.onInit = [](CTestDialog& d) { d.EndDialog(9); };
    EXPECT_EQ(early.DoModal(), 9);
    EXPECT_EQ(count.shown, 0);
    SetDialogObserver(nullptr);

    CEndingDialog destroyed(500);
    destroyed.onInit = [](CTestDialog& d) { d.PostMessage(WM_COMMAND, 108); };
    EXPECT_EQ(destroyed.DoModal(), -1);
    EXPECT_EQ(destroyed.GetSafeHwnd(), kNoWindow);
}

TEST_F(DialogTest, ModelessDialogsHideOnEndAndStay) {
    CTestDialog dialog(502);
    ASSERT_TRUE(dialog.Create(502));
    EXPECT_TRUE(dialog.IsWindowVisible());  // the template says visible
    PressDialogKey(dialog, 0, VK_ESCAPE);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_NE(dialog.GetSafeHwnd(), kNoWindow);
    dialog.ShowWindow(SW_SHOW);
    dialog.EndDialog(IDOK);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_NE(dialog.GetDlgItem(2), nullptr);
    EXPECT_FALSE(dialog.Create(502));  // once
}

TEST_F(DialogTest, Placement) {
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_POPUP, CRect(100, 50, 900, 650), nullptr, 0));
    class CApp : public CWinApp {} app;
    app.m_pMainWnd = &main;
    // The pointer at 1900, 300 on the screen.
    PostMouseInput(main.GetSafeHwnd(), WM_MOUSEMOVE, 0, POINT{1800, 250});
    DispatchPendingMessages();
    struct Case {
        DialogPlacement placement;
        POINT at;  // the dialog's client origin on the screen
    } cases[] = {
        {DialogPlacement::kTemplate, {100 + 13, 50 + 27}},  // 10, 20 units at 8 points
        {DialogPlacement::kAtCursor, {1920 - 80, 300}},   // kept on the screen
        {DialogPlacement::kCentredOnCursor, {1920 - 80, 300 - 13}},
        {DialogPlacement::kCentred, {100 + 360, 50 + 286}},  // (800 - 80) / 2, (600 - 27) / 2
        {DialogPlacement::kCentredOnSize, {360, 287}},  // 800 / 2 - 80 / 2, 600 / 2 - 27 / 2
        {DialogPlacement::kScreenCentre, {920, 527}},
    };
    for (const Case& c : cases) {
        CTestDialog dialog(502);
        dialog.SetPlacement(c.placement, &main);
        ASSERT_TRUE(dialog.Create(502));
        POINT origin{0, 0};
        dialog.ClientToScreen(&origin);
        // POINT is packed: its fields are copied, not bound.
        EXPECT_EQ(static_cast<int>(origin.x), static_cast<int>(c.at.x)) << static_cast<int>(c.placement);
        EXPECT_EQ(static_cast<int>(origin.y), static_cast<int>(c.at.y)) << static_cast<int>(c.placement);
        EXPECT_EQ(DialogOwner(dialog.GetSafeHwnd()), main.GetSafeHwnd());
    }
    app.m_pMainWnd = nullptr;
}

TEST_F(DialogTest, ControlColoursAreAskedPerKindAndAgainOnRefresh) {
    CTestDialog dialog(500);
    dialog.white = true;
    ASSERT_TRUE(dialog.Create(500));
    EXPECT_EQ(dialog.kinds, (std::vector<UINT>{CTLCOLOR_STATIC, CTLCOLOR_EDIT, CTLCOLOR_EDIT, CTLCOLOR_EDIT,
                                                CTLCOLOR_STATIC, CTLCOLOR_BTN, CTLCOLOR_BTN, CTLCOLOR_SCROLLBAR,
                                                CTLCOLOR_DLG}));
    const ControlColours* edit = FindControlColours(dialog.GetDlgItem(106)->GetSafeHwnd());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->custom);
    EXPECT_EQ(edit->background, RGB(255, 255, 255));
    EXPECT_TRUE(edit->transparentText);
    EXPECT_FALSE(FindControlColours(dialog.GetDlgItem(30)->GetSafeHwnd())->custom);
    // The rule changes: every dialog asks again.
    dialog.white = false;
    RefreshAllDialogColours();
    EXPECT_EQ(dialog.kinds.size(), 18u);
    EXPECT_FALSE(FindControlColours(dialog.GetDlgItem(106)->GetSafeHwnd())->custom);
    const HWND control = dialog.GetDlgItem(106)->GetSafeHwnd();
    dialog.DestroyWindow();
    EXPECT_EQ(FindControlColours(control), nullptr);
}

TEST_F(DialogTest, TextsNumbersAndChecksOfControls) {
    RegisterDialogControl(DialogItemKind::kCheckBox, [](const ResDialogItem& item, const RECT& rect, CDialog* d) {
        auto check = std::make_unique<CFakeCheck>();
        check->Create(nullptr, item.text, item.style, rect, d, static_cast<UINT>(item.id));
        return std::unique_ptr<CWnd>(std::move(check));
    });
    CTestDialog dialog(500);
    ASSERT_TRUE(dialog.Create(500));
    // Texts are cut on a character boundary: "あい" needs 5 bytes.
    dialog.SetDlgItemText(106, "あいう");
    char buffer[5];
    EXPECT_EQ(dialog.GetDlgItemText(106, buffer, 4), 2);
    EXPECT_STREQ(buffer, "あ");
    EXPECT_EQ(dialog.GetDlgItemText(106, buffer, 5), 4);
    EXPECT_EQ(dialog.GetDlgItemText(999, buffer, 5), 0);

    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        {" 42 ", TRUE, 42, TRUE},      {"-5", TRUE, static_cast<UINT>(-5), TRUE},
        {"-5", FALSE, 0, FALSE},       {"4x", TRUE, 0, FALSE},
        {"", TRUE, 0, FALSE},          {"2147483648", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE}, {"+7", TRUE, 7, TRUE},
    };
    for (const Case& c : cases) {
        dialog.SetDlgItemText(106, c.text);
        BOOL translated = -1;
        EXPECT_EQ(dialog.GetDlgItemInt(106, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    dialog.SetDlgItemInt(106, static_cast<UINT>(-12));
    EXPECT_EQ(DialogItemText(dialog, 106), "-12");
    dialog.SetDlgItemInt(106, 4000000000u, FALSE);
    EXPECT_EQ(DialogItemText(dialog, 106), "4000000000");

    // The registered class made the check box.
    EXPECT_NE(dynamic_cast<CFakeCheck*>(dialog.GetDlgItem(220)), nullptr);
    dialog.CheckDlgButton(220, 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(220), 1u);
    EXPECT_TRUE(PressDialogButton(dialog, 220));
    EXPECT_EQ(dialog.IsDlgButtonChecked(220), 0u);
    // DDX_Control binds a member object to the control: it now answers.
    CFakeCheck member;
    CDataExchange dx(&dialog, FALSE);
    DDX_Control(&dx, 220, member);
    EXPECT_EQ(dialog.GetDlgItem(220), &member);
    member.check = 1;
    EXPECT_EQ(dialog.IsDlgButtonChecked(220), 1u);
    dialog.DestroyWindow();
    EXPECT_EQ(member.GetSafeHwnd(), kNoWindow);
}

}  // namespace

}  // namespace dialog_test
