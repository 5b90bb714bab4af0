/*
 * Runs CFile, CAtomicFile and the path functions against real files, then checks the disk through
 * ReadText and NamesIn, so a fault in the layer cannot hide itself. FileTest gives each test its
 * own temporary folder and removes it afterwards, which is why tests can compare the folder's
 * whole listing. Failures are told apart by the cause in CFileException: Open hands it back
 * through a pointer, while the constructor and the read, write and seek calls throw it. Tests that
 * need another process fork one and wait for it before they rely on its being gone.
 */
#include "platform/file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "disk_files.h"

namespace fs = std::filesystem;

namespace {

// Returns an empty string when the folder cannot be made, which SetUp turns into a fatal failure.
// An environment variable that is set but empty counts as unset, so the system's temporary folder
// is used then.
std::string MakeTempFolder(const char* prefix) {
    const char* root = getenv("KORVO_TEST_TMP");
    fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
    fs::create_directories(base);
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) return "";
    return pattern;
}

// The stream is a temporary, so the text is flushed and the file closed when the statement ends.
// Existing content is replaced.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}


class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempFolder("file");
        ASSERT_FALSE(dir_.empty());
    }
    // The CFile objects local to a test are already destroyed here, so their files are closed
    // before the folder is removed with whatever the test left in it.
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
};

TEST_F(FileTest, ReadWriteSeekAndLength) {
    const std::string path = Path("data.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetFilePath(), path);
    file.Write("0123456789", 10);
    // Asked before any Flush or Close: the length must already count the bytes just written.
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 10u);

    char buffer[32] = {};
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 10u) << "a read stops short at the end";
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);

    // The length is 10, so 3 back from the end is 7; reading 3 bytes moves to 10, and 5 back from
    // there is 5.
    EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.Seek(-5, CFile::current), 5u);
    EXPECT_EQ(file.SeekToEnd(), 10u);

    // Cuts the file while the position stands at 10, beyond the new end.
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    // Only the position moves. Nothing is written at 100, so the file stays 4 bytes long, as the
    // final content "0123" confirms.
    EXPECT_EQ(file.Seek(100, CFile::begin), 100u) << "seeking past the end is allowed";
    try {
        file.Seek(-1, CFile::begin);
        FAIL() << "a position before the start must throw";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadText(path), "0123");
}

// Tries each case twice, through Open and through the constructor, because both must report the
// same cause. A missing file in an existing folder is fileNotFound, while a missing folder on the
// way is badPath, even with modeCreate.
TEST_F(FileTest, OpenFailuresReportTheirCause) {
    fs::create_directory(Path("folder"));
    struct Case {
        std::string path;
        UINT flags;
        int cause;
    } cases[] = {
        {Path("missing.dat"), CFile::modeRead, CFileException::fileNotFound},
        {Path("missing.dat"), CFile::modeWrite, CFileException::fileNotFound},
        {Path("nofolder/x.dat"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {Path("folder"), CFile::modeRead, CFileException::accessDenied},
        {"", CFile::modeRead, CFileException::badPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, c.cause);
        // The error carries the path as the caller gave it, the empty one included.
        EXPECT_EQ(error.m_strFileName, c.path);
        try {
            CFile thrown(c.path.c_str(), c.flags);
            ADD_FAILURE() << "the constructor must throw";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
    EXPECT_FALSE(fs::exists(Path("missing.dat"))) << "an open without modeCreate made a file";
}

// The length seen straight after the open tells whether the old five bytes survived: 5 with
// modeNoTruncate, 0 without it.
TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
    const std::string path = Path("x.dat");
    WriteText(path, "hello");
    {
        // No share flag means exclusive, so this file has to be closed by the end of its block
        // before the next open of the same path can succeed.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 5u);
    }
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 0u);
        file.Write("abc", 3);
    }
    EXPECT_EQ(ReadText(path), "abc");
}

TEST_F(FileTest, AccessOutsideTheOpenModeThrows) {
    const std::string path = Path("x.dat");
    WriteText(path, "abc");
    char buffer[4];
    // Runs an operation and returns the cause it threw, or none when it did not throw, so a
    // missing exception shows up as a wrong cause. The cast makes both returns deduce the same
    // type, which a lambda without a declared return type requires.
    auto causeOf = [](auto operation) {
        try {
            operation();
        } catch (const CFileException& e) {
            return e.m_cause;
        }
        return static_cast<int>(CFileException::none);
    };
    // The reader is still open when the writer opens the same file, so both must deny nothing;
    // otherwise the second open would fail with a sharing violation before the access check is
    // reached.
    CFile reader(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(causeOf([&] { reader.Write("x", 1); }), CFileException::accessDenied);
    CFile writer(path.c_str(), CFile::modeWrite | CFile::shareDenyNone);
    EXPECT_EQ(causeOf([&] { writer.Read(buffer, 1); }), CFileException::accessDenied);
    // Never opened, so the cause is invalidFile and not accessDenied: there is no open mode to
    // break.
    CFile closed;
    EXPECT_EQ(causeOf([&] { closed.Read(buffer, 1); }), CFileException::invalidFile);
    EXPECT_EQ(causeOf([&] { closed.GetLength(); }), CFileException::invalidFile);
    EXPECT_EQ(ReadText(path), "abc");
}

TEST_F(FileTest, WriteOnAFullDiskThrowsDiskFull) {
    // The device exists on Linux but not on every system. It accepts an open for writing and fails
    // each write as if no space were left.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    CFile file("/dev/full", CFile::modeWrite | CFile::shareDenyNone);
    try {
        file.Write("data", 4);
        FAIL() << "a write that did not land must throw";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
    }
}

// Share modes between two opens of one file.
TEST_F(FileTest, ShareModesBetweenTwoOpens) {
    // The check works in both directions: the second open's access must be permitted by the first
    // one's share mode, and the second one's share mode must permit the access the first already
    // has. That is why a reader denying writes is refused after a writer that itself denies
    // nothing.
    const std::string path = Path("shared.dat");
    WriteText(path, "contents");
    const UINT read = CFile::modeRead, write = CFile::modeWrite, both = CFile::modeReadWrite;
    struct Case {
        const char* what;
        UINT first;
        UINT second;
        bool allowed;
    } cases[] = {
        {"two readers denying writes", read | CFile::shareDenyWrite, read | CFile::shareDenyWrite,
         true},
        {"writer after a reader denying writes", read | CFile::shareDenyWrite,
         write | CFile::shareDenyNone, false},
        {"reader denying writes after a writer", both | CFile::shareDenyNone,
         read | CFile::shareDenyWrite, false},
        {"exclusive after a reader", read | CFile::shareDenyNone, read | CFile::shareExclusive,
         false},
        {"reader after an exclusive", read | CFile::shareExclusive, read | CFile::shareDenyNone,
         false},
        {"reader after one denying reads", write | CFile::shareDenyRead,
         read | CFile::shareDenyNone, false},
        {"writer after one denying reads", write | CFile::shareDenyRead,
         write | CFile::shareDenyNone, true},
        {"no share flag is exclusive", read, read | CFile::shareDenyNone, false},
        {"two sharing writers", both | CFile::shareDenyNone, both | CFile::shareDenyNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New objects for each case; their destruction at the end of the pass releases the file
        // for the next one.
        CFile first, second;
        ASSERT_TRUE(first.Open(path.c_str(), c.first));
        CFileException error;
        EXPECT_EQ(second.Open(path.c_str(), c.second, &error), c.allowed ? TRUE : FALSE);
        if (!c.allowed) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            // The refused object is used again, which also shows that a failed Open leaves it
            // closed and fit for another try.
            first.Close();
            EXPECT_TRUE(second.Open(path.c_str(), c.second)) << "closing must release the file";
        }
    }
}

// The share check has to come before the truncation. If the file were emptied as part of the open,
// the refusal would arrive after the content was lost.
TEST_F(FileTest, CreateDoesNotTruncateAProtectedFile) {
    const std::string path = Path("kept.dat");
    WriteText(path, "precious");
    // Keeps the file open, denying writes, until the test ends; the writer's own share flags are
    // generous, so the conflict can only come from this one.
    CFile holder(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CFile writer;
    CFileException error;
    EXPECT_FALSE(writer.Open(path.c_str(),
                             CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(ReadText(path), "precious");
}

// The child holds the file while the parent tries to open it. The ready pipe tells the parent that
// the child's open is done, and the release pipe tells the child to let go, so the order does not
// depend on timing.
TEST_F(FileTest, ShareModesHoldAcrossProcesses) {
    const std::string path = Path("shared.dat");
    WriteText(path, "contents");
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on both paths. Returning would carry on with the test in a
    // second process, and its TearDown would delete the folder under the parent.
    if (child == 0) {
        CFile holder;
        char signal =
            holder.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite) ? 'y' : 'n';
        // The read blocks until the parent writes its byte, which keeps the holder open meanwhile.
        // Status 2 marks a broken pipe exchange, so it cannot pass for a normal end.
        if (write(ready[1], &signal, 1) != 1 || read(release[0], &signal, 1) != 1) _exit(2);
        holder.Close();
        _exit(0);
    }
    char signal = 0;
    // Waits for the child's answer; before it arrives the file may not be held yet, and the writer
    // below could succeed by chance.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    ASSERT_EQ(signal, 'y');

    CFile reader, writer;
    CFileException error;
    // The child denies writes only, so a second reader gets in while the writer is refused.
    EXPECT_TRUE(reader.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
    EXPECT_FALSE(writer.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);

    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    // Once the child has been waited for, its hold is certainly over. Trying the writer right
    // after the release byte would race with the child's Close.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(writer.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone))
        << "the other process's share mode must end with it";
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(FileTest, CopyFileKeepsOrRefusesTheDestination) {
    const std::string source = Path("a.dat"), target = Path("b.dat");
    WriteText(source, "new contents");
    // A modification time far in the past: a copy that took the current time instead would be
    // plain to see.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), old, 0), 0);
    WriteText(target, "old");

    // TRUE as the last argument refuses an existing destination and leaves it untouched; FALSE
    // overwrites it. With a free name, as for c.dat below, TRUE makes no difference.
    EXPECT_FALSE(CopyFile(source.c_str(), target.c_str(), TRUE));
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_TRUE(CopyFile(source.c_str(), target.c_str(), FALSE));
    EXPECT_EQ(ReadText(target), "new contents");
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(target.c_str(), &status));
    EXPECT_EQ(status.modified, 1000000000) << "a copy keeps the modification time";
    EXPECT_TRUE(CopyFile(source.c_str(), Path("c.dat").c_str(), TRUE));

    // A missing source and a folder as source both fail, and the listing below shows that neither
    // attempt left a d.dat.
    EXPECT_FALSE(CopyFile(Path("missing").c_str(), Path("d.dat").c_str(), FALSE));
    EXPECT_FALSE(CopyFile(dir_.c_str(), Path("d.dat").c_str(), FALSE));
    EXPECT_EQ(NamesIn(dir_), (std::vector<std::string>{"a.dat", "b.dat", "c.dat"}))
        << "no copy may leave a temporary file behind";
}

TEST_F(FileTest, MoveFileReplacesTheDestination) {
    WriteText(Path("a.dat"), "moved");
    WriteText(Path("b.dat"), "replaced");
    EXPECT_TRUE(MoveFile(Path("a.dat").c_str(), Path("b.dat").c_str()));
    EXPECT_FALSE(FileExists(Path("a.dat").c_str()));
    EXPECT_EQ(ReadText(Path("b.dat")), "moved");
    // The first move took a.dat away, so the same source is now missing and the move fails.
    EXPECT_FALSE(MoveFile(Path("a.dat").c_str(), Path("c.dat").c_str()));
}

// A rename cannot cross file systems, so this move has to copy the content and then remove the
// source. It is only put to the test when the two folders lie on different devices.
TEST_F(FileTest, MoveFileCopiesAcrossFileSystems) {
    std::string other = "/dev/shm/korvo-move-XXXXXX";
    // This folder lies outside dir_, so TearDown does not reach it and the test has to remove it
    // itself.
    if (!mkdtemp(&other[0])) GTEST_SKIP() << "no /dev/shm";
    struct stat here, there;
    ASSERT_EQ(stat(dir_.c_str(), &here), 0);
    ASSERT_EQ(stat(other.c_str(), &there), 0);
    if (here.st_dev != there.st_dev) {
        WriteText(Path("a.dat"), "travels");
        const std::string target = other + "/a.dat";
        EXPECT_TRUE(MoveFile(Path("a.dat").c_str(), target.c_str()));
        EXPECT_FALSE(FileExists(Path("a.dat").c_str()));
        EXPECT_EQ(ReadText(target), "travels");
    }
    // Must come before the skip, because GTEST_SKIP returns from the test at once.
    fs::remove_all(other);
    if (here.st_dev == there.st_dev) GTEST_SKIP() << "the test folder is on /dev/shm's file system";
}

TEST_F(FileTest, FoldersAndStatus) {
    const std::string nested = Path("a/b/c");
    EXPECT_TRUE(CreateDirectories(nested.c_str()));
    EXPECT_TRUE(CreateDirectories(nested.c_str())) << "an existing folder is fine";
    EXPECT_TRUE(DirectoryExists(nested.c_str()));
    EXPECT_FALSE(FileExists(nested.c_str()));
    EXPECT_FALSE(CreateDirectory(nested.c_str())) << "the single form refuses an existing folder";
    EXPECT_FALSE(CreateDirectory(Path("x/y").c_str())) << "nor makes parents";
    EXPECT_TRUE(CreateDirectory(Path("x").c_str()));

    WriteText(Path("a/file.dat"), "12345");
    // A parent in the path is a file, so no folder can be made below it; the checks that follow
    // show the file is still a file.
    EXPECT_FALSE(CreateDirectories(Path("a/file.dat/sub").c_str()));
    EXPECT_TRUE(FileExists(Path("a/file.dat").c_str()));
    EXPECT_FALSE(DirectoryExists(Path("a/file.dat").c_str()));
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(Path("a/file.dat").c_str(), &status));
    EXPECT_EQ(status.size, 5u);
    EXPECT_FALSE(status.isDirectory);
    EXPECT_GT(status.modified, 0);
    // The same status object is filled again, so isDirectory must be set afresh, not left from the
    // file above.
    ASSERT_TRUE(GetFileStatus(nested.c_str(), &status));
    EXPECT_TRUE(status.isDirectory);
    EXPECT_FALSE(GetFileStatus(Path("missing").c_str(), &status));

    // The folder a/b still contains c, so it is refused; c itself is empty and goes two lines on.
    EXPECT_FALSE(RemoveDirectory(Path("a/b").c_str())) << "only an empty folder goes";
    EXPECT_FALSE(DeleteFile(nested.c_str())) << "DeleteFile does not remove folders";
    EXPECT_TRUE(RemoveDirectory(nested.c_str()));
    EXPECT_TRUE(DeleteFile(Path("a/file.dat").c_str()));
    EXPECT_FALSE(DeleteFile(Path("a/file.dat").c_str()));
    // A null path is answered as "no such file", not dereferenced.
    EXPECT_FALSE(FileExists(nullptr));
}

// A pattern must match the whole name, ignoring case: "*.zem" takes B.ZEM but not c.zemx. The
// results come in byte order, so the capital B (0x42) precedes a (0x61), and the name starting
// with 0x95 comes last.
TEST_F(FileTest, ListDirectoryMatchesWildcards) {
    const std::string sjisName =
        "\x95\x5C.zem";  // a double-byte character whose second byte is 0x5C
    // Each temporary CFile creates an empty file and closes it at the end of the statement. The
    // double-byte name must not be split at its 0x5C byte, and "?" must take the two bytes as one
    // character.
    for (const std::string& name :
         {std::string("a.zem"), std::string("B.ZEM"), std::string("c.zemx"),
          std::string("long.zem"), std::string("d.dat"), sjisName})
        CFile(Path(name).c_str(), CFile::modeCreate | CFile::modeWrite);  // the disk's name is UTF-8
    fs::create_directory(Path("sub.zem"));
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"*.zem", {"B.ZEM", "a.zem", "long.zem", "sub.zem", sjisName}},
        {"?.zem", {"B.ZEM", "a.zem", sjisName}},
        {"*.ZEMX", {"c.zemx"}},
        {"d*", {"d.dat"}},
        {"*.*", {"B.ZEM", "a.zem", "c.zemx", "d.dat", "long.zem", "sub.zem", sjisName}},
        {"*", {"B.ZEM", "a.zem", "c.zemx", "d.dat", "long.zem", "sub.zem", sjisName}},
        {"*.txt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::vector<DirectoryEntry> entries;
        // A pattern without a match, such as "*.txt", still succeeds with an empty list; only a
        // folder that cannot be listed, as at the end of the test, returns false.
        ASSERT_TRUE(ListDirectory(dir_.c_str(), c.pattern, &entries));
        std::vector<std::string> names;
        for (const DirectoryEntry& entry : entries) {
            // Names come back in the encoding they were given in, so the double-byte one compares
            // equal to sjisName byte for byte.
            names.push_back(entry.name);
            EXPECT_EQ(entry.isDirectory, entry.name == "sub.zem" ? TRUE : FALSE);
        }
        EXPECT_EQ(names, c.names);
    }
    std::vector<DirectoryEntry> entries;
    EXPECT_FALSE(ListDirectory(Path("missing").c_str(), "*", &entries));
}

TEST_F(FileTest, AtomicCommitReplacesAndKeepsTheBackup) {
    const std::string target = Path("init.dat"), backup = Path("init.bak");
    WriteText(target, "version 1");
    // The save writes a new file and puts it in the target's place, so the mode has to be carried
    // over. 0640 is set explicitly so that the check does not depend on the process's umask.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    {
        CAtomicFile save;
        ASSERT_TRUE(save.Open(target.c_str(), backup.c_str()));
        save.File().Write("version 2", 9);
        EXPECT_EQ(ReadText(target), "version 1") << "nothing shows before the commit";
        EXPECT_TRUE(save.Commit());
    }
    EXPECT_EQ(ReadText(target), "version 2");
    EXPECT_EQ(ReadText(backup), "version 1");
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a save keeps the file's permissions";

    CAtomicFile fresh;
    // There is no earlier version here, so the commit must succeed without making new.bak; the
    // listing below proves its absence.
    ASSERT_TRUE(fresh.Open(Path("new.dat").c_str(), Path("new.bak").c_str()));
    fresh.File().Write("first", 5);
    EXPECT_TRUE(fresh.Commit());
    EXPECT_EQ(ReadText(Path("new.dat")), "first");
    EXPECT_EQ(NamesIn(dir_), (std::vector<std::string>{"init.bak", "init.dat", "new.dat"}));

    // A work file's commit, unflushed, replaces the same way and keeps the backup too.
    CAtomicFile work;
    // The backup holds one generation only: init.bak goes from "version 1" to "version 2", the
    // content this commit replaces.
    ASSERT_TRUE(work.Open(target.c_str(), backup.c_str()));
    work.File().Write("version 3", 9);
    EXPECT_EQ(ReadText(target), "version 2");
    EXPECT_TRUE(work.Commit(CAtomicFile::Durability::kInPlace));
    EXPECT_EQ(ReadText(target), "version 3");
    EXPECT_EQ(ReadText(backup), "version 2");
    EXPECT_EQ(NamesIn(dir_), (std::vector<std::string>{"init.bak", "init.dat", "new.dat"}));
}

TEST_F(FileTest, AtomicSaveWithoutCommitLeavesTheOldFile) {
    const std::string target = Path("init.dat");
    WriteText(target, "good");
    // Leaves the block by an exception with half the data written. The destructor of save runs
    // during unwinding and must drop the temporary without touching the target.
    try {
        CAtomicFile save;
        ASSERT_TRUE(save.Open(target.c_str()));
        save.File().Write("half", 4);
        throw std::runtime_error("the writer gave up");
    } catch (const std::runtime_error&) {
    }
    CAtomicFile discarded;
    ASSERT_TRUE(discarded.Open(target.c_str()));
    discarded.File().Write("other", 5);
    discarded.Discard();
    EXPECT_FALSE(discarded.Commit()) << "a discarded save cannot be committed";
    EXPECT_EQ(ReadText(target), "good");
    EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"init.dat"});

    CFileException error;
    // The discarded object is opened again, so an earlier save does not stand in the way of a new
    // error report.
    EXPECT_FALSE(discarded.Open(Path("nofolder/x.dat").c_str(), nullptr, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
}

// Also a work file committed in place, without waiting for the disk.
TEST_F(FileTest, AtomicSaveRefusesToCommitAfterAFailedWrite) {
    const std::string target = Path("init.dat");
    WriteText(target, "good");
    for (const auto durability : {CAtomicFile::Durability::kDisk, CAtomicFile::Durability::kInPlace}) {
        SCOPED_TRACE(durability == CAtomicFile::Durability::kDisk ? "to the disk" : "in place");
        struct rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        // Only the soft limit is lowered, so the process may raise it again afterwards. The 8192
        // bytes written below cannot fit under 4096.
        small.rlim_cur = 4096;
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with EFBIG instead.
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

        CAtomicFile save;
        ASSERT_TRUE(save.Open(target.c_str()));
        std::string big(8192, 'x');
        int cause = CFileException::none;
        try {
            save.File().Write(big.data(), static_cast<UINT>(big.size()));
        } catch (const CFileException& e) {
            cause = e.m_cause;
        }
        // The limit is lifted before the commit, so the refusal below can only come from the
        // remembered failure and not from a new one.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(cause, CFileException::diskFull);
        EXPECT_EQ(save.LastError().m_lOsError, EFBIG) << "the failed write, before the commit";
        EXPECT_FALSE(save.Commit(durability)) << "a partial file must never replace a good one";
        EXPECT_EQ(save.LastError().m_cause, CFileException::diskFull);
        // The error names the file the caller asked to save, not the temporary that was being
        // written.
        EXPECT_EQ(save.LastError().m_strFileName, target);
        EXPECT_EQ(ReadText(target), "good");
        EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"init.dat"});
    }

    // The counterpart: the same in-place commit goes through when the write was whole, so the
    // refusal above was due to the failed write.
    CAtomicFile work;
    ASSERT_TRUE(work.Open(target.c_str()));
    work.File().Write("whole", 5);
    EXPECT_TRUE(work.Commit(CAtomicFile::Durability::kInPlace));
    EXPECT_EQ(ReadText(target), "whole");
    EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"init.dat"});
}

// A file its owner marked read-only is never replaced by a save, though the
// folder would let the rename do it; the decision is the mode's, so it holds
// for the super-user too. A file that only cannot be read is saved.
TEST_F(FileTest, AtomicSaveRefusesAFileMarkedReadOnly) {
    // The owner's write bit decides: 0444 and 0400 lack 0200 and are refused, while 0200 has it
    // and is saved although its owner cannot read it.
    const struct {
        mode_t mode;
        bool refused;
    } cases[] = {{0444, true}, {0400, true}, {0644, false}, {0200, false}};
    for (const auto& c : cases) {
        // The trace prints the mode in decimal, so 0444 appears as 292.
        SCOPED_TRACE(c.mode);
        const std::string target = Path("kept.dat");
        WriteText(target, "kept");
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
        CAtomicFile save;
        CFileException error;
        const BOOL opened = save.Open(target.c_str(), nullptr, &error);
        EXPECT_EQ(opened, c.refused ? FALSE : TRUE);
        if (opened) {
            save.File().Write("new", 3);
            EXPECT_TRUE(save.Commit());
        } else {
            EXPECT_EQ(error.m_cause, CFileException::readOnly);
            EXPECT_EQ(save.LastError().m_cause, CFileException::readOnly);
            EXPECT_EQ(error.m_strFileName, target);
        }
        // A save keeps the mode, so a file of mode 0200 would still be unreadable to ReadText;
        // this opens it up first.
        chmod(target.c_str(), 0644);
        EXPECT_EQ(ReadText(target), c.refused ? "kept" : "new");
        EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"kept.dat"});
        fs::remove(target);
    }

    // Marked while the save was being written: the commit refuses.
    const std::string target = Path("marked.dat");
    WriteText(target, "kept");
    CAtomicFile save;
    ASSERT_TRUE(save.Open(target.c_str(), Path("marked.bak").c_str()));
    save.File().Write("new", 3);
    // The target was writable when Open looked at it, so the commit has to look again. It must do
    // so before making the backup, since the listing may hold nothing but the target.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(save.LastError().m_cause, CFileException::readOnly);
    EXPECT_EQ(ReadText(target), "kept");
    EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"marked.dat"}) << "no temporary, no backup";
}

// Temporaries that saves of processes now gone left behind are removed,
// those of the target only or all of a folder; a live process's, and names
// that only look alike, stay.
TEST_F(FileTest, LeftoverTemporariesOfProcessesThatAreGoneAreRemoved) {
    // Provides a process id that belongs to nobody: the child exits at once and is waited for.
    // Without the wait it would linger as a zombie, and its id would still count as existing.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // Builds a name in the form the saves use: for "plan.zem" and process 123 it gives
    // ".plan.zem.123.3.5f5e100.tmp".
    auto temporary = [](const std::string& name, long pid) {
        return "." + name + "." + std::to_string(pid) + ".3.5f5e100.tmp";
    };
    // The parent and this process stand for live owners. The last name carries a dead process's
    // id, but its "x" breaks the form, so it must be left alone.
    const std::string deadPlan = temporary("plan.zem", gone), deadBackup = temporary("plan.bak", gone),
                      deadOther = temporary("other.zem", gone), livePlan = temporary("plan.zem", getppid()),
                      ownPlan = temporary("plan.zem", getpid()),
                      alike = ".plan.zem." + std::to_string(gone) + ".x.5f.tmp";
    for (const std::string& name : {deadPlan, deadBackup, deadOther, livePlan, ownPlan, alike, std::string("plan.zem")})
        WriteText(Path(name), "x");
    // A folder may bear such a name too; it is not a file left by a save and has to survive both
    // clean-ups.
    fs::create_directory(Path(temporary("folder.zem", gone)));

    // Of all the names above only deadPlan belongs to this target and to a dead process, hence the
    // count of 1.
    EXPECT_EQ(RemoveLeftoverTemporaries(Path("plan.zem").c_str()), 1);
    EXPECT_FALSE(fs::exists(Path(deadPlan)));
    EXPECT_TRUE(fs::exists(Path(deadBackup))) << "another file's";
    EXPECT_TRUE(fs::exists(Path(livePlan)));

    // A save of the drawing with its backup clears both of their leftovers.
    WriteText(Path(deadPlan), "x");
    {
        // The clean-up happens in Open. The save is then dropped without a commit, so its own
        // temporary goes at the end of the block and plan.zem keeps its content.
        CAtomicFile save;
        ASSERT_TRUE(save.Open(Path("plan.zem").c_str(), Path("plan.bak").c_str()));
        EXPECT_FALSE(fs::exists(Path(deadPlan)));
        EXPECT_FALSE(fs::exists(Path(deadBackup)));
    }

    // The backup's and the plan's leftovers went with the save above, so deadOther is the only one
    // left to count.
    EXPECT_EQ(RemoveLeftoverTemporariesIn(dir_.c_str()), 1);
    std::vector<std::string> expected = {alike, livePlan, ownPlan, temporary("folder.zem", gone), "plan.zem"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(dir_), expected);
}

}  // namespace
