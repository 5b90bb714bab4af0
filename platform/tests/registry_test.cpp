/*
 * Checks the registry calls against the text file that stands behind them. Each test gets its own
 * folder, and environment variables set by the fixture send the settings file and the home folder
 * there. Values go in and out as raw bytes through Set and Query, while ReadText and WriteText
 * look at the file or replace it behind the registry's back. This shows that open handles follow
 * the file's present content, that a damaged file is reported and left alone, and that a refused
 * group of writes changes nothing.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/home.h"

namespace fs = std::filesystem;

namespace {

const char kSettingsKey[] = "Software\\TEMBROVA\\KORVO\\Settings";
// Holds the "_dir" value, which is answered from the home folder when nothing is stored.
const char kProductKey[] = "Software\\TEMBROVA\\KORVO\\5.0";

// mkdtemp replaces the X's in the string it is given, so the pattern must be writable, and it then
// holds the real name. An empty result means failure, which SetUp checks. An empty KORVO_TEST_TMP
// counts as not set.
std::string MakeTempFolder(const char* prefix) {
    const char* root = getenv("KORVO_TEST_TMP");
    fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
    fs::create_directories(base);
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) return "";
    return pattern;
}

// Reads in binary so that line ends can be compared exactly. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces the whole file. The stream is a temporary, so the text is written out and the file
// closed before the next statement. It makes no folder: a test that writes before any registry
// call has to create it first.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The bytes are exactly what is stored, so a string's closing zero is part of them where there is
// one.
struct Value {
    const char* name;
    DWORD type;
    std::string bytes;
};

// Every byte value once, among them zero, the line ends, the quote and the backslash.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// One value of each kind, with the bytes that a careless text format loses.
std::vector<Value> SampleValues() {
    // The path has a two-byte character whose second byte is a backslash, quotes, a line break and
    // a lone lead byte at the end: 20 bytes and a zero. The count is 0x12345678 with its low byte
    // first. The last two strings show that a missing closing zero is not added and that one in
    // the middle does not end the value. The value with the empty name is the key's default.
    return {
        {"path", REG_SZ, std::string("C:\\\x95\x5C\\\"quoted\"\nline\x81", 20) + '\0'},
        {"count", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
        {"pens", REG_BINARY, AllBytes()},
        {"empty", REG_BINARY, ""},
        {"", REG_SZ, std::string("default", 7) + '\0'},
        {"unterminated", REG_SZ, "abc"},
        {"inner zero", REG_SZ, std::string("a\0b\0", 4)},
    };
}

// Asks twice: first without a buffer for the size, then for the bytes. An empty value gives size
// 0, and the second call still gets a valid pointer, since the first element of an empty string is
// its terminator.
LONG Query(HKEY key, const char* name, DWORD* type, std::string* bytes) {
    DWORD size = 0;
    LONG result = RegQueryValueEx(key, name, nullptr, type, nullptr, &size);
    if (result != ERROR_SUCCESS) return result;
    bytes->assign(size, '\0');
    return RegQueryValueEx(key, name, nullptr, type, reinterpret_cast<BYTE*>(&(*bytes)[0]), &size);
}

// Passes the bytes as they are; a caller storing a string adds the closing zero itself.
LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
}

// How many of the sample values the settings fail to give back.
int CountMismatches(HKEY key) {
    // A value counts once whether it is missing, of another type or of other bytes.
    int mismatches = 0;
    for (const Value& v : SampleValues()) {
        DWORD type = 0;
        std::string bytes;
        if (Query(key, v.name, &type, &bytes) != ERROR_SUCCESS || type != v.type ||
            bytes != v.bytes)
            ++mismatches;
    }
    return mismatches;
}

// Sends all the folders the registry and the home lookup use into one temporary folder, so the
// settings of whoever runs the tests are not touched.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = MakeTempFolder("registry");
        ASSERT_FALSE(root_.empty());
        setenv("HOME", (root_ + "/user").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("KORVO_HOME", (root_ + "/home").c_str(), 1);
        setenv("KORVO_DEFAULTS_DIR", (root_ + "/defaults").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Follows from XDG_CONFIG_HOME as set above; the tests use it to reach the file directly.
    std::string SettingsFile() const { return root_ + "/config/korvo/registry"; }

    // Uses EXPECT because gtest's ASSERT returns without a value and cannot stand in a function
    // that returns one. On failure the key stays 0.
    HKEY CreateSettingsKey() {
        HKEY key = 0;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }

    std::string root_;
};

TEST_F(RegistryTest, ValuesSurviveAReopenAndReachAnotherProcess) {
    HKEY key = 0;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // The folder is new for this test, so the key cannot have been there.
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    for (const Value& v : SampleValues())
        ASSERT_EQ(Set(key, v.name, v.type, v.bytes), ERROR_SUCCESS) << v.name;
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Names compare without regard to case; parents exist.
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, "software\\tembrova\\korvo\\SETTINGS", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    EXPECT_EQ(CountMismatches(key), 0);
    DWORD type = 0;
    std::string bytes;
    // Value names are found without regard to case, as key names are.
    EXPECT_EQ(Query(key, "COUNT", &type, &bytes), ERROR_SUCCESS);
    RegCloseKey(key);
    // This key was never created by name; it came into being as a parent of the settings key.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\TEMBROVA", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(ReadText(SettingsFile()).rfind("KORVO-REGISTRY 1\n", 0), 0u)
        << "the settings are text";

    // The child inherits the environment and so the same settings file, but opens a key of its
    // own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HKEY own = 0;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_ALL_ACCESS, &own) != ERROR_SUCCESS)
            _exit(100);
        int mismatches = CountMismatches(own);
        if (Set(own, "from child", REG_SZ, std::string("hello", 5) + '\0') != ERROR_SUCCESS)
            _exit(101);
        // _exit ends the child at once, so it neither runs the fixture's TearDown, which would
        // delete the folder under the parent, nor the remaining tests. The code is the number of
        // mismatches, at most 7, so it cannot be confused with 100 for a failed open or 101 for a
        // failed write.
        _exit(mismatches);
    }
    int status = 0;
    // Waiting first makes sure the child's write is finished before the parent reads it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values the other process got wrong, or its failure code";

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "from child", &type, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(bytes, std::string("hello", 5) + '\0');
    EXPECT_EQ(CountMismatches(key), 0) << "the other process's write kept this one's values";
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueryHonoursTheBufferSize) {
    HKEY key = CreateSettingsKey();
    // Six letters and the zero make 7 bytes. A buffer of 6 would hold the letters but is still too
    // small.
    const std::string value = std::string("abcdef", 6) + '\0';
    ASSERT_EQ(Set(key, "text", REG_SZ, value), ERROR_SUCCESS);
    struct Case {
        DWORD bufferSize;
        LONG result;
    } cases[] = {{0, ERROR_MORE_DATA},
                 {4, ERROR_MORE_DATA},
                 {6, ERROR_MORE_DATA},
                 {7, ERROR_SUCCESS},
                 {16, ERROR_SUCCESS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        BYTE buffer[24];
        // The filler shows which bytes the call touched. After ERROR_MORE_DATA all 24 must still
        // hold it, and after success the 17 behind the value.
        memset(buffer, 0xEE, sizeof buffer);
        // The size goes in as the room available and comes back as the value's length, in the
        // failing cases too.
        DWORD size = c.bufferSize, type = 0;
        EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, &type, buffer, &size), c.result);
        EXPECT_EQ(size, 7u) << "the size needed, or the size given back";
        EXPECT_EQ(type, REG_SZ);
        size_t written = c.result == ERROR_SUCCESS ? 7 : 0;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), written), value.substr(0, written));
        for (size_t i = written; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
    }
    DWORD size = 0;
    // Without a buffer the call only reports the size and succeeds.
    EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    BYTE buffer[8];
    // A buffer without a size is refused, since its room is not known.
    EXPECT_EQ(RegQueryValueEx(key, "text", nullptr, nullptr, buffer, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueEx(key, "missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeleteAccessAndHandles) {
    HKEY key = CreateSettingsKey();
    // Four equal bytes, because a REG_DWORD must be exactly four long; the two bytes of "short"
    // below are refused.
    ASSERT_EQ(Set(key, "gone", REG_DWORD, std::string(4, '\1')), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, "kept", REG_DWORD, std::string(4, '\2')), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "GONE"), ERROR_SUCCESS);
    // Already deleted under its other spelling, so there is nothing left to delete.
    EXPECT_EQ(RegDeleteValue(key, "gone"), ERROR_FILE_NOT_FOUND);
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(Query(key, "gone", &type, &bytes), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Query(key, "kept", &type, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(Set(key, "short", REG_DWORD, "ab"), ERROR_INVALID_PARAMETER);

    HKEY reader = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &reader), ERROR_SUCCESS);
    // The rights belong to the handle, not the key: the key opened with full access still writes
    // the same value.
    EXPECT_EQ(Set(reader, "kept", REG_DWORD, std::string(4, '\3')), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(reader, "kept"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(reader), ERROR_SUCCESS);
    // A handle is good for one close; after that both closing it and reading through it are
    // refused.
    EXPECT_EQ(RegCloseKey(reader), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Query(reader, "kept", &type, &bytes), ERROR_INVALID_HANDLE);

    // A root can be used as a key directly, without opening it first.
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "on the root", REG_DWORD, std::string(4, '\4')),
              ERROR_SUCCESS);
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "on the root", &type, &bytes), ERROR_SUCCESS);

    HKEY missing = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND)
        << "the roots keep their keys apart";
    RegCloseKey(key);
}

TEST_F(RegistryTest, HomeFolderValueAnswersUnlessSet) {
    // Opens the key anew each time so that the present state is read. The two error texts lack the
    // closing zero of a stored string, so they cannot pass for a folder.
    auto homeValue = [] {
        HKEY key = 0;
        std::string bytes;
        DWORD type = 0;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::string("no key");
        LONG result = Query(key, "_dir", &type, &bytes);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS || type != REG_SZ) return std::string("no value");
        return bytes;
    };
    // Nothing has been stored, yet the key opens and the value is there: it is made from HomeDir.
    EXPECT_EQ(homeValue(), HomeDir() + '\0');
    // KORVO_HOME was set without a slash at its end; HomeDir adds it.
    EXPECT_EQ(HomeDir(), root_ + "/home/");

    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    ASSERT_EQ(Set(key, "_dir", REG_SZ, std::string("/opt/korvo/") + '\0'), ERROR_SUCCESS);
    EXPECT_EQ(homeValue(), std::string("/opt/korvo/") + '\0');
    // Deleting the stored value does not leave a gap: the home folder answers again.
    ASSERT_EQ(RegDeleteValue(key, "_dir"), ERROR_SUCCESS);
    EXPECT_EQ(homeValue(), HomeDir() + '\0');
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFileIsRefusedAndKept) {
    // This one handle stays open through all the damage below, so each call has to look at the
    // file again instead of relying on what it read before.
    HKEY key = CreateSettingsKey();
    ASSERT_EQ(Set(key, "count", REG_DWORD, std::string(4, '\7')), ERROR_SUCCESS);
    // An intact copy, used to make the cut-off case and to repair the file at the end.
    const std::string good = ReadText(SettingsFile());
    const std::string header = "KORVO-REGISTRY 1\n";
    const std::string section = "[HKEY_CURRENT_USER\\Software\\TEMBROVA\\KORVO\\Settings]\n";
    // After the first two rows come a dword with seven digits, an unknown escape, a value before
    // its key, the same name twice in different case, text after END and an empty file. Each must
    // be refused as a whole.
    const std::string damaged[] = {
        "\x01\x02 not a settings file",
        good.substr(0, good.size() - 4),  // cut before END
        header + section + "\"count\"=dword:0000000\nEND\n",
        header + section + "\"count\"=sz:\"bad \\q escape\"\nEND\n",
        header + "\"count\"=dword:00000007\n" + section + "END\n",
        header + section + "\"count\"=dword:00000007\n\"COUNT\"=dword:00000007\nEND\n",
        header + section + "\"count\"=dword:00000007\nEND\nleft over\n",
        "",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        WriteText(SettingsFile(), text);
        DWORD type = 0;
        std::string bytes;
        EXPECT_EQ(Query(key, "count", &type, &bytes), ERROR_BADDB) << "a value the file may hold is not missing";
        EXPECT_NE(RegistryDamage(), "");
        // Writing is refused as well, because a save would replace what can still be rescued from
        // the file.
        EXPECT_EQ(Set(key, "count", REG_DWORD, std::string(4, '\1')), ERROR_BADDB);
        EXPECT_EQ(RegDeleteValue(key, "count"), ERROR_BADDB);
        EXPECT_EQ(ReadText(SettingsFile()), text) << "a damaged file must be kept as it is";
    }
    HKEY product = 0;
    // The product key is answered without the settings file, so the program can find its home
    // folder even now.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &product), ERROR_SUCCESS)
        << "the home folder is still found";
    RegCloseKey(product);

    // No handle is reopened: the old one works as soon as the file can be read.
    WriteText(SettingsFile(), good);
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(Query(key, "count", &type, &bytes), ERROR_SUCCESS)
        << "the repaired file is read again";
    RegCloseKey(key);
}

// A damaged file is told with its name, the line and the reason.
TEST_F(RegistryTest, ADamagedFileIsToldWithItsLineAndReason) {
    // No registry call has saved anything yet, so the folder has to be made before the file is
    // written.
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    const std::string header = "KORVO-REGISTRY 1\n";
    const std::string section = "[HKEY_LOCAL_MACHINE\\Software\\TEMBROVA\\KORVO\\5.0\\plotdrv]\n";
    struct Case {
        std::string text;
        const char* told;  // the line and the start of the reason
    };
    const Case cases[] = {
        {"", "1 行目: ファイルが空です"},
        {"\"COM1\"=sz:\"/dev/ttyUSB0\"\n", "1 行目: 値の行がキーの行より前にあります"},
        {section + "COM1=/dev/ttyUSB0\n", "2 行目: 値の行を読めません"},
        {section + "\"COM1\"=sz:\"/dev/ttyUSB0\"\n" + section, "3 行目: 同じキーが二度あります"},
        {"[Software\\plotdrv]\n", "1 行目: キーの行を読めません"},
        {header + section + "\"COM1\"=sz:\"/dev/ttyUSB0\"\n", "4 行目: END の行がありません"},
        {header + section + "END\n\"COM1\"=sz:\"/dev/ttyUSB0\"\n", "4 行目: END の後に行があります"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteText(SettingsFile(), c.text);
        const std::string told = RegistryDamage();
        // The message has to begin with the file's path; only the line and the reason differ from
        // row to row.
        EXPECT_EQ(told.rfind("設定ファイル " + SettingsFile() + " の ", 0), 0u) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
    }
    WriteText(SettingsFile(), header + section + "END\n");
    // A file with a key and no values is in order, and the damage told before is gone.
    EXPECT_EQ(RegistryDamage(), "");
}

// A file written by hand, without the first line and END, and with a string
// as the desktop's registry editor writes it, is read; the next change
// saves it in the program's own form.
TEST_F(RegistryTest, AFileWrittenByHandIsRead) {
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    // The lines end in CR LF, and COM2 has its string without the "sz:" mark.
    WriteText(SettingsFile(), "[HKEY_LOCAL_MACHINE\\Software\\TEMBROVA\\KORVO\\5.0\\plotdrv]\r\n"
                              "\"COM1\"=sz:\"/dev/ttyUSB0\"\r\n\"COM2\"=\"/dev/ttyUSB1\"\r\n");
    EXPECT_EQ(RegistryDamage(), "");
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0\\plotdrv", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    for (const auto& [name, device] : {std::pair{"COM1", "/dev/ttyUSB0"}, std::pair{"COM2", "/dev/ttyUSB1"}}) {
        DWORD type = 0;
        std::string bytes;
        EXPECT_EQ(Query(key, name, &type, &bytes), ERROR_SUCCESS) << name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        // The file's text has no closing zero; the reader adds one to each string.
        EXPECT_EQ(bytes, std::string(device) + '\0');
    }
    // The first change rewrites the whole file, so the header appears and COM2 gets its mark
    // although only COM3 was set.
    ASSERT_EQ(Set(key, "COM3", REG_SZ, std::string("spool") + '\0'), ERROR_SUCCESS);
    const std::string saved = ReadText(SettingsFile());
    EXPECT_EQ(saved.rfind("KORVO-REGISTRY 1\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\"COM2\"=sz:\"/dev/ttyUSB1\""), std::string::npos) << saved;
    RegCloseKey(key);
}

// Values set together land in one save, into keys made as needed under
// either root; one refused write leaves the file as it was. Deleted
// together, the ones named go.
TEST_F(RegistryTest, ValuesSetOrDeletedTogether) {
    const std::string dir = std::string("/opt/korvo") + '\0';
    const std::string level = std::string("4d") + '\0';
    const std::string count(4, '\7');
    // The entry only points at the caller's bytes, so the strings must live until the call is
    // over. That is why they are named variables and not temporaries.
    const auto write = [](HKEY root, const char* sub, const char* name, DWORD type, const std::string& bytes) {
        return RegValueWrite{root, sub, name, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())};
    };
    // None of these keys has been created, and they lie under both roots.
    const RegValueWrite together[] = {write(HKEY_CURRENT_USER, kProductKey, "_dir", REG_SZ, dir),
                                      write(HKEY_LOCAL_MACHINE, kProductKey, "_SP", REG_SZ, level),
                                      write(HKEY_CURRENT_USER, kSettingsKey, "count", REG_DWORD, count)};
    ASSERT_EQ(RegSetValues(together, 3), ERROR_SUCCESS);
    struct Expected {
        HKEY root;
        const char* sub;
        const char* name;
        DWORD type;
        std::string bytes;
    };
    // Two names are asked for in another case than they were written in.
    for (const Expected& e : {Expected{HKEY_CURRENT_USER, kProductKey, "_DIR", REG_SZ, dir},
                              Expected{HKEY_LOCAL_MACHINE, kProductKey, "_sp", REG_SZ, level},
                              Expected{HKEY_CURRENT_USER, kSettingsKey, "count", REG_DWORD, count}}) {
        SCOPED_TRACE(e.name);
        HKEY key = 0;
        ASSERT_EQ(RegOpenKeyEx(e.root, e.sub, 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD type = 0;
        std::string bytes;
        EXPECT_EQ(Query(key, e.name, &type, &bytes), ERROR_SUCCESS);
        EXPECT_EQ(type, e.type);
        EXPECT_EQ(bytes, e.bytes);
        RegCloseKey(key);
    }

    const std::string before = ReadText(SettingsFile());
    // One byte short of a REG_DWORD.
    const std::string shortDword(3, '\1');
    // The first entry is valid and comes before the bad one, so writing entry by entry would
    // already have changed "_dir".
    const RegValueWrite oneBad[] = {write(HKEY_CURRENT_USER, kProductKey, "_dir", REG_SZ, level),
                                    write(HKEY_CURRENT_USER, kSettingsKey, "count", REG_DWORD, shortDword)};
    EXPECT_EQ(RegSetValues(oneBad, 2), ERROR_INVALID_PARAMETER);
    const RegValueWrite badHandle[] = {write(HKEY_CURRENT_USER, kProductKey, "_dir", REG_SZ, level),
                                       write(12345, nullptr, "x", REG_SZ, level)};
    // Here the fault is a root that is no open handle. The valid entry before it must not be
    // written either.
    EXPECT_EQ(RegSetValues(badHandle, 2), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadText(SettingsFile()), before) << "a refused set must change nothing";

    // Deleted together: those there go, one that is not there is no fault.
    const RegValueName names[] = {{HKEY_CURRENT_USER, kProductKey, "_dir"},
                                  {HKEY_LOCAL_MACHINE, kProductKey, "_SP"},
                                  {HKEY_LOCAL_MACHINE, kProductKey, "never set"}};
    ASSERT_EQ(RegDeleteValues(names, 3), ERROR_SUCCESS);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY key = 0;
        // The key still opens: deleting its values does not delete the key.
        ASSERT_EQ(RegOpenKeyEx(root, kProductKey, 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD type = 0;
        std::string bytes;
        // Each root is asked for the value that was set under it, as the two hold different names.
        EXPECT_EQ(Query(key, root == HKEY_CURRENT_USER ? "_dir" : "_SP", &type, &bytes), ERROR_FILE_NOT_FOUND);
        RegCloseKey(key);
    }
    HKEY settings = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &settings), ERROR_SUCCESS);
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(Query(settings, "count", &type, &bytes), ERROR_SUCCESS) << "a value not named stays";
    RegCloseKey(settings);
}

}  // namespace
