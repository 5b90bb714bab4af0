// The settings the print manager starts with, from a home folder of its own
// holding no files, sound files, or damaged ones.
#include "settings_load.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "homefiles/init_param_file.h"
#include "homefiles/plotter_pen_file.h"
#include "homefiles/print_settings_file.h"
#include "zeminfo/defaults.h"

namespace {

// Gives each test a temporary folder and points KORVO_HOME and KORVO_DEFAULTS_DIR into it before
// anything is loaded, so LoadSettings meets just the files that the test has put there.
class PrintSettingsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/settings.XXXXXX";
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards
        // and is copied only then.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // No defaults are copied in: DATA holds what the case puts there.
        ASSERT_EQ(mkdir((root_ + "/defaults").c_str(), 0700), 0);
        setenv("KORVO_DEFAULTS_DIR", (root_ + "/defaults").c_str(), 1);
        setenv("KORVO_HOME", (root_ + "/home").c_str(), 1);
    }
    void Put(const char* name, const std::string& bytes) {
        const std::string path = print_settings::HomeFile(name);
        ASSERT_FALSE(path.empty());
        // Binary and exact, since a byte more or less makes a file damaged here. The temporary
        // stream closes at the end of the statement, so the file is complete before the next load.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes of a record as they lie in memory, both for writing files and for comparing whole
    // records at once; meant for plain structures without pointers.
    template <typename T>
    static std::string Bytes(const T& value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    }

    std::string root_;
};

// The table's widths are compared after narrowing to float, the type of the plotter record.
void ExpectDefaultLineWidths(const IO_PARA& plotter) {
    const DefaultTableParts table = DefaultTable();
    for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
        EXPECT_FLOAT_EQ(plotter.line_widths[i], static_cast<float>(table.line_width[i])) << i;
    }
}

TEST_F(PrintSettingsLoad, WithoutFilesThePlotterDriverAndZeroSettings) {
    PrintSettings settings;
    LoadSettings(&settings);
    EXPECT_EQ(settings.driver, kDriverPlotter);
    IO_PARA zeros{};
    // The line widths are the one part not left at zero. Copying them over lets all the other
    // bytes be compared in one go; the widths have their own check after it.
    std::memcpy(zeros.line_widths, settings.plotter.line_widths, sizeof zeros.line_widths);
    EXPECT_EQ(Bytes(settings.plotter), Bytes(zeros));
    ExpectDefaultLineWidths(settings.plotter);
    EXPECT_EQ(Bytes(settings.windows), Bytes(B_WINDRV{}));
}

TEST_F(PrintSettingsLoad, SoundFilesAreTakenAndTheLineWidthsFollowTheDrawingDefaults) {
    // The length is given because the string would otherwise end at its first NUL; the file needs
    // all four bytes.
    Put(print_settings::kDriverFile, std::string("\x58\0\0\0", 4));
    IO_PARA plotter = plotter_settings::DefaultRecord();
    plotter.x_offset = 12;
    plotter.line_widths[3] = 9.0f;  // not what the printer uses: the drawing defaults' are
    Put(plotter_settings::kFile, Bytes(plotter));
    B_WINDRV windows{};
    std::strcpy(windows.color_scheme, kSchemeColour);
    std::strcpy(windows.precision, "0.01 mm");
    windows.y_offset = -4;
    Put(print_settings::kWinDriverFile, Bytes(windows));
    init_param::Image defaults;
    // Slot i gets 0.05 * (i + 1), so slot 3 must come out as 0.2 and not as the 9.0 of the plotter
    // file.
    for (int i = 0; i < kLineWidthCount; ++i) defaults.line_width[i] = 0.05 * (i + 1);
    ASSERT_TRUE(init_param::Write(init_param::HomePath(), defaults));

    PrintSettings settings;
    LoadSettings(&settings);
    EXPECT_EQ(settings.driver, kDriverWindows);
    EXPECT_EQ(+settings.plotter.x_offset, 12);
    EXPECT_STREQ(settings.plotter.hpgl_type, plotter.hpgl_type);
    for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
        EXPECT_FLOAT_EQ(settings.plotter.line_widths[i], static_cast<float>(0.05 * (i + 1))) << i;
    }
    EXPECT_EQ(Bytes(settings.windows), Bytes(windows));
}

TEST_F(PrintSettingsLoad, DamagedFilesLeaveEverySettingAsItWas) {
    // The driver file has one byte too many, the plotter file is cut off at 393 bytes, the Windows
    // file gets an extra x and the defaults are five characters. Each must be refused whole, with
    // nothing of it taken over.
    Put(print_settings::kDriverFile, std::string("\x58\0\0\0\0", 5));
    Put(plotter_settings::kFile, Bytes(plotter_settings::DefaultRecord()).substr(0, 393));
    B_WINDRV windows{};
    std::strcpy(windows.precision, "0.01 mm");
    Put(print_settings::kWinDriverFile, Bytes(windows) + "x");
    Put(init_param::kFileName, "short");

    PrintSettings settings;
    LoadSettings(&settings);
    EXPECT_EQ(settings.driver, kDriverPlotter);
    EXPECT_EQ(+settings.plotter.connection, 0);
    EXPECT_EQ(settings.plotter.hpgl_type[0], '\0');
    ExpectDefaultLineWidths(settings.plotter);
    EXPECT_EQ(Bytes(settings.windows), Bytes(B_WINDRV{}));
}

// One width of init_param.dat that no pen can draw (not a number, beyond
// what the record's float holds, below 0) costs only its own slot, which
// takes the default, and the notice names the file and the width.
TEST_F(PrintSettingsLoad, AnUnusableLineWidthTakesItsDefaultAndIsSaidWithItsFileAndSlot) {
    // A sound plotter file, so that Sound can hold at the end and the width is the one thing to
    // complain about.
    Put(plotter_settings::kFile, Bytes(plotter_settings::DefaultRecord()));
    const DefaultTableParts table = DefaultTable();
    struct Case {
        const char* what;
        double width;
    };
    // 1e300 is a valid double, but a float ends near 3.4e38.
    const Case cases[] = {{"not a number", std::nan("")}, {"1e300", 1e300}, {"below 0", -0.5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        init_param::Image defaults;
        for (int i = 0; i < kLineWidthCount; ++i) defaults.line_width[i] = 0.05 * (i + 1);
        // Index 2 is width 3 in the notice, which counts from 1. The neighbour at index 3 must
        // still be 0.05 * 4 = 0.2.
        defaults.line_width[2] = k.width;
        ASSERT_TRUE(init_param::Write(init_param::HomePath(), defaults));
        PrintSettings settings;
        LoadSettings(&settings);
        EXPECT_FLOAT_EQ(settings.plotter.line_widths[2], static_cast<float>(table.line_width[2]));
        EXPECT_FLOAT_EQ(settings.plotter.line_widths[3], 0.2f);
        EXPECT_TRUE(plotter_settings::Sound(settings.plotter));
        EXPECT_NE(settings.notice.find(init_param::HomePath()), std::string::npos) << settings.notice;
        EXPECT_NE(settings.notice.find("線幅 3 "), std::string::npos) << settings.notice;
    }
    // A sound file says nothing.
    init_param::Image sound;
    for (int i = 0; i < kLineWidthCount; ++i) sound.line_width[i] = 0.1;
    ASSERT_TRUE(init_param::Write(init_param::HomePath(), sound));
    PrintSettings settings;
    LoadSettings(&settings);
    EXPECT_EQ(settings.notice, "");
}

// One width of IOPARA.DAT no pen can draw lets the plot go on with the
// rest of the user's plotter settings, and is said naming the file; a file
// damaged elsewhere is said too, not passed over.
TEST_F(PrintSettingsLoad, AnUnusableWidthOfThePlotterFileLetsThePlotGoOnAndIsSaid) {
    IO_PARA plotter = plotter_settings::DefaultRecord();
    plotter.x_offset = 12;
    // Index 4, named as width 5 in the notice. The slot falls back to 0.25 while x_offset 12 from
    // the same file is kept.
    plotter.colour_widths[4] = std::numeric_limits<float>::quiet_NaN();
    Put(plotter_settings::kFile, Bytes(plotter));
    PrintSettings settings;
    LoadSettings(&settings);
    EXPECT_TRUE(plotter_settings::Sound(settings.plotter));
    EXPECT_EQ(+settings.plotter.x_offset, 12);
    EXPECT_FLOAT_EQ(settings.plotter.colour_widths[4], 0.25f);
    EXPECT_NE(settings.notice.find(plotter_settings::HomeFile() + " の色別の線幅 5 "), std::string::npos) << settings.notice;

    // The width is made good first, so that the unit of 0 is the one thing wrong. Unlike a bad
    // width it costs the whole file: x_offset comes back as 0, not 12.
    plotter.colour_widths[4] = 0.3f;
    plotter.plotter_unit = 0;
    Put(plotter_settings::kFile, Bytes(plotter));
    PrintSettings refused;
    LoadSettings(&refused);
    EXPECT_EQ(+refused.plotter.x_offset, 0);
    EXPECT_NE(refused.notice.find(plotter_settings::HomeFile() + " の出力単位が壊れています。"), std::string::npos)
        << refused.notice;
}

}  // namespace
