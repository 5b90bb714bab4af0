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

}  // namespace
