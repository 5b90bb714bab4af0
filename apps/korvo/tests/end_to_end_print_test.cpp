// The print command through the menu with the real print manager beside
// the program: ﾌｧｲﾙ ▸ 印刷 starts `plotdrv` shown and hands it the job, a
// second print while it shows reaches the same manager with the new job,
// and the program's end ends it.
#include "end_to_end_fixture.h"

#include <sys/wait.h>

#include <cstdio>

namespace {

// The program's window answers the print manager as the program does; the
// manager is the one built beside korvo.
class PrintEndToEndSteps {
public:
    static std::string ProgramFolder() {
        return std::filesystem::path(KORVO_TEST_COMPANION_DIR).parent_path().string();
    }
    // The print manager's window in slot 3, kNoWindow while it has none.
    static HWND Manager() {
        CPeerLink link;
        link.GetTaskList();
        HWND window = kNoWindow;
        return link.GetTaskHwnd(&window, 352) == 1 ? window : kNoWindow;
    }
    // The manager's fonts come from fontconfig, which keeps its cache to the
    // end of its process: not the program's leak.
    static void SuppressLibraryLeaksOfChildren() {
        const std::string file = HomeDir() + "plotdrv.lsan";
        if (FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fputs("leak:libfontconfig.so\nleak:libdbus-1.so\n", out);
            std::fclose(out);
        }
        setenv("LSAN_OPTIONS", ("suppressions=" + file).c_str(), 1);
    }
    // The exit status of a child that ended within `seconds` (the loop
    // served meanwhile), -1 when none did.
    static int EndedChild(int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(-1, &status, WNOHANG) > 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            CheckMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    }
};

TEST_F(EndToEnd, PrintFromTheMenuStartsTheManagerWithTheJobAndTheProgramsEndEndsIt) {
    PrintEndToEndSteps::SuppressLibraryLeaksOfChildren();
    SetProgramRole(ProgramRole::kKorvo);
    CPeerLink::SetProgramFolder(PrintEndToEndSteps::ProgramFolder());
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(2);
    std::string job;
    ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));

    // 印刷: the manager starts and takes its slot; the job is the drawing.
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 352));
    ASSERT_TRUE(PumpUntil([] { return PrintEndToEndSteps::Manager() != kNoWindow; })) << "no print manager";
    const HWND manager = PrintEndToEndSteps::Manager();
    Pump();
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(LinesIn(job), 2);

    // A second print while it shows: the same manager, the drawing as it is
    // now.
    Lines(5, 100);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 352));
    Pump();
    EXPECT_EQ(PrintEndToEndSteps::Manager(), manager);
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(PrintEndToEndSteps::EndedChild(1), -1) << "the manager is still there, one process";
    EXPECT_EQ(LinesIn(job), 5) << "the second job's drawing";

    // The program's end ends the manager; its slot is empty.
    SetMessageBoxHook([](HWND, const char* text, const char*, UINT) {
        return std::string(text != nullptr ? text : "") == CChildFrame::kClosePrompt ? IDNO : IDYES;
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 355));
    ASSERT_TRUE(PumpUntil([this] { return Closed(); }));
    EXPECT_EQ(PrintEndToEndSteps::EndedChild(30), 0) << "the manager ended by itself";
    EXPECT_EQ(PrintEndToEndSteps::Manager(), kNoWindow);
}

}  // namespace
