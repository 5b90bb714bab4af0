// The symbol call through the whole program with the test companion
// installed beside it as the parts-library manager: 703 hands the drawing
// over, the companion answers with a block of it, the block follows the
// cursor, a click places it and a second click turns it, in one undo step.
// Each case runs in a process of its own.
#include "objects_end_to_end.h"

#include <cmath>
#include <cstring>
#include <string>

#include "partexchange/library_records.h"
#include "objects/object_command.h"

namespace {

class SymbolCallEndToEnd : public ObjectsEndToEnd {
protected:
    // A master of one line 10 mm along x from its base point, placed at `at`.
    static bool StoreBlock(const char* name, DPT at) {
        return ObjectsEndToEnd::StoreBlock(name, at, {MasterLine(0, 0, 10, 0)});
    }
    // Line 0 of placed block i.
    static LINE BlockLine(int32_t i) { return CObjectList::data[i].lines[0]; }
};

TEST_F(SymbolCallEndToEnd, TheCompanionsChoiceFollowsTheCursorAndIsPlacedTurnedByAClick) {
    ASSERT_NE(StartBesideManager("# answered once the drawing is open\n"), nullptr);
    ASSERT_TRUE(StoreBlock("DESK", B(20, 20)));
    QWidget* drawing = OpenWritten("symbols");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(PumpUntilLogged("ack")) << ManagerLog();
    ASSERT_EQ(CObjectList::No, 1);
    ASSERT_TRUE(Enabled(CObjectCommand::kSymbolCall)) << "the manager is installed";

    // The manager's answer to the drawing handed over: that block, no angle.
    SYMBOL_PARAM choice{};
    choice.source = kSymbolFromDrawing;
    std::strcpy(choice.name, "DESK");
    choice.number = CObjectList::insert[0].head.obj_no;
    choice.angle = kSymbolNoAngle;
    DDE_BUF reply = library_records::SymbolRecord(CObjectCommand::kSymbolCall, choice);
    reply.code = kDdeCodeDecide;
    SetManagerScript("on 997 703 6 * send " + ManagerReply("choice.bin", &reply, sizeof reply) + "\n");
    const objects_e2e::Contents before = objects_e2e::Contents::Now();

    Choose(CObjectCommand::kSymbolCall);
    ASSERT_TRUE(PumpUntilLogged("997 command 703 code 0 kind 5 length 16")) << ManagerLog();
    ASSERT_TRUE(PumpUntil([] { return ObjectState().state == CObjectCommand::kSymbolFollows; })) << ManagerLog();

    // The block follows the cursor: its drag copy lies at the cursor.
    const DPT place = B(120, 60);
    MoveTo(drawing, Pixel(place));
    const auto* dragged = static_cast<const OBJECT*>(CWorkList::obj.blk2[kObjObject]);
    ASSERT_NE(dragged, nullptr);
    EXPECT_NEAR(+dragged->lines[0].x1, place.x, 2 * u_);
    EXPECT_NEAR(+dragged->lines[0].y1, place.y, 2 * u_);

    Click(drawing, Pixel(place));
    ASSERT_EQ(ObjectState().state, CObjectCommand::kTurning);
    const DPT turn = B(160, 100);  // up and right: a turn of 45 degrees
    ASSERT_GT(turn.x - place.x, 5.0) << "beyond the snap to the axes";
    MoveTo(drawing, Pixel(turn));
    Click(drawing, Pixel(turn));
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);

    ASSERT_EQ(CObjectList::No, 2);
    const LINE placed = BlockLine(1);
    const double angle = std::atan2(placed.y2 - placed.y1, placed.x2 - placed.x1);
    EXPECT_NEAR(+placed.x1, place.x, 2 * u_);
    EXPECT_NEAR(+placed.y1, place.y, 2 * u_);
    EXPECT_NEAR(angle, std::atan(1.0), 0.05);
    EXPECT_NEAR(std::hypot(placed.x2 - placed.x1, placed.y2 - placed.y1), 10, 1e-6);
    EXPECT_NE(+BlockLine(0).y1, +placed.y1) << "the block called stays where it was";

    // One undo step takes the placed block back.
    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(objects_e2e::Contents::Now().Matches(before));
}

}  // namespace
