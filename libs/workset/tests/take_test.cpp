// Taking figures and texts into block 1: from the single-figure store by
// group and rectangle, multi-line texts into the sized slots, and from the
// display list by a window rectangle.
#include "pick_fixture.h"

namespace {

class TakeTest : public PickFixture {
protected:
    template <typename R>
    std::vector<int32_t> HeldIds() {
        std::vector<int32_t> ids;
        for (const R& r : Held<R>()) {
            const int32_t id = r.header.id;
            ids.push_back(id);
        }
        return ids;
    }
    // The id fields of the block-2 twins of a kind.
    std::vector<int32_t> TwinIds(int kind) {
        std::vector<std::vector<char>> one, two;
        EXPECT_TRUE(ReadAll(kind, &one, &two));
        std::vector<int32_t> ids;
        for (const auto& r : two) {
            int32_t id;
            std::memcpy(&id, r.data(), sizeof id);
            ids.push_back(id);
        }
        return ids;
    }
};

template <typename R>
R Id(R r, int32_t id) {
    r.header.id = id;
    return r;
}

DPT kLow{-20, -20}, kHigh{20, 20};

TEST_F(TakeTest, StoreFiguresByGroupLayerFilterAndRectangle) {
    CZemInfo::_tbl->group[1].angle = M_PI / 2;
    CWorkList::f_select.colour_on = 1;
    CWorkList::f_select.colour_count = 1;  // colour 0 only
    pick.Store(std::vector<PTDT>{
        Id(Pt(0, 1, 1), 10),           // inside
        Id(Pt(1, 1, 1), 11),           // another group
        Id(Pt(0, 1, 1, 2), 12),        // layer not editable
        Id([] { PTDT p = Pt(0, 2, 2); p.header.colour = 7; return p; }(), 13),  // filtered out
        Id(Pt(0, 30, 0), 14),          // outside
    });
    pick.Store(std::vector<LINE>{
        Id(Ln(0, -5, 0, 5, 0), 20),    // wholly inside
        Id(Ln(0, 0, 0, 40, 0), 21),    // crossing the edge
        Id(Ln(0, 30, 30, 40, 40), 22), // outside
    });
    pick.Store(std::vector<CIRL>{Id(Ci(0, 0, 0, 5), 30), Id(Ci(0, 20, 0, 5), 31)});
    pick.Store(std::vector<DAEN>{Id(El(0, 0, 0, 10, 6), 40), Id(El(0, 0, 40, 10, 6), 41)});
    struct Case {
        bool inside;
        bool swap;
        std::vector<int32_t> points, lines, circles, ellipses;
    } cases[] = {
        {false, false, {10}, {20, 21}, {30, 31}, {40}},
        {false, true, {10}, {20, 21}, {30, 31}, {40}},
        {true, false, {10}, {20}, {30}, {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inside ? "inside" : "touching") + (c.swap ? ", swapped" : ""));
        DPT a = c.swap ? kHigh : kLow, b = c.swap ? kLow : kHigh;
        EXPECT_EQ(c.inside ? pick.GetSngFigure2(0, &a, &b) : pick.GetSngFigure(0, &a, &b), 1);
        EXPECT_EQ(HeldIds<PTDT>(), c.points);
        EXPECT_EQ(HeldIds<LINE>(), c.lines);
        EXPECT_EQ(HeldIds<CIRL>(), c.circles);
        EXPECT_EQ(HeldIds<DAEN>(), c.ellipses);
    }
    // The twins hold the store positions of what was taken.
    EXPECT_EQ(TwinIds(1), (std::vector<int32_t>{0}));
    EXPECT_EQ(TwinIds(3), (std::vector<int32_t>{0}));

    // Group 1 is turned a quarter: its point (10, 0) is tested at (0, 10)
    // and held as stored.
    pick.Store(std::vector<PTDT>{Id(Pt(1, 10, 0), 50)});
    DPT a{-1, 9}, b{1, 11};
    EXPECT_EQ(pick.GetSngFigure(1, &a, &b), 1);
    const std::vector<PTDT> held = Held<PTDT>();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(+held[0].x, 10);
    EXPECT_EQ(+held[0].y, 0);
}

TEST_F(TakeTest, StoreTakingAcrossPagesAndSpill) {
    DPT a = kLow, b = kHigh;
    EXPECT_EQ(pick.GetSngFigure(0, &a, &b), 0);  // an empty store
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(CountOf(kind), 0);

    std::vector<PTDT> points;
    for (int i = 0; i < 250; ++i) points.push_back(Id(Pt(0, i % 10, 0), 1000 + i));
    pick.Store(points);
    EXPECT_EQ(pick.GetSngFigure(0, &a, &b), 1);
    EXPECT_EQ(CountOf(0), 250);  // beyond the window of 200: spilled
    const std::vector<int32_t> ids = HeldIds<PTDT>();
    const std::vector<int32_t> twins = TwinIds(0);
    ASSERT_EQ(ids.size(), 250u);
    for (int i = 0; i < 250; ++i) {
        ASSERT_EQ(ids[i], 1000 + i);
        ASSERT_EQ(twins[i], i);
    }

    // The 7th point taken alone: slot 0, its twin's id field 6.
    for (PTDT& p : points) p.x = 100;
    points[6].x = 0;
    pick.Store(points);
    EXPECT_EQ(pick.GetSngFigure(0, &a, &b), 1);
    EXPECT_EQ(HeldIds<PTDT>(), (std::vector<int32_t>{1006}));
    EXPECT_EQ(TwinIds(0), (std::vector<int32_t>{6}));
}

TEST_F(TakeTest, ATakeTheBufferCannotStoreIsReported) {
    pick.Store(std::vector<PTDT>{Pt(0, 0, 0)});
    work.FreeMemory();  // no section to store the page in
    DPT a = kLow, b = kHigh;
    EXPECT_EQ(pick.GetSngFigure(0, &a, &b), CWorkList::kPagingFailed);
    EXPECT_EQ(CountOf(0), 0);
}

TEST_F(TakeTest, FigureAndTextTakersLeaveEachOthersKinds) {
    pick.Store(std::vector<PTDT>{Id(Pt(0, 0, 0), 1)});
    pick.Store(std::vector<S_WORD>{Id(Tx(0, 0, 0, 10, 5), 2), Id(Tx(0, 15, 0, 10, 5), 3),
                                   Id(Tx(1, 0, 0, 10, 5), 4)});
    DPT a = kLow, b = kHigh;
    EXPECT_EQ(pick.GetSngWord(0, &a, &b), 1);
    EXPECT_EQ(HeldIds<S_WORD>(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(pick.GetSngWord2(0, &a, &b), 1);
    EXPECT_EQ(HeldIds<S_WORD>(), (std::vector<int32_t>{2}));
    EXPECT_EQ(pick.GetSngFigure(0, &a, &b), 1);
    EXPECT_EQ(HeldIds<S_WORD>(), (std::vector<int32_t>{2}));
    EXPECT_EQ(HeldIds<PTDT>(), (std::vector<int32_t>{1}));
    pick.Store(std::vector<S_WORD>{});
    EXPECT_EQ(pick.GetSngWord(0, &a, &b), 0);
    EXPECT_EQ(HeldIds<PTDT>(), (std::vector<int32_t>{1}));
    EXPECT_EQ(pick.GetSngData(0, &a, &b), 1);
}

// Two-line texts whose lines lie at y 30..40 and 10..20.
MTEXT TwoLines(int g, char* text, int32_t id) {
    MTEXT t{};
    const S_WORD box = Id(Tx(g, 0, 0, 10, 40), id);
    std::memcpy(&t.head, &box, sizeof(MTEXT_HEAD));
    t.head.height = 10;
    t.head.width = 5;
    t.head.text_bytes = static_cast<int32_t>(std::strlen(text));
    t.text = text;
    return t;
}

TEST_F(TakeTest, MultiLineTextsIntoTheSizedSlots) {
    char two[] = "AB\r\nCD";
    char none[] = "";
    std::vector<MTEXT> texts = {TwoLines(0, two, 1), TwoLines(0, none, 2), TwoLines(1, two, 3)};
    Use<CMtextList>(texts);
    // No slots: the text is not copied anywhere, and the shortfall says so.
    DPT a{-5, 5}, b{1000, 15};
    EXPECT_EQ(pick.GetMtext(0, &a, &b), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjMtext], 0);
    EXPECT_EQ(PickWork::MtextShortfall(), 1);

    OBJ_NO sizes{};
    sizes.no[kObjMtext] = 2;
    ASSERT_EQ(pick.AllocateObjMemory(&sizes), 1);
    auto* slots = static_cast<MTEXT*>(CWorkList::obj.blk1[kObjMtext]);
    // The second line touches: taken, with a buffer of its own.
    EXPECT_EQ(pick.GetMtext(0, &a, &b), 1);
    ASSERT_EQ(CWorkList::obj.num[kObjMtext], 1);
    EXPECT_EQ(PickWork::MtextShortfall(), 0);
    EXPECT_EQ(+slots[0].head.header.id, 1);
    const char* held = slots[0].text;
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, two);
    EXPECT_EQ(std::string(held, 6), "AB\r\nCD");
    // The first line sticks out of this one.
    DPT c{-5, -5}, d{1000, 25};
    EXPECT_EQ(pick.GetMtext2(0, &c, &d), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjMtext], 0);
    DPT e{-5, -5}, f{1000, 45};
    EXPECT_EQ(pick.GetMtext2(0, &e, &f), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjMtext], 1);

    // More texts than slots: the rest is left out and counted.
    texts[1] = TwoLines(0, two, 4);
    texts.push_back(TwoLines(0, two, 5));
    Use<CMtextList>(texts);
    EXPECT_EQ(pick.GetMtext(0, &a, &b), 1);
    EXPECT_EQ(CWorkList::obj.num[kObjMtext], 2);
    EXPECT_EQ(PickWork::MtextShortfall(), 1);
    EXPECT_EQ(+slots[1].head.header.id, 4);

    // Texts with the multi-line texts: 1 also with no single text.
    EXPECT_EQ(pick.GetWord(0, &a, &b), 1);
    CMtextList::No = 0;
    EXPECT_EQ(pick.GetWord(0, &a, &b), 0);
}

TEST_F(TakeTest, DisplayedFiguresOfEveryGroupInBaseCoordinates) {
    // Window (200, 140)-(220, 160) is base (-10, -11.5)-(10, 8.5).
    pick.Show(std::vector<LINE>{Id(Ln(0, 205, 150, 215, 150), 1), Id(Ln(1, 205, 145, 215, 145), 2),
                                Id(Ln(2, 205, 150, 215, 150), 3), Id(Ln(0, 205, 150, 215, 150, 2), 4),
                                Id(Ln(0, 205, 150, 300, 150), 5)});
    pick.Show(std::vector<PTDT>{Id(Pt(1, 210, 150), 6)});
    Hold(std::vector<LINE>{Ln(0, 0, 0, 0, 0)});
    std::memset(Entry(1, 100), 0x5A, sizeof(LINE));  // a block-2 twin to keep
    ASSERT_EQ(work.SaveOf(1), 0);
    DPT a{200, 140}, b{220, 160};
    EXPECT_EQ(pick.GetDspFigure(&a, &b), 1);
    EXPECT_EQ(HeldIds<LINE>(), (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(HeldIds<PTDT>(), (std::vector<int32_t>{6}));
    const LINE first = Held<LINE>()[0];
    EXPECT_DOUBLE_EQ(+first.x1, -5);
    EXPECT_DOUBLE_EQ(+first.y1, -1.5);
    std::vector<std::vector<char>> one, two;
    ASSERT_TRUE(ReadAll(1, &one, &two));
    EXPECT_EQ(two[0], std::vector<char>(sizeof(LINE), 0x5A));

    EXPECT_EQ(pick.GetDspFigure2(&a, &b), 1);
    EXPECT_EQ(HeldIds<LINE>(), (std::vector<int32_t>{1, 2}));
    pick.Show(std::vector<LINE>{});
    pick.Show(std::vector<PTDT>{});
    EXPECT_EQ(pick.GetDspFigure(&a, &b), 0);
    EXPECT_EQ(CountOf(1), 0);
}

TEST_F(TakeTest, DisplayedTextsInTheFrameOfTheFirstTextFound) {
    // Group 1 is shifted: base x + 50 shows where group 0's base x shows.
    CZemInfo::_tbl->group[1].origin_x = 50;
    std::vector<S_WORD> texts;
    for (int i = 0; i < 160; ++i) texts.push_back(Id(Shown(Tx(0, 100, 100, 5, 5)), i));
    texts[150] = Id(Shown(Tx(1, -52, -2, 4, 4)), 150);  // window (208, 146.5)-(212, 150.5)
    pick.Show(texts);
    DPT a{200, 140}, b{220, 160};
    EXPECT_EQ(pick.GetDspWord(&a, &b), 1);
    ASSERT_EQ(HeldIds<S_WORD>(), (std::vector<int32_t>{150}));
    EXPECT_NEAR(+Held<S_WORD>()[0].c4.x, -52, 1e-9);

    // The search takes a text that only crosses the window, also for the
    // inside taking: in group 1's frame nothing lies inside (text 151, off
    // the window, would lie inside group 0's frame).
    texts[150] = Id(Shown(Tx(1, -52, -2, 40, 4)), 150);
    texts[151] = Id(Shown(Tx(1, 0, 0, 4, 4)), 151);
    pick.Show(texts);
    EXPECT_EQ(pick.GetDspWord2(&a, &b), 0);
    EXPECT_EQ(pick.GetDspWord(&a, &b), 1);
    EXPECT_EQ(HeldIds<S_WORD>(), (std::vector<int32_t>{150}));
}

}  // namespace
