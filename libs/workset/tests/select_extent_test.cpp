// The selection filter of the takes and the extent of block 1.
#include "pick_fixture.h"

namespace {

// Checks which figure and text headers pass the shared static filter CWorkList::f_select, and
// which box GetOutsideRect1 returns for the contents of block 1. The filter tests reset that
// static before they set criteria, then ask EnabledAttribute about headers built by hand. The
// extent test refills the equally shared CWorkList::obj for each drawing and compares both
// corners.
class SelectTest : public PickFixture {};

// Group and layer are narrowed to 16 bits, so arguments must fit; -3 keeps its sign. Fields not
// named here stay zero.
H_FIG Fig(uint8_t flag, int group, int layer, int32_t colour, uint8_t kind) {
    H_FIG h{};
    h.flag = flag;
    h.group = static_cast<int16_t>(group);
    h.layer = static_cast<int16_t>(layer);
    h.colour = colour;
    h.line_kind = kind;
    return h;
}

TEST_F(SelectTest, FilterByModeAndEnabledCriteria) {
    struct Case {
        const char* what;
        // Applied to a zeroed filter, so a setter that leaves mode alone runs in mode 0, where one
        // matching criterion is enough.
        void (*set)(SELECT_INFO&);
        H_FIG header;
        // Any other value goes to the two-argument form as the figure's kind code; the text is
        // then asked with 85.
        int code;  // 0: the plain form
        int figure;
        int text;  // the same criteria on a text header of that group, layer, colour
    } cases[] = {
        {"nothing enabled", [](SELECT_INFO& f) { f.mode = 1; }, Fig(0, 0, 0, 5, 1), 0, 1, 1},
        {"line kind: texts always pass",
         [](SELECT_INFO& f) {
             // Kind 4 is not in the list {3}, so the figure fails. The text passes although line
             // kind is the only criterion enabled.
             f.line_kind_on = 1;
             f.line_kind_count = 1;
             f.line_kinds[0] = 3;
         },
         Fig(0, 0, 0, 5, 4), 0, 0, 1},
        {"line kind in the list",
         [](SELECT_INFO& f) {
             f.line_kind_on = 1;
             f.line_kind_count = 1;
             f.line_kinds[0] = 3;
         },
         Fig(0, 0, 0, 5, 3), 0, 1, 1},
        {"all of colour and layer: the layer fails",
         [](SELECT_INFO& f) {
             // Mode 1 demands every enabled criterion: colour 5 is listed, but layer 0 is not in
             // {1}, so the result is 0. The next case has the same lists in mode 0 and passes on
             // colour alone.
             f.mode = 1;
             f.colour_on = f.layer_on = 1;
             f.colour_count = f.layer_count = 1;
             f.colours[0] = 5;
             f.layers[0] = 1;
         },
         Fig(0, 0, 0, 5, 1), 0, 0, 0},
        {"any of colour and layer",
         [](SELECT_INFO& f) {
             f.colour_on = f.layer_on = 1;
             f.colour_count = f.layer_count = 1;
             f.colours[0] = 5;
             f.layers[0] = 1;
         },
         Fig(0, 0, 0, 5, 1), 0, 1, 1},
        {"an enabled list of none matches nothing", [](SELECT_INFO& f) { f.group_on = 1; },
         Fig(0, 0, 0, 5, 1), 0, 0, 0},
        {"a store point asked as kind 81",
         [](SELECT_INFO& f) {
             // The header's flag is 0, so the match comes from the code 81 passed in. The text,
             // asked as 85, is not in the list.
             f.kind_on = 1;
             f.kind_count = 1;
             f.kinds[0] = 81;
         },
         Fig(0, 0, 0, 5, 1), 81, 1, 0},
        {"a wall's line keeps its own kind",
         [](SELECT_INFO& f) {
             // Flag 8 wins over the code 82 passed in, so a list holding just 82 does not match.
             f.kind_on = 1;
             f.kind_count = 1;
             f.kinds[0] = 82;
         },
         Fig(8, 0, 0, 5, 1), 82, 0, 0},
        {"a negative group matches with its sign",
         [](SELECT_INFO& f) {
             f.group_on = 1;
             f.group_count = 2;
             // The match sits in second place, so the search must go past the first entry as well
             // as compare signed values.
             f.groups[0] = 7;
             f.groups[1] = -3;
         },
         Fig(0, -3, 0, 5, 1), 0, 1, 1},
        {"a count beyond the list's capacity",
         [](SELECT_INFO& f) {
             f.colour_on = 1;
             f.colour_count = 30000;
             // Entries 0 to 18 stay zero, so the search has to reach index 19 to find colour 5.
             f.colours[19] = 5;
         },
         Fig(0, 0, 0, 5, 1), 0, 1, 1},
        {"an unknown mode passes nothing",
         [](SELECT_INFO& f) {
             f.mode = 2;
             f.colour_on = 1;
             f.colour_count = 1;
             f.colours[0] = 5;
         },
         Fig(0, 0, 0, 5, 1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setters fill in a few fields only; without this reset the lists and switches of the
        // previous case would still decide.
        CWorkList::f_select = SELECT_INFO{};
        c.set(CWorkList::f_select);
        H_WRD text{};
        text.kind = c.header.flag;
        text.group = c.header.group;
        text.layer = c.header.layer;
        text.colour = c.header.colour;
        if (c.code == 0) {
            EXPECT_EQ(pick.EnabledAttribute(&c.header), c.figure);
            EXPECT_EQ(pick.EnabledAttribute(&text), c.text);
        } else {
            EXPECT_EQ(pick.EnabledAttribute(c.code, &c.header), c.figure);
            EXPECT_EQ(pick.EnabledAttribute(85, &text), c.text);
        }
    }
}

TEST_F(SelectTest, KindListTakesNoMoreThanItsRoom) {
    CWorkList::f_select = SELECT_INFO{};
    // Codes 1 to kSelectKinds fill the list exactly. The checks below need 5 and 8 among them and
    // 128 beyond them.
    for (int k = 0; k < kSelectKinds; ++k) ASSERT_EQ(CWorkList::AddSelectKind(k + 1), 1);
    EXPECT_EQ(CWorkList::AddSelectKind(5), 1);  // already listed
    EXPECT_EQ(CWorkList::AddSelectKind(128), 0);  // no room: refused
    // Neither the repeated code nor the refused one changed the count or the last entry.
    EXPECT_EQ(CWorkList::f_select.kind_count, kSelectKinds);
    EXPECT_EQ(CWorkList::f_select.kinds[kSelectKinds - 1], kSelectKinds);
    // The refused code never reached the list: a steel column's figure
    // does not pass on kind.
    CWorkList::f_select.kind_on = 1;
    const H_FIG steel = Fig(128, 0, 0, 5, 1);
    EXPECT_EQ(pick.EnabledAttribute(&steel), 0);
    const H_FIG wall = Fig(8, 0, 0, 5, 1);
    EXPECT_EQ(pick.EnabledAttribute(&wall), 1);
}

TEST_F(SelectTest, ExtentOfBlockOne) {
    // The -1 values are markers: when there is nothing to measure the call returns 0 and leaves
    // the corners as they were.
    DPT lo{-1, -1}, hi{-1, -1};
    EXPECT_EQ(pick.GetOutsideRect1(&lo, &hi), 0);
    CWorkList::obj.num[kObjLink] = 1;  // insertion links alone are nothing
    EXPECT_EQ(pick.GetOutsideRect1(&lo, &hi), 0);
    CWorkList::obj.num[kObjLink] = 0;
    EXPECT_EQ(lo.x, -1);
    EXPECT_EQ(hi.y, -1);

    struct Case {
        const char* what;
        std::vector<PTDT> points;
        // An arc's box takes in its centre: from 45 to 135 degrees the curve itself stays above y
        // = 7.07, yet the expected lower edge is 0.
        std::vector<CIRL> circles;
        std::vector<DAEN> ellipses;
        DPT lo, hi;
    } cases[] = {
        {"one point", {Pt(0, 3, 4)}, {}, {}, {3, 4}, {3, 4}},
        {"a quarter arc", {}, {Ci(0, 0, 0, 10, 0, M_PI / 2)}, {}, {0, 0}, {10, 10}},
        {"an arc over the top, with its centre", {}, {Ci(0, 0, 0, 10, M_PI / 4, 3 * M_PI / 4)}, {},
         {-10 * M_SQRT1_2, 0}, {10 * M_SQRT1_2, 10}},
        {"a full circle and a point", {Pt(0, 30, 0)}, {Ci(0, 0, 0, 10)}, {}, {-10, -10}, {30, 10}},
        {"an ellipse tilted by 90 degrees", {}, {}, {[] {
             // Axes of 20 and 10 give half axes of 10 and 5. The quarter turn swaps them, so the
             // box reaches 5 in x and 10 in y.
             DAEN d = El(0, 0, 0, 20, 10);
             d.tilt = M_PI / 2;
             return d;
         }()},
         {-5, -10}, {5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        work.ClearBuffer();
        Hold(c.points);
        Hold(c.circles);
        Hold(c.ellipses);
        ASSERT_EQ(pick.GetOutsideRect1(&lo, &hi), 1);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
    }

    // An element widens the box of the single figures by its list's box.
    work.ClearBuffer();
    Hold(std::vector<PTDT>{Pt(0, 0, 0)});
    OBJ_NO sizes{};
    sizes.no[kObjMtext] = 1;
    ASSERT_EQ(pick.AllocateObjMemory(&sizes), 1);
    MTEXT& text = static_cast<MTEXT*>(CWorkList::obj.blk1[kObjMtext])[0];
    // The text box spans x from -5 to 7 and y from 2 to 9. Joined with the point at the origin,
    // only the lower y changes, to 0.
    const S_WORD box = Tx(0, -5, 2, 12, 7);
    std::memcpy(&text.head, &box, sizeof(MTEXT_HEAD));
    // The copy above overwrote the whole head with bytes of another type, so the text length must
    // be set after it.
    text.head.text_bytes = 0;
    // Allocation provides the slot but does not count it; the extent sees the element once the
    // count is raised.
    CWorkList::obj.num[kObjMtext] = 1;
    ASSERT_EQ(pick.GetOutsideRect1(&lo, &hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, -5);
    EXPECT_DOUBLE_EQ(lo.y, 0);
    EXPECT_DOUBLE_EQ(hi.x, 7);
    EXPECT_DOUBLE_EQ(hi.y, 9);
}

}  // namespace
