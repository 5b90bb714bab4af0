// The sockets between the programs: listening, taking frames in, sending.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/dde_records.h"
#include "link_state.h"

namespace peerlink {

namespace {

constexpr char kFrameMagic[4] = {'K', 'P', 'L', '1'};
constexpr size_t kConnectionLimit = 64;
constexpr int kMaxPrtPos = 255;  // a byte of the drawing state

// The address of the socket at `path`. sun_path holds 108 bytes with the
// NUL, and the runtime folder lies under the user's XDG_RUNTIME_DIR or
// TMPDIR, which may be deeper than that leaves room for. A longer path is
// reached through a descriptor of its folder, "/proc/self/fd/<n>/<name>":
// the kernel resolves it to the same file, so every program of the link
// still meets at the same socket whatever the folder's depth. The folder's
// descriptor stays open while the address is in use.
class SocketAddress {
public:
    explicit SocketAddress(const std::string& path) {
        std::memset(&address_, 0, sizeof address_);
        address_.sun_family = AF_UNIX;
        if (path.empty()) return;
        if (path.size() < sizeof address_.sun_path) {
            std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
            valid_ = true;
            return;
        }
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) return;
        folder_ = open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0) return;
        const std::string near = "/proc/self/fd/" + std::to_string(folder_) + path.substr(slash);
        if (near.size() >= sizeof address_.sun_path) return;
        std::memcpy(address_.sun_path, near.c_str(), near.size() + 1);
        valid_ = true;
    }
    ~SocketAddress() {
        if (folder_ >= 0) close(folder_);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool valid() const { return valid_; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t size() const { return sizeof address_; }

private:
    sockaddr_un address_;
    int folder_ = -1;
    bool valid_ = false;
};

bool PeerOf(int fd, ucred* peer) {
    socklen_t size = sizeof *peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, peer, &size) == 0 && size == sizeof *peer;
}

// The peer is this user; another uid is dropped.
bool SameUser(int fd, ucred* peer) { return PeerOf(fd, peer) && peer->uid == geteuid(); }

void Drop(int fd) {
    UnwatchDescriptor(fd);
    S().connections.erase(fd);
    close(fd);
}

// The slot whose registered process is `pid` and whose window is `window`.
int SenderSlot(HWND window, pid_t pid) {
    for (int slot = 0; slot < kTaskSlotCount; ++slot) {
        HWND w = kNoWindow;
        pid_t p = 0;
        if (ReadSlot(slot, &w, &p) && w == window && p == pid) return slot;
    }
    return -1;
}

// Whether a frame between two registered programs goes the way its code
// allows: 992 and 999 to the main program, 993 and 996 from it, 997 from it
// (or a companion's show or hide request to another companion).
bool Direction(UINT code, int fromSlot, int ownSlot, const DDE_BUF& record) {
    switch (code) {
        case kMsgDdeInitiate:
        case kMsgDdePoke: return ownSlot == kSlotKorvo && fromSlot != kSlotKorvo;
        case kMsgDdeTerminate:
        case kMsgDdeAck: return fromSlot == kSlotKorvo && ownSlot != kSlotKorvo;
        case kMsgDdeData:
            return ownSlot != kSlotKorvo && (fromSlot == kSlotKorvo || record.kind == kDdeKindShowWindow);
        default: return false;
    }
}

// A window request between two registered programs: the owner applies it
// to its window, then tells the window.
void TakeWindowRequest(const FrameHead& head, const DDE_BUF& record, pid_t pid) {
    if (SenderSlot(head.from, pid) < 0 || (head.to >> 24) != static_cast<uint32_t>(GetProgramRole())) return;
    if (!ApplyWindowRequest(head.to, record.command, record.code)) return;
    PostMessage(head.to, kMsgWindowRequest, static_cast<WPARAM>(head.from), static_cast<LPARAM>(record.command));
}

void TakeFrame(int fd, bool mainSocket, const unsigned char* data, size_t size, size_t received) {
    ucred peer{};
    if (!SameUser(fd, &peer)) {
        Drop(fd);
        return;
    }
    FrameHead head;
    DDE_BUF record;
    if (!ParseFrame(data, size, received, &head, &record) || !DdePathIsWhole(head.code, record)) {
        Drop(fd);  // a damaged or hostile peer: nothing of it is taken
        return;
    }
    if (mainSocket) {
        CWnd* main = CPeerLink::Pwnd;
        if (head.code == kMsgDdeExecute && head.from == kNoWindow && head.to == kNoWindow && main != nullptr &&
            main->GetSafeHwnd() != kNoWindow) {
            Deliver(kMsgDdeExecute, main->GetSafeHwnd(), kNoWindow, record, -1, 0);
        }
        return;
    }
    if (head.code == kMsgWindowRequest) {
        TakeWindowRequest(head, record, peer.pid);
        return;
    }
    const int fromSlot = SenderSlot(head.from, peer.pid);
    const int ownSlot = OwnSlot();
    if (fromSlot < 0 || head.code == kMsgDdeExecute || (head.to >> 24) != static_cast<uint32_t>(GetProgramRole()) ||
        !::IsWindow(head.to) || !Direction(head.code, fromSlot, ownSlot, record)) {
        return;
    }
    Deliver(head.code, head.to, head.from, record, fromSlot, head.prtPos);
}


void ServeConnection(int fd, bool mainSocket) {
    std::vector<unsigned char> buffer(sizeof(FrameHead) + kDdeBufSize + 1);
    for (;;) {
        const ssize_t n = recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n <= 0) {
            Drop(fd);  // closed or failed
            return;
        }
        const size_t size = static_cast<size_t>(n);
        TakeFrame(fd, mainSocket, buffer.data(), size, size < buffer.size() ? size : buffer.size());
        if (S().connections.count(fd) == 0) return;  // dropped
    }
}

void ServeListener(int listenFd, bool mainSocket) {
    for (;;) {
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        ucred peer{};
        if (!SameUser(fd, &peer) || S().connections.size() >= kConnectionLimit) {
            close(fd);
            continue;
        }
        S().connections.insert(fd);
        WatchDescriptor(fd, [fd, mainSocket] { ServeConnection(fd, mainSocket); });
    }
}

int BindListener(const SocketAddress& address) {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // The socket file is the user's alone.
    const mode_t mask = umask(077);
    const int bound = bind(fd, address.get(), address.size());
    const int error = errno;
    umask(mask);
    if (bound != 0 || listen(fd, 16) != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

std::string SocketPath(int slot) {
    const std::string folder = CPeerLink::RuntimeFolder();
    if (folder.empty()) return std::string();
    return folder + "/" + std::to_string(CPeerLink::TaskNo) + "." + std::to_string(slot);
}

int Listen(const std::string& path, bool mainSocket) {
    const SocketAddress address(path);
    if (!address.valid()) return -1;
    int fd = BindListener(address);
    if (fd < 0 && errno == EADDRINUSE) {
        // Left by a program that died: nobody answers there.
        struct stat st;
        const int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        const bool refused = probe >= 0 &&
                             connect(probe, address.get(), address.size()) != 0 &&
                             errno == ECONNREFUSED;
        if (probe >= 0) close(probe);
        if (refused && lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && unlink(path.c_str()) == 0) {
            fd = BindListener(address);
        }
    }
    if (fd < 0) return -1;
    WatchDescriptor(fd, [fd, mainSocket] { ServeListener(fd, mainSocket); });
    return fd;
}

void StopListening(int* fd, std::string* path) {
    if (*fd < 0) return;
    UnwatchDescriptor(*fd);
    close(*fd);
    *fd = -1;
    if (!path->empty()) unlink(path->c_str());
    path->clear();
}

void CloseConnections() {
    const std::set<int> open = S().connections;
    for (int fd : open) Drop(fd);
}

int ConnectTo(const std::string& path, pid_t pid) {
    const SocketAddress address(path);
    if (!address.valid()) return -1;
    // Never waits: a peer that hangs (its queue of connections full) is not
    // reached, and the UI thread goes on.
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    ucred peer{};
    if (connect(fd, address.get(), address.size()) != 0 || !SameUser(fd, &peer) ||
        (pid != 0 && peer.pid != pid)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendFrame(int fd, UINT code, HWND from, HWND to, const DDE_BUF* record) {
    FrameHead head;
    std::memcpy(head.magic, kFrameMagic, sizeof kFrameMagic);
    head.code = code;
    head.from = from;
    head.to = to;
    head.prtPos = CPeerLink::prt_pos;
    head.length = record != nullptr ? static_cast<uint32_t>(record->length) : 0u;
    std::vector<unsigned char> frame(sizeof head + head.length);
    std::memcpy(frame.data(), &head, sizeof head);
    if (record != nullptr) std::memcpy(frame.data() + sizeof head, record, head.length);
    return send(fd, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(frame.size());
}

bool ParseFrame(const unsigned char* data, size_t size, size_t received, FrameHead* head, DDE_BUF* record) {
    std::memset(record, 0, sizeof *record);
    if (size != received || size < sizeof *head) return false;
    std::memcpy(head, data, sizeof *head);
    if (std::memcmp(head->magic, kFrameMagic, sizeof kFrameMagic) != 0) return false;
    if (head->length != size - sizeof *head || head->prtPos < 0 || head->prtPos > kMaxPrtPos) return false;
    switch (head->code) {
        case kMsgDdeInitiate:
        case kMsgDdeTerminate:
        case kMsgDdeAck: return head->length == 0;
        case kMsgDdeData:
        case kMsgDdePoke:
        case kMsgDdeExecute: break;
        case kMsgWindowRequest:
            // The bare record only.
            if (head->length != static_cast<uint32_t>(kDdeHeadSize)) return false;
            break;
        default: return false;
    }
    if (head->length < static_cast<uint32_t>(kDdeHeadSize) || head->length > static_cast<uint32_t>(kDdeBufSize)) {
        return false;
    }
    // The record's own length must agree with the head's before any byte of
    // it is taken: a refused frame leaves the record all zero.
    int32_t ownLength = 0;
    std::memcpy(&ownLength, data + sizeof *head + offsetof(DDE_BUF, length), sizeof ownLength);
    if (ownLength != static_cast<int32_t>(head->length)) return false;
    // Bytes beyond the length stay zero.
    std::memcpy(record, data + sizeof *head, head->length);
    return true;
}

}  // namespace peerlink
