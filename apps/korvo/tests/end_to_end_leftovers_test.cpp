// What the program leaves behind and what it finds at its start, through
// real runs of it: a termination signal ends it as a close does, without a
// question and without leaving its shared memory or spill files; a start
// removes what killed runs left, never what a live process uses; a path
// named relative to the folder the user started in opens, and a second start
// with another path to a drawing already open brings that window to the
// front.
#include "end_to_end_fixture.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/sharedmem.h"

namespace {

// The names in `folder` starting with `prefix`.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (std::string(entry->d_name).rfind(prefix, 0) == 0) names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

std::string Lsan() {
    const std::string suppressions = HomeDir() + "program.lsan";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n";
    return "suppressions=" + suppressions;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Each of SIGTERM, SIGINT and SIGHUP ends a running program with its
// drawing changed: no question (nothing is saved), the exit code says
// which signal, and none of its sections, lock files or work files stay.
TEST_F(EndToEnd, ATerminationSignalEndsTheProgramLeavingNoSharedMemoryOrWorkFiles) {
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A tag of the run's own, to find its sections by.
        const std::string tag = "sig" + std::to_string(signal) + "p" + std::to_string(getpid());
        const std::string objects = "korvo." + std::to_string(getuid()) + "." + tag + ".";
        const std::string locks = "korvo-lock." + std::to_string(getuid()) + "." + tag + ".";
        const std::string messages = HomeDir() + "signal_messages.txt";
        std::remove(messages.c_str());
        QProcess korvo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVO_SHM_TAG", QString::fromStdString(tag));
        env.insert("KORVO_SLEEP_LIMIT_MS", "0");
        env.insert("KORVO_MESSAGES", QString::fromStdString(messages));
        env.insert("LSAN_OPTIONS", QString::fromStdString(Lsan()));
        korvo.setProcessEnvironment(env);
        korvo.setProcessChannelMode(QProcess::MergedChannels);
        korvo.start(KORVO_EXECUTABLE, {});
        ASSERT_TRUE(korvo.waitForStarted(10000));
        // Up once its sections are there and its window is made (the
        // parts-library manager it starts adds stores of its own, "...inf").
        auto own = [&objects] {
            std::vector<std::string> names;
            for (const std::string& n : NamesIn("/dev/shm", objects)) {
                if (n.size() < 3 || n.compare(n.size() - 3, 3, "inf") != 0) names.push_back(n);
            }
            return names;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (own().size() < 4 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(own().size(), 4u) << korvo.readAll().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::string pid = std::to_string(korvo.processId());
        ASSERT_EQ(kill(static_cast<pid_t>(korvo.processId()), signal), 0);
        ASSERT_TRUE(korvo.waitForFinished(60000)) << "the program did not end";
        EXPECT_EQ(korvo.exitStatus(), QProcess::NormalExit) << korvo.readAll().toStdString();
        EXPECT_EQ(korvo.exitCode(), 128 + signal) << korvo.readAll().toStdString();
        EXPECT_EQ(FileBytesOf(messages), "") << "nothing asked";
        // The manager ends at the program's end and takes its stores along.
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!NamesIn("/dev/shm", objects).empty() && std::chrono::steady_clock::now() < gone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(NamesIn("/dev/shm", objects), std::vector<std::string>{});
        EXPECT_EQ(NamesIn(runtime, locks), std::vector<std::string>{});
        for (const std::string& name : NamesIn(HomeDir() + "TEMP", "")) {
            EXPECT_EQ(name.find("." + pid), std::string::npos) << name;
        }
    }
}

// A section whose only user was killed, and spill files of a process now
// gone, are removed by the next start; a section a live process holds, its
// spill file and files of other names stay.
TEST_F(EndToEnd, AStartRemovesWhatKilledRunsLeftButNothingALiveProcessUses) {
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        // The killed run: holds its section until the kill.
        HANDLE section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65536, "SingleList.9001");
        if (section == nullptr) _exit(1);
        for (;;) pause();
    }
    const std::string dead = "/dev/shm" + SharedMemoryObjectName("SingleList.9001");
    for (int i = 0; i < 400 && !Exists(SharedMemoryLockPath("SingleList.9001")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
    ASSERT_TRUE(Exists(dead)) << "a killed run leaves its section";
    // This process stands for the live one.
    HANDLE live = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65536, "SingleList.9002");
    ASSERT_NE(live, nullptr);
    const std::string temp = HomeDir() + "TEMP/";
    CreateDirectories(temp.c_str());
    const std::string deadSpill = temp + "SingleList.9001line." + std::to_string(killed);
    const std::string liveSpill = temp + "SingleList.9002line." + std::to_string(getpid());
    const std::string other = temp + "notes." + std::to_string(killed);
    for (const std::string& file : {deadSpill, liveSpill, other}) std::ofstream(file) << "x";

    QProcessEnvironment variables;
    variables.insert("KORVO_QUIT_AT_IDLE", QString::fromStdString(HomeDir() + "idle.txt"));
    variables.insert("KORVO_SLEEP_LIMIT_MS", "0");
    ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {}, HomeDir() + "start_messages.txt", variables), 0);

    EXPECT_FALSE(Exists(dead));
    EXPECT_FALSE(Exists(SharedMemoryLockPath("SingleList.9001")));
    EXPECT_TRUE(Exists("/dev/shm" + SharedMemoryObjectName("SingleList.9002")));
    HANDLE again = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "SingleList.9002");
    EXPECT_NE(again, nullptr) << "the live section is still the one in use";
    EXPECT_FALSE(FileExists(deadSpill.c_str()));
    EXPECT_TRUE(FileExists(liveSpill.c_str()));
    EXPECT_TRUE(FileExists(other.c_str()));
    if (again != nullptr) CloseHandle(again);
    CloseHandle(live);
}

// Second starts from the drawing's own folder name it relatively, and by
// paths that take other ways to it: the first opens it under its absolute
// path, each later one brings its window to the front without opening it
// again.
TEST_F(EndToEnd, ARelativePathOpensAndAnotherPathToAnOpenDrawingBringsItsWindowToTheFront) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(2);
    const std::string plan = Write("plan");
    CreateDirectories((folder + "sub").c_str());
    const std::string link = HomeDir() + "linked";
    ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::string messages = HomeDir() + "second_starts.txt";
    const int windows = CZemInfo::b_mdi.count;
    for (const char* path : {"plan.zem", "./plan.zem", "sub/../plan.zem", "../linked/plan.zem"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RunProgram(KORVO_EXECUTABLE, {path}, messages), 0);
        PumpUntil([&] { return CZemInfo::b_mdi.count == windows + 1 && Caption(LiveFrame()) == plan; });
        Pump();
        EXPECT_EQ(CZemInfo::b_mdi.count, windows + 1) << "opened once";
        EXPECT_EQ(Caption(dynamic_cast<CChildFrame*>(frame->MDIGetActive())), plan) << "in front";
        // The other drawing in front again for the next start.
        frame->MDINext();
        Pump();
    }
    EXPECT_EQ(FileBytesOf(messages), "");
    EXPECT_EQ(chdir(before), 0);
}

}  // namespace
