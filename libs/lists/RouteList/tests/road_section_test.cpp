/*
 * Puts a hand-built road section through the reader, the writer and the walk that finds its end,
 * and checks bytes, list and file position. OneRoad() lays out the reference section at fixed
 * offsets, and the damage tests change one count or cut the end of a copy of it. The list is
 * shared static state, so FillTwo() empties it before filling it and every test starts from an
 * empty one. A refused read must leave list and position alone, while a file that has no section
 * empties the list and succeeds.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clothoidset/clothoidset.h"
#include "listcommon/attached_list_fixture.h"
#include "platform/clock.h"
#include "road_fixture.h"
#include "sectionchain/chain_file.h"

namespace {

using listcommon::testing::WithInt32;
using roadtest::Road;
using roadtest::RouteListTest;
using roadtest::V;
using sectionchain::Get;
using sectionchain::Put;

// Offsets in the section of one road built below: the road block starts at
// 4, its stations at 95, the lengths at 283, the polylines at 299 and 350,
// the arc at 417; the section is 472 bytes.
constexpr size_t kRoad = 4;
// The head is 91 bytes: a leading value of 4, a header of 15, four doubles, the font of 4, four
// more doubles and the station count of 4.
constexpr size_t kStations = kRoad + 91;
// A station is three points, 48 bytes, and a label of 140.
constexpr size_t kLengths = kStations + 188;
constexpr size_t kPolyline0 = kLengths + 16;
// A polyline is a 19 byte head, the header and its vertex count, then 16 bytes for each vertex:
// 299 + 19 + 32 = 350.
constexpr size_t kPolyline1 = kPolyline0 + 19 + 2 * 16;
constexpr size_t kArc = kPolyline1 + 19 + 3 * 16;
// An arc is a 15 byte header and five doubles.
constexpr size_t kSectionBytes = kArc + 55;

// Writes the 15 packed bytes of a header at `at`. The fields have no padding between them, so the
// 2 byte values lie at odd offsets. Values that no test varies are fixed here.
void PutHeader(std::vector<uint8_t>* b, size_t at, int32_t id, int16_t group, int32_t colour) {
    Put<int32_t>(b, at, id);
    Put<uint8_t>(b, at + 4, 6);
    Put<int16_t>(b, at + 5, group);
    Put<int16_t>(b, at + 7, 3);
    Put<int32_t>(b, at + 9, colour);
    Put<uint8_t>(b, at + 13, 2);
    Put<uint8_t>(b, at + 14, 1);
}

// One road: a station, polylines of 2 and 3 vertices and one arc.
std::vector<uint8_t> OneRoad() {
    // The vector starts empty and the writes make it grow, so the size check at the end proves
    // that the last field ends where the layout says.
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    Put<int32_t>(&b, kRoad, 0x0A0B0C0D);
    PutHeader(&b, kRoad + 4, 55, 1, 0x00ABCDEF);
    const double head[] = {20000, 4, 2.5, 3.5};
    for (int k = 0; k < 4; ++k) Put<double>(&b, kRoad + 19 + 8 * k, head[k]);
    Put<int32_t>(&b, kRoad + 51, 7);
    const double ends[] = {1, 2, 3, 4};
    for (int k = 0; k < 4; ++k) Put<double>(&b, kRoad + 55 + 8 * k, ends[k]);
    // The count closes the head because the reader needs it before it can take the stations that
    // follow.
    Put<int32_t>(&b, kRoad + 87, 1);
    // Values that run on from 5 to 10 give each coordinate its own number, so a field read from
    // the wrong place shows up; the last one is the tick end's y.
    for (int k = 0; k < 6; ++k) Put<double>(&b, kStations + 8 * k, 5.0 + k);
    Put<int32_t>(&b, kStations + 48, 66);  // the label's id, kept
    Put<uint8_t>(&b, kStations + 48 + 5, 6);
    Put<double>(&b, kStations + 48 + 80, 3.5);
    // The text starts 120 bytes into the label. The bytes behind these two characters stay zero
    // and end the string.
    Put<uint8_t>(&b, kStations + 48 + 120, '2');
    Put<uint8_t>(&b, kStations + 48 + 121, '0');
    Put<double>(&b, kLengths, 123.5);
    Put<int32_t>(&b, kLengths + 8, 2);
    Put<int32_t>(&b, kLengths + 12, 1);
    PutHeader(&b, kPolyline0, 9, 1, 0xFF);
    Put<int32_t>(&b, kPolyline0 + 15, 2);
    // Only the second vertex's x is set, which makes a line from (0, 0) to (10, 0).
    Put<double>(&b, kPolyline0 + 19 + 16, 10);
    PutHeader(&b, kPolyline1, 10, 1, 0xFF00);
    Put<int32_t>(&b, kPolyline1 + 15, 3);
    for (int k = 0; k < 6; ++k) Put<double>(&b, kPolyline1 + 19 + 8 * k, 10.0 + k);
    PutHeader(&b, kArc, 11, 1, 0xFF0000);
    const double arc[] = {30, 40, 5, 0, 1.5};
    for (int k = 0; k < 5; ++k) Put<double>(&b, kArc + 15 + 8 * k, arc[k]);
    EXPECT_EQ(b.size(), kSectionBytes);
    return b;
}

// Takes its own copy, so the reference section stays whole for the next case.
std::vector<uint8_t> FirstOf(std::vector<uint8_t> bytes, size_t n) {
    bytes.resize(n);
    return bytes;
}

class RouteListSectionTest : public RouteListTest {
protected:
    // Two roads in the list: one with every kind of array, one with none.
    void FillTwo() {
        // Tests call this once for each case, and the list must hold exactly two roads each time.
        list.FreeMemory();
        Road full;
        full.Start({1, 2}).Polyline({{1, 2}, {3, 4}}).Arc(3, 9, 5, -1.5707963267949, 0).Station({2, 3}, "7");
        full.record.centre_length = 11;
        Road empty;
        empty.record.head.pitch = 3;
        // Both Roads and their vectors are gone when this helper returns, so the tests rely on the
        // list having arrays of its own. A failed assertion here leaves only the helper, not the
        // test that called it.
        ASSERT_EQ(list.MakeRoad(&full.record), 1);
        ASSERT_EQ(list.MakeRoad(&empty.record), 1);
    }
};

TEST_F(RouteListSectionTest, ReadsEveryPartOfARoadBlock) {
    // The road's id comes from the clock: 5000 plus a count of 1 gives 5001 in place of the 55 in
    // the file. The ids of the label and the polylines are kept as read.
    ScopedTickCount ticks(5000);
    const std::vector<uint8_t> bytes = OneRoad();
    const auto read = ReadSection(bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, bytes.size());
    ASSERT_EQ(CRouteList::No, 1);
    const ROAD& r = At(0);
    EXPECT_EQ(+r.head.unknown, 0x0A0B0C0D);
    EXPECT_EQ(+r.head.header.id, 5001) << "a read gives the tick count plus the road count";
    EXPECT_EQ(+r.head.header.flag, CRouteList::kKindCode);
    EXPECT_EQ(+r.head.header.group, 1);
    EXPECT_EQ(+r.head.header.colour, 0x00ABCDEF);
    EXPECT_EQ(V(r.head.pitch), 20000);
    EXPECT_EQ(V(r.head.char_height), 3.5);
    EXPECT_EQ(+r.head.font, 7);
    EXPECT_EQ(V(r.head.end.y), 4);
    ASSERT_EQ(+r.head.station_count, 1);
    EXPECT_EQ(V(r.stations[0].tick_end.y), 10);
    EXPECT_EQ(+r.stations[0].label.header.id, 66);
    EXPECT_STREQ(r.stations[0].label.text, "20");
    EXPECT_EQ(V(r.centre_length), 123.5);
    ASSERT_EQ(+r.polyline_count, 2);
    EXPECT_EQ(+r.polylines[0].count, 2);
    EXPECT_EQ(+r.polylines[0].header.id, 9);
    EXPECT_EQ(r.polylines[0].points[1].x, 10);
    ASSERT_EQ(+r.polylines[1].count, 3);
    EXPECT_EQ(r.polylines[1].points[2].y, 15);
    ASSERT_EQ(+r.arc_count, 1);
    EXPECT_EQ(V(r.arcs[0].end), 1.5);
    EXPECT_EQ(+r.arcs[0].header.colour, 0xFF0000);
}

TEST_F(RouteListSectionTest, WritesTheRoadsBackAsTheyWereReadButForTheIds) {
    std::vector<uint8_t> bytes = OneRoad();
    ASSERT_EQ(ReadSection(bytes).result, 1);
    int result = 0;
    const std::vector<uint8_t> written = WrittenSection(&result);
    EXPECT_EQ(result, 1);
    // The road's new id is the one difference allowed, so it is patched into the input, 4 bytes
    // into the road block, before the two are compared byte for byte.
    Put<int32_t>(&bytes, kRoad + 4, V(At(0).head.header.id));
    EXPECT_EQ(written, bytes);
}

TEST_F(RouteListSectionTest, MadeRoadsSurviveASaveAndALoad) {
    FillTwo();
    // This copies the records but not their arrays. Once the read below has replaced the list, the
    // pointers in them must not be followed, so the array bytes are copied first.
    std::vector<ROAD> before(CRouteList::data, CRouteList::data + 2);
    int result = 0;
    const std::vector<uint8_t> written = WrittenSection(&result);
    ASSERT_EQ(result, 1);
    // The road without arrays is its head and its lengths alone.
    const size_t fullRoad = 91 + 188 + 16 + (19 + 32) + 55;
    // The full road takes 91 + 188 + 16 + 51 + 55 = 401 bytes and the bare one 107, which with the
    // count makes 512.
    ASSERT_EQ(written.size(), 4 + fullRoad + 91 + 16);

    // Keep the first list's arrays alive while the second is read.
    std::vector<std::vector<uint8_t>> arrays;
    arrays.emplace_back(reinterpret_cast<const uint8_t*>(before[0].stations),
                        reinterpret_cast<const uint8_t*>(before[0].stations) + 188);
    arrays.emplace_back(reinterpret_cast<const uint8_t*>(before[0].polylines[0].points),
                        reinterpret_cast<const uint8_t*>(before[0].polylines[0].points) + 32);
    arrays.emplace_back(reinterpret_cast<const uint8_t*>(before[0].arcs),
                        reinterpret_cast<const uint8_t*>(before[0].arcs) + 55);
    const H_FIG polylineHeader = before[0].polylines[0].header;

    const auto read = ReadSection(written);
    ASSERT_EQ(read.result, 1);
    ASSERT_EQ(CRouteList::No, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ROAD_HEAD a = At(i).head;
        ROAD_HEAD b = before[static_cast<size_t>(i)].head;
        EXPECT_NE(+a.header.id, +b.header.id);
        // Both are local copies, so clearing the ids lets the rest of the heads be compared
        // without touching the list.
        a.header.id = b.header.id = 0;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
        EXPECT_EQ(V(At(i).centre_length), V(before[static_cast<size_t>(i)].centre_length));
    }
    const ROAD& r = At(0);
    EXPECT_EQ(std::memcmp(r.stations, arrays[0].data(), 188), 0);
    EXPECT_EQ(std::memcmp(r.polylines[0].points, arrays[1].data(), 32), 0);
    EXPECT_EQ(std::memcmp(r.arcs, arrays[2].data(), 55), 0);
    EXPECT_EQ(std::memcmp(&r.polylines[0].header, &polylineHeader, sizeof polylineHeader), 0);
    // A count of zero must come back as a null pointer, not as an array of no items.
    EXPECT_EQ(V(At(1).stations), nullptr);
    EXPECT_EQ(V(At(1).polylines), nullptr);
}

TEST_F(RouteListSectionTest, FilesWithoutTheRoadMarkHaveNoSection) {
    struct Case {
        const char* name;
        std::vector<uint8_t> area;
        const char* tag;
    } const cases[] = {
        {"5.0 without a mark", roadtest::TagArea(""), kTag50},
        {"5.0 with an earlier service pack", roadtest::TagArea("++ServicePack"), kTag50},
        {"mark cut by the end of the first 100 bytes",
         [] {
             std::vector<uint8_t> area = roadtest::TagArea("");
             // Ten characters fill bytes 90 to 99, and the rest of the mark would lie outside the
             // area that is searched. The section that follows does not complete it.
             std::memcpy(&area[90], kServicePackMark, 10);
             return area;
         }(),
         kTag50},
        {"4.0 drawing", roadtest::TagArea(), kTag40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTwo();
        const auto read = ReadSection(OneRoad(), c.area, c.tag);
        EXPECT_EQ(read.result, 1);
        // The file must be left where the section would have begun, as whatever comes next in the
        // drawing starts there.
        EXPECT_EQ(read.position, 0u);
        EXPECT_EQ(CRouteList::No, 0) << "the list is emptied";
    }
    FillTwo();
    int result = 0;
    // The writer goes by the version alone: under 4.0 it writes nothing and reports success even
    // with two roads in the list.
    EXPECT_TRUE(WrittenSection(&result, kTag40).empty());
    EXPECT_EQ(result, 1);
}

// Some counts are caught before anything is taken, others only when the bytes run out. Two roads
// need at least 2 * 107 = 214 bytes, which the file has, so that case fails at the second road's
// head. A vertex count of 0x10000000 times 16 is 2^32, which would be 0 in 32 bits.
TEST_F(RouteListSectionTest, DamagedSectionsAreRefused) {
    const std::vector<uint8_t> good = OneRoad();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"negative road count", WithInt32(good, 0, -1)},
        {"road count beyond the file", WithInt32(good, 0, 2)},
        {"negative station count", WithInt32(good, kRoad + 87, -1)},
        {"station count beyond the file", WithInt32(good, kRoad + 87, 0x01000000)},
        {"negative polyline count", WithInt32(good, kLengths + 8, -1)},
        {"polyline count beyond the file", WithInt32(good, kLengths + 8, 1000)},
        {"negative vertex count", WithInt32(good, kPolyline0 + 15, -1)},
        {"vertex count beyond the file", WithInt32(good, kPolyline1 + 15, 0x10000000)},
        {"negative arc count", WithInt32(good, kLengths + 12, -1)},
        {"arc count beyond the file", WithInt32(good, kLengths + 12, 2)},
        {"cut inside the arc", FirstOf(good, good.size() - 1)},
        {"cut inside the head", FirstOf(good, kRoad + 50)},
        {"no count", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTwo();
        // An unchanged pointer shows that the old arrays are still in place, not merely that the
        // count is the same: a road read before the failure stays in staging and never reaches the
        // list.
        const ROAD_STATION* stations = At(0).stations;
        const auto read = ReadSection(c.bytes);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.position, 0u);
        ASSERT_EQ(CRouteList::No, 2) << "the list stays as it was";
        EXPECT_EQ(V(At(0).stations), stations);
    }
}

// Most cases damage the second road or the count and leave the first road writable, so a writer
// that checked as it went would already have put out bytes. Nothing at all may be written.
TEST_F(RouteListSectionTest, WriterChecksTheWholeListFirst) {
    struct Case {
        const char* name;
        void (*damage)();
        void (*mend)();
    } const cases[] = {
        {"stations missing", [] { CRouteList::data[1].head.station_count = 2; },
         [] { CRouteList::data[1].head.station_count = 0; }},
        {"negative vertex count", [] { CRouteList::data[0].polylines[0].count = -1; },
         [] { CRouteList::data[0].polylines[0].count = 2; }},
        {"negative arc count", [] { CRouteList::data[1].arc_count = -1; }, [] { CRouteList::data[1].arc_count = 0; }},
        {"negative road count", [] { CRouteList::No = -1; }, [] { CRouteList::No = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTwo();
        c.damage();
        int result = 1;
        EXPECT_TRUE(WrittenSection(&result).empty());
        EXPECT_EQ(result, 0);
        // The counts must be true again before the list is next emptied, by FillTwo() or by
        // TearDown().
        c.mend();
    }
}

// ---------------------------------------------------------------- finding the section

using Probe = listcommon::testing::SectionProbe<CRouteList>;

// A 5.0 drawing with empty sections up to the roads, then `section` and
// nothing after it.
struct Drawing {
    explicit Drawing(const std::vector<uint8_t>& section, const char* mark = kServicePackMark) : file(kTag50) {
        file.Mark(mark).EmptyBefore(sectionchain::Section::kRoad);
        // The size before and after the section gives the offsets the walk is expected to start
        // from and arrive at.
        start = file.Size();
        file.Bytes(section.data(), section.size());
        end = file.Size();
    }
    sectionchain::ChainFile file;
    uint64_t start;
    uint64_t end;
};

TEST_F(RouteListSectionTest, SectionEndFollowsTheRoadBlocks) {
    listcommon::testing::ScopedVersion version(kTag50);
    Drawing drawing(OneRoad());
    const std::string path = drawing.file.Save("roads");
    // The probe hands the start in directly, so this test does not depend on the clothoid list
    // finding its own end.
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), drawing.start), drawing.end);
    EXPECT_EQ(Probe::SectionEnd(drawing.file.Save("short", 1).c_str(), drawing.start), 0u);
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), 0), 0u) << "no predecessor";
    EXPECT_EQ(Probe::SectionEnd("/nonexistent/drawing.zem", drawing.start), 0u);

    Drawing negative(WithInt32(OneRoad(), kPolyline0 + 15, -1));
    EXPECT_EQ(Probe::SectionEnd(negative.file.Save("negative").c_str(), negative.start), 0u);
    Drawing unmarked(OneRoad(), "++ServicePack");
    EXPECT_EQ(Probe::SectionEnd(unmarked.file.Save("unmarked").c_str(), unmarked.start), 0u);
    // A section of no roads is still a section: its end lies 4 bytes on, behind the count, and
    // must not be confused with the 0 that means not found.
    Drawing empty({0, 0, 0, 0});
    EXPECT_EQ(Probe::SectionEnd(empty.file.Save("empty").c_str(), empty.start), empty.start + 4);

    // The file is unchanged and still carries the mark; the version alone now makes the answer 0.
    listcommon::testing::ScopedVersion older(kTag40);
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), drawing.start), 0u);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
}

// The section starts where the clothoid list says its own ends; when that
// one is not found, neither is this.
TEST_F(RouteListSectionTest, SectionStartsBehindTheClothoids) {
    listcommon::testing::ScopedVersion version(kTag50);
    Drawing drawing(OneRoad());
    const std::string path = drawing.file.Save("chain");
    const ULONGLONG clothoidsEnd = CClosoidList().SeekToEnd(path.c_str());
    EXPECT_EQ(list.SeekToTop(path.c_str()), clothoidsEnd);
    // Either answer of the clothoid list is accepted. With 0 the road section must report 0 as
    // well instead of walking from the top of the file; otherwise both ends must match the offsets
    // noted while the drawing was built.
    if (clothoidsEnd == 0) {
        EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    } else {
        EXPECT_EQ(clothoidsEnd, drawing.start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), drawing.end);
    }
    EXPECT_EQ(list.SeekToTop("/nonexistent/drawing.zem"), 0u);
    EXPECT_EQ(list.SeekToEnd("/nonexistent/drawing.zem"), 0u);
}

}  // namespace
