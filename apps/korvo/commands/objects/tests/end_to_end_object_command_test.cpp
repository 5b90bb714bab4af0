// The object module through the whole program: two lines picked by a window
// become one block "UnNamed" by "確定" of the right-button menu, Ctrl+Z
// brings the lines back and Ctrl+A makes the block again; without a
// parts-library manager beside the program the manager's commands stay
// greyed while the object and image commands can be chosen. Each case runs
// in a process of its own.
#include "objects_end_to_end.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "objects/image_command_register.h"
#include "objects/library_command_register.h"
#include "objects/object_command.h"
#include "objects/object_command_register.h"

namespace {

class ObjectCommandEndToEnd : public ObjectsEndToEnd {
protected:
    ObjectCommandEndToEnd()
        : ObjectsEndToEnd([] {
              InstallObjectCommand();
              InstallLibraryCommand();
              InstallImageCommand();
          }) {}
};

TEST_F(ObjectCommandEndToEnd, TwoLinesPickedAndDecidedBecomeOneUnnamedBlockThatUndoTakesBack) {
    ASSERT_NE(StartDrawing(), nullptr);
    const DPT a1 = B(0, 0), a2 = B(60, 0), b1 = B(0, 20), b2 = B(60, 20);
    StoreLines({{a1.x, a1.y, a2.x, a2.y}, {b1.x, b1.y, b2.x, b2.y}});
    QWidget* drawing = OpenWritten("make_block");
    ASSERT_NE(drawing, nullptr);
    const objects_e2e::Contents before = objects_e2e::Contents::Now();
    ASSERT_EQ(before.Count("line"), 2) << before.Text();

    Choose(CObjectCommand::kMakeBlock);
    PickRectangle(drawing, At(-20, -20), At(80, 40));
    ASSERT_EQ(ObjectState().state, CObjectCommand::kSelectionShown);
    EXPECT_EQ(CObjectList::No, 0);
    ASSERT_TRUE(ChooseFromMenu(drawing, At(120, 60), u"確定"));

    const objects_e2e::Contents after = objects_e2e::Contents::Now();
    EXPECT_EQ(after.Count("line"), 0) << after.Text();
    ASSERT_EQ(after.Count("block"), 1) << after.Text();
    EXPECT_NE(after.Of("block")[0].find("\"UnNamed\""), std::string::npos) << after.Text();
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(+CWorkList::data.mode, CObjectCommand::kMakeBlock);

    // Undo gives the lines back in place of the block; the master made stays
    // in the drawing's definitions, where a redo or the same figures picked
    // again find it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Key(drawing, Qt::Key_Z, Qt::ControlModifier);
        const objects_e2e::Contents undone = objects_e2e::Contents::Now();
        EXPECT_EQ(undone.Of("line"), before.Of("line")) << undone.Text();
        EXPECT_EQ(undone.Count("block"), 0) << undone.Text();
        Key(drawing, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(objects_e2e::Contents::Now().Matches(after));
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
    Esc(drawing);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(ObjectCommandEndToEnd, WithoutTheManagerItsCommandsAreGreyedAndTheOthersRun) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    for (int id = 700; id <= 705; ++id) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {270, 271, 706, 707, 708, 709}) EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {CObjectCommand::kMakeBlock, CObjectCommand::kRelease}) {
        Choose(id);
        EXPECT_EQ(ObjectState().sub_command, id);
        EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
        Esc(drawing);
        EXPECT_EQ(+CWorkList::data.mode, 0);
    }
}

// 271: a click on a block's line releases that block, a window dragged
// from empty space releases the block it catches; each is one undo step.
TEST_F(ObjectCommandEndToEnd, ReleaseByClickAndByWindowGivesSingleLinesThatUndoTakesBack) {
    ASSERT_NE(StartDrawing(), nullptr);
    ASSERT_TRUE(StoreCornerBlock("LEFT", B(0, 0), 40));
    ASSERT_TRUE(StoreCornerBlock("RIGHT", B(200, 0), 40));
    QWidget* drawing = OpenWritten("release");
    ASSERT_NE(drawing, nullptr);
    const objects_e2e::Contents before = objects_e2e::Contents::Now();
    ASSERT_EQ(before.Count("block"), 2) << before.Text();
    ASSERT_EQ(before.Count("line"), 0) << before.Text();

    Choose(CObjectCommand::kRelease);
    Click(drawing, At(20, 0));
    objects_e2e::Contents now = objects_e2e::Contents::Now();
    EXPECT_EQ(now.Count("block"), 1) << now.Text();
    EXPECT_EQ(now.Count("line"), 2) << now.Text();
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);

    PickRectangle(drawing, At(180, -20), At(260, 60));
    const objects_e2e::Contents after = objects_e2e::Contents::Now();
    EXPECT_EQ(after.Count("block"), 0) << after.Text();
    EXPECT_EQ(after.Count("line"), 4) << after.Text();
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(+CZemInfo::ms.state, 0);

    UndoRedoTwice(drawing, 2, before, after);
}

// 703 with the manager running: the task is asked to serve the call (a bare
// kind-5 request), then the drawing is handed over (a kind-6 symbol record).
TEST_F(ObjectCommandEndToEnd, SymbolCallAsksTheRunningManagerThenHandsItTheDrawing) {
    ASSERT_NE(StartBesideManager("# nothing to answer\n"), nullptr);
    QWidget* drawing = OpenWritten("symbols");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(PumpUntilLogged("ack")) << ManagerLog();

    const size_t running = ManagerLog().rfind("ack");
    Choose(CObjectCommand::kSymbolCall);
    ASSERT_TRUE(PumpUntil([&] { return ManagerLog().find("kind 6", running) != std::string::npos; })) << ManagerLog();
    const std::string log = ManagerLog();
    const size_t request = log.find("997 command 703 code 0 kind 5 length 16", running);
    ASSERT_NE(request, std::string::npos) << log;
    EXPECT_LT(request, log.find("997 command 703 code 0 kind 6", running)) << log;
    Esc(drawing);
}

// True once process `pid` has ended: gone, or a zombie waiting to be reaped.
bool ProcessEnded(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'Z';
}

// 703 while the manager does not run: the task is woken, and the manager it
// starts is asked to serve the call once it has said hello.
TEST_F(ObjectCommandEndToEnd, SymbolCallWakesTheManagerThatDoesNotRun) {
    ASSERT_NE(StartBesideManager("on ack exit\n"), nullptr);
    QWidget* drawing = OpenWritten("symbols");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(PumpUntilLogged("end")) << ManagerLog();
    ASSERT_TRUE(PumpUntil([] {
        CPeerLink link;
        link.GetTaskList();
        return CPeerLink::task[kSlotLibManager] == 0;
    }));
    // Its process ends a moment after it gave up its slot (the sanitizers'
    // checks at the exit take their time); until then it counts as starting.
    const std::string first = ManagerLog();
    const size_t mark = first.find(" pid ");
    ASSERT_NE(mark, std::string::npos) << first;
    const long pid = std::strtol(first.c_str() + mark + 5, nullptr, 10);
    ASSERT_TRUE(PumpUntil([pid] { return ProcessEnded(pid); })) << first;
    SetManagerScript("# stays this time\n");
    const size_t gone = ManagerLog().size();

    Choose(CObjectCommand::kSymbolCall);
    ASSERT_TRUE(PumpUntil([&] { return ManagerLog().find("ack", gone) != std::string::npos; })) << ManagerLog();
    ASSERT_TRUE(PumpUntil([&] { return ManagerLog().find("kind 5", gone) != std::string::npos; })) << ManagerLog();
    // The request reaches the woken manager only once it has said hello: the
    // program answers its hello with the running command's request.
    const std::string log = ManagerLog();
    const size_t woken = log.find("start ", gone);
    ASSERT_NE(woken, std::string::npos) << log;
    EXPECT_LT(woken, log.find("hello", gone)) << log;
    EXPECT_LT(log.find("hello", gone), log.find("997 command 703 code 0 kind 5", gone)) << log;
    Esc(drawing);
}

}  // namespace
