// Erasing what a take by rectangle copied: exactly the records block 1
// holds, found by id, whatever the rectangle and the variant.
#include "take_rect_fixture.h"

namespace {

class AreaEraseTest : public TakeRectFixture {
protected:
    // Kinds whose lists delete from records the case lends them (the
    // others delete only from what they allocated themselves).
    static constexpr int kKinds[] = {kObjStreet, kObjWall,    kObjPillar, kObjOpen,
                                     kObjSteel,  kObjMeasure, kObjKutai};

    // An element of `kind` drawn by the segment, known by the segment's id.
    void AddKnown(Lists& d, int kind, const LINE& s) {
        Add(d, kind, s);
    }
};


TEST_F(AreaEraseTest, EveryKindLosesWhatTheTakeCopiedAndNothingElse) {
    for (int kind : kKinds) {
        Lists d;
        AddKnown(d, kind, Id(Line(0, 2, 2, 8, 8), 1));                     // inside
        AddKnown(d, kind, Id(Line(0, 5, 5, 15, 5), 2));                    // crossing
        AddKnown(d, kind, Id(Line(0, 20, 20, 30, 30), 3));                 // outside
        AddKnown(d, kind, Id(Line(kOtherGroup, 2, 2, 8, 8), 4));           // another group
        AddKnown(d, kind, Id(Line(0, 2, 2, 8, 8, kLockedLayer), 5));       // a locked layer
        Install(d);

        // The inside take, then the erase of its touching form: the crossing
        // element, which that take left out, stays.
        ASSERT_EQ(take.GetZemData2(0, &lo, &hi), 1) << kind;
        EXPECT_EQ(take.RemoveInsideRect(&lo, &hi), 1);
        EXPECT_EQ(Left(kind), (std::vector<int32_t>{2, 3, 4, 5})) << kind;
        EXPECT_EQ(CWorkList::obj.num[kind], 1) << kind << ": the buffer stays as it was";

        ASSERT_EQ(take.GetZemData(0, &hi, &lo), 1) << kind;
        take.RemoveInsideFig(&lo, &hi);
        EXPECT_EQ(Left(kind), (std::vector<int32_t>{3, 4, 5})) << kind;
    }
}

TEST_F(AreaEraseTest, EmptyBufferDeletesNothing) {
    Lists d;
    AddKnown(d, kObjWall, Id(Line(0, 2, 2, 8, 8), 1));
    Install(d);
    pick.Store(std::vector<LINE>{Id(Ln(0, 1, 1, 2, 2), 7)});
    EXPECT_EQ(take.GetZemData(kOtherGroup, &lo, &hi), 0);
    take.RemoveInsideRect2(&lo, &hi);
    EXPECT_EQ(Left(kObjWall), (std::vector<int32_t>{1}));
    EXPECT_EQ(CSingleList::data.pos.count[1], 1);
}

TEST_F(AreaEraseTest, StoreFiguresAndTextsByTheirIds) {
    Lists d;
    Install(d);
    // Two lines alike but for their ids: one on a locked layer is not taken
    // and must survive although it lies where the taken one lies.
    pick.Store(std::vector<LINE>{Id(Ln(0, 1, 1, 2, 2, kLockedLayer), 10), Id(Ln(0, 50, 50, 60, 60), 11),
                                 Id(Ln(0, 1, 1, 2, 2), 12), Id(Ln(0, 3, 3, 4, 4), 13)});
    S_WORD text = Tx(0, 1, 1, 2, 1);
    text.header.id = 20;
    pick.Store(std::vector<S_WORD>{text});
    ASSERT_EQ(take.GetZemData(0, &lo, &hi), 1);
    take.RemoveInsideFig(&lo, &hi);
    ASSERT_EQ(CSingleList::data.pos.count[1], 2);
    std::vector<int32_t> left;
    for (int32_t i = 0; i < 2; ++i) {
        LINE l{};
        ASSERT_EQ(take.StoreLine(i, &l), 1);
        left.push_back(int32_t{l.header.id});
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(CSingleList::data.pos.count[4], 1);  // texts only by the Word forms
    take.RemoveInsideWord(&lo, &hi);
    EXPECT_EQ(CSingleList::data.pos.count[4], 0);
}

}  // namespace
