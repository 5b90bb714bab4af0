// The transformed copy of the work buffer's composite objects: every kind
// copied into block 2, moved, given the new group and layer, scaled about
// the base point and turned about it.
#include <cmath>
#include <cstring>

#include "copy_fixture.h"

namespace copy_test {

namespace composite_transform_test {
namespace {

constexpr double kPi = 3.14159265358979323846;
const DPT kBase{10.0, 20.0};

template <typename T>
T& As(char* record) {
    return *reinterpret_cast<T*>(record);
}

int Transform(Copier& work, int group, int layer, double fx, double fy, double angle, double dx, double dy) {
    DPT base = kBase;
    return DrawDataAccess::RenewObjList(work, &base, group, layer, fx, fy, angle, dx, dy);
}

class CompositeTransformTest : public CopyTest {};

// Scaled by (2, 3) about the base point after the move; every figure takes
// the valid group and layer.
TEST_F(CompositeTransformTest, EveryKindIsMovedGivenTheGroupAndLayerAndScaled) {
    for (const KindCase& c : KindCases()) {
        Pair pair(work, c);
        ASSERT_EQ(Transform(work, 2, 3, 2.0, 3.0, 0.0, 1.0, 2.0), 1);
        pair.ExpectPositions(
            [](DPT a, Mode mode, DPT* want) {
                if (mode == kMoveOnly) return false;
                if (mode == kMetres) {  // scaled as the millimetres it stands for
                    const DPT mm{a.x * 1000.0 + 1.0, a.y * 1000.0 + 2.0};
                    *want = DPT{(kBase.x + (mm.x - kBase.x) * 2.0) / 1000.0,
                                (kBase.y + (mm.y - kBase.y) * 3.0) / 1000.0};
                } else if (mode == kStays) {
                    *want = a;
                } else if (mode == kNoScale) {
                    *want = DPT{a.x + 1.0, a.y + 2.0};
                } else {
                    *want = DPT{kBase.x + (a.x + 1.0 - kBase.x) * 2.0, kBase.y + (a.y + 2.0 - kBase.y) * 3.0};
                }
                return true;
            },
            1e-9);
        pair.ExpectAttributes(2, 3);
        pair.ExpectOwnArrays();
    }
}

// A quarter turn about the base point after the move; a bitmap keeps its
// orientation. Group and layer -1 keep the copied ones.
TEST_F(CompositeTransformTest, EveryKindIsTurnedAboutTheBasePoint) {
    for (const KindCase& c : KindCases()) {
        Pair pair(work, c);
        ASSERT_EQ(Transform(work, -1, -1, 1.0, 1.0, kPi / 2, 1.0, 2.0), 1);
        pair.ExpectPositions(
            [](DPT a, Mode mode, DPT* want) {
                if (mode == kMoveOnly) return false;
                if (mode == kMetres) {  // turned as the millimetres it stands for
                    const DPT mm{a.x * 1000.0 + 1.0, a.y * 1000.0 + 2.0};
                    *want = DPT{(kBase.x - (mm.y - kBase.y)) / 1000.0, (kBase.y + (mm.x - kBase.x)) / 1000.0};
                    return true;
                }
                const DPT moved{a.x + 1.0, a.y + 2.0};
                if (mode == kStays) {
                    *want = a;
                } else if (mode == kNoTurn) {
                    *want = moved;
                } else {
                    *want = DPT{kBase.x - (moved.y - kBase.y), kBase.y + (moved.x - kBase.x)};
                }
                return true;
            },
            1e-9);
        pair.ExpectAttributes(0, 1);
    }
}

// A whole turn turns nothing, but the angles that always take the angle
// get 2π; a group or layer equal to the table's count is ignored.
TEST_F(CompositeTransformTest, AWholeTurnTurnsNothingButAddsToTheAnglesThatAlwaysTakeIt) {
    for (const KindCase& c : KindCases()) {
        Pair pair(work, c);
        ASSERT_EQ(Transform(work, kGroups, kLayers, 1.0, 1.0, 2 * kPi, 1.0, 2.0), 1);
        pair.ExpectPositions([](DPT a, Mode mode, DPT* want) {
            const double f = mode == kMetres ? 0.001 : mode == kStays ? 0.0 : 1.0;
            *want = DPT{a.x + f, a.y + 2.0 * f};
            return true;
        });
        pair.ExpectAttributes(0, 1);
    }
    struct Angle {
        KindCase kind;
        size_t offset;  // of the angle in the record
    };
    const Angle angles[] = {
        {{"grid", kObjStreet, 0}, offsetof(STREET, param) + offsetof(B_STREET, angle)},
        {{"steel member", kObjSteel, 0}, offsetof(STEEL, param) + offsetof(B_STEEL, angle)},
        {{"block", kObjObject, 0}, offsetof(OBJECT, head) + offsetof(OBJ_PARAM, angle)},
        {{"block insertion", kObjLink, 0}, offsetof(LINK, head) + offsetof(OBJ_PARAM, angle)},
    };
    for (const Angle& a : angles) {
        Pair pair(work, a.kind);
        const double before = 0.25;
        std::memcpy(pair.Record(1) + a.offset, &before, sizeof before);
        ASSERT_EQ(Transform(work, -1, -1, 1.0, 1.0, 2 * kPi, 0.0, 0.0), 1);
        double after;
        std::memcpy(&after, pair.Record(2) + a.offset, sizeof after);
        EXPECT_DOUBLE_EQ(after, before + 2 * kPi) << a.kind.name;
    }
}

// Fields that scale with one factor, and the angles made anew from the
// turned figures.
TEST_F(CompositeTransformTest, SizesTakeTheirFactorAndAnglesFollowTheTurnedFigures) {
    {
        Pair pair(work, KindCase{"wall", kObjWall, 0});
        WALL& one = As<WALL>(pair.Record(1));
        one.param.thickness = 100.0;
        one.param.offset = 50.0;
        ASSERT_EQ(Transform(work, -1, -1, 2.0, 3.0, 0.0, 0.0, 0.0), 1);
        const WALL& two = As<WALL>(pair.Record(2));
        EXPECT_DOUBLE_EQ(two.param.thickness, 300.0);
        EXPECT_DOUBLE_EQ(two.param.offset, 150.0);
    }
    {
        Pair pair(work, KindCase{"pillar", kObjPillar, 0});
        PILLAR& one = As<PILLAR>(pair.Record(1));
        one.param.size_x = 10.0;
        one.param.size_y = 20.0;
        one.param.offset_x = 1.0;
        one.param.offset_y = 2.0;
        // The second slot's first line runs along x.
        one.outline[1].lines[0].x1 = 0.0;
        one.outline[1].lines[0].y1 = 0.0;
        one.outline[1].lines[0].x2 = 5.0;
        one.outline[1].lines[0].y2 = 0.0;
        ASSERT_EQ(Transform(work, -1, -1, 2.0, 3.0, kPi / 2, 0.0, 0.0), 1);
        const PILLAR& two = As<PILLAR>(pair.Record(2));
        EXPECT_DOUBLE_EQ(two.param.size_x, 20.0);
        EXPECT_DOUBLE_EQ(two.param.offset_x, 2.0);
        EXPECT_DOUBLE_EQ(two.param.size_y, 60.0);
        EXPECT_DOUBLE_EQ(two.param.offset_y, 6.0);
        EXPECT_NEAR(two.param.angle, kPi / 2, 1e-12);  // the second slot's line, turned
    }
    {
        Pair pair(work, KindCase{"round pillar", kObjPillar, 1});
        As<PILLAR>(pair.Record(1)).param.angle = 1.0;
        ASSERT_EQ(Transform(work, -1, -1, 1.0, 1.0, kPi / 2, 0.0, 0.0), 1);
        EXPECT_EQ(+As<PILLAR>(pair.Record(2)).param.angle, 0.0);
    }
    {
        Pair pair(work, KindCase{"sign", kObjSign, 0});
        SIGN& one = As<SIGN>(pair.Record(1));
        one.param.sizes[4] = 7.0;
        one.lines[0].x1 = 0.0;
        one.lines[0].y1 = 0.0;
        one.lines[0].x2 = 0.0;
        one.lines[0].y2 = 5.0;
        ASSERT_EQ(Transform(work, -1, -1, 2.0, 2.0, kPi / 2, 0.0, 0.0), 1);
        const SIGN& two = As<SIGN>(pair.Record(2));
        EXPECT_DOUBLE_EQ(two.param.sizes[4], 14.0);
        EXPECT_NEAR(two.param.angle, kPi, 1e-12);
    }
    {
        // A block's scale fields take the factors; its texts' angles come
        // from their corners, along the writing or down a vertical text.
        Pair pair(work, KindCase{"block", kObjObject, 0});
        OBJECT& one = As<OBJECT>(pair.Record(1));
        one.head.x_scale = 1.5;
        one.head.y_scale = 0.5;
        S_WORD* texts;
        std::memcpy(&texts, pair.Record(1) + offsetof(OBJECT, texts), sizeof texts);
        texts[0].c1 = DPT{0, 10};
        texts[0].c2 = DPT{10, 10};
        texts[0].c4 = DPT{0, 0};
        texts[1] = texts[0];
        texts[1].header.flags = kTextVertical;
        ASSERT_EQ(Transform(work, -1, -1, 2.0, 4.0, 0.0, 0.0, 0.0), 1);
        const OBJECT& two = As<OBJECT>(pair.Record(2));
        EXPECT_DOUBLE_EQ(two.head.x_scale, 3.0);
        EXPECT_DOUBLE_EQ(two.head.y_scale, 2.0);
        S_WORD* turned;
        std::memcpy(&turned, pair.Record(2) + offsetof(OBJECT, texts), sizeof turned);
        EXPECT_NEAR(turned[0].angle, 0.0, 1e-12);
        EXPECT_NEAR(turned[1].angle, kPi / 2, 1e-12);  // corner 4 up to corner 1
    }
}

TEST_F(CompositeTransformTest, ArcsTakeTheAnglesOfTheirTurnedEndsAndGridMarksKeepTheirs) {
    Pair stair(work, KindCase{"stair", kObjStair, 0});
    CIRL* arcs;
    std::memcpy(&arcs, stair.Record(1) + offsetof(STAIR, circles), sizeof arcs);
    arcs[0].x = kBase.x;
    arcs[0].y = kBase.y;
    arcs[0].radius = 5.0;
    arcs[0].start = kPi / 2;
    arcs[0].end = kPi;
    ASSERT_EQ(Transform(work, -1, -1, 1.0, 1.0, kPi, 0.0, 0.0), 1);
    CIRL* turned;
    std::memcpy(&turned, stair.Record(2) + offsetof(STAIR, circles), sizeof turned);
    EXPECT_NEAR(turned[0].start, -kPi / 2, 1e-9);
    EXPECT_NEAR(turned[0].end, 0.0, 1e-9);
    EXPECT_NEAR(turned[0].x, kBase.x, 1e-9);
}

TEST_F(CompositeTransformTest, HeadsTakeTheGroupAndLayerWhereTheirRecordsKeepThem) {
    {
        // A block's figures take the group; its head keeps its own. A block
        // insertion's head and every nested head take it.
        Pair block(work, KindCase{"block", kObjObject, 0});
        As<OBJECT>(block.Record(1)).head.group = 1;
        ASSERT_EQ(Transform(work, 3, 2, 1.0, 1.0, 0.0, 0.0, 0.0), 1);
        block.ExpectAttributes(3, 2);
        EXPECT_EQ(+As<OBJECT>(block.Record(2)).head.group, 1);
    }
    {
        Pair link(work, KindCase{"block insertion", kObjLink, 0});
        ASSERT_EQ(Transform(work, 3, 2, 1.0, 1.0, 0.0, 0.0, 0.0), 1);
        const LINK& two = As<LINK>(link.Record(2));
        EXPECT_EQ(+two.head.group, 3);
        EXPECT_EQ(+two.head.layer, 2);
        NEST_LEVEL* levels;
        std::memcpy(&levels, link.Record(2) + offsetof(LINK, levels), sizeof levels);
        OBJ_PARAM* heads;
        std::memcpy(&heads, reinterpret_cast<char*>(&levels[0]) + offsetof(NEST_LEVEL, heads), sizeof heads);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(+heads[i].group, 3);
    }
    {
        // A cross-section's thirteen head fields; the figures of sub-blocks
        // not in use keep theirs.
        Pair section(work, KindCase{"cross-section", kObjSection, 0});
        ASSERT_EQ(Transform(work, 3, 2, 1.0, 1.0, 0.0, 0.0, 0.0), 1);
        section.ExpectAttributes(3, 2);
        const SECTION& two = As<SECTION>(section.Record(2));
        for (const SECTION_PEN& p : two.head.pens) {
            EXPECT_EQ(+p.group, 3);
            EXPECT_EQ(+p.layer, 2);
        }
        for (const SECTION_TEXT_STYLE* s : {&two.head.scale_style, &two.head.table_style, &two.head.legend_style}) {
            EXPECT_EQ(+s->group, 3);
            EXPECT_EQ(+s->layer, 2);
        }
        LINE* unused;
        std::memcpy(&unused, section.Record(2) + offsetof(SECTION, blocks) + offsetof(PROFILE_BLOCK, lines),
                    sizeof unused);
        EXPECT_EQ(+unused[0].header.group, 0);
    }
    {
        // The paper frame's layer field takes the layer; its group field
        // stays, its figures take both.
        Pair frame(work, KindCase{"paper frame", kObjFrame, 0});
        As<PAPER_FRAME>(frame.Record(1)).group = 1;
        ASSERT_EQ(Transform(work, 3, 2, 1.0, 1.0, 0.0, 0.0, 0.0), 1);
        frame.ExpectAttributes(3, 2);
        EXPECT_EQ(+As<PAPER_FRAME>(frame.Record(2)).group, 1);
        EXPECT_EQ(+As<PAPER_FRAME>(frame.Record(2)).layer, 2);
    }
    {
        Pair survey(work, KindCase{"survey", kObjSurvey, 1});
        ASSERT_EQ(Transform(work, 3, 2, 1.0, 1.0, 0.0, 0.0, 0.0), 1);
        const SURVEY& two = As<SURVEY>(survey.Record(2));
        EXPECT_EQ(+two.head.text_group, 3);
        EXPECT_EQ(+two.head.figure_group, 3);
        EXPECT_EQ(+two.head.text_layer, 2);
        EXPECT_EQ(+two.head.figure_layer, 2);
    }
}

}  // namespace

}  // namespace composite_transform_test
}  // namespace copy_test
