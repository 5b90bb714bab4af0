// The commit: block 2's single figures appended to the store under fresh
// consecutive ids, its elements to their lists, masters from the master
// file with the insertions renumbered, walls renewed around what was
// added, and what a list refuses reported.
#include "../src/work_file.h"
#include "commit_fixture.h"
#include "platform/clock.h"
#include "platform/home.h"

namespace {

class CommitTest : public CommitFixture {};

TEST_F(CommitTest, EmptyBufferChangesNothing) {
    FillStore(1, {FigureAt(1, 1, 1)});
    CDisplayList::data.count[1] = 0;
    EXPECT_EQ(commit.SaveDataToList(), 0);
    EXPECT_EQ(+CSingleList::data.pos.count[1], 1);
    EXPECT_EQ(+CDisplayList::data.count[1], 0);  // not rebuilt
}

// Per kind: the store held `before` records; the buffer's `n` go behind
// them in buffer order with consecutive ids from tick + before, written
// back into both blocks, owner marks cleared. 101 crosses a page half.
TEST_F(CommitTest, SingleFiguresAppendedWithConsecutiveIds) {
    struct Case {
        int kind;
        int before;
        int n;
    } cases[] = {{1, 10, 3}, {0, 0, 101}, {2, 5, 1}, {3, 1, 2}, {4, 7, 101}, {1, 3, 450}};  // 450: both spill
    const ScopedTickCount tick(50000);
    for (const Case& c : cases) {
        commit.ClearBuffer();
        std::vector<std::vector<char>> store, one, two;
        for (int j = 0; j < c.before; ++j) store.push_back(FigureAt(c.kind, j, 0));
        for (int j = 0; j < c.n; ++j) {
            one.push_back(FigureAt(c.kind, j, 5));
            two.push_back(FigureAt(c.kind, j, 6));
            two.back()[c.kind == 4 ? offsetof(H_WRD, kind) : offsetof(H_FIG, flag)] = 9;  // owned by an element
        }
        FillStore(c.kind, store);
        FillBuffer(c.kind, one, two);
        ASSERT_EQ(commit.SaveDataToList(), 1) << c.kind;
        ASSERT_EQ(+CSingleList::data.pos.count[c.kind], c.before + c.n) << c.kind;

        std::vector<std::vector<char>> got1, got2;
        ASSERT_TRUE(ReadAll(c.kind, &got1, &got2));
        std::vector<char> stored(kWorkRecordSize[c.kind]);
        ASSERT_EQ(commit.StoreGet(c.kind, c.before, stored.data()), 1);
        const int32_t first = IdOf(stored.data());
        EXPECT_GE(first, 50000 + c.before) << c.kind;
        for (int j = 0; j < c.n; ++j) {
            ASSERT_EQ(commit.StoreGet(c.kind, c.before + j, stored.data()), 1);
            EXPECT_EQ(IdOf(stored.data()), first + j) << c.kind << " " << j;
            EXPECT_EQ(IdOf(got1[j].data()), first + j);
            EXPECT_EQ(IdOf(got2[j].data()), first + j);
            std::vector<char> want = two[j];
            std::memcpy(want.data(), stored.data(), sizeof(int32_t));
            want[c.kind == 4 ? offsetof(H_WRD, kind) : offsetof(H_FIG, flag)] = 0;
            EXPECT_EQ(stored, want) << c.kind << " " << j;
        }
        ASSERT_EQ(commit.StoreGet(c.kind, c.before - 1 < 0 ? 0 : c.before - 1, stored.data()), 1);
        if (c.before > 0) {
            EXPECT_EQ(stored, store[c.before - 1]);  // what was there stays
        }
    }
}

TEST_F(CommitTest, SingleFiguresToTheDisplayListInWindowCoordinates) {
    FillBuffer(1, {FigureAt(1, 0, 0)}, {FigureAt(1, 10, 20)});
    CDisplayList::data.count[1] = 0;
    ASSERT_EQ(commit.SaveDataToDspList(), 1);
    ASSERT_EQ(+CDisplayList::data.count[1], 1);
    commit.TopDisplayList();
    const LINE shown = CDisplayList::data.line[0];
    EXPECT_NEAR(shown.x1, 210 + 10, 1e-9);
    EXPECT_NEAR(shown.y1, 148.5 - 20, 1e-9);
}

// Block 2's lines appended to a display list that already shows some,
// past a window of 100 and past the list's region: every line lands behind
// the ones shown, in order, and those stay as they were.
TEST_F(CommitTest, ManyFiguresToTheDisplayListLandBehindTheOnesShown) {
    struct Case {
        int first;   // lines the first commit appends to an empty list
        int second;  // lines the second commit appends behind them
    } cases[] = {{150, 3}, {250, 120}, {30, 100}};
    for (const Case& c : cases) {
        std::vector<std::vector<char>> lines;
        for (int j = 0; j < c.first + c.second; ++j) lines.push_back(FigureAt(1, j, 20));
        CDisplayList::data.count[1] = 0;
        const auto from = lines.begin();
        FillBuffer(1, {from, from + c.first}, {from, from + c.first});
        ASSERT_EQ(commit.SaveDataToDspList(), 1);
        FillBuffer(1, {from + c.first, lines.end()}, {from + c.first, lines.end()});
        ASSERT_EQ(commit.SaveDataToDspList(), 1);
        ASSERT_EQ(+CDisplayList::data.count[1], c.first + c.second) << c.first;
        for (int j = 0; j < c.first + c.second; ++j) {
            LINE shown{};
            ASSERT_EQ(commit.CDisplayList::GetLine(j, &shown), 1) << c.first << " line " << j;
            ASSERT_NEAR(shown.x1, 210 + j, 1e-9) << c.first << " line " << j;
        }
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0) << c.first;
    }
}

// A grid the list accepts: one pitch each way.
void MakeValid(STREET* grid, double x) {
    grid->param.origin = DPT{x, x};
    grid->param.x_pitch_count = grid->param.y_pitch_count = 1;
    grid->param.x_side = grid->param.y_side = 956;
    grid->param.x_pitches[0] = grid->param.y_pitches[0] = 1;
}

// Every kind: two elements of block 2 become two new elements of the
// kind's list (nothing is lost unreported), which a take by the same
// rectangle finds again.
TEST_F(CommitTest, EveryElementKindAppendedToItsList) {
    for (int kind : kTableKinds) {
        if (kind == kObjObject) continue;  // placed through insertions below
        FreeLists();
        Lists d;
        Add(d, kind, Line(0, 2, 2, 8, 8));
        Add(d, kind, Line(0, 3, 3, 6, 6));
        for (STREET& g : d.grids) MakeValid(&g, 3);
        FillBlocks(d);
        ASSERT_EQ(commit.SaveDataToList(), 1) << kind;
        const long made = workset_internal::ListOf(kind).count;
        const int expected = kind == kObjFrame ? 1 : 2;  // one paper frame per drawing
        EXPECT_EQ(made, expected) << kind;
        EXPECT_EQ(CWorkList::LastCommitReport().refused[kind], 2 - expected) << kind;
        ForgetBlockTwo();
    }
}

TEST_F(CommitTest, AListThatRefusesAnElementReportsItAndKeepsWhatItHeld) {
    Lists d;
    for (int i = 0; i < 6; ++i) {
        d.grids.emplace_back();
        MakeValid(&d.grids.back(), i);
    }
    FillBlocks(d);
    ASSERT_EQ(commit.SaveDataToList(), 1);
    EXPECT_EQ(+CStreetList::No, 5);
    EXPECT_EQ(CWorkList::LastCommitReport().refused[kObjStreet], 1);
    // A copy of a held grid committed into the full list: refused, reported,
    // and the grid it was copied from is still there.
    ForgetBlockTwo();
    Lists again;
    again.grids.push_back(d.grids[0]);
    FillBlocks(again);
    const DPT held = CStreetList::data[0].param.origin;
    ASSERT_EQ(commit.SaveDataToList(), 1);
    EXPECT_EQ(+CStreetList::No, 5);
    EXPECT_EQ(CWorkList::LastCommitReport().refused[kObjStreet], 1);
    EXPECT_EQ(CStreetList::data[0].param.origin.x, held.x);
}

// The master file: one master, registration 7 in the file; block 2 holds
// an insertion of 7 (nested head 7 too) and one of 9, a master the drawing
// holds already.
TEST_F(CommitTest, MastersOfTheMasterFileAddedOnceAndInsertionsRenumbered) {
    std::vector<LINE> figure{Line(0, 0, 0, 1, 1)};
    OBJECT held{};
    held.head.reg_no = 9;
    held.counts.line_count = 1;
    held.lines = figure.data();
    ASSERT_EQ(CObjectList().AddMaster(&held), 1);
    const int32_t nine = held.head.reg_no;

    std::string path;
    ASSERT_TRUE(HomePath("TEMP\\obj_master.dat", &path));
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        const int32_t n = 1;
        file.Write(&n, sizeof n);
        OBJECT m{};
        m.head.reg_no = 7;
        m.counts.line_count = 1;
        m.lines = figure.data();
        workset_internal::RecordIo io(&file);
        ASSERT_TRUE(workset_internal::MasterCodec(io, &m));
    }
    OBJ_PARAM nestedHead{};
    nestedHead.reg_no = 7;
    nestedHead.x_scale = nestedHead.y_scale = 1;
    NEST_LEVEL level{1, &nestedHead};
    Lists d;
    d.links.resize(2);
    d.links[0].head.reg_no = 7;
    d.links[0].level_count = 1;
    d.links[0].levels = &level;
    d.links[1].head.reg_no = nine;
    for (LINK& l : d.links) l.head.x_scale = l.head.y_scale = 1;
    d.blocks.resize(2);  // the placed-block copies a take brings along
    FillBlocks(d);
    const int32_t mastersBefore = CObjectList::no_mstr;

    ASSERT_EQ(commit.SaveDataToList(), 1);
    EXPECT_EQ(CObjectList::no_mstr, mastersBefore + 1);
    const int32_t seven = CObjectList::master[CObjectList::no_mstr - 1].head.reg_no;
    EXPECT_NE(seven, 7);
    const LINK* one = static_cast<const LINK*>(CWorkList::obj.blk1[kObjLink]);
    const LINK* two = static_cast<const LINK*>(CWorkList::obj.blk2[kObjLink]);
    EXPECT_EQ(+one[0].head.reg_no, seven);
    EXPECT_EQ(+two[0].head.reg_no, seven);
    EXPECT_EQ(+nestedHead.reg_no, seven);
    EXPECT_EQ(+two[1].head.reg_no, nine);  // matched no master of the file
    EXPECT_EQ(+CObjectList::No, 2);
    EXPECT_FALSE(FileExists(path.c_str()));

    ASSERT_EQ(commit.SaveDataToList(), 1);  // again: no file, no master added
    EXPECT_EQ(CObjectList::no_mstr, mastersBefore + 1);
    EXPECT_EQ(+CObjectList::No, 4);
}

// Walls renewed around what the commit added: an opening committed into a
// drawing wall, and a wall committed over a drawing pillar, are cut out of
// the wall's faces.
TEST_F(CommitTest, WallsRenewedAroundAddedOpeningsAndAppendedWalls) {
    const auto faces = [](long w) {
        double sum = 0;
        const WALL& wall = CWallList::data[w];
        for (int i = 0; i < wall.line_count; ++i)
            if (std::fabs(wall.lines[i].y1 - wall.lines[i].y2) < 1e-9)
                sum += std::fabs(wall.lines[i].x2 - wall.lines[i].x1);
        return sum;
    };
    const auto frame = [](double x0, double x1) {
        FRAME1 f{};
        for (auto& side : f.sides) {
            side.lines[0] = Line(0, x0, -5, x1, -5);
            side.lines[1] = Line(0, x0, 5, x1, 5);
            side.lines[2] = Line(0, x0, -5, x0, 5);
            side.lines[3] = Line(0, x1, -5, x1, 5);
        }
        return f;
    };
    B_WALL param{};
    FRAME1 f = frame(0, 100);
    ASSERT_EQ(CWallList().MakeWall(&param, &f), 1);
    const double whole = faces(0);

    Lists d;
    d.openings.emplace_back();
    const FRAME1 hole = frame(40, 60);
    d.openings[0].frame[0].straight = hole.sides[0];
    d.openings[0].frame[1].straight = hole.sides[1];
    d.walls.emplace_back();
    const FRAME1 second = frame(200, 300);
    d.walls[0].frame[0].straight = second.sides[0];
    d.walls[0].frame[1].straight = second.sides[1];
    FillBlocks(d);
    B_PILLAR pillar{};
    std::strcpy(pillar.material, "SRC");
    LINE square[8] = {Line(0, 210, -5, 220, -5), Line(0, 220, -5, 220, 5), Line(0, 220, 5, 210, 5),
                      Line(0, 210, 5, 210, -5)};
    for (int k = 0; k < 4; ++k) square[4 + k] = square[k];
    ASSERT_EQ(CPillarList().MakePillar(&pillar, square), 1);

    ASSERT_EQ(commit.SaveDataToList(), 1);
    ASSERT_EQ(+CWallList::No, 2);
    EXPECT_NEAR(faces(0), whole - 4 * 20, 1e-6);  // around the added opening
    EXPECT_NEAR(faces(1), whole - 4 * 10, 1e-6);  // the appended wall, around the pillar
}

// An element is renewed once per commit however many indices are asked
// after it, also where the list was handed over already holding some.
TEST_F(CommitTest, AnIndexIsRenewedOncePerList) {
    RENEW list;
    list.data = {7, 3};
    list.no = 2;
    const struct {
        long index;
        int first;
    } asks[] = {{3, 0}, {7, 0}, {5, 1}, {5, 0}, {0, 1}, {12000, 1}, {0, 0}, {12000, 0}};
    for (const auto& a : asks) EXPECT_EQ(CWorkList::CheckObjectOf(a.index, &list), a.first) << a.index;
    EXPECT_EQ(list.data, (std::vector<long>{7, 3, 5, 0, 12000}));
    EXPECT_EQ(list.no, 5);
}

}  // namespace

namespace {

// Per kind, and for store lines: what a rectangle takes, removed from the
// drawing and committed back unchanged, leaves the drawing as it was: the
// same number of records, which a second take finds with the same extent.
TEST_F(CommitTest, TakeRemoveAndCommitBackGivesTheDrawingBack) {
    const auto takeAll = [&](DPT* lo2, DPT* hi2) {
        EXPECT_EQ(commit.GetZemData(0, &lo, &hi), 1);
        EXPECT_EQ(commit.GetOutsideRect1(lo2, hi2), 1);
    };
    for (int kind : kTableKinds) {
        if (kind == kObjFrame) continue;
        CommitTwins(kind);
        FillStore(1, {FigureAt(1, 4, 4)});
        DPT lo1{}, hi1{};
        takeAll(&lo1, &hi1);
        const int32_t taken = CWorkList::obj.num[kind];
        ASSERT_EQ(taken, 2) << kind;
        ASSERT_EQ(commit.RemoveDataFromList(), 1);
        EXPECT_EQ(workset_internal::ListOf(kind).count, 0) << kind;
        EXPECT_EQ(+CSingleList::data.pos.count[1], 0) << kind;
        ASSERT_EQ(commit.Copy1blkTo2blk(), 1);
        // The block copy leaves the insertions to the command, which places
        // the blocks again through them.
        const size_t link = WorkObjRecordSize(kObjLink);
        for (int32_t i = 0; i < CWorkList::obj.num[kObjLink]; ++i) {
            workset_internal::CopyContents(kObjLink, static_cast<const char*>(CWorkList::obj.blk1[kObjLink]) + i * link,
                                           static_cast<char*>(CWorkList::obj.blk2[kObjLink]) + i * link);
        }
        ASSERT_EQ(commit.SaveDataToList(), 1);
        EXPECT_EQ(workset_internal::ListOf(kind).count, 2) << kind;
        EXPECT_EQ(+CSingleList::data.pos.count[1], 1) << kind;
        DPT lo2{}, hi2{};
        takeAll(&lo2, &hi2);
        EXPECT_EQ(CWorkList::obj.num[kind], taken) << kind;
        EXPECT_NEAR(lo2.x, lo1.x, 1e-9) << kind;
        EXPECT_NEAR(lo2.y, lo1.y, 1e-9) << kind;
        EXPECT_NEAR(hi2.x, hi1.x, 1e-9) << kind;
        EXPECT_NEAR(hi2.y, hi1.y, 1e-9) << kind;
        commit.FreeObjMemory();
        commit.ClearBuffer();
    }
}

}  // namespace
