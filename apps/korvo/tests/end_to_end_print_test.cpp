// The print command through the menu with the real print manager beside
// the program: ﾌｧｲﾙ ▸ 印刷 starts `plotdrv` shown and hands it the job, a
// second print while it shows reaches the same manager with the new job,
// and the program's end ends it. On a virtual X server both programs as a
// user starts them: Ctrl+P in korvo's window shows the manager's dialog,
// and its キャンセル ends it.
#include "end_to_end_fixture.h"

#include <sys/wait.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/dialog.h"
#include "records/plotter_settings.h"
#include "records/print_settings.h"
#include "real_print_screen.h"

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

TEST_F(EndToEnd, OnARealScreenCtrlPShowsTheManagersDialogWithTheDrawingsPathAndItsCancelEndsIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    const std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << "no print manager's dialog; korvo said: " << FileBytesOf(user.messages);
    const QRect at = user.Geometry(dialog);
    // Dialog 133's template, 284 × 97 units at 9 points.
    EXPECT_EQ(at.width(), DialogUnitsToPixels(284, 9));
    EXPECT_EQ(at.height(), DialogUnitsToPixels(97, 9));
    const QImage shot = user.Shot();
    ASSERT_FALSE(shot.isNull());
    ASSERT_GE(at.x(), 0);
    ASSERT_GE(at.y(), 0);
    const QImage window = shot.copy(at).convertToFormat(QImage::Format_RGB32);
    int dark = 0, face = 0;
    for (int row = 0; row < window.height(); ++row) {
        for (int col = 0; col < window.width(); ++col) {
            const QRgb p = window.pixel(col, row);
            dark += qGray(p) < 96 ? 1 : 0;
            face += p == window.pixel(window.width() / 2, window.height() - 2) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200) << "a blank dialog";
    EXPECT_LT(face, at.width() * at.height() * 95 / 100) << "a blank dialog";
    // The drawing's path in static 956 (18, 50, 196 × 10 units).
    const int inPath = user.DarkPixels(dialog, 18, 50, 196, 10);
    if (inPath <= 20) shot.save(QString::fromStdString(HomeDir() + "print-screen.png"));
    EXPECT_GT(inPath, 20) << "no text in the path's place; the screen is left at " << HomeDir() << "print-screen.png";

    // キャンセル: korvo is told, ends the manager, and the job's drawing is
    // deleted; korvo goes on.
    std::string job;
    ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));
    EXPECT_TRUE(std::filesystem::exists(job));
    user.Click(dialog, 217, 54, 48, 16);
    EXPECT_TRUE(user.Until([&] { return !std::filesystem::exists(job); })) << job;
    // Its windows, the hidden frame's too, go with its end.
    EXPECT_TRUE(user.ManagerEnded()) << "the manager stays";
    EXPECT_TRUE(user.Running());
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

// The bytes of a home file, "" when there is none.
std::string HomeFileBytes(const char* name) {
    std::string path;
    return HomePath(name, &path) ? FileBytesOf(path) : std::string();
}

TEST_F(EndToEnd, OnARealScreenBothDriversSettingsAreKeptAndTheNextStartShowsTheChoice) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(1);
    const std::string plan = Write("plan") + ".zem";
    RealPrintScreen user;
    std::string why;
    ASSERT_TRUE(user.Start(HomeDir(), plan, &why)) << why;
    std::string dialog = user.Print();
    ASSERT_FALSE(dialog.empty()) << "no print manager's dialog; korvo said: " << FileBytesOf(user.messages);

    // WINDOWSドライバー (55), then 設定 (66): dialog 131; offsets 7 and -3, OK.
    user.Click(dialog, 28, 29, 20, 10);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\prt_drive.dat") == std::string("\x58\0\0\0", 4); }))
        << "prt_drive.dat";
    user.Click(dialog, 120, 22, 38, 16);
    const std::string settings = user.WaitForFocused({"search", "--onlyvisible", "--name", "Windows Driver"});
    ASSERT_FALSE(settings.empty()) << "no Windows driver settings";
    user.Click(settings, 51, 8, 30, 12);
    user.Type("7");
    user.Click(settings, 51, 24, 30, 12);
    user.Type("-3");
    user.Click(settings, 111, 7, 50, 14);
    // The manager's dialog takes clicks again once its modal one is gone.
    ASSERT_TRUE(user.Gone({"search", "--onlyvisible", "--name", "Windows Driver"}, settings));
    // A new home has the file already: its offsets tell the OK's write.
    B_WINDRV kept{};
    EXPECT_TRUE(user.Until([&] {
        const std::string bytes = HomeFileBytes("DATA\\WINDRV.DAT");
        if (bytes.size() != sizeof kept) return false;
        std::memcpy(&kept, bytes.data(), sizeof kept);
        return kept.x_offset != 0 || kept.y_offset != 0;
    })) << "WINDRV.DAT never took the offsets";
    EXPECT_EQ(kept.x_offset, 7);
    EXPECT_EQ(kept.y_offset, -3);

    // ＨＰ－ＧＬ系ドライバー (56), 設定: dialog 15; its offsets 12 and 5, OK;
    // then WINDOWSドライバー again, as the next start is to show it.
    user.Click(dialog, 28, 14, 20, 10);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\prt_drive.dat") == std::string("\x63\0\0\0", 4); }));
    user.Click(dialog, 120, 22, 38, 16);
    const std::string hpgl = user.WaitForFocused({"search", "--onlyvisible", "--name", "HP-GL Driver"});
    ASSERT_FALSE(hpgl.empty()) << "no plotter settings";
    user.Click(hpgl, 192, 18, 36, 12);
    user.Type("12");
    user.Click(hpgl, 192, 34, 36, 12);
    user.Type("5");
    user.Click(hpgl, 261, 16, 50, 14);
    ASSERT_TRUE(user.Gone({"search", "--onlyvisible", "--name", "HP-GL Driver"}, hpgl));
    ASSERT_TRUE(user.Until([] {
        const std::string bytes = HomeFileBytes("DATA\\IOPARA.DAT");
        IO_PARA p{};
        if (bytes.size() != sizeof p) return false;
        std::memcpy(&p, bytes.data(), sizeof p);
        return p.x_offset == 12 && p.y_offset == 5;
    })) << "IOPARA.DAT holds the offsets";
    user.Click(dialog, 28, 29, 20, 10);
    ASSERT_TRUE(user.Until([] { return HomeFileBytes("DATA\\prt_drive.dat") == std::string("\x58\0\0\0", 4); }));

    // Ended and started again: WINDOWSドライバー is the one ticked.
    user.Click(dialog, 217, 54, 48, 16);
    ASSERT_TRUE(user.ManagerEnded());
    dialog = user.Print();
    ASSERT_FALSE(dialog.empty());
    int windows = 0, plotter = 0;
    EXPECT_TRUE(user.Until([&] {
        windows = user.DarkPixels(dialog, 28, 29, 10, 10), plotter = user.DarkPixels(dialog, 28, 14, 10, 10);
        return windows > plotter + 5;
    })) << "the tick of WINDOWSドライバー: " << windows << " dark pixels against " << plotter;
    EXPECT_EQ(FileBytesOf(user.messages), "");
}

}  // namespace
