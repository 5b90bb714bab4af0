// The data count: one drawing of every element kind, counted against hand
// counts, and the dialog's pairs filled and emptied per choice.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "app_dialog_fixture.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "dialogs/data_count_dlg.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/controls.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "singleset/singleset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace {

// The lists point at the case's records until it ends; every list not
// filled is empty.
class CountFixture {
public:
    CountFixture() {
        // Each of these lists has its data pointer and count saved before it is cleared, so the
        // hand counts see only what a case puts in. A list that is filled later must be named
        // here, because Use saves nothing itself.
        EmptyLists<CPillarList, CWallList, CArcObjList, CSteelList, CSignList, COpenwallList, CHatchingList,
                   CObjectList, CMeasureList, CStairList, CKutaiList, CMtextList, CSplineList, CPolyList, CLabelList,
                   CBalloonList, CIsoLineList, CSurveyPtList, CCrossList, CSheetFrameList, CRebarList, CRebarDimList,
                   CRebarMarkList, CClosoidList, CRouteList>();
        // The grid list is emptied through its count alone. Its records stay where they are, and
        // FillEveryKind saves the one it overwrites.
        const int32_t grids = CStreetList::No;
        restore_.push_back([grids] { CStreetList::No = grids; });
        CStreetList::No = 0;
        const POS pos = CSingleList::data.pos;
        restore_.push_back([pos] { CSingleList::data.pos = pos; });
        // Only the counts are zeroed. The rest of pos keeps its values, and the copy taken above
        // puts the whole of it back.
        std::memset(CSingleList::data.pos.count, 0, sizeof CSingleList::data.pos.count);
    }
    // The undo steps run newest first, so each one meets the state its own save left behind. They
    // run in the destructor's body, while the members they read, such as grid_, still exist.
    ~CountFixture() {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
    }

    // Lends the vector's own storage to the list, without a copy. The vector must therefore
    // outlive the list's use of it and must not grow afterwards, since a reallocation would leave
    // List::data dangling. That is why the records are members, sized before this call.
    template <typename List, typename T>
    void Use(std::vector<T>& records) {
        List::data = records.data();
        List::No = static_cast<int32_t>(records.size());
    }

    // Every kind, with figure counts that the hand counts below add up.
    void FillEveryKind() {
        // These plain figures belong to no element. They appear under choice 1 without an element
        // count, and they also enter the total.
        int32_t* single = CSingleList::data.pos.count;
        single[kSinglePoints] = 3;
        single[kSingleLines] = 250;
        single[kSingleCircles] = 2;
        single[kSingleEllipses] = 1;
        single[kSingleTexts] = 2;

        // Record 0 of the grids is changed in place, so its contents are saved rather than a
        // pointer. Call FillEveryKind once per fixture: a second call would save the already
        // filled grid over the original, and the vertex vectors would grow by another set.
        grid_ = std::make_unique<STREET>(CStreetList::data[0]);
        restore_.push_back([this] { CStreetList::data[0] = *grid_; });
        STREET& g = CStreetList::data[0];
        g.point_count = 2, g.line_count = 7, g.circle_count = 3, g.text_count = 4;
        CStreetList::No = 1;

        pillars_.resize(2);
        // Figures are added up over all the records of a kind: 8 + 4 = 12 lines and 0 + 1 = 1
        // circle for the two pillars.
        pillars_[0].line_count = 8, pillars_[1].line_count = 4, pillars_[1].circle_count = 1;
        Use<CPillarList>(pillars_);
        walls_.resize(1);
        walls_[0].line_count = 8, walls_[0].circle_count = 2;
        Use<CWallList>(walls_);
        fittings_.resize(1);
        fittings_[0].counts = {2, 1};
        Use<CArcObjList>(fittings_);
        steels_.resize(1);
        steels_[0].counts = {12, 2};
        Use<CSteelList>(steels_);
        signs_.resize(1);
        signs_[0].counts = {2, 1, 1};
        Use<CSignList>(signs_);
        openings_.resize(1);
        // No circles are set here, yet choice 8 expects a circle row showing 0. A row that a kind
        // uses stays visible at zero and is not emptied.
        openings_[0].line_count = 8;
        Use<COpenwallList>(openings_);
        hatchings_.resize(1);
        hatchings_[0].point_count = 1, hatchings_[0].line_count = 2, hatchings_[0].circle_count = 3;
        hatchings_[0].ellipse_count = 1;
        Use<CHatchingList>(hatchings_);

        // Block A holds a polyline of 5 vertices, a label and a balloon.
        blockPoly_.count = 5;
        blockLabel_ = std::make_unique<LABEL>();
        blockLabel_->leader_count = 3;
        blockLabel_->arrow.point_count = 1, blockLabel_->arrow.line_count = 2;
        blockBalloon_ = std::make_unique<BALLOON>();
        blockBalloon_->leader_count = 3;
        blockBalloon_->arrow.line_count = 2, blockBalloon_->arrow.circle_count = 1;
        blocks_.resize(2);
        // Lines of the two blocks: 2 + 2 of their own, 4 from the polyline, 4 from the label and 4
        // from the balloon make the 16 expected under choice 10. Circles: 1 + 1 of their own and 2
        // from the balloon make 4. The point of the label's arrow raises the points from 1 to 2.
        blocks_[0].counts = OBJ_COUNT{1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0};
        blocks_[0].polylines = &blockPoly_;
        blocks_[0].labels = blockLabel_.get();
        blocks_[0].balloons = blockBalloon_.get();
        blocks_[1].counts = OBJ_COUNT{0, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0};
        Use<CObjectList>(blocks_);

        measures_.resize(1);
        measures_[0].point_count = 2, measures_[0].line_count = 5, measures_[0].text_count = 1;
        Use<CMeasureList>(measures_);
        stairs_.resize(1);
        stairs_[0].line_count = 2;
        Use<CStairList>(stairs_);
        bodies_.resize(1);
        bodies_[0].line_count = 4, bodies_[0].circle_count = 1;
        Use<CKutaiList>(bodies_);

        mtexts_.resize(2);
        // The size includes the closing null: 3 + 2 + 5 characters and the terminator make 11
        // bytes. A multi-line text counts once per text line, so these two records give 2 + 1 = 3
        // texts.
        mtexts_[0].head.text_bytes = sizeof twoLines_;
        mtexts_[0].text = twoLines_;
        mtexts_[1].head.text_bytes = sizeof oneLine_;
        mtexts_[1].text = oneLine_;
        Use<CMtextList>(mtexts_);
        splines_.resize(3);
        // The type splits the curves into the two rows of choice 15: the two records left alone
        // fall in the first row, this one in the second.
        splines_[2].type = 1;
        Use<CSplineList>(splines_);
        polys_.resize(3);
        // A polyline of n vertices counts n - 1 lines, giving 4 + 1 + 0 = 5. The one without
        // vertices checks that an empty polyline adds 0 and not -1, while it still counts as an
        // element.
        polys_[0].count = 5, polys_[1].count = 2, polys_[2].count = 0;
        Use<CPolyList>(polys_);

        labels_.resize(1);
        // Three leader points make 2 lines, and the arrow adds its own 2 lines and 1 point. Choice
        // 17 therefore expects 4 lines, 1 point and the label's single text.
        labels_[0].leader_count = 3;
        labels_[0].arrow.point_count = 1, labels_[0].arrow.line_count = 2;
        Use<CLabelList>(labels_);
        balloons_.resize(1);
        balloons_[0].leader_count = 3;
        // The arrow brings one circle and the balloon itself another, hence 2 circles under choice
        // 18. The lines are 2 from the leader and 2 from the arrow.
        balloons_[0].arrow.line_count = 2, balloons_[0].arrow.circle_count = 1;
        Use<CBalloonList>(balloons_);

        // Flags 0, 0, 1, 0 after the first vertex: 2 lines and an arc; a
        // spline piece counts nothing.
        const uint8_t arcFlags[] = {0, 0, 0, 1, 0};
        for (uint8_t f : arcFlags) arcVertices_.push_back(CONTOUR_VERTEX{f, {0, 0}});
        const uint8_t splineFlags[] = {0, 2, 0};
        for (uint8_t f : splineFlags) splineVertices_.push_back(CONTOUR_VERTEX{f, {0, 0}});
        contours_.resize(2);
        // The four vertices after the first give only three figures, so the arc takes up two of
        // them. The second contour adds no figure but is still an element, which makes the element
        // count 2.
        contours_[0].head.vertex_count = 5, contours_[0].vertices = arcVertices_.data();
        contours_[1].head.vertex_count = 3, contours_[1].vertices = splineVertices_.data();
        Use<CIsoLineList>(contours_);

        surveyFigures_ = std::make_unique<SRV_FIG[]>(2);
        surveyFigures_[0].point_count = 1, surveyFigures_[0].line_count = 1, surveyFigures_[0].text_count = 1;
        surveyFigures_[1].point_count = 1, surveyFigures_[1].line_count = 2, surveyFigures_[1].circle_count = 1;
        surveyFigures_[1].text_count = 1;
        surveys_.resize(1);
        // The head's point count is also the length of the figures array, and the figures of both
        // entries are summed: 1 + 2 = 3 lines and 1 + 1 = 2 texts.
        surveys_[0].head.point_count = 2, surveys_[0].figures = surveyFigures_.get();
        Use<CSurveyPtList>(surveys_);

        sections_.resize(1);
        SECTION& s = sections_[0];
        s.line_count = 2, s.table_line_count = 3, s.text_count = 1, s.table_text_count = 1;
        // Only a used block counts: 2 + 3 + 4 = 9 lines and 1 + 1 + 2 = 4 texts. The unused one
        // carries counts of 9 so that including it by mistake would show in the result.
        s.blocks[0].used = 1, s.blocks[0].line_count = 4, s.blocks[0].text_count = 2;
        s.blocks[1].used = 0, s.blocks[1].line_count = 9, s.blocks[1].text_count = 9;
        Use<CCrossList>(sections_);

        // Building the vector at its size and moving it in needs no copy or move of a PAPER_FRAME,
        // which resize would require of the type.
        frames_ = std::vector<PAPER_FRAME>(1);
        frames_[0].line_count = 1, frames_[0].text_count = 1;
        Use<CSheetFrameList>(frames_);
        barItems_ = std::make_unique<RCB_ITEM[]>(2);
        barItems_[0].point_count = 1, barItems_[0].line_count = 2;
        barItems_[1].line_count = 1, barItems_[1].circle_count = 1;
        bars_.resize(1);
        bars_[0].line_count = 7;  // the frame: no element figure
        // The figures of a bar element come from its items: 2 + 1 = 3 lines, 1 point and 1 circle.
        // The 7 set above must not appear in them.
        bars_[0].item_count = 2, bars_[0].items = barItems_.get();
        Use<CRebarList>(bars_);
        barDims_.resize(1);
        barDims_[0].point_count = 2, barDims_[0].line_count = 3, barDims_[0].circle_count = 1;
        barDims_[0].text_count = 1;
        Use<CRebarDimList>(barDims_);
        barMarks_.resize(1);
        barMarks_[0].line_count = 1, barMarks_[0].circle_count = 1, barMarks_[0].text_count = 1;
        Use<CRebarMarkList>(barMarks_);
        clothoids_.resize(1);
        // Three points along the curve are joined by 2 lines, the only row choice 26 shows.
        clothoids_[0].head.point_count = 3;
        Use<CClosoidList>(clothoids_);
        roads_.resize(1);
        // The road has no choice of its own among the cases, but it does count as an element in
        // the total.
        roads_[0].head.station_count = 4;
        Use<CRouteList>(roads_);
    }

private:
    template <typename... Lists>
    void EmptyLists() {
        (Empty<Lists>(), ...);
    }
    template <typename List>
    void Empty() {
        // The pointer and count are captured by value, since the statics they come from are
        // overwritten right below.
        auto* data = List::data;
        const int32_t no = List::No;
        restore_.push_back([data, no] {
            List::data = data;
            List::No = no;
        });
        List::data = nullptr;
        List::No = 0;
    }

    std::vector<std::function<void()>> restore_;
    std::unique_ptr<STREET> grid_;
    std::vector<PILLAR> pillars_;
    std::vector<WALL> walls_;
    std::vector<ARCOBJ> fittings_;
    std::vector<STEEL> steels_;
    std::vector<SIGN> signs_;
    std::vector<OPEN> openings_;
    std::vector<HATCH> hatchings_;
    POLY blockPoly_{};
    std::unique_ptr<LABEL> blockLabel_;
    std::unique_ptr<BALLOON> blockBalloon_;
    std::vector<OBJECT> blocks_;
    std::vector<MEASURE> measures_;
    std::vector<STAIR> stairs_;
    std::vector<KUTAI> bodies_;
    char twoLines_[11] = "two\r\nlines";
    char oneLine_[2] = "x";
    std::vector<MTEXT> mtexts_;
    std::vector<SPLN> splines_;
    std::vector<POLY> polys_;
    std::vector<LABEL> labels_;
    std::vector<BALLOON> balloons_;
    std::vector<CONTOUR_VERTEX> arcVertices_, splineVertices_;
    std::vector<CONTOUR> contours_;
    std::unique_ptr<SRV_FIG[]> surveyFigures_;
    std::vector<SURVEY> surveys_;
    std::vector<SECTION> sections_;
    std::vector<PAPER_FRAME> frames_;
    std::unique_ptr<RCB_ITEM[]> barItems_;
    std::vector<RCBONE> bars_;
    std::vector<RCBMSR> barDims_;
    std::vector<RCBSIGN> barMarks_;
    std::vector<CLOSOID> clothoids_;
    std::vector<ROAD> roads_;
};

// Zero cannot mark an empty pair, because a count of 0 is a value that is shown. No real count is
// negative.
constexpr int64_t kEmpty = -1;  // the pair is shown empty

// The rows stand in display order. Those past the end of the vector are expected to be empty, so a
// case lists only the rows its choice uses.
struct Expected {
    int choice;
    int64_t block;
    std::vector<std::pair<const char*, int64_t>> rows;  // label null: empty
};

// A failed ASSERT leaves only this helper, so the remaining choices are still compared. The trace
// names the choice in each failure.
void ExpectView(const DataCountView& view, const Expected& e) {
    SCOPED_TRACE(kDataCountChoiceNames[e.choice]);
    if (e.block == kEmpty) {
        EXPECT_EQ(view.block.label, nullptr);
    } else {
        ASSERT_NE(view.block.label, nullptr);
        EXPECT_STREQ(view.block.label, "ブロック");
        EXPECT_EQ(view.block.value, e.block);
    }
    for (size_t i = 0; i < 6; ++i) {
        if (i >= e.rows.size() || e.rows[i].first == nullptr) {
            EXPECT_EQ(view.rows[i].label, nullptr) << "row " << i;
            continue;
        }
        ASSERT_NE(view.rows[i].label, nullptr) << "row " << i;
        EXPECT_STREQ(view.rows[i].label, e.rows[i].first) << "row " << i;
        EXPECT_EQ(view.rows[i].value, e.rows[i].second) << "row " << i << " " << e.rows[i].first;
    }
}

TEST(DataCountTest, EveryChoiceOverADrawingOfEveryKindMatchesTheHandCounts) {
    CountFixture drawing;
    drawing.FillEveryKind();
    // The element counts of choices 2 to 26 add up to 33, and the road makes the 34 of the total.
    // The figure rows of the total are not a plain sum of the others: the points below add up to
    // 16, against 13 in the first case.
    const Expected cases[] = {
        {0, 34, {{"点", 13}, {"線", 359}, {"円", 25}, {"楕円", 3}, {"曲線", 4}, {"文字", 26}}},
        {1, kEmpty, {{"点", 3}, {"線", 250}, {"円", 2}, {"楕円", 1}, {"文字", 2}}},
        {2, 1, {{"点", 2}, {"線", 7}, {"円", 3}, {"文字", 4}}},
        {3, 2, {{"線", 12}, {"円", 1}}},
        {4, 1, {{"線", 8}, {"円", 2}}},
        {5, 1, {{"線", 2}, {"円", 1}}},
        {6, 1, {{"線", 12}, {"円", 2}}},
        {7, 1, {{"線", 2}, {"円", 1}, {"文字", 1}}},
        {8, 1, {{"線", 8}, {"円", 0}}},
        {9, 1, {{"点", 1}, {"線", 2}, {"円", 3}, {"楕円", 1}}},
        // Own figures plus the polyline (4), label (2 + 2) and balloon
        // (2 + 2, circles 1 + 1) held in block A.
        {10, 2, {{"点", 2}, {"線", 16}, {"円", 4}, {"楕円", 1}, {"曲線", 1}, {"文字", 4}}},
        {11, 1, {{"点", 2}, {"線", 5}, {"円", 0}, {"文字", 1}}},
        {12, 1, {{"点", 0}, {"線", 2}, {"円", 0}}},
        {13, 1, {{"点", 0}, {"線", 4}, {"円", 1}}},
        {14, 2, {{"文字", 3}}},
        {15, 3, {{"ｽﾌﾟﾗｲﾝ", 2}, {"ﾍﾞﾝｾﾞ", 1}}},
        {16, 3, {{"線", 5}}},
        {17, 1, {{"点", 1}, {"線", 4}, {"円", 0}, {"文字", 1}}},
        {18, 1, {{"点", 0}, {"線", 4}, {"円", 2}, {"文字", 1}}},
        {19, 2, {{"線", 2}, {"円弧", 1}}},
        {20, 1, {{"点", 2}, {"線", 3}, {"円", 1}, {"文字", 2}}},
        {21, 1, {{"線", 9}, {"文字", 4}}},
        {22, 1, {{"線", 1}, {"文字", 1}}},
        {23, 1, {{"点", 1}, {"線", 3}, {"円", 1}}},
        {24, 1, {{"点", 2}, {"線", 3}, {"円", 1}, {"文字", 1}}},
        {25, 1, {{"線", 1}, {"円", 1}, {"文字", 1}}},
        {26, 1, {{"線", 2}}},
    };
    for (const Expected& e : cases) ExpectView(CountDrawingData(e.choice), e);
    // An index just past the last choice gives a view with every pair empty. The 0 in the
    // expectation only picks a valid name for the trace.
    ExpectView(CountDrawingData(kDataCountChoices), {0, kEmpty, {}});
}

// With every list at a null pointer and a count of 0, the total still shows all its pairs, each
// with the value 0.
TEST(DataCountTest, EmptyDrawingCountsZeroEverywhere) {
    CountFixture drawing;
    ExpectView(CountDrawingData(0), {0, 0, {{"点", 0}, {"線", 0}, {"円", 0}, {"楕円", 0}, {"曲線", 0}, {"文字", 0}}});
}

using DataCountDialogTest = AppDialogTest;

TEST_F(DataCountDialogTest, OpensOnTheTotalAndEmptiesThePairsAChoiceDoesNotUse) {
    CountFixture drawing;
    drawing.FillEveryKind();
    struct Shown {
        std::string labels[7], values[7];
    };
    // Slot 0 takes the element pair and slots 1 to 6 the rows, so row i of the view is found at i
    // + 1.
    const auto read = [](const CDialog& d) {
        Shown s;
        s.labels[0] = DialogItemText(d, CDataCountDlg::kBlockLabel);
        s.values[0] = DialogItemText(d, CDataCountDlg::kBlockValue);
        for (int i = 0; i < 6; ++i) {
            s.labels[i + 1] = DialogItemText(d, CDataCountDlg::kRowLabels[i]);
            s.values[i + 1] = DialogItemText(d, CDataCountDlg::kRowValues[i]);
        }
        return s;
    };
    std::vector<Shown> shown;
    int items = 0;
    // The answer is set up before DoModal, which blocks until the dialog ends. The readings are
    // collected in shown and compared only afterwards.
    AnswerNextDialog(kDataCountTemplate, [&](CDialog& dialog) {
        auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(CDataCountDlg::kChoiceList));
        ASSERT_NE(list, nullptr);
        items = list->GetCount();
        EXPECT_EQ(list->GetCurSel(), 0);
        shown.push_back(read(dialog));
        // The order matters: choice 10 fills all six rows, then 3 uses two and 26 one, so text
        // left over from an earlier choice would be seen.
        for (int choice : {10, 3, 26}) {
            ControlInput pick;
            pick.kind = ControlInput::Kind::kSelect;
            pick.index = choice;
            ASSERT_TRUE(ApplyControlInput(list->GetSafeHwnd(), pick));
            shown.push_back(read(dialog));
        }
        PressDialogKey(dialog, 0, VK_ESCAPE);
    });
    CDataCountDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(items, kDataCountChoices);
    // The comparisons index shown directly, so they run only if the opening state and all three
    // choices were read.
    ASSERT_EQ(shown.size(), 4u);
    const std::string total[7][2] = {{"ブロック", "34"}, {"点", "13"},  {"線", "359"}, {"円", "25"},
                                      {"楕円", "3"},      {"曲線", "4"}, {"文字", "26"}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shown[0].labels[i], total[i][0]);
        EXPECT_EQ(shown[0].values[i], total[i][1]);
    }
    // "柱" after "シンボル": only the element count, lines and circles.
    const std::string pillars[7][2] = {{"ブロック", "2"}, {"線", "12"}, {"円", "1"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}};
    const std::string clothoids[7][2] = {{"ブロック", "1"}, {"線", "2"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shown[2].labels[i], pillars[i][0]) << i;
        EXPECT_EQ(shown[2].values[i], pillars[i][1]) << i;
        EXPECT_EQ(shown[3].labels[i], clothoids[i][0]) << i;
        EXPECT_EQ(shown[3].values[i], clothoids[i][1]) << i;
    }
    // Choice 10 was read first after the total, and slot 2 is its second row, the lines.
    EXPECT_EQ(shown[1].values[2], "16");
}

}  // namespace
