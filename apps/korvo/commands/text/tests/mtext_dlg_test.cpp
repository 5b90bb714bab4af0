// The hand-over file "TEMP\mtext.txt" and "マルチテキスト" (160) offscreen
// through the dialog test driver, with a recording stand-in for the
// multi-line text command: the file's bytes, the readers' checks of its
// length field, the values on creation, each number edit keeping its own
// value, the refusals of a decide, the file written before the decide
// event, a file that cannot be written, Enter in the text edit, and the
// text change's opening that consumes the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "module_registry.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "text/mtext_dlg.h"
#include "text/mtext_handover.h"
#include "text/tests/mtext_home.h"
#include "text/tests/text_dialog_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

// ---- The hand-over file ----

TEST(MtextHandOver, TwoLinesOfOneLetterMakeNineBytes) {
    ScopedMtextHome home;
    ASSERT_TRUE(mtext_handover::Write("A\r\nB"));
    EXPECT_EQ(ScopedMtextHome::FileBytes(), std::string("\x04\x00\x00\x00" "A\r\nB\x00", 9));
    std::string text;
    ASSERT_TRUE(mtext_handover::Read(&text));
    EXPECT_EQ(text, "A\r\nB");
    EXPECT_FALSE(mtext_handover::Exists()) << "the reader deletes it";
    EXPECT_FALSE(mtext_handover::Read(&text)) << "gone until the next write";
}

// A file whose length field does not fit its size counts as missing, and
// is deleted all the same; a text over 4,999 bytes is refused, or cut on a
// whole character where the reader asks for that.
TEST(MtextHandOver, ReadersTrustNoLengthField) {
    ScopedMtextHome home;
    const std::string long_text(5000, 'x');
    // 4,998 letters and a double-byte character across the 4,999th byte.
    const std::string straddling = std::string(4998, 'y') + "あ";
    struct Case {
        const char* what;
        std::string bytes;
        mtext_handover::Long over_long;
        bool read;
        std::string text;
    } cases[] = {
        {"sound", ScopedMtextHome::Sound("AB"), mtext_handover::Long::kRefuse, true, "AB"},
        {"empty text", ScopedMtextHome::Sound(""), mtext_handover::Long::kRefuse, true, ""},
        {"n negative", ScopedMtextHome::WithLength(-1, "AB"), mtext_handover::Long::kRefuse, false, ""},
        {"n past the end", ScopedMtextHome::WithLength(3, "AB"), mtext_handover::Long::kRefuse, false, ""},
        {"n short of the end", ScopedMtextHome::WithLength(1, "AB"), mtext_handover::Long::kRefuse, false, ""},
        {"n huge", ScopedMtextHome::WithLength(0x7fffffff, "AB"), mtext_handover::Long::kRefuse, false, ""},
        {"no zero after the text", std::string("\x02\x00\x00\x00" "ABC", 7), mtext_handover::Long::kRefuse, false, ""},
        {"shorter than a length", std::string("\x01\x00", 2), mtext_handover::Long::kRefuse, false, ""},
        {"empty file", std::string(), mtext_handover::Long::kRefuse, false, ""},
        {"5,000 bytes refused", ScopedMtextHome::Sound(long_text), mtext_handover::Long::kRefuse, false, ""},
        {"5,000 bytes cut", ScopedMtextHome::Sound(long_text), mtext_handover::Long::kCut, true, long_text.substr(0, 4999)},
        {"cut before a half character", ScopedMtextHome::Sound(straddling), mtext_handover::Long::kCut, true,
         std::string(4998, 'y')},
    };
    for (const Case& c : cases) {
        ScopedMtextHome::PutFile(c.bytes);
        std::string text = "kept";
        EXPECT_EQ(mtext_handover::Read(&text, c.over_long), c.read) << c.what;
        EXPECT_EQ(text, c.read ? c.text : std::string("kept")) << c.what;
        EXPECT_FALSE(mtext_handover::Exists()) << c.what;
    }
}

TEST(MtextHandOver, AFailedWriteSaysWhyAndLeavesNoFile) {
    ScopedMtextHome home;
    std::string why;
    EXPECT_FALSE(mtext_handover::Write(std::string(5000, 'x'), &why)) << "longer than any reader takes";
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(mtext_handover::Exists());
    home.BlockTemp();
    why.clear();
    EXPECT_FALSE(mtext_handover::Write("AB", &why));
    EXPECT_FALSE(why.empty());
}

// ---- Dialog 160 ----

using text_dialog_test::g_events;

class MtextDlgTest : public TextDialogTest<CMtextDlg> {
protected:
    MtextDlgTest() : TextDialogTest({"CMtextCommand", "CTextChangeCommand"}, {521, 522}, {"明朝", "ゴシック"}) {}

    // A known state: angle 0, width 3, height 4, spacing 1, two lines.
    static void Known(CMtextDlg& dlg) { TextDialogTest::Known(dlg, "AB\r\nC"); }

    ScopedMtextHome home;
};

// The text change's instance is made here first: a file an earlier run
// left behind is deleted, not shown, and the first values are set.
TEST_F(MtextDlgTest, AWindowIsMadeOnceWithItsFirstValuesAndNoOldText) {
    CMtextDlg& dlg = CMtextDlg::Instance(522);
    ASSERT_FALSE(dlg.Made()) << "this case is the first to make the text change's window";
    ScopedMtextHome::PutFile(ScopedMtextHome::Sound("left over"));
    const int kept_decimals = CPeerLink::prt_pos;
    CPeerLink::prt_pos = 2;
    EXPECT_EQ(dlg.ShowDialog(1), 0) << "no window yet";
    dlg.CreateOnce();
    ASSERT_TRUE(dlg.Made());
    EXPECT_FALSE(mtext_handover::Exists());
    EXPECT_EQ(DialogItemText(dlg, CMtextDlg::kText), "");
    const B_MTEXT& r = dlg.Record();
    EXPECT_EQ(double{r.height}, 3.0);
    EXPECT_EQ(double{r.width}, 3.0);
    EXPECT_EQ(double{r.spacing}, 0.0);
    EXPECT_STREQ(r.font, "明朝");
    EXPECT_EQ(DialogItemText(dlg, CMtextDlg::kWidth), "3.00");
    const HWND made = dlg.GetSafeHwnd();
    dlg.CreateOnce();
    EXPECT_EQ(dlg.GetSafeHwnd(), made) << "made once";
    CPeerLink::prt_pos = kept_decimals;
}

// Each number edit keeps its own last number when its text is none, never
// the number another edit read last.
TEST_F(MtextDlgTest, ANumberEditThatIsNoNumberKeepsItsOwnValue) {
    CMtextDlg& dlg = Opened(521);
    Known(dlg);
    // The record is packed: its numbers are copied out.
    const auto field = [](const B_MTEXT& r, int id) {
        switch (id) {
            case CMtextDlg::kAngle: return double{r.angle};
            case CMtextDlg::kWidth: return double{r.width};
            case CMtextDlg::kHeight: return double{r.height};
            default: return double{r.spacing};
        }
    };
    struct Case {
        int id;
        double kept;
    } cases[] = {
        {CMtextDlg::kAngle, 0},
        {CMtextDlg::kWidth, 3},
        {CMtextDlg::kHeight, 4},
        {CMtextDlg::kSpacing, 1},
    };
    for (const Case& c : cases) {
        for (const char* bad : {"", "abc", "inf", "nan", "-"}) {
            Type(dlg, CMtextDlg::kAngle, "45");  // another edit reads a number last
            Type(dlg, CMtextDlg::kAngle, c.id == CMtextDlg::kAngle ? "0" : "45");
            Type(dlg, c.id, bad);
            EXPECT_EQ(field(dlg.Record(), c.id), c.kept) << c.id << " '" << bad << "'";
        }
        Type(dlg, CMtextDlg::kAngle, "0");
    }
}

TEST_F(MtextDlgTest, ADecideIsRefusedWithoutPositiveSizesOrAText) {
    CMtextDlg& dlg = Opened(521);
    struct Case {
        const char* what;
        int id;
        const char* text;
    } cases[] = {
        {"height 0", CMtextDlg::kHeight, "0"},
        {"width negative", CMtextDlg::kWidth, "-2"},
        {"no text", CMtextDlg::kText, ""},
    };
    for (const Case& c : cases) {
        Known(dlg);
        Type(dlg, c.id, c.text);
        beeps = 0;
        EXPECT_EQ(dlg.Decide(902), 0) << c.what;
        EXPECT_EQ(beeps, 1) << c.what;
        EXPECT_TRUE(g_events.empty()) << c.what;
        EXPECT_FALSE(mtext_handover::Exists()) << c.what;
        EXPECT_TRUE(dlg.IsWindowVisible()) << c.what;
    }
}

// The file is in place when the command gets the record: the decide event
// carries the whole B_MTEXT and the text only travels in the file.
TEST_F(MtextDlgTest, ADecideWritesTheFileThenSendsTheRecord) {
    CMtextDlg& dlg = Opened(521);
    Known(dlg);
    Type(dlg, CMtextDlg::kAngle, "30");
    ASSERT_TRUE(PressDialogButton(dlg, CMtextDlg::kDecide));
    ASSERT_EQ(g_events.size(), 1u);
    const DDE_BUF& e = g_events[0];
    EXPECT_EQ(+e.length, 312);
    EXPECT_EQ(+e.command, 521);
    EXPECT_EQ(+e.code, 902);
    EXPECT_EQ(+e.kind, 6);
    B_MTEXT sent{};
    std::memcpy(&sent, e.payload, sizeof sent);
    EXPECT_EQ(double{sent.angle}, 30.0);
    EXPECT_EQ(double{sent.width}, 3.0);
    EXPECT_EQ(double{sent.height}, 4.0);
    EXPECT_EQ(double{sent.spacing}, 1.0);
    EXPECT_STREQ(sent.font, "明朝");
    EXPECT_EQ(ScopedMtextHome::FileBytes(), ScopedMtextHome::Sound("AB\r\nC"));
    EXPECT_FALSE(dlg.IsWindowVisible());

    // The cancel leaves the file to its reader.
    dlg.Open(521);
    ASSERT_TRUE(PressDialogButton(dlg, CMtextDlg::kCancel));
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(+g_events[1].code, 323);
    EXPECT_EQ(+g_events[1].length, 16);
    EXPECT_TRUE(mtext_handover::Exists());
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(MtextDlgTest, AFileThatCannotBeWrittenKeepsTheDialogAndItsText) {
    CMtextDlg& dlg = Opened(521);
    Known(dlg);
    home.BlockTemp();
    std::vector<std::string> said;
    SetMessageBoxHook([&said](HWND, const char* text, const char* caption, UINT) {
        said.push_back(std::string(caption != nullptr ? caption : "") + "|" + text);
        return IDOK;
    });
    EXPECT_EQ(dlg.Decide(902), 0);
    SetMessageBoxHook(nullptr);
    EXPECT_TRUE(g_events.empty()) << "no event without its file";
    EXPECT_TRUE(dlg.IsWindowVisible());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("注意|", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("mtext.txt"), std::string::npos) << "the message names the file";
    EXPECT_EQ(DialogItemText(dlg, CMtextDlg::kText), "AB\r\nC");
    EXPECT_EQ(dlg.Text(), "AB\r\nC");
}

// Enter in the lines starts a new line; Enter elsewhere decides.
TEST_F(MtextDlgTest, EnterInTheTextEditIsNoDecide) {
    CMtextDlg& dlg = Opened(521);
    Known(dlg);
    PressDialogKey(dlg, CMtextDlg::kText, VK_RETURN);
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(dlg.IsWindowVisible());
    PressDialogKey(dlg, CMtextDlg::kAngle, VK_RETURN);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(+g_events[0].code, 902);
}

TEST_F(MtextDlgTest, ATextBeyondTheBufferIsCutOnAWholeCharacter) {
    CMtextDlg& dlg = Opened(521);
    Known(dlg);
    Type(dlg, CMtextDlg::kText, std::string(4998, 'a') + "あい");
    EXPECT_EQ(dlg.Text(), std::string(4998, 'a'));
    Type(dlg, CMtextDlg::kText, std::string(5200, 'b'));
    EXPECT_EQ(dlg.Text(), std::string(4999, 'b'));
}

// The text change's opening takes the record and the file's text, and the
// file is gone until the next decide; the lines stay for the next use.
TEST_F(MtextDlgTest, OpeningForATextChangeConsumesTheFile) {
    CMtextDlg& dlg = CMtextDlg::Instance(522);
    dlg.CreateOnce();
    B_MTEXT r{};
    r.group = 2;
    r.height = 5;
    r.width = 2.5;
    r.angle = 90;
    std::strcpy(r.font, "ゴシック");
    ASSERT_TRUE(mtext_handover::Write("一行目\r\n二行目"));
    dlg.OpenWith(&r);
    EXPECT_FALSE(mtext_handover::Exists());
    EXPECT_EQ(dlg.Command(), 522);
    EXPECT_EQ(DialogItemText(dlg, CMtextDlg::kText), "一行目\r\n二行目");
    EXPECT_EQ(dlg.Text(), "一行目\r\n二行目");
    EXPECT_EQ(double{dlg.Record().height}, 5.0);
    auto* fonts_list = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CMtextDlg::kFonts));
    ASSERT_NE(fonts_list, nullptr);
    std::string chosen;
    fonts_list->GetLBText(fonts_list->GetCurSel(), chosen);
    EXPECT_EQ(chosen, "ゴシック");

    // A damaged file leaves the lines as they were.
    ScopedMtextHome::PutFile(ScopedMtextHome::WithLength(99, "X"));
    dlg.OpenWith(&r);
    EXPECT_EQ(dlg.Text(), "一行目\r\n二行目");
    EXPECT_FALSE(mtext_handover::Exists());

    ASSERT_EQ(dlg.Decide(902), 1);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(+g_events[0].command, 522);
    B_MTEXT sent{};
    std::memcpy(&sent, g_events[0].payload, sizeof sent);
    EXPECT_EQ(+sent.group, 2);
}

}  // namespace
