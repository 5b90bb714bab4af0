// The print manager's driver choice and Windows driver settings on disk:
// only files of the record's exact size are taken, unended texts read as
// empty, a refused file keeps the caller's record, writes are whole and say
// why they failed.
#include "homefiles/print_settings_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "listcommon/test_drawing.h"

namespace print_settings_file_test {

namespace {

std::string Folder() { return listcommon::testing::TestFolder("print_settings_file"); }

// Reads in binary mode, so the string holds the file's bytes exactly as stored. A file that cannot
// be opened gives an empty string; the tests here compare against non-empty contents, so a missing
// file still fails them.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned and read. Truncation lets a short case follow a longer one under the
    // same name without leaving its tail.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The object's memory image, all sizeof value bytes, padding included. It is meaningful only for
// plain records without pointers.
template <typename T>
std::string Bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Settings whose texts carry bytes behind their terminators, so a reader
// that rebuilt the texts instead of keeping the record shows.
B_WINDRV Patterned() {
    B_WINDRV record{};
    // The fill must come before the texts: each strcpy then writes its text and one zero byte, and
    // 0x5A stays in the rest of the field.
    std::memset(&record, 0x5A, sizeof record);
    std::strcpy(record.color_scheme, kSchemeColour);
    std::strcpy(record.precision, "0.001 inch");
    record.x_offset = -15;
    record.y_offset = 7;
    return record;
}

TEST(DriverFile, OnlyFourBytesNamingADriverAreTaken) {
    struct Case {
        const char* name;
        std::string bytes;
        print_settings::Read read;
        int32_t driver;
    };
    // The lengths are passed explicitly because a literal alone would end at its first zero byte,
    // giving one byte instead of four. The lowest byte comes first: 0x58 is 88 and 0x63 is 99,
    // while the big-endian case reads as 0x58000000, which is no driver.
    const Case cases[] = {
        {"windows", std::string("\x58\0\0\0", 4), print_settings::Read::kRead, 88},
        {"plotter", std::string("\x63\0\0\0", 4), print_settings::Read::kRead, 99},
        {"empty", "", print_settings::Read::kDamaged, 1},
        {"short", std::string("\x58\0\0", 3), print_settings::Read::kDamaged, 1},
        {"long", std::string("\x58\0\0\0\0", 5), print_settings::Read::kDamaged, 1},
        {"neither driver", std::string("\x4d\0\0\0", 4), print_settings::Read::kDamaged, 1},
        {"88 big-endian", std::string("\0\0\0\x58", 4), print_settings::Read::kDamaged, 1},
    };
    for (const Case& c : cases) {
        // Starts at 1, which is neither driver, so a refused file that still wrote to the caller's
        // variable would show.
        int32_t driver = 1;
        EXPECT_EQ(print_settings::ReadDriver(Put("prt_drive.dat", c.bytes), &driver), c.read) << c.name;
        EXPECT_EQ(driver, c.driver) << c.name;
    }
    // A file that is not there is told apart from a damaged one, and it too leaves the caller's
    // value alone.
    int32_t driver = 1;
    EXPECT_EQ(print_settings::ReadDriver(Folder() + "/none.dat", &driver), print_settings::Read::kMissing);
    EXPECT_EQ(driver, 1);
}

TEST(DriverFile, EachChoiceIsWrittenAsItsFourBytes) {
    const std::string path = Folder() + "/prt_drive.dat";
    ASSERT_TRUE(print_settings::WriteDriver(path, kDriverWindows).ok);
    EXPECT_EQ(Slurp(path), std::string("\x58\0\0\0", 4));
    // The second write goes over the first file, so exactly four bytes afterwards also shows that
    // the old contents were replaced, not added to.
    ASSERT_TRUE(print_settings::WriteDriver(path, kDriverPlotter).ok);
    EXPECT_EQ(Slurp(path), std::string("\x63\0\0\0", 4));
}

TEST(WinDriverFile, OnlyTheExactRecordIsTakenAndUnendedTextsReadEmpty) {
    const B_WINDRV good = Patterned();
    B_WINDRV noSchemeEnd = good;
    // Filling the whole field leaves no zero byte in it, which is what makes the text unended.
    std::memset(noSchemeEnd.color_scheme, 'c', sizeof noSchemeEnd.color_scheme);
    B_WINDRV noPrecisionEnd = good;
    std::memset(noPrecisionEnd.precision, 'p', sizeof noPrecisionEnd.precision);
    // What the caller holds before each read. Its precision and x offset differ from those in
    // `good`, so the refused cases can be told from the accepted ones by these values.
    B_WINDRV before{};
    std::strcpy(before.precision, "0.1 mm");
    before.x_offset = 3;

    struct Case {
        const char* name;
        std::string bytes;
        print_settings::Read read;
        std::string scheme;
        std::string precision;
        int32_t x;
    };
    const Case cases[] = {
        {"exact", Bytes(good), print_settings::Read::kRead, kSchemeColour, "0.001 inch", -15},
        {"scheme without its end", Bytes(noSchemeEnd), print_settings::Read::kRead, "", "0.001 inch", -15},
        {"precision without its end", Bytes(noPrecisionEnd), print_settings::Read::kRead, kSchemeColour, "", -15},
        {"short", Bytes(good).substr(0, 207), print_settings::Read::kDamaged, "", "0.1 mm", 3},
        {"long", Bytes(good) + "x", print_settings::Read::kDamaged, "", "0.1 mm", 3},
        {"empty", "", print_settings::Read::kDamaged, "", "0.1 mm", 3},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so nothing read by one case can satisfy the next.
        B_WINDRV record = before;
        EXPECT_EQ(print_settings::ReadWinDriver(Put("WINDRV.DAT", c.bytes), &record), c.read) << c.name;
        EXPECT_EQ(std::string(record.color_scheme), c.scheme) << c.name;
        EXPECT_EQ(std::string(record.precision), c.precision) << c.name;
        // Unary plus yields a temporary value, so the macro binds its reference to that and not to
        // the record's own member.
        EXPECT_EQ(+record.x_offset, c.x) << c.name;
    }
}

TEST(WinDriverFile, ARecordReadsBackByteForByte) {
    const std::string path = Folder() + "/WINDRV.DAT";
    const B_WINDRV record = Patterned();
    ASSERT_TRUE(print_settings::WriteWinDriver(path, record).ok);
    EXPECT_EQ(Slurp(path), Bytes(record));
    B_WINDRV read{};
    ASSERT_EQ(print_settings::ReadWinDriver(path, &read), print_settings::Read::kRead);
    EXPECT_EQ(Bytes(read), Bytes(record));  // the bytes behind the texts too
    // Pins the x offset to byte 200 of the file. A moved field would still survive the round trip
    // above, but not this check.
    EXPECT_EQ(Slurp(path).substr(200, 4), std::string("\xf1\xff\xff\xff", 4));  // -15, little-endian
}

TEST(SettingsWrite, AFolderThatCannotHoldTheFileIsSaidWithItsCause) {
    // A file where the DATA folder should be.
    const std::string data = Put("DATA", "not a folder");
    const print_settings::Written driver = print_settings::WriteDriver(data + "/prt_drive.dat", kDriverWindows);
    const print_settings::Written windrv = print_settings::WriteWinDriver(data + "/WINDRV.DAT", Patterned());
    for (const print_settings::Written& written : {driver, windrv}) {
        EXPECT_FALSE(written.ok);
        EXPECT_FALSE(written.cause.empty());
    }
    // The file standing in the folder's place must come through both failed writes unchanged.
    EXPECT_EQ(Slurp(data), "not a folder");
    const std::string text = print_settings::WriteFailureText(print_settings::kDriverFile, driver);
    EXPECT_NE(text.find("prt_drive.dat"), std::string::npos);
    // Searching for an empty text would succeed at once; the check above that the cause is not
    // empty gives this one its meaning.
    EXPECT_NE(text.find(driver.cause), std::string::npos);
}

}  // namespace

namespace {

// The files a new home's DATA is given.
TEST(NewHomeSettings, TheGeneratedFilesHoldThePlotterDriverAndColourAtATenthOfAMillimetre) {
    // The folder comes from a macro set outside the code, and nothing is written there: the files
    // must exist before the test runs. If the driver file is absent, Slurp gives an empty string
    // and the first check fails.
    const std::string folder = KORVO_DEFAULTS_BUILD_DIR;
    EXPECT_EQ(Slurp(folder + "/prt_drive.dat"), std::string("\x63\0\0\0", 4));
    B_WINDRV record{};
    ASSERT_EQ(print_settings::ReadWinDriver(folder + "/WINDRV.DAT", &record), print_settings::Read::kRead);
    EXPECT_STREQ(record.color_scheme, kSchemeColour);
    EXPECT_STREQ(record.precision, "0.1 mm");
    EXPECT_EQ(+record.x_offset, 0);
    EXPECT_EQ(+record.y_offset, 0);
}

}  // namespace

}  // namespace print_settings_file_test
