// The drawing named on the command line, which the start reads beside the
// main window's creation. Each case writes its drawing in a first run of the
// program, ends it, and starts the program again in this process with the
// drawing on the command line: the window, the store, the drawing table and
// the messages are those the open in the running program gives.
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"

namespace {

class CommandLineEndToEnd : public EndToEnd {
protected:
    // Ends the program, its windows and the stores with them.
    void EndTheProgram() {
        if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        // What a new process starts from: no window records.
        for (BMDI_WND& record : CZemInfo::b_mdi.wnd) record.path[0] = '\0';
        CZemInfo::b_mdi.count = 0;
        boxes.clear();
    }
};

// The drawing's header asks windows opened maximised where the settings do
// not (or the other way round): the new window follows the settings, as it
// does when the file is read after the window is made, and the table then
// holds what the file says.
TEST_F(CommandLineEndToEnd, TheDrawingOpensWithItsLinesInAWindowAsTheSettingsMakeIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    uint8_t& maximised = CZemInfo::_tbl->head.drawing.maximised;
    const uint8_t setting = maximised;
    maximised = setting == 1 ? 0 : 1;
    const std::string plan = Write("plan") + ".zem";
    maximised = setting;
    EndTheProgram();

    frame = Start({"korvo", plan.c_str()});
    ASSERT_NE(frame, nullptr);
    Pump();
    EXPECT_EQ(boxes, std::vector<std::string>{});
    ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    EXPECT_EQ(LivePath(), folder + "plan");
    EXPECT_EQ(LiveLines(), 3);
    BOOL shownMaximised = FALSE;
    EXPECT_EQ(frame->MDIGetActive(&shownMaximised), LiveFrame());
    EXPECT_EQ(shownMaximised != FALSE, setting == 1);
    EXPECT_EQ(CZemInfo::_tbl->head.drawing.maximised, setting == 1 ? 0 : 1);
}

// A file the reader refuses, or none: the message the open in the running
// program gives for it, no window, and an empty store.
TEST_F(CommandLineEndToEnd, ARefusedDrawingGivesTheMessageOfTheOpenInTheProgramAndNoWindow) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string whole = FileBytesOf(Write("whole") + ".zem");
    struct Refused {
        const char* name;
        std::string bytes;  // none: no file
    };
    const std::vector<Refused> cases = {
        {"cut", whole.substr(0, whole.size() - 89)},
        {"header", whole.substr(0, 300)},
        {"foreign", std::string(400, 'x')},
        {"missing", std::string()},
    };
    std::vector<std::vector<std::string>> inProgram;
    for (const Refused& c : cases) {
        if (!c.bytes.empty()) std::ofstream(folder + c.name + ".zem", std::ios::binary) << c.bytes;
        boxes.clear();
        EXPECT_EQ(CMainFrame::OpenDrawing(folder.c_str(), c.name), 0) << c.name;
        inProgram.push_back(boxes);
        EXPECT_EQ(inProgram.back().size(), 1u) << c.name;
    }
    EndTheProgram();

    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string file = folder + cases[i].name + ".zem";
        frame = Start({"korvo", file.c_str()});
        ASSERT_NE(frame, nullptr) << cases[i].name;
        Pump();
        EXPECT_EQ(boxes, inProgram[i]) << cases[i].name;
        EXPECT_EQ(CZemInfo::b_mdi.count, 0) << cases[i].name;
        EXPECT_EQ(LiveLines(), 0) << cases[i].name;
        // The next open reads a whole drawing as ever.
        EXPECT_EQ(CMainFrame::OpenDrawing(folder.c_str(), "whole"), 1) << cases[i].name;
        EXPECT_EQ(LiveLines(), 3) << cases[i].name;
        EndTheProgram();
    }
}

}  // namespace
