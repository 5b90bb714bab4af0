// What the block store's tests share: a drawing with four groups and ten
// layers, blocks and links built from vectors the test owns, and a probe
// that reaches the store's protected members.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "objset/objset.h"
#include "zeminfo/zeminfo.h"

namespace blocks_test {

// The using-declarations only make protected members public. The probe adds no data of its own,
// and the store's arrays are static members of CObjectList, so what a test does through a probe
// shows up in CObjectList::data, insert and master as well.
struct Probe : CObjectList {
    using CObjectList::EnabledInsert;
    using CObjectList::EnabledMaster;
    using CObjectList::GetBlockNo;
    using CObjectList::GetGroup;
    using CObjectList::GetLayer;
    using CObjectList::GetNestBlock;
    using CObjectList::GetOutsideRect;
    using CObjectList::MakeObject;
    using CObjectList::ReadZemformat;
    using CObjectList::WriteZemformat;
};

// Ids, flag, group, layer and colour stay 0 and the line kind is 1. Tests rely on these values to
// tell an attribute a placement left alone from one it set.
inline PTDT Point(double x, double y, double size = 1) {
    PTDT p{};
    p.header.line_kind = 1;
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

inline LINE Line(double x1, double y1, double x2, double y2) {
    return listcommon::testing::MakeLine(0, x1, y1, x2, y2);
}

inline CIRL Circle(double x, double y, double r, double start = 0, double end = 0) {
    return listcommon::testing::MakeCircle(0, x, y, r, start, end);
}

inline DAEN Ellipse(double x, double y, double a, double b, double start = 0, double end = 0, double tilt = 0) {
    DAEN e{};
    e.header.line_kind = 1;
    e.x = x;
    e.y = y;
    e.axis_x = a;
    e.axis_y = b;
    e.start = start;
    e.end = end;
    e.tilt = tilt;
    return e;
}

// A text whose frame runs from (x, y) along x, `w` wide and `h` high.
inline S_WORD Word(double x, double y, double w, double h, const char* text = "A") {
    S_WORD t{};
    // The corners run from the upper left clockwise: Word(0, 0, 4, 2) gives c1 (0, 2), c2 (4, 2),
    // c3 (4, 0) and c4 (0, 0). The angle stays 0.
    t.c1 = {x, y + h};
    t.c2 = {x + w, y + h};
    t.c3 = {x + w, y};
    t.c4 = {x, y};
    t.height = h;
    t.width = w;
    // The record starts zeroed and its last byte is never written, so a longer text is cut but
    // still ends in a zero.
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

// Compares raw bytes, so 0.0 and -0.0 count as different. It suits heads that were copied whole,
// not heads filled in separately.
inline bool SameHead(const OBJ_PARAM& a, const OBJ_PARAM& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline OBJ_PARAM Head(const char* name, double x, double y) {
    OBJ_PARAM h{};
    std::strncpy(h.name, name, sizeof h.name - 1);
    // With -1 in all of these a placement leaves the figures' own attributes alone. The
    // registration, object and nest numbers stay 0 until the store hands some out.
    h.group = h.layer = h.line_kind = h.line_width = -1;
    h.colour = -1;
    h.point = {x, y};
    // The scales need setting because the zeroed head would otherwise carry a scale of 0.
    h.x_scale = 1;
    h.y_scale = 1;
    return h;
}

// A block whose arrays live in the vectors of this object.
struct Block {
    OBJ_PARAM head = Head("B", 0, 0);
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    std::vector<SPLN> splines;
    std::vector<POLY> polylines;
    std::vector<LABEL> labels;
    std::vector<BALLOON> balloons;
    std::vector<MEASURE> measures;
    std::vector<HATCH> hatchings;

    // Keeps a copy of `v` as long as the block; its first element.
    template <typename T>
    T* Keep(const std::vector<T>& v) {
        // An empty list becomes a null pointer, which goes with the count of 0 its callers store.
        if (v.empty()) return nullptr;
        std::vector<char>& bytes = kept_.emplace_back(sizeof(T) * v.size());
        // Copies bytes, so T must be trivially copyable; pointers inside a T are copied, not what
        // they point to.
        std::memcpy(bytes.data(), v.data(), bytes.size());
        return reinterpret_cast<T*>(bytes.data());
    }

    void AddSpline(std::vector<DPT> control, uint8_t type = 0) {
        SPLN s{};
        s.header.line_kind = 1;
        s.type = type;
        s.count = static_cast<int32_t>(control.size());
        s.points = Keep(control);
        splines.push_back(s);
    }
    void AddPolyline(std::vector<DPT> vertices) {
        POLY p{};
        p.header.line_kind = 1;
        p.count = static_cast<int32_t>(vertices.size());
        p.points = Keep(vertices);
        polylines.push_back(p);
    }
    // The returned reference lets a test adjust the label, for example its arrow. It points into
    // `labels`, so it holds only until the next label is added.
    LABEL& AddLabel(std::vector<DPT> leader, const S_WORD& text) {
        LABEL l{};
        l.header.line_kind = 1;
        l.leader_count = static_cast<int32_t>(leader.size());
        l.leader_points = Keep(leader);
        l.text = text;
        labels.push_back(l);
        return labels.back();
    }
    BALLOON& AddBalloon(std::vector<DPT> leader, const CIRL& circle, const S_WORD& text) {
        BALLOON b{};
        b.header.line_kind = 1;
        b.leader_count = static_cast<int32_t>(leader.size());
        b.leader_points = Keep(leader);
        b.circle = circle;
        b.text = text;
        balloons.push_back(b);
        return balloons.back();
    }
    // Sets one loop whatever the outline holds. Each of the four lists may be empty and then gives
    // a null array with count 0. The returned reference holds until the next hatching is added.
    HATCH& AddHatching(std::vector<LINE> outline, std::vector<CIRL> outlineArcs, std::vector<PTDT> dots,
                       std::vector<LINE> pattern) {
        HATCH h{};
        h.head.pattern = 1;
        h.loops.loop_count = 1;
        h.boundary_line_count = static_cast<int32_t>(outline.size());
        h.boundary_lines = Keep(outline);
        h.boundary_circle_count = static_cast<int32_t>(outlineArcs.size());
        h.boundary_circles = Keep(outlineArcs);
        h.point_count = static_cast<int32_t>(dots.size());
        h.points = Keep(dots);
        h.line_count = static_cast<int32_t>(pattern.size());
        h.lines = Keep(pattern);
        hatchings.push_back(h);
        return hatchings.back();
    }

    // The result borrows the vectors' storage: it is good only while this block lives and its
    // vectors do not grow. The head is a copy, so numbers the store writes into the result do not
    // reach `head` unless the caller copies them back, as BlockTest::Make does.
    OBJECT Object() {
        OBJECT o{};
        o.head = head;
        auto set = [](auto& v, auto** array, int32_t* count) {
            *array = v.empty() ? nullptr : v.data();
            *count = static_cast<int32_t>(v.size());
        };
        PTDT* p = nullptr;
        LINE* l = nullptr;
        CIRL* c = nullptr;
        DAEN* e = nullptr;
        S_WORD* t = nullptr;
        SPLN* s = nullptr;
        POLY* y = nullptr;
        LABEL* b = nullptr;
        BALLOON* n = nullptr;
        MEASURE* d = nullptr;
        HATCH* h = nullptr;
        int32_t k[11] = {};
        set(points, &p, &k[0]);
        set(lines, &l, &k[1]);
        set(circles, &c, &k[2]);
        set(ellipses, &e, &k[3]);
        set(texts, &t, &k[4]);
        set(splines, &s, &k[5]);
        set(polylines, &y, &k[6]);
        set(labels, &b, &k[7]);
        set(balloons, &n, &k[8]);
        set(measures, &d, &k[9]);
        set(hatchings, &h, &k[10]);
        // Fills the counts in one copy of eleven 4-byte numbers, so the order of the indexes in
        // `k` has to match the order of the fields in `counts`. For a square, k[1] = 4 must land
        // in line_count.
        std::memcpy(&o.counts, k, sizeof k);
        o.points = p;
        o.lines = l;
        o.circles = c;
        o.ellipses = e;
        o.texts = t;
        o.splines = s;
        o.polylines = y;
        o.labels = b;
        o.balloons = n;
        o.measures = d;
        o.hatchings = h;
        return o;
    }

private:
    // A deque, because adding a buffer at its end leaves the earlier ones where they are, and
    // splines, labels and hatchings point into them. Copying a Block copies the buffers, but the
    // copied records still point into the source's, so the source must outlive such a copy.
    std::deque<std::vector<char>> kept_;
};

// A link whose levels live in this object.
struct Link {
    explicit Link(const OBJ_PARAM& head) { link.head = head; }

    void AddLevel(std::vector<OBJ_PARAM> heads) {
        heads_.push_back(std::move(heads));
        // The level table is rebuilt on each call because it may move as it grows, and link.levels
        // is then set afresh. The heads themselves stay put in their deque.
        levels_.clear();
        for (std::vector<OBJ_PARAM>& h : heads_) levels_.push_back({static_cast<int32_t>(h.size()), h.data()});
        link.level_count = static_cast<int32_t>(levels_.size());
        link.levels = levels_.data();
    }
    // Reads the same memory that link.levels points to, so numbers the store writes into nested
    // heads can be seen here.
    OBJ_PARAM& Nested(int level, int k) { return heads_[static_cast<size_t>(level)][static_cast<size_t>(k)]; }

    LINK link{};

private:
    std::deque<std::vector<OBJ_PARAM>> heads_;
    std::vector<NEST_LEVEL> levels_;
};

// The store is static and outlives each test, so it is emptied both before and after one.
// Otherwise blocks would carry over and upset the counts and numbers tests expect.
class BlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        CZemInfo zem;
        // Makes 9 the last valid layer; the placement test uses 9 and 10 as the two sides of that
        // limit.
        CZemInfo::_tbl->head.layers = 10;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // Makes a block of `b` placed by a copy of its head; the link's numbers.
    OBJ_PARAM Make(Block& b) {
        OBJECT o = b.Object();
        Link l(b.head);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; a failed
        // addition is reported and the test goes on.
        EXPECT_EQ(list.MakeObject(&l.link, &o), 1);
        // For a new master this brings the numbers back into the block. When a master was reused
        // the object is unchanged, so the block's reg_no stays 0.
        b.head = o.head;
        return l.link.head;
    }

    // There is no range check: `i` must be below CObjectList::No here and below no_mstr in Master.
    static const OBJECT& Placed(long i) { return CObjectList::data[i]; }
    static const OBJECT& Master(long i) { return CObjectList::master[i]; }

    Probe list;
};

// A square of four lines, `side` long, with its lower left corner at (x, y).
inline Block Square(const char* name, double x, double y, double side = 10) {
    Block b;
    // The base point is the centre, so Square("S", 0, 0) has its base at (5, 5).
    b.head = Head(name, x + side / 2, y + side / 2);
    // The order is bottom, right, top, left. Tests count on it when they move the right edge
    // through lines[1].
    b.lines = {Line(x, y, x + side, y), Line(x + side, y, x + side, y + side), Line(x + side, y + side, x, y + side),
               Line(x, y + side, x, y)};
    return b;
}

}  // namespace blocks_test
