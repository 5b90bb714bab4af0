// The document swap with two and three drawings open: each drawing goes to
// its own window's swap file with its compact copy and view state and comes
// back whole, also when two of them carry the same name in different
// folders; a swap-out or swap-in that fails never leaves a window with
// another drawing; the layer page and the pens follow the live drawing.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compact_fixture.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "polyset/polyset.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/native_header.h"

namespace compactset_test {
namespace {

using listcommon::testing::MakeLine;

// The store's protected appends and reads, for building and checking a
// drawing.
class DrawingStore : public zemfile_test::DrawingFile {
public:
    using CSingleList::GetLine;
};

// What tells the test's drawings apart.
struct Fingerprint {
    int32_t points = 0;
    int32_t lines = 0;
    double firstX = 0;
    double lastX = 0;
    int32_t polylines = 0;
    double polylineX = 0;
    bool operator==(const Fingerprint& o) const {
        return points == o.points && lines == o.lines && firstX == o.firstX && lastX == o.lastX &&
               polylines == o.polylines && polylineX == o.polylineX;
    }
};
std::ostream& operator<<(std::ostream& os, const Fingerprint& f) {
    return os << "{points " << f.points << ", lines " << f.lines << " x " << f.firstX << ".." << f.lastX
              << ", polylines " << f.polylines << " x " << f.polylineX << "}";
}

// The first 40 bytes of the copy state, as a window record keeps them.
CMP_LST CountsOf(const BMDI_WND& record) {
    CMP_LST counts{};
    std::memcpy(&counts, record.compact_header, sizeof record.compact_header);
    return counts;
}

class SwapTest : public CompactTest {
protected:
    void SetUp() override {
        CompactTest::SetUp();
        CZemInfo::b_mode.backup = 0;
        CZemInfo::b_mode.auto_save = 1;
        WriteLayerPages({});
        store_.FreeMemory();
        const std::string name = "SwapTest." + std::to_string(++sections_);
        ASSERT_EQ(store_.AllocateMemory(name.c_str(), 100, 100, 100, 100, 100), 1);
        // No window is open: the swap forgets what an earlier case left.
        EXPECT_EQ(CCompactList().SwapData(), 0);
        ClearUiRecord();
    }
    void TearDown() override {
        store_.EmptyDrawing();
        store_.FreeMemory();
        CZemInfo::b_mode.auto_save = 0;
        CompactTest::TearDown();
    }

    // The drawing the main program would have read: `lines` store lines
    // from x = marker on, `points` points, one polyline at x = marker.
    void MakeDrawing(double marker, int lines, int points = 0) {
        store_.EmptyDrawing();
        std::vector<LINE> l;
        for (int i = 0; i < lines; ++i) l.push_back(MakeLine(0, marker + i, 0, marker + i, 10));
        std::vector<PTDT> p(points);
        for (int i = 0; i < points; ++i) p[i].x = marker + i;
        zemfile_test::AppendToStore(
            kSingleLines, l, [&](int32_t n, LINE* r) { store_.SaveLine(n, r); }, [&] { store_.EofLine(); });
        zemfile_test::AppendToStore(
            kSinglePoints, p, [&](int32_t n, PTDT* r) { store_.SavePoint(n, r); }, [&] { store_.EofPoint(); });
        DPT vertices[3] = {{marker, 0}, {marker + 1, 1}, {marker + 2, 0}};
        POLY poly{};
        poly.count = 3;
        poly.points = vertices;
        ASSERT_EQ(CPolyList().MakePolyline(&poly), 1);
    }

    Fingerprint Live() {
        Fingerprint f;
        f.points = CSingleList::data.pos.count[kSinglePoints];
        f.lines = CSingleList::data.pos.count[kSingleLines];
        LINE line{};
        if (f.lines > 0 && store_.GetLine(0, &line) == 1) f.firstX = line.x1;
        if (f.lines > 0 && store_.GetLine(f.lines - 1, &line) == 1) f.lastX = line.x1;
        f.polylines = CPolyList::No;
        if (f.polylines > 0) f.polylineX = CPolyList::data[0].points[0].x;
        return f;
    }
    static Fingerprint Expected(double marker, int lines, int points = 0) {
        return {points, lines, lines > 0 ? marker : 0, lines > 0 ? marker + lines - 1 : 0, 1, marker};
    }

    // Opening a drawing: the live one goes out first, then the new window
    // and its drawing.
    int Open(const char* path, double marker, int lines, int points = 0) {
        if (CZemInfo::b_mdi.count > 0) {
            EXPECT_EQ(CCompactList().SwapData(), 1);
        }
        const int record = OpenWindow(path);
        MakeDrawing(marker, lines, points);
        for (int r : {0, record}) CZemInfo::b_mdi.wnd[r].groups = CZemInfo::_tbl->head.groups;
        return record;
    }

    // Activating a window: the pending swap on an object made with the
    // incoming window's buffer.
    int SwapTo(int record) {
        BMDI_WND& incoming = CZemInfo::b_mdi.wnd[record];
        CCompactList swap(static_cast<char*>(incoming.compact));
        const int out = swap.SwapData();
        if (out == CCompactList::kSwapFailed) return out;
        return swap.LoadSwappedData(incoming.window);
    }

    // Closing a window: its buffer and work files go, the last record
    // moves into its place.
    void Close(int record) {
        BMDI& mdi = CZemInfo::b_mdi;
        CCompactList().FreeMemory(static_cast<char*>(mdi.wnd[record].compact));
        BMDI_WND& closed = mdi.wnd[record];
        const BMDI_WND& last = mdi.wnd[mdi.count];
        std::memcpy(closed.path, last.path, sizeof closed.path);
        closed.window = last.window;
        closed.compact = last.compact;
        --mdi.count;
    }

    static std::string SwapFile(int record) { return SpillPath(record, ".swpdt"); }
    static HWND WindowOf(int record) { return CZemInfo::b_mdi.wnd[record].window; }
    static const BMDI_WND& ActiveRecord() { return CZemInfo::b_mdi.wnd[0]; }

    struct Page {
        std::string name;
        uint8_t state;  // every state byte of the page
    };
    static std::string LayerPagePath() {
        std::string path;
        EXPECT_TRUE(HomePath(kLayerSetFile, &path));
        return path;
    }
    static void WriteLayerPages(const std::vector<Page>& pages, const char* current = "") {
        LAYSET_HEAD head{};
        head.count = static_cast<int32_t>(pages.size());
        std::strcpy(head.current, current);
        CFile out(LayerPagePath().c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(&head, sizeof head);
        for (const Page& p : pages) {
            LAYSET_REC rec{};
            std::strcpy(rec.name, p.name.c_str());
            std::memset(rec.state, p.state, sizeof rec.state);
            std::memset(rec.kept, p.state, sizeof rec.kept);
            out.Write(&rec, sizeof rec);
        }
    }
    static std::vector<LAYSET_REC> ReadLayerPages() {
        CFile in(LayerPagePath().c_str(), CFile::modeRead);
        LAYSET_HEAD head{};
        in.Read(&head, sizeof head);
        std::vector<LAYSET_REC> pages(head.count);
        for (LAYSET_REC& p : pages) in.Read(&p, sizeof p);
        return pages;
    }

    DrawingStore store_;

private:
    static inline int sections_ = 0;
};

TEST_F(SwapTest, TwoDrawingsEachGoOutWithTheirViewAndComeBackWhole) {
    CZemInfo::Move = {5, 6};
    CZemInfo::WndRect = {0, 0, 640, 480};
    CZemInfo::f_dsp.x = 7;
    CZemInfo::_tbl->group[1].angle = 0.5;
    CZemInfo::xRate[1] = 3;
    const int a = Open("/d/one/house", 100, 150);  // spills past the store's window
    const int b = Open("/d/two/plan", 200, 3);

    // A went out on B's opening: its view, counts and swap file.
    const BMDI_WND& ra = CZemInfo::b_mdi.wnd[a];
    EXPECT_EQ(+ra.move.x, 5.0);
    EXPECT_EQ(+ra.wnd_rect.right, 640);
    EXPECT_EQ(+ra.f_dsp.x, 7.0);
    EXPECT_EQ(ra.angle[1], 0.5);
    EXPECT_EQ(ra.x_rate[1], 3.0);
    EXPECT_EQ(+ra.paper_width, 420);
    EXPECT_EQ(CountsOf(ra).n_ln, 150 + 2);  // the store's lines and the polyline's two
    EXPECT_TRUE(FileExists(SwapFile(a).c_str()));
    EXPECT_FALSE(FileExists(SwapFile(b).c_str()));
    EXPECT_EQ(Live(), Expected(200, 3));

    CZemInfo::Move = {1, 1};
    ASSERT_EQ(SwapTo(a), 1);
    EXPECT_EQ(Live(), Expected(100, 150));
    EXPECT_EQ(ActiveRecord().window, WindowOf(a));
    EXPECT_STREQ(ActiveRecord().path, "/d/one/house");
    EXPECT_EQ(+ActiveRecord().move.x, 5.0);
    EXPECT_EQ(CZemInfo::b_mdi.wnd[0].angle[1], 0.5);
    EXPECT_EQ(+CZemInfo::b_mdi.wnd[b].move.x, 1.0);  // B went out with its own view
    EXPECT_EQ(CZemInfo::b_mode.auto_save, 1);

    ASSERT_EQ(SwapTo(b), 1);
    EXPECT_EQ(Live(), Expected(200, 3));
    EXPECT_EQ(ActiveRecord().window, WindowOf(b));
    EXPECT_TRUE(UiRecord().empty());
}

TEST_F(SwapTest, ThreeDrawingsTwoOfOneNameInDifferentFoldersKeepTheirOwnFiles) {
    const int a = Open("/d/one/house", 100, 5);
    const int b = Open("/d/two/house", 200, 7);
    const int c = Open("/d/three/plan", 300, 9);
    EXPECT_NE(SwapFile(a), SwapFile(b));
    // A window's swap file and spill files carry one name.
    for (int record : {a, b, c}) {
        const std::string swap = SwapFile(record);
        EXPECT_EQ(SpillPath(record, ".cmpln"), swap.substr(0, swap.size() - 6) + ".cmpln");
    }

    struct Step {
        int record;
        Fingerprint expected;
    };
    const Step steps[] = {{a, Expected(100, 5)}, {b, Expected(200, 7)}, {c, Expected(300, 9)},
                          {b, Expected(200, 7)}, {a, Expected(100, 5)}};
    for (const Step& s : steps) {
        ASSERT_EQ(SwapTo(s.record), 1);
        EXPECT_EQ(Live(), s.expected) << CZemInfo::b_mdi.wnd[s.record].path;
        EXPECT_EQ(ActiveRecord().window, WindowOf(s.record));
    }
    // Each inactive window's compact copy is its own drawing's.
    EXPECT_EQ(CountsOf(CZemInfo::b_mdi.wnd[b]).n_ln, 7 + 2);
    EXPECT_EQ(CountsOf(CZemInfo::b_mdi.wnd[c]).n_ln, 9 + 2);
}

struct WindowCase {
    int points;
    int32_t count;
    int16_t window;
};

TEST_F(SwapTest, TheCopyFillsItsWindowsAsTheWriterStagesThem) {
    const WindowCase cases[] = {{0, 0, 0}, {100, 100, 0}, {101, 101, 1}, {1001, 1001, 0}};
    for (const WindowCase& wc : cases) {
        SCOPED_TRACE(wc.points);
        const int a = Open("/d/pts", 0.25, 0, wc.points);
        Open("/d/other", 9, 1);
        const BMDI_WND& ra = CZemInfo::b_mdi.wnd[a];
        const CMP_LST counts = CountsOf(ra);
        EXPECT_EQ(counts.n_pt, wc.count);
        EXPECT_EQ(counts.win_pt, wc.window);
        EXPECT_EQ(FileExists(SpillPath(a, ".cmppt").c_str()), wc.points > 1000);
        EXPECT_FALSE(FileExists(SpillPath(a, ".cmpdn").c_str()));
        if (wc.points > 0) {
            // Read back as the repaint reads it: the last point is the last one.
            CCompactList reader(static_cast<char*>(ra.compact));
            A::UseSwapName(reader, ra);
            std::memset(&CCompactList::data, 0, sizeof CCompactList::data);
            std::memcpy(&CCompactList::data, ra.compact_header, sizeof ra.compact_header);
            CCompactList::data.win_pt = 0;
            const std::vector<CMPPT> read = ReadCopy<CMPPT>(reader, wc.count);
            EXPECT_EQ(+read.back().x, static_cast<float>(0.25 + wc.points - 1));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SwapTest, NoWindowRecordForTheLiveWindowWritesNothing) {
    const int a = Open("/d/one", 1, 2);
    CZemInfo::b_mdi.wnd[0].window = 0x4444;  // the live window is not among the records
    EXPECT_EQ(CCompactList().SwapData(), 0);
    EXPECT_EQ(CCompactList::LastSwapError(), CCompactList::kSwapNoRecord);
    EXPECT_FALSE(FileExists(SwapFile(a).c_str()));
    EXPECT_EQ(CountsOf(CZemInfo::b_mdi.wnd[a]).n_ln, 0);
}

TEST_F(SwapTest, AWindowWithoutACompactBufferGoesOutWithoutACopy) {
    const int a = Open("/d/one", 100, 5, 3);
    const int b = Open("/d/two", 200, 7);
    ASSERT_EQ(SwapTo(a), 1);
    std::vector<char> before(BufferOf(b), BufferOf(b) + 1000);
    char* const kept = BufferOf(a);
    for (int r : {0, a}) CZemInfo::b_mdi.wnd[r].compact = nullptr;

    // The swap-out runs on an object made with B's buffer: A's copy must
    // not land there, and A's record must not count records it lacks.
    ASSERT_EQ(SwapTo(b), 1);
    EXPECT_EQ(Live(), Expected(200, 7));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), BufferOf(b)));
    EXPECT_EQ(CountsOf(CZemInfo::b_mdi.wnd[a]).n_ln, 0);
    EXPECT_EQ(CountsOf(CZemInfo::b_mdi.wnd[a]).n_pt, 0);
    ASSERT_EQ(SwapTo(a), 1);
    EXPECT_EQ(Live(), Expected(100, 5, 3));
    for (int r : {0, a}) CZemInfo::b_mdi.wnd[r].compact = kept;
}

TEST_F(SwapTest, ASwapOutThatCannotBeWrittenKeepsTheDrawingLiveAndRefusesTheSwapIn) {
    const int a = Open("/d/one/house", 100, 5);
    const int b = Open("/d/two/house", 200, 7);
    // The swap file's place is taken by a folder: the save cannot land.
    ASSERT_TRUE(CreateDirectories(SwapFile(b).c_str()));

    EXPECT_EQ(SwapTo(a), CCompactList::kSwapFailed);
    EXPECT_EQ(CCompactList::LastSwapError(), CCompactList::kSwapWriteFailed);
    // The caller goes on regardless: nothing is switched.
    EXPECT_EQ(CCompactList().LoadSwappedData(WindowOf(a)), 0);
    EXPECT_EQ(CCompactList::LastSwapError(), CCompactList::kSwapOutPending);
    EXPECT_EQ(Live(), Expected(200, 7));
    EXPECT_EQ(ActiveRecord().window, WindowOf(b));
    EXPECT_STREQ(ActiveRecord().path, "/d/two/house");
    EXPECT_EQ(CZemInfo::b_mode.auto_save, 1);

    // Once the swap file can be written the switch goes through.
    ASSERT_TRUE(RemoveDirectory(SwapFile(b).c_str()));
    ASSERT_EQ(SwapTo(a), 1);
    EXPECT_EQ(Live(), Expected(100, 5));
    ASSERT_EQ(SwapTo(b), 1);
    EXPECT_EQ(Live(), Expected(200, 7));
}

TEST_F(SwapTest, ASwapInThatCannotBeReadBringsTheOutgoingDrawingBack) {
    const int a = Open("/d/one/house", 100, 5);
    const int b = Open("/d/two/plan", 200, 7);
    sectionfiles::PutFileBytes(SwapFile(a), {'n', 'o', 't', ' ', 'a', ' ', 'd', 'r', 'a', 'w', 'i', 'n', 'g'});

    EXPECT_EQ(SwapTo(a), 0);
    EXPECT_EQ(CCompactList::LastSwapError(), CCompactList::kSwapReadFailed);
    EXPECT_EQ(Live(), Expected(200, 7));
    EXPECT_EQ(ActiveRecord().window, WindowOf(b));
    EXPECT_STREQ(ActiveRecord().path, "/d/two/plan");
    EXPECT_EQ(CZemInfo::b_mode.auto_save, 1);
}

TEST_F(SwapTest, ASwapInThatCannotBeReadWithNothingToGoBackToLeavesTheWindowEmpty) {
    const int a = Open("/d/one/house", 100, 5);
    const int b = Open("/d/two/plan", 200, 7);
    sectionfiles::PutFileBytes(SwapFile(a), {'x'});
    Close(b);  // the live window closes; its drawing stays in the lists

    EXPECT_EQ(SwapTo(a), 0);
    EXPECT_EQ(CCompactList::LastSwapError(), CCompactList::kSwapReadFailed);
    EXPECT_EQ(Live().lines, 0);
    EXPECT_EQ(Live().polylines, 0);
    EXPECT_EQ(ActiveRecord().window, WindowOf(a));
    EXPECT_STREQ(ActiveRecord().path, "/d/one/house");
}

TEST_F(SwapTest, TheSwapInSetsOnlyTheCurrentPagesStatesOfTheDrawingsLayers) {
    WriteLayerPages({{"first", 9}, {"second", 9}, {"third", 9}}, "second");
    CZemInfo::_tbl->layer[2].state = 0;
    const int a = Open("/d/one", 100, 1);
    Open("/d/two", 200, 1);
    CZemInfo::_tbl->layer[2].state = kStateEditable;  // the second drawing's table

    ASSERT_EQ(SwapTo(a), 1);
    const std::vector<LAYSET_REC> pages = ReadLayerPages();
    ASSERT_EQ(pages.size(), 3u);
    const uint8_t expected[] = {1, 1, 0, 1, 9, 9};
    for (size_t j = 0; j < sizeof expected; ++j) EXPECT_EQ(pages[1].state[j], expected[j]) << j;
    for (uint8_t s : pages[1].kept) ASSERT_EQ(s, 9);
    for (size_t p : {0u, 2u}) {
        for (uint8_t s : pages[p].state) ASSERT_EQ(s, 9);
    }
}

TEST_F(SwapTest, TheSwapInLoadsTheDrawingsPensWithTheirLayerNames) {
    CZemInfo zem;
    std::strcpy(CZemInfo::_tbl->layer[1].name, "walls");
    CZemInfo::_tbl->head.pens = 2;
    ASSERT_EQ(zem.AllocLocalMemory4(), 1);
    for (int r = 0; r < 2; ++r) {
        SXFPEN_REC& pen = CZemInfo::_tbl->pen[r];
        std::memset(&pen, 0, sizeof pen);
        std::snprintf(pen.name, sizeof pen.name, "pen%d", r);
        pen.colour = 0x10 + r;
        pen.line_kind = static_cast<uint8_t>(2 + r);
        pen.layer_index = r == 0 ? 1 : 99;  // 99 names no layer
        std::strcpy(pen.layer_name, "stale");
    }
    const int a = Open("/d/one", 100, 1);
    Open("/d/two", 200, 1);
    CZemInfo::_tbl->head.pens = 0;

    ASSERT_EQ(SwapTo(a), 1);
    const PEN_TABLE& pens = CPenSpec::_pen;
    ASSERT_EQ(pens.count, 2);
    EXPECT_STREQ(pens.pen[0].name, "pen0");
    EXPECT_STREQ(pens.pen[0].layer_name, "walls");
    EXPECT_EQ(pens.pen[1].colour, 0x11);
    EXPECT_EQ(pens.pen[1].line_kind, 3);
    EXPECT_STREQ(pens.pen[1].layer_name, "");
    EXPECT_EQ(CPenSpec::CurrentPens(), &pens);
    EXPECT_EQ(CPenSpec::CurrentPenCount(), 2);
    CZemInfo::_tbl->head.pens = 0;
}

}  // namespace
}  // namespace compactset_test
