// The rectangle cut-out: what does not lie wholly inside is taken, and
// exactly that is erased; locked layers and inactive groups are left alone.
#include "take_rect_fixture.h"

namespace {

class OutsideTest : public TakeRectFixture {
protected:
    static constexpr int kInactiveGroup = 3;
    void SetUp() override {
        TakeRectFixture::SetUp();
        CZemInfo::_tbl->group[kInactiveGroup].flags = 0;
    }
    // Inside, crossing, outside, outside on a locked layer, outside in an
    // inactive group, with the ids 1 to 5.
    static std::vector<LINE> Segments() {
        return {Id(Line(0, 2, 2, 8, 8), 1), Id(Line(0, 5, 5, 15, 5), 2), Id(Line(0, 20, 20, 30, 30), 3),
                Id(Line(0, 20, 20, 30, 30, kLockedLayer), 4), Id(Line(kInactiveGroup, 20, 20, 30, 30), 5)};
    }
    void AddAll(Lists& d, int kind) {
        for (const LINE& s : Segments()) {
            Add(d, kind, s);
            // Here a label and a balloon answer by their own header.
            if (kind == kObjLabel) d.labels.back().header = s.header;
            if (kind == kObjBalloon) d.balloons.back().header = s.header;
            if (kind == kObjMeasure) {
                d.measures.back().texts[0].header.group = s.header.group;
                d.measures.back().texts[0].header.layer = s.header.layer;
            }
        }
    }
};

TEST_F(OutsideTest, EveryKindTakesCrossingAndOutsideButNothingLocked) {
    for (int kind : kTableKinds) {
        Lists d;
        AddAll(d, kind);
        Install(d);
        EXPECT_EQ(take.GetOutsideExtent(&hi, &lo), 1);
        EXPECT_EQ(CWorkList::obj.num[kind], 2) << kind;
        EXPECT_EQ(CWorkList::TakeShortfall(), 0) << kind;
        EXPECT_EQ(take.SlotsOf(kind, 1), 2) << kind << ": sized by the rule the take follows";
        if (kind == kObjObject) {
            EXPECT_EQ(CWorkList::obj.num[kObjLink], 2);
        }
    }
}

TEST_F(OutsideTest, ErasesExactlyWhatWasTaken) {
    // Kinds whose lists delete from records the case lends them.
    for (int kind : {kObjStreet, kObjWall, kObjPillar, kObjOpen, kObjSteel, kObjMeasure, kObjKutai}) {
        Lists d;
        AddAll(d, kind);
        Install(d);
        take.GetOutsideExtent(&lo, &hi);
        take.RemoveOutsideRect(&lo, &hi);
        EXPECT_EQ(Left(kind), (std::vector<int32_t>{1, 4, 5})) << kind;
    }
}

TEST_F(OutsideTest, StoreFiguresOfEveryGroupButLockedOnes) {
    Lists d;
    Install(d);
    std::vector<LINE> lines = Segments();
    lines.push_back(Id(Line(kOtherGroup, 20, 20, 30, 30), 6));
    lines.push_back(Id(Line(0, 0, 0, 10, 10), 7));  // ends on the corners: inside
    pick.Store(lines);
    ASSERT_EQ(take.GetOutsideExtent(&lo, &hi), 1);
    std::vector<int32_t> taken;
    for (const LINE& l : Held<LINE>()) taken.push_back(int32_t{l.header.id});
    EXPECT_EQ(taken, (std::vector<int32_t>{2, 3, 6}));

    take.RemoveOutsideRect(&lo, &hi);
    std::vector<int32_t> left;
    for (int32_t i = 0; i < CSingleList::data.pos.count[1]; ++i) {
        LINE l{};
        ASSERT_EQ(take.StoreLine(i, &l), 1);
        left.push_back(int32_t{l.header.id});
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int32_t>{1, 4, 5, 7}));

    ASSERT_EQ(take.GetInsideExtent(&lo, &hi), 1);
    taken.clear();
    for (const LINE& l : Held<LINE>()) taken.push_back(int32_t{l.header.id});
    EXPECT_EQ(taken, (std::vector<int32_t>{1, 7}));
}

TEST_F(OutsideTest, OneFigureWhollyInsideKeepsAnElement) {
    Lists d;
    d.walls = {Wall({Line(0, 5, 5, 15, 5), Line(0, 2, 2, 3, 3)}),      // stays
               Wall({Line(0, 5, 5, 15, 5), Line(0, -5, 5, 5, 5)}),     // both cross
               Wall({})};                                               // nothing to keep it
    d.walls[1].lines[0].header.id = 2;
    d.walls[2].circle_count = 0;
    Install(d);
    take.GetOutsideExtent(&lo, &hi);
    ASSERT_EQ(CWorkList::obj.num[kObjWall], 2);
    EXPECT_EQ(V(Taken<WALL>(kObjWall, 0).lines[0].header.id), 2);
    EXPECT_EQ(V(Taken<WALL>(kObjWall, 1).line_count), 0);
}

}  // namespace
