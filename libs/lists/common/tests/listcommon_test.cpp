/*
 * Checks the shared list helpers against worked numbers: how stores grow, how fresh ids are drawn,
 * which figure gives a record its group and layer, how the rectangle probe and the arc boxes
 * decide, how figures move to the older forms and back, and how sections are laid out, read,
 * written and walked. The section tests write real files into the test folder and read them back
 * through CFile, reusing names such as walk.bin from case to case. Ids, drawing scales, the
 * version tag and the thread count are state outside the helpers under test, so the tests that
 * depend on them set them first.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/figures.h"
#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/thread_pool.h"
#include "zeminfo/native_header.h"

namespace listcommon_test {

using listcommon::FirstFigureHeader;
using listcommon::FixedSectionEnd;
using listcommon::GroupOf;
using listcommon::GrowStore;
using listcommon::IdSeedSum;
using listcommon::LayerOf;
using listcommon::MeasureLine;
using listcommon::MoveLastInto;
using listcommon::NextCapacity;
using listcommon::OldForms;
using listcommon::ReadLayout;
using listcommon::RectProbe;
using listcommon::ReleaseStore;
using listcommon::ReserveStore;
using listcommon::SectionFamily;
using listcommon::SectionIn;
using listcommon::SectionLayout;
using listcommon::SectionOut;
using listcommon::SeekLayout;
using listcommon::TakeIds;
using listcommon::WidenByArc;
using listcommon::WrapAdd;
using listcommon::WriteLayout;
using listcommon::kNoGroup;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using listcommon::testing::ScopedVersion;
using listcommon::testing::SetGroupScales;
using listcommon::testing::TestFolder;
using listcommon::testing::UsePlainDrawing;

namespace {

// Rounded at the thirteenth decimal, which is an error far below the 1e-9 the arc boxes are
// compared with.
constexpr double kPi = 3.1415926535898;

// A 64-byte record: `value` tells the records apart, and the padding gives them a size unlike that
// of a bare int.
struct Rec {
    int32_t value;
    uint8_t pad[60];
};

// An empty store starts at 100 slots. From 1050 the expected capacity is 2150 and not 2100,
// because the part added, 1100, is a whole number of hundreds.
TEST(StoreTest, GrowsToHundredThenDoublesInWholeBlocks) {
    const struct {
        long from;
        long to;
    } cases[] = {{0, 100}, {100, 200}, {200, 400}, {300, 600}, {1000, 2000}, {1050, 2150}};
    for (const auto& c : cases) EXPECT_EQ(NextCapacity(c.from, sizeof(Rec)), c.to) << c.from;
    // With records of a fiftieth of the size_t range, even the present 100 would not fit in a byte
    // count. The answer 0 is the refusal, as no real capacity is 0.
    EXPECT_EQ(NextCapacity(100, static_cast<size_t>(-1) / 50), 0) << "byte size would overflow";
}

TEST(StoreTest, AppendingTheHundredAndFirstRecordGrowsAndKeepsOrder) {
    Rec* data = nullptr;
    long capacity = 0;
    long used = 0;
    // GrowStore is called before each append and answers 1 only when it had to enlarge: at i = 0,
    // where there is no store yet, and at i = 100, where the first 100 slots are full.
    for (int i = 0; i < 101; ++i) {
        const int grew = GrowStore(data, used, capacity);
        EXPECT_EQ(grew, (i == 0 || i == 100) ? 1 : 0) << i;
        data[used++].value = i;
    }
    EXPECT_EQ(capacity, 200);
    for (int i = 0; i < 101; ++i) ASSERT_EQ(data[i].value, i);
    // Slot 150 lies past the 101 used records but inside the capacity of 200, so it may be read
    // without having been written.
    EXPECT_EQ(data[150].value, 0) << "new slots are zero-filled";

    // The last record, at index 100, is put over the first one, so slot 0 now holds 100. Removing
    // a record this way gives up the order of the list.
    MoveLastInto(data, 0, used);
    EXPECT_EQ(data[0].value, 100);
    ASSERT_TRUE(ReserveStore(data, used, capacity, 1000));
    EXPECT_GE(capacity, 1000);
    EXPECT_EQ(data[0].value, 100);
    ReleaseStore(data, capacity);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(capacity, 0);
}

TEST(IdTest, BaseIsTickPlusSeedsAndIdsNeverRepeat) {
    // The id source remembers what it gave out between calls, so ids taken by an earlier test
    // could push the first id here past 1001. The fixed tick makes the proposed base predictable
    // too.
    ResetIdsForTesting();
    ScopedTickCount tick(1000);
    IdSeedSum seeds;
    // The line adds 2.5 + 0, rounded to 3, and the circle -1.5 + 0, rounded to -2: halves go away
    // from zero. The line's far end (9, 9) and the circle's radius add nothing. The sum 1 on tick
    // 1000 proposes 1001.
    seeds.AddFirstSlots(MakeLine(0, 2.5, 0, 9, 9), MakeCircle(0, -1.5, 0, 1));
    EXPECT_EQ(seeds.Sum(), 3 - 2);
    EXPECT_EQ(seeds.ProposedBase(), 1001);

    const int32_t first = TakeIds(seeds.ProposedBase(), 4);
    EXPECT_EQ(first, 1001);
    // The first call took 1001 to 1004, so the same proposal has to be moved up to 1005.
    EXPECT_EQ(TakeIds(seeds.ProposedBase(), 4), 1005) << "the same base in the same tick moves on";

    // Here 2147483000 + 2000 passes INT32_MAX (2147483647), so each line counts as INT32_MAX. The
    // two are then joined with WrapAdd, since a plain signed addition would overflow.
    IdSeedSum wraps;
    wraps.AddLine(MakeLine(0, 2147483000.0, 2000.0, 0, 0));
    wraps.AddLine(MakeLine(0, 2147483000.0, 2000.0, 0, 0));
    EXPECT_EQ(wraps.Sum(), WrapAdd(INT32_MAX, INT32_MAX));
}

TEST(FigureTest, FirstFigureGivesGroupAndLayer) {
    LINE line = MakeLine(3, 0, 0, 1, 1);
    line.header.layer = 7;
    CIRL circle = MakeCircle(2, 0, 0, 1);
    circle.header.layer = 5;
    // Lines come before circles: the circle's header is used only when there is no line. A count
    // of zero or less means no figures of that kind, so with neither kind the group is kNoGroup.
    EXPECT_EQ(GroupOf(FirstFigureHeader(&line, 1, &circle, 1)), 3);
    EXPECT_EQ(LayerOf(FirstFigureHeader(&line, 0, &circle, 1)), 5);
    EXPECT_EQ(GroupOf(FirstFigureHeader(&line, 0, &circle, 0)), kNoGroup);
    EXPECT_EQ(GroupOf(FirstFigureHeader(&line, -4, &circle, -1)), kNoGroup);
}

TEST(FigureTest, RectProbeGrowsTheRectangleAndTakesCornersInAnyOrder) {
    const LINE near = MakeLine(0, 10.0005, 5, 20, 5);  // starts just right of the rectangle
    const DPT a{0, 0};
    const DPT b{10, 10};
    // The last two arguments are the count of figures and the slots of their array. The line
    // starts 0.0005 outside the edge at x = 10 and still counts, while the one 0.01 outside does
    // not, so the margin lies between the two.
    EXPECT_TRUE(RectProbe(&a, &b).AnyLine(&near, 1, 100));
    EXPECT_TRUE(RectProbe(&b, &a).AnyLine(&near, 1, 100));
    const LINE far = MakeLine(0, 10.01, 5, 20, 5);
    EXPECT_FALSE(RectProbe(&a, &b).AnyLine(&far, 1, 100));
    EXPECT_FALSE(RectProbe(&a, &b).AnyLine(&near, 0, 100));
    const CIRL circle = MakeCircle(0, 5, 5, 1);
    EXPECT_TRUE(RectProbe(&a, &b).AnyCircle(&circle, 1, 1));
    // A count of 5 in an array of 0 slots must find nothing, although the circle passed is inside
    // the rectangle: a damaged count may not lead the probe past the array.
    EXPECT_FALSE(RectProbe(&a, &b).AnyCircle(&circle, 5, 0)) << "count beyond the slots";
}

TEST(ArcExtentTest, BoxesOfTheDocumentedArcs) {
    // `lo` and `hi` are the corners expected. From 300 to 60 degrees both ends have x = 0.5, yet
    // the box reaches x = 1 because the arc passes through angle 0 on its way. Equal start and end
    // angles stand for a whole circle, not for an empty arc.
    const struct {
        const char* name;
        CIRL arc;
        DPT lo;
        DPT hi;
    } cases[] = {
        {"full circle, equal angles", MakeCircle(0, 3, 4, 2, 1, 1), {1, 2}, {5, 6}},
        {"full circle, 0 to 2pi", MakeCircle(0, 3, 4, 2, 0, 6.2831853071796), {1, 2}, {5, 6}},
        {"quarter", MakeCircle(0, 0, 0, 1, 0, kPi / 2), {0, 0}, {1, 1}},
        {"300 to 60 degrees", MakeCircle(0, 0, 0, 1, 300 * kPi / 180, 60 * kPi / 180),
         {0.5, -std::sqrt(3) / 2}, {1, std::sqrt(3) / 2}},
        {"through 2pi misses x = 1", MakeCircle(0, 0, 0, 1, kPi / 2, kPi / 4),
         {-1, -1}, {std::cos(29 * kPi / 16), 1}},
    };
    for (const auto& c : cases) {
        // The box starts inside out, with its low corner far above its high one, so the arc alone
        // decides both corners.
        DPT lo{1e9, 1e9};
        DPT hi{-1e9, -1e9};
        WidenByArc(c.arc, &lo, &hi);
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9) << c.name;
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9) << c.name;
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9) << c.name;
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9) << c.name;
    }
}

// Group 1 has its own scales, so a shift taken from the wrong group shows up at once. `zem` is
// built with the fixture, ahead of SetUp, while the tests build their OldForms after the scales
// are set.
class OldFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UsePlainDrawing(4);
        SetGroupScales(1, 100, 50);  // shift (210 / 100, 148.5 / 50) = (2.1, 2.97)
    }
    CZemInfo zem;
};

TEST_F(OldFormsTest, PositionsMoveToThePaperCentre) {
    OldForms forms(zem);
    const DPT p{10, 20};
    const DPT f40 = forms.To40(p, 1);
    EXPECT_DOUBLE_EQ(f40.x, 10 - 2.1);
    EXPECT_DOUBLE_EQ(f40.y, 20 - 2.97);
    // The 3.5 form shifts like 4.0 but also turns the y axis over: y = 20 becomes 2.97 - 20 =
    // -17.03, where 4.0 gives 17.03.
    const DPT f35 = forms.To35(p, 1);
    EXPECT_DOUBLE_EQ(f35.x, 10 - 2.1);
    EXPECT_DOUBLE_EQ(f35.y, 2.97 - 20);
    const DPT unknown = forms.To40(p, 77);  // no such group: scale 1
    EXPECT_DOUBLE_EQ(unknown.x, 10 - 210);
    // Groups that do not exist must come back unchanged as well, which holds as long as both
    // directions fall back to the same shift.
    for (int group : {0, 1, 77, -3}) {
        EXPECT_DOUBLE_EQ(forms.From40(forms.To40(p, group), group).y, 20);
        EXPECT_DOUBLE_EQ(forms.From35(forms.To35(p, group), group).y, 20);
    }
}

TEST_F(OldFormsTest, FiguresRoundTripAsFarAsTheOldHeadersHold) {
    OldForms forms(zem);
    LINE line = MakeLine(1, 1, 2, 3, 4);
    line.header.id = 99;
    // 300 does not fit in one byte, so it tells the headers apart: 4.0 brings back 300, while 3.5
    // brings back 300 & 0xff = 44.
    line.header.layer = 300;
    line.header.colour = 0x123456;
    // Fills in `length` before the conversion, as the value read back from 4.0 is compared with it
    // below.
    MeasureLine(&line);
    // Called without a group, the conversion shifts by the figure's own group, here 1.
    const LINE40 l40 = forms.ToLine40(line);
    EXPECT_DOUBLE_EQ(l40.x1, 1 - 2.1);
    const LINE back40 = forms.FromLine40(l40);
    EXPECT_EQ(int{back40.header.layer}, 300);
    EXPECT_DOUBLE_EQ(back40.y2, 4);
    EXPECT_DOUBLE_EQ(back40.length, line.length);

    const LINE back35 = forms.FromLine35(forms.ToLine35(line));
    EXPECT_EQ(int{back35.header.layer}, 300 & 0xff) << "3.x keeps a layer byte";
    EXPECT_EQ(int32_t{back35.header.id}, 99);
    EXPECT_DOUBLE_EQ(back35.x2, 3);
    EXPECT_DOUBLE_EQ(back35.y1, 2);

    const CIRL arc = MakeCircle(1, 5, 6, 2, 0.5, 1.5);
    const CIRL arc40 = forms.FromCircle40(forms.ToCircle40(arc));
    const CIRL arc35 = forms.FromCircle35(forms.ToCircle35(arc));
    // The end angle must survive the 3.5 form too, although its y axis runs the other way.
    for (const CIRL& c : {arc40, arc35}) {
        EXPECT_DOUBLE_EQ(c.x, 5);
        EXPECT_DOUBLE_EQ(c.y, 6);
        EXPECT_DOUBLE_EQ(c.radius, 2);
        EXPECT_DOUBLE_EQ(c.end, 1.5);
    }

    PTDT point{};
    point.header.group = 1;
    point.x = 7;
    point.y = 8;
    point.size = 2;
    point.angle = 0.3;
    EXPECT_DOUBLE_EQ(forms.FromPoint40(forms.ToPoint40(point)).angle, 0.3);
    const PTDT p35 = forms.FromPoint35(forms.ToPoint35(point));
    EXPECT_DOUBLE_EQ(p35.y, 8);
    EXPECT_DOUBLE_EQ(p35.angle, 0) << "3.x points keep no angle";
}

TEST(SectionLayoutTest, EachTagSelectsItsLayouts) {
    CZemInfo zem;
    using L = SectionLayout;
    using F = SectionFamily;
    // One row for each tag, one column for each use. Layouts can be read that are no longer
    // written: under kTag353 to kTag355 sections are read but writing gives kNone, and kTag356 is
    // the first row with a fixed layout to write. Stair bodies have a layout only under kTag40 and
    // kTag50. A tag that matches none of the known ones selects kNone throughout.
    const struct {
        const char* tag;
        L gridRead, fixedRead, stairRead, fixedWrite, stairWrite, fixedSeek, stairSeek;
    } cases[] = {
        {kTag353, L::k34, L::k35, L::kNone, L::kNone, L::kNone, L::k35, L::kNone},
        {kTag354, L::k34, L::k35, L::kNone, L::kNone, L::kNone, L::k35, L::kNone},
        {kTag355, L::k35, L::k35, L::kNone, L::kNone, L::kNone, L::k35, L::kNone},
        {kTag356, L::k35, L::k35, L::kNone, L::k35, L::kNone, L::k35, L::kNone},
        {kTag40, L::k40, L::k40, L::k40, L::k40, L::k40, L::k40, L::k40},
        {kTag50, L::k50, L::k50, L::k50, L::k50, L::k50, L::k50, L::k50},
        {kTag352, L::kNone, L::kNone, L::kNone, L::kNone, L::kNone, L::kNone, L::kNone},
        {"Korvo-3D-Vr5.0x", L::kNone, L::kNone, L::kNone, L::kNone, L::kNone, L::kNone, L::kNone},
    };
    for (const auto& c : cases) {
        ScopedVersion version(c.tag);
        EXPECT_EQ(ReadLayout(F::kGrid), c.gridRead) << c.tag;
        EXPECT_EQ(ReadLayout(F::kFixedRecords), c.fixedRead) << c.tag;
        EXPECT_EQ(ReadLayout(F::kStairBody), c.stairRead) << c.tag;
        EXPECT_EQ(WriteLayout(F::kFixedRecords), c.fixedWrite) << c.tag;
        // Grids have no write column of their own, because they are expected to follow the fixed
        // records under every tag listed.
        EXPECT_EQ(WriteLayout(F::kGrid), c.fixedWrite) << c.tag;
        EXPECT_EQ(WriteLayout(F::kStairBody), c.stairWrite) << c.tag;
        EXPECT_EQ(SeekLayout(F::kFixedRecords), c.fixedSeek) << c.tag;
        EXPECT_EQ(SeekLayout(F::kStairBody), c.stairSeek) << c.tag;
    }
}

// Replaces a file of the same name, so a test can reuse one name for its cases. Empty `bytes`
// leave an empty file.
std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = TestFolder("common") + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

// Builds a section behind `lead` filler bytes: a count in the machine's byte order, then `bytes`
// bytes of body. The two are independent, so a case can claim more records than the file holds.
std::vector<uint8_t> CountThenBytes(int32_t count, size_t bytes, size_t lead = 10) {
    std::vector<uint8_t> file(lead, 0xEE);
    const uint8_t* c = reinterpret_cast<const uint8_t*>(&count);
    file.insert(file.end(), c, c + 4);
    file.resize(file.size() + bytes, 0x5A);
    return file;
}

TEST(SectionIoTest, FixedSectionEndChecksCountAndLength) {
    // The records are 7 bytes and the section starts at 10, so three of them end at 10 + 4 + 21 =
    // 35. An end of 0 means refused, which cannot be mistaken for an empty section, whose end is
    // 14. The huge count times 7 exceeds 32 bits and must still be found too long for the file.
    const struct {
        const char* name;
        int32_t count;
        size_t bytes;
        ULONGLONG end;
    } cases[] = {
        {"ends at the file end", 3, 3 * 7, 10 + 4 + 21},
        {"more after it", 2, 3 * 7, 10 + 4 + 14},
        {"one byte short", 3, 3 * 7 - 1, 0},
        {"negative count", -1, 100, 0},
        {"huge count", 0x7fffffff, 100, 0},
        {"empty section", 0, 0, 14},
    };
    for (const auto& c : cases) {
        const std::string path = WriteFile("walk.bin", CountThenBytes(c.count, c.bytes));
        EXPECT_EQ(FixedSectionEnd(path.c_str(), 10, 7), c.end) << c.name;
    }
    EXPECT_EQ(FixedSectionEnd((TestFolder("common") + "/missing.bin").c_str(), 10, 7), 0u);
    const std::string path = WriteFile("walk.bin", CountThenBytes(1, 7));
    // Since a refused walk answers 0 and a start of 0 is refused, a failure passes along a chain
    // of walks.
    EXPECT_EQ(FixedSectionEnd(path.c_str(), 0, 7), 0u) << "no predecessor";
    EXPECT_EQ(FixedSectionEnd(path.c_str(), 1000, 7), 0u) << "start past the end";
}

TEST(SectionIoTest, ReaderStopsAtTheFileEndAndLeavesTheFileWhereItStopped) {
    std::vector<uint8_t> bytes(3 * 1024 * 1024);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    const std::string path = WriteFile("read.bin", bytes);
    CFile file(path.c_str(), CFile::modeRead);
    // The reader begins at the file's current position, not at its start, so `Remaining` leaves
    // these 5 bytes out.
    file.Seek(5, CFile::begin);
    SectionIn in(&file);
    EXPECT_EQ(in.Remaining(), bytes.size() - 5);
    std::vector<uint8_t> got(2 * 1024 * 1024 - 100);
    ASSERT_TRUE(in.Read(got.data(), 10));
    EXPECT_EQ(got[0], bytes[5]);
    ASSERT_TRUE(in.Skip(1024 * 1024));
    ASSERT_TRUE(in.Read(got.data(), got.size())) << "a read larger than the buffer block";
    EXPECT_EQ(got.back(), bytes[5 + 10 + 1024 * 1024 + got.size() - 1]);
    // By now 5 + 10 + 1 MiB + (2 MiB - 100) bytes are behind the reader and 85 are left. 85
    // records of one byte fit and 86 do not.
    EXPECT_FALSE(in.CountFits(-1, 1));
    EXPECT_TRUE(in.CountFits(static_cast<int32_t>(in.Remaining()), 1));
    EXPECT_FALSE(in.CountFits(static_cast<int32_t>(in.Remaining() + 1), 1));
    const uint64_t left = in.Remaining();
    std::vector<uint8_t> tooMuch(left + 1);
    EXPECT_FALSE(in.Read(tooMuch.data(), tooMuch.size()));
    EXPECT_EQ(in.Remaining(), left) << "a refused read consumes nothing";
    // The file's position is compared only after Finish, which leaves it where the reader stopped,
    // 85 bytes before the end.
    in.Finish();
    EXPECT_EQ(file.GetPosition(), bytes.size() - left);
}

// A read of many mebibytes is shared among the threads: whatever their
// number it gives the file's bytes in order and leaves the file behind
// them, and a file cut short under the reader fails the read.
TEST(SectionIoTest, ALargeReadSharedAmongThreadsGivesTheBytesInOrder) {
    const size_t size = (size_t{40} << 20) + 12345;
    std::vector<uint8_t> bytes(size);
    // i * 7 alone repeats every 256 bytes. The second term adds one every 4096 bytes, so
    // neighbouring pieces put down in the wrong order differ from the file.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 12));
    const std::string path = WriteFile("large.bin", bytes);
    for (const int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        {
            CFile file(path.c_str(), CFile::modeRead);
            file.Seek(5, CFile::begin);
            SectionIn in(&file);
            // Five bytes lie before the reader and this leaves one after it, so the end of the
            // read is not the end of the file.
            std::vector<uint8_t> got(size - 6);
            ASSERT_TRUE(in.Read(got.data(), got.size()));
            EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + 5));
            EXPECT_EQ(in.Remaining(), 1u);
            in.Finish();
            EXPECT_EQ(file.GetPosition(), size - 1);
        }
        CFile file(path.c_str(), CFile::modeRead);
        SectionIn in(&file);
        // The file is cut only after the reader was built on its full length, so the end is met in
        // the middle of the read. The read fails, yet the third that was there must have arrived
        // intact.
        ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size / 3)), 0);
        std::vector<uint8_t> got(size);
        EXPECT_FALSE(in.Read(got.data(), got.size())) << "the file ends inside the read";
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + size / 3, bytes.begin()));
        // Puts the full file back for the next thread count.
        WriteFile("large.bin", bytes);
    }
    korvo_threads::SetThreadCount(0);
}

TEST(SectionIoTest, WriterGathersAndFlushesInOrder) {
    const std::string path = TestFolder("common") + "/write.bin";
    {
        // The inner block closes the file before it is opened again, and Flush comes first so that
        // what the writer still holds reaches it.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        SectionOut out(&file);
        out.WriteInt32(0x01020304);
        std::vector<uint8_t> big(1500 * 1000, 0x33);
        out.Write(big.data(), big.size());
        out.WriteZeros(5000);
        out.WriteRecord(uint8_t{0x44});
        out.Flush();
    }
    CFile file(path.c_str(), CFile::modeRead);
    ASSERT_EQ(file.GetLength(), 4u + 1500 * 1000 + 5000 + 1);
    SectionIn in(&file);
    int32_t v = 0;
    ASSERT_TRUE(in.ReadInt32(&v));
    EXPECT_EQ(v, 0x01020304);
    // Passes over the large block and the zeros. Finding 0x44 right behind them shows that small
    // and large writes kept their order.
    ASSERT_TRUE(in.Skip(1500 * 1000 + 5000));
    uint8_t last = 0;
    ASSERT_TRUE(in.ReadRecord(&last));
    EXPECT_EQ(last, 0x44);
}

}  // namespace

}  // namespace listcommon_test
