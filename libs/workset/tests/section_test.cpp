// The section: capacities, creation, the attached program, clearing, and
// which class answers the names the work buffer shares with its bases.
#include <sys/wait.h>
#include <unistd.h>

#include "work_fixture.h"

namespace {

class WorkSectionTest : public WorkFixture {};

TEST_F(WorkSectionTest, DefaultCapacitiesAndSize) {
    TestWork::ResetCapacities();
    EXPECT_EQ(work.GetBufferSize(), 1111000);
    EXPECT_EQ(TestWork::P_WMAX, 1000);
    EXPECT_EQ(TestWork::L_WMAX, 4000);
    EXPECT_EQ(TestWork::W_WMAX, 1000);
    TestWork::L_WMAX = 200;
    work.SetDefaultSize();
    EXPECT_EQ(TestWork::L_WMAX, 200);
}

TEST_F(WorkSectionTest, CreationIsChecked) {
    TestWork other;
    EXPECT_EQ(work.AllocateMemory("WorkList.6"), 0);  // mapped already
    work.FreeMemory();
    for (int bad : {0, 100, 300, -200}) {
        EXPECT_EQ(work.AllocateMemory("WorkList.6", 200, bad, 200, 200, 200), 0) << bad;
    }
    EXPECT_EQ(work.AllocateMemory("", 200, 200, 200, 200, 200), 0);
    EXPECT_EQ(work.GetPointer(), nullptr);

    // A live section of that name belongs to another program.
    HANDLE foreign =
        CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "WorkList.6");
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(work.AllocateMemory("WorkList.6", 200, 200, 200, 200, 200), 0);
    EXPECT_EQ(work.GetPointer(), nullptr);
    CloseHandle(foreign);
}

TEST_F(WorkSectionTest, ConnectWithoutMainProgramFailsCleanly) {
    work.FreeMemory();
    EXPECT_EQ(work.Connect("WorkList.42"), 0);
    EXPECT_EQ(work.GetPointer(), nullptr);
    EXPECT_EQ(work.UnConnect(), 0);
    EXPECT_EQ(work.TopWorkList(), TestWork::kPagingFailed);
    EXPECT_EQ(work.RecordMemoryFile(), TestWork::kPagingFailed);
}

TEST_F(WorkSectionTest, ConnectWhileMappedChangesNothing) {
    char* view = work.GetPointer();
    EXPECT_EQ(work.Connect("WorkList.5"), 0);
    EXPECT_EQ(work.GetPointer(), view);
    EXPECT_STREQ(CWorkList::Name, "WorkList.5");
}

TEST_F(WorkSectionTest, ClearBufferKeepsModeAndWindowFreeMemoryZeroesThem) {
    CWorkList::data.mode = 12;
    CWorkList::data.wnd = 0x01020304;
    ASSERT_EQ(Build(0, 30), 0);
    work.ClearBuffer();
    EXPECT_EQ(int{CWorkList::data.mode}, 12);
    EXPECT_EQ(uint32_t{CWorkList::data.wnd}, 0x01020304u);
    EXPECT_EQ(CountOf(0), 0);
    EXPECT_EQ(double{CWorkList::data.ptdt[0].x}, 0.0);
    work.FreeMemory();
    EXPECT_EQ(int{CWorkList::data.mode}, 0);
    EXPECT_EQ(uint32_t{CWorkList::data.wnd}, 0u);
}

// The parts-library manager attaches, fills and clears its own buffer and
// spills; the main program's records, both in the section and in its spill
// file, are untouched.
TEST_F(WorkSectionTest, AttachedProgramClearsOnlyWhatItOwns) {
    const int kind = 1;
    ASSERT_EQ(Build(kind, kHalf + 10), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TestWork manager;
        manager.UnConnect();  // the view inherited from the parent is not ours
        int failures = 0;
        failures += manager.Connect("WorkList.5") != 1;
        failures += manager.GetPointer() == nullptr;
        manager.ClearBuffer();
        failures += Build(kind, kHalf + 40) != 1;
        manager.ClearBuffer();
        manager.UnConnect();
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::vector<char>> one, two;
    ASSERT_TRUE(ReadAll(kind, &one, &two));
    ASSERT_EQ(static_cast<long>(one.size()), kHalf + 10);
    for (long j = 0; j < kHalf + 10; ++j) {
        ASSERT_EQ(one[j], Record(kind, j, 1)) << j;
        ASSERT_EQ(two[j], Record(kind, j, 2)) << j;
    }
}

// A program of other capacities does not fit the section: refused.
TEST_F(WorkSectionTest, ConnectWithOtherCapacitiesIsRefused) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TestWork manager;
        manager.UnConnect();
        TestWork::ResetCapacities();  // the defaults: larger areas
        const int connected = manager.Connect("WorkList.5");
        _exit(connected == 0 && manager.GetPointer() == nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Spill paths are not limited to a short buffer: a long section name
// spills and reads back.
TEST_F(WorkSectionTest, LongNamesSpill) {
    work.FreeMemory();
    const std::string name = "WorkList." + std::string(150, '7');
    ASSERT_EQ(
        work.AllocateMemory(name.c_str(), kCapacity, kCapacity, kCapacity, kCapacity, kCapacity),
        1);
    work.ClearBuffer();
    ASSERT_EQ(Build(1, kHalf + 5), 1);
    EXPECT_GT(SpillFile(1).size(), 150u);
    EXPECT_TRUE(FileExists(SpillFile(1).c_str()));
    std::vector<std::vector<char>> one, two;
    ASSERT_TRUE(ReadAll(1, &one, &two));
    EXPECT_EQ(one.back(), Record(1, kHalf + 4, 1));
    work.FreeMemory();
    EXPECT_FALSE(FileExists(SpillFile(1).c_str()));
}

// Names the work buffer shares with the display list and the single-figure
// store reach the class that is asked.
TEST_F(WorkSectionTest, SharedNamesReachTheQualifiedClass) {
    EXPECT_NE(work.GetPointer(), nullptr);
    EXPECT_EQ(static_cast<CDisplayList&>(work).GetPointer(), nullptr);  // no display list mapped
    EXPECT_EQ(static_cast<CSingleList&>(work).GetPointer(), nullptr);   // nor single-figure store
    EXPECT_NE(static_cast<void*>(&CWorkList::data), static_cast<void*>(&CDisplayList::data));

    ASSERT_EQ(Build(4, 3), 0);
    S_WORD text;
    EXPECT_EQ(work.GetOf(4, 2, &text), 1);               // the buffer's text 2
    EXPECT_EQ(work.CDisplayList::GetWord(2, &text), 0);  // the display list holds none
    EXPECT_EQ(work.SingleGetWord(2, &text), 0);          // nor the single-figure store
    EXPECT_EQ(work.DisplayRemoveWord(0), 0);
    EXPECT_EQ(CountOf(4), 3);
    EXPECT_EQ(work.RemoveOf(4, 0), 1);
    EXPECT_EQ(CountOf(4), 2);
}

}  // namespace
