#include "PeerLink/PeerLink.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../src/link_state.h"
#include "PeerLink/dde_records.h"
#include "platform/sharedmem.h"
#include "platform/wnd_backend.h"
#include "platform/ui.h"

namespace {

constexpr int kInstance = 7;
constexpr HWND kCompanionRole = static_cast<HWND>(ProgramRole::kPlotDrv) << 24;

// The main program's side of the conversation, as its main frame holds it.
class CMainTestWnd : public CWnd {
public:
    std::vector<std::string> log;
    std::vector<DDE_BUF> pokes;
    std::vector<std::string> opened;  // texts of second starts
    HWND companion = kNoWindow;
    bool answerReady = true;
    std::string printPath = "/home/user/drawings/plan.zem";

    LRESULT OnHello(WPARAM w, LPARAM l) {
        CPeerLink link;
        companion = static_cast<HWND>(w);
        link.ReceiveCode(kMsgDdeInitiate, l, companion, m_hWnd);
        log.push_back("hello");
        return 1;
    }
    LRESULT OnPoke(WPARAM w, LPARAM l) {
        CPeerLink link;
        DDE_BUF r;
        const int command = link.ReceiveText(kMsgDdePoke, l, &r);
        EXPECT_EQ(command, +r.command);
        pokes.push_back(r);
        const HWND from = static_cast<HWND>(w);
        if (!answerReady || r.command != kTaskPlotDrv || r.kind != kDdeKindEvent) return 1;
        if (r.code == kDdeCodeReady) {
            DDE_BUF job;
            EXPECT_TRUE(DdePrintJob(printPath.c_str(), "A3-L ", &job));
            log.push_back("ready " + std::to_string(link.SendText(kMsgDdeData, from, m_hWnd, &job)));
        } else if (r.code == kDdeCodeCancel) {
            log.push_back("closed " + std::to_string(link.SendCode(kMsgDdeTerminate, from, m_hWnd)));
        }
        return 1;
    }
    LRESULT OnExecute(WPARAM, LPARAM l) {
        CPeerLink link;
        DDE_BUF r;
        link.ReceiveText(kMsgDdeExecute, l, &r);
        opened.emplace_back(r.payload);
        return 1;
    }
    LRESULT OnData(WPARAM, LPARAM l) {
        CPeerLink link;
        DDE_BUF r;
        link.ReceiveText(kMsgDdeData, l, &r);
        pokes.push_back(r);
        return 1;
    }
    void OnTimer(UINT) {}  // keeps the loop looking at its deadline
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainTestWnd, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnPoke)
    ON_MESSAGE(kMsgDdeExecute, OnExecute)
    ON_MESSAGE(kMsgDdeData, OnData)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Pumps until `done` or ten seconds have passed; answers `done`.
bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpMessagesUntil([&] { return done() || std::chrono::steady_clock::now() > end; });
    return done();
}

void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A frame as it goes on the wire.
std::vector<unsigned char> Frame(const char* magic, uint32_t code, HWND from, HWND to, int32_t prtPos,
                                 uint32_t length, const void* record, size_t recordBytes) {
    std::vector<unsigned char> bytes(24 + recordBytes);
    std::memcpy(bytes.data(), magic, 4);
    const uint32_t head[5] = {code, from, to, static_cast<uint32_t>(prtPos), length};
    std::memcpy(bytes.data() + 4, head, sizeof head);
    if (recordBytes > 0) std::memcpy(bytes.data() + 24, record, recordBytes);
    return bytes;
}

// The address of the socket at `path` from inside its folder, which the
// process enters: a test's folder may lie deeper than an address holds, so
// this is for forked processes only.
bool AddressFromItsFolder(const std::string& path, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    const size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    if (slash == std::string::npos || name.size() >= sizeof address->sun_path ||
        chdir(path.substr(0, slash).c_str()) != 0) {
        return false;
    }
    std::memcpy(address->sun_path, name.c_str(), name.size() + 1);
    return true;
}

// In a forked process only (see AddressFromItsFolder).
int ConnectPath(const std::string& path) {
    sockaddr_un address;
    if (!AddressFromItsFolder(path, &address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A forked process that registers itself as the print manager's slot with
// window `window`, then runs `body`; it ends when the parent writes to its
// pipe, so that it is alive while the parent reads what it sent.
struct FakeCompanion {
    pid_t pid = -1;
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};

    void Start(HWND window, const std::function<int()>& body) {
        ASSERT_EQ(pipe(toChild), 0);
        ASSERT_EQ(pipe(fromChild), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Its ends only: it ends also when the parent dies.
            close(toChild[1]);
            close(fromChild[0]);
            SetProgramRole(ProgramRole::kPlotDrv);
            CPeerLink::task[kSlotPlotDrv] = window;
            CPeerLink().SetTaskList();
            const int result = body();
            (void)!write(fromChild[1], "s", 1);
            char go;
            (void)!read(toChild[0], &go, 1);
            _exit(result);
        }
        close(toChild[0]);
        close(fromChild[1]);
        char sent;
        ASSERT_EQ(read(fromChild[0], &sent, 1), 1);  // its frames are on their way
    }
    int Finish() {
        (void)!write(toChild[1], "g", 1);
        int status = -1;
        waitpid(pid, &status, 0);
        close(toChild[1]);
        close(fromChild[0]);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

class PeerLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramRole(ProgramRole::kKorvo);
        folder = CPeerLink::RuntimeFolder();
        ASSERT_FALSE(folder.empty());
        companionLog = folder + "/companion.log";
        setenv("KPL_TEST_LOG", companionLog.c_str(), 1);
        ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
        main.SetTimer(1, 20);
        CPeerLink link;
        ASSERT_EQ(link.AllocateMemory(("TaskList." + std::to_string(kInstance)).c_str()), 1);
        EXPECT_EQ(CPeerLink::TaskNo, kInstance);
        CPeerLink::task[kSlotKorvo] = main.m_hWnd;
        ASSERT_EQ(link.SetTaskList(), 1);
        CPeerLink::Pwnd = &main;
        CPeerLink::SetProgramFolder(KORVO_TEST_COMPANION_DIR);
    }
    void TearDown() override {
        CPeerLink().FreeMemory();
        CPeerLink::ReleaseMainInstance();
        CPeerLink::Pwnd = nullptr;
        DestroyAllWindows();
        // The companions this process started, once they ended (a lost one
        // ends by its own alarm).
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(-1, nullptr, WNOHANG) >= 0 && std::chrono::steady_clock::now() < end) usleep(10000);
    }

    std::vector<std::string> Companion() const { return ReadLines(companionLog); }
    HWND TaskWindow(int taskId) {
        HWND w = 0xFFFFFFFFu;
        const int found = CPeerLink().GetTaskHwnd(&w, taskId);
        EXPECT_EQ(found != 0, w != kNoWindow);
        return w;
    }
    std::string SocketPath(int slot) const {
        return folder + "/" + std::to_string(kInstance) + "." + std::to_string(slot);
    }

    std::string folder;
    std::string companionLog;
    CMainTestWnd main;
};

// The whole conversation with a real companion process over the sockets:
// start, hello (992), acknowledgement (996), ready, the print request, the
// dialog closed, end (993), the slot cleared.
TEST_F(PeerLinkTest, ConversationWithTheCompanionFromStartToEnd) {
    CPeerLink link;
    CPeerLink::prt_pos = 3;
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 5), 1);
    EXPECT_EQ(link.WakeUpTask(kTaskPlotDrv, 5), 1);  // it runs: nothing more is started
    ASSERT_TRUE(PumpUntil([&] { return !main.log.empty(); }));
    const HWND companion = main.companion;
    EXPECT_EQ(companion >> 24, kCompanionRole >> 24);
    EXPECT_EQ(TaskWindow(kTaskPlotDrv), companion);
    EXPECT_TRUE(IsWindow(companion));
    EXPECT_EQ(TaskWindow(kTaskLibrary), kNoWindow);  // no parts-library manager runs
    ASSERT_TRUE(PumpUntil([&] { return main.log.size() == 3; }));
    EXPECT_EQ(main.log, (std::vector<std::string>{"hello", "ready 1", "closed 1"}));
    ASSERT_EQ(main.pokes.size(), 2u);
    EXPECT_EQ(+main.pokes[0].length, 16);
    EXPECT_EQ(+main.pokes[0].code, kDdeCodeReady);

    ASSERT_TRUE(PumpUntil([&] { return TaskWindow(kTaskPlotDrv) == kNoWindow; }));  // its slot cleared
    EXPECT_FALSE(IsWindow(companion));
    ASSERT_TRUE(PumpUntil([&] { return Companion().size() == 5; }));
    const std::vector<std::string> steps = Companion();
    EXPECT_EQ(steps[0].substr(0, 25), "start plotdrv 7 show 5 pi");
    EXPECT_EQ(steps[1], "hello 1");
    EXPECT_EQ(steps[2], "ack 1");
    // The record arrives whole, zero-filled beyond its length, and the
    // companion takes the main program's decimals.
    EXPECT_EQ(steps[3], "data 352 5 736 /home/user/drawings/plan.zem A3-L  prt 3 zeros");
    EXPECT_EQ(steps[4], "end");
    EXPECT_FALSE(access(SocketPath(kSlotPlotDrv).c_str(), F_OK) == 0);  // it removed its socket
    // Ended, it is reaped without waiting for the next start: no zombie.
    const size_t at = steps[0].find(" pid ");
    ASSERT_NE(at, std::string::npos) << steps[0];
    const std::string stat = "/proc/" + std::to_string(std::atoi(steps[0].c_str() + at + 5)) + "/stat";
    EXPECT_TRUE(PumpUntil([&] { return access(stat.c_str(), F_OK) != 0; })) << "the ended companion is a zombie";
}

// A companion killed outright: sends to it go nowhere and answer 0, its
// window is no window; the next start takes over the socket it left.
TEST_F(PeerLinkTest, DeadCompanionAndItsStaleSocket) {
    CPeerLink link;
    main.answerReady = false;
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.pokes.size() == 1; }));
    const HWND dead = main.companion;
    const std::string start = Companion().at(0);
    EXPECT_NE(start.find("show 0"), std::string::npos);
    const pid_t pid = std::stoi(start.substr(start.rfind(' ') + 1));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    ASSERT_TRUE(PumpUntil([&] { return TaskWindow(kTaskPlotDrv) == kNoWindow; }));
    EXPECT_FALSE(IsWindow(dead));
    DDE_BUF job;
    ASSERT_TRUE(DdePrintJob("/d/a.zem", "A4", &job));
    EXPECT_EQ(link.SendText(kMsgDdeData, dead, main.m_hWnd, &job), 0);
    EXPECT_EQ(link.SendCode(kMsgDdeTerminate, dead, main.m_hWnd), 0);
    EXPECT_EQ(access(SocketPath(kSlotPlotDrv).c_str(), F_OK), 0);  // left behind

    main.answerReady = true;
    main.log.clear();
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 5), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.log.size() == 3; }));
    EXPECT_EQ(main.log, (std::vector<std::string>{"hello", "ready 1", "closed 1"}));
    ASSERT_TRUE(PumpUntil([&] { return !Companion().empty() && Companion().back() == "end"; }));
    const std::vector<std::string> steps = Companion();
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.rfind("start", 0) == 0; }),
              2);
}

// A companion that gave up its slot but has not yet ended: a request in
// that moment starts a new one (the old one will never say hello again),
// while one that was started and has not registered yet is waited for.
TEST_F(PeerLinkTest, ARequestWhileTheLastCompanionIsEndingStartsANewOne) {
    setenv("KPL_TEST_LINGER_MS", "3000", 1);
    CPeerLink link;
    main.answerReady = false;
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.pokes.size() == 1; }));
    ASSERT_EQ(link.SendCode(kMsgDdeTerminate, main.companion, main.m_hWnd), 1);
    ASSERT_TRUE(PumpUntil([&] { return !Companion().empty() && Companion().back() == "end"; }));
    ASSERT_EQ(TaskWindow(kTaskPlotDrv), kNoWindow);
    unsetenv("KPL_TEST_LINGER_MS");
    const auto starts = [&] {
        const std::vector<std::string> steps = Companion();
        return std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.rfind("start", 0) == 0; });
    };
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 0), 1);
    EXPECT_EQ(link.WakeUpTask(kTaskPlotDrv, 0), 1);  // the new one is starting: nothing more
    ASSERT_TRUE(PumpUntil([&] { return main.pokes.size() == 2; }));
    EXPECT_EQ(starts(), 2);
    EXPECT_NE(TaskWindow(kTaskPlotDrv), kNoWindow);
    EXPECT_EQ(link.SendCode(kMsgDdeTerminate, main.companion, main.m_hWnd), 1);
    ASSERT_TRUE(PumpUntil([&] { return TaskWindow(kTaskPlotDrv) == kNoWindow; }));
}

// Show and hide requests reach the companion serving the command, or every
// registered companion for 100; a command whose companion does not run
// sends nothing.
TEST_F(PeerLinkTest, WindowRequestsReachTheCompanionsServingTheCommand) {
    CPeerLink link;
    main.answerReady = false;
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.pokes.size() == 1; }));
    EXPECT_EQ(link.PrtWindows(kDdeCodeHide, 100), 1);
    EXPECT_EQ(link.PrtWindows(kDdeCodeHide, kTaskLibrary), 0);
    EXPECT_EQ(link.PrtWindows(kDdeCodeShow, kTaskPlotDrv), 1);
    EXPECT_EQ(link.SendCode(kMsgDdeTerminate, main.companion, main.m_hWnd), 1);
    ASSERT_TRUE(PumpUntil([&] { return !Companion().empty() && Companion().back() == "end"; }));
    const std::vector<std::string> steps = Companion();
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[3], "window 341 100 16");
    EXPECT_EQ(steps[4], "window 340 352 16");
}

// ShowWindow, topmost and foreground on a companion's window go to the
// companion, which applies them to its own window; on a window of this
// program they apply at once. A request that cannot be, or a window of a
// program that is not registered, is refused.
TEST_F(PeerLinkTest, WindowRequestsAreAppliedByTheWindowsOwner) {
    CPeerLink link;
    main.answerReady = false;
    ASSERT_EQ(link.WakeUpTask(kTaskPlotDrv, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return main.pokes.size() == 1; }));
    const HWND companion = main.companion;
    struct Step {
        std::function<int()> request;
        std::string logged;
    };
    const Step steps[] = {
        {[&] { return link.ShowPeerWindow(companion, SW_SHOW); }, "request 1 shown 1 top 0 focus 0"},
        {[&] { return link.SetPeerWindowTopmost(companion, TRUE); }, "request 2 shown 1 top 1 focus 0"},
        {[&] { return link.BringPeerWindowToFront(companion); }, "request 3 shown 1 top 1 focus 1"},
        {[&] { return link.ShowPeerWindow(companion, SW_HIDE); }, "request 1 shown 0 top 1 focus 1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.logged);
        const size_t before = Companion().size();
        EXPECT_EQ(step.request(), 1);
        ASSERT_TRUE(PumpUntil([&] { return Companion().size() > before; }));
        EXPECT_EQ(Companion().back(), step.logged);
    }
    EXPECT_EQ(link.ShowPeerWindow(companion, 77), 0);
    EXPECT_EQ(link.SetPeerWindowTopmost(kNoWindow, TRUE), 0);
    const HWND unregistered = (static_cast<HWND>(ProgramRole::kLibManager) << 24) | 1;
    EXPECT_EQ(link.BringPeerWindowToFront(unregistered), 0);

    CWnd own;
    ASSERT_TRUE(own.Create(nullptr, "own", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(link.ShowPeerWindow(own.m_hWnd, SW_SHOW), 1);
    EXPECT_TRUE(own.IsWindowVisible());
    EXPECT_EQ(link.SetPeerWindowTopmost(own.m_hWnd, TRUE), 1);
    EXPECT_NE(FindWindowInfo(own.m_hWnd)->exStyle & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(link.BringPeerWindowToFront(own.m_hWnd), 1);
    EXPECT_EQ(GetFocus(), own.m_hWnd);

    EXPECT_EQ(link.SendCode(kMsgDdeTerminate, companion, main.m_hWnd), 1);
    ASSERT_TRUE(PumpUntil([&] { return !Companion().empty() && Companion().back() == "end"; }));
}

// A companion that is registered but no longer serves its socket: sends to
// it fail at once when its queue is full, and never hold the UI thread.
TEST_F(PeerLinkTest, HungCompanionNeverHoldsTheSender) {
    const HWND hung = kCompanionRole | 79u;
    FakeCompanion peer;
    peer.Start(hung, [] { return 0; });  // registered, listening, never accepting
    ASSERT_EQ(TaskWindow(kTaskPlotDrv), hung);
    CPeerLink link;
    const DDE_BUF record = DdeRecord(kTaskPlotDrv, 0, kDdeKindEvent);
    const auto start = std::chrono::steady_clock::now();
    int sent = 0;
    for (int i = 0; i < 200; ++i) sent += link.SendText(kMsgDdeData, hung, main.m_hWnd, &record);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 200);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count(), 5000);
    EXPECT_EQ(peer.Finish(), 0);
}

// Frames of a registered peer: only well-formed ones of the right sender,
// receiver and direction reach the window; the record is zero-filled.
TEST_F(PeerLinkTest, DamagedAndMisdirectedFramesAreRefused) {
    const HWND sender = kCompanionRole | 77u;
    const HWND to = main.m_hWnd;
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        bool taken;
    };
    auto record = [](int32_t length, int32_t command, int32_t code, int32_t kind) {
        DDE_BUF r = DdeRecord(command, code, kind);
        r.length = length;
        return r;
    };
    const DDE_BUF plain = record(16, kTaskPlotDrv, 101, 6);
    DDE_BUF partial = record(24, kTaskPlotDrv, 102, 6);
    std::memcpy(partial.payload, "ABCDEFGH", 8);
    DDE_BUF noNul = record(272, kTaskMailReceive, 103, 6);
    std::memset(noNul.payload, 'm', 256);
    DDE_BUF withNul = record(272, kTaskMailReceive, 104, 6);
    std::memset(withNul.payload, 'm', 255);
    const DDE_BUF shortRecord = record(15, kTaskPlotDrv, 105, 6);
    DDE_BUF longRecord = record(2067, kTaskPlotDrv, 106, 6);
    const DDE_BUF mismatch = record(20, kTaskPlotDrv, 107, 6);
    const DDE_BUF claims16 = record(16, kTaskPlotDrv, 108, 6);
    std::vector<unsigned char> tooLong(24 + 2067, 0);
    {
        const std::vector<unsigned char> head = Frame("KPL1", kMsgDdePoke, sender, to, 0, 2067, &longRecord, 16);
        std::copy(head.begin(), head.begin() + 40, tooLong.begin());
    }
    const std::vector<Row> rows = {
        {"a bare record", Frame("KPL1", kMsgDdePoke, sender, to, 2, 16, &plain, 16), true},
        {"a record of 24 bytes", Frame("KPL1", kMsgDdePoke, sender, to, 2, 24, &partial, 24), true},
        {"a path ending inside its field", Frame("KPL1", kMsgDdePoke, sender, to, 0, 272, &withNul, 272), true},
        {"a path without its NUL", Frame("KPL1", kMsgDdePoke, sender, to, 0, 272, &noNul, 272), false},
        {"a record of 15 bytes", Frame("KPL1", kMsgDdePoke, sender, to, 0, 15, &shortRecord, 15), false},
        {"a record of 2067 bytes", tooLong, false},
        {"shorter than a head", std::vector<unsigned char>(10, 'K'), false},
        {"a bad magic", Frame("KPL2", kMsgDdePoke, sender, to, 0, 16, &plain, 16), false},
        {"a head length the datagram lacks", Frame("KPL1", kMsgDdePoke, sender, to, 0, 16, &mismatch, 20), false},
        {"a record length unlike the head's", Frame("KPL1", kMsgDdePoke, sender, to, 0, 20, &claims16, 20), false},
        {"a hello with a record", Frame("KPL1", kMsgDdeInitiate, sender, to, 0, 16, &plain, 16), false},
        {"an unknown code", Frame("KPL1", 998, sender, to, 0, 16, &plain, 16), false},
        {"a negative decimals count", Frame("KPL1", kMsgDdePoke, sender, to, -1, 16, &plain, 16), false},
        {"from a window nobody registered", Frame("KPL1", kMsgDdePoke, sender + 1, to, 0, 16, &plain, 16), false},
        {"to no window of the program", Frame("KPL1", kMsgDdePoke, sender, to + 1000, 0, 16, &plain, 16), false},
        {"a request to the main program", Frame("KPL1", kMsgDdeData, sender, to, 0, 16, &plain, 16), false},
        {"an open command on a peer socket", Frame("KPL1", kMsgDdeExecute, sender, to, 0, 16, &plain, 16), false},
    };
    const std::string path = SocketPath(kSlotKorvo);
    FakeCompanion peer;
    peer.Start(sender, [&] {
        for (const Row& row : rows) {
            const int fd = ConnectPath(path);
            if (fd < 0 || send(fd, row.bytes.data(), row.bytes.size(), 0) != static_cast<ssize_t>(row.bytes.size())) {
                return 1;
            }
            close(fd);
        }
        return 0;
    });
    ASSERT_TRUE(PumpUntil([&] { return main.pokes.size() >= 3; }));
    PumpFor(300);  // whatever else would come
    EXPECT_EQ(peer.Finish(), 0);
    std::vector<int32_t> taken;
    for (const DDE_BUF& r : main.pokes) taken.push_back(+r.code);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int32_t>{101, 102, 104}));
    for (const DDE_BUF& r : main.pokes) {
        if (+r.code != 102) continue;
        EXPECT_EQ(std::string(r.payload, 8), "ABCDEFGH");
        for (int i = 8; i < kDdePayloadSize; ++i) ASSERT_EQ(r.payload[i], 0) << i;
    }
    EXPECT_EQ(CPeerLink::prt_pos, 0);  // the main program keeps its own decimals
}

// A refused frame leaves nothing of the peer in the caller's record, whatever
// the refusal; a taken one holds its bytes and zeros beyond its length.
TEST(PeerLinkFrameTest, RefusedFramesLeaveTheRecordAllZero) {
    auto record = [](int32_t length) {
        DDE_BUF r = DdeRecord(kTaskPlotDrv, 101, kDdeKindEvent);
        r.length = length;
        std::memset(r.payload, 'p', 16);
        return r;
    };
    const DDE_BUF claims16 = record(16);
    const DDE_BUF claims32 = record(32);
    const DDE_BUF claims40 = record(40);
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        size_t received;  // the datagram's bytes that fitted the buffer
    };
    const std::vector<unsigned char> whole = Frame("KPL1", kMsgDdePoke, 1, 2, 0, 32, &claims32, 32);
    const std::vector<Row> rows = {
        {"a record claiming fewer bytes than the head", Frame("KPL1", kMsgDdePoke, 1, 2, 0, 32, &claims16, 32), 56},
        {"a record claiming more bytes than the head", Frame("KPL1", kMsgDdePoke, 1, 2, 0, 32, &claims40, 32), 56},
        {"a bad magic", Frame("KPL2", kMsgDdePoke, 1, 2, 0, 32, &claims32, 32), 56},
        {"a cut datagram", whole, 40},
        {"a hello with a record", Frame("KPL1", kMsgDdeInitiate, 1, 2, 0, 32, &claims32, 32), 56},
        {"a window request with a payload", Frame("KPL1", kMsgWindowRequest, 1, 2, 0, 32, &claims32, 32), 56},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        peerlink::FrameHead head{};
        DDE_BUF out;
        std::memset(&out, 0xA5, sizeof out);  // what the caller's record held before
        EXPECT_FALSE(peerlink::ParseFrame(row.bytes.data(), row.bytes.size(), row.received, &head, &out));
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out);
        EXPECT_EQ(std::count(bytes, bytes + sizeof out, 0), static_cast<std::ptrdiff_t>(sizeof out));
    }

    peerlink::FrameHead head{};
    DDE_BUF out;
    std::memset(&out, 0xA5, sizeof out);
    ASSERT_TRUE(peerlink::ParseFrame(whole.data(), whole.size(), whole.size(), &head, &out));
    EXPECT_EQ(std::memcmp(&out, &claims32, 32), 0);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out);
    EXPECT_EQ(std::count(bytes + 32, bytes + sizeof out, 0), static_cast<std::ptrdiff_t>(sizeof out - 32));
}

// Window requests on the main window: only a bare, sensible request of a
// registered sender changes it.
TEST_F(PeerLinkTest, DamagedWindowRequestsChangeNothing) {
    const HWND sender = kCompanionRole | 77u;
    const HWND to = main.m_hWnd;
    const DDE_BUF hide = DdeRecord(kWindowShow, SW_HIDE, 0);
    DDE_BUF longer = DdeRecord(kWindowShow, SW_HIDE, 0);
    longer.length = 24;
    const DDE_BUF oddShow = DdeRecord(kWindowShow, 77, 0);
    const DDE_BUF oddTopmost = DdeRecord(kWindowTopmost, 2, 0);
    const DDE_BUF unknown = DdeRecord(9, 0, 0);
    const DDE_BUF topmost = DdeRecord(kWindowTopmost, 1, 0);
    const std::vector<std::vector<unsigned char>> frames = {
        Frame("KPL1", kMsgWindowRequest, sender + 1, to, 0, 16, &hide, 16),  // nobody registered it
        Frame("KPL1", kMsgWindowRequest, sender, to, 0, 24, &longer, 24),
        Frame("KPL1", kMsgWindowRequest, sender, to, 0, 16, &oddShow, 16),
        Frame("KPL1", kMsgWindowRequest, sender, to, 0, 16, &oddTopmost, 16),
        Frame("KPL1", kMsgWindowRequest, sender, to, 0, 16, &unknown, 16),
        Frame("KPL1", kMsgWindowRequest, sender, to + 1000, 0, 16, &hide, 16),
        Frame("KPL1", kMsgWindowRequest, sender, to, 0, 16, &topmost, 16),
    };
    main.ShowWindow(SW_SHOW);
    const std::string path = SocketPath(kSlotKorvo);
    FakeCompanion peer;
    peer.Start(sender, [&] {
        for (const std::vector<unsigned char>& bytes : frames) {
            const int fd = ConnectPath(path);
            if (fd < 0 || send(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return 1;
            close(fd);
        }
        return 0;
    });
    ASSERT_TRUE(PumpUntil([&] { return (FindWindowInfo(to)->exStyle & WS_EX_TOPMOST) != 0; }));
    PumpFor(300);
    EXPECT_EQ(peer.Finish(), 0);
    EXPECT_TRUE(main.IsWindowVisible()) << "no hide was taken";
}

// A process of another user reaches the socket (the test opens the way) and
// is dropped at once: nothing of it is taken.
TEST_F(PeerLinkTest, PeerOfAnotherUserIsDropped) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    const HWND sender = kCompanionRole | 78u;
    const std::string path = SocketPath(kSlotKorvo);
    const DDE_BUF plain = DdeRecord(kTaskPlotDrv, 201, 6);
    const std::vector<unsigned char> frame = Frame("KPL1", kMsgDdePoke, sender, main.m_hWnd, 0, 16, &plain, 16);
    int fromChild[2];
    int toChild[2];
    ASSERT_EQ(pipe(fromChild), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SetProgramRole(ProgramRole::kPlotDrv);
        CPeerLink::task[kSlotPlotDrv] = sender;
        if (CPeerLink().SetTaskList() != 1) _exit(9);  // registered, yet another user
        (void)!write(fromChild[1], "r", 1);
        char go;
        (void)!read(toChild[0], &go, 1);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        const int fd = ConnectPath(path);
        if (fd < 0) _exit(11);
        if (send(fd, frame.data(), frame.size(), 0) != static_cast<ssize_t>(frame.size())) _exit(12);
        (void)!write(fromChild[1], "s", 1);
        timeval wait{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char byte;
        // The main program closed it (with the frame unread: a reset).
        const ssize_t n = recv(fd, &byte, 1, 0);
        _exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 13);
    }
    char step = 0;
    ASSERT_EQ(read(fromChild[0], &step, 1), 1);
    // The way in for `nobody`: search rights on the folders above the socket,
    // and the socket itself.
    std::vector<std::pair<std::string, mode_t>> opened;
    for (std::string dir = folder; dir.size() > 1; dir = dir.substr(0, dir.rfind('/'))) {
        struct stat st;
        if (stat(dir.c_str(), &st) == 0 && (st.st_mode & 001) == 0) {
            opened.emplace_back(dir, st.st_mode & 07777);
            chmod(dir.c_str(), (st.st_mode & 07777) | 011);
        }
    }
    chmod(path.c_str(), 0666);
    (void)!write(toChild[1], "g", 1);
    char sent = 0;
    (void)!read(fromChild[0], &sent, 1);
    for (const auto& [dir, mode] : opened) chmod(dir.c_str(), mode);
    chmod(path.c_str(), 0600);
    int status = -1;
    PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    for (int fd : {fromChild[0], fromChild[1], toChild[0], toChild[1]}) close(fd);
    EXPECT_EQ(step, 'r');
    EXPECT_EQ(sent, 's');
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(main.pokes.empty());
}

// Within the program: records to its own windows are posted directly;
// lengths out of range and cut paths are refused before they leave.
TEST_F(PeerLinkTest, SendsAndReceiptsWithinTheProgram) {
    CPeerLink link;
    DDE_BUF r;
    std::memset(&r, 0x5A, sizeof r);
    r.length = 20;
    r.command = 310;
    r.code = 946;
    r.kind = 6;
    ASSERT_EQ(link.SendText(kMsgDdeData, main.m_hWnd, main.m_hWnd, &r), 1);
    CheckMessage();
    ASSERT_EQ(main.pokes.size(), 1u);
    EXPECT_EQ(std::memcmp(main.pokes[0].payload, r.payload, 4), 0);
    for (int i = 4; i < kDdePayloadSize; ++i) ASSERT_EQ(main.pokes[0].payload[i], 0) << i;

    for (int32_t length : {15, 2067, -1}) {
        r.length = length;
        EXPECT_EQ(link.SendText(kMsgDdeData, main.m_hWnd, main.m_hWnd, &r), 0) << length;
    }
    DDE_BUF job = DdeRecord(kTaskPlotDrv, 0, kDdeKindRequest);
    job.length = 736;
    std::memset(job.payload, 'p', kDdePrintPathSize);
    EXPECT_EQ(link.SendText(kMsgDdeData, main.m_hWnd, main.m_hWnd, &job), 0);
    EXPECT_EQ(link.SendCode(kMsgDdeData, main.m_hWnd, main.m_hWnd), 0);  // a record code without a record
    CheckMessage();
    EXPECT_EQ(main.pokes.size(), 1u);

    // Entries nobody consumed give way to new ones, oldest first.
    main.pokes.clear();
    r.length = 16;
    for (int i = 0; i < 1025; ++i) ASSERT_EQ(link.SendText(kMsgDdeData, main.m_hWnd, main.m_hWnd, &r), 1);
    CheckMessage();
    ASSERT_EQ(main.pokes.size(), 1025u);
    EXPECT_EQ(+main.pokes[0].length, 0);
    EXPECT_EQ(+main.pokes[1].length, 16);
    EXPECT_EQ(+main.pokes[1024].command, 310);

    EXPECT_EQ(link.ReceiveText(kMsgDdeData, 424242, &r), 0);  // no such message
    EXPECT_EQ(+r.length, 0);
    // Ids without a program, and a companion that is not installed.
    HWND w = 5;
    EXPECT_EQ(link.GetTaskHwnd(&w, 108), 0);
    EXPECT_EQ(w, kNoWindow);
    EXPECT_EQ(link.WakeUpTask(108, 5), 0);
    EXPECT_EQ(link.WakeUpTask(kTaskLibrary, 0), 0);
    EXPECT_EQ(link.WakeUpTask(kTaskMailReceive, 0), 0);
    EXPECT_FALSE(IsWindow(kCompanionRole | 1u));
}

// The task table of an instance is created afresh only: a number in use is
// refused (the caller takes the next), one left by a dead run starts anew.
TEST(PeerLinkTableTest, TaskTableIsCreatedAfreshOnly) {
    SetProgramRole(ProgramRole::kKorvo);
    CPeerLink link;
    HANDLE inUse = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "TaskList.8");
    ASSERT_NE(inUse, nullptr);
    CPeerLink::TaskNo = 0;
    EXPECT_EQ(link.AllocateMemory("TaskList.8"), 0);
    EXPECT_EQ(CPeerLink::TaskNo, 0);
    EXPECT_EQ(link.Connect("TaskList.8"), 0);  // not a task table
    CloseHandle(inUse);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A run that dies holding its table, its own slot filled.
        SetProgramRole(ProgramRole::kKorvo);
        CPeerLink child;
        if (child.AllocateMemory("TaskList.9") != 1) _exit(1);
        CPeerLink::task[kSlotKorvo] = (1u << 24) | 5u;
        child.SetTaskList();
        _exit(0);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(link.AllocateMemory("TaskList.9"), 1);
    EXPECT_EQ(CPeerLink::TaskNo, 9);
    link.GetTaskList();
    for (HWND w : CPeerLink::task) EXPECT_EQ(w, kNoWindow);
    EXPECT_EQ(link.AllocateMemory("TaskList.10"), 0);  // one table per process
    link.FreeMemory();

    EXPECT_EQ(link.Connect("TaskList.11"), 0);  // no main program
    EXPECT_EQ(link.Connect("Other.1"), 0);
    EXPECT_EQ(link.AllocateMemory("TaskList.x"), 0);
}

// One main program per user: a second start hands its open command over;
// a socket left by a run that died is taken over.
TEST(SingleInstanceTest, SecondStartHandsItsPathToTheRunningInstance) {
    SetProgramRole(ProgramRole::kKorvo);
    const std::string folder = CPeerLink::RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    {
        // The socket of a run that died.
        const pid_t dead = fork();
        ASSERT_GE(dead, 0);
        if (dead == 0) {
            sockaddr_un address;
            const int fd = socket(AF_UNIX, SOCK_SEQPACKET, 0);
            _exit(AddressFromItsFolder(folder + "/main", &address) &&
                          bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                      ? 0
                      : 1);
        }
        int status = -1;
        waitpid(dead, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        struct stat st;
        ASSERT_EQ(lstat((folder + "/main").c_str(), &st), 0);
        ASSERT_TRUE(S_ISSOCK(st.st_mode));
    }
    CMainTestWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    main.SetTimer(1, 20);
    CPeerLink::Pwnd = &main;
    ASSERT_EQ(CPeerLink::HoldMainInstance(), 1);

    const std::string text = "[open(\"/home/user/a b.zem\")]";
    std::string program = std::string(KORVO_TEST_COMPANION_DIR) + "/plotdrv";
    char mode[] = "second-start";
    std::vector<char> argument(text.begin(), text.end());
    argument.push_back('\0');
    char* argv[] = {&program[0], mode, argument.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = -1;
    PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // not held (0), handed over (1)
    ASSERT_TRUE(PumpUntil([&] { return !main.opened.empty(); }));
    EXPECT_EQ(main.opened, (std::vector<std::string>{text}));

    EXPECT_EQ(CPeerLink::HandToMainInstance(std::string(2050, 'x').c_str()), 0);  // does not fit a record
    CPeerLink::ReleaseMainInstance();
    EXPECT_NE(access((folder + "/main").c_str(), F_OK), 0);
    CPeerLink::Pwnd = nullptr;
    DestroyAllWindows();
}

// The runtime folder lies under the user's XDG_RUNTIME_DIR or TMPDIR and may
// be deeper than a socket address holds (108 bytes with the NUL): the task
// sockets, both ways, and the main socket work there all the same.
TEST(PeerLinkDeepFolderTest, SocketsWorkInARuntimeFolderOfAnyDepth) {
    // The runtime folder's length; its sockets are "<folder>/7.1" (four
    // bytes more) and "<folder>/main" (five).
    struct Case {
        const char* what;
        size_t folder;
    };
    const Case cases[] = {
        {"every address fits", 102},
        {"the main socket's is one byte over", 103},
        {"the task sockets' are one byte over", 104},
        {"the task sockets' are two bytes over", 105},
        {"far deeper", 400},
    };
    char base[] = "/tmp/kpl-deep.XXXXXX";
    ASSERT_NE(mkdtemp(base), nullptr);
    const char* was = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = was != nullptr ? was : "";
    SetProgramRole(ProgramRole::kKorvo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // RuntimeFolder() is "$XDG_RUNTIME_DIR/korvo".
        const size_t wanted = c.folder - std::strlen("/korvo");
        std::string runtime = std::string(base) + "/" + std::to_string(c.folder);
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        while (runtime.size() < wanted) {
            const size_t left = wanted - runtime.size();
            ASSERT_GE(left, 2u);
            runtime += "/" + std::string(left > 201 ? 150 : left - 1, 'd');
            ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        }
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        const std::string folder = CPeerLink::RuntimeFolder();
        ASSERT_EQ(folder.size(), c.folder);

        CMainTestWnd main;
        ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
        main.SetTimer(1, 20);
        CPeerLink::Pwnd = &main;
        CPeerLink link;
        ASSERT_EQ(link.AllocateMemory(("TaskList." + std::to_string(kInstance)).c_str()), 1);
        CPeerLink::task[kSlotKorvo] = main.m_hWnd;
        EXPECT_EQ(link.SetTaskList(), 1);
        EXPECT_EQ(access((folder + "/7.1").c_str(), F_OK), 0);

        // The companion's ready reaches the main program, whose print job
        // reaches the companion's socket in turn.
        const HWND companionWindow = kCompanionRole | 9u;
        FakeCompanion companion;
        companion.Start(companionWindow, [&] {
            const DDE_BUF ready = DdeRecord(kTaskPlotDrv, kDdeCodeReady, kDdeKindEvent);
            return CPeerLink().SendText(kMsgDdePoke, main.m_hWnd, companionWindow, &ready) == 1 ? 0 : 1;
        });
        EXPECT_TRUE(PumpUntil([&] { return !main.log.empty(); }));
        EXPECT_EQ(main.log, (std::vector<std::string>{"ready 1"}));
        EXPECT_EQ(companion.Finish(), 0);

        const bool held = CPeerLink::HoldMainInstance() == 1;
        EXPECT_TRUE(held);
        if (held) {
            EXPECT_EQ(CPeerLink::HandToMainInstance("[open(\"/a.zem\")]"), 1);
            EXPECT_TRUE(PumpUntil([&] { return !main.opened.empty(); }));
            EXPECT_EQ(main.opened, (std::vector<std::string>{"[open(\"/a.zem\")]"}));
            CPeerLink::ReleaseMainInstance();
            EXPECT_NE(access((folder + "/main").c_str(), F_OK), 0);
        }

        link.FreeMemory();
        EXPECT_NE(access((folder + "/7.1").c_str(), F_OK), 0);
        CPeerLink::Pwnd = nullptr;
        DestroyAllWindows();
    }
    if (was != nullptr) {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
}

}  // namespace
