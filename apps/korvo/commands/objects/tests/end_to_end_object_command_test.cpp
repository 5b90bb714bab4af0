// The object module through the whole program: two lines picked by a window
// become one block "UnNamed" by "確定" of the right-button menu, Ctrl+Z
// brings the lines back and Ctrl+A makes the block again; without a
// parts-library manager beside the program the manager's commands stay
// greyed while the object and image commands can be chosen. Each case runs
// in a process of its own.
#include "objects_end_to_end.h"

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
    ASSERT_EQ(ObjectState().state, 4);
    EXPECT_EQ(CObjectList::No, 0);
    ASSERT_TRUE(ChooseFromMenu(drawing, At(120, 60), u"確定"));

    const objects_e2e::Contents after = objects_e2e::Contents::Now();
    EXPECT_EQ(after.Count("line"), 0) << after.Text();
    ASSERT_EQ(after.Count("block"), 1) << after.Text();
    EXPECT_NE(after.Of("block")[0].find("\"UnNamed\""), std::string::npos) << after.Text();
    EXPECT_EQ(ObjectState().state, 1);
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
        EXPECT_EQ(ObjectState().state, 1);
        Esc(drawing);
        EXPECT_EQ(+CWorkList::data.mode, 0);
    }
}

}  // namespace
