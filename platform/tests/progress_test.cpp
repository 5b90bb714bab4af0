/*
 * Drives the progress window and the transient notice as a caller would, then reads the outcome
 * back from the window model, the dialog's items and the caller's flag. In the progress tests Open
 * sets the flag to 1, and a stop turns it to 0 once CheckMessage has pumped the messages. The
 * notice is shown and removed inside one call, so its test looks at it from a hook that runs in
 * place of the wait. Templates, the cancel rule, the sleep hook and the UI record outlive a single
 * object, so each test has to put them back.
 */
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace progress_test {

namespace {

// A converter's template: its "中止" is a default push button of its own id.
const ResDialogItem kSfcItems[] = {
    {DialogItemKind::kPushButton, 1005, "中止", 166, 15, 38, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {DialogItemKind::kProgress, 1000, "", 8, 34, 196, 10, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 957, "", 10, 20, 150, 8, WS_CHILD | WS_VISIBLE, 0},
    {DialogItemKind::kStatic, 956, "", 9, 6, 195, 8, WS_CHILD | WS_VISIBLE, 0},
};
// Template 9000 is what most tests here pass to Open. The item count comes from the array, so an
// item added above is picked up without another change.
const ResDialog kDialogs[] = {
    {9000, "ＳＦＣ変換", 0, 0, 212, 53, false, "ＭＳ Ｐゴシック", 9,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, kSfcItems, std::size(kSfcItems)},
};
// Only the dialog table is filled; the other tables are null with a count of zero.
const ResourceModule kModule = {"progress_test", nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, kDialogs, std::size(kDialogs)};

// Each test starts with the templates registered and an empty UI record.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&kModule);
        ClearUiRecord();
    }
    // The rule is not part of any window, so one left set could stop the loop of a later test. The
    // windows go before the module whose templates they were made from.
    void TearDown() override {
        SetProgressCancelRule(nullptr);
        ClearUiRecord();
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }
};

// Gives null when the window's handle does not lead to a CDialog.
CDialog* DialogOf(const CProgressWindow& progress) {
    return dynamic_cast<CDialog*>(CWnd::FromHandle(progress.GetSafeHwnd()));
}

// The range keeps its low 16 bits, and the position is then held between 0 and that range. So
// 70000 becomes 70000 - 65536 = 4464 and position 5000 is cut to 4464, while 65536 becomes 0 and
// leaves room for position 0 only.
TEST_F(ProgressTest, RangeTravelsAsSixteenBitsAndPositionStaysInside) {
    struct Case {
        int range;
        int pos;
        int expectedRange;
        int expectedPos;
    } cases[] = {
        {100, 50, 100, 50},     {65535, 70000, 65535, 65535}, {70000, 5000, 4464, 4464},
        {65536, 3, 0, 0},       {20, -4, 20, 0},              {7, 7, 7, 7},
    };
    CProgressWindow progress;
    // Starts at 0 so that the 1 checked below can only come from Open.
    int goOn = 0;
    ASSERT_TRUE(progress.Open(9000, &goOn));
    EXPECT_EQ(goOn, 1);
    CDialog* dialog = DialogOf(progress);
    ASSERT_NE(dialog, nullptr);
    // One window serves all rows, so each row also replaces the range and position left by the row
    // before. The range is set first because the position is held against it.
    for (const Case& c : cases) {
        progress.SetRange(c.range);
        progress.SetPos(c.pos);
        EXPECT_EQ(progress.Model().range, c.expectedRange) << c.range;
        EXPECT_EQ(progress.Model().pos, c.expectedPos) << c.range << " " << c.pos;
        // The template's bar, whatever its id, shows the same.
        CWnd* bar = dialog->GetDlgItem(1000);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(static_cast<int>(bar->SendMessage(PBM_GETPOS)), c.expectedPos);
        // With FALSE the message answers the upper end of the range.
        EXPECT_EQ(static_cast<int>(bar->SendMessage(PBM_GETRANGE, FALSE)), c.expectedRange);
    }
    progress.SetFileName("plan.sfc");
    progress.SetMessage("ＳＦＣファイルを読み込み中 ．．．．．");
    EXPECT_EQ(DialogItemText(*dialog, 956), "plan.sfc");
    EXPECT_EQ(DialogItemText(*dialog, 957), "ＳＦＣファイルを読み込み中 ．．．．．");
}

// The rows cover a template whose stop button has its own id, Esc on that same template, and the
// default template, whose button is IDCANCEL.
TEST_F(ProgressTest, StopIsSeenOnlyAfterThePumpAndClosesTheWindow) {
    struct Case {
        UINT templateId;
        int button;  // pressed in the window; 0: Esc's IDCANCEL
    } cases[] = {{9000, 1005}, {9000, 0}, {kDefaultProgressTemplate, IDCANCEL}};
    for (const Case& c : cases) {
        CProgressWindow progress;
        int goOn = 0;
        ASSERT_TRUE(progress.Open(c.templateId, &goOn));
        CDialog* dialog = DialogOf(progress);
        ASSERT_NE(dialog, nullptr);
        if (c.button != 0) {
            ASSERT_TRUE(PressDialogButton(*dialog, c.button));
        } else {
            progress.PressCancel();
            EXPECT_EQ(goOn, 1) << "the press is a message: the loop sees it after its pump";
        }
        // The press takes effect here: the flag falls to 0 and the window closes. The model can
        // still be read afterwards and remembers that it was cancelled.
        CheckMessage();
        EXPECT_EQ(goOn, 0) << c.templateId << " " << c.button;
        EXPECT_FALSE(progress.IsOpen());
        EXPECT_TRUE(progress.Model().cancelled);
        // Changes after the stop go nowhere and do not fail.
        progress.SetPos(3);
        // Closing a window that the stop has already closed must do no harm.
        progress.Close();
    }
}

TEST_F(ProgressTest, RuleStopsTheLoopAtThePhaseItNames) {
    // The message is compared as a whole, so the space at its end has to match the phase text
    // below.
    SetProgressCancelRule([](const ProgressModel& m) { return m.message == "ENTITIESを読み込み中 " && m.pos == 2; });
    CProgressWindow progress;
    int goOn = 0;
    ASSERT_TRUE(progress.Open(kDefaultProgressTemplate, &goOn));
    const char* phases[] = {"HEADERを読み込み中", "TABLESを読み込み中", "ENTITIESを読み込み中 "};
    std::vector<std::string> done;
    for (const char* phase : phases) {
        progress.SetMessage(phase);
        // No range is set first, so the window's initial range has to admit position 2 for the
        // rule to match.
        for (int i = 0; i < 5 && goOn; ++i) {
            progress.SetPos(i);
            CheckMessage();
            // Recorded only if the flag survived the pump, so the step at which the rule strikes
            // is missing from the list. The first three bytes of each phase are ASCII, so the cut
            // splits no character.
            if (goOn) done.push_back(std::string(phase).substr(0, 3) + std::to_string(i));
        }
        // The inner loop ends by itself on a stop; this keeps a further phase from starting.
        if (!goOn) break;
    }
    // Two full phases of five steps, then ENT0 and ENT1; position 2 of the third phase is where
    // the rule matches.
    EXPECT_EQ(done, (std::vector<std::string>{"HEA0", "HEA1", "HEA2", "HEA3", "HEA4", "TAB0", "TAB1", "TAB2", "TAB3",
                                               "TAB4", "ENT0", "ENT1"}));
    EXPECT_EQ(goOn, 0);
}

// The owner is 800 by 600 at (300, 200). The window's left edge is 400 less half its own width,
// and the owner's 300 is not added.
TEST_F(ProgressTest, OpensCentredOnTheOwnersSizeNotItsPlace) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{300, 200, 1100, 800}, nullptr, 0));
    CProgressWindow progress;
    int goOn = 0;
    ASSERT_TRUE(progress.Open(9000, &goOn, &owner));
    RECT r;
    DialogOf(progress)->GetWindowRect(&r);
    RECT client;
    owner.GetClientRect(&client);
    // The two halves are rounded separately. For a width of 401 this gives 400 - 200 = 200, where
    // halving the difference would give 199.
    EXPECT_EQ(r.left, client.right / 2 - (r.right - r.left) / 2);
    EXPECT_EQ(r.top, client.bottom / 2 - (r.bottom - r.top) / 2);
    // An unknown template opens nothing and leaves the flag alone.
    CProgressWindow missing;
    // A value that is neither 0 nor 1, so a write of either would show.
    int flag = 7;
    EXPECT_FALSE(missing.Open(4242, &flag));
    EXPECT_EQ(flag, 7);
}

}  // namespace

namespace {

// The notice during the wait, as the sleeping thread leaves it on screen.
struct NoticeSeen {
    bool visible = false;
    std::string text;
    // Stays at the origin when the hook finds no notice.
    POINT corner{0, 0};
    // Counts all entries of the UI record, not beeps alone. The record is emptied before each
    // case, so 1 means a single entry was made before the wait.
    size_t beepsBefore = 0;
};

// The notice's handle is never handed to the caller, so it is recognised by its text item among
// the windows listed under kNoWindow.
HWND FindNotice() {
    for (HWND w : GetChildWindows(kNoWindow)) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(w));
        if (dialog != nullptr && dialog->GetDlgItem(kTransientMessageTextId) != nullptr) return w;
    }
    return kNoWindow;
}

// Replaces the layer's wait hook, so it runs in a process of its own.
TEST(TransientNoticeTest, ShownAtTheCursorDuringTheWaitThenGone) {
    ClearUiRecord();
    std::vector<NoticeSeen> seen;
    // The layer installs its own hooks with its first window: ours after it.
    CWnd first;
    ASSERT_TRUE(first.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080}, nullptr, 0));
    // The hook holds references to this test's locals, so it has to be removed before they go.
    SetSleepHook([&] {
        PresentSurfaces();
        NoticeSeen s;
        const HWND notice = FindNotice();
        if (notice != kNoWindow) {
            auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(notice));
            s.visible = dialog->IsWindowVisible() != FALSE;
            s.text = DialogItemText(*dialog, kTransientMessageTextId);
            RECT r;
            dialog->GetWindowRect(&r);
            s.corner = POINT{r.left, r.top};
        }
        s.beepsBefore = UiRecord().size();
        seen.push_back(s);
    });
    // Longer than the notice holds: of 130 characters the first 119 are shown.
    const std::string longText(130, 'x');
    struct Case {
        POINT cursor;
        std::string text;
        std::string shown;
    } cases[] = {
        {{700, 500}, "閉ループが選択されました。", "閉ループが選択されました。"},
        // Near the screen's corner it is not moved back into view.
        {{1910, 1075}, "選択が不適切です", "選択が不適切です"},
        {{10, 10}, longText, longText.substr(0, 119)},
    };
    for (const Case& c : cases) {
        // The pointer moves over the screen-wide window to the place.
        PostMouseInput(first.GetSafeHwnd(), WM_MOUSEMOVE, 0, c.cursor);
        DispatchPendingMessages();
        // Emptied after the pointer's message is dispatched, so that what is counted comes from
        // the notice alone.
        seen.clear();
        ClearUiRecord();
        EXPECT_EQ(ShowTransientMessage(c.text.c_str(), 100), 1);
        // One notice waits exactly once.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].visible);
        EXPECT_EQ(seen[0].text, c.shown);
        EXPECT_EQ(seen[0].corner.x, c.cursor.x);
        EXPECT_EQ(seen[0].corner.y, c.cursor.y);
        EXPECT_EQ(seen[0].beepsBefore, 1u) << "the beep comes before the wait";
        // The call takes its window down itself before it returns.
        EXPECT_EQ(FindNotice(), kNoWindow);
    }
    seen.clear();
    EXPECT_EQ(CTransientMessage().Show("パラメータの入力を行ってください。"), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "パラメータの入力を行ってください。");
    SetSleepHook(nullptr);
    DestroyAllWindows();
}

}  // namespace

}  // namespace progress_test
