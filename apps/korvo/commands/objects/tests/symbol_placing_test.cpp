// A called symbol taken from the manager's reply and placed with the mouse,
// without the manager: the replies are handed to the module as its command
// handler hands them over. The pick fixture's drawing (rate 1: window =
// base x + 210, 148.5 - base y) holds the blocks each case places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "partexchange/library_records.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "platform/home.h"
#include "zeminfo/native_header.h"
#include "shared/tests/command_surface_fixture.h"
#include "symbol_test_blocks.h"

namespace symbol_placing_test {

namespace {

using symbol_tests::Answer;
using symbol_tests::MoveSymbol;
using symbol_tests::PlaceBlock;

constexpr HWND kWindow = 0x5a71;
constexpr double kPi = 3.14159265358979323846;

class SymbolPlacingTest : public symbol_tests::SymbolTest {
protected:
    SymbolPlacingTest() : SymbolTest(kWindow, "/home/user/symbol.zem") {}
    void SetUp() override {
        SymbolTest::SetUp();
        ObjectState().sub_command = CObjectCommand::kSymbolCall;
    }

    // The manager's reply to 703 as the command handler copied it.
    static DDE_BUF Reply(int32_t source, int32_t number, double angle, const std::string& file = "") {
        SYMBOL_PARAM p{};
        p.source = source;
        std::strcpy(p.name, "desk");
        std::strncpy(p.file_path, file.c_str(), sizeof p.file_path - 1);
        p.number = number;
        p.angle = angle;
        DDE_BUF r = library_records::SymbolRecord(CObjectCommand::kSymbolCall, p);
        r.code = 902;
        return r;
    }
    // The symbol moved to base point `base` (window = base x + 210,
    // 148.5 - base y), and placed there by a click.
    static void MoveTo(DPT base, bool click = false) {
        MoveSymbol(static_cast<int>(std::lround(base.x + 210)), static_cast<int>(std::lround(148.5 - base.y)), click);
    }
    static void ClickAt(DPT base) { MoveTo(base, true); }
    static int32_t Messages() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kMessageBox ? 1 : 0;
        return n;
    }
    // The line of placed block i (base mm).
    static LINE BlockLine(int32_t i) {
        EXPECT_LT(i, CObjectList::No);
        EXPECT_EQ(+CObjectList::data[i].counts.line_count, 1);
        return CObjectList::data[i].lines[0];
    }
};

void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, 1e-6);
    EXPECT_NEAR(+l.y1, y1, 1e-6);
    EXPECT_NEAR(+l.x2, x2, 1e-6);
    EXPECT_NEAR(+l.y2, y2, 1e-6);
}

// Source 0: the first insertion of the number is taken; the block follows
// the cursor and is committed as one new placed block with one undo step.
TEST_F(SymbolPlacingTest, AReplyWithAnAngleIsPlacedTurnedByOneClick) {
    const int32_t number = PlaceBlock("desk", DPT{10, 10});
    ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, number, 0.5)), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kSymbolFollows);
    EXPECT_EQ(+CZemInfo::ms.state, 1);
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 1);
    EXPECT_EQ(CWorkList::obj.num[kObjLink], 1);
    EXPECT_EQ(+CZemInfo::ms.pt[0].x, 10.0) << "the drag origin is the insertion's placement point";
    EXPECT_EQ(+CZemInfo::ms.pt[0].y, 10.0);

    MoveTo(DPT{40, 0});
    ClickAt(DPT{50, 20.5});
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CObjectCommand().ExistData(), 0) << "the buffer is emptied";
    ASSERT_EQ(CObjectList::No, 2);
    ExpectLine(BlockLine(1), 50, 20.5, 50 + 20 * std::cos(0.5), 20.5 + 20 * std::sin(0.5));
    ExpectLine(BlockLine(0), 10, 10, 30, 10);
}

// Without an angle the first click places, the second turns: the turn
// snaps to the axes when the cursor is within 5 mm of them.
TEST_F(SymbolPlacingTest, TheSecondClickTurnsTheBlockWithTheFiveMillimetreSnap) {
    struct Row {
        DPT turn;  // the second click, base mm
        double x2, y2;
    };
    const Row rows[] = {
        {{90, 17.5}, 70, 20.5},  // 40 right, 3 below: along x
        {{53, 60.5}, 50, 40.5},  // 3 right, 40 above: a quarter turn
        {{20, -9.5}, 50 - 20 * std::sqrt(0.5), 20.5 - 20 * std::sqrt(0.5)},  // no snap
    };
    const int32_t number = PlaceBlock("desk", DPT{10, 10});
    int32_t placed = 1;
    for (const Row& row : rows) {
        ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, number, kSymbolNoAngle)), 1);
        ASSERT_EQ(ObjectState().state, CObjectCommand::kSymbolFollows);
        ClickAt(DPT{50, 20.5});
        EXPECT_EQ(ObjectState().state, CObjectCommand::kTurning);
        EXPECT_EQ(+ObjectState().guide.header.line_kind, 32);
        EXPECT_NEAR(+ObjectState().guide.x1, 50, 1e-9);
        EXPECT_NEAR(+ObjectState().guide.y1, 20.5, 1e-9);
        MoveTo(row.turn);
        ClickAt(row.turn);
        EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
        ASSERT_EQ(CObjectList::No, ++placed);
        ExpectLine(BlockLine(placed - 1), 50, 20.5, row.x2, row.y2);
    }
}

// Several insertions share no number; the first of the number is taken.
// A number no insertion carries takes nothing and keeps the module waiting.
TEST_F(SymbolPlacingTest, TheFirstInsertionOfTheNumberIsTakenAndAnUnknownNumberTakesNothing) {
    PlaceBlock("chair", DPT{-50, -50});
    const int32_t desk = PlaceBlock("desk", DPT{10, 10});
    ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, desk, 0.0)), 1);
    EXPECT_EQ(+CZemInfo::ms.pt[0].x, 10.0);
    work.ClearBuffer();
    ObjectState().state = CObjectCommand::kWaiting;
    CZemInfo::ms.state = 0;

    ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, desk + 1000, 0.0)), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CObjectCommand().ExistData(), 0);
}

// A reply asking for the drawing places nothing; damaged replies are
// refused whole with a beep and change nothing.
TEST_F(SymbolPlacingTest, DamagedRepliesAndTheDrawingRequestPlaceNothing) {
    const int32_t number = PlaceBlock("desk", DPT{10, 10});
    struct Row {
        const char* why;
        DDE_BUF reply;
        bool beep;
    };
    std::vector<Row> rows;
    {
        DDE_BUF r = Reply(kSymbolFromDrawing, number, 0.5);
        SYMBOL_PARAM p;
        std::memcpy(&p, r.payload, sizeof p);
        std::strcpy(p.name, kSymbolAskDrawing);
        std::memcpy(r.payload, &p, sizeof p);
        rows.push_back({"the drawing asked for again", r, false});
    }
    {
        DDE_BUF r = Reply(kSymbolFromDrawing, number, 0.5);
        std::memset(r.payload + offsetof(SYMBOL_PARAM, name), 'A', kSymbolNameSize);
        rows.push_back({"a name without its NUL", r, true});
    }
    {
        DDE_BUF r = Reply(kSymbolFromDrawing, number, 0.5);
        std::memset(r.payload + offsetof(SYMBOL_PARAM, file_path), 'B', kSymbolPathSize);
        rows.push_back({"a path without its NUL", r, true});
    }
    {
        DDE_BUF r = Reply(kSymbolFromDrawing, number, 0.5);
        r.length = 1100;
        rows.push_back({"the wrong length", r, true});
    }
    {
        DDE_BUF r = Reply(kSymbolFromDrawing, number, std::nan(""));
        rows.push_back({"an angle that is no number", r, true});
    }
    {
        DDE_BUF r = Reply(7, number, 0.5);
        rows.push_back({"a source neither 0 nor 1", r, true});
    }
    for (const Row& row : rows) {
        ClearUiRecord();
        ObjectState().symbol = SYMBOL_PARAM{};
        ASSERT_EQ(Answer(row.reply), 1) << row.why;
        EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting) << row.why;
        EXPECT_EQ(CObjectCommand().ExistData(), 0) << row.why;
        EXPECT_EQ(CObjectList::No, 1) << row.why;
        EXPECT_EQ(Beeps(), row.beep ? 1 : 0) << row.why;
        if (row.beep) {
            EXPECT_EQ(+ObjectState().symbol.number, 0) << row.why << ": nothing of it is kept";
        }
    }
}

// Source 1: the block comes from a symbol file, where it was placed turned;
// it follows the cursor unturned, the last insertion of the number wins,
// and the file's master reaches the drawing with the commit.
TEST_F(SymbolPlacingTest, ABlockFromASymbolFileFollowsTheCursorUnturned) {
    PlaceBlock("lamp", DPT{-60, 40});
    const int32_t desk = PlaceBlock("desk", DPT{10, 10});
    // Both insertions of the file carry the number: the last one is taken.
    CObjectList::insert[0].head.obj_no = desk;
    // Turned by 30 degrees where it stands in the file.
    CObjectList::insert[1].head.angle = kPi / 6;
    const std::string file = HomeDir() + "symbols.zem";
    ASSERT_EQ(CZemFile().WriteFile(file.c_str(), CZemInfo::_tbl), 1) << CZemFile::LastFileError() << " " << (UiRecord().empty() ? "" : UiRecord().back().text);
    CObjectList().FreeMemory();
    ASSERT_EQ(CObjectList::No, 0);

    ASSERT_EQ(Answer(Reply(kSymbolFromFile, desk, kSymbolNoAngle, file)), 1);
    ASSERT_EQ(ObjectState().state, CObjectCommand::kSymbolFollows) << (UiRecord().empty() ? "" : UiRecord().back().text);
    EXPECT_EQ(CWorkList::obj.num[kObjObject], 1);
    EXPECT_EQ(CWorkList::obj.num[kObjLink], 1);
    const auto* block = static_cast<const OBJECT*>(CWorkList::obj.blk1[kObjObject]);
    const auto* link = static_cast<const LINK*>(CWorkList::obj.blk1[kObjLink]);
    EXPECT_EQ(std::string(block->head.name), "desk");
    EXPECT_EQ(+link->head.angle, 0.0);
    ExpectLine(block->lines[0], 10, 10, 30, 10);

    ClickAt(DPT{50, 20.5});
    ClickAt(DPT{90, 20.5});
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    ASSERT_EQ(CObjectList::No, 1);
    ExpectLine(BlockLine(0), 50, 20.5, 70, 20.5);
    EXPECT_EQ(std::string(CObjectList::data[0].head.name), "desk");
    EXPECT_GE(CObjectList::no_mstr, 1) << "the file's master came with the block";
}

// A symbol file without the chosen number, and a damaged one, place
// nothing and leave the buffer empty; the damaged one is named with why.
TEST_F(SymbolPlacingTest, ASymbolFileWithoutTheNumberOrDamagedPlacesNothing) {
    const int32_t desk = PlaceBlock("desk", DPT{10, 10});
    const std::string file = HomeDir() + "symbols.zem";
    ASSERT_EQ(CZemFile().WriteFile(file.c_str(), CZemInfo::_tbl), 1);
    std::ifstream in(file, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = HomeDir() + "cut.zem";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);

    ASSERT_EQ(Answer(Reply(kSymbolFromFile, desk + 1000, kSymbolNoAngle, file)), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(CObjectCommand().ExistData(), 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Messages(), 0);

    ClearUiRecord();
    ASSERT_EQ(Answer(Reply(kSymbolFromFile, desk, kSymbolNoAngle, cut)), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CObjectCommand().ExistData(), 0);
    ASSERT_EQ(Messages(), 1);
    EXPECT_NE(UiRecord().back().text.find(cut), std::string::npos) << "the file is named";
    EXPECT_EQ(CObjectList::No, 1);
}

// A repaint during the turn wiped the drag image: the symbol and its guide
// are drawn again, and the next move takes them off before it draws.
TEST_F(SymbolPlacingTest, ARepaintShowsTheTurningSymbolAgain) {
    const int32_t number = PlaceBlock("desk", DPT{10, 10});
    ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, number, kSymbolNoAngle)), 1);
    ClickAt(DPT{50, 20.5});
    ASSERT_EQ(ObjectState().state, CObjectCommand::kTurning);
    MoveTo(DPT{80, 40.5});

    CRecordingSurface wiped{800, 600};
    listcommon::testing::BindDrawingWindow(kWindow, &wiped);
    CZemInfo::f_dsp.repainted = 1;
    {
        CClientDC dc(kWindow);
        // The repaint reaches the module through its binding, as the
        // dispatcher hands it.
        EXPECT_EQ(BindModule<CObjectCommand>().redraw(&dc), 1);
    }
    const size_t shown = wiped.XorLeft().size();
    EXPECT_GE(shown, 2u) << "the block's line and the guide";
    MoveTo(DPT{90, 50.5});
    EXPECT_EQ(wiped.XorLeft().size(), shown) << "one image on the window, not two";
    listcommon::testing::BindDrawingWindow(kWindow, &surface);
}

// A click near an end point places the block exactly on it.
TEST_F(SymbolPlacingTest, ThePlacingClickSnapsToAnEndPoint) {
    const int32_t number = PlaceBlock("desk", DPT{10, 10});
    pick.Show(std::vector<LINE>{Ln(0, 263, 126, 330, 126)});  // window coordinates: base (53, 22.5) on
    CZemInfo::b_snap.end = 1;
    ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, number, 0.0)), 1);
    MoveSymbol(261, 128, true);
    ASSERT_EQ(CObjectList::No, 2);
    ExpectLine(BlockLine(1), 53, 22.5, 73, 22.5);
}

// The manager's cancel during the drag gives the symbol up: the buffer is
// emptied and the command waits again.
TEST_F(SymbolPlacingTest, TheManagersCancelGivesTheDraggedSymbolUp) {
    const int32_t number = PlaceBlock("desk", DPT{10, 10});
    ASSERT_EQ(Answer(Reply(kSymbolFromDrawing, number, kSymbolNoAngle)), 1);
    MoveTo(DPT{40, 0.5});
    ASSERT_EQ(ObjectState().state, CObjectCommand::kSymbolFollows);
    DDE_BUF cancel{};
    cancel.length = kDdeHeadSize;
    cancel.command = CObjectCommand::kSymbolCall;
    cancel.code = kDdeCodeCancel;
    cancel.kind = kDdeKindEvent;
    EXPECT_EQ(CObjectCommand().OnCommand(&cancel), 1);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(CObjectCommand().ExistData(), 0);
    EXPECT_EQ(CObjectList::No, 1);
}

// The popup switches between the three symbol commands; the current one
// does nothing, and only the call hands the drawing over.
TEST_F(SymbolPlacingTest, ThePopupSwitchesTheSymbolCommand) {
    const std::string exchange = library_records::HandOverPath(kSymbolExchangeFile);
    std::remove(exchange.c_str());
    CObjectCommand m;
    EXPECT_EQ(m.SwitchSymbolCommand(CObjectCommand::kItemCall), 0);
    EXPECT_EQ(m.SwitchSymbolCommand(CObjectCommand::kItemRegister), 1);
    EXPECT_EQ(ObjectState().sub_command, CObjectCommand::kSymbolRegister);
    EXPECT_EQ(m.SwitchSymbolCommand(CObjectCommand::kItemRefer), 1);
    EXPECT_EQ(ObjectState().sub_command, CObjectCommand::kSymbolRefer);
    EXPECT_FALSE(std::ifstream(exchange).good()) << "no hand-over for the register or the reference";
    EXPECT_EQ(m.SwitchSymbolCommand(CObjectCommand::kItemCall), 1);
    EXPECT_EQ(ObjectState().sub_command, CObjectCommand::kSymbolCall);
    EXPECT_TRUE(std::ifstream(exchange).good()) << "the call hands the drawing over";
    EXPECT_EQ(m.SwitchSymbolCommand(566), 0);
    EXPECT_EQ(m.SendDrawingToManager(), 1);
    ObjectState().sub_command = CObjectCommand::kSymbolRegister;
    EXPECT_EQ(m.SendDrawingToManager(), 0);
}

}  // namespace

}  // namespace symbol_placing_test
