// The buffer's drawing file: written and read back, read by the drawing
// file reader as a drawing, and damaged files refused.
#include <fstream>
#include <iterator>

#include "../src/work_file.h"
#include "ZemFile/ZemFile.h"
#include "drawing_fixture.h"
#include "objset/objset.h"
#include "zeminfo/native_header.h"

namespace {

// Copies the items into an array from the buffer's own allocator, so the temporary vectors at the
// call sites may die at the end of their statement. The element keeps the pointer returned here.
template <typename T>
T* Pages(const std::vector<T>& items) {
    T* p = static_cast<T*>(workset_internal::AllocateSlots(static_cast<long>(items.size()), sizeof(T)));
    std::copy(items.begin(), items.end(), p);
    return p;
}

// Binary mode keeps every byte as stored, which the size and equality checks need. A file that
// cannot be opened gives an empty vector and no error, so callers assert the write first.
std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates, so that a shortened copy keeps no tail of the longer file that an earlier case put
// under the same name.
void PutBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Holds two file names and two masters, 41 and 42. SetUp replaces the process-wide version tag, so
// TearDown must put it back for the tests that follow.
class WorkFileTest : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        path_ = HomeDir() + "TEMP/obj_test.zem";
        copy_ = HomeDir() + "TEMP/obj_test2.zem";
        std::memcpy(version_, CZemInfo::version, sizeof(version_));
        std::strcpy(CZemInfo::version, "Korvo-2D-Vr4.0");  // another drawing is open
        // Both masters borrow the one point (1, 2) of masterPoints_. The placed coordinates
        // checked later come from it: an insertion at (100, 0) puts its x at 101.
        master_.head.reg_no = 41;
        master_.counts.point_count = 1;
        master_.points = masterPoints_.data();
        // Differs from master 41 by its number alone. No insertion made by Fill names 42, so it
        // shows whether unplaced masters stay out of the file.
        unused_ = master_;
        unused_.head.reg_no = 42;
        masters_ = {master_, unused_};
        UseMasters(masters_);
    }
    void TearDown() override {
        std::memcpy(CZemInfo::version, version_, sizeof(version_));
        std::remove(path_.c_str());
        std::remove(copy_.c_str());
        DrawingFixture::TearDown();
    }

    // Block 1 holding figures across pages and one element of the kinds
    // with attached arrays, and two insertions of master 41 (one nested).
    void Fill() {
        ASSERT_EQ(Build(0, 150), 0);
        ASSERT_EQ(Build(4, 3), 0);
        // Kinds not named here stay at 0. The same numbers size the slots now and become the
        // counts in use at the end of Fill, so a kind added to the list must also be given its
        // content.
        OBJ_NO no{};
        for (int k : {kObjStair, kObjHatch, kObjSpline, kObjRoad, kObjMtext, kObjBitmap, kObjSurvey, kObjSection,
                      kObjWall, kObjKutai, kObjRebar, kObjLabel})
            no.no[k] = 1;
        no.no[kObjLink] = 2;
        ASSERT_EQ(buffer.AllocateObjMemory(&no), 1);
        // Reads the slot pointer at the time of the call, so it is of use only after the
        // allocation above.
        auto one = [](int kind) { return static_cast<char*>(CWorkList::obj.blk1[kind]); };
        STAIR& stair = *reinterpret_cast<STAIR*>(one(kObjStair));
        stair.line_count = 2;
        stair.lines = Pages(std::vector<LINE>{Line(1, 0, 0, 5, 5), Line(1, 5, 5, 9, 0)});
        stair.circle_count = 1;
        stair.circles = Pages(std::vector<CIRL>{Circle(1, 3, 3, 1)});
        HATCH& hatch = *reinterpret_cast<HATCH*>(one(kObjHatch));
        hatch.head.pattern = 3;
        hatch.boundary_line_count = 2;
        hatch.boundary_lines = Pages(std::vector<LINE>{Line(0, 0, 0, 1, 1), Line(0, 1, 1, 2, 0)});
        hatch.point_count = 3;
        hatch.points = Pages(std::vector<PTDT>{Point(0, 0, 0), Point(0, 1, 0), Point(0, 1, 1)});
        SPLN& spline = *reinterpret_cast<SPLN*>(one(kObjSpline));
        spline.count = 4;
        spline.points = Pages(std::vector<DPT>{{0, 0}, {1, 2}, {3, 2}, {4, 0}});
        ROAD& road = *reinterpret_cast<ROAD*>(one(kObjRoad));
        road.head.station_count = 1;
        road.stations = Pages(std::vector<ROAD_STATION>(1));
        road.stations[0].tick_end = DPT{7, 7};
        road.centre_length = 12.5;
        road.polyline_count = 2;
        road.polylines = Pages(std::vector<POLY>(2));
        road.polylines[1].count = 3;
        road.polylines[1].points = Pages(std::vector<DPT>{{0, 0}, {1, 1}, {2, 0}});
        road.arc_count = 1;
        road.arcs = Pages(std::vector<CIRL>{Circle(0, 9, 9, 2)});
        MTEXT& text = *reinterpret_cast<MTEXT*>(one(kObjMtext));
        // Five bytes: A, B, carriage return, line feed, C. The array has no closing zero, so the
        // text's length rests on this count alone.
        text.head.text_bytes = 5;
        text.text = Pages(std::vector<char>{'A', 'B', '\r', '\n', 'C'});
        BMPDATA& bitmap = *reinterpret_cast<BMPDATA*>(one(kObjBitmap));
        bitmap.info_header.biWidth = 10;
        bitmap.info_header.biHeight = 3;
        bitmap.info_header.biBitCount = 24;
        // A row of 10 pixels at 24 bits takes 30 bytes, padded to 32 as bitmap rows end on a
        // multiple of four. Three rows make 96.
        bitmap.pixels = Pages(std::vector<uint8_t>(96, 0x5A));
        SURVEY& survey = *reinterpret_cast<SURVEY*>(one(kObjSurvey));
        survey.head.point_count = 2;
        survey.points = Pages(std::vector<PT_SRV>(2));
        survey.points[1].style = 7;
        // The figures get no count of their own; their array is as long as the points', two here.
        survey.figures = Pages(std::vector<SRV_FIG>(2));
        SECTION& section = *reinterpret_cast<SECTION*>(one(kObjSection));
        section.head.row_count = 1;
        section.rows = Pages(std::vector<STATION_ROW>(1));
        section.blocks[3].used = 1;
        section.blocks[3].line_count = 1;
        section.blocks[3].lines = Pages(std::vector<LINE>{Line(0, 1, 2, 3, 4)});
        *reinterpret_cast<WALL*>(one(kObjWall)) = Wall({Line(2, 0, 0, 10, 0)});
        KUTAI& body = *reinterpret_cast<KUTAI*>(one(kObjKutai));
        body.frames[1].line_count = 1;
        body.frames[1].lines = Pages(std::vector<LINE>{Line(0, 4, 4, 8, 8)});
        RCBONE& bar = *reinterpret_cast<RCBONE*>(one(kObjRebar));
        bar.item_count = 1;
        bar.items = Pages(std::vector<RCB_ITEM>(1));
        LABEL& label = *reinterpret_cast<LABEL*>(one(kObjLabel));
        label.leader_count = 2;
        label.leader_points = Pages(std::vector<DPT>{{0, 0}, {5, 5}});
        LINK* links = reinterpret_cast<LINK*>(one(kObjLink));
        // Places master 41 directly: its point (1, 2) moves by (100, 0), unscaled, to x 101.
        links[0].head.reg_no = 41;
        links[0].head.point = DPT{100, 0};
        links[0].head.x_scale = links[0].head.y_scale = 1;
        links[0].head.group = links[0].head.layer = -1;
        links[0].head.colour = -1;
        // Copied before any level is attached, so the two insertions share no array.
        links[1] = links[0];
        links[1].head.reg_no = 99;  // no such master; it places one nested
        links[1].level_count = 1;
        links[1].levels = Pages(std::vector<NEST_LEVEL>(1));
        links[1].levels[0].head_count = 1;
        // The nested head comes from insertion 0 and so still names 41, while insertion 1 itself
        // now names 99. Its offset of 200 takes the master's y from 2 to 202.
        std::vector<OBJ_PARAM> nested{links[0].head};
        nested[0].point = DPT{0, 200};
        links[1].levels[0].heads = Pages(nested);
        // Allocation gives only room; the elements count as held from here on. Placed blocks are
        // left at none, since reading the file makes them from the insertions.
        for (int k = 0; k < kObjKinds; ++k) CWorkList::obj.num[k] = no.no[k];
        CWorkList::obj.num[kObjObject] = 0;
    }

    // The file calls take a char pointer that is not const. It points into path_ and holds only
    // while that string is unchanged.
    char* Path() { return path_.data(); }

    std::string path_;
    std::string copy_;
    char version_[100];
    std::vector<PTDT> masterPoints_{Point(3, 1, 2)};
    OBJECT master_{};
    OBJECT unused_{};
    std::vector<OBJECT> masters_;
};

// Writes, clears, reads and writes again. Equal bytes in the two files cover also the fields that
// no single check looks at.
TEST_F(WorkFileTest, WrittenAndReadBackByteForByte) {
    Fill();
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
    // Without the clearing, the checks after the read could be met by what Fill left behind.
    work.ClearBuffer();
    ASSERT_EQ(CWorkList::obj.blk1[kObjStair], nullptr);

    ASSERT_EQ(buffer.ReadZemFormat(Path()), 1) << CWorkList::LastFileError();
    EXPECT_STREQ(CZemInfo::version, "Korvo-2D-Vr4.0");  // the open drawing's tag stays
    EXPECT_EQ(CountOf(0), 150);
    EXPECT_EQ(CWorkList::obj.num[kObjSurvey], 1);
    EXPECT_EQ(CWorkList::obj.num[kObjRoad], 1);
    EXPECT_EQ(buffer.no_mstr, 1);  // master 42 is placed by no insertion
    // Both insertions expanded into placed blocks of both blocks.
    ASSERT_EQ(CWorkList::obj.num[kObjObject], 2);
    // 1 from the master's point plus 100 from the insertion.
    const OBJECT& first = static_cast<OBJECT*>(CWorkList::obj.blk1[kObjObject])[0];
    EXPECT_EQ(+first.points[0].x, 101.0);
    const OBJECT& second = static_cast<OBJECT*>(CWorkList::obj.blk2[kObjObject])[1];
    EXPECT_EQ(+second.points[0].y, 202.0);
    // Block 2 has room for block 1, so that the copy fills it in place.
    const STAIR& twin = static_cast<STAIR*>(CWorkList::obj.blk2[kObjStair])[0];
    // The EXPECT macros bind their arguments to references, so record fields are passed as values:
    // numbers through a unary plus, this pointer through a local.
    const LINE* twinLines = twin.lines;
    EXPECT_NE(twinLines, nullptr);
    // The array is there but counts no lines yet: room is not content until the copy below sets
    // both.
    EXPECT_EQ(+twin.line_count, 0);
    EXPECT_EQ(buffer.Copy1blkTo2blk(), 1);
    // Reaches two arrays deep, the points of the second polyline, to show that the copy follows
    // nested arrays and not just the slots.
    EXPECT_EQ(+static_cast<ROAD*>(CWorkList::obj.blk2[kObjRoad])[0].polylines[1].points[2].x, 2.0);

    ASSERT_EQ(buffer.WriteZemFormat(copy_.data()), 1);
    EXPECT_EQ(FileBytes(path_), FileBytes(copy_));
}

TEST_F(WorkFileTest, EmptyBufferFile) {
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
    const std::vector<char> bytes = FileBytes(path_);
    // The counts start at byte 11850. Five of them take 20 bytes, 28 more take 112, and with the
    // closing 40 the sum is 12022.
    EXPECT_EQ(bytes.size(), 12022u);  // header, five counts, 28 section counts, 40 closing bytes
    // Building the string stops at the first zero byte, so this compares the whole mark and not
    // just its beginning.
    EXPECT_EQ(std::string(bytes.data() + 15), "+++ServicePack");
    ASSERT_EQ(buffer.ReadZemFormat(Path()), 1);
    EXPECT_EQ(buffer.ExistData(), 0);
}

// The drawing-file reader takes the file as a drawing, the sections of the
// service packs included.
TEST_F(WorkFileTest, ReadByTheDrawingFileReader) {
    Fill();
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
    CZemFile drawing;
    ASSERT_EQ(drawing.AllocateMemory("SingleList.WorkFileTest", 200, 200, 200, 200, 200), 1);
    EXPECT_EQ(drawing.ReadFile(path_.c_str()), 1) << CZemFile::LastFileError();
    // The lists are static members, so what the reader took is looked up by class and not through
    // the drawing object.
    EXPECT_EQ(CSingleList::data.pos.count[0], 150);
    EXPECT_EQ(CStairList::No, 1);
    EXPECT_EQ(CSurveyPtList::No, 1);
    EXPECT_EQ(CCrossList::No, 1);
    EXPECT_EQ(CRouteList::No, 1);
    EXPECT_EQ(CObjectList::No, 2);
    EXPECT_EQ(CObjectList::no_mstr, 1);
    drawing.FreeMemory();
}

// One mark to patch into a written file, and the number of surveys a read must then give. The
// stair is expected whatever the mark.
struct MarkCase {
    const char* name;
    const char* mark;  // in place of the writer's
    int surveys;
};

TEST_F(WorkFileTest, FilesWithAndWithoutTheMark) {
    const MarkCase cases[] = {
        {"no mark: an earlier writer's file", "", 1},
        {"second pack", "++ServicePack", 1},
        {"first pack: older layouts, not read", "+ServicePack", 0},
    };
    Fill();
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
    const std::vector<char> written = FileBytes(path_);
    for (const MarkCase& c : cases) {
        std::vector<char> bytes = written;
        // Clearing comes first because the marks differ in length: "+ServicePack" laid over
        // "+++ServicePack" would leave its last two letters standing. The zeros also end the new
        // mark, which is copied without its terminator.
        std::fill(bytes.begin() + 15, bytes.begin() + 100, 0);
        std::memcpy(bytes.data() + 15, c.mark, std::strlen(c.mark));
        PutBytes(copy_, bytes);
        ASSERT_EQ(buffer.ReadZemFormat(copy_.data()), 1) << c.name;
        EXPECT_EQ(CWorkList::obj.num[kObjSurvey], c.surveys) << c.name;
        EXPECT_EQ(CWorkList::obj.num[kObjStair], 1) << c.name;
    }
}

// A named change made to the bytes of a whole, valid file; it may overwrite them or cut them off.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<char>&)> damage;
};

TEST_F(WorkFileTest, DamagedFilesChangeNothing) {
    Fill();
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
    const std::vector<char> written = FileBytes(path_);
    // Where the five counts begin, the point count first. The figures follow 20 bytes later, so
    // the cut in the single figures leaves 470 bytes of them where 150 points are announced.
    const size_t singles = 11850;
    // Each case must be refused with the damage code. The cut in the last section takes the 40
    // closing bytes and 20 bytes before them.
    const DamageCase cases[] = {
        {"another version", [](std::vector<char>& b) { std::memcpy(b.data(), "Korvo-2D-Vr4.0", 15); }},
        {"cut in the header", [](std::vector<char>& b) { b.resize(5000); }},
        {"cut in the single figures", [&](std::vector<char>& b) { b.resize(singles + 20 + 47 * 10); }},
        {"cut in the last section", [](std::vector<char>& b) { b.resize(b.size() - 60); }},
        {"points beyond the file", [&](std::vector<char>& b) {
             // The largest 32-bit count, far more points than the file can hold. The reader has to
             // hold it against the bytes left before it relies on it.
             const int32_t n = 0x7FFFFFFF;
             std::memcpy(b.data() + singles, &n, 4);
         }},
        {"negative fonts", [](std::vector<char>& b) {
             // Font counts are signed 16-bit numbers, so a damaged one can come out below zero.
             const int16_t n = -1;
             std::memcpy(b.data() + 104, &n, 2);
         }},
    };
    // The address is kept, not the content: a refused read must neither free nor replace the
    // slots, so all checking has to come before the buffer is touched.
    void* stairs = CWorkList::obj.blk1[kObjStair];
    for (const DamageCase& c : cases) {
        // Starts from the undamaged bytes each time, so that the damages do not add up.
        std::vector<char> bytes = written;
        c.damage(bytes);
        PutBytes(copy_, bytes);
        EXPECT_EQ(buffer.ReadZemFormat(copy_.data()), 0) << c.name;
        EXPECT_EQ(CWorkList::LastFileError(), CWorkList::kWorkFileDamaged) << c.name;
        EXPECT_EQ(CWorkList::obj.blk1[kObjStair], stairs) << c.name;
        EXPECT_EQ(CountOf(0), 150) << c.name;
    }
    // A file that is not there has an error code of its own, apart from the one for damage, and it
    // replaces the code left by the last case.
    EXPECT_EQ(buffer.ReadZemFormat(const_cast<char*>("/no/such/file.zem")), 0);
    EXPECT_EQ(CWorkList::LastFileError(), CWorkList::kWorkFileCannotOpen);
}

}  // namespace

namespace {

// ---- The two-block snapshot ----

class SnapshotTest : public WorkFileTest {
protected:
    // Both blocks full: the buffer as a drawing file read back, block 1
    // copied onto block 2.
    void FillBoth() {
        // The order matters: the read gives block 2 its room, and only then can block 1 be copied
        // onto it.
        Fill();
        ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
        ASSERT_EQ(buffer.ReadZemFormat(Path()), 1);
        ASSERT_EQ(buffer.Copy1blkTo2blk(), 1);
        // Fill attaches no levels to insertion 0, so plain assignment hands block 2 no array that
        // belongs to block 1.
        static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[0] = static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[0];
    }
    // Looks the slot up at each call, so it stays right after a read has replaced the slots. A
    // block number other than 1 means block 2.
    static STAIR& Stair(int block) {
        return static_cast<STAIR*>(block == 1 ? CWorkList::obj.blk1[kObjStair] : CWorkList::obj.blk2[kObjStair])[0];
    }
};

TEST_F(SnapshotTest, RestoresBothBlocks) {
    FillBoth();
    // Sets the blocks apart before the snapshot: this line ends at x 77 in block 2 and at 9 in
    // block 1. The insertion moved to 300 does the same for the placed blocks, giving x 301
    // against 101.
    Stair(2).lines[1].x2 = 77;
    static_cast<LINK*>(CWorkList::obj.blk2[kObjLink])[0].head.point = DPT{300, 0};
    ASSERT_EQ(buffer.WriteZemFormat2(copy_.data()), 1);

    // The command moves block 2; the snapshot gives the old one back.
    Stair(2).lines[1].x2 = 5;
    // Must bring back 77, the value at the time of the snapshot, and not the 5 set since.
    ASSERT_EQ(buffer.ReadZemFormat2(copy_.data()), 1) << CWorkList::LastFileError();
    EXPECT_EQ(+Stair(2).lines[1].x2, 77.0);
    EXPECT_EQ(+Stair(1).lines[1].x2, 0.0 + 9.0);
    ASSERT_EQ(CWorkList::obj.num[kObjObject], 2);
    // Each block's placed blocks follow its own insertions.
    EXPECT_EQ(+static_cast<OBJECT*>(CWorkList::obj.blk1[kObjObject])[0].points[0].x, 101.0);
    EXPECT_EQ(+static_cast<OBJECT*>(CWorkList::obj.blk2[kObjObject])[0].points[0].x, 301.0);
    std::vector<std::vector<char>> one;
    std::vector<std::vector<char>> two;
    ASSERT_TRUE(ReadAll(0, &one, &two));
    // Record 149 is the last of the 150 points. The comparison starts at byte 4 because the id
    // fills the first four bytes and differs between a record and its twin.
    EXPECT_TRUE(std::equal(two[149].begin() + 4, two[149].end(), one[149].begin() + 4));  // ids aside

    const std::string again = HomeDir() + "TEMP/obj_test3.dat";
    ASSERT_EQ(buffer.WriteZemFormat2(const_cast<char*>(again.c_str())), 1);
    EXPECT_EQ(FileBytes(again), FileBytes(copy_));
    // TearDown knows only path_ and copy_, so this third file is removed here.
    std::remove(again.c_str());
}

TEST_F(SnapshotTest, WholePagesAsTheyStand) {
    // 101 lines leave a single counted line on the second page, so nearly all of that page lies
    // beyond the count.
    ASSERT_EQ(Build(1, 101), 0);  // two pages
    ASSERT_EQ(work.TopWorkList(), 1);
    ASSERT_EQ(work.NextOf(1), 0);
    CWorkList::data.line[150].x1 = 4321;  // block 2 beyond the count, page 1
    work.ZeroCursors();
    // Set by hand after the cursors are zeroed, so that SaveOf puts the changed window back on the
    // page it was loaded from.
    CWorkList::data.pos.page[1] = 1;
    ASSERT_EQ(work.SaveOf(1), 0);
    ASSERT_EQ(buffer.WriteZemFormat2(copy_.data()), 1);
    // An empty file plus two pages of 12600 bytes, 37222 in all. The second page is written whole
    // although it holds one counted line.
    EXPECT_EQ(FileBytes(copy_).size(), 12022u + 2 * 12600);
    work.ClearBuffer();
    ASSERT_EQ(buffer.ReadZemFormat2(copy_.data()), 1);
    EXPECT_EQ(CountOf(1), 101);
    ASSERT_EQ(work.TopWorkList(), 1);
    ASSERT_EQ(work.NextOf(1), 0);
    // The line beyond the count is back, which a snapshot of the counted lines alone would have
    // lost.
    EXPECT_EQ(+CWorkList::data.line[150].x1, 4321.0);
}

// With no pages to add, the snapshot is as long as an empty drawing file.
TEST_F(SnapshotTest, EmptyBuffer) {
    ASSERT_EQ(buffer.WriteZemFormat2(copy_.data()), 1);
    EXPECT_EQ(FileBytes(copy_).size(), 12022u);
    ASSERT_EQ(buffer.ReadZemFormat2(copy_.data()), 1);
    EXPECT_EQ(buffer.ExistData(), 0);
}

}  // namespace

namespace {

// ---- The block master file ----

class MasterFileTest : public WorkFileTest {
protected:
    // The masters of a master file, read back.
    std::vector<OBJECT> MastersIn(const std::string& path) {
        // The file is a 32-bit count followed by that many masters. The caller owns the arrays of
        // the masters returned and must release them with FreeSlot.
        bytes_ = FileBytes(path);
        workset_internal::Bytes in(bytes_.data(), bytes_.size());
        // Starts at -1, so that a count that cannot be read gives an empty list.
        int32_t n = -1;
        EXPECT_TRUE(in.Get(&n, sizeof(n)));
        std::vector<OBJECT> out(n > 0 ? n : 0);
        workset_internal::RecordIo io(&in, true);
        for (OBJECT& m : out) EXPECT_TRUE(workset_internal::MasterCodec(io, &m));
        // Nothing may follow the last master; leftover bytes would mean that count and content
        // disagree.
        EXPECT_EQ(in.Left(), 0u);
        return out;
    }
    void TearDown() override {
        for (OBJECT& m : read_) workset_internal::FreeSlot(kObjObject, reinterpret_cast<char*>(&m), nullptr);
        WorkFileTest::TearDown();
    }
    std::vector<char> bytes_;
    std::vector<OBJECT> read_;
};

TEST_F(MasterFileTest, TheMastersBlockOnePlacesInTheDrawingsOrder) {
    // The drawing: masters 41, 42, 41 again (with a label and a hatching)
    // and 43; its insertions place 41 and, nested, 43.
    std::vector<DPT> leader{{0, 0}, {2, 2}};
    // The arrays of the labels and hatchings are lent to the masters by these local vectors, which
    // therefore have to live until the drawing is written.
    std::vector<LABEL> labels(1);
    labels[0].leader_count = 2;
    labels[0].leader_points = leader.data();
    labels[0].leader_flag = 9;
    std::strcpy(labels[0].text.text, "X1");
    std::vector<PTDT> points{Point(0, 1, 1)};
    std::vector<LINE> lines{Line(0, 0, 0, 1, 1)};
    std::vector<CIRL> circles{Circle(0, 1, 1, 1)};
    std::vector<DAEN> ellipses(1);
    std::vector<HATCH> hatchings(1);
    HATCH& h = hatchings[0];
    h.point_count = h.line_count = h.circle_count = h.ellipse_count = 1;
    h.points = points.data();
    h.lines = lines.data();
    h.circles = circles.data();
    h.ellipses = ellipses.data();
    // A second entry under number 41. Only the label and the hatching tell it from the first, so a
    // lookup that stops at the first match would lose them.
    OBJECT again = master_;
    again.counts.label_count = 1;
    again.labels = labels.data();
    again.counts.hatch_count = 1;
    again.hatchings = hatchings.data();
    OBJECT last = master_;
    last.head.reg_no = 43;
    masters_ = {master_, unused_, again, last};
    // SetUp handed over two masters; the new list of four has to be handed over again.
    UseMasters(masters_);
    Fill();
    // Turns the nested head from 41 to 43, so the drawing file carries both numbers while 42 is
    // still placed by nothing.
    static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[1].levels[0].heads[0].reg_no = 43;
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);

    struct Case {
        const char* name;
        int32_t placed;
        std::vector<int32_t> written;
    };
    // Both insertions below name the same number, yet a master is written once per entry in the
    // drawing and not once per insertion: 41 gives two masters, 43 gives one.
    const Case cases[] = {{"both of its number, once each", 41, {41, 41}},
                          {"nested only", 43, {43}},
                          {"none", 42, {}}};
    const std::string masterFile = HomeDir() + "TEMP/obj_master.dat";
    for (const Case& c : cases) {
        // Block 1 holds one insertion, which places c.placed nested.
        LINK& link = static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[1];
        // No master bears number 7, so this insertion counts only through its nested head.
        link.head.reg_no = 7;
        link.levels[0].heads[0].reg_no = c.placed;
        CWorkList::obj.num[kObjLink] = 2;
        static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[0].head.reg_no = c.placed;
        // The file to write comes first and the drawing to read second. Both are char pointers, so
        // the compiler does not notice a swap.
        ASSERT_EQ(buffer.MakeMasterFile(const_cast<char*>(masterFile.c_str()), Path()), 1) << c.name;
        // Releases the last case's masters before the vector holding their pointers is
        // overwritten.
        for (OBJECT& m : read_) workset_internal::FreeSlot(kObjObject, reinterpret_cast<char*>(&m), nullptr);
        read_ = MastersIn(masterFile);
        // Stops the test on a wrong number, since the next line uses the same index in both lists.
        ASSERT_EQ(read_.size(), c.written.size()) << c.name;
        for (size_t i = 0; i < read_.size(); ++i) EXPECT_EQ(+read_[i].head.reg_no, c.written[i]) << c.name;
        EXPECT_EQ(buffer.mstr, nullptr);
    }
    // Master 41's second entry came through with its label and hatching.
    read_ = [&] {
        // The last case wrote no master, so insertion 0 is set back to 41 for one more file.
        // EXPECT is used because ASSERT cannot return from a function that gives a value.
        for (OBJECT& m : read_) workset_internal::FreeSlot(kObjObject, reinterpret_cast<char*>(&m), nullptr);
        static_cast<LINK*>(CWorkList::obj.blk1[kObjLink])[0].head.reg_no = 41;
        EXPECT_EQ(buffer.MakeMasterFile(const_cast<char*>(masterFile.c_str()), Path()), 1);
        return MastersIn(masterFile);
    }();
    ASSERT_EQ(read_.size(), 2u);
    const OBJECT& m = read_[1];
    EXPECT_EQ(+m.labels[0].leader_flag, 9);
    EXPECT_STREQ(m.labels[0].text.text, "X1");
    EXPECT_EQ(+m.labels[0].leader_points[1].x, 2.0);
    EXPECT_EQ(+m.hatchings[0].ellipse_count, 1);
    const DAEN* boundary = m.hatchings[0].ellipses;
    EXPECT_NE(boundary, nullptr);
    std::remove(masterFile.c_str());
}

TEST_F(MasterFileTest, DamagedOrMissingDrawingWritesNothing) {
    const std::string masterFile = HomeDir() + "TEMP/obj_master.dat";
    // Clears away a file left by an earlier run, so that the check at the end speaks for the two
    // refused calls alone.
    std::remove(masterFile.c_str());
    EXPECT_EQ(buffer.MakeMasterFile(const_cast<char*>(masterFile.c_str()), const_cast<char*>("/no/such.zem")), 0);
    Fill();
    ASSERT_EQ(buffer.WriteZemFormat(Path()), 1);
    std::vector<char> bytes = FileBytes(path_);
    // Half the file is enough to open and begin reading, so the refusal comes from the content and
    // no output may have been started by then.
    bytes.resize(bytes.size() / 2);
    PutBytes(copy_, bytes);
    EXPECT_EQ(buffer.MakeMasterFile(const_cast<char*>(masterFile.c_str()), copy_.data()), 0);
    EXPECT_EQ(CWorkList::LastFileError(), CWorkList::kWorkFileDamaged);
    EXPECT_FALSE(std::filesystem::exists(masterFile));
}

}  // namespace

namespace {

// ---- A whole drawing read into the buffer ----

class NativeDrawingTest : public WorkFileTest {
protected:
    // Sets the count before the allocation and then clears and names each record. An empty name
    // makes a record that a merge may fill.
    static void SetFonts(const std::vector<const char*>& names) {
        CZemInfo zem;
        CZemInfo::_tbl->head.fonts = static_cast<int16_t>(names.size());
        ASSERT_EQ(zem.AllocLocalMemory3(), 1);
        for (size_t i = 0; i < names.size(); ++i) {
            std::memset(&CZemInfo::_tbl->font[i], 0, sizeof(FONT_REC));
            std::strcpy(CZemInfo::_tbl->font[i].name, names[i]);
        }
    }
    static std::vector<std::string> Fonts() {
        std::vector<std::string> names;
        // Goes by the table's count, so a phantom record added by a merge would show up as one
        // more name.
        for (int i = 0; i < CZemInfo::_tbl->head.fonts; ++i) names.push_back(CZemInfo::_tbl->font[i].name);
        return names;
    }
    void TearDown() override {
        CZemInfo::_tbl->head.fonts = fonts_;
        WorkFileTest::TearDown();
    }
    // Taken when the fixture is constructed, before a test can change the table, and put back in
    // TearDown.
    int16_t fonts_ = CZemInfo::_tbl->head.fonts;
};

// Its groups, layers, pens and layer sets are passed over, its fonts that
// the table lacks are merged without phantom records, its elements come in.
TEST_F(NativeDrawingTest, GroupsLayersAndLayerSetsPassedFontsMerged) {
    // Two blank layer sets, put in the temporary folder before the drawing is written, to give it
    // layer sets for the reader to pass over.
    LAYSET_HEAD sets{};
    sets.count = 2;
    std::vector<char> layerFile(sizeof(sets) + 2 * sizeof(LAYSET_REC), 0);
    std::memcpy(layerFile.data(), &sets, sizeof(sets));
    PutBytes(HomeDir() + "TEMP/LAY_PAGE.DAT", layerFile);
    SetFonts({"Gothic", "Mincho"});
    std::vector<LINE> lines{Line(1, 0, 0, 3, 4)};
    STAIR stair{};
    stair.line_count = 1;
    stair.lines = lines.data();
    std::vector<STAIR> stairs{stair};
    Use<CStairList>(stairs);
    CZemFile drawing;
    ASSERT_EQ(drawing.AllocateMemory("SingleList.WorkNativeTest", 200, 200, 200, 200, 200), 1);
    ASSERT_EQ(drawing.WriteFile(path_.c_str()), 1) << CZemFile::LastFileError();
    // The qualified name runs the release of CSingleList alone. The stairs are borrowed from local
    // vectors and are not the drawing's to free.
    drawing.CSingleList::FreeMemory();

    struct Case {
        const char* name;
        std::vector<const char*> table;
        std::vector<std::string> merged;
    };
    // The drawing brings Gothic and Mincho. Gothic is known each time; Mincho takes the empty
    // record and leaves the count at 3, or is appended and raises it from 2 to 3, or is found and
    // changes nothing. The table's own order stays.
    const Case cases[] = {
        {"into the empty record", {"Gothic", "", "Arial"}, {"Gothic", "Mincho", "Arial"}},
        {"after the others", {"Gothic", "Arial"}, {"Gothic", "Arial", "Mincho"}},
        {"known already", {"Mincho", "Gothic"}, {"Mincho", "Gothic"}},
    };
    for (const Case& c : cases) {
        // Sets the table afresh, since the read before has merged fonts into it.
        SetFonts(c.table);
        ASSERT_EQ(buffer.ReadZemFormat(Path()), 1) << c.name << " " << CWorkList::LastFileError();
        EXPECT_EQ(Fonts(), c.merged) << c.name;
        ASSERT_EQ(CWorkList::obj.num[kObjStair], 1) << c.name;
        const STAIR& read = static_cast<STAIR*>(CWorkList::obj.blk1[kObjStair])[0];
        EXPECT_EQ(+read.lines[0].y2, 4.0) << c.name;
        // The figure keeps its group number 1 although the drawing's groups themselves are passed
        // over.
        EXPECT_EQ(+read.lines[0].header.group, 1) << c.name;
    }
    std::remove((HomeDir() + "TEMP/LAY_PAGE.DAT").c_str());
}

}  // namespace
