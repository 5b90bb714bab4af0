// Expanding masters into placed objects: the figures of the own master and
// of every nested block in list order, and the slot form, which writes
// into arrays that the caller owns and gives what a placement gives.
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "block_fixture.h"

namespace blocks_test {
namespace {

class NestTest : public BlockTest {
protected:
    // Masters A (two lines 100 and 101, a spline 110), B (a line 200 and
    // a hatching, base point (50, 0)) and C (a line 300 and a label 310);
    // figure ids mark the master they come from.
    void SetUp() override {
        BlockTest::SetUp();
        Block& a = blocks_.emplace_back();
        a.head = Head("A", 0, 0);
        a.lines = {Line(0, 0, 10, 0), Line(10, 0, 10, 10)};
        a.AddSpline({{0, 0}, {5, 5}, {10, 0}});
        Block& b = blocks_.emplace_back();
        b.head = Head("B", 50, 0);
        b.lines = {Line(50, 0, 60, 0)};
        b.AddHatching({Line(50, 0, 60, 0)}, {}, {}, {Line(50, 1, 60, 1), Line(50, 2, 60, 2)});
        Block& c = blocks_.emplace_back();
        c.head = Head("C", 0, 0);
        c.lines = {Line(0, 20, 10, 20)};
        c.AddLabel({{0, 20}, {5, 25}}, Word(5, 25, 2, 1));
        const int32_t first[] = {100, 200, 300};
        for (size_t m = 0; m < blocks_.size(); ++m) {
            Block& block = blocks_[m];
            for (size_t k = 0; k < block.lines.size(); ++k) {
                block.lines[k].header.id = first[m] + static_cast<int32_t>(k);
            }
            for (SPLN& s : block.splines) s.header.id = first[m] + 10;
            for (LABEL& l : block.labels) l.header.id = first[m] + 10;
            OBJECT o = block.Object();
            ASSERT_EQ(list.AddMaster(&o), 1);
            block.head = o.head;
        }
    }

    OBJ_PARAM HeadOf(char name, double dx = 0, double dy = 0) const {
        if (name == '-') {
            OBJ_PARAM missing = Head("-", 0, 0);
            missing.reg_no = 99;  // no master carries it
            return missing;
        }
        OBJ_PARAM h = blocks_[static_cast<size_t>(name - 'A')].head;
        h.point.x += dx;
        h.point.y += dy;
        return h;
    }

    std::deque<Block> blocks_;
};

template <typename Figure>
std::vector<int32_t> Ids(const Figure* figures, int32_t n) {
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < n; ++k) ids.push_back(+figures[k].header.id);
    return ids;
}

// The caller's side of the slot form: arrays for the totals of the
// placements, the slots of splines, labels and hatchings owning arrays the
// size of their master's, and one expansion per placement, the slots moved
// on by each master's counts.
struct Slots {
    std::vector<LINE> lines;
    std::vector<SPLN> splines;
    std::vector<LABEL> labels;
    std::vector<HATCH> hatchings;
    std::deque<std::vector<DPT>> points;
    std::deque<std::vector<LINE>> patternLines;

    void Expand(Probe& list, const std::vector<std::pair<const OBJECT*, NEST_PARAM>>& placements) {
        for (const auto& [m, p] : placements) {
            for (int32_t k = 0; k < m->counts.line_count; ++k) lines.emplace_back();
            for (int32_t k = 0; k < m->counts.spline_count; ++k) {
                SPLN s{};
                s.points = points.emplace_back(static_cast<size_t>(m->splines[k].count)).data();
                splines.push_back(s);
            }
            for (int32_t k = 0; k < m->counts.label_count; ++k) {
                LABEL l{};
                l.leader_points = points.emplace_back(static_cast<size_t>(m->labels[k].leader_count)).data();
                labels.push_back(l);
            }
            for (int32_t k = 0; k < m->counts.hatch_count; ++k) {
                HATCH h{};
                const HATCH& from = m->hatchings[k];
                h.boundary_lines = patternLines.emplace_back(static_cast<size_t>(from.boundary_line_count)).data();
                h.lines = patternLines.emplace_back(static_cast<size_t>(from.line_count)).data();
                hatchings.push_back(h);
            }
        }
        DAT_BLK at{};
        at.line = lines.data();
        at.spln = splines.data();
        at.lab = labels.data();
        at.hch = hatchings.data();
        for (const auto& [m, p] : placements) {
            ASSERT_EQ(list.GetNestBlock(m, &p, &at), 1);
            at.line += m->counts.line_count;
            at.spln += m->counts.spline_count;
            at.lab += m->counts.label_count;
            at.hch += m->counts.hatch_count;
        }
    }
};

TEST_F(NestTest, APlacedObjectHoldsItsOwnMasterAndThenEveryNestedBlockInListOrder) {
    struct Case {
        const char* name;
        OBJ_PARAM head;
        std::vector<std::vector<OBJ_PARAM>> levels;
        std::vector<int32_t> lines;  // ids, in the placed object's order
        std::vector<int32_t> splines;
        std::vector<int32_t> labels;
        int hatchings;
    } const cases[] = {
        {"own master alone", HeadOf('A', 100), {}, {100, 101}, {110}, {}, 0},
        {"nested levels in order", HeadOf('A', 100), {{HeadOf('B', 0, 50)}, {HeadOf('C')}}, {100, 101, 200, 300},
         {110}, {310}, 1},
        {"one master nested twice", HeadOf('B'), {{HeadOf('A'), HeadOf('A', 30)}}, {200, 100, 101, 100, 101},
         {110, 110}, {}, 1},
        {"a nested head without a master", HeadOf('A'), {{HeadOf('-'), HeadOf('C')}}, {100, 101, 300}, {110}, {310},
         0},
        {"the own master missing", HeadOf('-'), {{HeadOf('B')}}, {200}, {}, {}, 1},
        {"nothing found", HeadOf('-'), {{HeadOf('-')}}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link l(c.head);
        for (const std::vector<OBJ_PARAM>& level : c.levels) l.AddLevel(level);
        ASSERT_EQ(list.AddObject(&l.link), 1);
        const OBJECT& p = Placed(CObjectList::No - 1);
        EXPECT_EQ(Ids(p.lines, p.counts.line_count), c.lines);
        EXPECT_EQ(Ids(p.splines, p.counts.spline_count), c.splines);
        EXPECT_EQ(Ids(p.labels, p.counts.label_count), c.labels);
        EXPECT_EQ(+p.counts.hatch_count, c.hatchings);

        // The slot form, called the way a reader calls it, gives the same
        // figures: the own master under the link's head, then every nested
        // head alone (nothing of the outer placement applies to it).
        std::vector<std::pair<const OBJECT*, NEST_PARAM>> placements;
        const auto add = [&](const OBJ_PARAM& h) {
            const int m = list.GetBlockNo(h.reg_no);
            if (m == CObjectList::kNotFound) return;
            NEST_PARAM param{h.group, h.layer, h.line_kind, h.line_width, h.colour, {}, h.x_scale, h.y_scale, h.angle};
            param.offset = {h.point.x - Master(m).head.point.x, h.point.y - Master(m).head.point.y};
            placements.emplace_back(&Master(m), param);
        };
        add(c.head);
        for (const std::vector<OBJ_PARAM>& level : c.levels) {
            for (const OBJ_PARAM& h : level) add(h);
        }
        Slots slots;
        slots.Expand(list, placements);
        ASSERT_EQ(slots.lines.size(), static_cast<size_t>(p.counts.line_count));
        EXPECT_TRUE(slots.lines.empty() ||
                    std::memcmp(slots.lines.data(), p.lines, sizeof(LINE) * slots.lines.size()) == 0);
        ASSERT_EQ(slots.splines.size(), static_cast<size_t>(p.counts.spline_count));
        for (size_t k = 0; k < slots.splines.size(); ++k) {
            EXPECT_EQ(std::memcmp(slots.splines[k].points, p.splines[k].points, sizeof(DPT) * 3), 0);
        }
        ASSERT_EQ(slots.hatchings.size(), static_cast<size_t>(p.counts.hatch_count));
        for (size_t k = 0; k < slots.hatchings.size(); ++k) {
            EXPECT_EQ(std::memcmp(slots.hatchings[k].lines, p.hatchings[k].lines, sizeof(LINE) * 2), 0);
        }
    }
    // Where the nested levels went: A moved by 100 in x, B by 50 in y only.
    const OBJECT& nested = Placed(1);
    EXPECT_EQ(+nested.lines[0].x1, 100.0);
    EXPECT_EQ(+nested.lines[2].x1, 50.0);
    EXPECT_EQ(+nested.lines[2].y1, 50.0);
    EXPECT_EQ(+nested.hatchings[0].lines[1].y1, 52.0);
}

TEST_F(NestTest, TheSlotFormWritesOnlyTheSlotsItIsGivenAndKeepsTheirArrays) {
    const OBJECT& a = Master(0);
    NEST_PARAM move{-1, -1, -1, -1, -1, {5, 7}, 1, 1, 0};
    LINE sentinel = Line(-1, -1, -1, -1);
    std::vector<LINE> lines(4, sentinel);
    std::vector<DPT> buffer(3);
    SPLN spline{};
    spline.points = buffer.data();
    DAT_BLK at{};
    at.line = &lines[1];
    at.spln = &spline;
    ASSERT_EQ(list.GetNestBlock(&a, &move, &at), 1);
    EXPECT_EQ(std::memcmp(&lines[0], &sentinel, sizeof sentinel), 0) << "before the first slot";
    EXPECT_EQ(+lines[1].x1, 5.0);
    EXPECT_EQ(+lines[2].y2, 17.0);
    EXPECT_EQ(+lines[2].header.id, 101) << "ids as the master has them";
    EXPECT_EQ(std::memcmp(&lines[3], &sentinel, sizeof sentinel), 0) << "after the master's lines";
    EXPECT_EQ(+spline.points, buffer.data()) << "the slot keeps its own array";
    EXPECT_EQ(+spline.count, 3);
    EXPECT_EQ(buffer[1].x, 10.0);
    EXPECT_EQ(buffer[1].y, 12.0);
    EXPECT_EQ(+a.splines[0].points[1].x, 5.0) << "the master is not changed";
    EXPECT_EQ(+a.lines[0].x1, 0.0);

    // A slot without the array its figure needs: nothing is written at all.
    std::vector<LINE> untouched(2, sentinel);
    SPLN bare{};
    DAT_BLK missing{};
    missing.line = untouched.data();
    missing.spln = &bare;
    EXPECT_EQ(list.GetNestBlock(&a, &move, &missing), 0);
    EXPECT_EQ(std::memcmp(&untouched[0], &sentinel, sizeof sentinel), 0);
    missing.spln = nullptr;
    EXPECT_EQ(list.GetNestBlock(&a, &move, &missing), 0) << "no slots for the spline";
    EXPECT_EQ(std::memcmp(&untouched[0], &sentinel, sizeof sentinel), 0);

    // A master without figures needs no slots and writes nothing.
    Block empty;
    OBJECT none = empty.Object();
    const DAT_BLK nothing{};
    EXPECT_EQ(list.GetNestBlock(&none, &move, &nothing), 1);
    EXPECT_EQ(list.GetNestBlock(nullptr, &move, &nothing), 0);
    EXPECT_EQ(list.GetNestBlock(&none, nullptr, &nothing), 0);
    EXPECT_EQ(list.GetNestBlock(&none, &move, nullptr), 0);
}

}  // namespace
}  // namespace blocks_test
