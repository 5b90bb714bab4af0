// The display list's section and capacities, and its walks, appends and
// records across the regions and spill pages.
#include <sys/stat.h>

#include "display_fixture.h"
#include "viewset/dspmem.h"

namespace {

// Checks how the display list sizes its section, from a capacity file or from arguments, and
// whether records survive when a kind outgrows its region and spills to a file. The capacity tests
// call AllocateMemory themselves and must call FreeMemory before the next one, because a second
// section is refused while one is mapped. The paging tests map small regions, apply each edit both
// to the display list and to a plain vector, and compare the two byte for byte.
std::vector<unsigned char> LittleEndian(const std::vector<int32_t>& values) {
    std::vector<unsigned char> bytes;
    for (int32_t value : values) {
        // Lowest byte first: 1000 is 0x3E8 and becomes E8 03 00 00. The unsigned cast makes the
        // shift well defined for negative values too.
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<unsigned char>(uint32_t(value) >> (8 * b)));
    }
    return bytes;
}

// Lists the capacities in region order, which differs from the file's: the fifth value of the file
// belongs to S_DMAX, the last entry here. That is why the "file order" case expects its 5000 at
// the end.
std::vector<int32_t> RegionCapacities() {
    return {TestDisplay::P_DMAX, TestDisplay::L_DMAX, TestDisplay::C_DMAX, TestDisplay::D_DMAX,
            TestDisplay::W_DMAX, TestDisplay::G_DMAX, TestDisplay::B_DMAX, TestDisplay::S_DMAX};
}

// A missing file gives -1, which keeps it apart from an empty one.
int64_t FileSize(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

using Capacities = DisplayStore;

TEST_F(Capacities, CapacityFileSizesTheSectionWithSplinesLast) {
    struct Case {
        const char* what;
        std::vector<unsigned char> file;  // empty: no file
        std::vector<int32_t> regions;     // in region order
        int64_t bytes;
    };
    // Parentheses matter here: this is eight values of 10000, while braces would make a vector of
    // the two numbers. One bad value or a short file is expected to bring back all eight defaults,
    // not just the one concerned.
    const std::vector<int32_t> defaults(8, 10000);
    const Case cases[] = {
        {"no file", {}, defaults, 7800000},
        {"file order",
         LittleEndian({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}),
         {1000, 2000, 3000, 4000, 6000, 7000, 8000, 5000},
         3896000},
        {"short file", LittleEndian({1000, 2000, 3000}), defaults, 7800000},
        {"not a multiple of 100", LittleEndian({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8050}),
         defaults, 7800000},
        {"zero value", LittleEndian({1000, 0, 3000, 4000, 5000, 6000, 7000, 8000}), defaults,
         7800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts without a file, so that a case cannot pick up the capacities written
        // by the one before it.
        DeleteFile(HomeFile("DATA\\dspmem.dat").c_str());
        if (!c.file.empty()) WriteHomeFile("DATA\\dspmem.dat", c.file);
        ASSERT_EQ(display.AllocateMemory(name_.c_str()), 1);
        EXPECT_EQ(RegionCapacities(), c.regions);
        EXPECT_EQ(CDisplayList::SectionSize(), c.bytes);
        EXPECT_NE(display.GetPointer(), nullptr);
        display.FreeMemory();
    }
}

TEST_F(Capacities, SizedFormNeverReadsTheFileAndRefusesUnpageableValues) {
    // The file is valid and differs from the arguments, so any use of it would show in the
    // capacities.
    WriteHomeFile("DATA\\dspmem.dat",
                  LittleEndian({1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}));
    ASSERT_EQ(display.AllocateMemory(name_.c_str(), 1000, 5000, 5000, 1000, 1000, 1000, 1000, 1000),
              1);
    EXPECT_EQ(RegionCapacities(),
              (std::vector<int32_t>{1000, 5000, 5000, 1000, 1000, 1000, 1000, 1000}));
    // The defaults take 7800000 bytes for 10000 of each kind, so 1000 of each take 780000. The
    // 4000 extra slots in the second and third regions add 472000, which gives 1252000.
    EXPECT_EQ(CDisplayList::SectionSize(), 1252000);
    display.FreeMemory();
    // The 50 is refused, and with it the seven good arguments: all regions fall back to 10000, not
    // to the values of the file.
    ASSERT_EQ(display.AllocateMemory(name_.c_str(), 1000, 50, 5000, 1000, 1000, 1000, 1000, 1000),
              1);
    EXPECT_EQ(RegionCapacities(), std::vector<int32_t>(8, 10000));
}

TEST_F(Capacities, GeneratedDefaultFileHoldsTheDefaults) {
    CFile file;
    ASSERT_TRUE(file.Open((std::string(KORVO_DEFAULTS_BUILD_DIR) + "/dspmem.dat").c_str(),
                          CFile::modeRead));
    // The buffer is longer than the 32 bytes compared, so surplus bytes in the file would show in
    // the count that Read returns.
    unsigned char bytes[40] = {};
    EXPECT_EQ(file.Read(bytes, sizeof bytes), UINT{dspmem::kFileBytes});
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 32),
              LittleEndian(std::vector<int32_t>(8, 10000)));
}

TEST_F(Capacities, SectionThatCannotBeMadeIsReportedAndNothingIsWritten) {
    EXPECT_EQ(display.AllocateMemory(""), 0);
    EXPECT_EQ(CDisplayList::DisplayFailed(), 1);
    EXPECT_EQ(display.GetPointer(), nullptr);
    // Cleared so that the next check can only pass if SaveLine sets the flag itself.
    CDisplayList::ClearDisplayFailed();
    // Without a section, walks and appends fail visibly.
    LINE line = PatternRecord<LINE>(1);
    display.SaveLine(1, &line);
    EXPECT_EQ(CDisplayList::DisplayFailed(), 1);
    // The count is raised by hand so that the list claims a record; the walk and the read must
    // then fail for want of a section, not because the kind is empty. It goes back to 0 before the
    // section is mapped.
    CountOf(kDspLines) = 1;
    EXPECT_EQ(display.EofLine(), 0);
    EXPECT_EQ(display.GetLine(0, &line), 0);
    CountOf(kDspLines) = 0;

    MapSmall();
    EXPECT_EQ(display.AllocateMemory(name_.c_str()), 0) << "a second section while one is mapped";
    EXPECT_EQ(display.SetPointer(nullptr), 0);
    EXPECT_EQ(display.SetPointer(display.GetPointer()), 0) << "a view is set already";
}

using Paging = DisplayStore;

// Filling from empty, as the rebuild does: walks and indexed reads give
// every record, the spill file holds whole pages.
TEST_F(Paging, FilledKindsWalkAndReadBackAcrossPages) {
    MapSmall(200);
    // With windows of 100 and a region of 200, these sizes fill one window, start the second, fill
    // the region, spill by a single record, and end halfway through a third page.
    for (int32_t n : {100, 101, 200, 201, 450}) {
        SCOPED_TRACE(n);
        const auto lines = PatternRecords<LINE>(1000 * n, n);
        // Empties the list while the section stays mapped; otherwise each size would be appended
        // behind the previous one.
        std::memset(&CDisplayList::data, 0, 64);
        ASSERT_EQ(display.Append(lines), 1);
        EXPECT_TRUE(SameRecords(lines, display.WalkAll<LINE>()));
        std::vector<LINE> got;
        for (int32_t i = 0; i < n; ++i) {
            LINE record{};
            EXPECT_EQ(display.GetLine(i, &record), 1);
            got.push_back(record);
        }
        EXPECT_TRUE(SameRecords(lines, got));
        if (n > 200) {
            // A page is 200 lines of 63 bytes, 12600 in all. A missing file fails as well, since
            // -1 leaves a remainder of -1.
            EXPECT_EQ(FileSize(SpillFilePath(name_, "line")) % (200 * 63), 0);
        }
    }
    EXPECT_EQ(CDisplayList::DisplayFailed(), 0);
}

TEST_F(Paging, AppendsAcrossTheRegionEnd) {
    MapSmall(200);
    // 199 records, then one that fills the region, then a batch of 100 that
    // starts 40 slots before the end of the next page.
    auto lines = PatternRecords<LINE>(1, 199);
    ASSERT_EQ(display.Append(lines), 1);
    const auto one = PatternRecords<LINE>(500, 1);
    ASSERT_EQ(display.Append(one), 1);
    EXPECT_EQ(WindowOf(kDspLines), -1) << "a region-full write leaves the window at -1";
    // The full page is already in the file although no 201st record has come: filling the region
    // is what writes it out.
    EXPECT_EQ(FileSize(SpillFilePath(name_, "line")), 200 * 63);
    lines.insert(lines.end(), one.begin(), one.end());
    const auto more = PatternRecords<LINE>(600, 160);
    ASSERT_EQ(display.Append(more), 1);
    lines.insert(lines.end(), more.begin(), more.end());
    // The list holds 360 records at this point, so 40 of this batch complete page 1 and the other
    // 60 open page 2, for a total of 460.
    const auto last = PatternRecords<LINE>(900, 100);
    ASSERT_EQ(display.Append(last), 1);
    lines.insert(lines.end(), last.begin(), last.end());
    EXPECT_EQ(CountOf(kDspLines), 460);
    EXPECT_TRUE(SameRecords(lines, display.WalkAll<LINE>()));
}

// A spilled record is read where it lies, whichever page the walk left in
// the region; indexes outside the list are refused.
TEST_F(Paging, IndexedReadsAfterAWalkAndOutsideTheList) {
    MapSmall(200);
    const auto lines = PatternRecords<LINE>(1, 450);
    ASSERT_EQ(display.Append(lines), 1);
    display.WalkAll<LINE>();  // leaves page 2 in the region
    // Indexes 0 to 199 lie on page 0, 200 and 399 are the two ends of page 1, and 449 is the last
    // record, on the page still in the region.
    for (long i : {0L, 5L, 199L, 200L, 399L, 449L}) {
        LINE record{};
        ASSERT_EQ(display.GetLine(i, &record), 1) << i;
        EXPECT_EQ(std::memcmp(&record, &lines[i], sizeof record), 0) << i;
    }
    // A refused read must leave the caller's record as it was, so it is filled with a known
    // pattern first. Index 450 equals the count and is thus the first one outside.
    LINE untouched = PatternRecord<LINE>(77);
    LINE record = untouched;
    EXPECT_EQ(display.GetLine(450, &record), 0);
    EXPECT_EQ(display.GetLine(-1, &record), 0);
    EXPECT_EQ(std::memcmp(&record, &untouched, sizeof record), 0);
    EXPECT_EQ(display.RemoveLine(450), 0);
    EXPECT_EQ(display.RemovePolygon(0), 0) << "an empty kind";
    EXPECT_EQ(CountOf(kDspLines), 450);
}

TEST_F(Paging, RenewByIdAndRemoveInTheRegionAndSpilled) {
    MapSmall(200);
    // 150 lines stay inside the region; 450 spill, which puts record 3 on a page in the file and
    // record n - 20 on the last page.
    for (int32_t n : {150, 450}) {
        SCOPED_TRACE(n);
        std::memset(&CDisplayList::data, 0, 64);
        auto lines = PatternRecords<LINE>(10000 * n, n);
        ASSERT_EQ(display.Append(lines), 1);
        LINE renewed = PatternRecord<LINE>(1);
        // RenewLine finds its target by these four bytes, so the rest of the record can differ
        // completely from the old one.
        std::memcpy(&renewed, &lines[n - 20], 4);  // the id of record n - 20
        EXPECT_EQ(display.RenewLine(&renewed), 1);
        lines[n - 20] = renewed;
        LINE stranger = PatternRecord<LINE>(-5);
        // The result is 1 here too, so a caller cannot tell from it whether a record matched.
        EXPECT_EQ(display.RenewLine(&stranger), 1) << "no such id: nothing changes";
        EXPECT_EQ(display.RemoveLine(3), 1);
        // Removal fills the gap with the last record and does not keep the order. With 450 lines,
        // record 449 has to cross from page 2 to slot 3 of page 0.
        lines[3] = lines.back();
        lines.pop_back();
        EXPECT_EQ(display.RemoveLine(static_cast<long>(lines.size()) - 1), 1) << "the last record";
        lines.pop_back();
        EXPECT_TRUE(SameRecords(lines, display.WalkAll<LINE>()));
    }
}

TEST_F(Paging, SpillFailureIsVisible) {
    MapSmall(200);
    // A folder where the spill file would go: it cannot be opened as a file.
    const std::string spill = SpillFilePath(name_, "line");
    ASSERT_EQ(mkdir(spill.c_str(), 0700), 0);
    const auto lines = PatternRecords<LINE>(1, 250);
    // 250 lines exceed the region of 200, so the append cannot finish without the spill file. The
    // failure must show both in the result and in the flag.
    EXPECT_EQ(display.Append(lines), 0);
    EXPECT_EQ(CDisplayList::DisplayFailed(), 1);
    rmdir(spill.c_str());
}

TEST_F(Paging, FreeMemoryRemovesTheWorkFiles) {
    MapSmall(200);
    // Both kinds go past their 200 slots, so that each leaves a spill file of its own to be
    // removed.
    ASSERT_EQ(display.Append(PatternRecords<LINE>(1, 250)), 1);
    ASSERT_EQ(display.Append(PatternRecords<PTDT>(1, 250)), 1);
    // Written by the test itself, so that its absence afterwards is the work of FreeMemory.
    WriteHomeFile("TEMP\\reg_dsp.dat", {1, 2, 3});
    ASSERT_TRUE(FileExists(SpillFilePath(name_, "line").c_str()));
    EXPECT_EQ(display.FreeMemory(), 1);
    EXPECT_FALSE(FileExists(SpillFilePath(name_, "line").c_str()));
    EXPECT_FALSE(FileExists(SpillFilePath(name_, "ptdt").c_str()));
    EXPECT_FALSE(FileExists(HomeFile("TEMP\\reg_dsp.dat").c_str()));
    for (int kind = 0; kind < kDspKinds; ++kind) EXPECT_EQ(CountOf(kind), 0);
    EXPECT_EQ(display.GetPointer(), nullptr);
}

}  // namespace
