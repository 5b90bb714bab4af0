// The multi-line text (521) driven through the module's binding on a
// recording surface: the block built from the decided record and the
// hand-over file, its corners turned by the angle, the placing click as one
// undo step, the readers' refusals (no file, a damaged one, a group scale
// that divides nothing), and the cancel giving every allocation back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "mtextset/mtextset.h"
#include "text/mtext_command.h"
#include "text/mtext_handover.h"
#include "text/tests/mtext_home.h"
#include "text/tests/text_command_fixture.h"

namespace mtext_command_test {

namespace {

// Plays the dialog's part towards CMtextCommand: a decide writes the hand-over file, then sends
// the record, and the mouse calls move, place or give up the text. The built text is held in the
// work list's kObjMtext slot until a click commits it to CMtextList or a cancel frees it. The
// cases read that slot, the store, the undo stack and the recording surface to see what each event
// did. These are static, as are the pen and the drawing's tables, so the fixture sets what it
// needs before the command starts and puts the font table back at the end.
constexpr HWND kWindow = 0x5e21;
constexpr double kPi = 3.1415926535898;

void ExpectNear(const DPT& got, const DPT& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

// Recording lambdas stand in for the dialog and the command starter, so a case compares the exact
// sequence of calls in opened, shown and started.
class MtextCommandTest : public TextCommandTest {
protected:
    MtextCommandTest() : TextCommandTest(kWindow, "/home/user/mtexts.zem") {}

    void SetUp() override {
        TextCommandTest::SetUp();
        ResetMtextHooks();
        MtextHooks& hooks = MtextDialogHooks();
        // The lambdas capture this, so TearDown has to reset the hooks before the fixture is
        // destroyed.
        hooks.open = [this](int id) { opened.push_back(id); };
        hooks.show = [this](int show) { shown.push_back(show); };
        hooks.start_command = [this](int id) { started.push_back(id); };
        // The parameters leave their own group at 0, so a built text that carries group 1 and
        // layer 3 must have taken them from the pen.
        CPenSpec::hfig.group = 1;
        CPenSpec::hfig.layer = 3;
        // The drawing's table is about to point into this fixture's own array; without the kept
        // pointer and count it would dangle after the case.
        kept_fonts = CZemInfo::_tbl->font;
        kept_count = CZemInfo::_tbl->head.fonts;
        std::memset(fonts, 0, sizeof fonts);
        std::strcpy(fonts[0].name, "明朝");
        // The font that Params names stands second, so its index 1 can be told from a field left
        // at zero.
        std::strcpy(fonts[1].name, "ゴシック");
        CZemInfo::_tbl->font = fonts;
        CZemInfo::_tbl->head.fonts = 2;
        module = BindModule<CMtextCommand>();
        // The start already calls the open hook, so the hooks must be in place by now; the first
        // case expects that call in opened.
        ASSERT_EQ(module.start(521), 1);
        ClearUiRecord();
    }
    void TearDown() override {
        // The module is released while the hooks and the two-font table are still in place, and
        // only then are those undone.
        module.release();
        ResetMtextHooks();
        CMtextList().FreeMemory();
        CZemInfo::_tbl->font = kept_fonts;
        CZemInfo::_tbl->head.fonts = kept_count;
        TextCommandTest::TearDown();
        ClearUiRecord();
    }
    // Sizes suit a group of scale 1, and the angle is in degrees, while the built text holds
    // radians.
    static B_MTEXT Params(double angle = 0) {
        B_MTEXT p{};
        p.height = 4;
        p.width = 3;
        p.spacing = 1;
        p.angle = angle;
        p.colour = 0x0000ff;
        std::strcpy(p.font, "ゴシック");
        return p;
    }
    // The dialog's decide: the file, then the record.
    int Decide(const std::string& text, const B_MTEXT& p) {
        // The file has to come first because the command reads and deletes it while it handles the
        // record. EXPECT is used since ASSERT cannot return from a function that gives a value.
        EXPECT_TRUE(mtext_handover::Write(text));
        return SendRecord(521, 902, &p, sizeof p);
    }
    // Borrowed from the work list and null when no text is held; a placing click or a cancel ends
    // its life, so fetch it again after each event.
    static const MTEXT* Held() { return static_cast<const MTEXT*>(CWorkList::obj.blk1[kObjMtext]); }

    ScopedMtextHome home;
    FONT_REC* kept_fonts = nullptr;
    int16_t kept_count = 0;
    FONT_REC fonts[2];
};

TEST_F(MtextCommandTest, AThreeLineTextIsBuiltFollowsTheCursorAndIsPlacedAsOneUndoStep) {
    EXPECT_EQ(opened, std::vector<int>{521});
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    // A click before any decide asks for the dialog.
    MoveClick(300, 200);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown, std::vector<int>{1});

    // The cursor is put in place before the decide, because the new text gets its corner 1 at the
    // last cursor position.
    Move(100, 100);
    const std::string text = "AB\r\nCD\r\nEFG";
    ASSERT_EQ(Decide(text, Params()), 1);
    EXPECT_FALSE(mtext_handover::Exists()) << "the command consumed the file";
    EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepPlace);
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
    ASSERT_EQ(+CWorkList::obj.num[kObjMtext], 1);
    ASSERT_NE(Held(), nullptr);
    const MTEXT one = *Held();
    // The unary + and double{} pass gtest a copy, since a member of a packed record cannot be
    // bound to a reference.
    EXPECT_EQ(+one.head.header.group, 1);
    EXPECT_EQ(+one.head.header.layer, 3);
    EXPECT_EQ(+one.head.header.colour, 0x0000ff);
    EXPECT_EQ(+one.head.header.font, 1) << "the table's index of the record's font";
    EXPECT_EQ(double{one.head.height}, 4.0);
    // The two line breaks count as well: 2 + 2 + 2 + 2 + 3 = 11 bytes.
    EXPECT_EQ(+one.head.text_bytes, static_cast<int32_t>(text.size()));
    EXPECT_EQ(std::string(one.text, text.size()), text);
    const CMtextList list;
    // The expected corners use the list's own measure of the text, so the case does not depend on
    // the exact character metrics.
    const double w = list.GetWide(&one), h = list.GetHeight(&one);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    const DPT c1 = B(100, 100);
    ExpectNear(one.head.c1, c1, "corner 1 at the cursor");
    ExpectNear(one.head.c2, DPT{c1.x + w, c1.y}, "corner 2");
    // Base y grows upwards, so the block hangs below corner 1 and its lower corners have y less h.
    ExpectNear(one.head.c3, DPT{c1.x + w, c1.y - h}, "corner 3");
    ExpectNear(one.head.c4, DPT{c1.x, c1.y - h}, "corner 4");

    const int steps = CUndoStack::UndoSteps();
    const int32_t before = CMtextList::No;
    Move(150, 120);
    MoveClick(200, 150);
    ASSERT_EQ(CMtextList::No, before + 1);
    const MTEXT placed = CMtextList::data[CMtextList::No - 1];
    EXPECT_EQ(std::string(placed.text, static_cast<size_t>(placed.head.text_bytes)), text);
    ExpectNear(placed.head.c1, B(200, 150), "placed at the click");
    EXPECT_EQ(list.GetLineno(&placed), 3) << "drawn and kept as three lines";
    EXPECT_TRUE(surface.XorLeft().empty()) << "no drag image stays";
    std::string drawn;
    for (const CRecordingSurface::Primitive& p : surface.Visible()) {
        if (p.kind == CRecordingSurface::Kind::Text) drawn += p.text;
    }
    // Letters are looked for one by one, so it does not matter how the drawing splits the lines
    // into pieces.
    for (char c : std::string("ABCDEFG")) EXPECT_NE(drawn.find(c), std::string::npos) << c << " drawn as committed";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepParameters);
    EXPECT_EQ(+CWorkList::obj.num[kObjMtext], 0);
    // Both buffers must be gone from the slot, or a later cancel would free them again.
    EXPECT_EQ(CWorkList::obj.blk1[kObjMtext], nullptr);
    EXPECT_EQ(CWorkList::obj.blk2[kObjMtext], nullptr);

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CMtextList::No, before);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(CMtextList::No, before + 1);

    // One decide places one text: the next click asks for the dialog again.
    shown.clear();
    MoveClick(250, 250);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(CMtextList::No, before + 1);
}

TEST_F(MtextCommandTest, TheAngleTurnsTheCornersAboutCorner1) {
    Move(100, 100);
    ASSERT_EQ(Decide("AB\r\nC", Params(90)), 1);
    ASSERT_NE(Held(), nullptr);
    const MTEXT one = *Held();
    EXPECT_NEAR(double{one.head.angle}, 90 / 180.0 * kPi, 1e-12);
    const CMtextList list;
    const double w = list.GetWide(&one), h = list.GetHeight(&one);
    const DPT c1 = B(100, 100);
    // A quarter turn takes an offset (x, y) to (-y, x): corner 2 goes from (w, 0) to (0, w),
    // corner 3 from (w, -h) to (h, w) and corner 4 from (0, -h) to (h, 0).
    ExpectNear(one.head.c2, DPT{c1.x, c1.y + w}, "corner 2 a quarter turn up");
    ExpectNear(one.head.c3, DPT{c1.x + h, c1.y + w}, "corner 3");
    ExpectNear(one.head.c4, DPT{c1.x + h, c1.y}, "corner 4");
}

// Sizes are divided by the x scale of the pen's group; a scale that divides
// nothing gives a beep and no text, and the file is not left behind.
TEST_F(MtextCommandTest, AGroupScaleThatDividesNothingBuildsNothing) {
    // Index 1 is the group the fixture gave the pen.
    GROUP_REC& group = CZemInfo::_tbl->group[1];
    const double kept = group.scale_x;
    struct Case {
        const char* what;
        double scale;
        bool built;
        double height;
    } cases[] = {
        {"1:2", 0.5, true, 8},
        {"zero", 0, false, 0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false, 0},
        {"infinite", std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        // Drops the text an earlier case built, so that a null Held() shows this case built none.
        module.cancel();
        group.scale_x = c.scale;
        ClearUiRecord();
        Move(100, 100);
        Decide("AB", Params());
        EXPECT_FALSE(mtext_handover::Exists()) << c.what;
        EXPECT_EQ(CMtextCommand::Step(), c.built ? CMtextCommand::kStepPlace : CMtextCommand::kStepParameters) << c.what;
        EXPECT_EQ(Beeps(), c.built ? 0 : 1) << c.what;
        if (c.built) {
            ASSERT_NE(Held(), nullptr) << c.what;
            EXPECT_EQ(double{Held()->head.height}, c.height) << c.what;
        } else {
            EXPECT_EQ(Held(), nullptr) << c.what;
        }
    }
    group.scale_x = kept;
}

TEST_F(MtextCommandTest, NoTextIsBuiltWithoutASoundFile) {
    B_MTEXT p = Params();
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
    } cases[] = {
        {"no file", ""},
        {"length past the end", ScopedMtextHome::WithLength(40, "AB")},
        {"over 4,999 bytes", ScopedMtextHome::Sound(std::string(5000, 'x'))},
        {"an empty text", ScopedMtextHome::Sound("")},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) ScopedMtextHome::PutFile(c.bytes);
        ClearUiRecord();
        SendRecord(521, 902, &p, sizeof p);
        EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepParameters) << c.what;
        EXPECT_EQ(Held(), nullptr) << c.what;
        // A missing or unusable text is refused silently, whereas the record with an infinite
        // angle below beeps.
        EXPECT_EQ(Beeps(), 0) << c.what;
        EXPECT_FALSE(mtext_handover::Exists()) << c.what;
    }
    // A record cut short or holding no finite number is refused.
    B_MTEXT bad = Params();
    bad.angle = std::numeric_limits<double>::infinity();
    ASSERT_TRUE(mtext_handover::Write("AB"));
    SendRecord(521, 902, &bad, sizeof bad);
    EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepParameters);
    EXPECT_EQ(Beeps(), 1);
    // A fresh file makes sure the short record is what gets refused, not a missing text.
    ASSERT_TRUE(mtext_handover::Write("AB"));
    SendRecord(521, 902, &p, 10);
    EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepParameters);
}

// Given up while it follows the cursor, the text leaves the screen and its
// buffers go back (the sanitizer would tell of a leak or a second free);
// the decided values stay, so the next click shows the dialog.
TEST_F(MtextCommandTest, TheRightButtonGivesTheTextUpAndKeepsTheValues) {
    Move(100, 100);
    ASSERT_EQ(Decide("AB\r\nCD", Params()), 1);
    Move(120, 130);
    EXPECT_FALSE(surface.XorLeft().empty()) << "the text follows the cursor";
    const int steps = CUndoStack::UndoSteps();
    module.on_mouse(WM_RBUTTONDOWN, 0, 120, 130);
    EXPECT_TRUE(surface.XorLeft().empty()) << "and leaves the screen with the cancel";
    EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepParameters);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(CWorkList::obj.blk2[kObjMtext], nullptr);
    module.cancel();  // a second cancel finds nothing to free
    // Giving up adds no undo step, as nothing reached the store.
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(double{CMtextCommand::Parameters().height}, 4.0);
    shown.clear();
    MoveClick(150, 150);
    // With values already decided the click only shows the dialog; before the first decide it also
    // beeps.
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(shown, std::vector<int>{1});

    // A second decide while a text follows the cursor replaces it.
    ASSERT_EQ(Decide("X", Params()), 1);
    ASSERT_EQ(Decide("YZ", Params()), 1);
    ASSERT_NE(Held(), nullptr);
    // Building the string without a length relies on the zero that ends the held text.
    EXPECT_EQ(std::string(Held()->text), "YZ");
}

TEST_F(MtextCommandTest, TheMenuItemsThatReachIt) {
    Move(100, 100);
    ASSERT_EQ(Decide("AB", Params()), 1);
    shown.clear();
    // 560 gives up the held text through the cancel and then brings the dialog back for new
    // values.
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CMtextCommand::Step(), CMtextCommand::kStepParameters);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(shown, (std::vector<int>{0, 1})) << "hidden by the cancel, then shown again";
    EXPECT_EQ(module.on_popup(569), 1);
    EXPECT_EQ(module.on_popup(570), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(573), 1);
    // 0 tells that the command did not take the item, in contrast to the four above.
    EXPECT_EQ(module.on_popup(574), 0);
    SendRecord(521, 323);
    EXPECT_EQ(+CWorkList::data.mode, 0) << "323 ends the command";
}

}  // namespace

}  // namespace mtext_command_test
