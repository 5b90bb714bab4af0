// What the link keeps between calls, shared by its sources.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "platform/sharedmem.h"

namespace peerlink {

// One slot of the task table; `generation` is odd while the owner writes.
struct SlotRecord {
    uint32_t generation;
    uint32_t window;
    int32_t pid;
    uint32_t spare;
};

struct TaskTable {
    char magic[8];  // "KPLTASK"
    SlotRecord slots[kTaskSlotCount];
};

// The head of a frame on the wire.
struct FrameHead {
    char magic[4];  // "KPL1"
    uint32_t code;
    uint32_t from;
    uint32_t to;
    int32_t prtPos;
    uint32_t length;
};
static_assert(sizeof(FrameHead) == 24, "the frame head is 24 bytes on the wire");

// A received message waiting for ReceiveText / ReceiveCode.
struct Entry {
    DDE_BUF record;
    int fromSlot;
    int prtPos;
};

struct State {
    HANDLE section = nullptr;
    TaskTable* table = nullptr;
    int listenFd = -1;
    pid_t listenPid = 0;  // the process that listens (a forked child does not)
    std::string listenPath;
    std::set<int> connections;
    std::map<LPARAM, Entry> queue;
    LPARAM nextHandle = 1;
    pid_t spawned[kTaskSlotCount] = {0, 0, 0, 0};
    // The slot's write count when each was started: a change means the
    // started program registered since, so an empty slot with it still
    // alive is a program on its way out, not one still starting.
    uint32_t spawnedGeneration[kTaskSlotCount] = {0, 0, 0, 0};
    // Started programs on their way out when a new one took their place,
    // reaped as they end.
    std::vector<pid_t> ending;
    std::string programFolder;
    // Single instance.
    int mainLockFd = -1;
    int mainFd = -1;
    std::string mainPath;
};

State& S();

// This program's slot, from its program role; -1 for a program without one.
int OwnSlot();
// The slot serving a task id; -1 for an id without a program.
int SlotOfTask(int taskId);
// A slot as it stands now: its window and pid (0 when empty, not a window
// of the slot's program, or its process is gone).
bool ReadSlot(int slot, HWND* window, pid_t* pid);
bool ProcessAlive(pid_t pid);

// Queues a received record and posts `code` to `to`; false when the window
// is gone. Of more than 1,024 waiting entries the oldest is dropped.
bool Deliver(UINT code, HWND to, HWND from, const DDE_BUF& record, int fromSlot, int prtPos);

// Whether a window request is one the link carries, and carrying it out
// on a window of this program (true when done).
bool ValidWindowRequest(int32_t request, int32_t argument);
bool ApplyWindowRequest(HWND window, int32_t request, int32_t argument);

// Sockets.
std::string SocketPath(int slot);
// Listens on `path`; a stale socket there (nobody answers) is removed and
// taken over. `mainSocket` selects what the connections take. -1 on failure.
int Listen(const std::string& path, bool mainSocket);
void StopListening(int* fd, std::string* path);
void CloseConnections();
// Connects to `path` and checks that the peer is this user (and, when
// `pid` is not 0, that process). -1 on failure.
int ConnectTo(const std::string& path, pid_t pid);
// Sends one frame on a connected socket.
bool SendFrame(int fd, UINT code, HWND from, HWND to, const DDE_BUF* record);
// Checks a received datagram of `size` bytes (it may be cut: `size` is the
// datagram's real size) and unpacks it. The record is zero-filled beyond its
// length.
bool ParseFrame(const unsigned char* data, size_t size, size_t received, FrameHead* head, DDE_BUF* record);

}  // namespace peerlink
