// The survey point module through its binding on the recording surface over
// the real survey list, work buffer and undo store: the frame (starts,
// guides, cancel, release, popup items), the plot of a point table with the
// group's axes and origin and its undo, the refusals of a plot that cannot
// be made, and the collection of positions from the drawing.
#include "civil/survey_point_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "civil/survey_plot.h"
#include "civil/survey_point_state.h"
#include "civil/survey_settings.h"
#include "civil/survey_work_file.h"
#include "civil/tests/survey_command_fixture.h"
#include "shared/command_shared.h"

namespace {

using survey_test::C;
using survey_test::kGroup;

TEST_F(SurveyCommandTest, EveryCommandStartsAndAnotherIdOrASearchWithoutSurveysIsRefused) {
    for (int id : {C::kCreate, C::kBatchChange, C::kTextMove, C::kSingleChange, C::kDeletePoint, C::kListTable,
                   C::kLeader, C::kCollect, C::kAngleDistance, C::kOpenTraverse, C::kRadialTraverse}) {
        EXPECT_EQ(module.start(id), 1) << id;
        EXPECT_EQ(C::Command(), id);
        EXPECT_EQ(C::Step(), C::kStepFirst);
        EXPECT_EQ(CWorkList::data.mode, id);
    }
    EXPECT_EQ(module.start(1005), 0);
    EXPECT_EQ(module.start(1015), 0);
    EXPECT_EQ(module.start(C::kSearch), 0);
}

TEST_F(SurveyCommandTest, AStartClearsWhatTheCommandBeforeCollected) {
    ASSERT_EQ(module.start(C::kCollect), 1);
    Click(100, 100);
    Click(200, 100);
    ASSERT_EQ(C::Collected(), 2);
    ASSERT_EQ(module.start(C::kCreate), 1);
    EXPECT_EQ(C::Collected(), 0);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    // 1003 shows its table at the start; 1011 only prepares it.
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(shown, std::vector<int>{1});
}

TEST_F(SurveyCommandTest, TheGuideFollowsTheCommandAndItsStep) {
    const struct {
        int id;
        int clicks;
        const char* guide;
    } cases[] = {
        {C::kCreate, 0, "パラメータを入力し「プロット」ボタンを押してください。"},
        {C::kCollect, 0, "測量点を左クリックで選択して下さい。"},
        {C::kCollect, 1, "測量点を左クリックで選択して下さい、選択が済んだら右ボタンを押してください。"},
        {C::kOpenTraverse, 0, "基準線の始点を左クリックで選択して下さい。"},
        {C::kDeletePoint, 0, "削除したい測量点を左クリックで選択してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(module.start(c.id), 1);
        for (int i = 0; i < c.clicks; ++i) Click(100 + 10 * i, 100);
        EXPECT_EQ(Guide(), c.guide);
    }
    // The search has no guide: the caller's text stays.
    CSurveyPtList list;
    PT_SRV p{};
    SRV_FIG f{};
    SURVEY one{};
    one.head.point_count = 1;
    one.points = &p;
    one.figures = &f;
    ASSERT_EQ(list.MakeSurvey(&one), 1);
    ASSERT_EQ(module.start(C::kSearch), 1);
    char text[200] = "kept";
    EXPECT_EQ(module.get_guide(text), 1);
    EXPECT_STREQ(text, "kept");
}

// Survey axes exchange the group's x and y and put the record's centre at
// the group's zero point with its components exchanged; mathematical axes
// keep their order. The group's low nibble stays.
TEST_F(SurveyCommandTest, APlotTurnsAndMovesTheGroupByItsButton) {
    const struct {
        int code;
        uint8_t flags;
        double origin_x, origin_y;
    } cases[] = {{C::kSurveyAxes, 0x11, -300, -200}, {C::kMathAxes, 0x01, -200, -300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(module.start(C::kCreate), 1);
        ASSERT_EQ(Plot(c.code, TwoPoints()), 1);
        EXPECT_EQ(+Group().flags, c.flags);
        EXPECT_NEAR(+Group().origin_x, c.origin_x, 1e-9);
        EXPECT_NEAR(+Group().origin_y, c.origin_y, 1e-9);
        EXPECT_FALSE(std::filesystem::exists(survey_work::Path())) << "the working file is removed";
    }
    ASSERT_EQ(CSurveyPtList::No, 2);
    const SURVEY& s = CSurveyPtList::data[1];
    EXPECT_EQ(+s.head.figure_group, kGroup);
    EXPECT_EQ(+s.head.point_count, 2);
    EXPECT_DOUBLE_EQ(+s.head.symbol_size, 200.0);  // the table's 2 mm in a group of 1:100
    EXPECT_DOUBLE_EQ(+s.head.char_width, 250.0);
    EXPECT_STREQ(s.points[0].name, "P1");
    EXPECT_EQ(+s.points[1].position.y, 40.0);
    EXPECT_EQ(+s.points[1].elevation, 0.0);
    EXPECT_NE(+s.head.id, 0);
    EXPECT_EQ(C::Step(), C::kStepFirst);
}

TEST_F(SurveyCommandTest, SixDigitCoordinatesKeepTheirMillimetres) {
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kSurveyAxes, {{"A", "123456.789", "-654321.012", "98.765", 1}}), 1);
    const PT_SRV& p = CSurveyPtList::data[0].points[0];
    EXPECT_EQ(+p.position.x, 123456.789);
    EXPECT_EQ(+p.position.y, -654321.012);
    EXPECT_EQ(+p.elevation, 98.765);
}

// The plot is one step with the group's entry: undone, the record goes and
// the group's axes and origin come back; redone, both come again.
TEST_F(SurveyCommandTest, UndoAndRedoTakeTheGroupWithTheRecord) {
    const GROUP_REC before = Group();
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kSurveyAxes, TwoPoints()), 1);
    const GROUP_REC after = Group();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CSurveyPtList::No, 0);
        EXPECT_EQ(std::memcmp(&Group(), &before, sizeof before), 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CSurveyPtList::No, 1);
        EXPECT_STREQ(CSurveyPtList::data[0].points[1].name, "P2");
        EXPECT_EQ(std::memcmp(&Group(), &after, sizeof after), 0);
    }
}

// A plot of many thousand points, built in pieces: every block is what
// the list's own Extend builds from its entry, its figures numbered on
// from the survey's id without a gap, and undo and redo give the record
// back as it was but for its new numbering.
TEST_F(SurveyCommandTest, APlotOfManyPointsHoldsWhatTheListBuildsAndComesBackWhole) {
    std::vector<SurveyTableRow> rows;
    for (int i = 0; i < 10000; ++i) {
        rows.push_back({"P" + std::to_string(i), std::to_string(i / 100), std::to_string(i % 100 * 0.5),
                        std::to_string(i % 7), static_cast<uint8_t>(1 + i % 18)});
    }
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kSurveyAxes, rows, survey_plot::kNamesShown), 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    const SURVEY& s = CSurveyPtList::data[0];
    const int32_t n = s.head.point_count;
    ASSERT_EQ(n, 10000);
    std::vector<SRV_FIG> built(static_cast<size_t>(n));
    SURVEY serial{s.head, s.points, built.data()};
    ASSERT_EQ(CSurveyPtList().Extend(&serial), 1);
    int32_t next = s.head.id;
    const auto numbered = [&next](auto* figures, uint8_t count, auto* expected) {
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(+figures[k].header.id, next);
            ++next;
            expected[k].header.id = figures[k].header.id;
        }
    };
    for (int32_t i = 0; i < n; ++i) {
        const SRV_FIG& b = s.figures[i];
        SRV_FIG& e = built[static_cast<size_t>(i)];
        numbered(b.points, b.point_count, e.points);
        numbered(b.lines, b.line_count, e.lines);
        numbered(b.circles, b.circle_count, e.circles);
        numbered(b.texts, b.text_count, e.texts);
        ASSERT_EQ(std::memcmp(&b, &e, sizeof b), 0) << "block " << i;
    }
    const std::vector<PT_SRV> points(s.points, s.points + n);
    const std::vector<SRV_FIG> figures(s.figures, s.figures + n);
    const SURVEY_HEAD head = s.head;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CSurveyPtList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CSurveyPtList::No, 1);
        // Put back in the list, the record is numbered again from a new id.
        const SURVEY& back = CSurveyPtList::data[0];
        SURVEY_HEAD expected_head = head;
        expected_head.id = back.head.id;
        EXPECT_EQ(std::memcmp(&back.head, &expected_head, sizeof head), 0);
        ASSERT_EQ(+back.head.point_count, n);
        EXPECT_EQ(std::memcmp(back.points, points.data(), sizeof(PT_SRV) * points.size()), 0);
        const int32_t shift = back.head.id - head.id;
        for (int32_t i = 0; i < n; ++i) {
            SRV_FIG e = figures[static_cast<size_t>(i)];
            for (int k = 0; k < e.point_count; ++k) e.points[k].header.id += shift;
            for (int k = 0; k < e.line_count; ++k) e.lines[k].header.id += shift;
            for (int k = 0; k < e.circle_count; ++k) e.circles[k].header.id += shift;
            for (int k = 0; k < e.text_count; ++k) e.texts[k].header.id += shift;
            ASSERT_EQ(std::memcmp(&back.figures[i], &e, sizeof e), 0) << "block " << i;
        }
    }
}

// A plot that cannot be made says why or beeps, and changes nothing: no
// record, no step, the group as it was, the table's file kept for the
// next try.
TEST_F(SurveyCommandTest, APlotThatCannotBeMadeChangesNothing) {
    const struct {
        const char* name;
        std::vector<SurveyTableRow> rows;
        double scale;
        bool settings;
        const char* message;  // its start; null: a beep
    } cases[] = {
        {"a coordinate that is no number", {{"P1", "10", "20", "", 3}, {"P2", "12,3a", "5", "", 3}}, 0.01, true,
         "2行目"},
        {"an elevation of nan", {{"P1", "10", "20", "nan", 3}}, 0.01, true, "1行目"},
        {"a group of scale 0", TwoPoints(), 0.0, true, nullptr},
        {"no rows", {}, 0.01, true, nullptr},
        {"no settings file", TwoPoints(), 0.01, false, "測点の設定ファイルを読めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearUiRecord();
        CZemInfo::_tbl->group[kGroup].scale_x = c.scale;
        const GROUP_REC before = Group();
        if (!c.settings) std::filesystem::remove(survey_settings::HomeFile());
        ASSERT_EQ(module.start(C::kCreate), 1);
        EXPECT_EQ(Plot(C::kSurveyAxes, c.rows), 0);
        EXPECT_EQ(CSurveyPtList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        EXPECT_EQ(std::memcmp(&Group(), &before, sizeof before), 0);
        EXPECT_TRUE(std::filesystem::exists(survey_work::Path()));
        if (c.message != nullptr) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].rfind(c.message, 0), 0u) << Messages()[0];
        } else {
            EXPECT_EQ(Beeps(), 1);
            EXPECT_TRUE(Messages().empty());
        }
        CZemInfo::_tbl->group[kGroup].scale_x = 0.01;
        B_SURVEY s{};
        std::string error;
        ASSERT_TRUE(survey_settings::Write(survey_settings::HomeFile(), s, &error));
    }
}

TEST_F(SurveyCommandTest, AWorkingFileThatCannotBeReadIsNamed) {
    ASSERT_EQ(module.start(C::kCreate), 1);
    const std::string path = survey_work::Path();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(13 + 100, '\x01');
    EXPECT_EQ(SendRecord(C::kCreate, C::kSurveyAxes, path.c_str(), path.size() + 1), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(path), std::string::npos);
    EXPECT_EQ(CSurveyPtList::No, 0);
}

// Three clicks collect three positions; the right button offers them to
// dialog 267 as PT_1 to PT_3 in metres, in survey axes (X north); the plot
// of that table puts every point where it was clicked and leaves the group
// as it was, whether the group had survey or mathematical axes and
// whichever button plots (901 after the dialog exchanged X and Y back).
TEST_F(SurveyCommandTest, CollectedPositionsArePlottedWhereTheyWereClicked) {
    const struct {
        uint8_t flags;
        int code;
        bool exchange;  // what 901 answered Yes writes
    } cases[] = {{0x01, C::kSurveyAxes, false},
                 {0x01, C::kMathAxes, true},
                 {0x11, C::kSurveyAxes, false},
                 {0x11, C::kMathAxes, true}};
    const DPT clicks[] = {{100, 100}, {300, 100}, {300, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << +c.flags << " code " << c.code);
        CZemInfo::_tbl->group[kGroup].flags = c.flags;
        const GROUP_REC before = Group();
        ASSERT_EQ(module.start(C::kCollect), 1);
        for (const DPT& p : clicks) MoveClick(static_cast<int>(p.x), static_cast<int>(p.y));
        ASSERT_EQ(C::Collected(), 3);
        RightClick(10, 10);
        ASSERT_EQ(loaded, survey_work::Path());
        EXPECT_EQ(C::Step(), C::kStepSecond);
        ASSERT_EQ(record.points.size(), 3u);
        EXPECT_EQ(+record.head.options, 0);
        EXPECT_DOUBLE_EQ(+record.head.symbol_size, 200.0);

        std::vector<SurveyTableRow> rows;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const PT_SRV& p = record.points[i];
            EXPECT_EQ(p.name, "PT_" + std::to_string(i + 1));
            EXPECT_EQ(+p.style, 3);
            char x[64], y[64];
            std::snprintf(x, sizeof x, "%.17g", c.exchange ? +p.position.y : +p.position.x);
            std::snprintf(y, sizeof y, "%.17g", c.exchange ? +p.position.x : +p.position.y);
            rows.push_back({p.name, x, y, "", p.style});
        }
        // Survey X grows up the screen: the third click, below the second,
        // has the smaller X and the same Y.
        EXPECT_LT(+record.points[2].position.x, +record.points[1].position.x);
        EXPECT_DOUBLE_EQ(+record.points[2].position.y, +record.points[1].position.y);

        const int made = CSurveyPtList::No;
        ASSERT_EQ(Plot(c.code, rows), 1);
        EXPECT_EQ(std::memcmp(&before, &Group(), sizeof before), 0) << "the group neither turned nor moved";
        ASSERT_EQ(CSurveyPtList::No, made + 1);
        const SURVEY& s = CSurveyPtList::data[made];
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const DPT shown = command_shared::ToWindow(s.figures[i].position, kGroup);
            EXPECT_NEAR(shown.x, clicks[i].x, 1e-6);
            EXPECT_NEAR(shown.y, clicks[i].y, 1e-6);
        }
        EXPECT_EQ(C::Step(), C::kStepFirst);
    }
    // A new collection starts a new file.
    Click(100, 100);
    std::vector<DPT> positions;
    ASSERT_TRUE(survey_work::ReadPositions(survey_work::Path(), &positions));
    EXPECT_EQ(positions.size(), 1u);
}

TEST_F(SurveyCommandTest, TheRightButtonCancelsAndEscReleases) {
    ASSERT_EQ(module.start(C::kCollect), 1);
    RightClick(10, 10);
    EXPECT_TRUE(loaded.empty()) << "nothing collected: a cancel";
    EXPECT_EQ(shown, std::vector<int>{0});
    EXPECT_EQ(CWorkList::data.mode, C::kCollect);
    EXPECT_EQ(SendRecord(C::kCreate, C::kRelease), 1);
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_EQ(shown, (std::vector<int>{0, 0}));
}

TEST_F(SurveyCommandTest, ThePopupResetsOrFinishes) {
    ASSERT_EQ(module.start(C::kCollect), 1);
    EXPECT_EQ(module.on_popup(C::kPopupFinish), 1);
    EXPECT_TRUE(loaded.empty());
    Click(100, 100);
    EXPECT_EQ(module.on_popup(C::kPopupBack), 1);
    EXPECT_EQ(C::Collected(), 1);
    EXPECT_EQ(module.on_popup(C::kPopupFinish), 1);
    EXPECT_EQ(C::Step(), C::kStepSecond);
    EXPECT_EQ(module.on_popup(C::kPopupReset), 1);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_EQ(module.on_popup(570), 0);
}

// 1009, 1010 and 1012 show dialog 276 at their start and at a click
// before "ＯＫ"; its form moves them to their picks with the sizes kept; a
// form that cannot be read is named and the command waits as it was; a
// cancel forgets the sizes and hides the dialog.
TEST_F(SurveyCommandTest, TheTextCommandsTakeTheirSettingsBeforeThePicks) {
    int prepared_text = 0;
    std::vector<int> text_shown;
    struct Unbind {
        ~Unbind() {
            SurveyHooks().prepare_text = nullptr;
            SurveyHooks().show_text = nullptr;
        }
    } unbind;
    SurveyHooks().prepare_text = [&] { ++prepared_text; };
    SurveyHooks().show_text = [&](int mode) { text_shown.push_back(mode); };
    const struct {
        int id;
        const char* picking;
    } cases[] = {{C::kListTable, "左クリックで測量点を選択してください。"},
                 {C::kLeader, "測量点を左クリックで選択してください。"},
                 {C::kAngleDistance, "測量点から始点を左クリックで選択してください。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        prepared_text = 0;
        text_shown.clear();
        ASSERT_EQ(module.start(c.id), 1);
        EXPECT_EQ(prepared_text, 1);
        EXPECT_EQ(Guide(), "パラメータを入力し「ＯＫ」ボタンを押してください。");
        Click(50, 50);
        EXPECT_EQ(text_shown, std::vector<int>{1});

        const std::string path = survey_work::Path();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(19, '\0');
        EXPECT_EQ(SendRecord(c.id, C::kSurveyAxes, path.c_str(), path.size() + 1), 0);
        ASSERT_FALSE(Messages().empty());
        EXPECT_NE(Messages().back().find(path), std::string::npos);
        EXPECT_EQ(C::Step(), C::kStepFirst);

        ASSERT_TRUE(survey_work::WriteTextSettings(path, {1, 2.5, 4.0}));
        ASSERT_EQ(SendRecord(C::kLeader, C::kSurveyAxes, path.c_str(), path.size() + 1), 1);
        EXPECT_EQ(C::Step(), C::kStepSecond);
        EXPECT_EQ(C::TextSettings().font, 1);
        EXPECT_EQ(C::TextSettings().width, 2.5);
        EXPECT_EQ(C::TextSettings().height, 4.0);
        EXPECT_EQ(Guide(), c.picking);
        EXPECT_FALSE(std::filesystem::exists(path));

        RightClick(5, 5);
        EXPECT_EQ(C::Step(), C::kStepFirst);
        EXPECT_EQ(C::TextSettings().width, 0.0);
        EXPECT_EQ(text_shown.back(), 0);
    }
    // A command without texts takes no text settings.
    prepared_text = 0;
    ASSERT_EQ(module.start(C::kDeletePoint), 1);
    EXPECT_EQ(prepared_text, 0);
    const std::string path = survey_work::Path();
    ASSERT_TRUE(survey_work::WriteTextSettings(path, {0, 3, 3}));
    EXPECT_EQ(SendRecord(C::kDeletePoint, C::kSurveyAxes, path.c_str(), path.size() + 1), 0);
}

}  // namespace

namespace survey_pick_test {

using survey_test::C;

using survey_test::SurveyPickTest;

// A point is found by its symbol or its name; a record by its symbols
// only. The marks come off when the cursor leaves.
TEST_F(SurveyPickTest, TheHoversFindPointsAndRecords) {
    ThreePoints();
    ASSERT_EQ(module.start(C::kDeletePoint), 1);
    MoveTo(OnName(1));
    EXPECT_EQ(C::Record(), 0);
    EXPECT_EQ(C::Point(), 1);
    EXPECT_EQ(C::Feedback().Count(), 1);
    Move(5, 5);
    EXPECT_EQ(C::Record(), -1);
    EXPECT_TRUE(C::Feedback().Empty());
    ASSERT_EQ(module.start(C::kBatchChange), 1);
    MoveTo(OnName(1));
    EXPECT_EQ(C::Record(), -1);
    MoveTo(OnPoint(2));
    EXPECT_EQ(C::Record(), 0);
}

// The hover rules points out in base coordinates before it turns their
// figures to the window. Whatever the group's turn, exchange and scale,
// no pixel about the three points finds a symbol or a name that the rule
// put out of reach, and the rule does put the far points out.
TEST_F(SurveyPickTest, TheReachNeverRulesOutAPointTheWindowTestFinds) {
    ThreePoints();
    struct Case {
        const char* name;
        double angle;
        bool exchange;
        double scale_x, scale_y;
    };
    const Case cases[] = {
        {"as plotted", 0.0, false, 0.01, 0.01},
        {"turned", 0.6, false, 0.01, 0.01},
        {"exchanged and turned back", -2.0, true, 0.01, 0.01},
        {"scaled apart in x and y", 0.3, false, 0.004, 0.01},
    };
    const GROUP_REC plotted = Group();
    // The window zoomed out so that a point's symbol and name fit in a few
    // hundred pixels; the rates put back however the case ends.
    struct Rates {
        double x = CZemInfo::xRate[kGroup], y = CZemInfo::yRate[kGroup];
        ~Rates() { CZemInfo::xRate[kGroup] = x, CZemInfo::yRate[kGroup] = y; }
    } const rates;
    CZemInfo::xRate[kGroup] = rates.x / 8;
    CZemInfo::yRate[kGroup] = rates.y / 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GROUP_REC& g = CZemInfo::_tbl->group[kGroup];
        g = plotted;
        g.angle = c.angle;
        g.scale_x = c.scale_x;
        g.scale_y = c.scale_y;
        if (c.exchange) g.flags = static_cast<uint8_t>(g.flags ^ 0x10);
        CZemInfo zem;
        int found = 0, ruled_out = 0;
        // Every pixel about each point's symbol and name.
        for (int around = 0; around < 3; ++around) {
            const POINT a = OnPoint(around), b = OnName(around);
            const LONG x1 = std::min(a.x, b.x) - 20, x2 = std::max(a.x, b.x) + 20;
            const LONG y1 = std::min(a.y, b.y) - 20, y2 = std::max(a.y, b.y) + 20;
            ASSERT_LT(x2 - x1, 200);
            ASSERT_LT(y2 - y1, 200);
            for (LONG y = y1; y <= y2; ++y) {
                for (LONG x = x1; x <= x2; ++x) {
                    const POINT at{x, y};
                    survey_module::PickReach reach(zem, at);
                    for (int i = 0; i < 3; ++i) {
                        const SRV_FIG& f = CSurveyPtList::data[0].figures[i];
                        const bool hit = survey_module::ItemHit(zem, at, f, true);
                        const bool may = reach.MayHit(f, true);
                        found += hit ? 1 : 0;
                        ruled_out += may ? 0 : 1;
                        if (hit && !may) {
                            ADD_FAILURE() << "point " << i << " at " << x << ", " << y;
                            return;
                        }
                    }
                }
            }
        }
        EXPECT_GT(found, 0);
        EXPECT_GT(ruled_out, found);
    }
}

TEST_F(SurveyPickTest, APointDeletedIsOneStepUndoneAndRedone) {
    ThreePoints();
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(module.start(C::kDeletePoint), 1);
    const POINT at = OnPoint(1);
    MoveTo(at);
    Click(at.x, at.y);
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P3"}));
    EXPECT_EQ(C::Record(), -1);
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CSurveyPtList::No, 1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CSurveyPtList::No, 1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P3"}));
    }
}

// The record picked is shown selected and handed to the table; the plot
// replaces it in the current pen's group, and one undo gives back the old
// record and the group as the pick found them.
TEST_F(SurveyPickTest, ABatchChangeReplacesThePickedRecord) {
    ThreePoints();
    const GROUP_REC before = Group();
    ASSERT_EQ(module.start(C::kBatchChange), 1);
    const POINT at = OnPoint(0);
    MoveTo(at);
    Click(at.x, at.y);
    EXPECT_EQ(C::Step(), C::kStepSecond);
    ASSERT_EQ(loaded, survey_work::Path());
    EXPECT_EQ(record.points.size(), 3u);
    EXPECT_EQ(C::Feedback().Count(), 1) << "the record shows selected";
    EXPECT_EQ(Guide(), "パラメータを変更して「プロット」ボタンを押してください。");

    ASSERT_EQ(Plot(C::kSurveyAxes, {{"Q1", "100", "200", "", 1}}), 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Q1"});
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_EQ(C::Step(), C::kStepFirst);
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CSurveyPtList::No, 1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
        EXPECT_EQ(std::memcmp(&Group(), &before, sizeof before), 0);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Names(), std::vector<std::string>{"Q1"});
    }
}

TEST_F(SurveyPickTest, ACancelTakesTheSelectionOffAndTheRecordStays) {
    ThreePoints();
    ASSERT_EQ(module.start(C::kBatchChange), 1);
    const POINT at = OnPoint(0);
    MoveTo(at);
    Click(at.x, at.y);
    ASSERT_EQ(C::Step(), C::kStepSecond);
    RightClick(5, 5);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_EQ(CSurveyPtList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// 1007: the point clicked goes to dialog 275 as the record form of one
// point; its change form replaces the point's name, symbol, coordinates and
// elevation (its name text stays where it was), one undo step. A change the
// module cannot take beeps and changes nothing.
TEST_F(SurveyPickTest, ASingleChangeReplacesThePointItWasGiven) {
    ThreePoints();
    SurveyRecordForm given;
    SurveyHooks().load_change = [&given](const std::string& path) {
        return survey_work::ReadRecord(path, true, &given);
    };
    ASSERT_EQ(module.start(C::kSingleChange), 1);
    const POINT at = OnPoint(1);
    MoveTo(at);
    Click(at.x, at.y);
    ASSERT_EQ(given.points.size(), 1u);
    EXPECT_STREQ(given.points[0].name, "P2");
    EXPECT_EQ(+given.head.point_count, 3) << "the head still counts the whole record";
    EXPECT_EQ(C::Step(), C::kStepSecond);
    const DPT anchor = CSurveyPtList::data[0].figures[1].texts[0].c1;

    const auto change = [this](const SurveyChange& c) {
        EXPECT_TRUE(survey_work::WriteChange(survey_work::Path(), c));
        const std::string path = survey_work::Path();
        return SendRecord(C::kSingleChange, C::kSurveyAxes, path.c_str(), path.size() + 1);
    };
    const SurveyChange refused[] = {{5, std::string(49, 'N'), "1", "2", "3"}, {5, "Q", "abc", "2", "3"},
                                    {5, "Q", "1", "2", "nan"}, {0, "Q", "1", "2", "3"}};
    for (const SurveyChange& c : refused) {
        SCOPED_TRACE(c.name + " " + c.x + " " + c.z);
        EXPECT_EQ(change(c), 0);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    }
    EXPECT_EQ(Beeps(), 4);

    ASSERT_EQ(change({5, "Q2", "25.5", "21", ""}), 1);
    const PT_SRV& p = CSurveyPtList::data[0].points[1];
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "Q2", "P3"}));
    EXPECT_EQ(+p.style, 5);
    EXPECT_EQ(+p.position.x, 25.5);
    EXPECT_EQ(+p.elevation, 0.0);
    EXPECT_EQ(+CSurveyPtList::data[0].figures[1].texts[0].c1.x, anchor.x) << "the name stays where it was";
    EXPECT_EQ(C::Step(), C::kStepFirst);
    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "Q2", "P3"}));
    }
}

}  // namespace survey_pick_test
