#include "platform/home.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/file.h"
#include "platform/registry.h"

namespace fs = std::filesystem;

namespace {

std::string MakeTempFolder(const char* prefix) {
    const char* root = getenv("KORVO_TEST_TMP");
    fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
    fs::create_directories(base);
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) return "";
    return pattern;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void SetOrClear(const char* name, const std::string& value) {
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}

// Every case gets a user home, a defaults folder and no home variables of
// the caller's environment.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTempFolder("home");
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ + "/user");
        fs::create_directories(root_ + "/defaults");
        setenv("HOME", (root_ + "/user").c_str(), 1);
        setenv("KORVO_DEFAULTS_DIR", (root_ + "/defaults").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("KORVO_HOME", (root_ + "/korvo").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string root_;
};

TEST_F(HomeTest, HomeFolderFollowsTheVariablesInOrder) {
    struct Case {
        std::string korvoHome;
        std::string xdgDataHome;
        std::string expected;
    } cases[] = {
        {root_ + "/k", root_ + "/x", root_ + "/k/"},
        {root_ + "/k2/", "", root_ + "/k2/"},
        {"", root_ + "/x", root_ + "/x/korvo/"},
        {"", "relative/x", root_ + "/user/.local/share/korvo/"},
        {"", "", root_ + "/user/.local/share/korvo/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SetOrClear("KORVO_HOME", c.korvoHome);
        SetOrClear("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(HomeDir(), c.expected);
        for (const char* folder : {"DATA", "TEMP", "CHGFILE", "BACKUP"})
            EXPECT_TRUE(DirectoryExists((c.expected + folder).c_str())) << folder;
    }
}

// The installer records a folder of the user's choice as "_dir": it comes
// after $KORVO_HOME and before the XDG folder, and a changed or deleted
// value is followed at once.
TEST_F(HomeTest, TheRecordedInstallationFolderComesAfterKorvoHome) {
    const auto record = [](const char* folder) {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        if (folder != nullptr) {
            RegSetValueEx(key, "_Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                          static_cast<DWORD>(std::strlen(folder) + 1));
        } else {
            RegDeleteValue(key, "_dir");
        }
        RegCloseKey(key);
    };
    SetOrClear("XDG_DATA_HOME", root_ + "/x");
    const std::string installed = root_ + "/opt/korvo";
    record(installed.c_str());
    EXPECT_EQ(HomeDir(), root_ + "/korvo/") << "$KORVO_HOME first";
    SetOrClear("KORVO_HOME", "");
    EXPECT_EQ(HomeDir(), installed + "/");
    EXPECT_TRUE(DirectoryExists((installed + "/DATA").c_str()));
    const std::string moved = root_ + "/elsewhere/";
    record(moved.c_str());
    EXPECT_EQ(HomeDir(), moved);
    record("relative/korvo");
    EXPECT_EQ(HomeDir(), root_ + "/x/korvo/") << "only an absolute folder";
    record(nullptr);
    EXPECT_EQ(HomeDir(), root_ + "/x/korvo/");
}

TEST_F(HomeTest, DataIsSeededWithoutOverwriting) {
    const std::string defaults = root_ + "/defaults";
    WriteText(defaults + "/init_param.dat", "default init");
    WriteText(defaults + "/sngmem.dat", "default capacities");
    fs::create_directories(defaults + "/presets");
    WriteText(defaults + "/presets/sign.dat", "default sign");
    fs::create_directories(root_ + "/korvo/DATA");
    WriteText(root_ + "/korvo/DATA/init_param.dat", "the user's own");

    const std::string data = HomeDir() + "DATA/";
    EXPECT_EQ(ReadText(data + "init_param.dat"), "the user's own");
    EXPECT_EQ(ReadText(data + "sngmem.dat"), "default capacities");
    EXPECT_EQ(ReadText(data + "presets/sign.dat"), "default sign");
}

// The defaults are checked against what DATA holds, in both listings' name
// order: each name it lacks arrives, at every depth, whatever the names of
// those around it; what it holds under a default's name stays as it is.
TEST_F(HomeTest, EveryDefaultTheHomeLacksArrivesAndWhatItHoldsStays) {
    const std::string defaults = root_ + "/defaults";
    const std::string data = root_ + "/korvo/DATA";
    fs::create_directories(defaults + "/presets");
    fs::create_directories(data + "/presets");
    const struct {
        const char* name;
        bool held;
    } files[] = {
        {"A.dat", false}, {"B.dat", true},   {"a.dat", true},          {"b.dat", false},       {"m.dat", false},
        {"z.dat", true},  {"zz.dat", false}, {"presets/a.dat", false}, {"presets/k.dat", true}, {"presets/z.dat", false},
    };
    for (const auto& f : files) {
        WriteText(defaults + "/" + f.name, std::string("default ") + f.name);
        if (f.held) WriteText(data + "/" + f.name, std::string("own ") + f.name);
    }
    // Names only the home has, sorting between the defaults'.
    WriteText(data + "/c.dat", "own c.dat");
    WriteText(data + "/presets/b.dat", "own presets/b.dat");
    ASSERT_EQ(HomeDir(), root_ + "/korvo/");
    WaitForHomeSeeded();
    for (const auto& f : files) {
        EXPECT_EQ(ReadText(data + "/" + f.name), std::string(f.held ? "own " : "default ") + f.name) << f.name;
    }
    EXPECT_EQ(ReadText(data + "/c.dat"), "own c.dat");
    EXPECT_EQ(ReadText(data + "/presets/b.dat"), "own presets/b.dat");
}

// A fresh home takes more files than the copy flushes together at once:
// each arrives whole with its mode, and no copy under way is left beside them.
TEST_F(HomeTest, AFreshHomeGetsEveryDefaultWholeAndNoTemporary) {
    const std::string defaults = root_ + "/defaults";
    constexpr int kFiles = 150;
    for (int i = 0; i < kFiles; ++i) WriteText(defaults + "/f" + std::to_string(i) + ".dat", std::string(i * 97, 'a' + i % 26));
    fs::permissions(defaults + "/f7.dat", fs::perms::owner_read);

    const std::string data = HomeDir() + "DATA/";
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = data + "f" + std::to_string(i) + ".dat";
        ASSERT_EQ(ReadText(name), std::string(i * 97, 'a' + i % 26)) << name;
    }
    EXPECT_EQ(fs::status(data + "f7.dat").permissions() & fs::perms::all, fs::perms::owner_read);
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        ++entries;
    }
    EXPECT_EQ(entries, kFiles);
}

// What a fresh home's defaults hold in the cases of a copy made beside the
// caller: enough files that the copy is still running when the case's
// first calls come, the last ones in a folder of their own.
class HomeSeedTest : public HomeTest {
protected:
    static constexpr int kFiles = 400;

    void SetUp() override {
        HomeTest::SetUp();
        fs::create_directories(root_ + "/defaults/parts");
        for (int i = 0; i < kFiles; ++i) WriteText(Default(i), Contents(i));
    }
    std::string Name(int i) const { return (i >= kFiles - 20 ? "parts/p" : "f") + std::to_string(i) + ".dat"; }
    std::string Default(int i) const { return root_ + "/defaults/" + Name(i); }
    std::string InHome(int i) const { return root_ + "/korvo/DATA/" + Name(i); }
    static std::string Contents(int i) { return std::string(8192 + i * 31, static_cast<char>('a' + i % 26)); }

    // Through the file layer, as the program's readers open it.
    static std::string ReadThroughCFile(const std::string& path) {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return "<no file>";
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        return bytes;
    }

    // Whether `bytes` are default i's, told briefly when they are not.
    static ::testing::AssertionResult IsDefault(const std::string& bytes, int i) {
        if (bytes == Contents(i)) return ::testing::AssertionSuccess();
        const std::string got = bytes == "<no file>" ? bytes : std::to_string(bytes.size()) + " bytes";
        return ::testing::AssertionFailure() << "default " << i << " of " << Contents(i).size() << " bytes: " << got;
    }

    // Every default whole in the home, none of the copies' temporaries left.
    void ExpectEveryDefaultWhole() {
        for (int i = 0; i < kFiles; ++i) ASSERT_TRUE(IsDefault(ReadText(InHome(i)), i));
        for (const auto& entry : fs::recursive_directory_iterator(root_ + "/korvo/DATA"))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
};

// The start goes on while the copy runs: whatever it first does with a
// default, through any of the file calls, meets the whole file, and a
// listing shows all of them. A default deleted before the copy reached it
// stays deleted, one written first keeps what was written.
TEST_F(HomeSeedTest, EveryFileCallMeetsTheDefaultsWholeWhileTheyAreCopied) {
    SeedHomeBesideTheStart();
    const std::string data = HomeDir() + "DATA/";
    const int deleted = kFiles - 2, written = kFiles - 3, moved = kFiles - 4;
    EXPECT_TRUE(DeleteFile(InHome(deleted).c_str()));
    {
        CAtomicFile save;
        ASSERT_TRUE(save.Open(InHome(written).c_str()));
        save.File().Write("mine", 4);
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_TRUE(MoveFile(InHome(moved).c_str(), (root_ + "/korvo/TEMP/moved.dat").c_str()));
    EXPECT_TRUE(IsDefault(ReadThroughCFile(InHome(kFiles - 1)), kFiles - 1));
    EXPECT_TRUE(FileExists(InHome(kFiles - 5).c_str()));
    FileStatus status;
    ASSERT_TRUE(GetFileStatus(InHome(kFiles - 6).c_str(), &status));
    EXPECT_EQ(status.size, Contents(kFiles - 6).size());
    // A name that goes up and down again names the same default.
    EXPECT_TRUE(IsDefault(ReadThroughCFile(root_ + "/korvo/TEMP/../DATA/" + Name(kFiles - 9)), kFiles - 9));
    // From the home folder, as the program names files once it is there.
    ASSERT_EQ(chdir(root_.c_str()), 0);
    EXPECT_TRUE(IsDefault(ReadThroughCFile("korvo/./DATA//" + Name(kFiles - 7)), kFiles - 7));
    std::string path;
    ASSERT_TRUE(HomePath(("DATA\\parts\\p" + std::to_string(kFiles - 8) + ".dat").c_str(), &path));
    EXPECT_TRUE(IsDefault(ReadText(path), kFiles - 8));
    std::vector<DirectoryEntry> parts;
    ASSERT_TRUE(ListDirectory((data + "parts").c_str(), "*.dat", &parts));
    EXPECT_EQ(parts.size(), 20u - 2u);  // less the deleted and the moved

    WaitForHomeSeeded();
    EXPECT_FALSE(fs::exists(InHome(deleted)));
    EXPECT_EQ(ReadText(InHome(written)), "mine");
    EXPECT_TRUE(IsDefault(ReadText(root_ + "/korvo/TEMP/moved.dat"), moved));
    EXPECT_FALSE(fs::exists(InHome(moved)));
    for (int i = 0; i < kFiles - 20; ++i) ASSERT_TRUE(IsDefault(ReadText(InHome(i)), i));
    for (const auto& entry : fs::recursive_directory_iterator(root_ + "/korvo/DATA"))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// Until the start is over only what the start touches is copied: the
// other defaults are not in the home yet (a core of a small machine stays
// with the start); once it is over, every one is.
TEST_F(HomeSeedTest, TheDefaultsNobodyAskedForAreCopiedOnceTheStartIsOver) {
    SeedHomeBesideTheStart();
    HomeDir();
    const int asked = 17;
    EXPECT_TRUE(IsDefault(ReadThroughCFile(InHome(asked)), asked));
    int present = 0;
    for (int i = 0; i < kFiles; ++i) present += fs::exists(InHome(i)) ? 1 : 0;
    EXPECT_EQ(present, 1);

    FlushHomeSeedNow();
    WaitForHomeSeeded();
    ExpectEveryDefaultWhole();
}

// Two programs starting on one fresh home at once, one copying beside its
// start and one before it: each meets only whole files, and the home ends
// with one whole copy of each.
TEST_F(HomeSeedTest, TwoProgramsSeedingOneHomeAtOnceLeaveEveryFileWholeOnce) {
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        HomeDir();
        bool whole = true;
        for (int i = kFiles - 1; i >= 0; --i) whole = whole && ReadText(InHome(i)) == Contents(i);
        _exit(whole ? 0 : 1);
    }
    SeedHomeBesideTheStart();
    HomeDir();
    for (int i = kFiles - 1; i >= 0; i -= 7) EXPECT_TRUE(IsDefault(ReadThroughCFile(InHome(i)), i));
    WaitForHomeSeeded();
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ExpectEveryDefaultWhole();
}

TEST_F(HomeTest, HomePathTurnsSystemNamesIntoPaths) {
    const std::string home = HomeDir();
    // "\x95\x5C" is one double-byte character whose second byte is a backslash.
    struct Case {
        const char* name;
        const char* expected;  // under the home folder; null when refused
    } cases[] = {
        {"DATA\\init_param.dat", "DATA/init_param.dat"},
        {"TEMP\\", "TEMP/"},
        {"Data\\IOPARA.DAT", "Data/IOPARA.DAT"},
        {"DATA\\\x95\x5C.dat", "DATA/\x95\x5C.dat"},
        {"TEMP\\\x95\x5C..\\x", "TEMP/\x95\x5C../x"},
        {"DATA\\..x", "DATA/..x"},
        {"..\\x", nullptr},
        {"DATA\\..\\..\\etc", nullptr},
        {"DATA\\..", nullptr},
        {"DATA/../x", nullptr},
        {"\\etc\\passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\KORVO\\DATA\\x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "untouched";
        EXPECT_EQ(HomePath(c.name, &path), c.expected ? TRUE : FALSE);
        EXPECT_EQ(path, c.expected ? home + c.expected : "untouched");
    }
}

// The environment names folders in the disk's UTF-8: the home folder is
// answered in the system's CP932, its folders and the defaults copied into
// it (a Japanese name among them) are on the disk under their UTF-8 names,
// and the settings reach their own Japanese-named folder.
TEST_F(HomeTest, FoldersTheEnvironmentNamesInUtf8AreUsedInTheSystemsForm) {
    const std::string defaults = root_ + u8"/既定";
    fs::create_directories(defaults);
    WriteText(defaults + u8"/図面枠.dat", "frame");
    setenv("KORVO_DEFAULTS_DIR", defaults.c_str(), 1);
    setenv("KORVO_HOME", (root_ + u8"/図面/korvo").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + u8"/設定").c_str(), 1);

    const std::string home = HomeDir();
    EXPECT_EQ(home, root_ + "/図面/korvo/");
    for (const char* folder : {"DATA", "TEMP", "CHGFILE", "BACKUP"})
        EXPECT_TRUE(fs::is_directory(root_ + u8"/図面/korvo/" + folder)) << folder;
    EXPECT_EQ(ReadText(root_ + u8"/図面/korvo/DATA/図面枠.dat"), "frame");
    std::string path;
    ASSERT_TRUE(HomePath("DATA\\図面枠.dat", &path));
    EXPECT_TRUE(FileExists(path.c_str()));

    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tembrova\\Korvo\\Settings", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string value = std::string("図面") + '\0';
    ASSERT_EQ(RegSetValueEx(key, "last", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                            static_cast<DWORD>(value.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(fs::is_regular_file(root_ + u8"/設定/korvo/registry"));
}

TEST(ToNativePathTest, TurnsSeparatorsOnly) {
    EXPECT_EQ(ToNativePath("/home/u/korvo/TEMP\\SingleList.1ptdt"),
              "/home/u/korvo/TEMP/SingleList.1ptdt");
    EXPECT_EQ(ToNativePath("/h/korvo/DATA\\\x95\x5C\\a.dat"), "/h/korvo/DATA/\x95\x5C/a.dat");
    EXPECT_EQ(ToNativePath("/plain/path"), "/plain/path");
    EXPECT_EQ(ToNativePath(nullptr), "");
}

}  // namespace
