// The two drawing sources of the DXF writers: the loaded drawing and the
// same drawing saved as 5.0 give the same records kind by kind, a damaged
// file is refused with its reason, and reading a saved file changes
// nothing of the live drawing.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_drawing_source.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/version_scope.h"

using namespace dxfport;

namespace {

// ---------------------------------------------------------------- digests

// A record as bytes: its fixed part with the array pointers cleared, then
// every array it points to.
template <typename T>
std::string Bytes(const T& r) {
    // The digest takes the object's raw memory, padding included, so it suits only plain records,
    // and an address left in one would make equal drawings differ.
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}
template <typename T>
void Append(std::string* s, const T* items, int64_t n) {
    // A null array or a count of zero or less adds nothing. The sign has to be tested before the
    // cast, since -1 as size_t would ask for a huge block.
    if (items != nullptr && n > 0) s->append(reinterpret_cast<const char*>(items), sizeof(T) * static_cast<size_t>(n));
}

// This is the fallback for records that hold no pointers; the plain overloads below win over it
// for their own types. A record type that gains an array needs an overload of its own, placed
// above KindOf so that its call finds it. Otherwise the two sources' addresses are compared
// instead of the contents.
template <typename T>
std::string Digest(const T& r) {
    return Bytes(r);
}
std::string Digest(const HATCH& r) {
    // The pointers are cleared in a copy because the two sources keep their arrays at different
    // addresses. The counts stay in the copied bytes, so a figure moved from one array to the next
    // still changes the digest.
    HATCH c = r;
    c.boundary_lines = nullptr;
    c.boundary_circles = nullptr;
    c.points = nullptr;
    c.lines = nullptr;
    c.circles = nullptr;
    c.ellipses = nullptr;
    std::string s = Bytes(c);
    // The arrays are read through r, since the pointers in c are null by now and Append would skip
    // them.
    Append(&s, r.boundary_lines, r.boundary_line_count);
    Append(&s, r.boundary_circles, r.boundary_circle_count);
    Append(&s, r.points, r.point_count);
    Append(&s, r.lines, r.line_count);
    Append(&s, r.circles, r.circle_count);
    Append(&s, r.ellipses, r.ellipse_count);
    return s;
}
// Serves records whose one array is `points` with its length in `count`; the address is blanked in
// the copy and the points follow by content.
template <typename Record>
std::string PointsDigest(const Record& r) {
    Record c = r;
    c.points = nullptr;
    std::string s = Bytes(c);
    Append(&s, r.points, r.count);
    return s;
}
std::string Digest(const SPLN& r) { return PointsDigest(r); }
std::string Digest(const POLY& r) { return PointsDigest(r); }
// The same scheme for records that carry a leader line in `leader_points` and `leader_count`.
template <typename Leader>
std::string LeaderDigest(const Leader& r) {
    Leader c = r;
    c.leader_points = nullptr;
    std::string s = Bytes(c);
    Append(&s, r.leader_points, r.leader_count);
    return s;
}
std::string Digest(const LABEL& r) { return LeaderDigest(r); }
std::string Digest(const BALLOON& r) { return LeaderDigest(r); }
std::string Digest(const CONTOUR& r) {
    // Only the head is taken as bytes, because the vertex pointer lies outside it. The head also
    // holds the vertex count, which fixes how much follows.
    std::string s = Bytes(r.head);
    Append(&s, r.vertices, r.head.vertex_count);
    return s;
}
std::string Digest(const CLOSOID& r) {
    std::string s = Bytes(r.head);
    Append(&s, r.points, r.head.point_count);
    return s;
}
std::string Digest(const MTEXT& r) {
    std::string s = Bytes(r.head);
    Append(&s, r.text, r.head.text_bytes);
    return s;
}
std::string Digest(const SURVEY& r) {
    std::string s = Bytes(r.head);
    // Points and figures are parallel arrays, so one count in the head gives the length of both.
    Append(&s, r.points, r.head.point_count);
    Append(&s, r.figures, r.head.point_count);
    return s;
}
std::string Digest(const SECTION& r) {
    std::string s = Bytes(r.head);
    Append(&s, r.rows, r.head.row_count);
    Append(&s, r.lines, r.line_count);
    Append(&s, r.texts, r.text_count);
    Append(&s, r.table_lines, r.table_line_count);
    Append(&s, r.table_texts, r.table_text_count);
    for (const PROFILE_BLOCK& b : r.blocks) {
        // The block's bytes are taken only up to its `lines` member, which keeps that address out
        // of the digest; the lines and texts follow by content.
        s += std::string(reinterpret_cast<const char*>(&b), offsetof(PROFILE_BLOCK, lines));
        Append(&s, b.lines, b.line_count);
        Append(&s, b.texts, b.text_count);
    }
    return s;
}
std::string Digest(const RCBONE& r) {
    std::string s = Bytes(r.head);
    // These counts lie outside the head, so they are written out as text, such as "3/2/1" for
    // three lines, two circles and one item. They mark where one array ends and the next begins.
    s += std::to_string(r.line_count) + "/" + std::to_string(r.circle_count) + "/" + std::to_string(r.item_count);
    Append(&s, r.lines, r.line_count);
    Append(&s, r.circles, r.circle_count);
    Append(&s, r.items, r.item_count);
    return s;
}
std::string Digest(const ROAD& r) {
    std::string s = Bytes(r.head);
    Append(&s, r.stations, r.head.station_count);
    s += std::to_string(r.centre_length) + "/" + std::to_string(r.polyline_count) + "/" + std::to_string(r.arc_count);
    // A polyline holds a pointer to its own points, so it goes through the POLY overload;
    // appending the array raw would bring addresses into the digest.
    for (int32_t k = 0; k < r.polyline_count; ++k) s += Digest(r.polylines[k]);
    Append(&s, r.arcs, r.arc_count);
    return s;
}
std::string Digest(const STAIR& r) {
    std::string s = Bytes(r.head);
    s += std::to_string(r.line_count) + "/" + std::to_string(r.circle_count);
    Append(&s, r.lines, r.line_count);
    Append(&s, r.circles, r.circle_count);
    return s;
}
std::string Digest(const KUTAI& r) {
    std::string s = Bytes(r.head);
    for (const FRM_KTI& f : r.frames) {
        // Each frame puts its two counts in front of its arrays, so a figure that moves from one
        // frame to the next shows up even when the joined figures are the same.
        s += std::to_string(f.line_count) + "/" + std::to_string(f.circle_count);
        Append(&s, f.lines, f.line_count);
        Append(&s, f.circles, f.circle_count);
    }
    // Everything from `line_count` to the end of the record is taken raw. This holds only while no
    // pointer stands in that range, so a new array member belongs before `line_count` or needs its
    // own handling here.
    s += std::string(reinterpret_cast<const char*>(&r) + offsetof(KUTAI, line_count),
                     sizeof(KUTAI) - offsetof(KUTAI, line_count));
    return s;
}
// Placed objects are compared by their numbers, not bytewise (below).
std::string Digest(const OBJECT& r) { return Bytes(r.head); }

// ---------------------------------------------------------------- kinds

struct Kind {
    // The name appears in failure messages and is also the key by which two of the tests below
    // look a kind up, so renaming one means changing those tests too.
    const char* name;
    // Runs one visit and appends a digest for each record handed out. It returns the visit's own
    // answer, does not clear the list first, and leaves in it what was gathered before a failure.
    std::function<bool(DxfDrawingSource&, std::vector<std::string>*)> collect;
};

// The record type is deduced from the member pointer and then hidden behind std::function, which
// lets visits of different record types stand in one list. Digest is chosen here, by the static
// type R.
template <typename R>
Kind KindOf(const char* name, bool (DxfDrawingSource::*visit)(const DxfVisit<R>&)) {
    return {name, [visit](DxfDrawingSource& source, std::vector<std::string>* out) {
                // The callback always asks for the next record, so a false answer from the visit
                // comes from the source and never from this caller.
                return (source.*visit)([out](const R& r) {
                    out->push_back(Digest(r));
                    return true;
                });
            }};
}

// Every kind in the order of the file's sections.
std::vector<Kind> EveryKind() {
    using S = DxfDrawingSource;
    // A kind's position here is also its index in the result of CollectAll, which is how the tests
    // match names to lists.
    return {KindOf("points", &S::Points),          KindOf("lines", &S::Lines),
            KindOf("circles", &S::Circles),        KindOf("ellipses", &S::Ellipses),
            KindOf("texts", &S::Texts),            KindOf("grids", &S::Grids),
            KindOf("pillars", &S::Pillars),        KindOf("walls", &S::Walls),
            KindOf("openings", &S::Openings),      KindOf("steels", &S::Steels),
            KindOf("arc objects", &S::ArcObjects), KindOf("signs", &S::Signs),
            KindOf("hatchings", &S::Hatchings),    KindOf("placed objects", &S::PlacedObjects),
            KindOf("stairs", &S::Stairs),          KindOf("bodies", &S::Bodies),
            KindOf("multi-line texts", &S::MultiTexts), KindOf("measures", &S::Measures),
            KindOf("splines", &S::Splines),        KindOf("polylines", &S::Polylines),
            KindOf("labels", &S::Labels),          KindOf("balloons", &S::Balloons),
            KindOf("contours", &S::Contours),      KindOf("surveys", &S::Surveys),
            KindOf("cross-sections", &S::CrossSections), KindOf("paper frames", &S::PaperFrames),
            KindOf("rebars", &S::Rebars),          KindOf("rebar dimensions", &S::RebarDimensions),
            KindOf("rebar marks", &S::RebarMarks), KindOf("clothoids", &S::Clothoids),
            KindOf("roads", &S::Roads)};
}

// Gives one list of digests per kind, in the order of EveryKind. A failing kind is reported and
// the walk goes on, so one broken section does not hide the state of the others.
std::vector<std::vector<std::string>> CollectAll(DxfDrawingSource& source) {
    std::vector<std::vector<std::string>> all;
    for (const Kind& k : EveryKind()) {
        // The list is added before the visit runs, so a kind that fails still takes its place and
        // the indexes after it do not shift.
        all.emplace_back();
        EXPECT_TRUE(k.collect(source, &all.back())) << k.name << ": " << source.Reason();
    }
    return all;
}

// ---------------------------------------------------------------- fixture

class DxfSourcesTest : public zemfile_test::DrawingTest {
protected:
    // The drawing has to be complete before it is saved, and saved before its bytes are read. A
    // fatal failure here keeps the test body from running against an empty path or an empty file
    // image.
    void SetUp() override {
        DrawingTest::SetUp();
        BuildEveryKind();
        path_ = PathOf("dxf_sources.zem");
        ASSERT_EQ(file.WriteFile(path_.c_str(), CZemInfo::_tbl), 1);
        bytes_ = zemfile_test::FileBytes(path_);
        ASSERT_FALSE(bytes_.empty());
    }

    // Where a list's section starts in the saved file.
    template <typename List>
    size_t StartOf(const std::string& path = std::string()) {
        // The scope object lives until the function returns, so the seek below runs under the 5.0
        // tag whatever version is set at the time.
        const CVersionScope version(kTag50);
        const ULONGLONG start = List().SeekToTop((path.empty() ? path_ : path).c_str());
        // An offset of 0 counts as a failed seek. With it, damage meant for a section would land
        // at the start of the file and the test would check something else.
        EXPECT_GT(start, 0u);
        return static_cast<size_t>(start);
    }

    // A copy of the saved file changed by `change`.
    std::string Damaged(const std::string& name, const std::function<void(std::vector<uint8_t>*)>& change) {
        // The change works on a copy, so the saved image stays whole for the next damage. The
        // tests that loop reuse one file name, and each round replaces the file of the round
        // before.
        std::vector<uint8_t> bytes = bytes_;
        change(&bytes);
        const std::string path = PathOf(name);
        zemfile_test::PutFileBytes(path, bytes);
        return path;
    }

    std::string path_;
    // The file as SetUp saved it. The tests change only copies of it, so offsets found by StartOf
    // hold for each damage.
    std::vector<uint8_t> bytes_;
};

void PutInt32(std::vector<uint8_t>* bytes, size_t at, int32_t value) {
    // The last place that fits is size - 4: in 100 bytes an offset of 96 is written and 97 is
    // refused. A failed assertion leaves only this helper, so the caller runs on with the bytes
    // unchanged.
    ASSERT_LE(at + sizeof value, bytes->size());
    // memcpy is used because the offsets inside the packed sections need not be multiples of four.
    std::memcpy(bytes->data() + at, &value, sizeof value);
}

// A damage that writes `value` as the int at `at`, or cuts the file to `n` bytes.
std::function<void(std::vector<uint8_t>*)> CountAt(size_t at, int32_t value) {
    // Offset and value are captured by copy, as the damage runs later, when the parameters of this
    // function are gone.
    return [at, value](std::vector<uint8_t>* b) { PutInt32(b, at, value); };
}
// The length must not exceed the file's, because resize would then add zero bytes instead of
// cutting.
std::function<void(std::vector<uint8_t>*)> CutAt(size_t n) {
    return [n](std::vector<uint8_t>* b) { b->resize(n); };
}

// ---------------------------------------------------------------- tests

TEST_F(DxfSourcesTest, SavedFileGivesTheLoadedRecordsKindByKind) {
    const auto loaded = DxfLoadedDrawing();
    const auto saved = DxfSavedDrawing(path_);
    EXPECT_FALSE(loaded->Saved());
    EXPECT_TRUE(saved->Saved());
    const std::vector<Kind> kinds = EveryKind();
    const auto fromLoaded = CollectAll(*loaded);
    const auto fromSaved = CollectAll(*saved);
    // Both results must have an entry per kind before they are indexed by the position in `kinds`.
    ASSERT_EQ(fromLoaded.size(), kinds.size());
    ASSERT_EQ(fromSaved.size(), kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k].name);
        // Two empty lists would compare equal and prove nothing, so the fixture has to supply at
        // least one record of each kind.
        EXPECT_FALSE(fromLoaded[k].empty()) << "the drawing holds every kind";
        ASSERT_EQ(fromSaved[k].size(), fromLoaded[k].size());
        // The comparison sits inside EXPECT_TRUE so that a mismatch reports the record's number
        // and does not print raw bytes. For placed objects the digest covers the head alone; their
        // figures have a test of their own.
        for (size_t i = 0; i < fromSaved[k].size(); ++i) EXPECT_TRUE(fromSaved[k][i] == fromLoaded[k][i]) << "record " << i;
    }
    // Both counters start at -1, a value no count can have, so a source that answers true without
    // setting the number is noticed.
    int loadedImages = -1;
    int savedImages = -1;
    EXPECT_TRUE(loaded->CountImages(&loadedImages));
    EXPECT_TRUE(saved->CountImages(&savedImages));
    EXPECT_EQ(loadedImages, 1);
    EXPECT_EQ(savedImages, 1);
    EXPECT_TRUE(saved->Reason().empty());
}

TEST_F(DxfSourcesTest, TheTablesAgree) {
    // Prepares a table whose four arrays have 1024 zeroed slots each. The table only borrows the
    // vectors' memory, so they must outlive it and must not be resized while it is in use.
    const auto table = [](_TABLE* t, std::vector<GROUP_REC>* g, std::vector<LAYER_REC>* l, std::vector<FONT_REC>* f,
                          std::vector<SXFPEN_REC>* p) {
        g->assign(1024, GROUP_REC{});
        l->assign(1024, LAYER_REC{});
        f->assign(1024, FONT_REC{});
        p->assign(1024, SXFPEN_REC{});
        *t = _TABLE{};
        t->group = g->data();
        t->layer = l->data();
        t->font = f->data();
        t->pen = p->data();
    };
    _TABLE a;
    _TABLE b;
    std::vector<GROUP_REC> ga, gb;
    std::vector<LAYER_REC> la, lb;
    std::vector<FONT_REC> fa, fb;
    std::vector<SXFPEN_REC> pa, pb;
    table(&a, &ga, &la, &fa, &pa);
    table(&b, &gb, &lb, &fb, &pb);
    ASSERT_TRUE(DxfLoadedDrawing()->ReadTable(&a));
    const auto saved = DxfSavedDrawing(path_);
    ASSERT_TRUE(saved->ReadTable(&b)) << saved->Reason();
    // The unary plus makes a temporary value, so the macro binds its reference to that and not to
    // a member inside the record.
    EXPECT_EQ(+a.head.groups, +b.head.groups);
    EXPECT_EQ(+a.head.layers, +b.head.layers);
    EXPECT_EQ(+a.head.fonts, +b.head.fonts);
    EXPECT_EQ(+a.head.pens, +b.head.pens);
    EXPECT_GT(+b.head.groups, 0);
    // All 1024 slots are compared, not just those in use. Both sides began as zeros, so a source
    // that writes beyond its count into a slot is caught as well.
    EXPECT_EQ(0, std::memcmp(ga.data(), gb.data(), sizeof(GROUP_REC) * 1024));
    EXPECT_EQ(0, std::memcmp(la.data(), lb.data(), sizeof(LAYER_REC) * 1024));
    EXPECT_EQ(0, std::memcmp(fa.data(), fb.data(), sizeof(FONT_REC) * 1024));
    EXPECT_EQ(0, std::memcmp(a.lkind, b.lkind, sizeof a.lkind));
    EXPECT_EQ(0, std::memcmp(a.line_width, b.line_width, sizeof a.line_width));

    // More than the writers' copy holds of a kind is refused.
    const int16_t groups = CZemInfo::_tbl->head.groups;
    // One more than the 1024 slots prepared above. This changes the live drawing's own table, so
    // the count is put back as soon as the refused read is done.
    CZemInfo::_tbl->head.groups = 1025;
    const auto loaded = DxfLoadedDrawing();
    EXPECT_FALSE(loaded->ReadTable(&a));
    CZemInfo::_tbl->head.groups = groups;
    EXPECT_FALSE(loaded->Reason().empty());
    // 2,000 groups and no layers.
    const auto many = DxfSavedDrawing(Damaged("many_groups.zem", CountAt(kTagAreaBytes, 2000)));
    // The damage writes four bytes where two 16-bit counts stand side by side: 2000 is D0 07 00
    // 00, so the first count becomes 2000 and the second 0.
    EXPECT_FALSE(many->ReadTable(&b));
    EXPECT_FALSE(many->Reason().empty());
}

// Compares the figures of two placed objects within 1e-9, ids aside.
void ExpectSamePlaced(const OBJECT& a, const OBJECT& b) {
    // Head and counts must match to the byte, while the figures below are compared by value. These
    // checks do not stop the function, so the loops have to cope with counts that differ.
    EXPECT_EQ(Bytes(a.head), Bytes(b.head));
    EXPECT_EQ(Bytes(a.counts), Bytes(b.counts));
    // The shared header is compared field by field, which leaves the figure's id out; comparing
    // its bytes would bring the id back in.
    const auto sameHeader = [](const H_FIG& x, const H_FIG& y) {
        EXPECT_EQ(+x.group, +y.group);
        EXPECT_EQ(+x.layer, +y.layer);
        EXPECT_EQ(+x.colour, +y.colour);
        EXPECT_EQ(+x.line_kind, +y.line_kind);
        EXPECT_EQ(+x.line_width, +y.line_width);
    };
    // Walks both lists by the length of the first, so the two must name the same number of values
    // in the same order.
    const auto near = [](std::initializer_list<double> xs, std::initializer_list<double> ys) {
        for (auto x = xs.begin(), y = ys.begin(); x != xs.end(); ++x, ++y) EXPECT_NEAR(*x, *y, 1e-9);
    };
    // The loop ends at the smaller count. When the counts differ that has already been reported,
    // and neither array is read past its end.
    for (int32_t k = 0; k < a.counts.line_count && k < b.counts.line_count; ++k) {
        const LINE x = a.lines[k];
        const LINE y = b.lines[k];
        sameHeader(x.header, y.header);
        near({x.x1, x.y1, x.x2, x.y2, x.length, x.angle}, {y.x1, y.y1, y.x2, y.y2, y.length, y.angle});
    }
    for (int32_t k = 0; k < a.counts.circle_count && k < b.counts.circle_count; ++k) {
        const CIRL x = a.circles[k];
        const CIRL y = b.circles[k];
        sameHeader(x.header, y.header);
        near({x.x, x.y, x.radius, x.start, x.end}, {y.x, y.y, y.radius, y.start, y.end});
    }
    // Texts follow the same bound. Of their header only group and colour are compared, and the
    // string comparison needs a zero byte within the field.
    for (int32_t k = 0; k < a.counts.text_count && k < b.counts.text_count; ++k) {
        const S_WORD x = a.texts[k];
        const S_WORD y = b.texts[k];
        EXPECT_EQ(+x.header.group, +y.header.group);
        EXPECT_EQ(+x.header.colour, +y.header.colour);
        EXPECT_STREQ(x.text, y.text);
        near({x.c1.x, x.c1.y, x.c2.x, x.c2.y, x.c3.x, x.c3.y, x.c4.x, x.c4.y, x.angle, x.height},
             {y.c1.x, y.c1.y, y.c2.x, y.c2.y, y.c3.x, y.c3.y, y.c4.x, y.c4.y, y.angle, y.height});
    }
}

TEST_F(DxfSourcesTest, PlacedObjectsOfASavedFileAreTheListsOwnExpansions) {
    // The final check relies on this number: the fixture places two objects, and the visit has to
    // hand out exactly as many.
    ASSERT_EQ(CObjectList::No, 2);
    const auto saved = DxfSavedDrawing(path_);
    int i = 0;
    EXPECT_TRUE(saved->PlacedObjects([&](const OBJECT& o) {
        SCOPED_TRACE(i);
        EXPECT_LT(i, CObjectList::No);
        // The expectation above does not end the callback, so this test is what keeps a surplus
        // object from indexing past the list.
        if (i < CObjectList::No) ExpectSamePlaced(o, CObjectList::data[i]);
        ++i;
        return true;
    })) << saved->Reason();
    // Catches the opposite case, a visit that ends early and still answers true.
    EXPECT_EQ(i, 2);
}

// A link may name one large master again and again in a few bytes; the
// placed objects of a file are held to what a drawing that is read may
// place, and refused before any is made beyond it.
TEST_F(DxfSourcesTest, ALinkThatWouldPlaceTooManyFiguresIsRefused) {
    // Listed 200 times, this master would come to 20,000,000 points, although the list itself
    // costs only 200 heads in the file.
    constexpr int32_t kPoints = 100000;
    std::vector<PTDT> points(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) points[static_cast<size_t>(i)].x = i;
    OBJECT big{};
    std::strcpy(big.head.name, "BIG");
    big.head.group = big.head.layer = big.head.line_kind = big.head.line_width = -1;
    big.head.colour = -1;
    big.head.x_scale = big.head.y_scale = 1;
    big.counts.point_count = kPoints;
    big.points = points.data();
    LINK placed{};
    placed.head = big.head;
    // The link is stored in the live drawing, so the save below writes the large master along with
    // those of the fixture.
    ASSERT_EQ(CObjectList().MakeObject(&placed, &big), 1);
    const std::string path = PathOf("big_block.zem");
    ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);

    // The masters stand in store order: the fixture's block of two lines, a
    // circle and a text, then the large one; a single link follows that
    // lists the large master 200 times under its own.
    const std::vector<uint8_t> saved = zemfile_test::FileBytes(path);
    // The 4 steps over the count of masters. The first master takes 114 + 44 + 126 + 55 + 521 =
    // 860 bytes, and the second takes 158 bytes and its points. The sum is the offset where the
    // count of links begins.
    const size_t links = StartOf<CObjectList>(path) + 4 + (114 + 44 + 2 * 63 + 55 + 521) +
                         (114 + 44 + sizeof(PTDT) * kPoints);
    ASSERT_LT(links, saved.size());
    // The file is kept up to the links and everything after is dropped; the calls of `put` then
    // append a hand-made link section in the order in which it is read.
    std::vector<uint8_t> bomb(saved.begin(), saved.begin() + static_cast<long>(links));
    const auto put = [&](const void* bytes, size_t n) {
        bomb.insert(bomb.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + n);
    };
    const int32_t one = 1;
    const int32_t heads = 200;
    OBJ_PARAM head = placed.head;
    put(&one, sizeof one);    // links
    put(&one, sizeof one);    // nested groups of the link
    put(&head, sizeof head);  // its own head
    put(&heads, sizeof heads);
    for (int32_t h = 0; h < heads; ++h) put(&head, sizeof head);
    // Replaces the file on disk. The masters remain as the writer made them, so only the links can
    // be the cause of a refusal.
    zemfile_test::PutFileBytes(path, bomb);

    const auto source = DxfSavedDrawing(path);
    int visited = 0;
    // The comma expression counts the visit and then answers true, so a false result cannot come
    // from this callback.
    EXPECT_FALSE(source->PlacedObjects([&](const OBJECT&) { return ++visited, true; }));
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(source->Reason(), "ブロックの展開が大きすぎます。");

    // The same link with one nested head is read.
    PutInt32(&bomb, links + 8 + sizeof head, 1);
    // From `links` the layout is the link count at 0, the nested group count at 4, the link's own
    // head at 8, the number of listed heads one head later, and then those heads. With one listed
    // head the section ends at 12 plus two heads.
    bomb.resize(links + 12 + 2 * sizeof head);
    zemfile_test::PutFileBytes(path, bomb);
    EXPECT_TRUE(source->PlacedObjects([&](const OBJECT& o) {
        // The master is expanded once for the link and once for the head it lists, which makes
        // 200,000 points. The same source object reads the new file, so its earlier refusal does
        // not stick.
        EXPECT_EQ(+o.counts.point_count, 2 * kPoints);
        return ++visited, true;
    })) << source->Reason();
    EXPECT_EQ(visited, 1);
}

TEST_F(DxfSourcesTest, NoOneWritesTheFileWhileItIsRead) {
    const auto saved = DxfSavedDrawing(path_);
    bool tried = false;
    // The attempt is made inside the callback because that is when the source has the file open.
    // One try is enough, so later texts only pass through.
    EXPECT_TRUE(saved->Texts([&](const S_WORD&) {
        if (!tried) {
            CFile writer;
            // The writer itself denies nothing to others, so the refusal has to come from the way
            // the source holds the file.
            EXPECT_FALSE(writer.Open(path_.c_str(), CFile::modeWrite | CFile::shareDenyNone));
            tried = true;
        }
        return true;
    }));
    // Without this check a drawing with no texts would pass although the attempt never ran.
    EXPECT_TRUE(tried);
    CFile writer;
    // The source object still exists here, which shows that the file is held for the length of a
    // visit and not for the life of the source.
    EXPECT_TRUE(writer.Open(path_.c_str(), CFile::modeWrite | CFile::shareDenyNone));
}

TEST_F(DxfSourcesTest, AVisitStoppedByItsCallerAnswersFalseWithoutAReason) {
    for (const auto& source : {DxfLoadedDrawing(), DxfSavedDrawing(path_)}) {
        int seen = 0;
        // The callback answers true for the first and second line and false for the third, so the
        // visit must stop at exactly three. The fixture therefore needs at least three lines.
        EXPECT_FALSE(source->Lines([&](const LINE&) { return ++seen < 3; }));
        EXPECT_EQ(seen, 3);
        // The empty reason is how a caller tells its own stop from a file that could not be read.
        EXPECT_TRUE(source->Reason().empty());
    }
}

TEST_F(DxfSourcesTest, ReadingASavedFileLeavesTheLiveDrawingAndTheVersionAlone) {
    // The digests are taken before anything else, as the reference for the last comparison in this
    // test.
    const auto before = CollectAll(*DxfLoadedDrawing());
    const POS cursors = CSingleList::data.pos;
    // The live version is set to 4.0, so a reader that leaves its 5.0 behind is noticed. The field
    // is cleared first so that no bytes of the longer or older tag remain after the new one.
    std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
    std::strcpy(CZemInfo::version, kTag40);
    const auto saved = DxfSavedDrawing(path_);
    CollectAll(*saved);
    int images = 0;
    EXPECT_TRUE(saved->CountImages(&images));
    const auto wrong = DxfSavedDrawing(Damaged("cut.zem", [](std::vector<uint8_t>* b) { b->resize(b->size() / 2); }));
    CollectAll(*DxfSavedDrawing(path_));
    // The answers are ignored, since kinds stored before the cut may still be readable. What
    // counts is that the failing visits also leave the live state as it was.
    for (const Kind& k : EveryKind()) {
        std::vector<std::string> ignored;
        k.collect(*wrong, &ignored);
    }
    EXPECT_STREQ(CZemInfo::version, kTag40);
    EXPECT_EQ(Bytes(CSingleList::data.pos), Bytes(cursors));
    // The version goes back to that of the saved drawing before the loaded one is read and
    // compared again.
    std::memcpy(CZemInfo::version, SavedVersion(), sizeof CZemInfo::version);
    EXPECT_TRUE(CollectAll(*DxfLoadedDrawing()) == before);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
}

// The sections the service packs added are read only where the file's mark
// says they are there, and in the layout of the packs since the second
// where it says so; the older layouts are refused.
TEST_F(DxfSourcesTest, ServicePackSectionsFollowTheFilesMark) {
    const std::string kSurveyOld = "図面ファイルの測量点は古い形式のため読めません。";
    const std::string kCrossOld = "図面ファイルの断面は古い形式のため読めません。";
    // Each row names a mark and the number of records expected under it; -1 and -2 are codes,
    // explained beside the fields, and not counts.
    struct Case {
        const char* mark;  // in place of "+++ServicePack"
        int surveys;       // -1: refused as an older form
        int crossSections;
        int frames;        // -2: not looked at (the file holds a newer layout
        int roads;         // than its mark claims, so the walk cannot pass it)
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"ServicePack", -1, 0, 0, 0},
        {"+ServicePack", -1, -1, -2, -2},
        {"++ServicePack", 1, 1, 1, 0},
        {"+++ServicePack", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // The mark is overwritten in place: its full length is zeroed and the shorter one copied
        // in. The file keeps its size, so the offsets of the sections do not move.
        const auto source = DxfSavedDrawing(Damaged("mark.zem", [&](std::vector<uint8_t>* b) {
            const std::string mark = kServicePackMark;
            // The bound keeps the comparison inside the tag area, so matching bytes further on in
            // the drawing are left alone.
            for (size_t i = 0; i + mark.size() <= kTagAreaBytes; ++i) {
                if (std::memcmp(b->data() + i, mark.data(), mark.size()) != 0) continue;
                std::memset(b->data() + i, 0, mark.size());
                std::memcpy(b->data() + i, c.mark, std::strlen(c.mark));
            }
        }));
        // Turns a visit into the number used in the table. A refusal gives -1 and must also carry
        // the expected reason; where "" is passed, no refusal is expected and one would fail both
        // checks.
        const auto count = [&](const Kind& k, const std::string& refused) {
            std::vector<std::string> got;
            if (k.collect(*source, &got)) return static_cast<int>(got.size());
            EXPECT_EQ(source->Reason(), refused) << k.name;
            return -1;
        };
        const auto kind = [](const char* name) {
            for (const Kind& k : EveryKind()) {
                if (std::strcmp(k.name, name) == 0) return k;
            }
            // A misspelled name is reported here. The empty Kind returned after it has no function
            // to call, so the lookup is not meant to go on from this point.
            ADD_FAILURE() << name;
            return Kind{};
        };
        EXPECT_EQ(count(kind("surveys"), kSurveyOld), c.surveys);
        EXPECT_EQ(count(kind("cross-sections"), kCrossOld), c.crossSections);
        if (c.frames != -2) {
            EXPECT_EQ(count(kind("paper frames"), ""), c.frames);
        }
        if (c.roads != -2) {
            EXPECT_EQ(count(kind("roads"), ""), c.roads);
        }
        // Contours are expected under each of the marks, which shows that changing the mark does
        // not disturb a section that does not depend on it.
        EXPECT_EQ(count(kind("contours"), ""), 1);
    }
}

// Each damage refuses the visits of its kind with the reason, and never
// reads past the end (ASan and UBSan watch).
TEST_F(DxfSourcesTest, DamagedFilesAreRefusedWithTheirReason) {
    const std::string kOpen = "図面ファイルを開けません。";
    const std::string kVersion = "図面ファイルのバージョンが5.0ではありません。";
    // The messages differ only in the name of the section, so a case states that name and the
    // frame around it is built once.
    const auto broken = [](const char* what) { return std::string("図面ファイルの") + what + "が壊れています。"; };
    const size_t single = StartOf<CSingleList>();
    const size_t grids = StartOf<CStreetList>();
    const size_t hatchings = StartOf<CHatchingList>();
    const size_t objects = StartOf<CObjectList>();
    const size_t splines = StartOf<CSplineList>();
    const size_t labels = StartOf<CLabelList>();
    const size_t measures = StartOf<CMeasureList>();
    const size_t surveys = StartOf<CSurveyPtList>();
    const size_t crosses = StartOf<CCrossList>();
    const size_t roads = StartOf<CRouteList>();
    const size_t mtexts = StartOf<CMtextList>();
    const auto cutAt = CutAt;
    const auto countAt = CountAt;
    // The end is found in a block of its own so that the version scope closes before the damaged
    // files are read.
    size_t roadsEnd = 0;
    {
        const CVersionScope version(kTag50);
        roadsEnd = static_cast<size_t>(CRouteList().SeekToEnd(path_.c_str()));
    }
    // One case cuts a single byte off this end, which lies inside the roads only if their section
    // is not empty.
    ASSERT_GT(roadsEnd, roads);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> damage;
        const char* kind;  // of EveryKind
        std::string reason;
    };
    // Offsets count from a section's start, where a 4-byte record count usually stands. For a
    // hatching, 4 + 315 reaches the outline count, and 8 + 20 more ends among the outline's
    // figures. A count of 0x10000000 also probes size arithmetic: with 16-byte points it comes to
    // 2^32 bytes, which is 0 in 32 bits.
    const std::vector<Case> cases = {
        {"tag of 4.0", [](std::vector<uint8_t>* b) { std::memcpy(b->data(), kTag40, sizeof kTag40); }, "lines",
         kVersion},
        {"cut inside the tag", cutAt(40), "texts", "図面ファイルの単一図形が壊れています。"},
        {"cut inside the single figures", cutAt(single + 20 + 47 + 10), "lines", broken("単一図形")},
        {"more lines than the file holds", countAt(single + 4, 0x7FFFFFFF), "texts", broken("単一図形")},
        {"a negative point count", countAt(single, -1), "points", broken("単一図形")},
        {"cut at the grids", cutAt(grids), "grids", broken("通り芯")},
        {"cut inside a grid", cutAt(grids + 4 + 100), "grids", broken("通り芯")},
        {"a grid count larger than the file", countAt(grids, 1000000), "grids", broken("通り芯")},
        {"a grid's line count beyond its slots", countAt(grids + 4 + 4, 201), "grids", broken("通り芯")},
        {"cut inside a hatching's outline", cutAt(hatchings + 4 + 315 + 8 + 20), "hatchings", broken("ハッチング")},
        {"a hatching outline larger than the file", countAt(hatchings + 4 + 315, 0x10000000), "hatchings",
         broken("ハッチング")},
        {"cut inside the masters", cutAt(objects + 4 + 114 + 44 + 30), "placed objects", broken("ブロック")},
        {"a master count larger than the file", countAt(objects, 0x01000000), "placed objects", broken("ブロック")},
        {"cut at the dimensions", cutAt(measures), "measures", broken("寸法")},
        {"a dimension's line count beyond its slots",
         [measures](std::vector<uint8_t>* b) { (*b)[measures + 4 + offsetof(MEASURE, line_count)] = 200; },
         "measures", broken("寸法")},
        {"a spline count larger than the file", countAt(splines, 0x7FFFFFFF), "splines", broken("スプライン")},
        {"a spline's point count larger than the file", countAt(splines + 4 + 17, 0x10000000), "splines",
         broken("スプライン")},
        {"cut inside a label's body", cutAt(labels + 4 + 19 + 32 + 100), "labels", broken("引出線")},
        {"cut inside a survey point", cutAt(surveys + 4 + 61 + 91 + 10), "surveys", broken("測量点")},
        {"cut inside a cross-section's blocks", cutAt(crosses + 4 + 382 + 16 + 2 * 63 + 521 + 8 + 30),
         "cross-sections", broken("断面")},
        {"cut inside a road", cutAt(roads + 4 + 91 + 188 + 8), "roads", broken("道路")},
        {"cut at the end of the roads", cutAt(roadsEnd - 1), "roads", broken("道路")},
        {"a text length larger than the file", countAt(mtexts + 4 + 112, 0x7FFFFFF0), "multi-line texts",
         broken("複数行文字")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written anew and gets a new source in each round, so no reason is carried
        // over from the case before.
        const auto source = DxfSavedDrawing(Damaged("damaged.zem", c.damage));
        bool found = false;
        for (const Kind& k : EveryKind()) {
            if (std::strcmp(k.name, c.kind) != 0) continue;
            // Guards the table itself: a kind name that matches nothing would otherwise skip the
            // checks without a sound.
            found = true;
            std::vector<std::string> ignored;
            EXPECT_FALSE(k.collect(*source, &ignored));
            EXPECT_EQ(source->Reason(), c.reason);
        }
        EXPECT_TRUE(found);
    }

    const auto missing = DxfSavedDrawing(PathOf("no_such_drawing.zem"));
    EXPECT_FALSE(missing->Lines([](const LINE&) { return true; }));
    EXPECT_EQ(missing->Reason(), kOpen);
    // The table has no arrays behind it, which is fine here because the open fails before anything
    // is filled in.
    _TABLE table{};
    EXPECT_FALSE(missing->ReadTable(&table));
    EXPECT_EQ(missing->Reason(), kOpen);
    int images = 0;
    EXPECT_FALSE(missing->CountImages(&images));
}

}  // namespace
