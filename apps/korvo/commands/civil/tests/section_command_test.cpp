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
#include "civil/tests/section_fixtures.h"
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

using section_fixtures::Longitudinal;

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
    // The hover onto line 0 of profile b of section i and a click there.
    void Pick(int record, int profile) {
        const POINT at = OnProfile(record, profile);
        MoveTo(at);
        Click(at.x, at.y);
    }
    // `table` in the working file, handed back to `command` as dialog 439
    // hands it.
    int HandTable(int command, const SectionTable& table) {
        EXPECT_TRUE(section_work::WriteTable(section_work::Path(), table));
        const std::string path = section_work::Path();
        return SendRecord(command, 902, path.c_str(), path.size() + 1);
    }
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

// 1046 and 1016 on a stored cross section: the pick handed over as dialog
// 439 would load it, and its table file handed back.
class CrossEditTest : public CrossMakeTest {
protected:
    int HandEdit(int command, const char* name, const std::vector<SectionTextRow>& rows) {
        SectionTable table;
        table.name = name;
        table.type = 0x10;
        table.text_offset = 2;
        table.datum_level = 5;
        table.reference = {name, "999", "999"};  // the picked section's reference counts
        table.rows = rows;
        return HandTable(command, table);
    }
    static DPT Offset(int i) {
        DPT d{};
        EXPECT_EQ(CCrossList().GetOffset(i, &d.x, &d.y), 1) << i;
        return d;
    }
};

// An added profile is a record of its own over the picked one: profile 1,
// the picked reference row, the picked offset; the picked one stays.
TEST_F(CrossEditTest, AnAddedCrossProfileLiesOverThePickedSection) {
    Store(Cross(true, false, 40));
    const DPT offset = Offset(0);
    ASSERT_EQ(module.start(C::kCrossAdd), 1);
    Pick(0, 0);
    ASSERT_EQ(C::Step(), C::kStepEdit);
    SectionHandOver handed;
    ASSERT_TRUE(section_work::ReadHandOver(section_work::Path(), C::kCrossAdd, &handed));
    ASSERT_EQ(handed.rows.size(), 4u) << "the reference row first";
    EXPECT_EQ(handed.rows[0].name, "No.1");
    EXPECT_EQ(std::stod(handed.rows[3].height), 16.0);

    ASSERT_EQ(HandEdit(C::kCrossAdd, "計画", {{"L", "-60", "11"}, {"C", "0", "12"}, {"R", "60", ""}}), 1);
    ASSERT_EQ(CCrossList::No, 2);
    const SECTION& added = CCrossList::data[1];
    EXPECT_EQ(+added.blocks[1].used, 1);
    EXPECT_EQ(+added.blocks[0].used, 0);
    EXPECT_STREQ(added.blocks[1].name, "計画");
    EXPECT_EQ(+added.rows[0].distance, 100.0);
    EXPECT_EQ(+added.rows[0].values[1], 12.0);
    EXPECT_EQ(+added.rows[3].has_value[1], 2);
    const DPT moved = Offset(1);
    EXPECT_NEAR(moved.x, offset.x, 1e-6);
    EXPECT_NEAR(moved.y, offset.y, 1e-6);
    EXPECT_EQ(+CCrossList::data[0].blocks[0].used, 1) << "the picked section stays";
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CCrossList::No, 1);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(CCrossList::No, 2);
}

// A change rebuilds the picked section from the table in its place, as
// the profile it was (an added profile stays profile 1), shown selected
// until then; one step.
TEST_F(CrossEditTest, AChangedCrossSectionKeepsItsPlaceAndProfile) {
    const struct {
        bool ground;
        int profile;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        CCrossList().FreeMemory();
        Store(Cross(c.ground, !c.ground, 40));
        const DPT offset = Offset(0);
        ASSERT_EQ(module.start(C::kCrossChange), 1);
        Pick(0, c.profile);
        ASSERT_EQ(C::Step(), C::kStepEdit);
        EXPECT_EQ(C::Feedback().Count(), 1) << "shown selected";
        SectionHandOver handed;
        ASSERT_TRUE(section_work::ReadHandOver(section_work::Path(), C::kCrossChange, &handed));
        EXPECT_EQ(handed.profile, c.ground ? "地盤高" : "計画高");
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(HandEdit(C::kCrossChange, "新", {{"L", "-60", "10.5"}, {"C", "0", ""}, {"R", "60", "16"}}), 1);
        ASSERT_EQ(CCrossList::No, 1);
        EXPECT_TRUE(C::Feedback().Empty());
        const SECTION& s = CCrossList::data[0];
        EXPECT_EQ(+s.blocks[c.profile].used, 1);
        EXPECT_EQ(+s.blocks[1 - c.profile].used, 0);
        EXPECT_STREQ(s.blocks[c.profile].name, "新");
        EXPECT_EQ(+s.rows[1].values[c.profile], 10.5);
        EXPECT_EQ(+s.rows[2].has_value[c.profile], 2);
        EXPECT_EQ(+s.rows[0].distance, 100.0) << "the old reference row";
        const DPT moved = Offset(0);
        EXPECT_NEAR(moved.x, offset.x, 1e-6);
        EXPECT_NEAR(moved.y, offset.y, 1e-6);
        ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_STREQ(CCrossList::data[0].blocks[c.profile].name, c.ground ? "地盤高" : "計画高");
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_STREQ(CCrossList::data[0].blocks[c.profile].name, "新");
    }
}

// 1017 with the longitudinal table file dialog 333 hands over, in group 1
// of 1:100: the settings of the home's longitudinal file put back after
// each case.
class LongMakeTest : public CrossMakeTest {
protected:
    static constexpr int kGroup = 1;
    void SetUp() override {
        CrossMakeTest::SetUp();
        long_path_ = section_settings::LongHomeFile();
        had_long_ = std::filesystem::exists(long_path_);
        if (had_long_) {
            std::ifstream in(long_path_, std::ios::binary);
            saved_long_.assign(std::istreambuf_iterator<char>(in), {});
        }
        settings.tick.major_step = 1;
        settings.tick.minor_step = 0.5;
        settings.tick.major_tick = 3;
        settings.tick.minor_tick = 1.5;
        settings.tick.style.char_width = 2;
        settings.tick.style.char_height = 2;
        settings.text.style.char_width = 2.5;
        settings.text.style.char_height = 2.5;
        settings.scale.dx = 10;
        settings.scale.dy = 5;
        settings.scale.style.char_width = 2;
        settings.scale.style.char_height = 2;
        std::string error;
        ASSERT_TRUE(section_settings::WriteLong(long_path_, settings, &error)) << error;
        saved_group_ = CZemInfo::_tbl->group[kGroup];
        GROUP_REC& g = CZemInfo::_tbl->group[kGroup];
        g.origin_x = 5;
        g.origin_y = 7;
        g.scale_x = 0.01;
        g.scale_y = 0.01;
        CPenSpec::hfig.group = kGroup;
    }
    void TearDown() override {
        CrossMakeTest::TearDown();
        CZemInfo::_tbl->group[kGroup] = saved_group_;
        if (had_long_) {
            std::ofstream(long_path_, std::ios::binary | std::ios::trunc) << saved_long_;
        } else {
            std::filesystem::remove_all(long_path_);
        }
    }
    // Three stations in metres, the plan column as `plan` says.
    int HandLong(bool plan, std::vector<LongStationRow> rows = {}) {
        LongTable table;
        table.switches[0] = 1;
        table.switches[1] = plan ? 1 : 0;
        table.datum_level = 8;
        table.rows = rows.empty() ? std::vector<LongStationRow>{{"No.0", "0", "10.5", 1, "12"},
                                                                {"No.1", "20", "11", 2, ""},
                                                                {"No.2", "40", "", 1, "11.5"}}
                                  : rows;
        EXPECT_TRUE(section_work::WriteLongTable(section_work::Path(), table));
        const std::string path = section_work::Path();
        return SendRecord(C::kLongMake, 902, path.c_str(), path.size() + 1);
    }
    static const GROUP_REC& Group() { return CZemInfo::_tbl->group[kGroup]; }

    B_SECTION settings{};

private:
    std::string long_path_;
    bool had_long_ = false;
    std::string saved_long_;
    GROUP_REC saved_group_{};
};

// The stations become the rows (ground in column 0, plan in column 2, an
// empty text no height), the switches the profiles and the pens shown;
// the intervals are millimetres and the tick lengths drawing units of the
// group; the group's origin puts the section's centre at the paper's zero
// point, and undo takes the record and the group's move back together.
TEST_F(LongMakeTest, TheStationsBecomeASectionCentredOnThePaper) {
    ASSERT_EQ(module.start(C::kLongMake), 1);
    ASSERT_EQ(HandLong(true), 1);
    ASSERT_EQ(CCrossList::No, 1);
    const SECTION& s = CCrossList::data[0];
    EXPECT_EQ(+s.head.section_type, 0x01);
    EXPECT_EQ(+s.head.datum_level, 8.0);
    EXPECT_EQ(+s.head.major_step, 1000.0);
    EXPECT_EQ(+s.head.minor_step, 500.0);
    EXPECT_DOUBLE_EQ(+s.head.major_tick, 300.0);
    EXPECT_EQ(+s.head.pens[0].group, kGroup);
    EXPECT_EQ(+s.head.pens[0].unused, 1);
    EXPECT_EQ(+s.head.pens[1].unused, 1);
    EXPECT_EQ(+s.head.pens[2].unused, 0);
    EXPECT_EQ(+s.blocks[0].used, 1);
    EXPECT_EQ(+s.blocks[1].used, 1);
    EXPECT_EQ(+s.blocks[2].used, 0);
    ASSERT_EQ(+s.head.row_count, 3);
    EXPECT_STREQ(s.rows[1].name, "No.1");
    EXPECT_EQ(+s.rows[1].row_kind, 2);
    EXPECT_EQ(+s.rows[0].has_value[2], 1);
    EXPECT_EQ(+s.rows[1].has_value[2], 2) << "an empty plan height is none";
    EXPECT_EQ(+s.rows[2].has_value[0], 2);
    EXPECT_EQ(+s.rows[1].has_value[1], 2) << "column 1 is never used";
    DPT low{}, high{};
    ASSERT_EQ(CCrossList().GetOutsideRect(0L, &low, &high), 1);
    EXPECT_NEAR(+Group().origin_x, -(low.x + high.x) / 2 * 0.01, 1e-9);
    EXPECT_NEAR(+Group().origin_y, -(low.y + high.y) / 2 * 0.01, 1e-9);
    EXPECT_EQ(C::Step(), C::kStepPick);
    EXPECT_FALSE(std::filesystem::exists(section_work::Path()));

    const double moved_x = Group().origin_x;
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CCrossList::No, 0);
        EXPECT_EQ(+Group().origin_x, 5.0);
        EXPECT_EQ(+Group().origin_y, 7.0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CCrossList::No, 1);
        EXPECT_EQ(+Group().origin_x, moved_x);
    }

    // With the plan column off only the ground profile is drawn.
    ASSERT_EQ(HandLong(false), 1);
    ASSERT_EQ(CCrossList::No, 2);
    EXPECT_EQ(+CCrossList::data[1].blocks[0].used, 1);
    EXPECT_EQ(+CCrossList::data[1].blocks[1].used, 0);
    EXPECT_EQ(+CCrossList::data[1].head.pens[1].unused, 0);
}

TEST_F(LongMakeTest, AStationTableThatCannotBeBuiltIsToldAndNothingChanges) {
    const struct {
        const char* name;
        std::vector<LongStationRow> rows;
        const char* message;
    } cases[] = {
        {"a plan height that is no number", {{"No.0", "0", "10", 1, "12"}, {"No.1", "20", "11", 1, "x"}}, "2行目"},
        {"a distance of inf", {{"No.0", "inf", "10", 1, ""}}, "1行目"},
        {"a name too long for a row", {{std::string(50, 'N'), "0", "10", 1, ""}}, "1行目"},
    };
    ASSERT_EQ(module.start(C::kLongMake), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearUiRecord();
        EXPECT_EQ(HandLong(true, c.rows), 0);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].rfind(c.message, 0), 0u) << Messages()[0];
    }
    EXPECT_EQ(CCrossList::No, 0);
    EXPECT_EQ(+Group().origin_x, 5.0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);

    // A group of scale 0 beeps.
    CZemInfo::_tbl->group[kGroup].scale_x = 0;
    const int beeps = Beeps();
    EXPECT_EQ(HandLong(true), 0);
    EXPECT_EQ(Beeps(), beeps + 1);
    CZemInfo::_tbl->group[kGroup].scale_x = 0.01;

    ClearUiRecord();
    std::filesystem::remove(section_settings::LongHomeFile());
    EXPECT_EQ(HandLong(true), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(section_settings::LongHomeFile()), std::string::npos);
    EXPECT_EQ(CCrossList::No, 0);
}

// 1047 and 1018 on a stored longitudinal section: the pick handed over
// as dialog 439 would load it, and its table file handed back.
class LongEditTest : public LongMakeTest {
protected:
    int HandEdit(int command, const char* name, const std::vector<SectionTextRow>& rows, uint8_t type = 0x10) {
        SectionTable table;
        table.name = name;
        table.type = type;
        table.reference = {"", "0.000000", "0.000000"};
        table.rows = rows;
        return HandTable(command, table);
    }
    static const SECTION& Last() { return CCrossList::data[CCrossList::No - 1]; }
};

// The pick hands over the ground heights; a table of the same stations
// becomes the section's next free profile (its heights in the column after
// it, the other columns and kinds kept), one step undone and redone; a
// table of other stations becomes a profile of its own without the table,
// the picked section unchanged.
TEST_F(LongEditTest, AnAddedProfileJoinsItsSectionOrStandsAlone) {
    Store(Longitudinal());
    ASSERT_EQ(module.start(C::kLongAdd), 1);
    Pick(0, 0);
    ASSERT_EQ(C::Step(), C::kStepEdit);
    SectionHandOver handed;
    ASSERT_TRUE(section_work::ReadHandOver(section_work::Path(), C::kLongAdd, &handed));
    ASSERT_EQ(handed.rows.size(), 3u);
    EXPECT_EQ(handed.rows[2].name, "No.2");
    EXPECT_EQ(std::stod(handed.rows[2].distance), 200.0);
    EXPECT_EQ(std::stod(handed.rows[1].height), 20.0) << "the ground heights";

    const std::vector<SectionTextRow> same = {{"No.0", "0", "30"}, {"No.1", "100", ""}, {"No.2", "200", "35"}};
    ASSERT_EQ(HandEdit(C::kLongAdd, "案1", same), 1);
    ASSERT_EQ(CCrossList::No, 1);
    EXPECT_EQ(C::Step(), C::kStepPick);
    EXPECT_EQ(+Last().blocks[2].used, 1);
    EXPECT_STREQ(Last().blocks[2].name, "案1");
    EXPECT_EQ(+Last().blocks[1].used, 1);
    EXPECT_EQ(+Last().rows[0].values[3], 30.0);
    EXPECT_EQ(+Last().rows[1].has_value[3], 2);
    EXPECT_EQ(+Last().rows[1].values[2], 60.0) << "the plan heights stay";
    EXPECT_EQ(+Last().rows[0].row_kind, 1) << "the kinds stay";
    EXPECT_GT(+Last().blocks[2].line_count, 0);
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CCrossList::No, 1);
        EXPECT_EQ(+Last().blocks[2].used, 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(+Last().blocks[2].used, 1);
    }

    // Profiles 0, 1 and 2 in use: the next goes to 3, drawn from column 4.
    Pick(0, 0);
    ASSERT_EQ(HandEdit(C::kLongAdd, "案2", same), 1);
    EXPECT_EQ(+Last().blocks[3].used, 1);
    EXPECT_EQ(+Last().rows[2].values[4], 35.0);

    // Other stations: a record of their own, its profile in the place the
    // picked section has free.
    Pick(0, 0);
    const SECTION before = CCrossList::data[0];
    ASSERT_EQ(HandEdit(C::kLongAdd, "別", {{"No.0", "0", "30"}, {"No.1", "150", "31"}, {"No.2", "200", "35"}}), 1);
    ASSERT_EQ(CCrossList::No, 2);
    EXPECT_EQ(+Last().blocks[4].used, 1);
    EXPECT_EQ(+Last().blocks[2].used, 0);
    EXPECT_EQ(+Last().blocks[0].used, 0);
    EXPECT_EQ(+Last().table_line_count, 0);
    EXPECT_EQ(+Last().table_text_count, 0);
    EXPECT_EQ(+CCrossList::data[0].blocks[3].used, 1);
    EXPECT_EQ(+CCrossList::data[0].blocks[0].line_count, +before.blocks[0].line_count);
}

// The pick shows the profile selected and hands its heights over; the
// table's heights replace that profile's column alone, present when at
// least the datum level (an empty text is 0).
TEST_F(LongEditTest, AChangedProfileTakesTheTablesHeights) {
    const struct {
        double datum;
        uint8_t empty_flag;
    } cases[] = {{0, 1}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datum);
        CCrossList().FreeMemory();
        CallerSection stored = Longitudinal();
        stored.record.head.datum_level = c.datum;
        Store(stored);
        ASSERT_EQ(module.start(C::kLongChange), 1);
        Pick(0, 1);
        ASSERT_EQ(C::Step(), C::kStepEdit);
        EXPECT_EQ(C::Feedback().Count(), 1) << "the profile shown selected";
        SectionHandOver handed;
        ASSERT_TRUE(section_work::ReadHandOver(section_work::Path(), C::kLongChange, &handed));
        EXPECT_EQ(handed.profile, "計画高");
        EXPECT_EQ(std::stod(handed.rows[1].height), 60.0) << "the plan heights";

        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(HandEdit(C::kLongChange, "計画高2", {{"No.0", "0", "45"}, {"No.1", "100", ""}, {"No.2", "200", "41"}},
                           0x10),
                  1);
        ASSERT_EQ(CCrossList::No, 1);
        EXPECT_TRUE(C::Feedback().Empty());
        EXPECT_EQ(+Last().head.section_type, 0x11);
        EXPECT_STREQ(Last().blocks[1].name, "計画高2");
        EXPECT_EQ(+Last().rows[0].values[2], 45.0);
        EXPECT_EQ(+Last().rows[1].values[2], 0.0);
        EXPECT_EQ(+Last().rows[1].has_value[2], c.empty_flag);
        EXPECT_EQ(+Last().rows[0].values[0], 20.0) << "the ground heights stay";
        ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(+Last().rows[0].values[2], 40.0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(+Last().rows[0].values[2], 45.0);
    }

    // More rows than twice the stations handed over are refused.
    ASSERT_EQ(module.start(C::kLongChange), 1);
    Pick(0, 1);
    std::vector<SectionTextRow> many(7, SectionTextRow{"N", "1", "1"});
    const int beeps = Beeps();
    EXPECT_EQ(HandEdit(C::kLongChange, "x", many), 0);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(+Last().rows[0].values[2], 45.0);
}

}  // namespace section_test
