// The section module through its binding on the recording surface over the
// real section list, work buffer and undo store: the starts and guides, the
// hover over whole sections and single profiles with its marks taken off
// again, and the deletion of a profile as one undo step, undone and redone
// twice.
#include "civil/section_command.h"

#include <gtest/gtest.h>

#include <string>

#include "CrossList/CrossList.h"
#include "UndoStack/UndoStack.h"
#include "cross_fixture.h"
#include "shared/command_shared.h"
#include "shared/tests/command_surface_fixture.h"

namespace section_test {

using C = CSectionCommand;
using crosstest::CallerSection;

// A cross-section in drawing millimetres: station No.1 with ground and
// plan heights across 120 mm; its profiles as `ground`, `plan` say, moved
// by `shift` along x.
CallerSection Cross(bool ground, bool plan, double shift = 0) {
    CallerSection s;
    s.record.head.section_type = 0x10;
    s.record.head.shift_x = shift;
    s.record.head.datum_level = 5;
    s.record.head.name_gap = 2;
    s.record.head.table_style.char_width = 4;
    s.record.head.table_style.char_height = 6;
    s.AddRow("No.1", 100, {12, 11});
    s.AddRow("L", -60, {10, 12});
    s.AddRow("C", 0, {13, 12.5});
    s.AddRow("R", 60, {16, 13});
    if (ground) s.UseBlock(0, "地盤高");
    if (plan) s.UseBlock(1, "計画高");
    return s;
}

// A longitudinal section of three stations with ground and plan heights.
CallerSection Longitudinal() {
    CallerSection s;
    SECTION_HEAD& h = s.record.head;
    h.section_type = 0x11;
    h.major_step = 10;
    h.minor_step = 5;
    h.major_tick = 3;
    h.minor_tick = 1.5;
    h.table_style = {2, 3, 0, 7, 0, 0};
    h.scale_style = {1, 2, 0, 8, 0, 0};
    h.legend_style = {1, 1, 0, 6, 0, 0};
    h.legend_dx = 10;
    h.legend_dy = 5;
    s.AddRow("No.0", 0, {20, 0, 40}).row_kind = 1;
    s.AddRow("No.1", 100, {20, 0, 60});
    s.AddRow("No.2", 200, {10, 0, 40}).row_kind = 1;
    s.UseBlock(0, "地盤高");
    s.UseBlock(1, "計画高");
    return s;
}

class SectionCommandTest : public CommandSurfaceTest {
protected:
    SectionCommandTest() : CommandSurfaceTest(0x5e5b, "/home/user/section.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<C>();
        CCrossList().FreeMemory();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        CCrossList().FreeMemory();
        ResetSectionHooks();
    }
    static void Store(CallerSection s) {
        CCrossList list;
        ASSERT_EQ(list.Extend(&s.record, s.SizeForBuild()), 1);
        ASSERT_EQ(list.MakeSection(&s.record), 1);
    }
    // The window point in the middle of line k of profile b of section i.
    static POINT OnProfile(int i, int b, int k = 0) {
        const LINE& l = CCrossList::data[i].blocks[b].lines[k];
        const DPT w = command_shared::ToWindow(DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}, l.header.group);
        return POINT{static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
    }
    // The window point of the first text of the section's table group.
    static POINT OnTableText(int i) {
        const S_WORD& t = CCrossList::data[i].table_texts[0];
        const DPT w = command_shared::ToWindow(DPT{(t.c1.x + t.c3.x) / 2, (t.c1.y + t.c3.y) / 2}, t.header.group);
        return POINT{static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
    }
    void MoveTo(POINT p) { Move(p.x, p.y); }
};

TEST_F(SectionCommandTest, TheEightCommandsStartWithTheirGuides) {
    const struct {
        int id;
        const char* guide;
    } cases[] = {
        {C::kCrossMake, "パラメータを入力し「ＯＫ」ボタンを押してください。"},
        {C::kCrossChange, "対象とする横断図を左クリックで選択して下さい。"},
        {C::kCrossAdd, "対象とする横断図を左クリックで選択して下さい。"},
        {C::kCrossDelete, "マウスカーソルを削除する横断面に近づけ左クリックで選択して下さい。"},
        {C::kLongMake, "パラメータを入力し「プロット」ボタンを押してください。"},
        {C::kLongChange, "対象とする縦断図を左クリックで選択して下さい。"},
        {C::kLongAdd, "対象とする縦断図を左クリックで選択して下さい。"},
        {C::kLongDelete, "マウスカーソルを削除する横断面に近づけ左クリックで選択して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(module.start(c.id), 1);
        EXPECT_EQ(C::Step(), C::kStepPick);
        EXPECT_EQ(C::Record(), -1);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(Guide(), c.guide);
    }
    for (int id : {1014, 1019, 1045, 1050}) EXPECT_EQ(module.start(id), 0) << id;
}

// Whole sections are found by any of their figures, texts too; an added
// profile (no ground profile) is no section to add to. The marks come off
// when the cursor leaves and at Esc.
TEST_F(SectionCommandTest, TheHoverFindsWholeSectionsAndTakesItsMarksOff) {
    Store(Cross(true, false));
    Store(Cross(false, true, 200));
    ASSERT_EQ(module.start(C::kCrossChange), 1);
    MoveTo(OnTableText(0));
    EXPECT_EQ(C::Record(), 0);
    EXPECT_EQ(C::Feedback().Count(), 1);
    Move(790, 590);
    EXPECT_EQ(C::Record(), -1);
    EXPECT_TRUE(C::Feedback().Empty());
    MoveTo(OnProfile(1, 1));
    EXPECT_EQ(C::Record(), 1);

    ASSERT_EQ(module.start(C::kCrossAdd), 1);
    MoveTo(OnProfile(1, 1));
    EXPECT_EQ(C::Record(), -1) << "an added profile is not offered";
    MoveTo(OnProfile(0, 0));
    EXPECT_EQ(C::Record(), 0);
    ASSERT_EQ(SendRecord(C::kCrossAdd, C::kRelease), 1);
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CWorkList::data.mode, 0);
}

// Profiles are picked by their lines only, and only of the section kind
// the command deletes.
TEST_F(SectionCommandTest, TheProfileHoverTakesLinesOfItsKindOnly) {
    Store(Cross(true, false));
    Store(Longitudinal());
    ASSERT_EQ(module.start(C::kCrossDelete), 1);
    MoveTo(OnTableText(0));
    EXPECT_EQ(C::Record(), -1);
    MoveTo(OnProfile(1, 1));
    EXPECT_EQ(C::Record(), -1) << "a longitudinal profile is not the cross delete's";
    MoveTo(OnProfile(0, 0));
    EXPECT_EQ(C::Record(), 0);
    ASSERT_EQ(module.start(C::kLongDelete), 1);
    MoveTo(OnProfile(1, 1));
    EXPECT_EQ(C::Record(), 1);
    EXPECT_EQ(C::Profile(), 1);
}

TEST_F(SectionCommandTest, ACrossSectionDeletedIsOneStepUndoneAndRedone) {
    Store(Cross(true, false));
    ASSERT_EQ(module.start(C::kCrossDelete), 1);
    const POINT at = OnProfile(0, 0);
    MoveTo(at);
    Click(at.x, at.y);
    EXPECT_EQ(CCrossList::No, 0);
    EXPECT_EQ(C::Record(), -1);
    EXPECT_TRUE(C::Feedback().Empty());
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CCrossList::No, 1);
        EXPECT_EQ(+CCrossList::data[0].blocks[0].used, 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CCrossList::No, 0);
    }
    // A click with nothing under the cursor does nothing.
    Click(790, 590);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(SectionCommandTest, ALongitudinalProfileDeletedLeavesTheSectionWithoutIt) {
    Store(Longitudinal());
    const int ground_lines = CCrossList::data[0].blocks[0].line_count;
    ASSERT_EQ(module.start(C::kLongDelete), 1);
    const POINT at = OnProfile(0, 1);
    MoveTo(at);
    ASSERT_EQ(C::Profile(), 1);
    Click(at.x, at.y);
    ASSERT_EQ(CCrossList::No, 1);
    const auto left = [] { return CCrossList::data[0]; };
    EXPECT_EQ(+left().blocks[1].used, 0);
    EXPECT_EQ(+left().blocks[0].used, 1);
    EXPECT_EQ(+left().blocks[0].line_count, ground_lines);
    EXPECT_STREQ(left().blocks[1].name, "計画高") << "the name stays with the unused profile";
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CCrossList::No, 1);
        EXPECT_EQ(+left().blocks[1].used, 1);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CCrossList::No, 1);
        EXPECT_EQ(+left().blocks[1].used, 0);
    }
    // The last profile deleted takes the section with it.
    const POINT ground = OnProfile(0, 0);
    MoveTo(ground);
    Click(ground.x, ground.y);
    EXPECT_EQ(CCrossList::No, 0);
}

}  // namespace section_test
