// The text search and replace (539, 540) driven through the module's
// binding on a recording surface, over one drawing holding a text with the
// string in each of the thirteen lists the search walks: the walk in list
// order with its beep after the last hit and its wrap, each replacement
// undone and redone, the check that the hit is still where it was found,
// the refusal of a text that outgrows its field, and the box of a grown
// text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "composite_scene.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "balloonset/balloonset.h"
#include "gridset/gridset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "platform/loaded_library.h"
#include "platform/ui.h"
#include "shared/tests/command_surface_fixture.h"
#include "signset/signset.h"
#include "text/text_search_command_register.h"

namespace text_search_command_test {

namespace {

constexpr HWND kWindow = 0x5e31;

class Committer : public CDrawData {
public:
    using CWorkList::ClearBuffer;
    using CWorkList::RecordMemoryFile;
    using CWorkList::SaveDataToList;
    using CSingleList::GetWord;
    using CSingleList::RenewWord;
};

void FreeLists() {
    CStreetList().FreeMemory();
    CSignList().FreeMemory();
    CObjectList().FreeMemory();
    CMtextList().FreeMemory();
    CMeasureList().FreeMemory();
    CLabelList().FreeMemory();
    CBalloonList().FreeMemory();
    CSurveyPtList().FreeMemory();
    CSheetFrameList().FreeMemory();
    CRebarDimList().FreeMemory();
    CRebarMarkList().FreeMemory();
    CRouteList().FreeMemory();
}

template <class T>
void SetText(T* text, const char* s) {
    std::memset(text->text, 0, sizeof text->text);
    std::strncpy(text->text, s, sizeof text->text - 1);
}

// The texts of the drawing, one per list, in the order the search walks
// them; each holds "Q" once.
const std::vector<std::pair<uint8_t, std::string>> kTexts = {
    {kTextInSingles, "sQ"},  {kTextInGrids, "gQ"},      {kTextInSigns, "iQ"},     {kTextInObjects, "oQ"},
    {kTextInMtexts, "mQ\r\nCD"}, {kTextInMeasures, "dQ"}, {kTextInLabels, "lQ"},  {kTextInBalloons, "bQ"},
    {kTextInSurveys, "vQ"},  {kTextInSheetFrame, "fQ"}, {kTextInRebarDims, "rQ"}, {kTextInRebarMarks, "kQ"},
    {kTextInRoads, "nQ"},
};

class TextSearchCommandTest : public CommandSurfaceTest {
protected:
    TextSearchCommandTest() : CommandSurfaceTest(kWindow, "/home/user/search.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        FreeLists();
        ResetTextSearchHooks();
        TextSearchDialogHooks().show = [this](int dialog) { shown.push_back(dialog); };
        TextSearchDialogHooks().hide = [this](int dialog) { hidden.push_back(dialog); };
        module = BindModule<CTextSearchCommand>();
        BuildDrawing();
        ClearUiRecord();
    }
    void TearDown() override {
        module.release();
        ResetTextSearchHooks();
        CWorkList::obj = OBJ_LST{};
        FreeLists();
        CommandSurfaceTest::TearDown();
    }

    // One text of every list, committed as a command commits them.
    void BuildDrawing() {
        composite_scene::Scene& s = scene;
        SetText(&s.sign.texts[0], "iQ");
        SetText(&s.blockText[0], "oQ");
        std::strcpy(s.mtextBuffer, "mQ\r\nCD");
        SetText(&s.measure.texts[0], "dQ");
        SetText(&s.label.text, "lQ");
        SetText(&s.balloon.text, "bQ");
        SetText(&s.surveyFigures[0].texts[0], "vQ");
        SetText(&s.frame->texts[0], "fQ");
        SetText(&s.barDimension.texts[0], "rQ");
        SetText(&s.barMark.texts[0], "kQ");
        SetText(&s.stations[0].label, "nQ");
        const int kinds[] = {kObjSign, kObjMtext, kObjMeasure, kObjLabel, kObjBalloon, kObjSurvey, kObjFrame,  kObjRebarDim, kObjRebarMark, kObjRoad};
        CWorkList::obj = OBJ_LST{};
        for (int k : kinds) {
            CWorkList::obj.num[k] = s.counts[k];
            CWorkList::obj.blk2[k] = s.records[k];
        }
        S_WORD single = composite_scene::TextAt<S_WORD>("sQ", -100, -20, 12, 6, RGB(1, 2, 3));
        CWorkList::data.word[100] = single;
        CWorkList::data.pos.count[kSingleTexts] = 1;
        Committer commit;
        commit.RecordMemoryFile();
        ASSERT_EQ(commit.SaveDataToList(), 1);
        CWorkList::obj = OBJ_LST{};
        commit.ClearBuffer();
        // A grid as its list makes it, its first axis mark given the text;
        // the placed block a master holding the text.
        B_STREET grid{};
        grid.mark_radius = 4;
        grid.pitch_line_offset = grid.overall_line_offset = 5;
        grid.x_pitch_count = grid.y_pitch_count = 1;
        grid.x_side = grid.y_side = 956;
        grid.x_pitches[0] = grid.y_pitches[0] = 60;
        const DPT origin{-150, 60};
        ASSERT_EQ(CStreetList().MakeStreet(&origin, &grid), 1);
        ASSERT_GT(CStreetList::data[0].text_count, 0);
        SetText(&CStreetList::data[0].texts[0], "gQ");
        OBJECT master{};
        std::strcpy(master.head.name, "TXT");
        master.head.x_scale = master.head.y_scale = 1;
        master.head.colour = -1;
        master.counts.text_count = 1;
        master.texts = s.blockText;
        LINK link{};
        link.head = master.head;
        ASSERT_EQ(CObjectList().MakeObject(&link, &master), 1);
        for (const auto& [code, text] : kTexts) EXPECT_EQ(TextOf(code), text) << +code;
        ASSERT_EQ(CUndoStack::UndoSteps(), 0);
    }

    // The text of the one element of list `code`, as it is stored.
    static std::string TextOf(uint8_t code) {
        switch (code) {
        case kTextInSingles: {
            S_WORD w{};
            Committer probe;
            return probe.GetWord(0, &w) == 1 ? std::string(w.text) : "?";
        }
        case kTextInGrids: return CStreetList::No > 0 ? CStreetList::data[0].texts[0].text : "?";
        case kTextInSigns: return CSignList::No > 0 ? CSignList::data[0].texts[0].text : "?";
        case kTextInObjects:
            return CObjectList::No > 0 && CObjectList::data[0].texts != nullptr ? CObjectList::data[0].texts[0].text
                                                                                 : "?";
        case kTextInMtexts:
            return CMtextList::No > 0 ? std::string(CMtextList::data[0].text, CMtextList::data[0].head.text_bytes)
                                      : "?";
        case kTextInMeasures: return CMeasureList::No > 0 ? CMeasureList::data[0].texts[0].text : "?";
        case kTextInLabels: return CLabelList::No > 0 ? CLabelList::data[0].text.text : "?";
        case kTextInBalloons: return CBalloonList::No > 0 ? CBalloonList::data[0].text.text : "?";
        case kTextInSurveys: return CSurveyPtList::No > 0 ? CSurveyPtList::data[0].figures[0].texts[0].text : "?";
        case kTextInSheetFrame: return CSheetFrameList::No > 0 ? CSheetFrameList::data[0].texts[0].text : "?";
        case kTextInRebarDims: return CRebarDimList::No > 0 ? CRebarDimList::data[0].texts[0].text : "?";
        case kTextInRebarMarks: return CRebarMarkList::No > 0 ? CRebarMarkList::data[0].texts[0].text : "?";
        case kTextInRoads: return CRouteList::No > 0 ? CRouteList::data[0].stations[0].label.text : "?";
        default: return "?";
        }
    }

    int Go(int kind, const char* find, const char* repl = "") {
        char payload[2 * kSearchTextBytes] = {};
        std::strcpy(payload, find);
        std::strcpy(payload + kSearchTextBytes, repl);
        DDE_BUF r = DialogRecord(CTextSearchCommand::RunningCommand(), CTextSearchCommand::kGo, payload,
                                 sizeof payload);
        r.kind = kind;
        return module.on_command(&r);
    }
    int Next(const char* find, const char* repl = "") { return Go(CTextSearchCommand::kKindSearch, find, repl); }
    int Replace(const char* find, const char* repl) { return Go(CTextSearchCommand::kKindReplace, find, repl); }

    composite_scene::Scene scene;
    std::vector<int> shown;
    std::vector<int> hidden;
};

// Each press of "次を検索" goes to the next list's text, in the search's
// list order and in any case of the letters; with one hit in each list the
// press after the last wraps round to the first.
TEST_F(TextSearchCommandTest, SearchWalksEveryListInOrderAndWraps) {
    ASSERT_EQ(module.start(CTextSearchCommand::kSearch), 1);
    EXPECT_EQ(shown, std::vector<int>{CTextSearchCommand::kSearch});
    EXPECT_EQ(Guide(), "検索する文字列を入力し「ＯＫ」ボタンを押してください。");
    for (const auto& [code, text] : kTexts) {
        SCOPED_TRACE(text);
        ASSERT_EQ(Next("q"), 1);
        EXPECT_EQ(CTextSearchCommand::Search().found, 1);
        EXPECT_EQ(CTextSearchCommand::Search().list, code);
        EXPECT_EQ(CTextSearchCommand::Search().state, CTextSearchCommand::kHitFramed);
    }
    Next("q");
    EXPECT_EQ(CTextSearchCommand::Search().list, kTextInSingles);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(CTextSearchCommand::Phase(), 2);
    // Nothing was changed by searching.
    for (const auto& [code, text] : kTexts) EXPECT_EQ(TextOf(code), text) << +code;
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// A string held by one text only: found, then one beep with nothing
// framed, then found again; the right button ends the run's cursor and a
// left click shows the dialog again.
TEST_F(TextSearchCommandTest, TheOnlyHitIsFoundThenBeepsThenFoundAgain) {
    ASSERT_EQ(module.start(CTextSearchCommand::kSearch), 1);
    ASSERT_EQ(Next("G"), 1);
    EXPECT_EQ(CTextSearchCommand::Search().list, kTextInGrids);
    EXPECT_EQ(CTextSearchCommand::Search().found, 1);
    Next("G");
    EXPECT_EQ(CTextSearchCommand::Search().found, 0);
    EXPECT_EQ(Beeps(), 1);
    Next("G");
    EXPECT_EQ(CTextSearchCommand::Search().found, 1);
    EXPECT_EQ(CTextSearchCommand::Search().list, kTextInGrids);
    EXPECT_EQ(Beeps(), 1);
    // A left click while a search runs does not show the dialog.
    Click(10, 10);
    EXPECT_EQ(shown.size(), 1u);
    RightClick(10, 10);
    EXPECT_EQ(CTextSearchCommand::Search().found, 0);
    EXPECT_EQ(CTextSearchCommand::Search().find_str[0], '\0');
    EXPECT_EQ(CTextSearchCommand::Phase(), 1);
    EXPECT_EQ(+CWorkList::data.mode, CTextSearchCommand::kSearch);
    Click(10, 10);
    EXPECT_EQ(shown.size(), 2u);
    // "ｷｬﾝｾﾙ" ends the command.
    SendRecord(CTextSearchCommand::kSearch, CTextSearchCommand::kRelease);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

// A hit's frame is drawn in the selection colour and taken off again in
// the background's when the next search finds nothing, and after a cancel.
TEST_F(TextSearchCommandTest, TheFrameOfAHitLeavesTheScreenWhenTheSearchGoesOn) {
    const uint32_t saved = CZemInfo::b_mode.selection_colour;
    CZemInfo::b_mode.selection_colour = 0x3366CC;
    auto lines = [this](COLORREF colour) {
        std::vector<std::vector<POINT>> out;
        for (const auto& p : surface.Log()) {
            if (p.kind == CRecordingSurface::Kind::Polyline && p.colour == colour) out.push_back(p.points);
        }
        return out;
    };
    auto same = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        }
        return true;
    };
    ASSERT_EQ(module.start(CTextSearchCommand::kSearch), 1);
    ASSERT_EQ(Next("L"), 1);
    const auto shown = lines(0x3366CC);
    ASSERT_GE(shown.size(), 4u);
    surface.Clear();
    Next("L");  // nothing more: a beep
    ASSERT_EQ(Beeps(), 1);
    const auto erased = lines(CDraw::BkColor);
    for (size_t i = shown.size() - 4; i < shown.size(); ++i) {
        bool found = false;
        for (const auto& e : erased) found = found || same(e, shown[i]);
        EXPECT_TRUE(found) << "side " << i;
    }
    ASSERT_EQ(Next("L"), 1);
    const auto again = lines(0x3366CC);
    ASSERT_GE(again.size(), 4u);
    surface.Clear();
    RightClick(10, 10);
    const auto cancelled = lines(CDraw::BkColor);
    for (size_t i = again.size() - 4; i < again.size(); ++i) {
        bool found = false;
        for (const auto& e : cancelled) found = found || same(e, again[i]);
        EXPECT_TRUE(found) << "side " << i;
    }
    CZemInfo::b_mode.selection_colour = saved;
}

// "変換" pressed at once replaces the first hit of each list in turn, each
// one undo step; undo gives every text back in the reverse order, redo
// replaces them again.
TEST_F(TextSearchCommandTest, EveryListsReplacementIsOneStepUndoneAndRedone) {
    ASSERT_EQ(module.start(CTextSearchCommand::kReplace), 1);
    EXPECT_EQ(Guide(), "変換対象文字列、変換後の文字列を入力し該当するボタンを押してください。");
    auto replaced = [](const std::string& text) {
        std::string s = text;
        s.replace(s.find('Q'), 1, "RR");
        return s;
    };
    for (size_t i = 0; i < kTexts.size(); ++i) {
        SCOPED_TRACE(kTexts[i].second);
        ASSERT_EQ(Replace("Q", "RR"), 1);
        EXPECT_EQ(CTextSearchCommand::Search().list, kTexts[i].first);
        EXPECT_EQ(CTextSearchCommand::Search().state, CTextSearchCommand::kHitReplaced);
        EXPECT_EQ(TextOf(kTexts[i].first), replaced(kTexts[i].second));
        EXPECT_EQ(CUndoStack::UndoSteps(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(Beeps(), 0);
    CUndoStack undo;
    for (size_t i = kTexts.size(); i-- > 0;) {
        SCOPED_TRACE(kTexts[i].second);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(TextOf(kTexts[i].first), kTexts[i].second);
    }
    for (size_t i = 0; i < kTexts.size(); ++i) {
        SCOPED_TRACE(kTexts[i].second);
        ASSERT_EQ(undo.Redo(), 1);
        // A placed block too, which the history places again from its
        // master, whose text is still the old one.
        EXPECT_EQ(TextOf(kTexts[i].first), replaced(kTexts[i].second));
    }
}

// Between two presses the hit may have gone: its list shortened, its text
// edited, its id changed by another command. The press then searches again
// and replaces the next hit; the old place is never written.
TEST_F(TextSearchCommandTest, AReplacementChecksTheHitIsStillThere) {
    struct Row {
        const char* name;
        const char* find;
        uint8_t hit_list;
        std::function<void()> change;
        uint8_t replaced_list;
    };
    const std::vector<Row> rows = {
        {"label deleted", "lQ", kTextInLabels, [] { CLabelList().Delete(0); }, 0},
        {"sign text edited", "iQ", kTextInSigns, [] { SetText(&CSignList::data[0].texts[0], "iX"); }, 0},
        {"grid mark's id changed", "gQ", kTextInGrids, [] { CStreetList::data[0].texts[0].header.id += 7; }, 0},
        {"single text renewed", "sQ", kTextInSingles,
         [] {
             Committer store;
             S_WORD w{};
             ASSERT_EQ(store.GetWord(0, &w), 1);
             SetText(&w, "sX");
             ASSERT_EQ(store.RenewWord(&w), 1);
         },
         0},
        {"mtext shortened", "mQ", kTextInMtexts, [] { CMtextList::data[0].head.text_bytes = 1; }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        ASSERT_EQ(module.start(CTextSearchCommand::kReplace), 1);
        ASSERT_EQ(Next("Q"), 1);
        // The first hit is the single text: go on to the row's list.
        while (CTextSearchCommand::Search().list != r.hit_list) ASSERT_EQ(Next("Q"), 1);
        r.change();
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(Replace("Q", "RR"), 1);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        EXPECT_NE(CTextSearchCommand::Search().list, r.hit_list);
        // Only the next hit has its text replaced.
        int changed = 0;
        for (const auto& [code, text] : kTexts) {
            const std::string now = TextOf(code);
            if (now.find("RR") != std::string::npos) ++changed;
            if (code == CTextSearchCommand::Search().list) {
                EXPECT_NE(now.find("RR"), std::string::npos);
            }
        }
        EXPECT_EQ(changed, 1);
        if (r.hit_list == kTextInSigns) {
            EXPECT_EQ(TextOf(kTextInSigns), "iX");
        }
    }
}

// A text that would outgrow its owner's field is refused with a beep and
// nothing changes; one byte less fits.
TEST_F(TextSearchCommandTest, ATextLongerThanItsFieldIsRefused) {
    struct Row {
        uint8_t list;
        size_t replacement;
        bool fits;
    };
    const std::vector<Row> rows = {
        {kTextInGrids, 18, true},   {kTextInGrids, 19, false},    // "g" + 18 = 19 bytes, the TEXT's most
        {kTextInSingles, 399, true}, {kTextInSingles, 400, false},  // "s" + 399 = 400, the S_WORD's most
        {kTextInLabels, 400, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.list) + " " + std::to_string(r.replacement));
        TearDown();
        SetUp();
        ASSERT_EQ(module.start(CTextSearchCommand::kReplace), 1);
        while (CTextSearchCommand::Search().found == 0 || CTextSearchCommand::Search().list != r.list)
            ASSERT_EQ(Next("Q"), 1);
        const std::string before = TextOf(r.list);
        const std::string longer(r.replacement, 'x');
        const int beeps = Beeps();
        Replace("Q", longer.c_str());
        if (r.fits) {
            EXPECT_EQ(TextOf(r.list), before.substr(0, 1) + longer);
            EXPECT_EQ(CUndoStack::UndoSteps(), 1);
            EXPECT_EQ(Beeps(), beeps);
        } else {
            EXPECT_EQ(TextOf(r.list), before);
            EXPECT_EQ(CUndoStack::UndoSteps(), 0);
            EXPECT_EQ(Beeps(), beeps + 1);
            // The hit stays framed; the next search goes on from it.
            EXPECT_EQ(CTextSearchCommand::Search().state, CTextSearchCommand::kHitFramed);
        }
    }
}

// The box of a grown text: corner 1 stays, a horizontal text grows to the
// right, a vertical one downwards, both turned by the text's angle.
TEST_F(TextSearchCommandTest, AGrownTextKeepsCornerOneAndGrowsAlongItsWriting) {
    struct Row {
        uint8_t flags;
        double angle;
        DPT c2, c3, c4;  // from corner 1, "sRR" of 6 mm cells and 1 mm spacing
    };
    const double h = 6;
    const double l = 3 * 6 + 2 * 1;
    const std::vector<Row> rows = {
        {0, 0, {l, 0}, {l, -h}, {0, -h}},
        {kTextVertical, 0, {0, -(3 * 6 + 2 * 1)}, {-6, -(3 * 6 + 2 * 1)}, {-6, 0}},
        {0, M_PI / 2, {0, l}, {h, l}, {h, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.flags) + " " + std::to_string(r.angle));
        TearDown();
        SetUp();
        Committer store;
        S_WORD w{};
        ASSERT_EQ(store.GetWord(0, &w), 1);
        w.header.flags = r.flags;
        w.angle = r.angle;
        w.height = 6;
        w.width = 6;
        w.spacing = 1;
        ASSERT_EQ(store.RenewWord(&w), 1);
        const DPT c1 = w.c1;
        ASSERT_EQ(module.start(CTextSearchCommand::kReplace), 1);
        ASSERT_EQ(Replace("Q", "RR"), 1);
        S_WORD after{};
        ASSERT_EQ(store.GetWord(0, &after), 1);
        EXPECT_STREQ(after.text, "sRR");
        const DPT a1 = after.c1, a2 = after.c2, a3 = after.c3, a4 = after.c4;
        EXPECT_DOUBLE_EQ(a1.x, c1.x);
        EXPECT_DOUBLE_EQ(a1.y, c1.y);
        EXPECT_NEAR(a2.x - c1.x, r.c2.x, 1e-9);
        EXPECT_NEAR(a2.y - c1.y, r.c2.y, 1e-9);
        EXPECT_NEAR(a3.x - c1.x, r.c3.x, 1e-9);
        EXPECT_NEAR(a3.y - c1.y, r.c3.y, 1e-9);
        EXPECT_NEAR(a4.x - c1.x, r.c4.x, 1e-9);
        EXPECT_NEAR(a4.y - c1.y, r.c4.y, 1e-9);
    }
}

// A multi-line text whose replacement holds the search string: each press
// replaces inside the same text, its buffer growing, and one undo gives
// the text before the last press back.
TEST_F(TextSearchCommandTest, AMultiLineTextGrowsWithEachPress) {
    ASSERT_EQ(module.start(CTextSearchCommand::kReplace), 1);
    while (CTextSearchCommand::Search().found == 0 || CTextSearchCommand::Search().list != kTextInMtexts)
        ASSERT_EQ(Next("Q"), 1);
    ASSERT_EQ(Replace("Q", "QQ"), 1);
    EXPECT_EQ(TextOf(kTextInMtexts), "mQQ\r\nCD");
    ASSERT_EQ(Replace("Q", "QQ"), 1);
    EXPECT_EQ(CTextSearchCommand::Search().list, kTextInMtexts);
    EXPECT_EQ(TextOf(kTextInMtexts), "mQQQ\r\nCD");
    EXPECT_EQ(CMtextList::data[0].text[CMtextList::data[0].head.text_bytes], '\0');
    // The box is as wide as the widest line and as high as its lines.
    CMtextList list;
    const MTEXT& m = CMtextList::data[0];
    const DPT c1 = m.head.c1, c2 = m.head.c2, c3 = m.head.c3;
    EXPECT_NEAR(c2.x - c1.x, list.GetWide(&m), 1e-9);
    EXPECT_NEAR(c2.y - c3.y, list.GetHeight(&m), 1e-9);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(TextOf(kTextInMtexts), "mQQ\r\nCD");
}

// The text search is loaded at the first search; one that cannot be loaded
// finds nothing, says why and beeps, and the command goes on. A process of
// its own (the suite's name): no earlier case may have loaded the search.
class TextSearchNotLoadedEndToEnd : public TextSearchCommandTest {};

TEST_F(TextSearchNotLoadedEndToEnd, ASearchTellsWhyAndFindsNothing) {
    const std::string empty = ::testing::TempDir() + "korvo-no-libraries/";
    korvo_loaded::SetLibraryFolderForTesting(empty);
    std::vector<std::string> told;
    SetMessageBoxHook([&told](HWND, const char* text, const char*, UINT) {
        told.push_back(text);
        return IDOK;
    });
    ASSERT_EQ(module.start(CTextSearchCommand::kSearch), 1);
    Next("G");
    SetMessageBoxHook({});
    korvo_loaded::SetLibraryFolderForTesting("");
    EXPECT_EQ(CTextSearchCommand::Search().found, 0);
    EXPECT_EQ(Beeps(), 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("文字列を検索するプログラムを読み込めません。"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("libtextsearch.so"), std::string::npos) << told[0];
    // The library found again, the next press finds the text.
    EXPECT_EQ(Next("G"), 1);
    EXPECT_EQ(CTextSearchCommand::Search().list, kTextInGrids);
}

}  // namespace

}  // namespace text_search_command_test
