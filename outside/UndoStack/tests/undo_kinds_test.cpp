// The undo history over mirror copies and mirror moves of every element
// kind the work buffer commits, each copy carrying its original's ids into
// the commit as the buffer's copies do: undo must take back the copy, never
// the original that shares its ids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../../libs/workset/tests/commit_fixture.h"
#include "UndoStack/UndoStack.h"
#include "workset/element_walk.h"

namespace undo_kinds_test {

namespace {

constexpr int kKinds[] = {kObjStreet,  kObjWall,    kObjPillar,  kObjArcObj,  kObjOpen,      kObjSteel,
                          kObjSign,    kObjHatch,   kObjStair,   kObjKutai,   kObjMeasure,   kObjPoly,
                          kObjSpline,  kObjLabel,   kObjBalloon, kObjContour, kObjSurvey,    kObjSection,
                          kObjRebar,   kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
// The kinds a snapshot looks at: the table's and the held texts and bitmaps.
constexpr int kShown[] = {kObjStreet,  kObjWall,     kObjPillar,    kObjArcObj,  kObjOpen,    kObjSteel,
                          kObjSign,    kObjHatch,    kObjStair,     kObjKutai,   kObjMeasure, kObjPoly,
                          kObjSpline,  kObjLabel,    kObjBalloon,   kObjContour, kObjSurvey,  kObjSection,
                          kObjRebar,   kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad,    kObjMtext,
                          kObjBitmap};

// Kinds known by their figures' ids alone; the others carry an id of
// their own at the head (behind a leading field for clothoids and roads).
bool ByFigures(int kind) {
    switch (kind) {
        case kObjStreet: case kObjWall: case kObjPillar: case kObjArcObj: case kObjOpen: case kObjSteel:
        case kObjSign: case kObjMeasure: case kObjStair: case kObjKutai: case kObjHatch: return true;
        default: return false;
    }
}
size_t HeadAt(int kind) { return kind == kObjClosoid || kind == kObjRoad ? 4 : 0; }

// The id fields of a record's figures, in walk order.
struct Ids {
    std::vector<char*> at;
    void operator()(DPT&) {}
    void operator()(PTDT& r) { at.push_back(reinterpret_cast<char*>(&r.header)); }
    void operator()(LINE& r) { at.push_back(reinterpret_cast<char*>(&r.header)); }
    void operator()(CIRL& r) { at.push_back(reinterpret_cast<char*>(&r.header)); }
    void operator()(DAEN& r) { at.push_back(reinterpret_cast<char*>(&r.header)); }
    void operator()(S_WORD& r) { at.push_back(reinterpret_cast<char*>(&r.header)); }
    void operator()(TEXT& r) { at.push_back(reinterpret_cast<char*>(&r.header)); }
    void Survey(DPT&, double) {}
};
std::vector<char*> IdFields(int kind, char* record) {
    Ids ids;
    if (!ByFigures(kind)) ids.at.push_back(record + HeadAt(kind));
    workset_edit::Positions(kind, record, 1, ids);
    return ids.at;
}

// The drawing's elements of every kind of the table, ids left out (every
// id value blanked wherever it stands) and each kind sorted.
using Elements = std::array<std::vector<std::string>, kObjKinds>;

class UndoKindsTest : public CommitFixture, public ::testing::WithParamInterface<std::pair<int, bool>> {
protected:
    static constexpr HWND kWindow = 911;

    void SetUp() override {
        CommitFixture::SetUp();
        saved_entry_ = CZemInfo::b_mdi.wnd[0];
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        std::memset(active.path, 0, sizeof active.path);
        std::strncpy(active.path, "/home/user/kinds.zem", sizeof active.path - 1);
        active.window = kWindow;
    }
    void TearDown() override {
        CUndoStack::FreeMemory(kWindow);
        CZemInfo::b_mdi.wnd[0] = saved_entry_;
        CommitFixture::TearDown();
    }

    static Elements Snapshot() {
        Elements d;
        for (int kind : kShown) {
            const workset_internal::DrawingList list = workset_internal::ListOf(kind);
            const size_t size = WorkObjRecordSize(kind);
            for (long i = 0; i < list.count; ++i) {
                std::vector<char> record(list.data + i * size, list.data + (i + 1) * size);
                std::vector<char> bytes;
                EXPECT_TRUE(CWorkList::ElementRecordBytes(kind, record.data(), &bytes));
                std::string s(bytes.begin(), bytes.end());
                for (char* field : IdFields(kind, record.data())) {
                    int32_t id;
                    std::memcpy(&id, field, sizeof id);
                    if (id == 0) continue;
                    const std::string value(field, sizeof id);
                    for (size_t at = s.find(value); at != std::string::npos; at = s.find(value, at + 1))
                        std::memset(&s[at], 0, sizeof id);
                }
                d[kind].push_back(std::move(s));
            }
            std::sort(d[kind].begin(), d[kind].end());
        }
        return d;
    }

    // One element of `kind` made from `line` as the commands make it:
    // walls and openings get a frame around the line (their lists make
    // their figures from it), grids their origin at its start.
    void Make(Lists& d, int kind, const LINE& line) {
        Add(d, kind, line);
        const auto frame = [&](STRAIGHT_SIDE* sides) {
            for (int s = 0; s < 2; ++s) {
                const double g = 0.5 * s;
                const double x1 = line.x1 - g, y1 = line.y1 - g, x2 = line.x2 + g, y2 = line.y2 + g;
                sides[s].lines[0] = Line(0, x1, y1, x2, y1);
                sides[s].lines[1] = Line(0, x2, y1, x2, y2);
                sides[s].lines[2] = Line(0, x2, y2, x1, y2);
                sides[s].lines[3] = Line(0, x1, y2, x1, y1);
            }
        };
        for (WALL& w : d.walls) {
            STRAIGHT_SIDE sides[2];
            frame(sides);
            w.frame[0].straight = sides[0];
            w.frame[1].straight = sides[1];
            w.param.start = DPT{line.x1, line.y1};
            w.param.end = DPT{line.x2, line.y2};
        }
        for (OPEN& o : d.openings) {
            STRAIGHT_SIDE sides[2];
            frame(sides);
            o.frame[0].straight = sides[0];
            o.frame[1].straight = sides[1];
        }
        Committable(d);
        for (STREET& g : d.grids) g.param.origin = DPT{line.x1 + 1, line.y1 + 1};
    }

    // The mirror command's step over block 1 (a copy of the drawing's
    // element) and block 2 (its mirror image, given the original's ids):
    // a copy commits block 2 and records it, a move records block 1 as
    // gone, removes the original, commits and adds block 2.
    void Step(int kind, bool move) {
        const size_t size = WorkObjRecordSize(kind);
        char* one = static_cast<char*>(CWorkList::obj.blk1[kind]);
        char* two = static_cast<char*>(CWorkList::obj.blk2[kind]);
        std::memcpy(one, workset_internal::ListOf(kind).data, size);
        const std::vector<char*> from = IdFields(kind, one);
        const std::vector<char*> to = IdFields(kind, two);
        for (size_t k = 0; k < from.size() && k < to.size(); ++k) std::memcpy(to[k], from[k], sizeof(int32_t));
        if (move) {
            ASSERT_EQ(undo.RecordData1(2), 1);
            CWorkList::DeleteDrawingElement(kind, 0);
            ASSERT_EQ(commit.SaveDataToList(), 1);
            ASSERT_EQ(undo.AddData2(1), 1);
        } else {
            ASSERT_EQ(commit.SaveDataToList(), 1);
            ASSERT_EQ(undo.RecordData2(1), 1);
        }
    }
    // The step over blocks the case holds itself: `image` in block 2.
    void StepOver(int kind, bool move, char* image) {
        const OBJ_LST kept = CWorkList::obj;
        std::vector<char> one(WorkObjRecordSize(kind));
        CWorkList::obj = OBJ_LST{};
        CWorkList::obj.num[kind] = 1;
        CWorkList::obj.blk1[kind] = one.data();
        CWorkList::obj.blk2[kind] = image;
        Step(kind, move);
        CWorkList::obj = kept;
    }

    // The drawing after the step taken back and made again twice gives the
    // drawing before and after it.
    void TakenBackAndMadeAgain(int kind, bool move, const Elements& before) {
        const Elements after = Snapshot();
        ASSERT_NE(before, after);
        ASSERT_EQ(workset_internal::ListOf(kind).count, move ? 1 : 2);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1) << "round " << round;
            EXPECT_EQ(Snapshot(), before) << "round " << round;
            ASSERT_EQ(undo.Redo(), 1) << "round " << round;
            EXPECT_EQ(Snapshot(), after) << "round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }

    CUndoStack undo;

private:
    BMDI_WND saved_entry_{};
};

TEST_P(UndoKindsTest, MirrorTakenBackAndMadeAgainTwice) {
    const auto [kind, move] = GetParam();
    Lists d;
    Make(d, kind, Line(0, 2, 2, 8, 8));
    FillBlocks(d);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ForgetBlockTwo();
    ASSERT_EQ(workset_internal::ListOf(kind).count, 1);
    const Elements before = Snapshot();

    Lists image;
    Make(image, kind, Line(0, 2, -2, 8, -8));
    FillBlocks(image);
    Step(kind, move);
    ForgetBlockTwo();
    ASSERT_FALSE(HasFatalFailure());
    TakenBackAndMadeAgain(kind, move, before);
}

// Writes the first text an element record holds, as the text change writes
// a text inside an element in place.
struct FirstText {
    const char* to;
    bool found = false;
    void operator()(DPT&) {}
    void operator()(PTDT&) {}
    void operator()(LINE&) {}
    void operator()(CIRL&) {}
    void operator()(DAEN&) {}
    void operator()(S_WORD& r) { Set(r.text, sizeof r.text); }
    void operator()(TEXT& r) { Set(r.text, sizeof r.text); }
    void Survey(DPT&, double) {}
    void Set(char* text, size_t size) {
        if (found) return;
        found = true;
        std::memset(text, 0, size);
        std::strncpy(text, to, size - 1);
    }
};

// A text inside an element changed in place, recorded in the order of the
// text commands: block 1 holding the element as it was (removed), the
// change in the list, then the changed element through block 1 (added) in
// the same step. Undo gives the old text back, redo the new one, with no
// second element appearing.
TEST_F(UndoKindsTest, ATextInsideAnElementChangedInPlace) {
    // The kinds whose elements in the fixture hold texts: a grid, which its
    // list makes again from its parameters, and the leader texts.
    for (int kind : {kObjStreet, kObjLabel, kObjBalloon}) {
        SCOPED_TRACE(kind);
        Lists d;
        Make(d, kind, Line(0, 2, 2, 8, 8));
        FillBlocks(d);
        ASSERT_EQ(commit.SaveDataToList(), 1);
        ForgetBlockTwo();
        const Elements before = Snapshot();

        HoldDrawing(kind, {0});
        ASSERT_EQ(undo.RecordData1(2), 1);
        // The list's own record, changed where it stands as its Modify would.
        char* stored = const_cast<char*>(workset_internal::ListOf(kind).data);
        FirstText change{"変更後"};
        workset_edit::Positions(kind, stored, 1, change);
        ASSERT_TRUE(change.found) << "the element holds a text";
        std::memcpy(CWorkList::obj.blk1[kind], stored, WorkObjRecordSize(kind));
        ASSERT_EQ(undo.AddData1(1), 1);
        ForgetBlockTwo();
        EXPECT_EQ(CUndoStack::UndoSteps(), 1) << "one user action, one step";
        TakenBackAndMadeAgain(kind, true, before);

        CUndoStack::FreeMemory(kWindow);
        FreeLists();
    }
}

// Multi-line texts and bitmaps, whose arrays the case holds.
TEST_F(UndoKindsTest, TextsAndBitmapsMirrored) {
    for (bool move : {false, true}) {
        SCOPED_TRACE(move);
        char text[] = "two\r\nlines";
        MTEXT t{};
        t.head.c1 = DPT{0, 2};
        t.head.c2 = DPT{10, 2};
        t.head.c3 = DPT{10, 5};
        t.head.c4 = DPT{0, 5};
        t.head.height = 3;
        t.head.width = 2;
        t.head.text_bytes = static_cast<int32_t>(sizeof text);
        t.text = text;
        ASSERT_EQ(CMtextList().MakeMtext(&t), 1);
        Elements before = Snapshot();
        MTEXT mirrored = t;
        for (DPT* c : {&mirrored.head.c1, &mirrored.head.c2, &mirrored.head.c3, &mirrored.head.c4}) c->y = -c->y;
        StepOver(kObjMtext, move, reinterpret_cast<char*>(&mirrored));
        ASSERT_FALSE(HasFatalFailure());
        TakenBackAndMadeAgain(kObjMtext, move, before);
        CMtextList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);

        // A tiny image, and one whose rows outgrow the history's write
        // buffer, so that they go to the file past the frames gathered
        // before them.
        for (const int32_t side : {2, 640}) {
            SCOPED_TRACE(side);
            const size_t row = (static_cast<size_t>(side) * 3 + 3) / 4 * 4;
            std::vector<uint8_t> pixels(row * static_cast<size_t>(side));
            for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint8_t>(k * 7 + k / 251 + 1);
            BMPDATA b{};
            b.corners[0] = DPT{0, 2};
            b.corners[1] = DPT{4, 2};
            b.corners[2] = DPT{4, 6};
            b.corners[3] = DPT{0, 6};
            b.info_header.biSize = 40;
            b.info_header.biWidth = side;
            b.info_header.biHeight = side;
            b.info_header.biPlanes = 1;
            b.info_header.biBitCount = 24;
            b.pixels = pixels.data();
            ASSERT_EQ(CBitmapList().MakeBitmap(&b), 1);
            before = Snapshot();
            BMPDATA flipped = b;
            for (DPT& c : flipped.corners) c.y = -c.y;
            StepOver(kObjBitmap, move, reinterpret_cast<char*>(&flipped));
            ASSERT_FALSE(HasFatalFailure());
            TakenBackAndMadeAgain(kObjBitmap, move, before);
            CBitmapList().FreeMemory();
            CUndoStack::FreeMemory(kWindow);
        }
    }
}

// The wall's lines up to its count, ids left out: what it shows.
std::vector<std::string> WallLines() {
    std::vector<std::string> lines;
    for (long w = 0; w < CWallList::No; ++w) {
        const WALL& wall = CWallList::data[w];
        for (int32_t k = 0; k < wall.line_count; ++k) {
            LINE l = wall.lines[k];
            l.header.id = 0;
            lines.emplace_back(reinterpret_cast<const char*>(&l), sizeof l);
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// An opening copied into a wall cuts the wall's lines; taken back, the
// wall is joined again whole, and made again, cut again.
TEST_F(UndoKindsTest, WallsJoinedAgainAroundATakenBackOpening) {
    Lists d;
    Make(d, kObjWall, Line(0, 0, 0, 20, 2));
    FillBlocks(d);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ForgetBlockTwo();
    const std::vector<std::string> whole = WallLines();

    Lists opening;
    Make(opening, kObjOpen, Line(0, 8, -1, 12, 3));
    FillBlocks(opening);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    ASSERT_EQ(undo.RecordData2(1), 1);
    ForgetBlockTwo();
    const std::vector<std::string> cut = WallLines();
    ASSERT_NE(whole, cut);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(COpenwallList::No, 0);
        EXPECT_EQ(WallLines(), whole) << "round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(COpenwallList::No, 1);
        EXPECT_EQ(WallLines(), cut) << "round " << round;
    }
}

// One frame of a history file as it lies there: where it begins, its
// head's kind, mark and length, and its record back to its full size.
struct Frame {
    size_t at;
    int32_t kind;
    int32_t mark;
    uint32_t size;
    std::vector<char> record;
};
constexpr size_t kFrameHead = 16;

std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Frame> Frames(const std::vector<char>& file) {
    std::vector<Frame> frames;
    for (size_t at = 0; at + kFrameHead <= file.size();) {
        Frame f{at, 0, 0, 0, {}};
        std::memcpy(&f.kind, file.data() + at + 4, 4);
        std::memcpy(&f.mark, file.data() + at + 8, 4);
        std::memcpy(&f.size, file.data() + at + 12, 4);
        const char* body = file.data() + at + kFrameHead;
        if (at + kFrameHead + f.size > file.size()) break;
        if (f.kind >= 100 && f.size >= 4) {
            uint32_t whole;
            std::memcpy(&whole, body, 4);
            f.record.assign(body + 4, body + f.size);
            f.record.resize(whole);
        }
        frames.push_back(std::move(f));
        at += kFrameHead + f.size;
    }
    return frames;
}

// Block 2 as an array copy leaves it: walls whose records end in the zeros
// of their unused figure slots, one whose very last byte is not zero, and
// a hatching, which keeps its lines in an array of its own.
class KeptBlockTwoTest : public UndoKindsTest {
protected:
    void Fill() {
        Lists d;
        Make(d, kObjWall, Line(0, 0, 0, 20, 2));
        Make(d, kObjWall, Line(0, 0, 10, 20, 12));
        Make(d, kObjHatch, Line(0, 30, 0, 40, 10));
        // The last circle slot's end angle: the record's final byte.
        WALL& full = d.walls[1];
        full.circles[kElementFigures - 1].end = 1.0;
        ASSERT_NE(reinterpret_cast<const char*>(&full)[sizeof(WALL) - 1], 0);
        FillBlocks(d);
    }
    // Block 2 committed and recorded as the copy's step.
    void Committed() {
        Fill();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(commit.SaveDataToList(), 1);
        ASSERT_EQ(undo.RecordData2(1), 1);
        ForgetBlockTwo();
    }
};

TEST_F(KeptBlockTwoTest, EveryRecordIsKeptByteForByte) {
    Fill();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(undo.RecordData2(1), 1);
    std::vector<std::vector<char>> wanted;
    for (int kind : {kObjWall, kObjHatch}) {
        const char* records = static_cast<const char*>(CWorkList::obj.blk2[kind]);
        for (int32_t j = 0; j < CWorkList::obj.num[kind]; ++j) {
            wanted.emplace_back();
            ASSERT_TRUE(CWorkList::ElementRecordBytes(kind, records + j * WorkObjRecordSize(kind), &wanted.back()));
        }
    }
    ForgetBlockTwo();
    std::vector<std::vector<char>> kept;
    for (const Frame& f : Frames(FileBytes(CUndoStack::FileOf(kWindow)))) {
        EXPECT_EQ(f.mark, 1);
        if (f.kind >= 100) kept.push_back(f.record);
    }
    ASSERT_EQ(kept.size(), 3u);
    for (size_t k = 0; k < kept.size(); ++k) EXPECT_TRUE(kept[k] == wanted[k]) << "record " << k;
    // The zero tail stays out of the file.
    EXPECT_LT(FileBytes(CUndoStack::FileOf(kWindow)).size(), sizeof(WALL) + 2 * kFrameHead + 2000);
}

// Told where a copy's zeros begin in some slots, the history keeps the
// frames it keeps when it reads every record to its end.
TEST_F(KeptBlockTwoTest, ToldWhereTheZerosBeginItKeepsTheSameFrames) {
    struct Tails : CWorkList {
        using CWorkList::KeepZeroPast;
        using CWorkList::PlainObjCopyBytes;
    };
    std::vector<std::vector<Frame>> steps;
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "told" : "read whole");
        Fill();
        ASSERT_FALSE(HasFatalFailure());
        if (told) {
            const char* walls = static_cast<const char*>(CWorkList::obj.blk2[kObjWall]);
            std::vector<int32_t> bounds(static_cast<size_t>(CWorkList::obj.num[kObjWall]), -1);
            for (size_t j = 1; j < bounds.size(); ++j)
                bounds[j] = static_cast<int32_t>(Tails::PlainObjCopyBytes(kObjWall, walls + j * sizeof(WALL)));
            Tails::KeepZeroPast(kObjWall, bounds);
        }
        const size_t before = FileBytes(CUndoStack::FileOf(kWindow)).size();
        ASSERT_EQ(undo.RecordData2(1), 1);
        std::vector<char> file = FileBytes(CUndoStack::FileOf(kWindow));
        file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(before));
        steps.push_back(Frames(file));
        ForgetBlockTwo();
    }
    ASSERT_EQ(steps[0].size(), steps[1].size());
    ASSERT_GE(steps[0].size(), 3u);
    for (size_t k = 0; k < steps[0].size(); ++k) {
        EXPECT_EQ(steps[0][k].kind, steps[1][k].kind) << "frame " << k;
        EXPECT_EQ(steps[0][k].size, steps[1][k].size) << "frame " << k;
        EXPECT_TRUE(steps[0][k].record == steps[1][k].record) << "frame " << k;
    }
}

TEST_F(KeptBlockTwoTest, TakenBackAndMadeAgainTwice) {
    const Elements before = Snapshot();
    Committed();
    ASSERT_FALSE(HasFatalFailure());
    const Elements after = Snapshot();
    ASSERT_EQ(CWallList::No, 2);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1) << "round " << round;
        EXPECT_EQ(Snapshot(), before) << "round " << round;
        ASSERT_EQ(undo.Redo(), 1) << "round " << round;
        EXPECT_EQ(Snapshot(), after) << "round " << round;
    }
    EXPECT_EQ(CUndoStack::ReplayFault(), "");
}

// A damaged history file: the undo changes nothing, says why, and the
// history is broken.
TEST_F(KeptBlockTwoTest, ADamagedRecordIsRefusedWithItsReason) {
    const auto put32 = [](std::vector<char>* file, size_t at, uint32_t value) {
        std::memcpy(file->data() + at, &value, sizeof value);
    };
    struct Row {
        const char* name;
        // The file changed; `wall` the first wall's frame, `hatch` the hatching's.
        std::function<void(std::vector<char>*, const Frame& wall, const Frame& hatch)> damage;
        const char* reason;
    };
    const Row rows[] = {
        {"cut inside a record", [](std::vector<char>* f, const Frame& wall, const Frame&) { f->resize(wall.at + 20); },
         "ends inside a record"},
        {"a wall longer than its kind",
         [&](std::vector<char>* f, const Frame& wall, const Frame&) {
             put32(f, wall.at + kFrameHead, static_cast<uint32_t>(sizeof(WALL) + 8));
         },
         "length other than the one written"},
        {"a length below the bytes kept",
         [&](std::vector<char>* f, const Frame&, const Frame& hatch) { put32(f, hatch.at + kFrameHead, 1); },
         "length other than the one written"},
        {"a hatching's length beyond any memory",
         [&](std::vector<char>* f, const Frame&, const Frame& hatch) { put32(f, hatch.at + kFrameHead, 0xFFFFFFF0u); },
         "length other than the one written"},
        {"a head of another kind",
         [&](std::vector<char>* f, const Frame& wall, const Frame&) { put32(f, wall.at + 4, 100 + kObjPillar); },
         "not the one written"},
        {"a head of another length",
         [&](std::vector<char>* f, const Frame& wall, const Frame&) { put32(f, wall.at + 12, wall.size + 1); },
         "not the one written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Committed();
        ASSERT_FALSE(HasFatalFailure());
        const Elements after = Snapshot();
        const std::string path = CUndoStack::FileOf(kWindow);
        std::vector<char> file = FileBytes(path);
        const std::vector<Frame> frames = Frames(file);
        const auto wall = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.kind == 100 + kObjWall; });
        const auto hatch = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.kind == 100 + kObjHatch; });
        ASSERT_TRUE(wall != frames.end() && hatch != frames.end());
        row.damage(&file, *wall, *hatch);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(file.data(), static_cast<std::streamsize>(file.size()));

        EXPECT_EQ(undo.Undo(), 0);
        EXPECT_NE(CUndoStack::ReplayFault().find(row.reason), std::string::npos) << CUndoStack::ReplayFault();
        EXPECT_EQ(Snapshot(), after) << "the drawing as it was";
        EXPECT_EQ(CUndoStack::Broken(), 1);
        CUndoStack::FreeMemory(kWindow);
        FreeLists();
    }
}

std::vector<std::pair<int, bool>> Cases() {
    std::vector<std::pair<int, bool>> cases;
    for (int kind : kKinds)
        for (bool move : {false, true}) cases.emplace_back(kind, move);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoKindsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<std::pair<int, bool>>& info) {
                             return "kind" + std::to_string(info.param.first) +
                                    (info.param.second ? "_move" : "_copy");
                         });

}  // namespace
}  // namespace undo_kinds_test
