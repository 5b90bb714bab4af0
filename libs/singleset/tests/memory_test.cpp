// Memory and capacities of the single-figure store: the capacity file, the
// section and its size, attaching from another process, freeing and the
// rewinding of list headers.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "store_fixture.h"

namespace {

// An existing file is truncated by modeCreate, so the bytes given are the whole content. The
// function returns void because ASSERT_TRUE needs that; a failed open leaves this helper, not the
// calling test.
void WriteCapacityFile(const std::vector<unsigned char>& bytes) {
    CFile file;
    ASSERT_TRUE(
        file.Open(HomeFile("DATA\\sngmem.dat").c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

// Lowest byte first: 1000 (0x3E8) gives E8 03 00 00. The cast to uint32_t before the shift keeps
// negative values well defined, so -100 gives 9C FF FF FF.
std::vector<unsigned char> LittleEndian(const std::vector<int32_t>& values) {
    std::vector<unsigned char> bytes;
    for (int32_t value : values) {
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<unsigned char>(uint32_t(value) >> (8 * b)));
    }
    return bytes;
}

// Same order as the expected lists: P, L, C, D, W. EXPECT_EQ compares by position, so a change of
// order here must be made there too.
std::vector<int32_t> Capacities() {
    return {CSingleList::P_SMAX, CSingleList::L_SMAX, CSingleList::C_SMAX, CSingleList::D_SMAX,
            CSingleList::W_SMAX};
}

const std::vector<int32_t> kDefaultCapacities = {10000, 30000, 30000, 10000, 10000};

// Size of the shared-memory object behind a section name.
int64_t SectionBytes(const char* name) {
    // Read-only access is enough for fstat. A name with no object behind it ends as -1, which the
    // freeing test uses to see that the section is gone.
    const int fd = shm_open(SharedMemoryObjectName(name).c_str(), O_RDONLY, 0);
    if (fd < 0) return -1;
    struct stat status {};
    // The result is kept so that the descriptor is closed whether or not fstat succeeded.
    const int result = fstat(fd, &status);
    close(fd);
    return result == 0 ? status.st_size : -1;
}

// Runs `body` in a child process that starts with an unmapped store of its
// own, and returns its exit code (-1 when it did not exit normally).
int InChildProcess(const std::function<int()>& body) {
    // Assertions that fail in the child would be recorded only in the child's copy of the test
    // state, so bodies report through their return value instead.
    const pid_t child = fork();
    if (child == 0) {
        // The child's copy of the parent's view is not a mapping it made.
        CSingleList::PtrSNG = nullptr;
        CSingleList::SngMap = nullptr;
        // _exit skips the exit handlers and static destructors inherited from the parent, and
        // keeps the child from going on with the remaining tests. Locals of the body are still
        // destroyed normally.
        _exit(body());
    }
    int status = 0;
    // The check for a failed fork comes first: waitpid with -1 would wait for any child.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    // An exit status carries eight bits, so the codes a body returns must stay within 0 to 255.
    return WEXITSTATUS(status);
}

class MemoryTest : public StoreTest {};

struct CapacityFileCase {
    const char* what;
    std::vector<unsigned char> file;  // empty: no file
    std::vector<int32_t> expected;
};

TEST_F(MemoryTest, CapacitiesComeFromTheFileOrTheDefaults) {
    // The file is six 32-bit values, of which the fifth is skipped without being checked: a 0
    // there is accepted. One bad value among the others discards the whole set, not just itself.
    // The upper bound lies between 3276700, which is 32767 pages of 100 records, and 3276800,
    // which is 32768.
    const CapacityFileCase cases[] = {
        {"no file", {}, kDefaultCapacities},
        {"six values, the curve value skipped",
         LittleEndian({1000, 2000, 3000, 4000, 5000, 6000}),
         {1000, 2000, 3000, 4000, 6000}},
        {"values after the sixth ignored",
         LittleEndian({100, 200, 300, 400, 0, 500, 7}),
         {100, 200, 300, 400, 500}},
        {"five values only", LittleEndian({1000, 2000, 3000, 4000, 5000}), kDefaultCapacities},
        {"one byte short",
         [] {
             // Leaves 23 of the 24 bytes, so the last value is incomplete.
             auto bytes = LittleEndian({1000, 2000, 3000, 4000, 5000, 6000});
             bytes.pop_back();
             return bytes;
         }(),
         kDefaultCapacities},
        {"a zero capacity", LittleEndian({1000, 0, 3000, 4000, 5000, 6000}), kDefaultCapacities},
        {"not a multiple of 100", LittleEndian({1000, 2000, 3050, 4000, 5000, 6000}),
         kDefaultCapacities},
        {"negative", LittleEndian({-100, 2000, 3000, 4000, 5000, 6000}), kDefaultCapacities},
        {"beyond the page cursor", LittleEndian({1000, 2000, 3000, 4000, 5000, 3276800}),
         kDefaultCapacities},
        {"the largest pageable capacity",
         LittleEndian({100, 100, 100, 100, 100, 3276700}),
         {100, 100, 100, 100, 3276700}},
    };
    for (const CapacityFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case wrote, or "no file" conditions would read stale values.
        // The result is ignored because there may be nothing to delete.
        DeleteFile(HomeFile("DATA\\sngmem.dat").c_str());
        if (!c.file.empty()) WriteCapacityFile(c.file);
        ASSERT_EQ(store.AllocateMemory("SingleList.1"), 1);
        EXPECT_EQ(Capacities(), c.expected);
        // Needed before the next round, since AllocateMemory refuses while a section is mapped.
        store.FreeMemory();
    }
}

TEST_F(MemoryTest, TheShippedCapacityFileHoldsTheDefaults) {
    const std::string shipped = std::string(KORVO_DEFAULTS_BUILD_DIR) + "/sngmem.dat";
    EXPECT_EQ(FileBytes(shipped), LittleEndian({10000, 30000, 30000, 10000, 10000, 10000}));
    CopyFile(shipped.c_str(), HomeFile("DATA\\sngmem.dat").c_str(), FALSE);
    ASSERT_EQ(store.AllocateMemory("SingleList.1"), 1);
    EXPECT_EQ(Capacities(), kDefaultCapacities);
}

TEST_F(MemoryTest, DefaultSectionHoldsTheFiveAreasBackToBack) {
    ASSERT_EQ(store.AllocateMemory("SingleList.1"), 1);
    ASSERT_NE(store.GetPointer(), nullptr);
    // 10000 * 47 + 30000 * 63 + 30000 * 55 + 10000 * 71 + 10000 * 521 = 9,930,000, with no header
    // or padding between the areas.
    EXPECT_EQ(SectionBytes("SingleList.1"), 9930000);
    EXPECT_EQ(CSingleList::SngFile, INVALID_HANDLE_VALUE);

    const S_WORD text = PatternRecord<S_WORD>(7);
    const PTDT point = PatternRecord<PTDT>(8);
    ASSERT_EQ(AppendRecords(store, std::vector<S_WORD>{text}), 1);
    ASSERT_EQ(AppendRecords(store, std::vector<PTDT>{point}), 1);
    // Texts come last, after 470,000 + 1,890,000 + 1,650,000 + 710,000 = 4,720,000 bytes of the
    // other four areas. Points start at byte 0.
    EXPECT_EQ(std::memcmp(CSingleList::PtrSNG + 4720000, &text, sizeof text), 0);
    EXPECT_EQ(std::memcmp(CSingleList::PtrSNG, &point, sizeof point), 0);
}

TEST_F(MemoryTest, GivenCapacitiesSizeTheSectionAndBadOnesGiveTheDefaults) {
    ASSERT_EQ(store.AllocateMemory("PrtMgr.dat", 1000, 1000, 1000, 1000, 1000), 1);
    EXPECT_EQ(Capacities(), (std::vector<int32_t>{1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(SectionBytes("PrtMgr.dat"), 1000 * (47 + 63 + 55 + 71 + 521));
    EXPECT_STREQ(CSingleList::Name, "PrtMgr.dat");
    store.FreeMemory();

    // The single 0 replaces all five capacities, the valid 1000 and 10000 included.
    ASSERT_EQ(store.AllocateMemory("SingleList.1inf", 1000, 10000, 0, 1000, 1000), 1);
    EXPECT_EQ(Capacities(), kDefaultCapacities);
}

TEST_F(MemoryTest, AllocationIsRefusedWhenItCannotMakeTheSection) {
    EXPECT_EQ(store.AllocateMemory(nullptr), 0);
    EXPECT_EQ(store.AllocateMemory(""), 0);
    const std::string tooLong(360, 'n');
    EXPECT_EQ(store.AllocateMemory(tooLong.c_str()), 0);
    EXPECT_EQ(store.GetPointer(), nullptr);

    ASSERT_EQ(store.AllocateMemory("SingleList.1", 100, 100, 100, 100, 100), 1);
    // Kept to show that the refused second allocation leaves the first view and its name
    // untouched.
    char* const view = store.GetPointer();
    EXPECT_EQ(store.AllocateMemory("SingleList.2"), 0);
    EXPECT_EQ(store.GetPointer(), view);
    EXPECT_STREQ(CSingleList::Name, "SingleList.1");

    // Another process may not take over a live section as its own store.
    EXPECT_EQ(InChildProcess([] {
                  // The child has already cleared its own pointers, so the refusal comes from the
                  // name being in use, not from a view it has mapped.
                  TestStore other;
                  return other.AllocateMemory("SingleList.1", 100, 100, 100, 100, 100) == 0 &&
                                 other.GetPointer() == nullptr
                             ? 0
                             : 1;
              }),
              0);
}

TEST_F(MemoryTest, AnotherProcessAttachesByNameAndSharesTheRecords) {
    ASSERT_EQ(store.AllocateMemory("SingleList.3", 200, 300, 100, 100, 100), 1);
    // 250 lines and 60 texts stay below their capacities of 300 and 100, so the section holds them
    // all and a record's index is also its slot.
    const std::vector<LINE> lines = PatternRecords<LINE>(100, 250);
    const std::vector<S_WORD> texts = PatternRecords<S_WORD>(500, 60);
    ASSERT_EQ(AppendRecords(store, lines), 1);
    ASSERT_EQ(AppendRecords(store, texts), 1);

    const int child = InChildProcess([&] {
        TestStore other;
        // fork copied the parent's list header. Clearing it shows that the records are reached
        // through the section alone.
        std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
        // Connect is given only a name, so these statics must be set first: they size the view and
        // place the areas. Here the texts start at 200 * 47 + 300 * 63 + 100 * 55 + 100 * 71 =
        // byte 40,900.
        CSingleList::P_SMAX = 200;
        CSingleList::L_SMAX = 300;
        CSingleList::C_SMAX = 100;
        CSingleList::D_SMAX = 100;
        CSingleList::W_SMAX = 100;
        // Each step has its own code, so the parent's failure message tells which one went wrong.
        if (other.Connect("SingleList.4") != 0) return 1;  // no such section
        if (other.Connect("SingleList.3") != 1) return 2;
        if (other.Connect("SingleList.3") != 0) return 3;  // mapped already
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!SameBytes(*AreaSlot<LINE>(static_cast<int64_t>(i)), lines[i])) return 4;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!SameBytes(*AreaSlot<S_WORD>(static_cast<int64_t>(i)), texts[i])) return 5;
        }
        *AreaSlot<S_WORD>(0) = PatternRecord<S_WORD>(9);
        if (other.UnConnect() != 1 || other.UnConnect() != 0) return 6;
        if (other.GetPointer() != nullptr) return 7;
        if (other.Connect("SingleList.3") != 1) return 8;  // maps again
        // The creator's capacities matter: a larger view than the section fails.
        other.UnConnect();
        // Raises the view to 40,900 + 521,000 = 561,900 bytes, while the section was made with
        // 93,000.
        CSingleList::W_SMAX = 1000;
        if (other.Connect("SingleList.3") != 0) return 9;
        return 0;
    });
    EXPECT_EQ(child, 0);
    // The child's write arrives through the shared mapping and outlives its detaching. Its changes
    // to the statics stayed in its own process, so the parent's name and capacities still hold.
    EXPECT_TRUE(SameBytes(*AreaSlot<S_WORD>(0), PatternRecord<S_WORD>(9)));
    EXPECT_STREQ(CSingleList::Name, "SingleList.3");
}

TEST_F(MemoryTest, ConnectAndUnconnectRefuseWhatIsAlreadySo) {
    EXPECT_EQ(store.UnConnect(), 0);
    CSingleList::P_SMAX = CSingleList::L_SMAX = CSingleList::C_SMAX = 0;
    EXPECT_EQ(store.Connect("SingleList.1"), 0);  // no capacities to size a view
    ASSERT_EQ(store.AllocateMemory("SingleList.1", 100, 100, 100, 100, 100), 1);
    EXPECT_EQ(store.Connect("SingleList.1"), 0);
    EXPECT_EQ(store.UnConnect(), 1);
    EXPECT_EQ(store.GetPointer(), nullptr);
    EXPECT_EQ(store.UnConnect(), 0);
}

TEST_F(MemoryTest, FreeMemoryDeletesOnlyThisStoresSpillFilesAndEmptiesIt) {
    // 150 points and 120 texts both exceed 100, so these two kinds create real spill files.
    MapWithCapacity(100);
    ASSERT_EQ(AppendRecords(store, PatternRecords<PTDT>(1, 150)), 1);
    ASSERT_EQ(AppendRecords(store, PatternRecords<S_WORD>(1, 120)), 1);
    ASSERT_TRUE(FileExists(SpillFilePath("ptdt").c_str()));
    ASSERT_TRUE(FileExists(SpillFilePath("word").c_str()));

    // These kinds never spilled here; their files are made by hand to show that FreeMemory goes by
    // suffix and not by what was used.
    const std::string own[] = {SpillFilePath("line"), SpillFilePath("cirl"), SpillFilePath("daen"),
                               SpillFilePath("spln")};
    // Each path differs from an own spill file in one part: no process id, another store name,
    // another process id, or an unrelated suffix.
    const std::string others[] = {
        HomeDir() + "TEMP/SingleList.1ptdt",  // the name without the process
        HomeDir() + "TEMP/SingleList.2ptdt." + std::to_string(getpid()),
        HomeDir() + "TEMP/SingleList.1ptdt." + std::to_string(getpid() + 1),
        HomeDir() + "TEMP/SingleList.1bmpd." + std::to_string(getpid()),
    };
    // The temporary CFile creates an empty file and closes it at the end of the statement, before
    // FreeMemory has to delete it.
    for (const std::string& path : own) CFile(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    for (const std::string& path : others)
        CFile(path.c_str(), CFile::modeCreate | CFile::modeWrite);

    EXPECT_EQ(store.FreeMemory(), 1);
    EXPECT_EQ(store.GetPointer(), nullptr);
    for (const char* suffix : {"ptdt", "line", "cirl", "daen", "spln", "word"}) {
        EXPECT_FALSE(FileExists(SpillFilePath(suffix).c_str())) << suffix;
    }
    for (const std::string& path : others) EXPECT_TRUE(FileExists(path.c_str())) << path;
    const SNG_LST empty{};
    EXPECT_EQ(std::memcmp(&CSingleList::data, &empty, sizeof empty), 0);
    // The name and capacities survive the freeing; the view, the records, the spill files and the
    // section do not.
    EXPECT_STREQ(CSingleList::Name, "SingleList.1");
    EXPECT_EQ(CSingleList::P_SMAX, 100);
    EXPECT_EQ(SectionBytes("SingleList.1"), -1);
}

TEST_F(MemoryTest, ZeroPointerClearsTheCursorsAndKeepsTheCounts) {
    // The first group holds the counts and is kept; the two groups after it are cursors and go to
    // zero, a -1 included.
    POS header{{5, 0, 3, 0, 1}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, -1}};
    EXPECT_EQ(store.SetZeroPointer(&header), 1);
    const POS cleared{{5, 0, 3, 0, 1}, {}, {}};
    EXPECT_EQ(std::memcmp(&header, &cleared, sizeof header), 0);

    P_DSP display{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}};
    EXPECT_EQ(store.SetZeroPointer(&display), 1);
    const P_DSP displayCleared{{1, 2, 3, 4, 5, 6, 7, 8}, {}, {}};
    EXPECT_EQ(std::memcmp(&display, &displayCleared, sizeof display), 0);

    // The cast picks the overload, as a bare nullptr would fit both POS* and P_DSP*.
    EXPECT_EQ(store.SetZeroPointer(static_cast<POS*>(nullptr)), 0);
}

TEST_F(MemoryTest, ConstructingTheFamilyTouchesNoMemory) {
    {
        // The view is a static shared by every instance, so neither constructing nor destroying an
        // object may map or release it.
        TestStore another;
        CSingleList plain;
        EXPECT_EQ(plain.GetPointer(), nullptr);
    }
    EXPECT_EQ(CSingleList::PtrSNG, nullptr);
    MapWithCapacity(100);
    char* const view = store.GetPointer();
    { CSingleList passing; }
    // The temporary object's destructor has run by now; had it released the view, the store would
    // have lost its section.
    EXPECT_EQ(CSingleList::PtrSNG, view);
}

}  // namespace
