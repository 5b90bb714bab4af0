// The block master file: every master of every kind written and read back
// as it was, the byte sizes of its records, and damaged or short files
// refused with the store as it was.
#include <cstddef>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "platform/clock.h"

namespace blocks_test {
namespace {

std::string MasterPath(const std::string& name) { return listcommon::testing::TestFolder("masters") + "/" + name; }

std::vector<uint8_t> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <typename T>
void Put(std::vector<uint8_t>* bytes, size_t at, T value) {
    ASSERT_LE(at + sizeof value, bytes->size());
    std::memcpy(bytes->data() + at, &value, sizeof value);
}

// ---- deep comparison of masters: records byte for byte, their own arrays
// by contents (the pointers aside)

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename T>
bool SameArray(const T* a, const T* b, int32_t n) {
    return n <= 0 || (a != nullptr && b != nullptr && std::memcmp(a, b, sizeof(T) * static_cast<size_t>(n)) == 0);
}

template <typename T>
bool SameRecord(const T& a, const T& b) {
    return SameBytes(a, b);
}
// The records alike once `clear` took their pointers out.
template <typename T>
bool SameWithout(T a, T b, void (*clear)(T*)) {
    clear(&a);
    clear(&b);
    return SameBytes(a, b);
}
bool SameRecord(const SPLN& a, const SPLN& b) {
    return SameArray(+a.points, +b.points, +a.count) &&
           SameWithout<SPLN>(a, b, [](SPLN* r) { r->points = nullptr; });
}
bool SameRecord(const POLY& a, const POLY& b) {
    return SameArray(+a.points, +b.points, +a.count) &&
           SameWithout<POLY>(a, b, [](POLY* r) { r->points = nullptr; });
}
bool SameRecord(const LABEL& a, const LABEL& b) {
    return SameArray(+a.leader_points, +b.leader_points, +a.leader_count) &&
           SameWithout<LABEL>(a, b, [](LABEL* r) { r->leader_points = nullptr; });
}
bool SameRecord(const BALLOON& a, const BALLOON& b) {
    return SameArray(+a.leader_points, +b.leader_points, +a.leader_count) &&
           SameWithout<BALLOON>(a, b, [](BALLOON* r) { r->leader_points = nullptr; });
}
bool SameRecord(const HATCH& a, const HATCH& b) {
    return SameArray(+a.boundary_lines, +b.boundary_lines, +a.boundary_line_count) &&
           SameArray(+a.boundary_circles, +b.boundary_circles, +a.boundary_circle_count) &&
           SameArray(+a.points, +b.points, +a.point_count) && SameArray(+a.lines, +b.lines, +a.line_count) &&
           SameArray(+a.circles, +b.circles, +a.circle_count) &&
           SameArray(+a.ellipses, +b.ellipses, +a.ellipse_count) && SameWithout<HATCH>(a, b, [](HATCH* h) {
               h->boundary_lines = nullptr;
               h->boundary_circles = nullptr;
               h->points = nullptr;
               h->lines = nullptr;
               h->circles = nullptr;
               h->ellipses = nullptr;
           });
}

template <typename T>
bool SameRecords(const T* a, const T* b, int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
        if (!SameRecord(a[k], b[k])) return false;
    }
    return true;
}

bool SameMaster(const OBJECT& a, const OBJECT& b) {
    return SameHead(a.head, b.head) && SameBytes(a.counts, b.counts) &&
           SameRecords(+a.points, +b.points, a.counts.point_count) &&
           SameRecords(+a.lines, +b.lines, a.counts.line_count) &&
           SameRecords(+a.circles, +b.circles, a.counts.circle_count) &&
           SameRecords(+a.ellipses, +b.ellipses, a.counts.ellipse_count) &&
           SameRecords(+a.texts, +b.texts, a.counts.text_count) &&
           SameRecords(+a.splines, +b.splines, a.counts.spline_count) &&
           SameRecords(+a.polylines, +b.polylines, a.counts.polyline_count) &&
           SameRecords(+a.labels, +b.labels, a.counts.label_count) &&
           SameRecords(+a.balloons, +b.balloons, a.counts.balloon_count) &&
           SameRecords(+a.measures, +b.measures, a.counts.measure_count) &&
           SameRecords(+a.hatchings, +b.hatchings, a.counts.hatch_count);
}

class MasterFileTest : public BlockTest {
protected:
    // Three masters: one with a figure of every kind, a square that is
    // placed once, and one with no figure at all. The blocks they were
    // made from stay here, equal to the masters.
    void StoreEveryKind() {
        Block& all = blocks_.emplace_back();
        all.head = Head("ALL", 1, 2);
        all.points = {Point(1, 2, 3)};
        all.lines = {Line(0, 0, 5, 0), Line(5, 0, 5, 5)};
        all.circles = {Circle(3, 3, 1, 0.5, 2)};
        all.ellipses = {Ellipse(5, 5, 4, 2, 0.5, 1.5, 0.25)};
        all.texts = {Word(0, 0, 3, 1, "TEXT")};
        all.points[0].header.id = 41;
        all.texts[0].header.id = 42;
        all.AddSpline({{0, 0}, {1, 2}, {3, 0}}, 1);
        all.AddPolyline({{0, 0}, {9, 9}});
        all.AddPolyline({});
        LABEL& label = all.AddLabel({{0, 0}, {4, 4}, {8, 4}}, Word(8, 4, 2, 1, "L"));
        label.leader_flag = 3;
        label.arrow.kind1 = 6;
        label.arrow.line_count = 3;
        for (int k = 0; k < 3; ++k) label.arrow.lines[k] = Line(k, 0, k, 1);
        BALLOON& balloon = all.AddBalloon({{0, 0}, {2, 2}}, Circle(9, 9, 2), Word(8, 8, 2, 1, "B"));
        balloon.leader_flag = 4;
        balloon.arrow.kind1 = 7;
        balloon.arrow.point_count = 1;
        balloon.arrow.points[0] = Point(0, 0, 2);
        MEASURE m{};
        m.kind = 501;
        m.line_count = 2;
        m.lines[1] = Line(0, 0, 10, 0);
        m.text_count = 1;
        std::strcpy(m.texts[0].text, "10");
        all.measures.push_back(m);
        HATCH& h = all.AddHatching({Line(0, 0, 1, 0)}, {Circle(0, 0, 1, 0, 1)}, {Point(0.5, 0.5)},
                                   {Line(0, 0.2, 1, 0.2)});
        h.circle_count = 1;
        h.circles = all.Keep(std::vector<CIRL>{Circle(0.5, 0.5, 0.1)});
        h.ellipse_count = 1;
        h.ellipses = all.Keep(std::vector<DAEN>{Ellipse(0.5, 0.5, 0.2, 0.1)});
        OBJECT o = all.Object();
        ASSERT_EQ(list.AddMaster(&o), 1);
        all.head = o.head;
        Block& square = blocks_.emplace_back(Square("SQ", 0, 0));
        Make(square);  // numbers the square's figures in the block too
        Block& empty = blocks_.emplace_back();
        empty.head = Head("EMPTY", 0, 0);
        OBJECT none = empty.Object();
        ASSERT_EQ(list.AddMaster(&none), 1);
        empty.head = none.head;
        ASSERT_EQ(CObjectList::no_mstr, 3);
    }

    void ExpectTheBlocksAsMasters() {
        ASSERT_EQ(CObjectList::no_mstr, static_cast<int32_t>(blocks_.size()));
        for (size_t i = 0; i < blocks_.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(SameMaster(Master(static_cast<long>(i)), blocks_[i].Object()));
        }
    }

    std::deque<Block> blocks_;
};

TEST_F(MasterFileTest, EveryMasterOfEveryKindIsWrittenAndReadBackAsItWas) {
    StoreEveryKind();
    ExpectTheBlocksAsMasters();
    const std::string path = MasterPath("every-kind.dat");
    ASSERT_EQ(list.MakeMasterFile(path.c_str()), 1);
    const std::vector<uint8_t> written = Contents(path);
    const OBJECT* const masters = CObjectList::master;
    const OBJECT* const placed = CObjectList::data;
    const LINK* const links = CObjectList::insert;

    ASSERT_EQ(list.RenewMasterFile(path.c_str()), 1);
    EXPECT_NE(CObjectList::master, masters) << "the masters are new records";
    ExpectTheBlocksAsMasters();
    EXPECT_EQ(CObjectList::data, placed) << "placed objects and links are not touched";
    EXPECT_EQ(CObjectList::insert, links);
    EXPECT_EQ(CObjectList::No, 1);
    EXPECT_EQ(list.EnabledInsert(0), 1);

    // From an empty store too, and what was read writes the same bytes.
    list.FreeMemory();
    ASSERT_EQ(list.RenewMasterFile(path.c_str()), 1);
    ExpectTheBlocksAsMasters();
    const std::string again = MasterPath("every-kind-again.dat");
    ASSERT_EQ(list.MakeMasterFile(again.c_str()), 1);
    EXPECT_EQ(Contents(again), written);
}

TEST_F(MasterFileTest, RecordsTakeTheirDocumentedBytes) {
    constexpr size_t kLead = 4 + 114 + 44;  // the count, one master's head and counts
    struct Case {
        const char* name;
        void (*fill)(Block*);
        size_t record;
    } const cases[] = {
        {"no figure", [](Block*) {}, 0},
        {"spline of 3 control points", [](Block* b) { b->AddSpline({{0, 0}, {1, 1}, {2, 0}}); }, 15 + 2 + 4 + 48},
        {"polyline of 2 vertices", [](Block* b) { b->AddPolyline({{0, 0}, {1, 1}}); }, 15 + 4 + 32},
        {"label with 2 leader points", [](Block* b) { b->AddLabel({{0, 0}, {1, 1}}, Word(1, 1, 1, 1)); },
         15 + 4 + 32 + 1 + 521 + 1722},
        {"balloon with 2 leader points",
         [](Block* b) { b->AddBalloon({{0, 0}, {1, 1}}, Circle(2, 2, 1), Word(1, 1, 1, 1)); }, 2350},
        {"hatching of 4 outline and 20 pattern lines",
         [](Block* b) {
             b->AddHatching(std::vector<LINE>(4, Line(0, 0, 1, 0)), {}, {}, std::vector<LINE>(20, Line(0, 0, 1, 0)));
         },
         1851},
        {"dimension", [](Block* b) { b->measures.push_back(MEASURE{}); }, 1657},
        {"point, line, circle, ellipse and text",
         [](Block* b) {
             b->points = {Point(0, 0)};
             b->lines = {Line(0, 0, 1, 1)};
             b->circles = {Circle(0, 0, 1)};
             b->ellipses = {Ellipse(0, 0, 2, 1)};
             b->texts = {Word(0, 0, 1, 1)};
         },
         47 + 63 + 55 + 71 + 521},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        Block b;
        c.fill(&b);
        OBJECT o = b.Object();
        ASSERT_EQ(list.AddMaster(&o), 1);
        const std::string path = MasterPath("sizes.dat");
        ASSERT_EQ(list.MakeMasterFile(path.c_str()), 1);
        EXPECT_EQ(Contents(path).size(), kLead + c.record);
    }
    list.FreeMemory();
    const std::string empty = MasterPath("empty.dat");
    ASSERT_EQ(list.MakeMasterFile(empty.c_str()), 1);
    EXPECT_EQ(Contents(empty), std::vector<uint8_t>(4, 0)) << "no masters: a count of 0";
    Block b = Square("S", 0, 0);
    Make(b);
    ASSERT_EQ(list.RenewMasterFile(empty.c_str()), 1);
    EXPECT_EQ(CObjectList::no_mstr, 0);
    EXPECT_EQ(CObjectList::No, 1) << "the placed object stays";
    EXPECT_EQ(list.EnabledInsert(0), 0) << "its master is gone, so a save leaves its link out";
}

TEST_F(MasterFileTest, DamagedOrShortFilesAreRefusedAndTheStoreStaysAsItWas) {
    // The file under test: one master with a spline, a label and a
    // hatching. Its known places: the spline's point count, the label's
    // arrowhead line count, the hatching's outline line count.
    Block m;
    m.head = Head("M", 0, 0);
    m.AddSpline({{0, 0}, {1, 1}});
    m.AddLabel({{0, 0}}, Word(0, 0, 1, 1));
    m.AddHatching({Line(0, 0, 1, 0)}, {}, {}, {});
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    const std::string source = MasterPath("source.dat");
    ASSERT_EQ(list.MakeMasterFile(source.c_str()), 1);
    const std::vector<uint8_t> good = Contents(source);
    constexpr size_t kSplineCount = 4 + 158 + 17;
    constexpr size_t kLabel = kSplineCount + 4 + 32;
    constexpr size_t kArrowLines = kLabel + 19 + 16 + 1 + 521 + offsetof(ARROW, line_count);
    constexpr size_t kHatchOutline = kLabel + 2263 + 16 + 114 + 201;
    ASSERT_EQ(good.size(), kHatchOutline + 8 + 63 + 16);

    // The store the refusals must leave alone: two other masters, one placed.
    list.FreeMemory();
    Block a = Square("A", 0, 0);
    Make(a);
    Block b = Square("B", 50, 0);
    OBJECT ob = b.Object();
    ASSERT_EQ(list.AddMaster(&ob), 1);
    const std::string kept = MasterPath("kept.dat");
    ASSERT_EQ(list.MakeMasterFile(kept.c_str()), 1);
    const std::vector<uint8_t> store = Contents(kept);
    const OBJECT* const masters = CObjectList::master;

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto changed = [&](const char* name, auto edit) {
        std::vector<uint8_t> bytes = good;
        edit(&bytes);
        cases.push_back({name, bytes});
    };
    changed("negative master count", [](auto* v) { Put<int32_t>(v, 0, -1); });
    changed("more masters than the file holds", [](auto* v) { Put<int32_t>(v, 0, 2); });
    changed("a count beyond the bytes", [](auto* v) { Put<int32_t>(v, 0, 0x7FFFFFFF); });
    changed("a negative figure count", [](auto* v) { Put<int32_t>(v, 4 + 114, -1); });
    changed("spline points beyond the bytes", [](auto* v) { Put<int32_t>(v, kSplineCount, 1 << 28); });
    changed("eleven arrowhead lines", [](auto* v) { Put<int32_t>(v, kArrowLines, 11); });
    changed("negative hatching outline", [](auto* v) { Put<int32_t>(v, kHatchOutline, -5); });
    changed("a byte after the last master", [](auto* v) { v->push_back(0); });
    for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{100}, kSplineCount, kLabel + 600, kHatchOutline,
                       good.size() - 1}) {
        cases.push_back({"cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    }

    const std::string path = MasterPath("damaged.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save(path, c.bytes);
        EXPECT_EQ(list.RenewMasterFile(path.c_str()), 0);
        EXPECT_EQ(CObjectList::master, masters);
        ASSERT_EQ(list.MakeMasterFile(kept.c_str()), 1);
        EXPECT_EQ(Contents(kept), store) << "the masters are as they were";
        EXPECT_EQ(CObjectList::No, 1);
    }
    EXPECT_EQ(list.RenewMasterFile(MasterPath("missing.dat").c_str()), 0);
    EXPECT_EQ(CObjectList::master, masters);
    Save(path, good);
    EXPECT_EQ(list.RenewMasterFile(path.c_str()), 1) << "the sound file itself is taken";
    EXPECT_EQ(std::string(Master(0).head.name), "M");
}

TEST_F(MasterFileTest, AFileThatCannotBeWrittenLeavesTheOldOneWhole) {
    Block a = Square("A", 0, 0);
    Make(a);
    const std::string path = MasterPath("whole.dat");
    ASSERT_EQ(list.MakeMasterFile(path.c_str()), 1);
    const std::vector<uint8_t> before = Contents(path);
    EXPECT_EQ(list.MakeMasterFile((MasterPath("no-such-folder") + "/x.dat").c_str()), 0);
    // A master whose count promises lines it has not: nothing is written.
    Block b = Square("B", 0, 0);
    OBJECT ob = b.Object();
    ASSERT_EQ(list.AddMaster(&ob), 1);
    const int32_t lines = CObjectList::master[1].counts.line_count;
    LINE* const held = CObjectList::master[1].lines;
    CObjectList::master[1].lines = nullptr;
    EXPECT_EQ(list.MakeMasterFile(path.c_str()), 0);
    EXPECT_EQ(Contents(path), before) << "the file from before is untouched";
    CObjectList::master[1].lines = held;
    EXPECT_EQ(+CObjectList::master[1].counts.line_count, lines);
}

TEST_F(MasterFileTest, NumbersOfMastersReadFromAFileAreNotHandedOutAgain) {
    // A master numbered 700000 comes from the file; the next proposal
    // would be that very number.
    Block m = Square("F", 0, 0);
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    CObjectList::master[0].head.reg_no = 700000;
    const std::string path = MasterPath("numbers.dat");
    ASSERT_EQ(list.MakeMasterFile(path.c_str()), 1);
    list.FreeMemory();
    Block other = Square("G", 0, 0);
    OBJECT og = other.Object();
    {
        ScopedTickCount clock(10);
        ASSERT_EQ(list.AddMaster(&og), 1);
    }
    ASSERT_EQ(list.RenewMasterFile(path.c_str()), 1);
    ScopedTickCount clock(700000 - 1);  // plus one master
    Block next = Square("H", 0, 0);
    OBJECT on = next.Object();
    ASSERT_EQ(list.AddMaster(&on), 1);
    EXPECT_NE(+on.head.reg_no, 700000);
    EXPECT_EQ(list.GetBlockNo(700000), 0);
}

}  // namespace
}  // namespace blocks_test
