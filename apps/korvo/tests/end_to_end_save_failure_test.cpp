// Saves that cannot be made, as the user meets them: Ctrl+S on a drawing
// marked read-only and on one whose disk is full, and the temporaries that
// killed saves leave, cleared by the next save and by the program's start.
// Each case runs in a process of its own.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ZemFile/ZemFile.h"
#include "end_to_end_fixture.h"
#include "mounted_folder.h"

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// What a save killed before its rename leaves beside `file` (named so).
std::string LeftBy(pid_t process, const std::string& file) {
    return "." + file + "." + std::to_string(process) + ".0.2a.tmp";
}

// Ctrl+S on an opened drawing that was changed, where the save cannot be
// made: on a drawing the user marked read-only (mode 0444, which holds for
// the super-user too), and on a full disk. The user is told why below the
// usual line, the file and its folder stay as they were, and the drawing
// stays open and changed. Once the file is writable again, or when what
// fills the disk is the temporary of a save that was killed (the save
// removes it first), the same key saves.
TEST_F(EndToEnd, SaveKeyIsRefusedOnAReadOnlyDrawingAndOnAFullDisk) {
    ASSERT_NE(StartWithNewDrawing(), nullptr);
    CZemInfo::b_mode.backup = 1;
    auto openChanged = [&](const std::string& stem, int lines) {
        Lines(lines);
        ASSERT_EQ(store.WriteFile((stem + ".zem").c_str(), "Korvo-3D-Vr5.0", CZemInfo::_tbl), 1);
        ASSERT_EQ(CMainFrame::OpenFile((stem + ".zem").c_str()), 1);
        Pump();
        ASSERT_EQ(LivePath(), stem);
        ASSERT_EQ(LiveFrame()->LastSeenTotal(), CMainFrame::RecordTotal());
        Lines(lines + 2);
        ASSERT_NE(LiveFrame()->LastSeenTotal(), CMainFrame::RecordTotal());
    };
    auto pressCtrlS = [&] {
        boxes.clear();
        QTest::keyClick(CQtWindowLayer::Widget(LiveWindow()), Qt::Key_S, Qt::ControlModifier);
        Pump();
    };
    auto expectRefused = [&](const std::string& stem, const std::string& before,
                             const std::vector<std::string>& names, const char* cause) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], std::string(CZemFile::kSaveFailedMessage) + "\n" + stem + ".zem：" + cause);
        EXPECT_TRUE(FileBytesOf(stem + ".zem") == before);
        EXPECT_EQ(NamesIn(stem.substr(0, stem.rfind('/'))), names) << "no temporary left";
        EXPECT_EQ(LivePath(), stem);
        EXPECT_NE(LiveFrame()->LastSeenTotal(), CMainFrame::RecordTotal()) << "the drawing is still changed";
    };
    auto expectSaved = [&](const std::string& stem, int lines) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LiveFrame()->LastSeenTotal(), CMainFrame::RecordTotal());
        EXPECT_EQ(LinesIn(stem + ".zem"), lines);
    };

    {
        SCOPED_TRACE("read-only");
        const std::string stem = folder + "kept";
        openChanged(stem, 3);
        const std::string before = FileBytesOf(stem + ".zem");
        ASSERT_EQ(chmod((stem + ".zem").c_str(), 0444), 0);
        pressCtrlS();
        expectRefused(stem, before, {"kept.zem"}, "ファイルが読み取り専用に設定されています。");
        ASSERT_EQ(chmod((stem + ".zem").c_str(), 0644), 0);
        pressCtrlS();
        expectSaved(stem, 5);
    }

    SCOPED_TRACE("full disk");
    MountedFolder disk(HomeDir() + "small", "size=1m", false);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const std::string stem = HomeDir() + "small/plan";
    openChanged(stem, 40);
    const std::string before = FileBytesOf(stem + ".zem");
    // What is left of the disk, filled.
    const std::string filler = HomeDir() + "small/filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    pressCtrlS();
    expectRefused(stem, before, {"filler", "plan.zem"}, "ディスクの空き領域が足りません。");

    const std::string left = LeftBy(EndedProcess(), "plan.zem");
    ASSERT_EQ(std::rename(filler.c_str(), (HomeDir() + "small/" + left).c_str()), 0);
    pressCtrlS();
    expectSaved(stem, 42);
    EXPECT_EQ(NamesIn(HomeDir() + "small"), (std::vector<std::string>{"plan.bak", "plan.zem"}));
}

// The program's start clears the folders of its recent files of what saves
// killed there left, whichever drawing they were for; a running save's
// temporary and other folders are not touched.
TEST_F(EndToEnd, StartRemovesTheLeftoversOfKilledSavesBesideItsRecentFiles) {
    const std::string elsewhere = HomeDir() + "elsewhere/";
    CreateDirectories(elsewhere.c_str());
    const pid_t ended = EndedProcess();
    const std::string running = LeftBy(getpid(), "plan.zem");
    for (const std::string& path : {folder + "plan.zem", folder + LeftBy(ended, "plan.zem"),
                                    folder + LeftBy(ended, "other.zem"), folder + running,
                                    elsewhere + LeftBy(ended, "far.zem")}) {
        std::ofstream(path) << "x";
    }
    USED_FILE list{};
    list.count = 1;
    std::snprintf(list.path[0], sizeof list.path[0], "%splan.zem", folder.c_str());
    std::string used;
    ASSERT_TRUE(HomePath(kRecentFileName, &used));
    std::ofstream(used, std::ios::binary).write(reinterpret_cast<const char*>(&list), sizeof list);

    setenv("KORVO_SLEEP_LIMIT_MS", "0", 1);
    setenv("KORVO_SCREENSHOT", (HomeDir() + "start.png").c_str(), 1);
    const std::string messages = HomeDir() + "start.txt";
    ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {}, messages), 0);
    unsetenv("KORVO_SCREENSHOT");
    EXPECT_EQ(FileBytesOf(messages), "");
    std::vector<std::string> expected = {running, "plan.zem"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder), expected);
    EXPECT_EQ(NamesIn(elsewhere), std::vector<std::string>{LeftBy(ended, "far.zem")});
}

}  // namespace
