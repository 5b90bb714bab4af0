// Test support for the display list: a display list whose protected
// operations are open to the tests, the caller protocols (fill from empty,
// append, walk) as the callers run them, records whose bytes differ from
// record to record, and a small drawing state (three groups and layers, a
// 420 x 297 window showing the paper at rate 1) with a mapped single-figure
// store and display list.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file.h"
#include "pattern_records.h"
#include "platform/home.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

// Using-declarations make protected operations of CDisplayList public, so a test can call them on
// the object it maps. Append and WalkAll then drive them in the order a caller must keep: set
// page, window and count, save in batches, finish with the Eof call, and rewind before reading.
// All of this works on the static CDisplayList::data, so two TestDisplay objects would share one
// list state.
class TestDisplay : public CDisplayList {
public:
    using CDisplayList::B_DMAX;
    using CDisplayList::C_DMAX;
    using CDisplayList::D_DMAX;
    using CDisplayList::EofLine;
    using CDisplayList::EofPoint;
    using CDisplayList::G_DMAX;
    using CDisplayList::GetGroupNo;
    using CDisplayList::L_DMAX;
    using CDisplayList::NextLine;
    using CDisplayList::NextPoint;
    using CDisplayList::P_DMAX;
    using CDisplayList::RemoveLine;
    using CDisplayList::RemovePolygon;
    using CDisplayList::RenewLine;
    using CDisplayList::S_DMAX;
    using CDisplayList::SaveLine;
    using CDisplayList::SavePoint;
    using CDisplayList::TopDisplayList;
    using CDisplayList::W_DMAX;

    // The single-figure store under the display list.
    int TopSingle() { return CSingleList::TopSingleList(); }
    // The CSingleList:: qualifier is needed here: a plain SaveLine would name the display list's
    // function, which Append uses. The same holds for the wrappers below.
    int SingleSaveLine(int n, LINE* r) { return CSingleList::SaveLine(n, r); }
    int SingleEofLine() { return CSingleList::EofLine(); }
    int SingleSavePoint(int n, PTDT* r) { return CSingleList::SavePoint(n, r); }
    int SingleEofPoint() { return CSingleList::EofPoint(); }

    // Turns a kind index into the matching Next call. The result is the buffer position at which
    // reading goes on, which is how WalkAll uses it. The default branch serves kDspSplines and
    // would also take any index that has no case of its own.
    int NextOf(int kind) {
        switch (kind) {
            case kDspPoints:
                return NextPoint();
            case kDspLines:
                return NextLine();
            case kDspCircles:
                return NextCircle();
            case kDspEllipses:
                return NextEllipse();
            case kDspTexts:
                return NextWord();
            case kDspPolygons:
                return NextPolygon();
            case kDspBitmaps:
                return NextBitmap();
            default:
                return NextSpline();
        }
    }

    // Appends to a kind of the display list that holds c records, as the
    // drawing commands do.
    template <typename R>
    int Append(const std::vector<R>& records);
    // Every record of a kind by a walk from TopDisplayList.
    template <typename R>
    std::vector<R> WalkAll();
};

// Ties a record type to its kind index and to the static buffer its window is read from. The
// general template is declared without a body, so Append or WalkAll with a record type that has no
// specialization fails to compile.
template <typename R>
struct DspKind;
template <>
struct DspKind<PTDT> {
    static constexpr int kind = kDspPoints;
    static PTDT* Buffer() { return CDisplayList::data.ptdt; }
};
template <>
struct DspKind<LINE> {
    static constexpr int kind = kDspLines;
    static LINE* Buffer() { return CDisplayList::data.line; }
};
template <>
struct DspKind<CIRL> {
    static constexpr int kind = kDspCircles;
    static CIRL* Buffer() { return CDisplayList::data.cirl; }
};
template <>
struct DspKind<DAEN> {
    static constexpr int kind = kDspEllipses;
    static DAEN* Buffer() { return CDisplayList::data.daen; }
};
template <>
struct DspKind<S_WORD> {
    static constexpr int kind = kDspTexts;
    static S_WORD* Buffer() { return CDisplayList::data.word; }
};
template <>
struct DspKind<_POLY> {
    static constexpr int kind = kDspPolygons;
    static _POLY* Buffer() { return CDisplayList::data.poly; }
};
template <>
struct DspKind<_BMP> {
    static constexpr int kind = kDspBitmaps;
    static _BMP* Buffer() { return CDisplayList::data.bmp; }
};
template <>
struct DspKind<_SPLN> {
    static constexpr int kind = kDspSplines;
    static _SPLN* Buffer() { return CDisplayList::data.spln; }
};

// These three return references into the static data, so Append can set the fields through them.
// The kind is used directly as the array index and has to be one of the kDsp values below
// kDspKinds.
inline int32_t& CountOf(int kind) { return CDisplayList::data.count[kind]; }
inline int16_t& WindowOf(int kind) { return CDisplayList::data.window[kind]; }
inline int16_t& PageOf(int kind) { return CDisplayList::data.page[kind]; }

template <typename R>
int TestDisplay::Append(const std::vector<R>& records) {
    const int kind = DspKind<R>::kind;
    // Indexed by kind, so the entries have to stay in the order of the kDsp values; a swapped pair
    // would place records by another kind's capacity.
    const int32_t caps[kDspKinds] = {P_DMAX, L_DMAX, C_DMAX, D_DMAX,
                                     W_DMAX, G_DMAX, B_DMAX, S_DMAX};
    const int32_t cap = caps[kind];
    const int32_t c = CountOf(kind);
    const auto m = static_cast<int32_t>(records.size());
    // Finds where record c falls. With a capacity of 200 and windows of 100, c = 350 gives page 1,
    // window (350 - 200) / 100 = 1 and, on the line after, a count of 50 within that window.
    PageOf(kind) = static_cast<int16_t>(c / cap);
    WindowOf(kind) = static_cast<int16_t>((c - PageOf(kind) * cap) / kDspWindow);
    // While the batches are saved, the count holds only the records already in the current window,
    // not the total. The total c stays in the local variable and goes back in after the loop.
    CountOf(kind) = c % kDspWindow;
    // The Save functions take non-const pointers, so the batches are cut from a copy and the
    // caller's records stay untouched.
    std::vector<R> copy = records;
    // Hands over at most one window of records per call: with windows of 100, 250 records go as
    // 100, 100 and 50. An empty vector saves nothing, but the count is still restored and the Eof
    // call still made.
    for (int32_t from = 0; from < m; from += kDspWindow) {
        const int n = std::min(kDspWindow, m - from);
        R* batch = copy.data() + from;
        // Only the branch for R is instantiated. With a plain if, all eight calls would have to
        // compile for each R, and they take different record types.
        if constexpr (std::is_same_v<R, PTDT>) SavePoint(n, batch);
        if constexpr (std::is_same_v<R, LINE>) SaveLine(n, batch);
        if constexpr (std::is_same_v<R, CIRL>) SaveCircle(n, batch);
        if constexpr (std::is_same_v<R, DAEN>) SaveEllipse(n, batch);
        if constexpr (std::is_same_v<R, S_WORD>) SaveWord(n, batch);
        if constexpr (std::is_same_v<R, _POLY>) SavePolygon(n, batch);
        if constexpr (std::is_same_v<R, _BMP>) SaveBitmap(n, batch);
        if constexpr (std::is_same_v<R, _SPLN>) SaveSpline(n, batch);
        // Only a full batch moves the window on; a short last batch leaves it on the window that
        // is still being filled.
        if (n == kDspWindow) ++WindowOf(kind);
    }
    // The total has to be back in place before the Eof call below, whose result is what Append
    // returns; the tests expect 1.
    CountOf(kind) = c + m;
    switch (kind) {
        case kDspPoints:
            return EofPoint();
        case kDspLines:
            return EofLine();
        case kDspCircles:
            return EofCircle();
        case kDspEllipses:
            return EofEllipse();
        case kDspTexts:
            return EofWord();
        case kDspPolygons:
            return EofPolygon();
        case kDspBitmaps:
            return EofBitmap();
        default:
            return EofSpline();
    }
}

// Copies the records out one by one, with i counting over the whole list and j within the current
// window. TopDisplayList comes first so that the walk starts at record 0 wherever the last one
// stopped. An empty kind gives an empty vector.
template <typename R>
std::vector<R> TestDisplay::WalkAll() {
    const int kind = DspKind<R>::kind;
    TopDisplayList();
    std::vector<R> records;
    int j = 0;
    for (int32_t i = 0; i < CountOf(kind); ++i) {
        // The next window is fetched only when another record is due. A list of exactly 100
        // records with windows of 100 therefore ends without a Next call past its end.
        if (j == kDspWindow) j = NextOf(kind);
        records.push_back(DspKind<R>::Buffer()[j++]);
    }
    return records;
}

// Uses EXPECT_TRUE because a fatal ASSERT cannot be used in a function that returns a value. If
// HomePath fails, the test is marked as failed but runs on with whatever path holds.
inline std::string HomeFile(const char* relative) {
    std::string path;
    EXPECT_TRUE(HomePath(relative, &path));
    return path;
}

// The private spill file of the display section and a suffix.
inline std::string SpillFilePath(const std::string& name, const char* suffix) {
    // The process id at the end keeps test processes that run at the same time on separate files.
    // HomeDir() has to end with a separator, since none is added before TEMP.
    return HomeDir() + "TEMP/" + name + suffix + "." + std::to_string(getpid());
}

// Returns void because ASSERT_TRUE needs it. A failed open leaves only this helper, with nothing
// written, and the calling test goes on unless it checks for the failure.
inline void WriteHomeFile(const char* relative, const std::vector<unsigned char>& bytes) {
    CFile file;
    ASSERT_TRUE(file.Open(HomeFile(relative).c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

// Points a list's static store at the case's records for the case's life.
template <typename T>
class ListData {
public:
    // Takes the vector's buffer without copying it. The vector has to outlive this object and must
    // not grow meanwhile, or the static pointer would be left on freed memory; declare it before
    // the ListData.
    ListData(T*& data, int32_t& no, std::vector<T>& records) : data_(data), no_(no) {
        data_ = records.data();
        no_ = static_cast<int32_t>(records.size());
    }
    // Leaves the store empty rather than putting back what it held before, so two of these on the
    // same store must not overlap.
    ~ListData() {
        data_ = nullptr;
        no_ = 0;
    }

private:
    // References to the static members themselves, which is what lets the destructor clear them.
    T*& data_;
    int32_t& no_;
};

// A display list mapped under a name of its own per case, with small
// capacities (200 records per kind unless a case maps its own), released
// afterwards; no capacity file.
class DisplayStore : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteFile(HomeFile("DATA\\dspmem.dat").c_str());
        // The failure state is static and outlives the fixture object, so it is cleared before and
        // after each case to keep one case's failure out of the next.
        CDisplayList::ClearDisplayFailed();
        name_ = std::string("DisplayList.") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // GoogleTest runs this even after a fatal failure in SetUp, so FreeMemory is also reached when
    // the mapping was never made.
    void TearDown() override {
        display.FreeMemory();
        CDisplayList::ClearDisplayFailed();
    }
    // One capacity for each of the eight kinds. With the default of 200, a list of 450 records
    // already covers three pages (200, 200 and 50), so page changes are tested with little data.
    void MapSmall(int capacity = 200) {
        ASSERT_EQ(display.AllocateMemory(name_.c_str(), capacity, capacity, capacity, capacity,
                                         capacity, capacity, capacity, capacity),
                  1);
    }

    std::string name_;
    TestDisplay display;
};

// The length and the angle in radians are derived from the ends, so they agree with them: (0,0) to
// (3,4) gives 5 and about 0.927. Equal ends give 0 for both. Fields not set here are zero through
// the braces.
inline LINE MakeLine(int group, int layer, double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.group = static_cast<int16_t>(group);
    l.header.layer = static_cast<int16_t>(layer);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

inline PTDT MakePoint(int group, int layer, double x, double y) {
    PTDT p{};
    p.header.group = static_cast<int16_t>(group);
    p.header.layer = static_cast<int16_t>(layer);
    p.x = x;
    p.y = y;
    p.size = 1;
    return p;
}

inline CIRL MakeCircle(int group, int layer, double x, double y, double r) {
    CIRL c{};
    c.header.group = static_cast<int16_t>(group);
    c.header.layer = static_cast<int16_t>(layer);
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}

// A drawing of three groups and three layers, all shown, neutral and at
// rate 1, in a 420 x 297 window that shows drawing x -210..210 and
// y -148.5..148.5; the single-figure store and the display list mapped.
class DisplayDrawing : public DisplayStore {
protected:
    static constexpr int kGroups = 3;
    static constexpr int kLayers = 3;

    // The base SetUp has to run first, because it sets name_, from which the single store's name
    // is cut below. A failed ASSERT skips the rest of the setup as well as the test body.
    void SetUp() override {
        DisplayStore::SetUp();
        ASSERT_NE(CZemInfo::_tbl, nullptr);
        _TABLE* t = CZemInfo::_tbl;
        t->head.groups = kGroups;
        t->head.layers = kLayers;
        ASSERT_EQ(zem.AllocLocalMemory1(), 1);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int g = 0; g < kGroups; ++g) {
            GROUP_REC& group = t->group[g];
            group.flags = kStateEditable;
            group.origin_x = group.origin_y = group.angle = 0;
            group.scale_x = group.scale_y = 1;
            CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
        }
        for (int l = 0; l < kLayers; ++l) t->layer[l].state = kStateEditable;
        t->head.drawing.paper_width = 420;
        t->head.drawing.paper_height = 297;
        // The window is as large as the paper, which gives rate 1, and the zero shifts below keep
        // the drawing's origin in the middle of the window.
        CZemInfo::WndRect = RECT{0, 0, 420, 297};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp.x = CZemInfo::f_dsp.y = 0;
        // Swaps the prefix, so "DisplayList.X" becomes "SingleList.X" and the two mappings of a
        // case never share a name.
        single_name_ = "SingleList." + name_.substr(std::string("DisplayList.").size());
        ASSERT_EQ(
            display.CSingleList::AllocateMemory(single_name_.c_str(), 200, 200, 200, 200, 200), 1);
        MapSmall();
    }
    void TearDown() override {
        display.CSingleList::FreeMemory();
        DisplayStore::TearDown();
    }

    // Loads single lines (points) into the store from empty.
    void SingleLines(std::vector<LINE> lines) {
        // Refers to the static store, so a load replaces what an earlier one left. Page, window
        // and count start at 0; an empty vector thus empties the store. The vector comes by value
        // because saving takes a non-const pointer.
        SNG_LST& s = CSingleList::data;
        s.pos.count[kSingleLines] = s.pos.page[kSingleLines] = s.pos.window[kSingleLines] = 0;
        for (size_t from = 0; from < lines.size(); from += 100) {
            const int n = static_cast<int>(std::min<size_t>(100, lines.size() - from));
            display.SingleSaveLine(n, lines.data() + from);
            // Moves on after every batch, a short last one included, unlike the window in Append:
            // 250 lines leave the page at 3.
            ++s.pos.page[kSingleLines];
        }
        // The count stays 0 during the saves and gets the total only here, before the Eof call.
        s.pos.count[kSingleLines] = static_cast<int32_t>(lines.size());
        display.SingleEofLine();
    }
    void SinglePoints(std::vector<PTDT> points) {
        SNG_LST& s = CSingleList::data;
        s.pos.count[kSinglePoints] = s.pos.page[kSinglePoints] = s.pos.window[kSinglePoints] = 0;
        for (size_t from = 0; from < points.size(); from += 100) {
            const int n = static_cast<int>(std::min<size_t>(100, points.size() - from));
            display.SingleSavePoint(n, points.data() + from);
            ++s.pos.page[kSinglePoints];
        }
        s.pos.count[kSinglePoints] = static_cast<int32_t>(points.size());
        display.SingleEofPoint();
    }

    template <typename R>
    std::vector<R> Displayed() {
        return display.WalkAll<R>();
    }

    CZemInfo zem;
    std::string single_name_;
};
