// Single-document frames without a screen: a document with its views, the
// hand-over of the pane between views, form views on a dialog template
// with frames laid over their controls, and accelerator tables made at run
// time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/accel.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/wnd_backend.h"

namespace forms_test {

namespace {

constexpr uint8_t V = FVIRTKEY;
// Style shared by the templates that can serve as forms; 614 has WS_POPUP in its place, which is
// what makes it unfit.
constexpr UINT kChild = WS_CHILD | WS_VISIBLE | DS_SETFONT;

// Form 612: a button, a frame control the program lays a window over, and
// an edit. Form 613: one button. Dialog 614 is a popup, no form template.
const ResDialogItem kItems612[] = {
    {DialogItemKind::kPushButton, 35, "決定", 4, 4, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
    {DialogItemKind::kStatic, 956, "", 4, 24, 120, 80, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kEdit, 1021, "", 50, 4, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0},
};
const ResDialogItem kItems613[] = {
    {DialogItemKind::kPushButton, 36, "OK", 4, 4, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
};
const ResDialog kDialogs[] = {
    {612, "", 0, 0, 130, 110, false, "ＭＳ Ｐゴシック", 9, kChild, kItems612, std::size(kItems612)},
    {613, "", 0, 0, 90, 40, false, "ＭＳ Ｐゴシック", 9, kChild, kItems613, std::size(kItems613)},
    {614, "popup", 0, 0, 90, 40, false, "ＭＳ Ｐゴシック", 9, WS_POPUP | WS_CAPTION | DS_SETFONT, kItems613,
     std::size(kItems613)},
};
// Table 620: Esc and Ctrl+Home are the frame's commands.
const ResAccel kKeys620[] = {
    {V, VK_ESCAPE, 323},
    {V | FCONTROL, VK_HOME, 325},
};
const ResAccelTable kTables[] = {{620, kKeys620, std::size(kKeys620)}};
// Resource kinds this test does not use are passed as a null pointer with a count of 0. The module
// is registered by address and unregistered by the same address.
const ResourceModule kModule = {"forms_test", nullptr, 0, kTables, 1, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs)};

// One list for all the windows, so the order of entries across views and frame can be compared. It
// outlives each test and therefore has to be cleared at the start.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class CLogDocument : public CDocument {};

// A form view that writes the commands and the updates that reach it.
class CFormA : public CFormView {
public:
    // The message map below takes the whole range of command ids, so a command that reaches this
    // view stops here and never gets to the frame's handler.
    CFormA() : CFormView(612) {}
    void OnCommandId(UINT id) { Log().push_back("A " + std::to_string(id)); }
    void OnUpdate(CView*, LPARAM hint) override { Log().push_back("A update " + std::to_string(hint)); }
    void OnActivateView(BOOL activate, CView*, CView*) override {
        Log().push_back(activate ? "A active" : "A inactive");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFormA, CFormView)
    ON_COMMAND_RANGE(1, 0xFFFF, OnCommandId)
END_MESSAGE_MAP()

class CFormB : public CFormView {
public:
    // Unlike CFormA it does not log activation, so the expected lists show only A's side of a
    // switch.
    CFormB() : CFormView(613) {}
    void OnCommandId(UINT id) { Log().push_back("B " + std::to_string(id)); }
    void OnUpdate(CView*, LPARAM hint) override { Log().push_back("B update " + std::to_string(hint)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFormB, CFormView)
    ON_COMMAND_RANGE(1, 0xFFFF, OnCommandId)
END_MESSAGE_MAP()

// The frame takes what no view takes.
class CSdiFrame : public CFrameWnd {
public:
    void OnCommandId(UINT id) { Log().push_back("frame " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSdiFrame, CFrameWnd)
    ON_COMMAND_RANGE(1, 0xFFFF, OnCommandId)
END_MESSAGE_MAP()

std::vector<HWND> ChildrenOf(HWND parent) { return GetChildWindows(parent); }

class FormsTest : public ::testing::Test {
protected:
    // The module comes first because the form views find their templates, 612 and 613, through it,
    // and the frame precedes the views because it is their parent. View b starts hidden, without a
    // document and under the next pane id, waiting to be switched in.
    void SetUp() override {
        Log().clear();
        RegisterResourceModule(&kModule);
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX, CRect(0, 0, 400, 300)));
        ASSERT_TRUE(a.CreateView(&frame, &document));
        // With FALSE the view is not told of its activation, so the log is still empty when a test
        // begins.
        frame.SetActiveView(&a, FALSE);
        ASSERT_TRUE(b.CreateView(&frame, nullptr, AFX_IDW_PANE_FIRST + 1));
        b.ShowWindow(SW_HIDE);
        frame.ShowWindow(SW_SHOW);
    }
    // The windows go while the templates they were built from are still registered.
    void TearDown() override {
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }
    void Command(UINT id) { frame.SendMessage(WM_COMMAND, id, 0); }

    // Members are destroyed in reverse order, so the document, declared first, outlives the views
    // that belong to it.
    CLogDocument document;
    CSdiFrame frame;
    CFormA a;
    CFormB b;
};

// A switch exchanges the two views' places: the new one takes the pane id, the visibility and the
// document, and the old one gets the id the new one had. SwitchView returns the view that was
// replaced.
TEST_F(FormsTest, SwitchingHandsThePaneTheDocumentAndTheCommandsToTheNewView) {
    EXPECT_EQ(frame.SwitchView(&b), &a);
    EXPECT_EQ(frame.GetActiveView(), &b);
    EXPECT_EQ(frame.GetPane(), &b);
    EXPECT_EQ(a.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST + 1));
    EXPECT_TRUE(b.IsWindowVisible());
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_EQ(b.GetDocument(), &document);
    EXPECT_EQ(a.GetDocument(), nullptr);
    EXPECT_EQ(frame.GetActiveDocument(), &document);
    ASSERT_EQ(document.GetViews().size(), 1u);
    // The switch itself has logged A's deactivation; clearing leaves only the command's route to
    // be compared.
    Log().clear();
    Command(331);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B 331"}));
    // The pane fills the frame's client area.
    CRect client, pane;
    frame.GetClientRect(&client);
    b.GetWindowRect(&pane);
    // GetWindowRect gives screen coordinates, so the pane is brought into the frame's client
    // coordinates before the two are compared.
    frame.ScreenToClient(&pane);
    EXPECT_EQ(pane, client);
}

TEST_F(FormsTest, FiftySwitchesLeaveOneWindowOfEachViewAndOneViewInTheDocument) {
    const size_t windows = ChildrenOf(frame.m_hWnd).size();
    // Even steps switch to b and odd ones to a, so the last, 49, ends on a. The cast gives both
    // branches a common type; pointers to the two sibling classes have none.
    for (int i = 0; i < 50; ++i) ASSERT_NE(frame.SwitchView(i % 2 == 0 ? static_cast<CView*>(&b) : &a), nullptr);
    EXPECT_EQ(ChildrenOf(frame.m_hWnd).size(), windows);
    EXPECT_EQ(frame.GetActiveView(), &a);
    EXPECT_EQ(document.GetViews(), (std::vector<CView*>{&a}));
    EXPECT_EQ(a.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(b.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST + 1));
    // Switching to the view that holds the pane, or to a stranger, does nothing.
    CFormB stranger;
    CSdiFrame other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_OVERLAPPED, CRect(0, 0, 100, 100)));
    // The stranger is a child of the other frame, so this frame must refuse it: null comes back
    // and the active view stays.
    ASSERT_TRUE(stranger.CreateView(&other, nullptr));
    EXPECT_EQ(frame.SwitchView(&a), nullptr);
    EXPECT_EQ(frame.SwitchView(&stranger), nullptr);
    EXPECT_EQ(frame.GetActiveView(), &a);
}

TEST_F(FormsTest, ActivationTellsTheViewThatLosesAndTheOneThatGains) {
    // Losing the pane logs "A inactive" and regaining it logs "A active". Neither switch may log
    // an update.
    frame.SwitchView(&b);
    frame.SwitchView(&a);
    EXPECT_EQ(Log(), (std::vector<std::string>{"A inactive", "A active"}));
}

TEST_F(FormsTest, ADocumentUpdatesEveryViewButTheSenderAndForgetsAViewThatGoes) {
    // SetUp gave b no document, so it is added by hand. The update is sent in a's name, so a is
    // passed over and only b logs the hint 7.
    document.AddView(&b);
    document.UpdateAllViews(&a, 7);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B update 7"}));
    {
        // Its destruction at the end of the block must take it off the document's list, or the
        // next update would reach a dead object.
        CFormB shortLived;
        ASSERT_TRUE(shortLived.CreateView(&frame, &document, 5));
        EXPECT_EQ(document.GetViews().size(), 3u);
    }
    EXPECT_EQ(document.GetViews(), (std::vector<CView*>{&a, &b}));
}

TEST_F(FormsTest, AFormHasItsTemplatesSizeAndItsControlsSendToTheViewsMap) {
    const SIZE size = a.GetTemplateSize();
    // Template sizes are in dialog units, which depend on the font; 9 is the point size given in
    // the template, so both sides convert alike.
    EXPECT_EQ(size.cx, DialogUnitsToPixels(130, 9));
    EXPECT_EQ(size.cy, DialogUnitsToPixels(110, 9));
    ASSERT_NE(a.GetDlgItem(35), nullptr);
    EXPECT_EQ(a.GetDlgItem(99), nullptr);
    RECT item{};
    ASSERT_TRUE(a.GetItemRect(956, &item));
    EXPECT_EQ(CRect(item), CRect(DialogRectToPixels(4, 24, 120, 80, 9)));
    // The button's parent is the form's dialog, yet its command has to arrive in the view's
    // message map.
    ASSERT_TRUE(PressDialogButton(*a.GetFormDialog(), 35));
    EXPECT_EQ(Log(), (std::vector<std::string>{"A 35"}));
}

// CreateView fails for both: 614 exists but is a popup, and no template 615 is registered.
TEST_F(FormsTest, AFormNeedsAChildTemplate) {
    CFormView popup(614);
    CFormView missing(615);
    EXPECT_FALSE(popup.CreateView(&frame, nullptr, 7));
    EXPECT_FALSE(missing.CreateView(&frame, nullptr, 8));
}

TEST_F(FormsTest, KeysOfTheFramesTableWinOverTheFormsOwnEsc) {
    // The keys are posted to the edit inside the form, so the test also shows that the frame's
    // table applies when a nested control gets the input.
    CWnd* edit = a.GetDlgItem(1021);
    ASSERT_NE(edit, nullptr);
    // Without a table Esc is the form's Cancel, a command of the view.
    PostKeyInput(edit->m_hWnd, VK_ESCAPE, 0);
    DispatchPendingMessages();
    // 2 is IDCANCEL, the command a dialog makes of Esc.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A 2"}));
    Log().clear();
    ASSERT_TRUE(frame.LoadAccelTable(620));
    PostKeyInput(edit->m_hWnd, VK_ESCAPE, 0);
    DispatchPendingMessages();
    // The frame's 323 goes the frame's route: the active view first.
    EXPECT_EQ(Log(), (std::vector<std::string>{"A 323"}));
}

// A cell laid over a form's control: the frame covers the control's place.
class CCellFrame : public CFrameWnd {};

TEST_F(FormsTest, AFrameLaidOverAControlCoversItsRectangle) {
    CCellFrame cell;
    // The control's id gives the place and 3000 becomes the new window's own id; its parent is the
    // form, not the view's frame.
    ASSERT_TRUE(cell.CreateOverControl(a.GetForm(), 956, WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 3000));
    RECT item{};
    ASSERT_TRUE(a.GetItemRect(956, &item));
    CRect place;
    cell.GetWindowRect(&place);
    a.GetForm()->ScreenToClient(&place);
    EXPECT_EQ(place, CRect(item));
    EXPECT_EQ(cell.GetDlgCtrlID(), 3000);
    EXPECT_EQ(cell.GetParent(), a.GetForm());
    // The form has no control 4242, so there is no rectangle to take and the creation fails.
    CCellFrame none;
    EXPECT_FALSE(none.CreateOverControl(a.GetForm(), 4242, WS_VISIBLE));
}

// Uses no fixture, so it registers the module, clears the log and destroys its windows itself.
TEST(RuntimeAcceleratorTest, ATableMadeFromAResourcesEntriesAndOneMoreTranslatesBoth) {
    RegisterResourceModule(&kModule);
    const HACCEL base = LoadAccelerators(nullptr, 620);
    ASSERT_NE(base, nullptr);
    // With a null buffer the call only returns the number of entries, 2 for table 620; the second
    // call then fills a vector of that size.
    std::vector<ResAccel> entries(static_cast<size_t>(CopyAcceleratorTable(base, nullptr, 0)));
    ASSERT_EQ(CopyAcceleratorTable(base, entries.data(), static_cast<int>(entries.size())), 2);
    // Home without Ctrl, beside the table's Ctrl+Home. The two differ only in the FCONTROL flag,
    // so translation must compare the modifiers as well.
    entries.push_back({V, VK_HOME, 328});
    const HACCEL made = CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
    ASSERT_NE(made, nullptr);
    // The table is a copy: changing the source later changes nothing.
    entries[0].cmd = 1;

    CSdiFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED, CRect(0, 0, 100, 100)));
    CWnd view;
    // A plain window without handlers for these commands, so they end up in the frame's log.
    ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &frame, AFX_IDW_PANE_FIRST));
    frame.SetAccelTable(made);
    EXPECT_EQ(frame.GetAccelTable(), made);
    Log().clear();
    for (UINT vk : {UINT{VK_HOME}, UINT{VK_ESCAPE}}) PostKeyInput(view.m_hWnd, vk, 0);
    PostKeyInput(view.m_hWnd, VK_HOME, FCONTROL);
    DispatchPendingMessages();
    // Esc still gives 323 although entries[0] was changed to 1 after the table was made. Home
    // gives the added 328 and Ctrl+Home the original 325.
    EXPECT_EQ(Log(), (std::vector<std::string>{"frame 328", "frame 323", "frame 325"}));
    // Back to the resource's table: Home is no key there.
    frame.LoadAccelTable(620);
    Log().clear();
    PostKeyInput(view.m_hWnd, VK_HOME, 0);
    DispatchPendingMessages();
    EXPECT_TRUE(Log().empty());

    // A table loaded from a resource is not the caller's to destroy. The made one can be destroyed
    // once, after the frame has gone back to table 620; a second attempt fails.
    EXPECT_FALSE(DestroyAcceleratorTable(base));
    EXPECT_TRUE(DestroyAcceleratorTable(made));
    EXPECT_FALSE(DestroyAcceleratorTable(made));
    EXPECT_EQ(CreateAcceleratorTable(entries.data(), 0), nullptr);
    DestroyAllWindows();
    UnregisterResourceModule(&kModule);
}

}  // namespace

}  // namespace forms_test
