#include "platform/sharedmem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

DWORD ErrorFromErrno(int error) {
    switch (error) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case ENOSPC:
        case EFBIG:
            return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        default:
            return ERROR_GEN_FAILURE;
    }
}

// Fails the current call with `error`; the null result reads at the caller.
std::nullptr_t Fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

bool IsKeptInName(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '-';
}

std::string Escaped(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsKeptInName(c)) {
            escaped += ch;
        } else {
            escaped += '_';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

bool IsWritableDirectory(const char* path) {
    struct stat info {};
    return path != nullptr && path[0] == '/' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
           access(path, W_OK | X_OK) == 0;
}

std::string LockDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsWritableDirectory(runtime)) {
        return runtime;
    }
    if (IsWritableDirectory("/dev/shm")) {
        return "/dev/shm";
    }
    return "/tmp";
}

struct SectionNames {
    std::string object;    // for shm_open, with its leading '/'
    std::string lockPath;  // absolute path of the lock file
};

// The user's part of every name: "<uid>" and, when set, ".<tag>".
std::string OwnerPart() {
    std::string owner = std::to_string(getuid());
    const char* tag = std::getenv("KORVO_SHM_TAG");
    if (tag != nullptr && tag[0] != '\0') {
        owner += '.';
        owner += Escaped(tag);
    }
    return owner;
}

// The names for a section; on failure the error is set and false returned.
bool NamesFor(const char* name, SectionNames* names) {
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    const std::string tail = OwnerPart() + "." + Escaped(name);
    const std::string objectFile = "korvo." + tail;
    const std::string lockFile = "korvo-lock." + tail;
    if (lockFile.size() > NAME_MAX) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    names->object = "/" + objectFile;
    names->lockPath = LockDirectory() + "/" + lockFile;
    return true;
}

// Open-file-description locks on the lock file: unlike process-wide record
// locks they belong to one open of the file, so two handles of one process
// count as two users, and turning a lock shared or exclusive happens
// atomically. Byte 0 is the use: every user holds it shared, and the one who
// gets it exclusive is alone. Byte 1 is the way out: a user leaving holds it
// exclusive while it looks for other users and goes, so that two users
// leaving at the same moment cannot each still see the other and both go
// without removing the section.
constexpr off_t kUseByte = 0;
constexpr off_t kLeaveByte = 1;

bool LockByte(int fd, off_t byte, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    const int command = wait ? F_OFD_SETLKW : F_OFD_SETLK;
    while (fcntl(fd, command, &lock) == -1) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool LockUse(int fd, short type, bool wait) { return LockByte(fd, kUseByte, type, wait); }

// Waits until no other user is leaving; the turn ends with the file's close.
void TakeTurnToLeave(int fd) { (void)LockByte(fd, kLeaveByte, F_WRLCK, true); }

enum class Exclusive { kGranted, kBusy, kError };

Exclusive TryExclusive(int fd) {
    if (LockUse(fd, F_WRLCK, false)) {
        return Exclusive::kGranted;
    }
    return errno == EAGAIN || errno == EACCES ? Exclusive::kBusy : Exclusive::kError;
}

// True while `path` still names the file open at `fd`.
bool StillNamed(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// One open of a section in this process: the object and the lock that marks
// this process as one of its users. Destroying it gives up that use and
// removes the section when it was the last one.
// Bytes of sections made whose memory a thread of their own is still taking.
std::atomic<uint64_t> reserving{0};

// Takes the memory of a new object of `size` bytes, so that a full /dev/shm
// is an error when the section is made rather than a bus error at the first
// write to its view: 0, or the errno (ENOSPC) of a file system that lacks
// the room. The room is checked here, against what the file system has
// left beside the sections still being reserved; the memory itself is then
// taken on a thread of its own, so that the maker does not wait while the
// system clears megabytes of pages it may not touch for a while. Writes to
// the view meanwhile are safe: they take the pages they touch themselves.
int Reserve(int fd, uint64_t size) {
    // Small sections are cleared sooner than a thread starts.
    constexpr uint64_t kReservedAside = 1 << 20;
    struct statvfs room {};
    const int own = size >= kReservedAside && fstatvfs(fd, &room) == 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (own >= 0) {
        // A memory file system without a limit has no blocks to count.
        const uint64_t left = static_cast<uint64_t>(room.f_bavail) * room.f_frsize;
        const uint64_t pending = reserving.load();
        if (room.f_blocks != 0 && (left < pending || left - pending < size)) {
            close(own);
            return ENOSPC;
        }
        try {
            reserving += size;
            std::thread([own, size] {
                (void)posix_fallocate(own, 0, static_cast<off_t>(size));
                close(own);
                reserving -= size;
            }).detach();
            return 0;
        } catch (const std::system_error&) {
            reserving -= size;
            close(own);
        }
    }
    return posix_fallocate(fd, 0, static_cast<off_t>(size));
}

class OpenSection {
public:
    explicit OpenSection(SectionNames names) : names_(std::move(names)) {}
    OpenSection(const OpenSection&) = delete;
    OpenSection& operator=(const OpenSection&) = delete;

    ~OpenSection() {
        if (objectFd_ >= 0) {
            close(objectFd_);
        }
        if (lockFd_ >= 0) {
            TakeTurnToLeave(lockFd_);
            if (TryExclusive(lockFd_) == Exclusive::kGranted) {
                shm_unlink(names_.object.c_str());
                unlink(names_.lockPath.c_str());
            }
            close(lockFd_);
        }
    }

    // Takes a shared lock on the section's current lock file and reports
    // whether this is the only user (then the lock is held exclusive).
    bool JoinUsers(bool* alone) {
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const int fd = open(names_.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                                0600);
            if (fd < 0) {
                SetLastError(ErrorFromErrno(errno));
                return false;
            }
            if (!LockUse(fd, F_RDLCK, true)) {
                SetLastError(ErrorFromErrno(errno));
                close(fd);
                return false;
            }
            if (!StillNamed(fd, names_.lockPath)) {
                // A last user removed the section while we waited for it.
                close(fd);
                continue;
            }
            lockFd_ = fd;
            const Exclusive exclusive = TryExclusive(fd);
            if (exclusive == Exclusive::kError) {
                SetLastError(ErrorFromErrno(errno));
                return false;
            }
            *alone = exclusive == Exclusive::kGranted;
            return true;
        }
        SetLastError(ERROR_GEN_FAILURE);
        return false;
    }

    // Back from exclusive to shared, so that other users can join.
    bool ShareWithOthers() {
        if (LockUse(lockFd_, F_RDLCK, false)) {
            return true;
        }
        SetLastError(ErrorFromErrno(errno));
        return false;
    }

    // With no other user, whatever carries the name was left by processes
    // that died; it must not be taken for a live section.
    void RemoveLeftover() { shm_unlink(names_.object.c_str()); }

    // Makes a new zero-filled object. False with `*exists` set when another
    // user made it first; false with the error set when it cannot be made.
    bool CreateObject(uint64_t size, bool* exists) {
        *exists = false;
        const int fd = shm_open(names_.object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                *exists = true;
            } else {
                SetLastError(ErrorFromErrno(errno));
            }
            return false;
        }
        objectFd_ = fd;
        if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        const int error = Reserve(fd, size);
        if (error != 0) {
            SetLastError(ErrorFromErrno(error));
            return false;
        }
        size_ = size;
        return true;
    }

    bool OpenObject() {
        const int fd = shm_open(names_.object.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0) {
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        objectFd_ = fd;
        return ReadObjectSize();
    }

    int objectFd() const { return objectFd_; }
    uint64_t size() const { return size_; }

    // In a forked child the open files are the parent's own, lock included:
    // the child lets go of them without acting on them, so that it neither
    // removes the parent's section nor keeps its lock alive.
    void Disown() {
        if (objectFd_ >= 0) {
            close(objectFd_);
            objectFd_ = -1;
        }
        if (lockFd_ >= 0) {
            close(lockFd_);
            lockFd_ = -1;
        }
    }

    // The process ends (exit) with the section still open: it gives up its
    // use as its last close would, removing the section when no one else
    // uses it; the memory stays mapped for whatever runs until the end.
    void GiveUpAtExit() {
        if (lockFd_ < 0) {
            return;
        }
        TakeTurnToLeave(lockFd_);
        if (TryExclusive(lockFd_) == Exclusive::kGranted && StillNamed(lockFd_, names_.lockPath)) {
            shm_unlink(names_.object.c_str());
            unlink(names_.lockPath.c_str());
        }
        close(lockFd_);
        lockFd_ = -1;
    }

private:
    // The size of an object that another user made. Until its maker has set
    // the size (a moment after making it) the object is empty; sections are
    // never empty, so wait for it, within reason.
    bool ReadObjectSize() {
        constexpr int kPolls = 2000;
        for (int poll = 0; poll < kPolls; ++poll) {
            struct stat info {};
            if (fstat(objectFd_, &info) != 0) {
                SetLastError(ErrorFromErrno(errno));
                return false;
            }
            if (info.st_size > 0) {
                size_ = static_cast<uint64_t>(info.st_size);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SetLastError(ERROR_GEN_FAILURE);
        return false;
    }

    SectionNames names_;
    int lockFd_ = -1;
    int objectFd_ = -1;
    uint64_t size_ = 0;
};

struct View {
    size_t length = 0;
    std::shared_ptr<OpenSection> section;
};

// Handles and views of this process. Handle values count up and are never
// given twice, so a stale handle is refused rather than taken for another.
struct SectionTable {
    std::mutex mutex;
    uintptr_t lastHandle = 0;
    std::map<uintptr_t, std::shared_ptr<OpenSection>> handles;
    std::map<const void*, View> views;
};

void LockTableForFork();
void UnlockTableAfterFork();
void DisownInheritedSections();
void GiveUpSectionsAtExit();

SectionTable& Table() {
    static SectionTable* table = [] {
        auto* created = new SectionTable;
        pthread_atfork(LockTableForFork, UnlockTableAfterFork, DisownInheritedSections);
        std::atexit(GiveUpSectionsAtExit);
        return created;
    }();
    return *table;
}

// A program that ends through exit() without closing its sections (one its
// toolkit ends when the display goes, a frame never destroyed) would leave
// them for good: they are given up here. A thread still holding the table
// at the end keeps them (the kernel drops the locks; the next start of the
// program removes what is left).
void GiveUpSectionsAtExit() {
    SectionTable& table = Table();
    if (!table.mutex.try_lock()) {
        return;
    }
    for (auto& entry : table.handles) {
        entry.second->GiveUpAtExit();
    }
    for (auto& entry : table.views) {
        entry.second.section->GiveUpAtExit();
    }
    table.mutex.unlock();
}

void LockTableForFork() { Table().mutex.lock(); }

void UnlockTableAfterFork() { Table().mutex.unlock(); }

// Handles are not inherited: a forked child keeps copies of the parent's
// views (its memory is a copy) and can still unmap them and close the
// handles, but it is not a user of those sections and cannot map them again.
void DisownInheritedSections() {
    SectionTable& table = Table();
    for (auto& entry : table.handles) {
        entry.second->Disown();
    }
    for (auto& entry : table.views) {
        entry.second.section->Disown();
    }
    table.mutex.unlock();
}

HANDLE Register(std::shared_ptr<OpenSection> section) {
    SectionTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    const uintptr_t value = ++table.lastHandle;
    table.handles[value] = std::move(section);
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<OpenSection> Lookup(HANDLE handle) {
    SectionTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.handles.find(reinterpret_cast<uintptr_t>(handle));
    return found == table.handles.end() ? nullptr : found->second;
}

int ViewProtection(DWORD access) {
    if ((access & FILE_MAP_WRITE) != 0) {
        return PROT_READ | PROT_WRITE;
    }
    return (access & FILE_MAP_READ) != 0 ? PROT_READ : PROT_NONE;
}

uint64_t Join(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

HANDLE CreateFileMapping(HANDLE file, const void* /*security*/, DWORD protect, DWORD sizeHigh,
                         DWORD sizeLow, const char* name) {
    const uint64_t size = Join(sizeHigh, sizeLow);
    if (file != INVALID_HANDLE_VALUE || protect != PAGE_READWRITE || size == 0 ||
        size > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    SectionNames names;
    if (!NamesFor(name, &names)) {
        return nullptr;
    }
    auto section = std::make_shared<OpenSection>(std::move(names));
    bool alone = false;
    if (!section->JoinUsers(&alone)) {
        return nullptr;
    }
    if (alone) {
        section->RemoveLeftover();
    }
    bool exists = false;
    if (!section->CreateObject(size, &exists) && !(exists && section->OpenObject())) {
        return nullptr;
    }
    if (alone && !section->ShareWithOthers()) {
        return nullptr;
    }
    HANDLE handle = Register(std::move(section));
    SetLastError(exists ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenFileMapping(DWORD /*access*/, BOOL /*inherit*/, const char* name) {
    SectionNames names;
    if (!NamesFor(name, &names)) {
        return nullptr;
    }
    auto section = std::make_shared<OpenSection>(std::move(names));
    bool alone = false;
    if (!section->JoinUsers(&alone)) {
        return nullptr;
    }
    if (alone) {
        section->RemoveLeftover();
        return Fail(ERROR_FILE_NOT_FOUND);
    }
    if (!section->OpenObject()) {
        return nullptr;
    }
    return Register(std::move(section));
}

void* MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                    size_t bytes) {
    std::shared_ptr<OpenSection> section = Lookup(handle);
    if (!section || section->objectFd() < 0) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    const int protection = ViewProtection(access);
    const uint64_t offset = Join(offsetHigh, offsetLow);
    const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    if (protection == PROT_NONE || offset % page != 0 || offset >= section->size()) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const uint64_t rest = section->size() - offset;
    const uint64_t length = bytes == 0 ? rest : bytes;
    if (length > rest || length > SIZE_MAX) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    void* view = mmap(nullptr, static_cast<size_t>(length), protection, MAP_SHARED,
                      section->objectFd(), static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        return Fail(ErrorFromErrno(errno));
    }
    SectionTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.views[view] = View{static_cast<size_t>(length), std::move(section)};
    return view;
}

BOOL UnmapViewOfFile(const void* address) {
    View view;
    {
        SectionTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto found = table.views.find(address);
        if (found == table.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = std::move(found->second);
        table.views.erase(found);
    }
    munmap(const_cast<void*>(address), view.length);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    std::shared_ptr<OpenSection> section;
    {
        SectionTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto found = table.handles.find(reinterpret_cast<uintptr_t>(handle));
        if (found == table.handles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        section = std::move(found->second);
        table.handles.erase(found);
    }
    return TRUE;
}

namespace {

// Where shm_open keeps its objects.
constexpr const char* kObjectFolder = "/dev/shm";

// The names in `folder` that start with `prefix`.
std::vector<std::string> NamesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

bool OwnedRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid();
}

// Removes the object `object` (none when empty) and its lock file when the
// lock shows that no one uses them, as the last user's close would: under
// the exclusive lock, so that a process joining meanwhile waits and then
// finds its lock file gone and starts afresh.
bool RemoveWhenUnused(const std::string& object, const std::string& lockPath) {
    if (!OwnedRegularFile(lockPath)) {
        return false;
    }
    const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    bool removed = false;
    if (TryExclusive(fd) == Exclusive::kGranted && StillNamed(fd, lockPath)) {
        removed = object.empty() || shm_unlink(object.c_str()) == 0;
        unlink(lockPath.c_str());
    }
    close(fd);
    return removed;
}

}  // namespace

int RemoveUnusedSections() {
    const std::string user = std::to_string(getuid()) + ".";
    const std::string objectPrefix = "korvo." + user;
    const std::string lockPrefix = "korvo-lock." + user;
    const std::string lockFolder = LockDirectory();
    int removed = 0;
    // The lock files first, in one listing: the objects of the user's runs
    // under other runtime folders (each session and test run has its own)
    // have none here, and a start passes every one of them without a call.
    std::vector<std::string> locks = NamesIn(lockFolder, lockPrefix);
    std::sort(locks.begin(), locks.end());
    for (const std::string& name : NamesIn(kObjectFolder, objectPrefix)) {
        const std::string lockName = "korvo-lock." + name.substr(std::strlen("korvo."));
        if (!std::binary_search(locks.begin(), locks.end(), lockName)) {
            continue;
        }
        const std::string lockPath = lockFolder + "/" + lockName;
        if (!OwnedRegularFile(std::string(kObjectFolder) + "/" + name)) {
            continue;
        }
        if (RemoveWhenUnused("/" + name, lockPath)) {
            ++removed;
        }
    }
    // Lock files whose object is gone: a user died between the two removals.
    for (const std::string& name : NamesIn(lockFolder, lockPrefix)) {
        const std::string object = "korvo." + name.substr(std::strlen("korvo-lock."));
        struct stat info {};
        if (lstat((std::string(kObjectFolder) + "/" + object).c_str(), &info) == 0) {
            continue;
        }
        RemoveWhenUnused(std::string(), lockFolder + "/" + name);
    }
    return removed;
}

std::string SharedMemoryObjectName(const char* name) {
    SectionNames names;
    return NamesFor(name, &names) ? names.object : std::string();
}

std::string SharedMemoryLockPath(const char* name) {
    SectionNames names;
    return NamesFor(name, &names) ? names.lockPath : std::string();
}
