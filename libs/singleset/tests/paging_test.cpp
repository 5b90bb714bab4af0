// Paging and record operations of the single-figure store: every kind
// spills across its capacity and comes back byte for byte, the cursor
// protocols behave as their callers expect, calls in unusual orders keep
// every record, and spill failures are visible.
#include <sys/stat.h>

#include <cstdio>

#include "platform/clock.h"
#include "store_fixture.h"

namespace {

constexpr int32_t kSmallCap = 200;

// ---------------------------------------------------------------------------
// Every kind: spilling in both directions, byte-exact.

template <typename R>
class SpillTest : public StoreTest {
protected:
    // Every record of the kind, by walk and by index, matches the model.
    void ExpectStoreHolds(const std::vector<R>& model) {
        ASSERT_EQ(CountOf(Kind<R>::kind), static_cast<int32_t>(model.size()));
        // Read before and after a walk: the units kept in memory and the
        // one the area holds are as current as the spill file.
        int32_t kept = 0;
        EXPECT_TRUE(SameRecords(model, ReadAll<R>(store, &kept)));
        EXPECT_TRUE(SameRecords(model, WalkAll<R>(store)));
        EXPECT_TRUE(SameRecords(model, ReadAll<R>(store)));
        // The units kept in memory take no more than the section.
        EXPECT_LE(static_cast<int64_t>(kept) * int64_t{sizeof(R)}, SectionBytes());
        store.TopSingleList();
        EXPECT_TRUE(SameRecords(model, GetAll<R>(store)));
        EXPECT_EQ(CSingleList::PagingFailed(), 0);
    }
};

using RecordKinds = ::testing::Types<PTDT, LINE, CIRL, DAEN, S_WORD>;
TYPED_TEST_SUITE(SpillTest, RecordKinds);

TYPED_TEST(SpillTest, AppendsAcrossTheCapacityAndRemovesBackBelowIt) {
    using R = TypeParam;
    this->MapWithCapacity(kSmallCap);
    std::vector<R> model;
    // Within the area, then over the edge with a fill offset inside a page,
    // then across two more windows in one append.
    for (int32_t n : {150, 130, 250, 70}) {
        std::vector<R> more = PatternRecords<R>(static_cast<int32_t>(model.size()) + 1, n);
        ASSERT_EQ(AppendRecords(this->store, more), 1);
        model.insert(model.end(), more.begin(), more.end());
        this->ExpectStoreHolds(model);
    }
    // The spill file holds every record once the append is closed.
    for (size_t i = 0; i < model.size(); i += 37) {
        EXPECT_TRUE(
            SameBytes(model[i], RecordInFile<R>(SpillFilePath(Kind<R>::suffix), int64_t(i))));
    }

    // Removing from the front moves the last record into the gap, down
    // through the capacity into the area alone; the walk leaves the last
    // window in the area.
    WalkAll<R>(this->store);
    while (model.size() > 150) {
        const int32_t index = model.size() % 3 == 0 ? 0 : static_cast<int32_t>(model.size() / 2);
        ASSERT_EQ(Kind<R>::Remove(this->store, index), 1);
        model[size_t(index)] = model.back();
        model.pop_back();
    }
    this->ExpectStoreHolds(model);

    // And back over the edge.
    std::vector<R> again = PatternRecords<R>(5000, 120);
    ASSERT_EQ(AppendRecords(this->store, again), 1);
    model.insert(model.end(), again.begin(), again.end());
    this->ExpectStoreHolds(model);
}

TYPED_TEST(SpillTest, BulkLoadAndInPlaceWalkKeepEveryWindow) {
    using R = TypeParam;
    this->MapWithCapacity(kSmallCap);
    std::vector<R> model = PatternRecords<R>(1, 2 * kSmallCap + 50);
    ASSERT_EQ(BulkLoad(this->store, model), 1);
    this->ExpectStoreHolds(model);

    // Change one byte of every record, page by page.
    const int kind = Kind<R>::kind;
    this->store.TopSingleList();
    this->store.SetZeroPointer(&CSingleList::data.pos);
    const int32_t n = CountOf(kind);
    for (int32_t first = 0; first < n; first += kPageRecords) {
        for (int32_t j = first; j < std::min(n, first + kPageRecords); ++j) {
            reinterpret_cast<unsigned char*>(&Kind<R>::Buffer()[j - first])[sizeof(R) - 1] ^= 0xFF;
            reinterpret_cast<unsigned char*>(&model[size_t(j)])[sizeof(R) - 1] ^= 0xFF;
        }
        Kind<R>::ReadWrite(this->store);
    }
    ASSERT_EQ(Kind<R>::Eof(this->store), 1);
    this->ExpectStoreHolds(model);
}

TYPED_TEST(SpillTest, RenewByIndexAndByIdReachWhicheverWindowHoldsTheRecord) {
    using R = TypeParam;
    this->MapWithCapacity(kSmallCap);
    std::vector<R> model = PatternRecords<R>(1, 450);
    ASSERT_EQ(AppendRecords(this->store, model), 1);

    // A walk to the end leaves the last window in the area.
    WalkAll<R>(this->store);
    for (int32_t index : {5, 260, 449}) {
        R renewed = PatternRecord<R>(9000 + index);
        ASSERT_EQ(Kind<R>::Renew(this->store, index, &renewed), 1);
        model[size_t(index)] = renewed;  // with its new id
    }
    // The id is kept when replacing by id.
    R byId = PatternRecord<R>(7777);
    std::memcpy(&byId, &model[300], sizeof(int32_t));
    ASSERT_EQ(Kind<R>::RenewById(this->store, &byId), 1);
    model[300] = byId;

    this->store.TopSingleList();
    EXPECT_TRUE(SameRecords(model, ReadAll<R>(this->store)));
    EXPECT_TRUE(SameRecords(model, GetAll<R>(this->store)));
    EXPECT_TRUE(SameRecords(model, WalkAll<R>(this->store)));

    R found{};
    std::memcpy(&found, &model[420], sizeof(int32_t));
    EXPECT_EQ(Kind<R>::GetById(this->store, &found), 1);
    EXPECT_TRUE(SameBytes(found, model[420]));
}

// Many removals at once: records put onto slots of every unit, the one
// the area holds among them, then the count lowered. The spill file, the
// copies kept in memory and the area hold the same records afterwards.
TYPED_TEST(SpillTest, RecordsPutAtOnceReachEveryUnit) {
    using R = TypeParam;
    struct Case {
        const char* name;
        int32_t count;
        int32_t walked;  // records a reading walk passes before the put
        std::vector<int32_t> slots;
        int32_t left;
    };
    const Case cases[] = {
        {"within the area", 150, 150, {0, 10, 139}, 140},
        {"every unit, the area holding the middle one", 450, 250,
         {0, 1, 5, 150, 199, 200, 201, 260, 399, 400, 401}, 430},
        {"far apart in one unit, the area holding another", 450, 450, {0, 199}, 420},
        {"back within the capacity", 450, 1, {3, 120, 199}, 200},
        {"the count alone", 450, 100, {}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->store.FreeMemory();
        this->MapWithCapacity(kSmallCap);
        std::vector<R> model = PatternRecords<R>(1, c.count);
        ASSERT_EQ(AppendRecords(this->store, model), 1);
        WalkFirst<R>(this->store, c.walked);

        const std::vector<R> put = PatternRecords<R>(5000, static_cast<int32_t>(c.slots.size()));
        std::vector<const void*> from;
        for (size_t k = 0; k < put.size(); ++k) {
            from.push_back(&put[k]);
            model[static_cast<size_t>(c.slots[k])] = put[k];
        }
        model.resize(static_cast<size_t>(c.left));
        ASSERT_EQ(this->store.PutRecords(Kind<R>::kind, static_cast<int32_t>(c.slots.size()), c.slots.data(),
                                         from.data(), c.left),
                  1);
        this->ExpectStoreHolds(model);
    }
}

// ---------------------------------------------------------------------------
// The point kind with its default capacity of 10,000.

class PointPagingTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_EQ(store.AllocateMemory("SingleList.1", 10000, 100, 100, 100, 100), 1);
    }
    std::string SpillFile() const { return SpillFilePath("ptdt"); }
};

TEST_F(PointPagingTest, TheTenThousandthPointFillsTheWindowAndTheNextStartsTheArea) {
    const std::vector<PTDT> points = PatternRecords<PTDT>(0, 10001);
    ASSERT_EQ(AppendRecords(store, std::vector<PTDT>(points.begin(), points.begin() + 9999)), 1);
    EXPECT_FALSE(FileExists(SpillFile().c_str()));

    ASSERT_EQ(AppendRecords(store, std::vector<PTDT>{points[9999]}), 1);
    EXPECT_EQ(WindowOf(kSinglePoints), 1);
    EXPECT_EQ(FileBytes(SpillFile()).size(), 470000u);
    EXPECT_TRUE(SameBytes(RecordInFile<PTDT>(SpillFile(), 9999), points[9999]));

    ASSERT_EQ(AppendRecords(store, std::vector<PTDT>{points[10000]}), 1);
    EXPECT_TRUE(SameBytes(*AreaSlot<PTDT>(0), points[10000]));
    EXPECT_EQ(FileBytes(SpillFile()).size(), 940000u);  // the whole area at byte 470,000
    EXPECT_TRUE(SameBytes(RecordInFile<PTDT>(SpillFile(), 10000), points[10000]));
}

TEST_F(PointPagingTest, AppendingNearTheEdgeWritesOnlyWhatItMust) {
    const std::vector<PTDT> before = PatternRecords<PTDT>(0, 9950);
    ASSERT_EQ(AppendRecords(store, before), 1);
    std::vector<PTDT> area(AreaSlot<PTDT>(0), AreaSlot<PTDT>(10000));

    // 30 more fit: slots 9,950 to 9,979 and nothing else changes.
    const std::vector<PTDT> thirty = PatternRecords<PTDT>(20000, 30);
    ASSERT_EQ(AppendRecords(store, thirty), 1);
    std::copy(thirty.begin(), thirty.end(), area.begin() + 9950);
    EXPECT_TRUE(SameRecords(area, std::vector<PTDT>(AreaSlot<PTDT>(0), AreaSlot<PTDT>(10000))));
    EXPECT_FALSE(FileExists(SpillFile().c_str()));

    // 80 instead: the window fills and goes to the file, the last 30 start
    // the area again, and the end of the append writes the area as window 1.
    CountOf(kSinglePoints) = 9950;
    const std::vector<PTDT> eighty = PatternRecords<PTDT>(30000, 80);
    ASSERT_EQ(AppendRecords(store, eighty), 1);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(SameBytes(*AreaSlot<PTDT>(i), eighty[size_t(50 + i)]));
    EXPECT_TRUE(SameBytes(RecordInFile<PTDT>(SpillFile(), 9999), eighty[49]));
    EXPECT_TRUE(SameBytes(RecordInFile<PTDT>(SpillFile(), 10029), eighty[79]));
    EXPECT_EQ(FileBytes(SpillFile()).size(), 940000u);
}

TEST_F(PointPagingTest, AWalkOverTwoWindowsDeliversThePointsInOrder) {
    const std::vector<PTDT> points = PatternRecords<PTDT>(0, 10050);
    ASSERT_EQ(BulkLoad(store, points), 1);

    store.TopSingleList();
    EXPECT_EQ(WindowOf(kSinglePoints), 1);  // window 0 came in with the first page
    EXPECT_EQ(PageOf(kSinglePoints), 1);
    int32_t slot = 0;
    for (int32_t j = 0; j < 10050; ++j) {
        if (slot == kPageRecords) {
            slot = store.NextPoint();
            if (j == 10000) {
                EXPECT_EQ(WindowOf(kSinglePoints), 2);  // after the 100th page
            }
        }
        ASSERT_TRUE(SameBytes(CSingleList::data.points[slot], points[size_t(j)])) << j;
        ++slot;
    }
}

TEST_F(PointPagingTest, IndexedReadsUseTheAreaBelowTheCapacityAndTheFileAbove) {
    const std::vector<PTDT> points = PatternRecords<PTDT>(0, 10050);
    ASSERT_EQ(AppendRecords(store, points), 1);
    store.TopSingleList();
    PTDT got{};
    ASSERT_EQ(store.GetPoint(9999, &got), 1);
    EXPECT_TRUE(SameBytes(got, points[9999]));
    ASSERT_EQ(store.GetPoint(10000, &got), 1);
    EXPECT_TRUE(SameBytes(got, points[10000]));

    // The file is what index 10,000 comes from.
    const PTDT marker = PatternRecord<PTDT>(-5);
    {
        CFile file(SpillFile().c_str(), CFile::modeReadWrite);
        file.Seek(470000, CFile::begin);
        file.Write(&marker, sizeof marker);
    }
    ASSERT_EQ(store.GetPoint(10000, &got), 1);
    EXPECT_TRUE(SameBytes(got, marker));
}

TEST_F(PointPagingTest, ABulkLoadSaveThatFillsTheWindowWritesItAndRewindsThePage) {
    const std::vector<PTDT> points = PatternRecords<PTDT>(0, 10000);
    for (int32_t page = 0; page < 99; ++page) {
        std::copy(points.begin() + page * 100, points.begin() + page * 100 + 100,
                  CSingleList::data.points);
        store.SavePoint(100, CSingleList::data.points);
        ++PageOf(kSinglePoints);
    }
    EXPECT_FALSE(FileExists(SpillFile().c_str()));
    std::copy(points.begin() + 9900, points.end(), CSingleList::data.points);
    EXPECT_EQ(store.SavePoint(100, CSingleList::data.points), 0);
    EXPECT_EQ(PageOf(kSinglePoints), -1);
    EXPECT_EQ(WindowOf(kSinglePoints), 1);
    EXPECT_TRUE(SameBytes(RecordInFile<PTDT>(SpillFile(), 0), points[0]));
    EXPECT_TRUE(SameBytes(RecordInFile<PTDT>(SpillFile(), 9999), points[9999]));
}

// ---------------------------------------------------------------------------
// Small cases of the record operations.

class RecordTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        MapWithCapacity(kSmallCap);
    }
};

// Whole units of lines that the copies of a section's worth could hold twice.
std::vector<LINE> LinesPastTheCopies() {
    const auto units = static_cast<int32_t>(2 * SectionBytes() / (kSmallCap * int64_t{sizeof(LINE)}));
    return PatternRecords<LINE>(1, units * kSmallCap);
}

TEST_F(RecordTest, AnEmptyKindLoadsAndVisitsNothing) {
    ASSERT_EQ(AppendRecords(store, PatternRecords<LINE>(1, 3)), 1);
    std::memset(CSingleList::data.points, 0xAB, sizeof CSingleList::data.points);
    EXPECT_EQ(store.TopSingleList(), 1);
    EXPECT_EQ(PageOf(kSinglePoints), 0);
    EXPECT_EQ(PageOf(kSingleLines), 1);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(CSingleList::data.points)[0], 0xAB);
    EXPECT_TRUE(WalkAll<PTDT>(store).empty());
}

TEST_F(RecordTest, RemovingMovesTheLastRecordIntoTheGap) {
    const std::vector<LINE> lines = PatternRecords<LINE>(1, 3);
    ASSERT_EQ(AppendRecords(store, lines), 1);
    store.TopSingleList();
    ASSERT_EQ(store.RemoveLine(0), 1);
    EXPECT_EQ(CountOf(kSingleLines), 2);
    EXPECT_TRUE(SameRecords({lines[2], lines[1]}, GetAll<LINE>(store)));
}

TEST_F(RecordTest, RenewingByIndexGivesTheIndexPlusTheTickCountAsId) {
    const ScopedTickCount ticks(100000);
    ASSERT_EQ(AppendRecords(store, PatternRecords<CIRL>(1, 5)), 1);
    CIRL renewed = PatternRecord<CIRL>(50);
    EXPECT_EQ(store.RenewCircle(5, &renewed), 0);
    EXPECT_EQ(renewed.header.id, 50);

    ASSERT_EQ(AppendRecords(store, PatternRecords<CIRL>(6, 1)), 1);
    EXPECT_EQ(store.RenewCircle(5, &renewed), 1);
    EXPECT_EQ(renewed.header.id, 5 + 100000);
    CIRL stored{};
    ASSERT_EQ(store.GetCircle(5, &stored), 1);
    EXPECT_TRUE(SameBytes(stored, renewed));

    // Within the same tick the same index never gets the same id twice.
    CIRL again = PatternRecord<CIRL>(51);
    ASSERT_EQ(store.RenewCircle(5, &again), 1);
    EXPECT_GT(again.header.id, renewed.header.id);
}

// A put outside its rules changes nothing: slots that do not rise, a slot
// at or past the count left, a count above the kind's or below 0.
TEST_F(RecordTest, RecordsPutAtOnceOutsideTheRulesAreRefused) {
    const std::vector<LINE> lines = PatternRecords<LINE>(1, 450);
    ASSERT_EQ(AppendRecords(store, lines), 1);
    const LINE put = PatternRecord<LINE>(900);
    const void* from[] = {&put, &put};
    struct Case {
        const char* name;
        std::vector<int32_t> slots;
        int32_t left;
    };
    const Case cases[] = {
        {"a slot twice", {5, 5}, 400},
        {"slots falling", {9, 5}, 400},
        {"a slot at the count", {5, 400}, 400},
        {"a count above the kind's", {5}, 451},
        {"a negative count", {}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.PutRecords(kSingleLines, static_cast<int32_t>(c.slots.size()), c.slots.data(), from, c.left),
                  0)
            << c.name;
        EXPECT_EQ(CountOf(kSingleLines), 450) << c.name;
    }
    EXPECT_EQ(store.PutRecords(kSingleLines, -1, nullptr, nullptr, 400), 0);
    EXPECT_EQ(store.PutRecords(kSingleKinds, 0, nullptr, nullptr, 0), 0);
    EXPECT_TRUE(SameRecords(lines, WalkAll<LINE>(store)));
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
}

TEST_F(RecordTest, LookupsByAnUnknownIdChangeNothing) {
    const std::vector<DAEN> ellipses = PatternRecords<DAEN>(1, 250);
    ASSERT_EQ(AppendRecords(store, ellipses), 1);
    DAEN unknown = PatternRecord<DAEN>(-1);
    const DAEN asGiven = unknown;
    EXPECT_EQ(store.GetEllipse(&unknown), 1);
    EXPECT_TRUE(SameBytes(unknown, asGiven));

    store.TopSingleList();
    PageOf(kSingleEllipses) = 2;
    WindowOf(kSingleEllipses) = 1;
    PageOf(kSingleTexts) = 7;
    EXPECT_EQ(store.RenewEllipse(&unknown), 1);
    // The replacement puts the cursors back where they were.
    EXPECT_EQ(PageOf(kSingleEllipses), 2);
    EXPECT_EQ(WindowOf(kSingleEllipses), 1);
    EXPECT_EQ(PageOf(kSingleTexts), 7);
    store.TopSingleList();
    EXPECT_TRUE(SameRecords(ellipses, GetAll<DAEN>(store)));
}

struct IndexCase {
    int32_t index;
    int expected;
};

TEST_F(RecordTest, IndicesOutsideTheCountAreRefused) {
    const std::vector<S_WORD> texts = PatternRecords<S_WORD>(1, 250);
    ASSERT_EQ(AppendRecords(store, texts), 1);
    const IndexCase cases[] = {{-1, 0}, {-100000, 0}, {250, 0}, {251, 0}, {0, 1}, {249, 1}};
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.index);
        S_WORD record = PatternRecord<S_WORD>(99);
        EXPECT_EQ(store.GetWord(c.index, &record), c.expected);
        EXPECT_EQ(store.RenewWord(c.index, &record), c.expected);
    }
    EXPECT_EQ(store.RemoveWord(-1), 0);
    EXPECT_EQ(store.RemoveWord(250), 0);
    EXPECT_EQ(CountOf(kSingleTexts), 250);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
}

TEST_F(RecordTest, CallsOutOfTheProtocolsOrderKeepEveryRecord) {
    std::vector<LINE> model = PatternRecords<LINE>(1, 450);
    ASSERT_EQ(AppendRecords(store, model), 1);

    // An append right after a rewind: the area holds window 0, the append
    // goes on in window 2.
    store.TopSingleList();
    std::vector<LINE> more = PatternRecords<LINE>(1000, 30);
    ASSERT_EQ(AppendRecords(store, more), 1);
    model.insert(model.end(), more.begin(), more.end());

    // An indexed read and a removal after a walk moved the area on.
    WalkAll<LINE>(store);
    LINE got{};
    ASSERT_EQ(store.GetLine(3, &got), 1);
    EXPECT_TRUE(SameBytes(got, model[3]));
    ASSERT_EQ(store.RemoveLine(3), 1);
    model[3] = model.back();
    model.pop_back();

    // A lookup by id in the middle of an in-place walk saves the walk's
    // changes before it moves the area.
    store.TopSingleList();
    store.SetZeroPointer(&CSingleList::data.pos);
    for (int page = 0; page < 3; ++page) {
        CSingleList::data.lines[0].x1 = 1000.0 + page;
        model[size_t(page * 100)].x1 = 1000.0 + page;
        store.ReadWriteLine();
    }
    LINE byId{};
    byId.header.id = model[470].header.id;
    ASSERT_EQ(store.GetLine(&byId), 1);
    EXPECT_TRUE(SameBytes(byId, model[470]));

    EXPECT_TRUE(SameRecords(model, WalkAll<LINE>(store)));
    store.TopSingleList();
    EXPECT_TRUE(SameRecords(model, GetAll<LINE>(store)));
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
}

// The copies kept for readers take no more memory than the section, shared
// by the kinds; the units past that come from the spill file, edits reach
// both, and a store mapped anew has the copies' memory back.
TEST_F(RecordTest, CopiesKeptForReadersStayWithinTheSectionAndTheRestComeFromTheFile) {
    std::vector<LINE> lines = LinesPastTheCopies();
    const auto units = static_cast<int32_t>(lines.size()) / kSmallCap;
    ASSERT_EQ(AppendRecords(store, lines), 1);
    std::vector<PTDT> points = PatternRecords<PTDT>(50000, 3 * kSmallCap);
    ASSERT_EQ(AppendRecords(store, points), 1);

    const auto expect_within_section = [&](const char* when) {
        SCOPED_TRACE(when);
        int32_t kept_lines = 0, kept_points = 0;
        EXPECT_TRUE(SameRecords(lines, ReadAll<LINE>(store, &kept_lines)));
        EXPECT_TRUE(SameRecords(points, ReadAll<PTDT>(store, &kept_points)));
        EXPECT_GT(kept_lines, 0);
        EXPECT_LT(kept_lines, static_cast<int32_t>(lines.size()) - kSmallCap);  // some from the file
        EXPECT_LE(kept_lines * int64_t{sizeof(LINE)} + kept_points * int64_t{sizeof(PTDT)}, SectionBytes());
        EXPECT_EQ(CSingleList::PagingFailed(), 0);
    };
    expect_within_section("loaded");

    // Renewed in the first unit (kept), in one past the copies and in the
    // area's last one.
    for (const int32_t index : {5, (units - 3) * kSmallCap + 7, units * kSmallCap - 1}) {
        LINE renewed = PatternRecord<LINE>(90000 + index);
        ASSERT_EQ(store.RenewLine(index, &renewed), 1);
        lines[static_cast<size_t>(index)] = renewed;  // with its new id
    }
    expect_within_section("renewed");

    store.FreeMemory();
    MapWithCapacity(kSmallCap);
    ASSERT_EQ(AppendRecords(store, lines), 1);
    ASSERT_EQ(AppendRecords(store, points), 1);
    expect_within_section("mapped anew and loaded again");
}

// ---------------------------------------------------------------------------
// Failures of the spill files.

class SpillFailureTest : public RecordTest {
protected:
    // Puts a plain file where the TEMP folder was, so no spill file can be
    // opened, whoever runs the test.
    void BreakTemp() {
        temp_ = HomeDir() + "TEMP";
        ASSERT_EQ(std::rename(temp_.c_str(), (temp_ + ".away").c_str()), 0);
        CFile blocker(temp_.c_str(), CFile::modeCreate | CFile::modeWrite);
    }
    void RepairTemp() {
        DeleteFile(temp_.c_str());
        ASSERT_EQ(std::rename((temp_ + ".away").c_str(), temp_.c_str()), 0);
    }
    void TearDown() override {
        if (FileExists(temp_.c_str())) RepairTemp();
        RecordTest::TearDown();
    }

    std::string temp_;
};

TEST_F(SpillFailureTest, AnAppendThatCannotSpillSaysSoAndKeepsTheFullWindow) {
    const std::vector<PTDT> first = PatternRecords<PTDT>(1, 150);
    ASSERT_EQ(AppendRecords(store, first), 1);
    BreakTemp();
    const std::vector<PTDT> second = PatternRecords<PTDT>(1000, 100);
    EXPECT_EQ(AppendRecords(store, second), 0);
    EXPECT_EQ(CSingleList::PagingFailed(), 1);

    // Once the folder is back, closing the append saves the window that was
    // held back; the records that did not fit are the loss that was reported.
    RepairTemp();
    CSingleList::ClearPagingFailed();
    EXPECT_EQ(store.EofPoint(), 1);
    std::vector<PTDT> kept = first;
    kept.insert(kept.end(), second.begin(), second.begin() + 50);
    for (size_t i = 0; i < kept.size(); ++i) {
        PTDT got{};
        ASSERT_EQ(store.GetPoint(static_cast<int32_t>(i), &got), 1);
        EXPECT_TRUE(SameBytes(got, kept[i])) << i;
    }
}

TEST_F(SpillFailureTest, EveryOperationThatNeedsTheSpillFileReportsItsLoss) {
    std::vector<CIRL> circles = PatternRecords<CIRL>(1, 450);
    ASSERT_EQ(AppendRecords(store, circles), 1);
    WalkAll<CIRL>(store);  // the area holds the last window
    BreakTemp();

    CIRL record = PatternRecord<CIRL>(5);
    EXPECT_EQ(store.GetCircle(10, &record), 0);
    EXPECT_TRUE(SameBytes(record, PatternRecord<CIRL>(5)));
    EXPECT_EQ(store.RemoveCircle(10), 0);
    EXPECT_EQ(CountOf(kSingleCircles), 450);
    EXPECT_EQ(store.RenewCircle(10, &record), 0);

    const int32_t slot = 10;
    const void* from = &record;
    EXPECT_EQ(store.PutRecords(kSingleCircles, 1, &slot, &from, 400), 0);
    EXPECT_EQ(CountOf(kSingleCircles), 450);

    PageOf(kSingleCircles) = 1;
    WindowOf(kSingleCircles) = 3;
    record.header.id = circles[20].header.id;
    EXPECT_EQ(store.RenewCircle(&record), 0);

    CSingleList::ClearPagingFailed();
    store.TopSingleList();
    EXPECT_EQ(CSingleList::PagingFailed(), 1);
    CSingleList::ClearPagingFailed();
    DPT low{-1, -1}, high{-1, -1};
    EXPECT_EQ(store.GetOutsideRect(&low, &high), 1);
    EXPECT_EQ(CSingleList::PagingFailed(), 1);

    // Nothing was lost meanwhile.
    RepairTemp();
    CSingleList::ClearPagingFailed();
    EXPECT_TRUE(SameRecords(circles, WalkAll<CIRL>(store)));
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
}

// A reader that needs a unit no copy holds reads the spill file, and says so
// when the file is gone.
TEST_F(SpillFailureTest, AReaderPastTheKeptCopiesReportsItsLoss) {
    const std::vector<LINE> lines = LinesPastTheCopies();
    ASSERT_EQ(AppendRecords(store, lines), 1);
    BreakTemp();
    std::vector<LINE> read;
    EXPECT_EQ(store.ReadRuns(kSingleLines, [&](const char* bytes, int32_t n, bool) {
        const auto* first = reinterpret_cast<const LINE*>(bytes);
        read.insert(read.end(), first, first + n);
    }), 0);
    EXPECT_EQ(CSingleList::PagingFailed(), 1);
    ASSERT_LT(read.size(), lines.size());
    EXPECT_TRUE(SameRecords(std::vector<LINE>(lines.begin(), lines.begin() + static_cast<long>(read.size())), read));
}

TEST_F(SpillFailureTest, AnInPlaceWalkThatCannotSaveItsWindowSaysSo) {
    const std::vector<LINE> lines = PatternRecords<LINE>(1, 250);
    ASSERT_EQ(AppendRecords(store, lines), 1);
    store.TopSingleList();
    store.SetZeroPointer(&CSingleList::data.pos);
    store.ReadWriteLine();
    BreakTemp();
    store.ReadWriteLine();
    EXPECT_EQ(CSingleList::PagingFailed(), 1);
    EXPECT_EQ(PageOf(kSingleLines), 2);
}

TEST_F(SpillFailureTest, AStoreWithinItsCapacityNeverNeedsTheFolder) {
    BreakTemp();
    const std::vector<S_WORD> texts = PatternRecords<S_WORD>(1, 199);
    ASSERT_EQ(AppendRecords(store, texts), 1);
    store.TopSingleList();
    store.SetZeroPointer(&CSingleList::data.pos);
    store.ReadWriteWord();
    store.ReadWriteWord();
    EXPECT_EQ(store.EofWord(), 1);
    ASSERT_EQ(store.RemoveWord(0), 1);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    EXPECT_EQ(CountOf(kSingleTexts), 198);
}

TEST_F(StoreTest, NothingRunsWhileUnmapped) {
    CountOf(kSinglePoints) = 3;
    PTDT point = PatternRecord<PTDT>(1);
    EXPECT_EQ(store.GetPoint(0, &point), 0);
    EXPECT_EQ(store.RemovePoint(0), 0);
    EXPECT_EQ(store.RenewPoint(0, &point), 0);
    EXPECT_EQ(store.EofPoint(), 0);
    store.SavePoint(1, &point);
    store.NextPoint();
    store.ReadWritePoint();
    EXPECT_EQ(CSingleList::PagingFailed(), 1);
    EXPECT_EQ(CountOf(kSinglePoints), 3);
}

}  // namespace
