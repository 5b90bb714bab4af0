// Damaged files of every kind the program opens, dropped on its main window
// as a user drops them: each is refused with one message that names the
// user's own file (never the copy or the converted drawing the program
// makes of it), and no window or converted drawing is left. Each case runs
// in a process of its own.
#include "end_to_end_fixture.h"

#include "converter_steps.h"

namespace {

using converter_steps::NamesIn;
using converter_steps::PumpFor;
using converter_steps::PutFile;

using RefusalEndToEnd = ConvertingEndToEnd;

TEST_F(RefusalEndToEnd, ADamagedFileOfEachKindIsRefusedNamingTheUsersOwnFile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    std::string noise;
    for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 131 + 7) % 251);
    struct Row {
        const char* name;
        std::string bytes;
        bool wholePath;  // a native file is named by its name alone while no other of that name is about
    };
    const Row rows[] = {
        {"garbage.jwc", noise, true},
        {"garbage.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n", true},
        {"garbage.sfc", noise, true},
        {"garbage.p21", noise, true},
        {"garbage.zem", noise, false},
    };
    const int windows = CZemInfo::b_mdi.count;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder + row.name;
        PutFile(path, row.bytes);
        boxes.clear();
        DropFiles(frame, {path});
        ASSERT_TRUE(PumpFor(60, [&] { return !boxes.empty(); }));
        Pump();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(row.wholePath ? path : std::string(row.name)), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[0].find(HomeDir() + "TEMP"), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[0].find(HomeDir() + "CHGFILE"), std::string::npos) << boxes[0];
        EXPECT_EQ(CZemInfo::b_mdi.count, windows);
        EXPECT_EQ(NamesIn(HomeDir() + "CHGFILE"), std::vector<std::string>{});
    }
}

// A DXF file chosen in the open dialog (Ctrl+O), as the user chooses it, is
// read as the import reads it: a damaged one is refused naming the user's
// own file, never the drawing of its name, and a sound one opens converted.
TEST_F(RefusalEndToEnd, ADxfFileChosenInTheOpenDialogIsReadAsTheImportReadsIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int windows = CZemInfo::b_mdi.count;
    const std::string garbage = folder + "garbage.dxf";
    PutFile(garbage, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n");
    boxes.clear();
    converter_steps::ChooseInFileDialog(frame, 351, garbage);
    ASSERT_TRUE(PumpFor(60, [&] { return !boxes.empty(); }));
    Pump();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(garbage), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find(".zem"), std::string::npos) << boxes[0];
    EXPECT_EQ(CZemInfo::b_mdi.count, windows);

    const std::string sound = folder + "test2010.dxf";
    PutFile(sound, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n10\n 21\n10\n"
                   "  0\nENDSEC\n  0\nEOF\n");
    boxes.clear();
    converter_steps::ChooseInFileDialog(frame, 351, sound);
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(NamesIn(HomeDir() + "CHGFILE"), std::vector<std::string>{"test2010.zem"});
}

}  // namespace
