// "DATA\IOPARA.DAT": the new home's record byte for byte (the plot manager
// reads the same bytes), a round trip, damaged and short files refused with
// the caller's record kept, writes that cannot be done, and the palette
// numbering of the per-colour fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "homefiles/plotter_pen_file.h"

namespace plotter_pen_file_test {

namespace {

std::string Folder() { return listcommon::testing::TestFolder("plotter_pen_file"); }

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads raw bytes, with no whitespace skipped. A file that cannot be opened gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = Folder() + "/" + name;
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before a test opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The comparison covers the whole object, including the bytes behind the end of a text, which
// comparing field by field would miss.
std::string BytesOf(const IO_PARA& record) { return std::string(reinterpret_cast<const char*>(&record), sizeof record); }

template <typename T>
std::string Raw(T value) {
    // The bytes come in the machine's own order, the same as in the record that Write puts out
    // unchanged.
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string Hex(const std::string& hex) {
    std::string bytes;
    // Each pair of digits gives one byte, so "8267" becomes 0x82 0x67. A single digit left at the
    // end is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Every field holding its own pattern, so a shifted field shows.
IO_PARA Patterned() {
    // Bytes that are not assigned below are zero, so two calls give identical records and can be
    // compared as bytes.
    IO_PARA record{};
    record.serial_port = plotter_settings::kCom3;
    record.baud_rate = plotter_settings::kBaud57600;
    record.parity = plotter_settings::kParityOdd;
    record.data_length = plotter_settings::kData7Bits;
    record.stop_bits = plotter_settings::kStop2Bits;
    // Line pens run from 100 to 116 and colour pens from 200 to 219, so the two ranges cannot be
    // taken for each other.
    for (int i = 0; i < 17; ++i) record.line_pens[i] = 100 + i;
    record.plotter_unit = 0.1;
    std::strcpy(record.hpgl_type, "ＲＰ－ＧＬⅢ");
    std::memset(record.hpgl_type + std::strlen(record.hpgl_type) + 1, 'h', 2);  // bytes after the end are carried
    std::strcpy(record.origin, "用紙中央");
    // The values run from -1.0 at index 0 over 0.0 at index 2 to 7.0 at index 16. They are exact
    // in binary, as are the eighths used for the colours.
    for (int i = 0; i < 17; ++i) record.line_widths[i] = 0.5f * static_cast<float>(i) - 1.0f;  // zero and negatives too
    record.width_mode = plotter_settings::kFollowColour;
    for (int i = 0; i < 20; ++i) {
        record.colour_widths[i] = 0.125f * static_cast<float>(i);
        record.colour_pens[i] = 200 + i;
    }
    record.connection = plotter_settings::kRs232c;
    record.x_offset = -12;
    record.y_offset = 34;
    return record;
}

TEST(PlotterPenFile, TheNewHomesRecordByteForByte) {
    // The expected bytes are put together from plain values and not from an IO_PARA, so a change
    // in the record's layout fails here instead of changing both sides alike.
    std::string expected;
    // Running offsets: five choices take 20 bytes, 17 pens reach 88, the unit 96, the type 126,
    // the origin 150, 17 line widths 218, the mode 222, 20 colour widths 302, 20 colour pens 382,
    // and three last integers 394. The other tests use these offsets.
    expected += Raw<int32_t>(300) + Raw<int32_t>(390) + Raw<int32_t>(420) + Raw<int32_t>(440) + Raw<int32_t>(450);
    // Index 15 is the text slot with pen 1; the slots 10 to 14 and 16 have no pen.
    const int32_t pens[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 1, 0};
    for (int32_t pen : pens) expected += Raw(pen);
    expected += Raw(0.025);
    std::string type = Hex("8267826f817c8266826b815e825181698281816a");  // ＨＰ－ＧＬ／２（ａ）
    // The padding is part of the expectation: the rest of a text field must be zero.
    type.resize(30, '\0');
    std::string origin = Hex("97708e868db689ba");  // 用紙左下
    origin.resize(24, '\0');
    expected += type + origin;
    const double widths[17] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 2.8, 0.25, 0.25, 0.25, 0.25, 0.25, 0.18, 0.25};
    // The widths are narrowed from double to float just as DefaultRecord does it, so the rounding
    // is the same on both sides.
    for (double width : widths) expected += Raw(static_cast<float>(width));
    expected += Raw<int32_t>(0);
    // Sixteen of the twenty colour slots belong to the palette, and the last four stay zero.
    for (int k = 0; k < 20; ++k) expected += Raw(k < 16 ? 0.25f : 0.0f);
    for (int k = 0; k < 20; ++k) expected += Raw<int32_t>(k < 16 ? k + 1 : 0);
    expected += Raw<int32_t>(30) + Raw<int32_t>(0) + Raw<int32_t>(0);
    ASSERT_EQ(expected.size(), 394u);

    const IO_PARA record = plotter_settings::DefaultRecord();
    EXPECT_EQ(BytesOf(record), expected);
    const std::string path = Folder() + "/IOPARA.DAT";
    // A file left by an earlier run would hide whether Write can create one, so it is removed
    // first.
    std::remove(path.c_str());
    ASSERT_EQ(plotter_settings::Write(path, record, true), PlotterFileWrite::kWritten);
    EXPECT_EQ(Slurp(path), expected);
    EXPECT_TRUE(plotter_settings::Sound(record));
}

TEST(PlotterPenFile, ARecordComesBackAsWritten) {
    // The file has to exist already, because the Write below is called without `create`.
    const std::string path = WriteBytes("round.dat", BytesOf(plotter_settings::DefaultRecord()));
    ASSERT_EQ(plotter_settings::Write(path, Patterned()), PlotterFileWrite::kWritten);
    EXPECT_EQ(Slurp(path), BytesOf(Patterned()));
    IO_PARA read{};
    ASSERT_EQ(plotter_settings::Read(path, &read), PlotterFileRead::kRead);
    EXPECT_EQ(BytesOf(read), BytesOf(Patterned()));
    const std::string layout = BytesOf(read);
    // The values are also looked up at fixed offsets: equal bytes after a round trip would not
    // show a field that had moved in writing and reading alike.
    EXPECT_EQ(layout.substr(382, 12), Raw<int32_t>(20) + Raw<int32_t>(-12) + Raw<int32_t>(34));
    // At 218 stands the width mode and at 302 the pen of the first colour, right behind the twenty
    // colour widths.
    EXPECT_EQ(layout.substr(218, 4), Raw<int32_t>(1));
    EXPECT_EQ(layout.substr(302, 4), Raw<int32_t>(200));
}

// Files that may not be used, and a missing one: the caller's record stays.
TEST(PlotterPenFile, RefusesShortLongAndDamagedFilesKeepingTheRecord) {
    const std::string sound = BytesOf(Patterned());
    // Replaces as many bytes as it is given, so the file keeps its 394 bytes and is judged by the
    // changed field and not by its size.
    auto with = [&](size_t offset, const std::string& bytes) {
        std::string changed = sound;
        changed.replace(offset, bytes.size(), bytes);
        return changed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Several rows come in pairs on either side of a limit: 30 letters fill the HP-GL field
    // without an end, 29 and a zero are accepted. The width faults sit in the last slots, 150 + 4
    // * 16 = 214 and 222 + 4 * 19 = 298, which shows that the check reaches the end of both
    // fields.
    const struct {
        const char* name;
        std::string bytes;
        PlotterFileRead result;
    } cases[] = {
        {"sound", sound, PlotterFileRead::kRead},
        {"empty", "", PlotterFileRead::kDamaged},
        {"one byte short", sound.substr(0, 393), PlotterFileRead::kDamaged},
        {"one byte over", sound + "x", PlotterFileRead::kDamaged},
        {"HP-GL type without its end", with(96, std::string(30, 'A')), PlotterFileRead::kDamaged},
        {"HP-GL type of 29 bytes", with(96, std::string(29, 'A') + '\0'), PlotterFileRead::kRead},
        {"origin without its end", with(126, std::string(24, 'A')), PlotterFileRead::kDamaged},
        {"width mode 2", with(218, Raw<int32_t>(2)), PlotterFileRead::kDamaged},
        {"width mode -1", with(218, Raw<int32_t>(-1)), PlotterFileRead::kDamaged},
        {"width mode 0", with(218, Raw<int32_t>(0)), PlotterFileRead::kRead},
        {"plotter unit 0", with(88, Raw(0.0)), PlotterFileRead::kDamaged},
        {"negative plotter unit", with(88, Raw(-0.025)), PlotterFileRead::kDamaged},
        {"plotter unit NaN", with(88, Raw(std::nan(""))), PlotterFileRead::kDamaged},
        {"line width NaN", with(150 + 4 * 16, Raw(nan)), PlotterFileRead::kDamaged},
        {"colour width infinite", with(222 + 4 * 19, Raw(inf)), PlotterFileRead::kDamaged},
        {"a negative width as typed", with(150, Raw(-3.0f)), PlotterFileRead::kRead},
        {"any pen and choice", with(0, Raw<int32_t>(-7)), PlotterFileRead::kRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default record, which differs from the patterned one, so a
        // record that was filled in spite of a refusal is noticed.
        IO_PARA record = plotter_settings::DefaultRecord();
        EXPECT_EQ(plotter_settings::Read(WriteBytes("case.dat", c.bytes), &record), c.result);
        // An accepted file must arrive byte for byte, including a negative width or an unknown
        // port; a refused one must leave the defaults.
        EXPECT_EQ(BytesOf(record), c.result == PlotterFileRead::kRead ? c.bytes : BytesOf(plotter_settings::DefaultRecord()));
    }
    IO_PARA record = plotter_settings::DefaultRecord();
    EXPECT_EQ(plotter_settings::Read(Folder() + "/missing.dat", &record), PlotterFileRead::kMissing);
    EXPECT_EQ(BytesOf(record), BytesOf(plotter_settings::DefaultRecord()));
}

// The print run's read: a width no pen can draw takes its default and the
// rest of the file is the user's; any other fault refuses the file. Either
// way the user is told the file and the field.
TEST(PlotterPenFile, APrintRunTakesTheDefaultOfAnUnusableWidthAndNamesTheFieldOfAnyOtherFault) {
    const std::string sound = BytesOf(Patterned());
    auto with = [&](size_t offset, const std::string& bytes) {
        std::string changed = sound;
        changed.replace(offset, bytes.size(), bytes);
        return changed;
    };
    const IO_PARA defaults = plotter_settings::DefaultRecord();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The expected bytes differ from the sound file in one slot. Everything else must still be the
    // user's values, not those of the defaults.
    std::string nan_line = sound, inf_colour = sound;
    nan_line.replace(150 + 4 * 16, 4, Raw<float>(defaults.line_widths[16]));
    inf_colour.replace(222 + 4 * 4, 4, Raw<float>(defaults.colour_widths[4]));
    // The messages count from 1, so the slot at 4 * 16 is told as 17 and the one at 4 * 4 as 5.
    const struct {
        const char* name;
        std::string bytes;
        PlotterFileRead result;
        std::string taken;  // the record's bytes after the read
        const char* said;   // a piece of what the user is told; "" for nothing
    } cases[] = {
        {"sound", sound, PlotterFileRead::kRead, sound, ""},
        {"line width 17 NaN", with(150 + 4 * 16, Raw(nan)), PlotterFileRead::kRead, nan_line, "の線幅 17 (nan) は使えません。"},
        {"colour width 5 infinite", with(222 + 4 * 4, Raw(inf)), PlotterFileRead::kRead, inf_colour,
         "の色別の線幅 5 (inf) は使えません。0.25 mm で印刷します。"},
        {"plotter unit NaN", with(88, Raw(std::nan(""))), PlotterFileRead::kDamaged, BytesOf(defaults), "の出力単位が壊れています。"},
        {"width mode 2", with(218, Raw<int32_t>(2)), PlotterFileRead::kDamaged, BytesOf(defaults), "の線幅の割り当てが壊れています。"},
        {"one byte short", sound.substr(0, 393), PlotterFileRead::kDamaged, BytesOf(defaults), "394 バイトではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteBytes("plot.dat", c.bytes);
        // The record starts as the defaults, so for a refused file `taken` is simply the defaults'
        // bytes.
        IO_PARA record = defaults;
        std::string said;
        EXPECT_EQ(plotter_settings::ReadForPlot(path, &record, defaults, &said), c.result);
        EXPECT_EQ(BytesOf(record), c.taken);
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the path.
            EXPECT_EQ(said.rfind(path, 0), 0u) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    }
    IO_PARA record = defaults;
    std::string said;
    // A missing file is not a fault to tell the user about, so the text stays empty.
    EXPECT_EQ(plotter_settings::ReadForPlot(Folder() + "/missing.dat", &record, defaults, &said), PlotterFileRead::kMissing);
    EXPECT_EQ(said, "");
}

// A write that cannot be done says so; the file, or its absence, stays.
TEST(PlotterPenFile, AWriteThatFailsSaysSo) {
    const std::string missing = Folder() + "/never.dat";
    // Removes what an earlier run may have left, since the test depends on the file being absent.
    std::remove(missing.c_str());
    EXPECT_EQ(plotter_settings::Write(missing, Patterned()), PlotterFileWrite::kMissing);
    EXPECT_FALSE(FileExists(missing.c_str())) << "the page never creates the file";

    const std::string folder = Folder() + "/no such folder";
    // `create` allows a new file but does not make the folder for it, so this fails instead of
    // reporting a missing file.
    EXPECT_EQ(plotter_settings::Write(folder + "/IOPARA.DAT", Patterned(), true), PlotterFileWrite::kFailed);
    EXPECT_FALSE(FileExists((folder + "/IOPARA.DAT").c_str()));
    EXPECT_EQ(plotter_settings::Write("", Patterned(), true), PlotterFileWrite::kFailed);

    // The plot manager reading the file (writing denied) or holding it open
    // at all: the record is not put in its place.
    const std::string before = BytesOf(plotter_settings::DefaultRecord());
    const std::string path = WriteBytes("held.dat", before);
    // The first holder forbids writing, which Write needs. The second forbids nothing, but Write
    // asks to deny reading, and that clashes with a reader that is already there.
    for (UINT share : {static_cast<UINT>(CFile::shareDenyWrite), static_cast<UINT>(CFile::shareDenyNone)}) {
        CFile other;
        ASSERT_TRUE(other.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | share));
        EXPECT_EQ(plotter_settings::Write(path, Patterned()), PlotterFileWrite::kFailed);
        // The other handle is closed before the content is compared and before the next round
        // opens the file again.
        other.Close();
        EXPECT_EQ(Slurp(path), before);
    }
    // The same call on the same file now succeeds, so the failures above came from the other
    // handle.
    EXPECT_EQ(plotter_settings::Write(path, Patterned()), PlotterFileWrite::kWritten) << "once let go, it is written";
}

TEST(PlotterPenFile, ColoursAreNumberedByTheirPlaceInThePalette) {
    // The last two rows are colours outside the palette and give 0, the same number as red in the
    // first row. Dark blue is not matched to the palette's blue at 4.
    const struct {
        COLORREF colour;
        int number;
    } cases[] = {
        {RGB(255, 0, 0), 0},       {RGB(255, 255, 0), 1},    {RGB(0, 255, 0), 2},    {RGB(0, 0, 255), 4},
        {RGB(255, 128, 0), 8},     {RGB(255, 255, 255), 12}, {RGB(0, 0, 0), 13},     {RGB(128, 128, 128), 15},
        {RGB(0, 0, 128), 0},       {RGB(1, 2, 3), 0},
    };
    // On a failure the colour is shown in hexadecimal, with red in the lowest byte: RGB(255, 128,
    // 0) appears as 80ff.
    for (const auto& c : cases) EXPECT_EQ(plotter_settings::ColourNumber(c.colour), c.number) << std::hex << c.colour;
}

}  // namespace

}  // namespace plotter_pen_file_test
