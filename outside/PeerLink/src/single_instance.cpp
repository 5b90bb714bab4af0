// One running main program per user: a lock file and the socket "main".
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "link_state.h"

using namespace peerlink;

int CPeerLink::HoldMainInstance() {
    State& s = S();
    if (s.mainLockFd >= 0) return 1;
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return -1;
    const std::string lockPath = folder + "/main.lock";
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return -1;
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return 0;  // another instance runs
    }
    // Holding the lock, a socket "main" still there was left by a run that
    // died; Listen removes it when nobody answers.
    s.mainPath = folder + "/main";
    s.mainFd = Listen(s.mainPath, true);
    if (s.mainFd < 0) {
        close(lock);
        s.mainPath.clear();
        return -1;
    }
    s.mainLockFd = lock;
    return 1;
}

int CPeerLink::HandToMainInstance(const char* text) {
    if (text == nullptr) return 0;
    const size_t length = std::strlen(text);
    if (kDdeHeadSize + length + 1 > static_cast<size_t>(kDdeBufSize)) return 0;
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return 0;
    const int fd = ConnectTo(folder + "/main", 0);
    if (fd < 0) return 0;
    DDE_BUF record;
    std::memset(&record, 0, sizeof record);
    record.length = static_cast<int32_t>(kDdeHeadSize + length + 1);
    std::memcpy(record.payload, text, length + 1);
    const bool sent = SendFrame(fd, kMsgDdeExecute, kNoWindow, kNoWindow, &record);
    close(fd);
    return sent ? 1 : 0;
}

void CPeerLink::ReleaseMainInstance() {
    State& s = S();
    if (s.mainLockFd < 0) return;
    StopListening(&s.mainFd, &s.mainPath);
    close(s.mainLockFd);
    s.mainLockFd = -1;
}
