// The undo history over the commits of the drawing commands: every pattern
// taken back and made again, the redo tail, windows of one file name, the
// history of a window that is not the live one, and a history that cannot
// be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../../libs/workset/tests/commit_fixture.h"
#include "SheetFrameList/SheetFrameList.h"
#include "UndoStack/UndoStack.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"

namespace undo_stack_test {

namespace {

// The work buffer with its commit, renewal and block copy open, the
// store's records by index, and a stored line replaced as the line command
// stretches it.
class UndoWork : public CommitWork {
public:
    int RenewStoredLine(int32_t i, LINE* line) { return CSingleList::RenewLine(i, line); }
    int RenewStoredEllipse(int32_t i, DAEN* ellipse) { return CSingleList::RenewEllipse(i, ellipse); }
};

constexpr size_t kSizes[kWorkKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN), sizeof(S_WORD)};

// The drawing as its lists hold it, ids left out and each kind sorted:
// what a save and a read back would compare, independent of the order the
// lists keep.
using Drawing = std::array<std::vector<std::string>, kWorkKinds + 4>;

template <typename T>
std::string BytesOf(const T& r, size_t from = 0) {
    const char* p = reinterpret_cast<const char*>(&r);
    return std::string(p + from, sizeof(T) - from);
}
std::string PointsOf(int32_t n, const DPT* p) {
    return n > 0 && p != nullptr ? std::string(reinterpret_cast<const char*>(p), n * sizeof(DPT)) : std::string();
}

class UndoFixture : public PickFixture {
protected:
    static constexpr HWND kWindowA = 901;
    static constexpr HWND kWindowB = 902;

    void SetUp() override {
        PickFixture::SetUp();
        saved_entry_ = CZemInfo::b_mdi.wnd[0];
        Activate(kWindowA, "/home/user/plan.zem");
        EmptyLists();
        ClearUiRecord();
    }
    void TearDown() override {
        CWorkList::obj = OBJ_LST{};
        CUndoStack::CancelCommand = nullptr;
        CUndoStack::FreeMemory(kWindowA);
        CUndoStack::FreeMemory(kWindowB);
        EmptyLists();
        CZemInfo::b_mdi.wnd[0] = saved_entry_;
        PickFixture::TearDown();
    }

    // Makes `window` the active record, as a swap does.
    static void Activate(HWND window, const char* path) {
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        std::memset(active.path, 0, sizeof active.path);
        std::strncpy(active.path, path, sizeof active.path - 1);
        active.window = window;
    }
    void EmptyLists() {
        CPolyList().FreeMemory();
        CSplineList().FreeMemory();
        CSheetFrameList().FreeMemory();
        CObjectList().FreeMemory();
        for (int kind = 0; kind < kWorkKinds; ++kind) CSingleList::data.pos.count[kind] = 0;
        work.ClearBuffer();
    }

    Drawing Snapshot() {
        Drawing d;
        std::vector<char> r(sizeof(S_WORD));
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            const int32_t n = CSingleList::data.pos.count[kind];
            for (int32_t i = 0; i < n; ++i) {
                EXPECT_EQ(undo_work.StoreGet(kind, i, r.data()), 1);
                d[kind].emplace_back(r.data() + 4, kSizes[kind] - 4);
            }
        }
        for (long i = 0; i < CPolyList::No; ++i) {
            const POLY& p = CPolyList::data[i];
            d[kWorkKinds].push_back(BytesOf(p.header, 5) + PointsOf(p.count, p.points));
        }
        for (long i = 0; i < CSplineList::No; ++i) {
            const SPLN& s = CSplineList::data[i];
            d[kWorkKinds + 1].push_back(BytesOf(s.header, 5) + std::to_string(s.type) + PointsOf(s.count, s.points));
        }
        if (CSheetFrameList::No == 1) {
            const char* f = reinterpret_cast<const char*>(CSheetFrameList::data);
            d[kWorkKinds + 2].emplace_back(f + kFrameSettingsOffset, kFrameSettingsBytes);
        }
        // Placed blocks: what is placed where, not the placement numbers.
        for (long i = 0; i < CObjectList::No; ++i) {
            const OBJECT& o = CObjectList::data[i];
            const OBJ_PARAM h = o.head;
            d[kWorkKinds + 3].push_back(std::string(h.name) + "/" + std::to_string(h.reg_no) + "/" +
                                        BytesOf(h.point) + BytesOf(o.counts));
        }
        for (auto& kind : d) std::sort(kind.begin(), kind.end());
        return d;
    }

    // Block 1 and block 2 of one kind built from empty (at most a page).
    template <typename R>
    void Blocks(const std::vector<R>& one, const std::vector<R>& two) {
        const int kind = KindNo<R>();
        ASSERT_EQ(one.size(), two.size());
        ASSERT_LE(one.size(), 100u);
        CWorkList::data.pos.count[kind] = 0;
        CWorkList::data.pos.page[kind] = 0;
        CWorkList::data.pos.window[kind] = 0;
        for (size_t i = 0; i < one.size(); ++i) {
            std::memcpy(Entry(kind, static_cast<int>(i)), &one[i], sizeof(R));
            std::memcpy(Entry(kind, static_cast<int>(i) + 100), &two[i], sizeof(R));
        }
        ASSERT_EQ(work.SaveOf(kind), 0);
        CWorkList::data.pos.count[kind] = static_cast<int32_t>(one.size());
        ASSERT_GE(work.EofOf(kind), 0);
    }
    // Figures committed through the work buffer, as the commands commit.
    template <typename R>
    void Commit(const std::vector<R>& figures) {
        work.ClearBuffer();
        Blocks(figures, figures);
        ASSERT_EQ(undo_work.SaveDataToList(), 1);
    }
    template <typename R>
    R Stored(int32_t i) {
        R r{};
        EXPECT_EQ(undo_work.StoreGet(KindNo<R>(), i, &r), 1);
        return r;
    }
    template <typename R>
    R Last() {
        return Stored<R>(CSingleList::data.pos.count[KindNo<R>()] - 1);
    }
    // A line appended as the figure command appends it, its step opened
    // (first) or added to.
    LINE DrawLine(const LINE& line, bool first) {
        Commit(std::vector<LINE>{line});
        LINE stored = Last<LINE>();
        EXPECT_EQ(first ? undo.RecordLine(1, &stored) : undo.AddLine(1, &stored), 1);
        return stored;
    }
    // A placed block alone in block `block`, without its link, recorded
    // with `mark` as a new step.
    int RecordPlaced(int block, OBJECT* placed, int mark) {
        CWorkList::obj = OBJ_LST{};
        CWorkList::obj.num[kObjObject] = 1;
        (block == 1 ? CWorkList::obj.blk1 : CWorkList::obj.blk2)[kObjObject] = placed;
        const int done = block == 1 ? undo.RecordData1(mark) : undo.RecordData2(mark);
        CWorkList::obj = OBJ_LST{};
        return done;
    }
    // A block of the three edges, drawn where it stands, and its link.
    static void LoopBlock(LINE* edges, OBJECT* o, LINK* link) {
        edges[0] = Ln(0, 0, 0, 10, 0);
        edges[1] = Ln(0, 10, 0, 5, 8);
        edges[2] = Ln(0, 5, 8, 0, 0);
        *o = OBJECT{};
        std::strcpy(o->head.name, "LOOP");
        o->head.x_scale = o->head.y_scale = 1;
        o->head.colour = -1;
        o->counts.line_count = 3;
        o->lines = edges;
        *link = LINK{};
        link->head = o->head;
    }
    // That block made and placed where it was drawn.
    static void PlaceLoopBlock(UndoFixture&) {
        LINE edges[3];
        OBJECT o;
        LINK link;
        LoopBlock(edges, &o, &link);
        ASSERT_EQ(CObjectList().MakeObject(&link, &o), 1);
        ASSERT_EQ(CObjectList::No, 1);
    }
    // One element of `kind` in block 1, recorded with `mark` as a new step.
    int RecordElement(int kind, void* record, int mark) {
        CWorkList::obj = OBJ_LST{};
        CWorkList::obj.num[kind] = 1;
        CWorkList::obj.blk1[kind] = record;
        const int done = undo.RecordData1(mark);
        CWorkList::obj = OBJ_LST{};
        return done;
    }
    int Beeps() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kBeep ? 1 : 0;
        return n;
    }

    CUndoStack undo;
    UndoWork undo_work;

private:
    BMDI_WND saved_entry_{};
};

PAPER_FRAME Frame(int margin) {
    PAPER_FRAME f{};
    f.margin_left = f.margin_right = f.margin_top = f.margin_bottom = margin;
    f.paper_width = 420;
    f.paper_height = 297;
    std::strcpy(f.paper_name, "A3");
    return f;
}

LINE Mirrored(LINE l) {
    l.y1 = -l.y1;
    l.y2 = -l.y2;
    return l;
}
CIRL Mirrored(CIRL c) {
    c.y = -c.y;
    return c;
}

// A recording pattern: what stands in the drawing before it, then the
// commands' commit with their undo calls; the steps it records.
struct Pattern {
    const char* name;
    std::function<void(UndoFixture&)> before;
    std::function<int(UndoFixture&)> record;
};

class UndoPatternTest : public UndoFixture, public ::testing::WithParamInterface<int> {
public:
    static const std::vector<Pattern>& Patterns();
    // Test access for the table's lambdas.
    using UndoFixture::Commit;
    using UndoFixture::DrawLine;
    using UndoFixture::Last;
    using UndoFixture::LoopBlock;
    using UndoFixture::PlaceLoopBlock;
    using UndoFixture::RecordElement;
    using UndoFixture::RecordPlaced;
    using UndoFixture::Stored;
    using UndoFixture::undo;
    using UndoFixture::undo_work;
    using UndoFixture::Blocks;
    using UndoFixture::pick;
};

}  // namespace

// Each pattern taken back step by step gives the drawing before it, and
// made again the drawing after it, twice over.
TEST_P(UndoPatternTest, TakenBackAndMadeAgainTwice) {
    const Pattern& p = Patterns()[GetParam()];
    SCOPED_TRACE(p.name);
    if (p.before) p.before(*this);
    const Drawing before = Snapshot();
    const int steps = p.record(*this);
    ASSERT_FALSE(HasFatalFailure());
    const Drawing after = Snapshot();
    ASSERT_NE(before, after);
    ASSERT_EQ(CUndoStack::UndoSteps(), steps);
    for (int round = 0; round < 2; ++round) {
        for (int s = 0; s < steps; ++s) ASSERT_EQ(undo.Undo(), 1) << "round " << round << " step " << s;
        EXPECT_EQ(Snapshot(), before) << "round " << round;
        EXPECT_EQ(undo.Undo(), 0);  // nothing more to take back
        for (int s = 0; s < steps; ++s) ASSERT_EQ(undo.Redo(), 1) << "round " << round << " step " << s;
        EXPECT_EQ(Snapshot(), after) << "round " << round;
        EXPECT_EQ(undo.Redo(), 0);
    }
    EXPECT_EQ(Beeps(), 4);  // the refused undo and redo of each round
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

const std::vector<Pattern>& UndoPatternTest::Patterns() {
    static const std::vector<Pattern> patterns = {
        {"line chain",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.DrawLine(Ln(0, 0, 0, 10, 0), true);
             t.DrawLine(Ln(0, 10, 0, 10, 10), true);
             // The last line of the chain stretched to a new end.
             const int32_t last = CSingleList::data.pos.count[1] - 1;
             LINE old = t.Stored<LINE>(last);
             EXPECT_EQ(t.undo.RecordLine(2, &old), 1);
             LINE stretched = old;
             stretched.y2 = 20;
             stretched.length = 20;
             EXPECT_EQ(t.undo_work.RenewStoredLine(last, &stretched), 1);
             EXPECT_EQ(t.undo.AddLine(1, &stretched), 1);
             return 3;
         }},
        {"circle",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.Commit(std::vector<CIRL>{Ci(0, 5, 5, 3)});
             CIRL c = t.Last<CIRL>();
             EXPECT_EQ(t.undo.RecordCircle(1, &c), 1);
             return 1;
         }},
        {"ellipse and text added",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.Commit(std::vector<DAEN>{El(0, 3, 4, 8, 4)});
             DAEN e = t.Last<DAEN>();
             EXPECT_EQ(t.undo.RecordEllipse(1, &e), 1);
             t.Commit(std::vector<S_WORD>{Tx(0, 0, 0, 12, 3)});
             S_WORD w = t.Last<S_WORD>();
             EXPECT_EQ(t.undo.AddWord(1, &w), 1);
             return 1;
         }},
        {"ellipse and text removed",
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.Commit(std::vector<DAEN>{El(0, 3, 4, 8, 4), El(0, 30, 4, 2, 1)});
             t.Commit(std::vector<S_WORD>{Tx(0, 0, 0, 12, 3)});
         },
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             // Each figure recorded by itself, then taken out through block 1.
             DAEN e = t.Stored<DAEN>(0);
             EXPECT_EQ(t.undo.RecordEllipse(2, &e), 1);
             t.work.ClearBuffer();
             t.Blocks(std::vector<DAEN>{e}, std::vector<DAEN>{e});
             EXPECT_EQ(t.undo_work.RemoveDataFromList(), 1);
             S_WORD w = t.Stored<S_WORD>(0);
             EXPECT_EQ(t.undo.AddWord(2, &w), 1);
             t.work.ClearBuffer();
             t.Blocks(std::vector<S_WORD>{w}, std::vector<S_WORD>{w});
             EXPECT_EQ(t.undo_work.RemoveDataFromList(), 1);
             t.work.ClearBuffer();
             // A text removed as a step of its own.
             t.Commit(std::vector<S_WORD>{Tx(0, 40, 0, 5, 2)});
             S_WORD lone = t.Last<S_WORD>();
             EXPECT_EQ(t.undo.RecordWord(1, &lone), 1);
             return 2;
         }},
        {"ellipse changed in place through block 1",
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.Commit(std::vector<DAEN>{El(0, 3, 4, 8, 4)});
         },
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             DAEN before = t.Stored<DAEN>(0);
             t.work.ClearBuffer();
             t.Blocks(std::vector<DAEN>{before}, std::vector<DAEN>{before});
             EXPECT_EQ(t.undo.RecordData1(2), 1);
             DAEN after = before;
             after.axis_x = 6;
             EXPECT_EQ(t.undo_work.RenewStoredEllipse(0, &after), 1);
             t.Blocks(std::vector<DAEN>{after}, std::vector<DAEN>{after});
             EXPECT_EQ(t.undo.AddData1(1), 1);
             // An addition to the step, not a step of its own.
             EXPECT_EQ(CUndoStack::UndoSteps(), 1);
             return 1;
         }},
        {"rectangle polyline",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             DPT corners[5] = {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}};
             POLY p{};
             p.count = 5;
             p.points = corners;
             EXPECT_EQ(CPolyList().MakePolyline(&p), 1);
             // The caller's record, with the id the list gave it back.
             EXPECT_EQ(t.undo.RecordPolyline(1, &p), 1);
             return 1;
         }},
        {"spline",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             DPT points[4] = {{0, 0}, {5, 8}, {10, 0}, {15, 8}};
             SPLN s{};
             s.count = 4;
             s.points = points;
             EXPECT_EQ(CSplineList().MakeSpline(&s), 1);
             EXPECT_EQ(t.RecordElement(kObjSpline, &s, 1), 1);
             return 1;
         }},
        {"ellipse through block 2",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.work.ClearBuffer();
             t.Blocks(std::vector<DAEN>{El(0, 3, 4, 8, 4)}, std::vector<DAEN>{DAEN{}});
             EXPECT_EQ(t.undo_work.Copy1blkTo2blk(), 1);
             EXPECT_EQ(t.undo_work.SaveDataToList(), 1);
             EXPECT_EQ(t.undo.RecordData2(1), 1);
             return 1;
         }},
        {"mirror copy",
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.Commit(std::vector<LINE>{Ln(0, 0, 5, 10, 5), Ln(0, 10, 5, 10, 15)});
             t.Commit(std::vector<CIRL>{Ci(0, 4, 6, 2)});
         },
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             const std::vector<LINE> lines = {t.Stored<LINE>(0), t.Stored<LINE>(1)};
             const std::vector<CIRL> circles = {t.Stored<CIRL>(0)};
             t.work.ClearBuffer();
             t.Blocks(lines, std::vector<LINE>{Mirrored(lines[0]), Mirrored(lines[1])});
             t.Blocks(circles, std::vector<CIRL>{Mirrored(circles[0])});
             EXPECT_EQ(t.undo_work.SaveDataToList(), 1);
             EXPECT_EQ(t.undo.RecordData2(1), 1);
             return 1;
         }},
        {"mirror move",
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             t.Commit(std::vector<LINE>{Ln(0, 0, 5, 10, 5), Ln(0, 10, 5, 10, 15), Ln(0, -3, -3, 3, 3)});
             t.Commit(std::vector<CIRL>{Ci(0, 4, 6, 2)});
         },
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             // The first two lines and the circle picked: block 1 the stored
             // records, block 2 their twins naming the store index.
             const std::vector<LINE> lines = {t.Stored<LINE>(0), t.Stored<LINE>(1)};
             const std::vector<CIRL> circles = {t.Stored<CIRL>(0)};
             std::vector<LINE> twins = {Mirrored(lines[0]), Mirrored(lines[1])};
             twins[0].header.id = 0;
             twins[1].header.id = 1;
             std::vector<CIRL> circle_twins = {Mirrored(circles[0])};
             circle_twins[0].header.id = 0;
             t.work.ClearBuffer();
             t.Blocks(lines, twins);
             t.Blocks(circles, circle_twins);
             EXPECT_EQ(t.undo.RecordData1(2), 1);
             EXPECT_EQ(t.undo_work.RenewSelectedData(), 1);
             EXPECT_EQ(t.undo.AddData2(1), 1);
             return 1;
         }},
        {"closed-loop mark block",
         nullptr,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             // The mark's edges as a new block, placed, and its master and
             // insertion handed to the history as block 1.
             LINE edges[3];
             OBJECT o;
             LINK link;
             t.LoopBlock(edges, &o, &link);
             EXPECT_EQ(CObjectList().MakeObject(&link, &o), 1);
             CWorkList::obj = OBJ_LST{};
             CWorkList::obj.num[kObjObject] = CWorkList::obj.num[kObjLink] = 1;
             CWorkList::obj.blk1[kObjObject] = &o;
             CWorkList::obj.blk1[kObjLink] = &link;
             EXPECT_EQ(t.undo.RecordData1(1), 1);
             CWorkList::obj = OBJ_LST{};
             return 1;
         }},
        // Placed blocks that the work buffer holds without their insertion
        // links: taken away while their placement is still in the drawing,
        // taken away and recorded after, and placed once more.
        {"placed block erased",
         PlaceLoopBlock,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             EXPECT_EQ(t.RecordPlaced(1, &CObjectList::data[0], 2), 1);
             EXPECT_EQ(CObjectList().Delete(0), 1);
             return 1;
         }},
        {"placed block erased, recorded after",
         PlaceLoopBlock,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             OBJECT gone;
             std::memcpy(&gone, &CObjectList::data[0], sizeof gone);
             EXPECT_EQ(CObjectList().Delete(0), 1);
             EXPECT_EQ(t.RecordPlaced(1, &gone, 2), 1);
             return 1;
         }},
        {"placed block added",
         PlaceLoopBlock,
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             LINK again{};
             again.head = CObjectList::insert[0].head;
             again.head.point = DPT{30, 0};
             EXPECT_EQ(CObjectList().AddObject(&again), 1);
             EXPECT_EQ(t.RecordPlaced(2, &CObjectList::data[CObjectList::No - 1], 1), 1);
             return 1;
         }},
        // What a range delete takes out: lines and texts over several pages
        // of the store and of block 1, lines with and without zeros at their
        // end, texts of one to 399 letters.
        {"range of lines and texts taken out",
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             std::vector<LINE> lines;
             std::vector<S_WORD> texts;
             for (int i = 0; i < 450; ++i) {
                 const double x = i % 20;
                 LINE l = Ln(0, x, 1, x + 1, 1);
                 if (i % 2 == 1) {
                     l.length = 1;
                     l.angle = 0.25 * i;
                 }
                 l.header.id = 100 + i;
                 lines.push_back(l);
                 S_WORD w = Tx(0, x, 1, 2, 1);
                 std::memset(w.text, 'a' + i % 26, static_cast<size_t>(1 + (i * 37) % 399));
                 w.header.id = 1000 + i;
                 texts.push_back(w);
             }
             t.pick.Store(lines);
             t.pick.Store(texts);
         },
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             DPT lo{0, 0}, hi{10, 10};
             t.work.ClearBuffer();
             EXPECT_EQ(t.pick.GetSngFigure(0, &lo, &hi), 1);
             EXPECT_EQ(t.pick.GetSngWord(0, &lo, &hi), 1);
             EXPECT_GT(+CWorkList::data.pos.count[4], 200);
             EXPECT_EQ(t.undo.RecordData1(2), 1);
             EXPECT_EQ(t.undo_work.RemoveInsideRect(&lo, &hi), 1);
             return 1;
         }},
        {"paper-frame replace",
         [](UndoFixture&) {
             PAPER_FRAME old = Frame(10);
             ASSERT_EQ(CSheetFrameList().MakePframe(&old), 1);
         },
         [](UndoFixture& f) {
             auto& t = static_cast<UndoPatternTest&>(f);
             EXPECT_EQ(t.RecordElement(kObjFrame, CSheetFrameList::data, 2), 1);
             EXPECT_EQ(CSheetFrameList().Delete(0), 1);
             PAPER_FRAME fresh = Frame(15);
             EXPECT_EQ(CSheetFrameList().MakePframe(&fresh), 1);
             EXPECT_EQ(t.RecordElement(kObjFrame, CSheetFrameList::data, 1), 1);
             return 2;
         }},
    };
    return patterns;
}

INSTANTIATE_TEST_SUITE_P(Patterns, UndoPatternTest,
                         ::testing::Range(0, static_cast<int>(UndoPatternTest::Patterns().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = UndoPatternTest::Patterns()[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

namespace {
using UndoStackTest = UndoFixture;
}

// A new step after an undo drops the step that could have been redone.
TEST_F(UndoStackTest, NewStepAfterUndoDropsRedoTail) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    DrawLine(Ln(0, 0, 5, 10, 5), true);
    ClearWindowRequests();
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CUndoStack::RedoSteps(), 1);
    // The display list follows the store, and the window is repainted whole.
    EXPECT_EQ(CDisplayList::data.count[1], 1);
    const std::vector<WindowRequest> requests = WindowRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, WindowRequest::Kind::kInvalidate);
    EXPECT_EQ(requests[0].window, kWindowA);
    EXPECT_TRUE(requests[0].whole);
    Commit(std::vector<CIRL>{Ci(0, 1, 1, 1)});
    CIRL c = Last<CIRL>();
    ASSERT_EQ(undo.RecordCircle(1, &c), 1);
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
    const Drawing now = Snapshot();
    EXPECT_EQ(undo.Redo(), 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Snapshot(), now);
    // Undo takes back the circle, then the first line; the dropped line
    // never comes back.
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[1], 0);
    EXPECT_EQ(CSingleList::data.pos.count[2], 0);
    ASSERT_EQ(undo.Redo(), 1);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Snapshot(), now);
}

// A step withdrawn (an edit given up) gives back the steps its opening
// dropped, while it is still the last step opened and nothing was replayed
// since: the redo list is as it was before the edit began.
TEST_F(UndoStackTest, AWithdrawnStepGivesBackTheRedoTailItsOpeningDropped) {
    const struct {
        const char* between;  // what happens between the opening and the withdrawal
        std::function<void()> step;
        bool gives_back;  // the tail redone after the withdrawal
    } rows[] = {
        {"nothing", [] {}, true},
        {"the rest of the edit added to its step", [this] { DrawLine(Ln(0, 0, 9, 10, 9), false); }, true},
        {"another step opened, then withdrawn", [this] { DrawLine(Ln(0, 0, 9, 10, 9), true); }, false},
        {"the step undone and made again",
         [this] {
             ASSERT_EQ(undo.Undo(), 1);
             ASSERT_EQ(undo.Redo(), 1);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.between);
        CUndoStack::FreeMemory(kWindowA);
        EmptyLists();
        DrawLine(Ln(0, 0, 0, 10, 0), true);
        DrawLine(Ln(0, 0, 5, 10, 5), true);
        const Drawing both = Snapshot();
        ASSERT_EQ(undo.Undo(), 1);
        const Drawing one = Snapshot();
        // The edit's first event: a circle made and its step opened.
        Commit(std::vector<CIRL>{Ci(0, 1, 1, 1)});
        CIRL c = Last<CIRL>();
        ASSERT_EQ(undo.RecordCircle(1, &c), 1);
        ASSERT_EQ(CUndoStack::RedoSteps(), 0);
        ASSERT_NO_FATAL_FAILURE(row.step());
        if (!row.gives_back) {
            // The step withdrawn is the later one: the tail stays dropped.
            ASSERT_EQ(undo.Withdraw(), 1);
            EXPECT_EQ(CUndoStack::RedoSteps(), 0);
            EXPECT_EQ(undo.Redo(), 0);
            continue;
        }
        ASSERT_EQ(undo.Withdraw(), 1);
        EXPECT_EQ(Snapshot(), one);
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        EXPECT_EQ(CUndoStack::RedoSteps(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Snapshot(), both);
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CSingleList::data.pos.count[1], 0);
    }
}

// An undo or redo over a selection ends its command, which withdraws the
// step it opened: an undo then takes back nothing more, a redo makes the
// step again that the selection's step had dropped.
TEST_F(UndoStackTest, AnUndoOrRedoThatEndsASelectionsEditKeepsTheHistoryBeforeIt) {
    static CUndoStack* history = nullptr;
    history = &undo;
    CUndoStack::CancelCommand = [] {
        history->Withdraw();
        CWorkList::data.pos.count[1] = 0;  // the command drops its selection
    };
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        CUndoStack::FreeMemory(kWindowA);
        EmptyLists();
        DrawLine(Ln(0, 0, 0, 10, 0), true);
        DrawLine(Ln(0, 0, 5, 10, 5), true);
        const Drawing both = Snapshot();
        work.ClearBuffer();  // no selection: a plain undo
        ASSERT_EQ(undo.Undo(), 1);
        const Drawing one = Snapshot();
        // The drag's step opened over a selection in the buffer.
        DrawLine(Ln(0, 3, 3, 4, 4), true);
        Blocks(std::vector<LINE>{Ln(0, 1, 1, 2, 2)}, std::vector<LINE>{Ln(0, 1, 1, 2, 2)});
        ASSERT_EQ(redo ? undo.Redo() : undo.Undo(), 1);
        EXPECT_EQ(Snapshot(), redo ? both : one);
        EXPECT_EQ(CUndoStack::UndoSteps(), redo ? 2 : 1);
        EXPECT_EQ(CUndoStack::RedoSteps(), redo ? 0 : 1);
    }
    EXPECT_EQ(Beeps(), 0);
}

// Two open drawings of one file name in different folders keep two files;
// closing one leaves the other's history whole.
TEST_F(UndoStackTest, SameNamedDrawingsKeepTheirOwnFiles) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    const std::string a = CUndoStack::FileOf(kWindowA);
    Activate(kWindowB, "/home/user/other/plan.zem");
    DrawLine(Ln(0, 0, 5, 10, 5), true);
    const std::string b = CUndoStack::FileOf(kWindowB);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::path(a).filename().string().rfind("plan.zem.", 0), 0u) << a;
    EXPECT_EQ(std::filesystem::path(a).extension(), ".UnRedo");
    EXPECT_TRUE(std::filesystem::exists(a));
    EXPECT_TRUE(std::filesystem::exists(b));

    EXPECT_EQ(undo.FreeMemory(), 1);  // B's drawing closes
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_TRUE(std::filesystem::exists(a));
    Activate(kWindowA, "/home/user/plan.zem");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Redo(), 1);

    // A window that opens later under B's name gets a number of its own.
    Activate(kWindowB, "/home/user/other/plan.zem");
    DrawLine(Ln(0, 1, 1, 2, 2), true);
    EXPECT_NE(CUndoStack::FileOf(kWindowB), b);
    EXPECT_NE(CUndoStack::FileOf(kWindowB), a);
}

// Each drawing's history follows its window through swaps: the active
// record decides which history a call works on.
TEST_F(UndoStackTest, HistoryFollowsTheActiveWindowAcrossSwaps) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);  // A's line
    const LINE a_line = Last<LINE>();
    // B swapped in: the live lists hold B's drawing.
    EmptyLists();
    Activate(kWindowB, "/home/user/b.zem");
    EXPECT_EQ(undo.Undo(), 0);  // B has no history yet
    EXPECT_EQ(Beeps(), 1);
    Commit(std::vector<CIRL>{Ci(0, 2, 2, 2)});
    CIRL c = Last<CIRL>();
    ASSERT_EQ(undo.RecordCircle(1, &c), 1);
    // A swapped back in: its line live again, under its id.
    EmptyLists();
    Activate(kWindowA, "/home/user/a.zem");
    pick.Store(std::vector<LINE>{a_line});
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[1], 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[1], 1);
    // And B again: its circle is what its undo takes.
    Activate(kWindowB, "/home/user/b.zem");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// A step that cannot be written breaks the history: Undo beeps and changes
// nothing, also for the steps written before.
TEST_F(UndoStackTest, UnwritableStepBreaksTheHistory) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    const std::string file = CUndoStack::FileOf(kWindowA);
    const std::filesystem::path temp = std::filesystem::path(file).parent_path();
    // TEMP made read-only, and the file taken away (as a clean-up would):
    // its place holds a folder, which even a privileged run cannot write.
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_TRUE(std::filesystem::create_directory(file));
    struct stat was{};
    ASSERT_EQ(::stat(temp.c_str(), &was), 0);
    ASSERT_EQ(::chmod(temp.c_str(), 0500), 0);
    Commit(std::vector<LINE>{Ln(0, 0, 5, 10, 5)});
    LINE second = Last<LINE>();
    const int recorded = undo.RecordLine(1, &second);
    ::chmod(temp.c_str(), was.st_mode & 07777);
    std::filesystem::remove(file);
    EXPECT_EQ(recorded, 0);
    EXPECT_EQ(CUndoStack::Broken(), 1);
    const Drawing now = Snapshot();
    EXPECT_EQ(undo.Undo(), 0);
    EXPECT_EQ(undo.Redo(), 0);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(Snapshot(), now);
    // The rest of the step that broke it is refused.
    LINE third = second;
    EXPECT_EQ(undo.AddLine(1, &third), 0);
    EXPECT_EQ(CUndoStack::Broken(), 1);
    // The next command's step begins the history afresh: it is taken back
    // and made again, the steps before the break never.
    Commit(std::vector<CIRL>{Ci(0, 1, 1, 1)});
    CIRL c = Last<CIRL>();
    ASSERT_EQ(undo.RecordCircle(1, &c), 1);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Snapshot(), now);
    EXPECT_EQ(undo.Undo(), 0);
    EXPECT_EQ(Snapshot(), now);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[2], 1);
}

// A block holding a placed block without its insertion link that neither
// the drawing's links nor its master can place again breaks the history
// rather than leave it out of the step.
TEST_F(UndoStackTest, BlockWithAnElementKindNotReplayedBreaksTheHistory) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    OBJECT block{};
    CWorkList::obj.num[kObjObject] = 1;
    CWorkList::obj.blk2[kObjObject] = &block;
    EXPECT_EQ(undo.RecordData2(1), 0);
    CWorkList::obj = OBJ_LST{};
    EXPECT_EQ(CUndoStack::Broken(), 1);
    EXPECT_EQ(undo.Undo(), 0);
    EXPECT_EQ(CSingleList::data.pos.count[1], 1);
}

// A text replaced inside a placed block, recorded as the text commands
// record it (the block as it was, then as it is, in one step): the block is
// placed again from its master on undo and redo, and gets the texts it was
// recorded with back, not the master's, however often the step goes back
// and forth. A placement whose master now holds another number of texts
// keeps the master's.
TEST_F(UndoStackTest, ATextReplacedInsideAPlacedBlockComesBackOnUndoAndRedo) {
    LINE edges[3];
    S_WORD text = Tx(0, 2, 2, 6, 2);
    std::strcpy(text.text, "OLD");
    OBJECT o;
    LINK link;
    LoopBlock(edges, &o, &link);
    o.counts.text_count = 1;
    o.texts = &text;
    ASSERT_EQ(CObjectList().MakeObject(&link, &o), 1);
    ASSERT_EQ(CObjectList::No, 1);
    const auto placed_text = [] {
        if (CObjectList::No != 1 || CObjectList::data[0].texts == nullptr) return std::string("?");
        const int32_t count = CObjectList::data[0].counts.text_count;
        return count == 1 ? std::string(CObjectList::data[0].texts[0].text) : std::string("?");
    };

    CWorkList::obj = OBJ_LST{};
    CWorkList::obj.num[kObjObject] = 1;
    CWorkList::obj.blk1[kObjObject] = CWorkList::obj.blk2[kObjObject] = &CObjectList::data[0];
    ASSERT_EQ(undo.RecordData1(2), 1);
    std::strcpy(CObjectList::data[0].texts[0].text, "NEW");
    ASSERT_EQ(undo.AddData2(1), 1);
    CWorkList::obj = OBJ_LST{};
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(placed_text(), "OLD");
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(placed_text(), "NEW");
    }

    // The master given a second text: the step places it with both.
    S_WORD texts[2] = {text, text};
    std::strcpy(texts[1].text, "MORE");
    ASSERT_EQ(CObjectList::no_mstr, 1);
    CObjectList::master[0].counts.text_count = 2;
    S_WORD* own = CObjectList::master[0].texts;
    CObjectList::master[0].texts = texts;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CObjectList::No, 1);
    const int32_t count = CObjectList::data[0].counts.text_count;
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(CObjectList::data[0].texts[1].text, "MORE");
    CObjectList::master[0].counts.text_count = 1;
    CObjectList::master[0].texts = own;
    EXPECT_EQ(Beeps(), 0);
}

// A step longer than the buffer its frames gather in goes to the file in
// several writes and comes back whole; one that fails after some of them
// have gone leaves the file as long as the steps before it.
TEST_F(UndoStackTest, AStepLongerThanItsWriteBufferIsWrittenWholeOrNotAtAll) {
    std::vector<LINE> many;
    for (int i = 0; i < 16000; ++i) many.push_back(Ln(0, i, 0, i + 1, 1));
    pick.Store(many);
    const Drawing before = Snapshot();
    DPT lo{-1, -1}, hi{20000, 2};
    work.ClearBuffer();
    ASSERT_EQ(pick.GetSngFigure(0, &lo, &hi), 1);
    ASSERT_EQ(+CWorkList::data.pos.count[1], 16000);
    ASSERT_EQ(undo.RecordData1(2), 1);
    const std::string file = CUndoStack::FileOf(kWindowA);
    const auto written = std::filesystem::file_size(file);
    EXPECT_GT(written, 1u << 20);
    ASSERT_EQ(undo_work.RemoveInsideRect(&lo, &hi), 1);
    EXPECT_EQ(CSingleList::data.pos.count[1], 0);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Snapshot(), before);

    // The same lines again, with a placed block behind them that the
    // history cannot keep.
    work.ClearBuffer();
    ASSERT_EQ(pick.GetSngFigure(0, &lo, &hi), 1);
    OBJECT block{};
    CWorkList::obj.num[kObjObject] = 1;
    CWorkList::obj.blk1[kObjObject] = &block;
    EXPECT_EQ(undo.RecordData1(2), 0);
    CWorkList::obj = OBJ_LST{};
    EXPECT_EQ(CUndoStack::Broken(), 1);
    EXPECT_EQ(std::filesystem::file_size(file), written);
}

// Undo and redo end the running command first only while the work buffer
// holds a selection.
TEST_F(UndoStackTest, CancelsTheCommandOnlyOverASelection) {
    static int cancels = 0;
    cancels = 0;
    CUndoStack::CancelCommand = [] {
        ++cancels;
        CWorkList::data.pos.count[1] = 0;  // the command drops its selection
    };
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    work.ClearBuffer();
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(cancels, 0);
    Blocks(std::vector<LINE>{Ln(0, 1, 1, 2, 2)}, std::vector<LINE>{Ln(0, 1, 1, 2, 2)});
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(CSingleList::data.pos.count[1], 1);
}

// Of two equal figures, undo takes the one its step added, found by id.
TEST_F(UndoStackTest, EqualFiguresAreTakenBackByTheirIds) {
    const LINE first = DrawLine(Ln(0, 0, 0, 10, 0), true);
    const LINE second = DrawLine(Ln(0, 0, 0, 10, 0), true);
    ASSERT_NE(+first.header.id, +second.header.id);
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CSingleList::data.pos.count[1], 1);
    EXPECT_EQ(+Stored<LINE>(0).header.id, +first.header.id);
    ASSERT_EQ(undo.Redo(), 1);
    ASSERT_EQ(undo.Undo(), 1);  // the line made again, under its new id
    ASSERT_EQ(CSingleList::data.pos.count[1], 1);
    EXPECT_EQ(+Stored<LINE>(0).header.id, +first.header.id);
}

// A drawing that no longer holds what a step added (changed by an edit that
// was never recorded) is left as it is: undo beeps and breaks the history
// rather than take back half of the step.
TEST_F(UndoStackTest, StepWhoseRecordsAreGoneChangesNothing) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    DrawLine(Ln(0, 0, 5, 10, 5), false);  // one step of two lines
    const LINE kept = Stored<LINE>(0);
    pick.Store(std::vector<LINE>{kept});  // the other line gone unrecorded
    const Drawing now = Snapshot();
    EXPECT_EQ(undo.Undo(), 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Snapshot(), now);
    EXPECT_EQ(CUndoStack::Broken(), 1);
}

// A step that took a figure out, keeping it a hair off the stored record
// (as read back from the screen), and its undo, which puts that copy back
// under a new id: the step before, which added the figure, still finds it
// by id, and so does the removal's redo after the first step's redo, back
// and forth.
TEST_F(UndoStackTest, AFigurePutBackByALaterStepIsFoundByTheStepsAroundIt) {
    const Drawing empty = Snapshot();
    const LINE drawn = DrawLine(Ln(0, 0, 0, 10, 3), true);
    LINE shown = drawn;
    shown.x2 += 1e-9;
    ASSERT_EQ(undo.RecordLine(2, &shown), 1);
    pick.Store(std::vector<LINE>{});
    const Drawing removed = Snapshot();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CSingleList::data.pos.count[1], 1);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Snapshot(), empty);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CSingleList::data.pos.count[1], 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Snapshot(), removed);
    }
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

// A step whose replay breaks the history: the next command's step is
// recorded and taken back, and the step that could not be replayed is
// never tried again.
TEST_F(UndoStackTest, AStepRecordedAfterAFailedReplayIsTakenBack) {
    DrawLine(Ln(0, 0, 0, 10, 0), true);
    pick.Store(std::vector<LINE>{});  // the line gone unrecorded
    EXPECT_EQ(undo.Undo(), 0);
    ASSERT_EQ(CUndoStack::Broken(), 1);
    const Drawing now = Snapshot();
    const LINE second = DrawLine(Ln(0, 0, 5, 10, 5), true);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Snapshot(), now);
    EXPECT_EQ(undo.Undo(), 0);
    EXPECT_EQ(CUndoStack::Broken(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    const double made_again = Last<LINE>().y2, drawn = second.y2;
    EXPECT_EQ(made_again, drawn);
    EXPECT_EQ(Beeps(), 2);
}

// A store that spills past its section (capacity 200 lines here) takes the
// records back in the right place: the step's line is found beyond the
// section and made again behind the spilled records.
TEST_F(UndoStackTest, StoreBeyondItsSection) {
    std::vector<LINE> many;
    for (int i = 0; i < 250; ++i) many.push_back(Ln(0, i, 0, i, 1));
    for (int i = 0; i < 250; ++i) many[i].header.id = 5000 + i;
    pick.Store(many);
    const LINE added = DrawLine(Ln(0, -5, -5, 5, 5), true);
    ASSERT_EQ(CSingleList::data.pos.count[1], 251);
    const Drawing after = Snapshot();
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSingleList::data.pos.count[1], 250);
    for (int i = 0; i < 250; i += 49) EXPECT_EQ(+Stored<LINE>(i).header.id, 5000 + i);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Snapshot(), after);
    const LINE again = Stored<LINE>(250);
    EXPECT_EQ(+again.x1, +added.x1);
    EXPECT_NE(+again.header.id, +added.header.id);  // made again under a new id
}

namespace {

// The store's lines in their order, ids and all.
std::vector<std::string> LinesInOrder(UndoWork& w) {
    std::vector<std::string> lines;
    LINE l;
    for (int32_t i = 0; i < CSingleList::data.pos.count[1]; ++i) {
        EXPECT_EQ(w.StoreGet(1, i, &l), 1);
        lines.push_back(BytesOf(l));
    }
    return lines;
}

}  // namespace

// A step whose added lines an erase has since scattered over the store
// (it moved them into the slots it freed) is taken back as removals one by
// one would take it, highest slot first: every line that stays stands where
// those removals leave it.
TEST_F(UndoStackTest, AStepTakenBackFromScatteredSlotsKeepsTheRemovalsOrder) {
    std::vector<LINE> base;
    for (int i = 0; i < 450; ++i) {
        base.push_back(Ln(0, i % 20, 1, i % 20 + 1, 1));
        base[static_cast<size_t>(i)].header.id = 100 + i;
    }
    pick.Store(base);
    std::vector<LINE> added;
    for (int i = 0; i < 90; ++i) added.push_back(Ln(0, 50 + i % 5, 1, 51 + i % 5, 1));
    Commit(added);
    ASSERT_EQ(undo.RecordData2(1), 1);
    std::vector<int32_t> added_ids;
    for (int32_t i = 450; i < 540; ++i) added_ids.push_back(Stored<LINE>(i).header.id);

    // The erase of the lines at the range moves the last added ones down;
    // the others stay among the last slots.
    DPT lo{0, 0}, hi{0.5, 10};
    work.ClearBuffer();
    ASSERT_EQ(pick.GetSngFigure(0, &lo, &hi), 1);
    ASSERT_EQ(undo.RecordData1(2), 1);
    ASSERT_EQ(undo_work.RemoveInsideRect(&lo, &hi), 1);
    work.ClearBuffer();
    ASSERT_EQ(undo.Undo(), 1);

    std::vector<std::string> expected = LinesInOrder(undo_work);
    std::vector<size_t> falling;
    for (size_t i = 0; i < expected.size(); ++i) {
        int32_t id;
        std::memcpy(&id, expected[i].data(), sizeof id);
        if (std::find(added_ids.begin(), added_ids.end(), id) != added_ids.end()) falling.push_back(i);
    }
    ASSERT_EQ(falling.size(), added_ids.size());
    ASSERT_LT(falling.front(), 400u);
    ASSERT_GE(falling.back(), expected.size() - added_ids.size());
    std::sort(falling.rbegin(), falling.rend());
    for (size_t i : falling) {
        expected[i] = expected.back();
        expected.pop_back();
    }
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(LinesInOrder(undo_work), expected);
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
}
}  // namespace undo_stack_test
