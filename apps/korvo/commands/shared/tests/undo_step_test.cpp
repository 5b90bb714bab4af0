// One change as one undo step: recorded only at its commit, with what it
// replaced and what it made, so that its undo and redo give the drawing
// before and after it; nothing recorded for a change given up or empty; the
// command's work buffer the same after the commit as before it; a step
// opened by one event finished by a later one; a work buffer block read
// whole at the commit.
#include "shared/undo_step.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "UndoStack/UndoStack.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "shared/tests/command_surface_fixture.h"
#include "workset/workset.h"

namespace {

constexpr HWND kWindow = 0x5e42;

class UndoStepTest : public CommandSurfaceTest {
protected:
    UndoStepTest() : CommandSurfaceTest(kWindow, "/home/user/undo_step.zem") {}
    void TearDown() override {
        CMeasureList().FreeMemory();
        CHatchingList().FreeMemory();
        CommandSurfaceTest::TearDown();
    }
    // A dimension of one line from (x, 0) to (x + 10, 0), appended; its
    // record as the list holds it.
    static const MEASURE& Dimension(double x) {
        MEASURE m{};
        m.kind = 501;
        m.line_count = 1;
        m.lines[0] = Ln(0, x, 0, x + 10, 0);
        EXPECT_EQ(CMeasureList().MakeMeasure(&m), 1);
        return CMeasureList::data[CMeasureList::No - 1];
    }
    static double FirstX(long i) { return CMeasureList::data[i].lines[0].x1; }
    // A hatching of a circle with two pattern lines, made in its list (the
    // list's answer).
    static int MakeHatching() {
        CIRL boundary = Circle(0, 50, 50, 20);
        LINE lines[2] = {Ln(0, 35, 50, 65, 50), Ln(0, 40, 40, 60, 60)};
        HATCH h{};
        h.head.pattern = 100;
        h.loops.loop_count = 1;
        h.boundary_circle_count = 1;
        h.boundary_circles = &boundary;
        h.line_count = 2;
        h.lines = lines;
        return CHatchingList().MakeHatching(&h);
    }
    // The colour of the first hatching's second pattern line.
    static int32_t SecondLineColour() { return +CHatchingList::data[0].lines[1].header.colour; }
    // One step that recolours that line in place to `colour`: the hatching
    // added as what the step replaces before, and as what it makes after,
    // copied when added or (`in_place`) read from its slot at the commit;
    // the commit's answer.
    static bool RecolourInOneStep(int32_t colour, bool in_place) {
        HATCH& stored = CHatchingList::data[0];
        CUndoStep step;
        step.Add(CUndoStep::kReplaces, kObjHatch, &stored);
        stored.lines[1].header.colour = colour;
        if (in_place) {
            step.AddMadeInPlace(kObjHatch, &stored);
        } else {
            step.Add(CUndoStep::kMakes, kObjHatch, &stored);
        }
        return step.Commit();
    }
};

TEST_F(UndoStepTest, NothingIsRecordedForAChangeGivenUpOrEmpty) {
    const uint64_t changes = CUndoStack::Changes();
    {
        CUndoStep given_up;
        given_up.Add(CUndoStep::kMakes, kObjMeasure, &Dimension(0));
    }
    CUndoStep empty;
    EXPECT_TRUE(empty.Commit());
    CUndoStep unknown;
    unknown.Add(CUndoStep::kMakes, -1, &CMeasureList::data[0]);
    unknown.Add(CUndoStep::kMakes, kObjMeasure, nullptr);
    unknown.Add(CUndoStep::kMakes, kObjMeasure, &CMeasureList::data[0], 0);
    EXPECT_TRUE(unknown.Empty());
    EXPECT_TRUE(unknown.Commit());
    EXPECT_EQ(CUndoStack::Changes(), changes);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// A dimension replaced by another and a line made beside it: one step,
// whose undo gives back the first dimension alone and whose redo the
// second and the line, twice.
TEST_F(UndoStepTest, WhatAChangeReplacesAndMakesIsOneStepUndoneAndRedone) {
    const MEASURE old = Dimension(0);
    ASSERT_EQ(CMeasureList().Delete(0), 1);
    const MEASURE& made = Dimension(50);
    pick.Store(std::vector<LINE>{Ln(0, 0, 20, 30, 20)});
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, kObjMeasure, &old);
    step.Add(CUndoStep::kMakes, kObjMeasure, &made);
    const LINE line = StoredLine(0);
    step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &line);
    ASSERT_TRUE(step.Commit());
    EXPECT_TRUE(step.Empty());
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CMeasureList::No, 1);
        EXPECT_EQ(FirstX(0), 0);
        EXPECT_EQ(Lines(), 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CMeasureList::No, 1);
        EXPECT_EQ(FirstX(0), 50);
        EXPECT_EQ(Lines(), 1);
    }
}

// The history's file taken away and its folder made read-only, so that
// the next write is refused; given back at the end of the scope.
class RefusedWrites {
public:
    RefusedWrites() : file_(CUndoStack::FileOf(kWindow)), temp_(std::filesystem::path(file_).parent_path()) {
        // Its place holds a folder, which even a privileged run cannot write.
        EXPECT_EQ(::unlink(file_.c_str()), 0);
        EXPECT_TRUE(std::filesystem::create_directory(file_));
        EXPECT_EQ(::stat(temp_.c_str(), &was_), 0);
        EXPECT_EQ(::chmod(temp_.c_str(), 0500), 0);
    }
    ~RefusedWrites() {
        ::chmod(temp_.c_str(), was_.st_mode & 07777);
        std::filesystem::remove(file_);
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    std::string file_;
    std::filesystem::path temp_;
    struct stat was_ {};
};

// The message boxes the user was shown since the case began.
int NotRecordedMessages() {
    int shown = 0;
    for (const UiRecordEntry& e : UiRecord()) {
        shown += e.kind == UiRecordEntry::Kind::kMessageBox && e.text == CUndoStep::kNotRecorded ? 1 : 0;
    }
    return shown;
}

// A step the history cannot write is told to the user once, whether the
// whole step is refused or only the part a later event adds to a step an
// earlier one opened; the change stands in the drawing, and the history
// takes back no half of it (nor the steps before it): one undo after the
// refusal leaves the drawing as the command left it.
TEST_F(UndoStepTest, AStepTheHistoryRefusesIsToldAndNoHalfOfItIsTakenBack) {
    for (const bool continuing : {false, true}) {
        SCOPED_TRACE(continuing ? "the part a later event adds" : "a whole step");
        ClearUiRecord();
        CMeasureList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        // A first change, recorded: the history has its file.
        {
            CUndoStep first;
            first.Add(CUndoStep::kMakes, kObjMeasure, &Dimension(0));
            ASSERT_TRUE(first.Commit());
        }
        const MEASURE taken = CMeasureList::data[0];
        ASSERT_EQ(CMeasureList().Delete(0), 1);
        bool written = true;
        if (continuing) {
            CUndoStep opening;
            opening.Add(CUndoStep::kReplaces, kObjMeasure, &taken);
            ASSERT_TRUE(opening.Open());
            RefusedWrites refused;
            CUndoStep placing = CUndoStep::Continuing();
            placing.Add(CUndoStep::kMakes, kObjMeasure, &Dimension(80));
            written = placing.Commit();
        } else {
            RefusedWrites refused;
            CUndoStep step;
            step.Add(CUndoStep::kReplaces, kObjMeasure, &taken);
            step.Add(CUndoStep::kMakes, kObjMeasure, &Dimension(80));
            written = step.Commit();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(NotRecordedMessages(), 1);
        ASSERT_EQ(CMeasureList::No, 1);
        EXPECT_EQ(FirstX(0), 80);
        EXPECT_EQ(CUndoStack().Undo(), 0);
        ASSERT_EQ(CMeasureList::No, 1) << "the change stands whole";
        EXPECT_EQ(FirstX(0), 80);
    }
}

TEST_F(UndoStepTest, TheCommandsWorkBufferIsTheSameAfterTheCommit) {
    CWorkList::data.mode = 500;
    CWorkList::data.pos.count[1] = 7;
    CWorkList::data.line[3] = Ln(0, 1, 2, 3, 4);
    CWorkList::obj.num[kObjLabel] = 2;
    const auto data = std::make_unique<WRK_LST>(CWorkList::data);
    const OBJ_LST objects = CWorkList::obj;
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjMeasure, &Dimension(0));
    ASSERT_TRUE(step.Commit());
    EXPECT_EQ(std::memcmp(&CWorkList::data, data.get(), sizeof(WRK_LST)), 0);
    EXPECT_EQ(std::memcmp(&CWorkList::obj, &objects, sizeof(OBJ_LST)), 0);
    // The step held the dimension alone, not the buffer's lines.
    CWorkList::data = WRK_LST{};
    CWorkList::obj = OBJ_LST{};
    ASSERT_EQ(CUndoStack().Undo(), 1);
    EXPECT_EQ(CMeasureList::No, 0);
    EXPECT_EQ(Lines(), 0);
}

// A dimension taken out as a drag begins (the step opened then), a copy
// placed at the click of a later event (added to that step): one step.
TEST_F(UndoStepTest, AStepOpenedByOneEventIsFinishedByALaterOne) {
    const MEASURE taken = Dimension(0);
    ASSERT_EQ(CMeasureList().Delete(0), 1);
    {
        CUndoStep opening;
        opening.Add(CUndoStep::kReplaces, kObjMeasure, &taken);
        ASSERT_TRUE(opening.Open());
    }
    {
        CUndoStep placing = CUndoStep::Continuing();
        placing.Add(CUndoStep::kMakes, kObjMeasure, &Dimension(80));
        ASSERT_TRUE(placing.Commit());
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(CMeasureList::No, 1);
    EXPECT_EQ(FirstX(0), 0);
}

// A hatching whose pattern line is changed in its own arrays after its
// record was added as what the change replaces: the step keeps the line
// as it was, so the undo gives the hatching back unchanged and the redo
// changed. A copy of the record alone would share the changed array.
TEST_F(UndoStepTest, AnElementChangedInPlaceAfterItWasAddedIsKeptAsItWas) {
    ASSERT_EQ(MakeHatching(), 1);
    const int32_t before = SecondLineColour();
    ASSERT_TRUE(RecolourInOneStep(0x0000ff, false));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        EXPECT_EQ(SecondLineColour(), before);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        EXPECT_EQ(SecondLineColour(), 0x0000ff);
    }
}

// A hatching made and recorded in its list's slot (not copied when added):
// the commit reads it as the slot holds it then, arrays and all, so a line
// recoloured in place before the commit comes back so at the redo, and the
// record the slot held before comes back at the undo.
TEST_F(UndoStepTest, AnElementMadeInPlaceIsReadFromItsSlotAtTheCommit) {
    ASSERT_EQ(MakeHatching(), 1);
    {
        CUndoStep made;
        made.AddMadeInPlace(kObjHatch, &CHatchingList::data[0]);
        CHatchingList::data[0].lines[1].header.colour = 0x00ff00;
        ASSERT_TRUE(made.Commit());
    }
    ASSERT_TRUE(RecolourInOneStep(0x0000ff, true));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        EXPECT_EQ(SecondLineColour(), 0x00ff00);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CHatchingList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        EXPECT_EQ(SecondLineColour(), 0x00ff00);
        EXPECT_EQ(+CHatchingList::data[0].line_count, 2);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CHatchingList::No, 1);
        EXPECT_EQ(SecondLineColour(), 0x0000ff);
    }
}

// Lines a command holds in block 1 of its work buffer, read when the step
// is committed (not when added) and written with the figures added one by
// one: one step, undone and redone whole.
TEST_F(UndoStepTest, AWorkBufferBlockIsReadAtTheCommitIntoTheSameStep) {
    pick.Store(std::vector<LINE>{Ln(0, 0, 20, 30, 20), Ln(0, 0, 40, 30, 40), Ln(0, 0, 60, 30, 60)});
    CUndoStep step;
    step.AddBlock(CUndoStep::kMakes, 3);
    EXPECT_TRUE(step.Empty());
    step.AddBlock(CUndoStep::kMakes, 1);
    const LINE third = StoredLine(2);
    step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &third);
    CWorkList::data.line[0] = StoredLine(0);
    CWorkList::data.line[1] = StoredLine(1);
    CWorkList::data.pos.count[1] = 2;
    // Written to the buffer's pages, where the history reads a block.
    struct Saving : PickWork {
        using CWorkList::SaveLine;
    } saving;
    saving.SetZeroPointer(&CWorkList::data.pos);
    saving.SaveLine();
    ASSERT_TRUE(step.Commit());
    CWorkList::data = WRK_LST{};
    ASSERT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Lines(), 3);
}

}  // namespace

namespace {

// A change the work buffer's own commit made: its block 2 appended to the
// drawing is one step, read when the step is written; no other block
// number adds anything.
TEST_F(UndoStepTest, AWorkBlockCommittedByTheBufferIsOneStep) {
    struct Work : CDrawData {
        using CWorkList::ClearBuffer;
        using CWorkList::Copy1blkTo2blk;
        using CWorkList::SaveDataToList;
    } work;
    Hold(std::vector<LINE>{Ln(0, 0, 0, 10, 0), Ln(0, 0, 5, 10, 5)});
    ASSERT_EQ(work.Copy1blkTo2blk(), 1);
    ASSERT_EQ(work.SaveDataToList(), 1);
    ASSERT_EQ(Lines(), 2);
    CUndoStep none;
    none.AddBlock(CUndoStep::kMakes, 3);
    EXPECT_TRUE(none.Empty());
    CUndoStep step;
    step.AddBlock(CUndoStep::kMakes, 2);
    ASSERT_TRUE(step.Commit());
    work.ClearBuffer();
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Lines(), 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(Lines(), 2);
        EXPECT_EQ(+StoredLine(1).y1, 5.0);
    }
}

// A change beside the history runs what runs before every recorded change
// (the program's hook), once, and records nothing; without the hook
// nothing runs.
TEST_F(UndoStepTest, AChangeBesideTheHistoryRunsTheProgramsHookOnly) {
    static int ran = 0;
    ran = 0;
    void (*const kept)() = CUndoStack::BeforeChange;
    CUndoStack::BeforeChange = [] { ++ran; };
    EXPECT_TRUE(CUndoStep::BeforeUnrecordedChange());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    CUndoStack::BeforeChange = nullptr;
    EXPECT_FALSE(CUndoStep::BeforeUnrecordedChange());
    EXPECT_EQ(ran, 1);
    CUndoStack::BeforeChange = kept;
}

}  // namespace
