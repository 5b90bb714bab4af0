// The section module through its binding on the recording surface over the
// real section list, work buffer and undo store: the starts and guides, the
// hover over whole sections and single profiles with its marks taken off
// again, and the deletion of a profile as one undo step, undone and redone
// twice.
#include "civil/section_command.h"

#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "CrossList/CrossList.h"
#include "UndoStack/UndoStack.h"
#include "civil/section_settings.h"
#include "civil/section_work_file.h"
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

// 1015 with the table file a dialog hands over: the settings of the
// home's cross-section file put back after each case.
class CrossMakeTest : public SectionCommandTest {
protected:
    void SetUp() override {
        SectionCommandTest::SetUp();
        path_ = section_settings::CrossHomeFile();
        had_ = std::filesystem::exists(path_);
        if (had_) {
            std::ifstream in(path_, std::ios::binary);
            saved_.assign(std::istreambuf_iterator<char>(in), {});
        }
        B_CROSS_SECTION b{};
        b.text.style.char_width = 2.5;
        b.text.style.char_height = 2.5;
        for (int k = 0; k < kSectionPens; ++k) b.pens[k].line_kind = 1;
        std::string error;
        ASSERT_TRUE(section_settings::WriteCross(path_, b, &error)) << error;
    }
    void TearDown() override {
        SectionCommandTest::TearDown();
        std::filesystem::remove(section_work::Path());
        if (had_) {
            std::ofstream(path_, std::ios::binary | std::ios::trunc) << saved_;
        } else {
            std::filesystem::remove_all(path_);
        }
    }
    // The table of dialog 321 in the working file, handed over.
    int Hand(const std::vector<SectionTextRow>& rows, uint8_t type = 0x10, const char* distance = "100",
             const char* height = "12") {
        SectionTable table;
        table.name = "No.1";
        table.type = type;
        table.text_offset = 20;
        table.datum_level = 5;
        table.reference = {"No.1", distance, height};
        table.rows = rows;
        EXPECT_TRUE(section_work::WriteTable(section_work::Path(), table));
        const std::string path = section_work::Path();
        return SendRecord(C::kCrossMake, 902, path.c_str(), path.size() + 1);
    }
    static std::vector<SectionTextRow> Ground() { return {{"L", "-60", "10"}, {"C", "0", ""}, {"R", "60", "16"}}; }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }

private:
    std::string path_;
    bool had_ = false;
    std::string saved_;
};

// The anchor is the reference row in drawing units: a thousand times the
// table's numbers for metres, the numbers themselves for millimetres.
TEST_F(CrossMakeTest, TheBuiltSectionIsAnchoredAtItsReferenceRow) {
    const struct {
        uint8_t type;
        double x, y;
    } cases[] = {{0x00, 12500, 3250}, {0x10, 12.5, 3.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(+c.type);
        ASSERT_EQ(module.start(C::kCrossMake), 1);
        ASSERT_EQ(Hand(Ground(), c.type, "12.5", "3.25"), 1);
        ASSERT_NE(C::Built(), nullptr);
        EXPECT_EQ(C::Step(), C::kStepEdit);
        EXPECT_DOUBLE_EQ(C::Anchor().x, c.x);
        EXPECT_DOUBLE_EQ(C::Anchor().y, c.y);
        const SECTION& s = *C::Built();
        EXPECT_EQ(+s.head.row_count, 4);
        EXPECT_EQ(+s.rows[2].has_value[0], 2) << "a blank height is no height";
        EXPECT_EQ(+s.rows[3].has_value[0], 1);
        EXPECT_EQ(+s.blocks[0].used, 1);
        EXPECT_STREQ(s.blocks[0].name, "No.1");
    }
}

// The section follows the cursor and a click places its reference point
// there: one step, undone and redone twice; Esc before a click leaves
// nothing on the screen and no step.
TEST_F(CrossMakeTest, TheSectionFollowsTheCursorAndIsPlacedAtTheClick) {
    ASSERT_EQ(module.start(C::kCrossMake), 1);
    ASSERT_EQ(Hand(Ground()), 1);
    Move(300, 200);
    EXPECT_GT(C::Feedback().Count(CFeedback::kBand), 0);
    Move(320, 210);
    Click(320, 210);
    ASSERT_EQ(CCrossList::No, 1);
    EXPECT_EQ(C::Built(), nullptr);
    EXPECT_EQ(C::Step(), C::kStepPick);
    EXPECT_TRUE(surface.XorLeft().empty());
    // The reference point (station 100, height 12) lies at the click: the
    // ground line begins at L, 60 to its left and 2 below it.
    const DPT at = command_shared::ToBase(320, 210, 0);
    const LINE& ground = CCrossList::data[0].blocks[0].lines[0];
    EXPECT_NEAR(ground.x1, at.x - 60, 1e-6);
    EXPECT_NEAR(ground.y1, at.y - 2, 1e-6);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CCrossList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CCrossList::No, 1);
    }

    ASSERT_EQ(Hand(Ground()), 1);
    Move(200, 200);
    ASSERT_EQ(SendRecord(C::kCrossMake, C::kRelease), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(C::Built(), nullptr);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

TEST_F(CrossMakeTest, ATableThatCannotBeBuiltIsToldAndNothingChanges) {
    const struct {
        const char* name;
        std::vector<SectionTextRow> rows;
        const char* message;
    } cases[] = {
        {"a height that is no number", {{"L", "-60", "10"}, {"C", "0", "1O"}}, "2行目"},
        {"a distance of nan", {{"L", "nan", "10"}}, "1行目"},
        {"a name too long for a row", {{std::string(50, 'N'), "0", "1"}}, "1行目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearUiRecord();
        ASSERT_EQ(module.start(C::kCrossMake), 1);
        EXPECT_EQ(Hand(c.rows), 0);
        EXPECT_EQ(C::Built(), nullptr);
        EXPECT_EQ(C::Step(), C::kStepPick);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].rfind(c.message, 0), 0u) << Messages()[0];
    }
    ClearUiRecord();
    std::filesystem::remove(section_settings::CrossHomeFile());
    EXPECT_EQ(Hand(Ground()), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(section_settings::CrossHomeFile()), std::string::npos);
}

}  // namespace section_test
