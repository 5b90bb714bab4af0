#include "PeerLink/PeerLink.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PeerLink/dde_records.h"
#include "link_state.h"

extern char** environ;

HWND CPeerLink::task[kTaskSlotCount] = {0, 0, 0, 0};
CWnd* CPeerLink::Pwnd = nullptr;
CWnd* CPeerLink::Fwnd = nullptr;
int CPeerLink::TaskNo = 0;
int CPeerLink::prt_pos = 0;

namespace peerlink {

namespace {

constexpr char kTableMagic[8] = "KPLTASK";
constexpr char kTablePrefix[] = "TaskList.";
constexpr size_t kQueueLimit = 1024;  // messages posted and not yet consumed

// The program of each slot: its window role and its executable.
constexpr ProgramRole kSlotRole[kTaskSlotCount] = {ProgramRole::kLibManager, ProgramRole::kKorvo,
                                                   ProgramRole::kZemMail, ProgramRole::kPlotDrv};
constexpr const char* kSlotProgram[kTaskSlotCount] = {"libmanager", nullptr, "zemmail", "plotdrv"};

uint32_t Load(const uint32_t* at) { return __atomic_load_n(at, __ATOMIC_SEQ_CST); }
void Store(uint32_t* at, uint32_t value) { __atomic_store_n(at, value, __ATOMIC_SEQ_CST); }

// "TaskList.<n>" gives n; -1 for any other name.
int InstanceOf(const char* name) {
    if (name == nullptr || std::strncmp(name, kTablePrefix, sizeof kTablePrefix - 1) != 0) return -1;
    const char* digits = name + sizeof kTablePrefix - 1;
    if (*digits == '\0' || std::strlen(digits) > 9) return -1;
    for (const char* c = digits; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return -1;
    }
    return std::atoi(digits);
}

bool RegisteredAlive(HWND window) {
    if (window == kNoWindow) return false;
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        HWND w = kNoWindow;
        pid_t pid = 0;
        if (ReadSlot(slot, &w, &pid) && w == window) return true;
    }
    return false;
}

bool Attach(HANDLE section, int instance) {
    State& s = S();
    void* view = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view == nullptr) {
        CloseHandle(section);
        return false;
    }
    s.section = section;
    s.table = static_cast<TaskTable*>(view);
    CPeerLink::TaskNo = instance;
    SetForeignWindowQuery([](HWND window) { return RegisteredAlive(window); });
    return true;
}

void WriteSlot(int slot, HWND window) {
    SlotRecord& r = S().table->slots[slot];
    const uint32_t generation = Load(&r.generation);
    Store(&r.generation, generation | 1u);
    Store(&r.window, window);
    Store(reinterpret_cast<uint32_t*>(&r.pid), window != kNoWindow ? static_cast<uint32_t>(getpid()) : 0u);
    Store(&r.generation, (generation | 1u) + 1u);
}

int Release() {
    State& s = S();
    if (s.table == nullptr) return 0;
    const int own = OwnSlot();
    if (own >= 0) {
        HWND window = kNoWindow;
        pid_t pid = 0;
        if (ReadSlot(own, &window, &pid) && pid == getpid()) WriteSlot(own, kNoWindow);
    }
    StopListening(&s.listenFd, &s.listenPath);
    CloseConnections();
    UnmapViewOfFile(s.table);
    CloseHandle(s.section);
    s.table = nullptr;
    s.section = nullptr;
    for (HWND& w : CPeerLink::task) w = kNoWindow;
    SetForeignWindowQuery(nullptr);
    return 1;
}

// A started companion is reaped as soon as it ends, so that none waits as
// a zombie until the next start: its process descriptor becomes readable
// at its end, and the loop serves it as it serves the link's sockets.
// Without such descriptors (an old kernel) the next start and look at the
// slot reap it as before.
void ReapWhenItEnds(pid_t child) {
#ifdef SYS_pidfd_open
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (fd < 0) return;
    WatchDescriptor(fd, [fd, child] {
        if (waitpid(child, nullptr, WNOHANG) == 0) return;  // not ended yet
        UnwatchDescriptor(fd);
        close(fd);
        State& s = S();
        for (pid_t& spawned : s.spawned) {
            if (spawned == child) spawned = 0;
        }
        for (auto it = s.ending.begin(); it != s.ending.end();) it = *it == child ? s.ending.erase(it) : it + 1;
    });
#else
    (void)child;
#endif
}

// This program's own folder (where the companions are installed).
std::string ProgramFolder() {
    if (!S().programFolder.empty()) return S().programFolder;
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    std::string self(path, static_cast<size_t>(n));
    return self.substr(0, self.rfind('/'));
}

}  // namespace

State& S() {
    static State state;
    return state;
}

int OwnSlot() {
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        if (kSlotRole[slot] == GetProgramRole()) return slot;
    }
    return -1;
}

int SlotOfTask(int taskId) {
    if (taskId >= kTaskLibrary && taskId <= kTaskLibraryLast) return kSlotLibManager;
    if (taskId == kTaskPlotDrv) return kSlotPlotDrv;
    if (taskId >= kTaskMailAttach && taskId <= kTaskMailReceive) return kSlotZemMail;
    return -1;
}

bool ProcessAlive(pid_t pid) {
    if (pid <= 0) return false;
    // A companion this program started is reaped here, so that a dead one
    // is not taken for alive while it waits as a zombie.
    for (pid_t& child : S().spawned) {
        if (child == pid && waitpid(pid, nullptr, WNOHANG) == pid) {
            child = 0;
            return false;
        }
    }
    return kill(pid, 0) == 0 || errno == EPERM;
}

bool ReadSlot(int slot, HWND* window, pid_t* pid) {
    *window = kNoWindow;
    *pid = 0;
    const TaskTable* table = S().table;
    if (table == nullptr || slot < 0 || slot >= kTaskSlotCount) return false;
    SlotRecord& r = const_cast<SlotRecord&>(table->slots[slot]);
    uint32_t w = 0;
    uint32_t p = 0;
    for (int attempt = 0;; ++attempt) {
        const uint32_t before = Load(&r.generation);
        w = Load(&r.window);
        p = Load(reinterpret_cast<uint32_t*>(&r.pid));
        if ((before & 1u) == 0 && Load(&r.generation) == before) break;
        if (attempt > 1000) return false;  // an owner died in the middle of its write
        sched_yield();
    }
    if (w == kNoWindow || (w >> 24) != static_cast<uint32_t>(kSlotRole[slot])) return false;
    if (!ProcessAlive(static_cast<pid_t>(p))) return false;
    *window = w;
    *pid = static_cast<pid_t>(p);
    return true;
}

bool Deliver(UINT code, HWND to, HWND from, const DDE_BUF& record, int fromSlot, int prtPos) {
    State& s = S();
    // A message whose window went before it was handled leaves its entry;
    // the oldest gives way, so that such leftovers never stop the link.
    if (s.queue.size() >= kQueueLimit) s.queue.erase(s.queue.begin());
    const LPARAM handle = s.nextHandle++;
    if (s.nextHandle <= 0) s.nextHandle = 1;
    s.queue[handle] = Entry{record, fromSlot, prtPos};
    if (!PostMessage(to, code, static_cast<WPARAM>(from), handle)) {
        s.queue.erase(handle);
        return false;
    }
    return true;
}

// The last show command a request may carry.
constexpr int kLastShowCommand = SW_RESTORE;

bool ValidWindowRequest(int32_t request, int32_t argument) {
    switch (request) {
        case kWindowShow: return argument >= SW_HIDE && argument <= kLastShowCommand;
        case kWindowTopmost: return argument == 0 || argument == 1;
        case kWindowForeground: return argument == 0;
        default: return false;
    }
}

bool ApplyWindowRequest(HWND window, int32_t request, int32_t argument) {
    if (!ValidWindowRequest(request, argument) || !::IsWindow(window)) return false;
    switch (request) {
        case kWindowShow: ::ShowWindow(window, argument); return true;
        case kWindowTopmost: return ::SetWindowTopmost(window, argument) != FALSE;
        default: return ::SetForegroundWindow(window) != FALSE;
    }
}

}  // namespace peerlink

using namespace peerlink;

namespace {

// A window request to `window`: applied here for a window of this
// program, else sent to the program whose role the window id carries.
int RequestWindow(HWND window, int32_t request, int32_t argument) {
    if (!ValidWindowRequest(request, argument) || window == kNoWindow) return 0;
    if ((window >> 24) == static_cast<uint32_t>(GetProgramRole())) {
        return ApplyWindowRequest(window, request, argument) ? 1 : 0;
    }
    HWND from = kNoWindow;
    pid_t pid = 0;
    if (!ReadSlot(OwnSlot(), &from, &pid)) return 0;  // the owner could not tell who asks
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        HWND registered = kNoWindow;
        if (!ReadSlot(slot, &registered, &pid) || (registered >> 24) != (window >> 24)) continue;
        const int fd = ConnectTo(SocketPath(slot), pid);
        if (fd < 0) return 0;
        const DDE_BUF record = DdeRecord(request, argument, 0);
        const bool sent = SendFrame(fd, kMsgWindowRequest, from, window, &record);
        close(fd);
        return sent ? 1 : 0;
    }
    return 0;
}

}  // namespace

int CPeerLink::ShowPeerWindow(HWND window, int show) { return RequestWindow(window, kWindowShow, show); }

int CPeerLink::SetPeerWindowTopmost(HWND window, BOOL topmost) {
    return RequestWindow(window, kWindowTopmost, topmost ? 1 : 0);
}

int CPeerLink::BringPeerWindowToFront(HWND window) { return RequestWindow(window, kWindowForeground, 0); }

int CPeerLink::AllocateMemory(const char* name) {
    const int instance = InstanceOf(name);
    if (instance < 0 || S().table != nullptr) return 0;
    HANDLE section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TaskTable), name);
    if (section == nullptr) return 0;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another running instance owns this number.
        CloseHandle(section);
        return 0;
    }
    if (!Attach(section, instance)) return 0;
    std::memcpy(S().table->magic, kTableMagic, sizeof kTableMagic);
    return 1;
}

int CPeerLink::FreeMemory() { return Release(); }

int CPeerLink::Connect(const char* name) {
    const int instance = InstanceOf(name);
    if (instance < 0 || S().table != nullptr) return 0;
    HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (section == nullptr) return 0;
    if (!Attach(section, instance)) return 0;
    if (std::memcmp(S().table->magic, kTableMagic, sizeof kTableMagic) != 0) {
        Release();
        return 0;
    }
    return 1;
}

int CPeerLink::UnConnect() { return Release(); }

int CPeerLink::GetTaskList() {
    if (S().table == nullptr) return 0;
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        pid_t pid = 0;
        ReadSlot(slot, &task[slot], &pid);
    }
    return 1;
}

int CPeerLink::SetTaskList() {
    State& s = S();
    const int own = OwnSlot();
    if (s.table == nullptr || own < 0) return 0;
    const HWND window = task[own];
    if (s.listenFd >= 0 && s.listenPid != getpid()) {
        // A forked child's copy of its parent's socket: not its own to serve
        // or remove.
        UnwatchDescriptor(s.listenFd);
        close(s.listenFd);
        s.listenFd = -1;
        s.listenPath.clear();
    }
    if (window != kNoWindow && s.listenFd < 0) {
        s.listenFd = Listen(SocketPath(own), false);
        if (s.listenFd < 0) return 0;
        s.listenPath = SocketPath(own);
        s.listenPid = getpid();
    }
    WriteSlot(own, window);
    if (window == kNoWindow) StopListening(&s.listenFd, &s.listenPath);
    return 1;
}

int CPeerLink::GetTaskHwnd(HWND* out, int taskId) {
    pid_t pid = 0;
    HWND window = kNoWindow;
    const bool found = ReadSlot(SlotOfTask(taskId), &window, &pid);
    if (out != nullptr) *out = window;
    return found ? 1 : 0;
}

int CPeerLink::WakeUpTask(int taskId, int show) {
    State& s = S();
    const int slot = SlotOfTask(taskId);
    if (slot < 0 || kSlotProgram[slot] == nullptr || s.table == nullptr) return 0;
    HWND window = kNoWindow;
    pid_t pid = 0;
    // Read before the slot: a registration under way then shows in the slot.
    const uint32_t generation = Load(&s.table->slots[slot].generation);
    if (ReadSlot(slot, &window, &pid)) return 1;  // registered and alive
    // Started and not registered yet: it will say hello. One that registered
    // and gave its slot up is ending, and a request now needs a new one.
    if (s.spawned[slot] != 0 && ProcessAlive(s.spawned[slot]) && generation == s.spawnedGeneration[slot]) return 1;
    for (auto it = s.ending.begin(); it != s.ending.end();) {
        it = waitpid(*it, nullptr, WNOHANG) == 0 ? it + 1 : s.ending.erase(it);
    }
    if (CPeerLink::TaskProgramInstalled(taskId) == 0) return 0;
    const std::string path = ProgramFolder() + "/" + kSlotProgram[slot];

    // The environment with the show flag; the command line is the bare
    // instance number.
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        if (std::strncmp(*e, "KORVO_SHOW=", 11) != 0) env.emplace_back(*e);
    }
    env.push_back("KORVO_SHOW=" + std::to_string(show == 0 ? 0 : 5));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string name = kSlotProgram[slot];
    std::string number = std::to_string(TaskNo);
    char* argv[] = {&name[0], &number[0], nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return 0;
    if (s.spawned[slot] != 0) s.ending.push_back(s.spawned[slot]);
    s.spawned[slot] = child;
    s.spawnedGeneration[slot] = generation;
    ReapWhenItEnds(child);
    return 1;
}

int CPeerLink::SendCode(UINT code, HWND to, HWND from) {
    if (code != kMsgDdeInitiate && code != kMsgDdeTerminate && code != kMsgDdeAck) return 0;
    return SendText(code, to, from, nullptr);
}

int CPeerLink::SendText(UINT code, HWND to, HWND from, const DDE_BUF* record) {
    const bool withRecord = code == kMsgDdeData || code == kMsgDdePoke;
    if (withRecord != (record != nullptr) || to == kNoWindow) return 0;
    DDE_BUF copy;
    std::memset(&copy, 0, sizeof copy);
    if (record != nullptr) {
        if (record->length < kDdeHeadSize || record->length > kDdeBufSize) return 0;
        std::memcpy(&copy, record, static_cast<size_t>(record->length));
        if (!DdePathIsWhole(code, copy)) return 0;
    }
    // A window of this program: no socket.
    if ((to >> 24) == static_cast<uint32_t>(GetProgramRole())) {
        if (!::IsWindow(to)) return 0;
        return Deliver(code, to, from, copy, OwnSlot(), prt_pos) ? 1 : 0;
    }
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        HWND window = kNoWindow;
        pid_t pid = 0;
        if (!ReadSlot(slot, &window, &pid) || window != to) continue;
        const int fd = ConnectTo(SocketPath(slot), pid);
        if (fd < 0) return 0;
        const bool sent = SendFrame(fd, code, from, to, record != nullptr ? &copy : nullptr);
        close(fd);
        return sent ? 1 : 0;
    }
    return 0;  // an empty slot or a dead peer
}

int CPeerLink::ReceiveCode(UINT code, LPARAM lParam, HWND sender, HWND own) {
    S().queue.erase(lParam);
    if (code == kMsgDdeInitiate) SendCode(kMsgDdeAck, sender, own);
    return 1;
}

int CPeerLink::ReceiveText(UINT, LPARAM lParam, DDE_BUF* out) {
    auto it = S().queue.find(lParam);
    if (it == S().queue.end()) {
        if (out != nullptr) std::memset(out, 0, sizeof *out);
        return 0;
    }
    const Entry entry = it->second;
    S().queue.erase(it);
    if (out != nullptr) *out = entry.record;
    // A companion shows numbers with the main program's decimals.
    if (OwnSlot() != kSlotKorvo && entry.fromSlot == kSlotKorvo) prt_pos = entry.prtPos;
    return entry.record.command;
}

int CPeerLink::PrtWindows(int code, int t) {
    const int own = OwnSlot();
    const DDE_BUF record = DdeRecord(t, code, kDdeKindShowWindow);
    HWND from = kNoWindow;
    pid_t pid = 0;
    ReadSlot(own, &from, &pid);
    int sent = 0;
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        if (slot == kSlotKorvo || slot == own) continue;
        if (t != 100 && SlotOfTask(t) != slot) continue;
        HWND to = kNoWindow;
        if (ReadSlot(slot, &to, &pid)) sent += SendText(kMsgDdeData, to, from, &record);
    }
    return sent;
}

void CPeerLink::SetProgramFolder(const std::string& folder) { S().programFolder = folder; }

int CPeerLink::TaskProgramInstalled(int taskId) {
    const int slot = SlotOfTask(taskId);
    if (slot < 0 || kSlotProgram[slot] == nullptr) return 0;
    const std::string path = ProgramFolder() + "/" + kSlotProgram[slot];
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0 ? 1 : 0;
}

std::string CPeerLink::RuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (xdg != nullptr && xdg[0] == '/') {
        folder = std::string(xdg) + "/korvo";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        folder = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/korvo-" + std::to_string(geteuid());
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    // Ours alone: a real folder (not a link) of this user, closed to others.
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0) {
        return std::string();
    }
    return folder;
}
