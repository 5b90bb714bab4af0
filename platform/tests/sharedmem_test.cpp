#include "platform/sharedmem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <atomic>
#include <string>

namespace {

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

// Every test gets section names and a lock folder of its own, so parallel
// runs and the user's own sections never meet.
class SharedMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string root = base != nullptr && base[0] != '\0' ? base : "/tmp";
        mkdir(root.c_str(), 0700);
        std::string pattern = root + "/sharedmem.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        lockDir_ = pattern;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
            savedRuntime_ = runtime;
        }
        setenv("XDG_RUNTIME_DIR", lockDir_.c_str(), 1);
        setenv("KORVO_SHM_TAG", ("test" + std::to_string(getpid())).c_str(), 1);
    }

    void TearDown() override {
        // Every section of the test is gone, with its lock file.
        EXPECT_EQ(rmdir(lockDir_.c_str()), 0) << lockDir_ << " still holds lock files";
        if (savedRuntime_) {
            setenv("XDG_RUNTIME_DIR", savedRuntime_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        unsetenv("KORVO_SHM_TAG");
    }

    static bool ObjectExists(const char* name) {
        const int fd = shm_open(SharedMemoryObjectName(name).c_str(), O_RDONLY, 0);
        if (fd < 0) {
            return false;
        }
        close(fd);
        return true;
    }

    static bool SectionGone(const char* name) {
        return !ObjectExists(name) && access(SharedMemoryLockPath(name).c_str(), F_OK) != 0;
    }

    std::string lockDir_;
    std::optional<std::string> savedRuntime_;
};

HANDLE Create(const char* name, size_t size) {
    return CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                             static_cast<DWORD>(size), name);
}

// Runs `body` in a child process and returns its exit code (-1 when it did
// not exit normally). The child leaves without running any cleanup of ours.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A one-byte message between parent and child.
class Signal {
public:
    Signal() { EXPECT_EQ(pipe(fds_), 0); }
    ~Signal() {
        close(fds_[0]);
        close(fds_[1]);
    }
    void Send() { EXPECT_EQ(write(fds_[1], "!", 1), 1); }
    bool Wait() {
        char byte = 0;
        return read(fds_[0], &byte, 1) == 1;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST_F(SharedMemoryTest, AnotherProcessSeesTheSameBytes) {
    const size_t size = 3 * kPage + 10;
    SetLastError(ERROR_ALREADY_EXISTS);
    HANDLE section = Create("SingleList.0", size);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* bytes = static_cast<unsigned char*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(bytes, nullptr);
    for (size_t i = 0; i < size; ++i) {
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
    bytes[0] = 0x11;
    bytes[size - 1] = 0x22;

    const int child = InChild([size] {
        HANDLE opened = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "SingleList.0");
        if (opened == nullptr) {
            return 1;
        }
        auto* view = static_cast<unsigned char*>(MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (view == nullptr) {
            return 2;
        }
        if (view[0] != 0x11 || view[size - 1] != 0x22) {
            return 3;
        }
        // The whole section and no more: the size comes from the object.
        if (MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, size + 1) != nullptr) {
            return 4;
        }
        view[1] = 0x33;
        return UnmapViewOfFile(view) && CloseHandle(opened) ? 0 : 5;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(bytes[1], 0x33);
    EXPECT_TRUE(ObjectExists("SingleList.0"));

    EXPECT_EQ(UnmapViewOfFile(bytes), TRUE);
    EXPECT_EQ(CloseHandle(section), TRUE);
    EXPECT_TRUE(SectionGone("SingleList.0"));
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "SingleList.0"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// The creator may leave first: the section lives on with the other user and
// goes when that one closes.
TEST_F(SharedMemoryTest, LastUserRemovesTheSectionWhoeverItIs) {
    HANDLE section = Create("WorkList.1", kPage);
    ASSERT_NE(section, nullptr);
    auto* bytes = static_cast<unsigned char*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(bytes, nullptr);
    bytes[5] = 0x55;

    Signal opened;
    Signal creatorLeft;
    const pid_t child = fork();
    if (child == 0) {
        HANDLE handle = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "WorkList.1");
        auto* view = static_cast<unsigned char*>(MapViewOfFile(handle, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        opened.Send();
        if (view == nullptr || !creatorLeft.Wait()) {
            _exit(1);
        }
        if (view[5] != 0x55 || !ObjectExists("WorkList.1")) {
            _exit(2);
        }
        // A second open in the same process is one more user.
        HANDLE again = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "WorkList.1");
        if (again == nullptr || !CloseHandle(again) || !ObjectExists("WorkList.1")) {
            _exit(3);
        }
        UnmapViewOfFile(view);
        CloseHandle(handle);
        _exit(SectionGone("WorkList.1") ? 0 : 4);
    }
    ASSERT_GT(child, 0);
    ASSERT_TRUE(opened.Wait());
    EXPECT_EQ(UnmapViewOfFile(bytes), TRUE);
    EXPECT_EQ(CloseHandle(section), TRUE);
    creatorLeft.Send();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(SectionGone("WorkList.1"));
}

TEST_F(SharedMemoryTest, CreatingAnExistingSectionOpensIt) {
    HANDLE first = Create("DisplayList.2", 2 * kPage);
    ASSERT_NE(first, nullptr);
    HANDLE second = Create("DisplayList.2", 8 * kPage);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    auto* one = static_cast<char*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    auto* two = static_cast<char*>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    std::strcpy(one + kPage, "shared");
    EXPECT_STREQ(two + kPage, "shared");
    // The section keeps the size it was made with.
    EXPECT_EQ(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 3 * kPage), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    // A view keeps its section open after its handle is closed.
    EXPECT_EQ(CloseHandle(first), TRUE);
    EXPECT_EQ(CloseHandle(second), TRUE);
    EXPECT_TRUE(ObjectExists("DisplayList.2"));
    EXPECT_EQ(UnmapViewOfFile(two), TRUE);
    EXPECT_TRUE(ObjectExists("DisplayList.2"));
    EXPECT_EQ(UnmapViewOfFile(one), TRUE);
    EXPECT_TRUE(SectionGone("DisplayList.2"));
}

// A process that dies holding a section leaves the object behind; the next
// user must not take it for a live one.
TEST_F(SharedMemoryTest, SectionOfADeadProcessIsNotReused) {
    auto dieHoldingSection = [] {
        HANDLE section = Create("PrtMgr.dat", kPage);
        auto* bytes = static_cast<unsigned char*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
        if (bytes == nullptr) {
            return 1;
        }
        bytes[0] = 0x77;
        return 0;  // leaves without closing anything
    };
    ASSERT_EQ(InChild(dieHoldingSection), 0);
    ASSERT_TRUE(ObjectExists("PrtMgr.dat"));
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "PrtMgr.dat"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(SectionGone("PrtMgr.dat"));

    ASSERT_EQ(InChild(dieHoldingSection), 0);
    HANDLE section = Create("PrtMgr.dat", kPage);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    auto* bytes = static_cast<unsigned char*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(UnmapViewOfFile(bytes), TRUE);
    EXPECT_EQ(CloseHandle(section), TRUE);
}

// A program that ends through exit() with its sections still open (a frame
// never destroyed, a toolkit that ends the program when its display goes)
// gives them up as its last close would: the one it alone used goes, the
// one another process shares stays for that user.
TEST_F(SharedMemoryTest, AnExitWithSectionsOpenRemovesThoseNoOneElseUses) {
    HANDLE shared = Create("WorkList.11", kPage);
    ASSERT_NE(shared, nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HANDLE own = Create("WorkList.12", kPage);
        HANDLE joined = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "WorkList.11");
        void* view = own != nullptr ? MapViewOfFile(own, FILE_MAP_ALL_ACCESS, 0, 0, 0) : nullptr;
        std::exit(own != nullptr && joined != nullptr && view != nullptr ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(SectionGone("WorkList.12"));
    EXPECT_TRUE(ObjectExists("WorkList.11"));
    EXPECT_EQ(CloseHandle(shared), TRUE);
    EXPECT_TRUE(SectionGone("WorkList.11"));
}

// Two users giving a section up at the same moment: whichever goes last
// removes it, however their leaving interleaves (each looked for other
// users while the other still held its use, and both went without removing
// it).
TEST_F(SharedMemoryTest, TwoUsersLeavingTogetherLeaveNothingBehind) {
    constexpr int kRounds = 400;
    int left = 0;
    for (int round = 0; round < kRounds; ++round) {
        HANDLE first = Create("TaskList.3", kPage);
        HANDLE second = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "TaskList.3");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        std::atomic<int> ready{0};
        auto leave = [&ready](HANDLE handle) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            CloseHandle(handle);
        };
        std::thread other(leave, second);
        leave(first);
        other.join();
        if (!SectionGone("TaskList.3")) {
            ++left;
            RemoveUnusedSections();
        }
    }
    EXPECT_EQ(left, 0) << "of " << kRounds << " rounds left the section behind";
}

// What the start of the program clears: sections whose every user died go,
// with a lock file left without its object; a section in use stays, and so
// does an object whose lock file is not where this process looks (its users
// may keep theirs elsewhere).
TEST_F(SharedMemoryTest, OnlySectionsNoOneUsesAreRemoved) {
    ASSERT_EQ(InChild([] { return Create("WorkList.7", kPage) != nullptr ? 0 : 1; }), 0);
    ASSERT_TRUE(ObjectExists("WorkList.7"));
    HANDLE live = Create("WorkList.8", kPage);
    ASSERT_NE(live, nullptr);
    const int lockless = shm_open(SharedMemoryObjectName("WorkList.9").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(lockless, 0);
    close(lockless);
    const std::string loneLock = SharedMemoryLockPath("WorkList.10");
    close(open(loneLock.c_str(), O_RDWR | O_CREAT, 0600));

    EXPECT_GE(RemoveUnusedSections(), 1);
    EXPECT_TRUE(SectionGone("WorkList.7"));
    EXPECT_TRUE(ObjectExists("WorkList.8"));
    EXPECT_NE(access(SharedMemoryLockPath("WorkList.8").c_str(), F_OK), -1);
    EXPECT_TRUE(ObjectExists("WorkList.9"));
    EXPECT_NE(access(loneLock.c_str(), F_OK), 0);

    // The section in use is still the one its user holds.
    HANDLE again = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "WorkList.8");
    EXPECT_NE(again, nullptr);
    if (again != nullptr) {
        EXPECT_EQ(CloseHandle(again), TRUE);
    }
    EXPECT_EQ(CloseHandle(live), TRUE);
    EXPECT_TRUE(SectionGone("WorkList.8"));
    shm_unlink(SharedMemoryObjectName("WorkList.9").c_str());
}

TEST_F(SharedMemoryTest, FailuresAreReported) {
    const std::string longName(300, 'x');
    struct CreateCase {
        const char* what;
        HANDLE file;
        DWORD protect;
        DWORD sizeLow;
        const char* name;
        DWORD error;
    } creates[] = {
        {"size 0", INVALID_HANDLE_VALUE, PAGE_READWRITE, 0, "a", ERROR_INVALID_PARAMETER},
        {"backed by a file", nullptr, PAGE_READWRITE, 100, "a", ERROR_INVALID_PARAMETER},
        {"read-only", INVALID_HANDLE_VALUE, PAGE_READONLY, 100, "a", ERROR_INVALID_PARAMETER},
        {"no name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 100, nullptr, ERROR_INVALID_NAME},
        {"empty name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 100, "", ERROR_INVALID_NAME},
        {"long name", INVALID_HANDLE_VALUE, PAGE_READWRITE, 100, longName.c_str(),
         ERROR_FILENAME_EXCED_RANGE},
    };
    for (const CreateCase& c : creates) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateFileMapping(c.file, nullptr, c.protect, 0, c.sizeLow, c.name), nullptr)
            << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, "SingleList.9"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    HANDLE section = Create("TaskList.0", 2 * kPage);
    ASSERT_NE(section, nullptr);
    struct ViewCase {
        const char* what;
        DWORD offset;
        size_t bytes;
        DWORD error;
    } views[] = {
        {"offset inside a page", 100, 0, ERROR_INVALID_PARAMETER},
        {"offset at the end", static_cast<DWORD>(2 * kPage), 0, ERROR_INVALID_PARAMETER},
        {"past the end", static_cast<DWORD>(kPage), kPage + 1, ERROR_ACCESS_DENIED},
    };
    for (const ViewCase& c : views) {
        EXPECT_EQ(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, c.offset, c.bytes), nullptr)
            << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(MapViewOfFile(INVALID_HANDLE_VALUE, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    int local = 0;
    EXPECT_EQ(UnmapViewOfFile(&local), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);

    EXPECT_EQ(CloseHandle(section), TRUE);
    EXPECT_EQ(CloseHandle(section), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
    EXPECT_EQ(CloseHandle(INVALID_HANDLE_VALUE), FALSE);
}

// A full /dev/shm is reported when the section is made, not met as a bus
// error at a write to its view long after.
TEST_F(SharedMemoryTest, ASectionTheMemoryFileSystemHasNoRoomForIsRefused) {
    struct statvfs room {};
    ASSERT_EQ(statvfs("/dev/shm", &room), 0);
    if (room.f_blocks == 0) GTEST_SKIP() << "/dev/shm has no limit";
    const uint64_t size = static_cast<uint64_t>(room.f_bavail) * room.f_frsize + (64u << 20);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, static_cast<DWORD>(size >> 32),
                                static_cast<DWORD>(size & 0xFFFFFFFFu), "SingleList.1"),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_TRUE(SectionGone("SingleList.1"));
}

TEST_F(SharedMemoryTest, NamesArePrivateToUserAndTag) {
    const std::string uid = std::to_string(getuid());
    const std::string tag = "test" + std::to_string(getpid());
    EXPECT_EQ(SharedMemoryObjectName("SingleList.0inf"), "/korvo." + uid + "." + tag + ".SingleList.0inf");
    EXPECT_EQ(SharedMemoryLockPath("PrtMgr.dat"), lockDir_ + "/korvo-lock." + uid + "." + tag + ".PrtMgr.dat");
    // Bytes that cannot stand in a name are escaped, and escaping keeps
    // different names apart.
    EXPECT_EQ(SharedMemoryObjectName("a/表_"), "/korvo." + uid + "." + tag + ".a_2F_95_5C_5F");
    EXPECT_NE(SharedMemoryObjectName("a_2F"), SharedMemoryObjectName("a/"));

    HANDLE mine = Create("SingleList.0", kPage);
    ASSERT_NE(mine, nullptr);
    setenv("KORVO_SHM_TAG", (tag + "other").c_str(), 1);
    HANDLE other = Create("SingleList.0", kPage);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(CloseHandle(other), TRUE);
    EXPECT_TRUE(SectionGone("SingleList.0"));
    setenv("KORVO_SHM_TAG", tag.c_str(), 1);
    EXPECT_EQ(CloseHandle(mine), TRUE);
    EXPECT_TRUE(SectionGone("SingleList.0"));
}

}  // namespace
