// The transient notice from korvo's own template: at the cursor, shown
// during its wait, gone after it; two in a row each for its own time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "korvo_resources.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/progress.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace {

// Shows two timed notices one after the other and samples the visible dialogs from inside their
// waits. The sleep hook calls VisibleNotices, which stores each notice's template, text, corner
// and time in a NoticeSeen; the test compares these with the cursor position and the requested
// times. The mouse move must be dispatched before the first notice, and the hook removed before
// the windows are checked for leftovers.
struct NoticeSeen {
    UINT templateId = 0;
    std::string text;
    POINT corner{0, 0};
    std::chrono::steady_clock::time_point at;
};

std::vector<NoticeSeen> VisibleNotices() {
    std::vector<NoticeSeen> seen;
    // Goes through the top-level windows; the cast drops those that are not dialogs, such as the
    // test's own screen window.
    for (HWND w : GetChildWindows(kNoWindow)) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(w));
        if (dialog == nullptr || !dialog->IsWindowVisible()) continue;
        NoticeSeen s;
        s.templateId = dialog->GetTemplateId();
        s.text = DialogItemText(*dialog, kTransientMessageTextId);
        RECT r;
        dialog->GetWindowRect(&r);
        s.corner = POINT{r.left, r.top};
        s.at = std::chrono::steady_clock::now();
        seen.push_back(s);
    }
    return seen;
}

// Headless: the wait hook is the case's own while its windows live.
TEST(TransientMessageTest, KorvosNoticeStandsAtTheCursorForItsOwnTime) {
    RegisterResourceModule(&korvo_dialogs_a);
    ClearUiRecord();
    CWnd screen;
    ASSERT_TRUE(screen.CreateEx(0, nullptr, "screen", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080}, nullptr, 0));
    std::vector<NoticeSeen> seen;
    // The hook refers to the local `seen`, so it must be removed before this test returns.
    SetSleepHook([&] {
        for (const NoticeSeen& s : VisibleNotices()) seen.push_back(s);
    });
    PostMouseInput(screen.GetSafeHwnd(), WM_MOUSEMOVE, 0, POINT{1900, 1070});
    DispatchPendingMessages();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ShowTransientMessage("閉ループが選択されました。", 100), 1);
    EXPECT_EQ(ShowTransientMessage("選択が不適切です", 150), 1);
    const auto end = std::chrono::steady_clock::now();
    SetSleepHook(nullptr);

    // One sample per notice; a first notice still standing during the second wait would add a
    // third.
    ASSERT_EQ(seen.size(), 2u) << "one notice at a time";
    EXPECT_EQ(seen[0].templateId, kTransientMessageTemplate);
    EXPECT_EQ(seen[0].text, "閉ループが選択されました。");
    EXPECT_EQ(seen[1].text, "選択が不適切です");
    for (const NoticeSeen& s : seen) {
        // Not moved back into view near the screen's corner.
        EXPECT_EQ(s.corner.x, 1900);
        EXPECT_EQ(s.corner.y, 1070);
    }
    // The second sample can only come after the first notice's full 100 ms; with the second's 150
    // ms the whole takes at least 250.
    EXPECT_GE(seen[1].at - seen[0].at, std::chrono::milliseconds(100));
    EXPECT_GE(end - seen[1].at, std::chrono::milliseconds(150));
    EXPECT_GE(end - start, std::chrono::milliseconds(250));
    EXPECT_TRUE(VisibleNotices().empty());
    size_t beeps = 0;
    for (const UiRecordEntry& e : UiRecord()) beeps += e.kind == UiRecordEntry::Kind::kBeep ? 1 : 0;
    EXPECT_EQ(beeps, 2u);
    DestroyAllWindows();
    UnregisterResourceModule(&korvo_dialogs_a);
}

}  // namespace
