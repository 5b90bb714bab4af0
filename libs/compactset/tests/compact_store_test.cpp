// The compact copy store: buffers of the windows, work file names, figures
// compacted and rebuilt, and copies paged through the buffer and the spill
// files.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compact_fixture.h"
#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "zeminfo/zeminfo.h"

namespace compactset_test {
namespace {

namespace fs = std::filesystem;

// Stands in for the buffer allocator in the refusal test, so that running out of memory can be
// played without using any up.
void* NoBuffer(size_t) { return nullptr; }

// ---- Buffers of the windows ----

TEST_F(CompactTest, EachNewWindowGetsItsOwnBufferInItsRecordAndTheActiveOne) {
    const int first = OpenWindow("C:\\plans\\house");
    const int second = OpenWindow("C:\\plans\\barn");
    ASSERT_NE(BufferOf(first), nullptr);
    ASSERT_NE(BufferOf(second), nullptr);
    EXPECT_NE(BufferOf(first), BufferOf(second));
    // Record 0 holds the same pointer as the last opened window, not a buffer of its own. That is
    // why TearDown frees records 1 to count and passes over record 0.
    EXPECT_EQ(BufferOf(0), BufferOf(second));
    CCompactList store;
    // The block ends with the texts' region, which starts at 140,000, so 469,000 of the 609,000
    // bytes belong to texts.
    EXPECT_EQ(A::BufferSize(store), 609000);
    // The whole block is usable: its last byte is the last text's.
    BufferOf(second)[609000 - 1] = 1;
}

// The second window record is filled in by hand because OpenWindow itself expects the allocation
// to succeed. After the refusal record 2 still has no buffer, and record 0 still points at the
// first window's.
TEST_F(CompactTest, ABufferThatCannotBeHadRefusesTheWindowAndStoresNothing) {
    const int first = OpenWindow("C:\\plans\\house");
    char* kept = BufferOf(first);
    compactset_internal::SetBufferAllocator(NoBuffer);
    BMDI& mdi = CZemInfo::b_mdi;
    mdi.count = 2;
    mdi.wnd[2].window = kFirstWindow + 2;
    mdi.wnd[2].compact = nullptr;
    CCompactList store;
    EXPECT_EQ(store.AllocateMemory(), 0);
    EXPECT_EQ(BufferOf(2), nullptr);
    EXPECT_EQ(BufferOf(0), kept);
    mdi.count = 1;
    // Without a window record there is nothing to give a buffer to.
    compactset_internal::SetBufferAllocator(nullptr);
    // The ordinary allocator is back by now, so the 0 that follows comes from the missing record
    // and not from a failed allocation.
    mdi.count = 0;
    EXPECT_EQ(store.AllocateMemory(), 0);
    // TearDown frees buffers up to the count. Left at 0, it would pass over the first window's
    // buffer.
    mdi.count = 1;
}

// Only three of the six work files are created for each window, so freeing also meets names that
// have no file. The barn window has the same three, which shows that deletion goes by window and
// not by extension.
TEST_F(CompactTest, FreeingDeletesOnlyTheWorkFilesOfThatWindowThatExist) {
    const int house = OpenWindow("C:\\plans\\house");
    const int barn = OpenWindow("C:\\plans\\barn");
    for (const char* ext : {".swpdt", ".cmpln", ".cmpwd"}) {
        // Each CFile is a temporary destroyed at the end of its own statement, so no object of
        // this test still holds the file when it is to be deleted.
        CFile(SpillPath(house, ext).c_str(), CFile::modeCreate | CFile::modeWrite);
        CFile(SpillPath(barn, ext).c_str(), CFile::modeCreate | CFile::modeWrite);
    }
    const std::string house_swap = SpillPath(house, ".swpdt");
    CCompactList store;
    // An address that is in no window record. Freeing it still answers 1 but must not touch a work
    // file, so the result does not tell whether a window was found.
    char stranger[16];
    EXPECT_EQ(store.FreeMemory(stranger), 1);
    EXPECT_TRUE(FileExists(house_swap.c_str()));

    // The house is not the active window here, as the barn was opened last, so this goes through
    // the buffer's address and leaves record 0 for the no-argument call below.
    EXPECT_EQ(store.FreeMemory(BufferOf(house)), 1);
    EXPECT_EQ(BufferOf(house), nullptr);
    for (const char* ext : {".swpdt", ".cmppt", ".cmpln", ".cmpcl", ".cmpdn", ".cmpwd"}) {
        EXPECT_FALSE(FileExists(SpillPath(house, ext).c_str())) << ext;
    }
    for (const char* ext : {".swpdt", ".cmpln", ".cmpwd"}) {
        EXPECT_TRUE(FileExists(SpillPath(barn, ext).c_str())) << ext;
    }
    // The active record's buffer goes with the no-argument form.
    EXPECT_EQ(store.FreeMemory(), 1);
    EXPECT_EQ(BufferOf(barn), nullptr);
    EXPECT_EQ(BufferOf(0), nullptr);
    EXPECT_FALSE(FileExists(SpillPath(barn, ".swpdt").c_str()));
}

// The pointer is static in the class. Constructing another object, even one without a buffer, must
// keep the existing file object and not replace it.
TEST_F(CompactTest, OneDrawingFileObjectServesEveryObjectOfTheProcess) {
    CCompactList first;
    CZemFile* shared = A::SharedFile();
    EXPECT_NE(shared, nullptr);
    CCompactList second(nullptr);
    EXPECT_EQ(A::SharedFile(), shared);
}

// ---- Work file names ----

TEST_F(CompactTest, WorkFilesAreNamedPerWindowSoSameNamedDrawingsNeverShare) {
    const int a = OpenWindow("C:\\jobs\\north\\house");
    const int b = OpenWindow("C:\\jobs\\south\\house");
    BMDI_WND& ea = CZemInfo::b_mdi.wnd[a];
    const BMDI_WND& eb = CZemInfo::b_mdi.wnd[b];
    const std::string name = CCompactList::SwapBaseName(ea);
    EXPECT_NE(name, CCompactList::SwapBaseName(eb));
    // The name follows the window, not where its record stands nor what its
    // drawing is called, so a drawing saved under another name keeps it.
    BMDI_WND moved = ea;
    // The copy has another address but the same window handle, which is enough to give the same
    // name.
    EXPECT_EQ(CCompactList::SwapBaseName(moved), name);
    std::strcpy(ea.path, "C:\\jobs\\north\\a very long name of a drawing saved again");
    EXPECT_EQ(CCompactList::SwapBaseName(ea), name);
    const std::string swap = CCompactList::WorkFilePath(ea, ".swpdt");
    EXPECT_EQ(fs::path(swap).parent_path().filename(), "TEMP");
    EXPECT_EQ(fs::path(swap).filename(), name + ".swpdt");
}

// The answer is 1 when a name was taken and 0 when not. Both a path without a backslash and one
// whose only backslash is its first character are refused, and the earlier name stays in place.
TEST_F(CompactTest, TheSwapNameIsThePathsLastComponent) {
    CCompactList store;
    EXPECT_EQ(A::SwappedFileName(store, "C:\\plans\\house"), 1);
    EXPECT_EQ(A::SwapName(store), "house");
    EXPECT_EQ(A::SwappedFileName(store, "house"), 0);
    EXPECT_EQ(A::SwappedFileName(store, "\\barn"), 0);
    EXPECT_EQ(A::SwapName(store), "house");
    // The second byte of a double-byte character is no backslash.
    EXPECT_EQ(A::SwappedFileName(store, "C:\\plans\\\x95\x5c"), 1);
    EXPECT_EQ(A::SwapName(store), "\x95\x5c");
}

// ---- Figures compacted and rebuilt ----

struct DrawnCase {
    // Flags given to group 0 and the state given to layer 2 before the figures are made. The group
    // is the one written in the figures' headers, so the last two rows fail on the group number
    // although flags and layer would pass.
    uint8_t group_flags;
    uint8_t layer_state;
    int16_t group;
    int32_t drawn;
};

TEST_F(CompactTest, TheDrawnFlagIsTheShownTestWhenTheRecordIsMade) {
    const DrawnCase cases[] = {
        {0x01, 1, 0, 1}, {0x11, 1, 0, 1},  // swapped axes do not count
        {0x02, 1, 0, 0}, {0x01, 2, 0, 0}, {0x00, 1, 0, 0}, {0x01, 0, 0, 0},
        {0x01, 1, 4, 0},   // no such group
        {0x01, 1, -1, 0},
    };
    CCompactList store;
    for (const DrawnCase& c : cases) {
        CZemInfo::_tbl->group[0].flags = c.group_flags;
        CZemInfo::_tbl->layer[2].state = c.layer_state;
        PTDT point{};
        // Neither 0 nor 1, so a drawn flag wrongly taken from the id would show.
        point.header.id = 77;
        point.header.group = c.group;
        point.header.layer = 2;
        CMPPT compact{};
        EXPECT_EQ(A::Compact(store, &point, &compact), 1);
        // Texts are tried beside points because their compact head has members of its own, such as
        // the font and text flags, and must still get the same drawn flag.
        S_WORD word{};
        word.header.group = c.group;
        word.header.layer = 2;
        CMPFT text{};
        A::Compact(store, &word, &text);
        // The unary plus makes a temporary value of the field, which gtest can take by reference
        // even from a packed record. In the messages it also prints byte values as numbers and not
        // as characters.
        EXPECT_EQ(+compact.head.drawn, c.drawn) << +c.group_flags << " " << +c.layer_state;
        EXPECT_EQ(+text.head.drawn, c.drawn) << +c.group_flags << " " << +c.layer_state;
    }
}

TEST_F(CompactTest, FiguresKeepTheirHeadsAndFloatPrecisionCoordinates) {
    CCompactList store;
    LINE line = listcommon::testing::MakeLine(0, 1.0 / 3.0, 123456.789, -2.5, 7e-3);
    line.header.flag = 9;
    line.header.group = 1;
    line.header.layer = 3;
    line.header.colour = 0x123456;
    line.header.line_kind = 4;
    line.header.line_width = 6;
    CMPLN cl{};
    A::Compact(store, &line, &cl);
    EXPECT_EQ(+cl.head.flag, 9);
    EXPECT_EQ(+cl.head.group, 1);
    EXPECT_EQ(+cl.head.layer, 3);
    EXPECT_EQ(+cl.head.colour, 0x123456);
    EXPECT_EQ(+cl.head.line_kind, 4);
    EXPECT_EQ(+cl.head.line_width, 6);
    // The comparison is exact because one rounding to float is all that may happen. For y1,
    // 123456.789 becomes 123456.7890625, as floats of that size lie 1/128 apart.
    EXPECT_EQ(+cl.x1, static_cast<float>(1.0 / 3.0));
    EXPECT_EQ(+cl.y1, static_cast<float>(123456.789));
    EXPECT_EQ(+cl.y2, static_cast<float>(7e-3));

    DAEN ellipse{};
    ellipse.x = 1.1;
    ellipse.tilt = 0.7;
    ellipse.axis_y = 1e300;  // beyond a float
    CMPDN cd{};
    A::Compact(store, &ellipse, &cd);
    EXPECT_EQ(+cd.x, 1.1f);
    EXPECT_EQ(+cd.tilt, 0.7f);
    // The largest float is about 3.4e38, so 1e300 turns into infinity. It is neither clamped nor
    // refused.
    EXPECT_TRUE(std::isinf(+cd.axis_y));
}

TEST_F(CompactTest, ATextsTrailingBytesComeBackByteForByte) {
    CCompactList store;
    S_WORD word{};
    // The pattern gives a zero byte at i = 73, where 73 * 7 + 1 = 512. If the array reaches that
    // far, the text ends there, and only the comparison of the whole array checks the bytes behind
    // it.
    for (int i = 0; i < kTextBytes; ++i) word.text[i] = static_cast<char>(i * 7 + 1);
    word.header.flags = kTextVertical | kTextFrame;
    word.header.font = 2;
    // These values are exact in binary, so they pass through a float unchanged and can be compared
    // with plain equality.
    word.c3 = DPT{10.125, -4.0625};
    word.angle = 0.5;
    word.slant = 15;
    CMPFT compact{};
    A::Compact(store, &word, &compact);
    EXPECT_EQ(std::memcmp(compact.text, word.text, kTextBytes), 0);
    EXPECT_EQ(+compact.head.flags, kTextVertical | kTextFrame);
    EXPECT_EQ(+compact.head.font, 2);
    EXPECT_EQ(+compact.c3.x, 10.125f);
    EXPECT_EQ(+compact.c3.y, -4.0625f);
    EXPECT_EQ(+compact.angle, 0.5f);
    EXPECT_EQ(+compact.slant, 15.0f);
    S_WORD shown{};
    ASSERT_EQ(A::Rebuild(store, &compact, &shown), 1);
    EXPECT_STREQ(shown.text, word.text);
}

// Rebuilding converts through the view exactly as the figure with float
// coordinates would be.
TEST_F(CompactTest, RebuiltFiguresAreTheirFloatFormsInDisplayCoordinates) {
    // The view is set up in full here, since the conversion reads this shared state. Group 1 gets
    // a scale of 2, so a conversion that ignored the circle's group would give another result.
    CZemInfo::WndRect = RECT{0, 0, 800, 600};
    CZemInfo::Move = MV_DSP{0, 0};
    CZemInfo::f_dsp = F_DSP{};
    CZemInfo::xRate[1] = 2;
    CZemInfo::yRate[1] = 2;
    CZemInfo zem;
    CCompactList store;

    CIRL circle{};
    circle.header.group = 1;
    circle.header.layer = 1;
    circle.x = 10.1;
    circle.y = 20.2;
    circle.radius = 3.3;
    circle.start = 0.4;
    circle.end = 2.5;
    CMPCL cc{};
    A::Compact(store, &circle, &cc);
    // The expected figure is the original with its coordinates replaced by the compact ones, so
    // 10.1 becomes about 10.10000038 before conversion. Converting the unrounded circle would not
    // match byte for byte.
    CIRL rounded = circle;
    rounded.header.id = 1;
    rounded.x = cc.x;
    rounded.y = cc.y;
    rounded.radius = cc.radius;
    rounded.start = cc.start;
    rounded.end = cc.end;
    // Both start zeroed, so members that the conversion does not write compare equal in the
    // memcmp.
    CIRL want{}, got{};
    ASSERT_EQ(zem.BasToDspCircle(&rounded, &want), 1);
    ASSERT_EQ(A::Rebuild(store, &cc, &got), 1);
    EXPECT_EQ(std::memcmp(&want, &got, sizeof got), 0);
    EXPECT_EQ(+got.header.id, 1);  // the drawn flag

    // A group the view cannot convert is refused, and its figure not made.
    cc.head.group = 9;
    CIRL untouched{};
    // A mark that no conversion should overwrite. It shows that a refused figure is left as the
    // caller had it.
    untouched.radius = -1;
    EXPECT_EQ(A::Rebuild(store, &cc, &untouched), 0);
    EXPECT_EQ(+untouched.radius, -1);
}

struct LineCase {
    double x1, y1, x2, y2;
    double angle;
};

// The direction is that of the slope, from -pi/2 to pi/2, so both ways along a line give one
// angle. From (0,0) to (-3,3) the slope is 3 / -3 = -1 and the angle -atan(1), not three quarters
// of pi.
TEST_F(CompactTest, ALineGetsItsDirectionAnewWithoutQuadrant) {
    const LineCase cases[] = {
        {0, 0, 0, 5, 1.5707963267949},
        {0, 5, 0, 0, 1.5707963267949},
        {0, 0, 4, 0, 0},
        {0, 0, 3, 3, std::atan(1.0)},
        {3, 3, 0, 0, std::atan(1.0)},   // the reverse shares it
        {0, 0, -3, 3, -std::atan(1.0)},
    };
    CZemInfo::WndRect = RECT{0, 0, 800, 600};
    CCompactList store;
    for (const LineCase& c : cases) {
        LINE line = listcommon::testing::MakeLine(0, c.x1, c.y1, c.x2, c.y2);
        line.header.layer = 1;
        // An impossible direction, so an angle carried over from the source line would be noticed.
        line.angle = 99;
        CMPLN compact{};
        A::Compact(store, &line, &compact);
        LINE shown{};
        ASSERT_EQ(A::Rebuild(store, &compact, &shown), 1);
        // The comparison allows 4 units in the last place, about 9e-16 here. A vertical line must
        // therefore give the constant 1.5707963267949 itself, as pi/2 in full precision is about
        // 3.4e-15 away.
        EXPECT_DOUBLE_EQ(+shown.angle, c.angle) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// ---- Copies paged through the buffer and the spill files ----

template <class Rec>
void ExpectNumbered(const std::vector<Rec>& got, int count) {
    // The size is checked first and ends this function on a mismatch, so the loop never indexes
    // past the records read.
    ASSERT_EQ(static_cast<int>(got.size()), count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(+got[i].head.colour, i) << "record " << i;
        ASSERT_EQ(+got[i].head.drawn, 1) << "record " << i;
    }
}

template <class Rec>
std::vector<Rec> NumberedRecords(int count) {
    std::vector<Rec> records;
    for (int i = 0; i < count; ++i) records.push_back(Numbered<Rec>(i));
    return records;
}

// Writes a copy of `count` records of the kind into the window's buffer,
// then reads it back as the repaint does, from cleared cursors. *spill_size
// gets the spill file's size in records (-1 for none); a copy of at most a
// region is read with its spill file gone, since it must come from the
// buffer alone.
template <class Rec>
std::vector<Rec> RoundTrip(int record, int count, long* spill_size) {
    using K = Cursors<Rec>;
    const BMDI_WND& entry = CZemInfo::b_mdi.wnd[record];
    CCompactList store(static_cast<char*>(entry.compact));
    // The name must be set before writing, because a region that fills up is spilled at once under
    // it.
    A::UseSwapName(store, entry);
    // The cursors are static and shared by all stores, so those left by an earlier copy would make
    // this one start in the middle of a region.
    std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
    EXPECT_EQ(WriteCopy(store, NumberedRecords<Rec>(count)), 1);
    const std::string spill = CCompactList::WorkFilePath(entry, K::kExtension);
    *spill_size = FileExists(spill.c_str()) ? static_cast<long>(fs::file_size(spill) / sizeof(Rec))
                                            : -1;
    if (count <= 1000) fs::remove(spill);
    // This also clears the window buffer and the count. What is read next has to come from the
    // region or the spill file, and the count is put back as the repaint would have it.
    std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
    K::Count() = count;
    std::vector<Rec> got = ReadCopy<Rec>(store, count);
    // Spill files keep their length when rewritten, so one left behind would give the next case of
    // this kind a wrong size.
    fs::remove(spill);
    return got;
}

// From 1000 records on, the expected file size is the count rounded up to whole regions. For 2550,
// two regions are spilled as they fill and the finish writes the last 550 as a full third page,
// giving 3000.
struct PagingCase {
    int count;
    long spill_records;  // -1: no spill file
};

template <class Rec>
void CheckPaging(int record, const PagingCase& c) {
    long spill = 0;
    ExpectNumbered(RoundTrip<Rec>(record, c.count, &spill), c.count);
    EXPECT_EQ(spill, c.spill_records) << c.count;
    EXPECT_EQ(CCompactList::CopyFailed(), 0) << c.count;
}

TEST_F(CompactTest, CopiesOfEveryKindReadBackInOrderAcrossRegionsAndPages) {
    // Up to a region stays in the buffer (a full region is spilled when it
    // fills, but read from the buffer); beyond it, whole regions are pages
    // of the spill file.
    const PagingCase cases[] = {
        {0, -1},      {1, -1},      {100, -1},    {999, -1},
        {1000, 1000}, {1001, 2000}, {2000, 2000}, {2550, 3000},
    };
    // One window serves all kinds and cases, so the five kinds share a buffer and a swap name and
    // differ in region and file extension.
    const int record = OpenWindow("C:\\plans\\house");
    for (const PagingCase& c : cases) {
        CheckPaging<CMPPT>(record, c);
        CheckPaging<CMPLN>(record, c);
        CheckPaging<CMPCL>(record, c);
        CheckPaging<CMPDN>(record, c);
        CheckPaging<CMPFT>(record, c);
    }
}

TEST_F(CompactTest, RegionsLieBackToBackAndSpillPagesAtTheirKindsOffsets) {
    const int record = OpenWindow("C:\\plans\\house");
    CCompactList store(BufferOf(record));
    A::UseSwapName(store, CZemInfo::b_mdi.wnd[record]);
    WriteCopy(store, NumberedRecords<CMPDN>(2000));
    WriteCopy(store, NumberedRecords<CMPFT>(1));
    // Ellipses' region starts at 97,000 and the texts' at 140,000: the
    // buffer now holds ellipses 1000..1999 and text 0.
    CMPDN last{};
    // The second thousand has overwritten the first in the region. Slot 999 starts at 97,000 + 999
    // * 43 = 139,957 and ends exactly where the texts begin.
    std::memcpy(&last, BufferOf(record) + 97000 + 999 * sizeof(CMPDN), sizeof last);
    EXPECT_EQ(+last.head.colour, 1999);
    CMPFT text{};
    std::memcpy(&text, BufferOf(record) + 140000, sizeof text);
    EXPECT_EQ(+text.head.drawn, 1);
    // Page 1 of the ellipses lies at 43,000.
    CFile spill(CCompactList::WorkFilePath(CZemInfo::b_mdi.wnd[record], ".cmpdn").c_str(),
                CFile::modeRead);
    spill.Seek(43000, CFile::begin);
    CMPDN first_of_page1{};
    ASSERT_EQ(spill.Read(&first_of_page1, sizeof first_of_page1), sizeof first_of_page1);
    EXPECT_EQ(+first_of_page1.head.colour, 1000);
}

TEST_F(CompactTest, ALaterCopyRewritesTheSpillFileInPlace) {
    const int record = OpenWindow("C:\\plans\\house");
    CCompactList store(BufferOf(record));
    A::UseSwapName(store, CZemInfo::b_mdi.wnd[record]);
    WriteCopy(store, NumberedRecords<CMPLN>(3000));
    long spill = 0;
    // The 1500 records rewrite pages 0 and 1, while page 2 of the longer copy stays in the file.
    // The reader stops by the count and so never reaches those old records.
    ExpectNumbered(RoundTrip<CMPLN>(record, 1500, &spill), 1500);
    EXPECT_EQ(spill, 3000);  // never truncated
}

TEST_F(CompactTest, ASpillFileThatCannotBeWrittenIsReportedAndLosesOnlyThatRegion) {
    const int record = OpenWindow("C:\\plans\\house");
    // A folder with the spill file's name makes opening the file for writing fail.
    fs::create_directories(SpillPath(record, ".cmppt"));  // a folder in its place
    CCompactList store(BufferOf(record));
    A::UseSwapName(store, CZemInfo::b_mdi.wnd[record]);
    using K = Cursors<CMPPT>;
    for (int w = 0; w < 10; ++w) {
        for (int j = 0; j < 100; ++j) K::Window()[j] = Numbered<CMPPT>(w * 100 + j);
        // The answer is the place where staging goes on, as WriteCopy uses it, and it is 0 even
        // for the tenth call, whose spill fails. The failure shows only in CopyFailed.
        EXPECT_EQ(A::Save(store, 100, K::Window()), 0);
        // The tenth call is left without its step so that the window number set by the store can
        // be seen. It is -1, which the writer's usual step turns into 0, the first window of the
        // next region.
        if (w < 9) ++K::Win();
    }
    EXPECT_EQ(+K::Win(), -1);
    EXPECT_EQ(+K::Page(), 0);
    EXPECT_EQ(CCompactList::CopyFailed(), 1);
    // A total beyond one region makes the finish write to the spill file too, so it meets the same
    // obstacle and answers 0.
    K::Count() = 1500;
    EXPECT_EQ(A::Eof(store, K::Window()), 0);
    fs::remove(SpillPath(record, ".cmppt"));
}

TEST_F(CompactTest, ASpillPageThatCannotBeReadIsReportedAndItsRecordsAreNotDrawn) {
    const int record = OpenWindow("C:\\plans\\house");
    CCompactList store(BufferOf(record));
    A::UseSwapName(store, CZemInfo::b_mdi.wnd[record]);
    WriteCopy(store, NumberedRecords<CMPCL>(1300));
    fs::remove(SpillPath(record, ".cmpcl"));
    std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
    // The staging is filled with drawn records first. A failed read that left the window as it was
    // would hand these out, so the reader has to mark them as not drawn.
    for (int j = 0; j < 100; ++j) CCompactList::data.cl[j] = Numbered<CMPCL>(j);
    Cursors<CMPCL>::Count() = 1300;
    const std::vector<CMPCL> got = ReadCopy<CMPCL>(store, 1300);
    // Holds for all 1300 records, including the last 300, as a copy larger than a region is read
    // back from the spill file and not from what the buffer still holds.
    for (const CMPCL& r : got) ASSERT_EQ(+r.head.drawn, 0);
    EXPECT_EQ(CCompactList::CopyFailed(), 1);
}

TEST_F(CompactTest, PagingWithoutABufferOrNameIsReportedNotWritten) {
    CCompactList store(nullptr);
    CMPPT one = Numbered<CMPPT>(0);
    EXPECT_EQ(A::Save(store, 1, &one), 0);
    EXPECT_EQ(CCompactList::CopyFailed(), 1);
    // Cleared so that the second half is judged by its own failure and not by the one above.
    CCompactList::ClearCopyFailed();
    // A full region without a name for its spill file.
    const int record = OpenWindow("C:\\plans\\house");
    CCompactList unnamed(BufferOf(record));
    // Exactly 1000 records fill the region and force a spill. With 999 the file name would not be
    // needed and nothing would be reported.
    WriteCopy(unnamed, NumberedRecords<CMPPT>(1000));
    EXPECT_EQ(CCompactList::CopyFailed(), 1);
}

}  // namespace
}  // namespace compactset_test
