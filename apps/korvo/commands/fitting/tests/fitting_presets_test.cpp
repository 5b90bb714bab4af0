// The size presets: the stems and the kind word they set, a preset written
// and read back, the reader's limits (short, long, damaged and missing
// files), and the sixteen presets of a new home, each read back whole and
// giving an outline that can be placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fitting/fitting_outlines.h"
#include "fitting/fitting_presets.h"

namespace fitting_presets_test {

namespace {

using fitting_presets::HomeFile;
using fitting_presets::KindOfStem;
using fitting_presets::KindWordOfStem;
using fitting_presets::PresetRead;
using fitting_presets::Read;
using fitting_presets::ShippedSizes;
using fitting_presets::StemOfKind;
using fitting_presets::Write;
using fitting_presets::kPresetBytes;
using fitting_presets::kPresetKinds;
using fitting_presets::kPresetOffset;
using fitting_presets::kPresetValues;

// The name is joined to the prefix as plain text, so a name ending in a slash stands for a folder
// under the temporary directory.
std::string TempPath(const char* name) { return ::testing::TempDir() + "fitting_presets_" + name; }

// Binary mode keeps bytes that look like line ends unchanged, and truncation drops whatever an
// earlier file of the same name held.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty vector, so callers check the size before they look at
// the bytes.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 13 values of a preset as bytes, in file order.
std::vector<uint8_t> ValueBytes(const std::vector<double>& values) {
    // Copied bit for bit, so NaN, infinity and -0.0 reach the file exactly as given.
    std::vector<uint8_t> bytes(values.size() * sizeof(double));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A record with every byte set, so that a size the reader must not touch
// keeps a value no file holds.
B_ARCOBJ Filled(double size) {
    // The memset comes first because SameHead compares raw bytes, padding included. The 13 sizes
    // all differ: Filled(1) holds 1 to 5, 11 to 15, 21, 22 and 31, so a value read into the wrong
    // place shows up.
    B_ARCOBJ p;
    std::memset(&p, 0x5A, sizeof p);
    for (int i = 0; i < 5; ++i) p.frame_sizes[i] = size + i;
    for (int i = 0; i < 5; ++i) p.leaf_sizes[i] = size + 10 + i;
    p.reveal_sizes[0] = size + 20;
    p.reveal_sizes[1] = size + 21;
    p.shift = size + 30;
    return p;
}

// The record's sizes in file order.
std::vector<double> Sizes(const B_ARCOBJ& p) {
    // Takes the sizes as one run of bytes starting at kPresetOffset, the same run a preset file
    // holds, so index i here is value i of the file.
    std::vector<double> v(kPresetValues);
    std::memcpy(v.data(), reinterpret_cast<const uint8_t*>(&p) + kPresetOffset, kPresetBytes);
    return v;
}

// Compares only the bytes ahead of the sizes. It is meant for a record and its own earlier copy,
// where even padding must match.
bool SameHead(const B_ARCOBJ& a, const B_ARCOBJ& b) {
    return std::memcmp(&a, &b, kPresetOffset) == 0;
}

TEST(FittingPresets, StemsSetTheKindAndTheSill) {
    // The expected word is the kind's index, with 0x10000 added from slide0 on: gateway is 6,
    // slide0 is 7 + 0x10000 = 0x10007. Stems match exactly, so a capital letter or a trailing
    // space makes them unknown.
    const struct {
        const char* stem;
        bool known;
        uint32_t word;
    } cases[] = {
        {"door1", true, 0},          {"door2", true, 1},          {"swing", true, 2},
        {"rotate", true, 3},         {"orito1", true, 4},         {"orito2", true, 5},
        {"gateway", true, 6},        {"slide0", true, 0x10007},   {"slide1", true, 0x10008},
        {"slide2", true, 0x10009},   {"slide3", true, 0x1000A},   {"slide4", true, 0x1000B},
        {"window0", true, 0x1000C},  {"window1", true, 0x1000D},  {"window2", true, 0x1000E},
        {"window3", true, 0x1000F},  {"Door1", false, 0},         {"window4", false, 0},
        {"", false, 0},              {"door1 ", false, 0},
    };
    for (const auto& c : cases) {
        // A marker no stem produces: an unknown stem has to leave the caller's word as it was.
        uint32_t word = 0xDEADBEEF;
        EXPECT_EQ(KindWordOfStem(c.stem, &word), c.known) << c.stem;
        EXPECT_EQ(word, c.known ? c.word : 0xDEADBEEFu) << c.stem;
        if (c.known) {
            EXPECT_STREQ(StemOfKind(KindOfStem(c.stem)), c.stem);
        }
    }
    // Kinds run from 0 to 15; these are the numbers just outside. A null stem is answered with -1,
    // like no kind at all.
    EXPECT_EQ(StemOfKind(-1), nullptr);
    EXPECT_EQ(StemOfKind(16), nullptr);
    EXPECT_EQ(KindOfStem(nullptr), -1);
}

TEST(FittingPresets, AWrittenPresetIsReadBackWholeIntoTheSizesOnly) {
    const std::string path = TempPath("round.dat");
    // With no old file in the way, the first Write has to create one.
    std::remove(path.c_str());
    B_ARCOBJ sent = Filled(100);
    sent.leaf_sizes[4] = -12.5;  // no control edits it; it is carried through
    sent.shift = -0.0;
    ASSERT_TRUE(Write(path, sent));
    const std::vector<uint8_t> bytes = FileBytes(path);
    ASSERT_EQ(bytes.size(), kPresetBytes);
    // The file is the bare block of sizes with no header. Comparing bytes also catches a lost sign
    // on -0.0, which == would take for 0.0.
    EXPECT_EQ(std::memcmp(bytes.data(), reinterpret_cast<const uint8_t*>(&sent) + kPresetOffset, kPresetBytes), 0);

    // Every size here differs from the one sent, so a value the reader skipped can't pass for one
    // it read.
    B_ARCOBJ back = Filled(7);
    const B_ARCOBJ before = back;
    EXPECT_EQ(Read(path, &back), PresetRead::kRead);
    EXPECT_TRUE(SameHead(back, before));  // kind, base point, corners, offset
    EXPECT_EQ(Sizes(back), Sizes(sent));
    const double leaf5 = back.leaf_sizes[4];
    EXPECT_EQ(leaf5, -12.5);

    // Written again over the old file, whole.
    sent.leaf_sizes[0] = 910;
    ASSERT_TRUE(Write(path, sent));
    EXPECT_EQ(Read(path, &back), PresetRead::kRead);
    const double leaf1 = back.leaf_sizes[0];
    EXPECT_EQ(leaf1, 910);
    std::remove(path.c_str());
}

// Each value is judged by itself: a whole, finite one is stored, any other leaves the record's
// size alone and turns the result into kPartial.
TEST(FittingPresets, TheReaderTakesOnlyWholeFiniteValuesOfTheFirst104Bytes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> all(kPresetValues);
    for (size_t i = 0; i < all.size(); ++i) all[i] = 500 + static_cast<double>(i);
    const std::vector<double> old = Sizes(Filled(1));

    // One bad value near the start, one in the middle and the last one, so good values after a bad
    // one must still be read.
    std::vector<double> damaged = all;
    damaged[1] = inf;
    damaged[6] = -inf;
    damaged[12] = nan;
    std::vector<double> damaged_expected = all;
    damaged_expected[1] = old[1];
    damaged_expected[6] = old[6];
    damaged_expected[12] = old[12];

    // 24 bytes beyond the 104 are ignored, and the result is still kRead.
    std::vector<uint8_t> longer = ValueBytes(all);
    const std::vector<uint8_t> more = ValueBytes({9e9, 9e9, 9e9});
    longer.insert(longer.end(), more.begin(), more.end());

    // 21 bytes remain: 500 and 501 are taken, the five odd bytes are dropped, and the other eleven
    // sizes stay old.
    std::vector<uint8_t> cut = ValueBytes(all);
    cut.resize(2 * sizeof(double) + 5);  // two values and part of a third
    std::vector<double> cut_expected = old;
    cut_expected[0] = all[0];
    cut_expected[1] = all[1];

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PresetRead result;
        std::vector<double> sizes;
    } cases[] = {
        {"whole", ValueBytes(all), PresetRead::kRead, all},
        {"longer", longer, PresetRead::kRead, all},
        {"cut", cut, PresetRead::kPartial, cut_expected},
        {"empty", {}, PresetRead::kPartial, old},
        {"not finite", ValueBytes(damaged), PresetRead::kPartial, damaged_expected},
    };
    for (const auto& c : cases) {
        const std::string path = TempPath("limits.dat");
        WriteBytes(path, c.bytes);
        B_ARCOBJ p = Filled(1);
        const B_ARCOBJ before = p;
        EXPECT_EQ(Read(path, &p), c.result) << c.name;
        EXPECT_TRUE(SameHead(p, before)) << c.name;
        const std::vector<double> got = Sizes(p);
        for (size_t i = 0; i < kPresetValues; ++i) {
            // Compared one by one so a failure names the value, and by bits so that a kept size
            // must be exactly the old one.
            EXPECT_EQ(std::memcmp(&got[i], &c.sizes[i], sizeof(double)), 0) << c.name << " value " << i;
        }
        std::remove(path.c_str());
    }
}

TEST(FittingPresets, AMissingOrUnwritableFileChangesNothing) {
    // The folder is never created, so opening fails for reading and for writing alike.
    const std::string nowhere = TempPath("no_such_folder/") + "door1.dat";
    B_ARCOBJ p = Filled(3);
    const B_ARCOBJ before = p;
    EXPECT_EQ(Read(nowhere, &p), PresetRead::kMissing);
    EXPECT_EQ(Read("", &p), PresetRead::kMissing);
    // The whole record is compared here, head and sizes, since a missing file may change neither.
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    EXPECT_FALSE(Write(nowhere, p));
    EXPECT_FALSE(Write("", p));
}

TEST(FittingPresets, HomeFilesAreBuiltWithoutALengthLimit) {
    const std::string path = HomeFile("door1");
    // Without this check a shorter path would make the unsigned subtraction below wrap and substr
    // throw.
    ASSERT_GE(path.size(), 15u);
    EXPECT_EQ(path.substr(path.size() - 15), "/DATA/door1.dat");
    // A stem far past any fixed buffer still makes its whole path.
    const std::string stem(300, 'w');
    const std::string longer = HomeFile(stem);
    ASSERT_GE(longer.size(), stem.size() + 4);
    EXPECT_EQ(longer.substr(longer.size() - stem.size() - 4), stem + ".dat");
    // A stem that is empty or climbs out of the folder gives an empty path, which Read reports as
    // kMissing and Write refuses.
    EXPECT_EQ(HomeFile(""), "");
    EXPECT_EQ(HomeFile("../door1"), "");
}

TEST(FittingPresets, ANewHomesPresetsAreWholeAndGivePlaceableFittings) {
    for (int kind = 0; kind < kPresetKinds; ++kind) {
        const char* stem = StemOfKind(kind);
        const std::string path = std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + stem + ".dat";
        // The size is checked separately because Read also answers kRead for a file that is too
        // long.
        ASSERT_EQ(FileBytes(path).size(), kPresetBytes) << stem;
        B_ARCOBJ p{};
        ASSERT_EQ(Read(path, &p), PresetRead::kRead) << stem;
        B_ARCOBJ shipped{};
        ASSERT_TRUE(ShippedSizes(kind, &shipped));
        EXPECT_EQ(Sizes(p), Sizes(shipped)) << stem;

        const double f1 = p.frame_sizes[0], t1 = p.leaf_sizes[0];
        EXPECT_EQ(f1, 30) << stem;
        // A sliding pair stands on two rails of F2 each.
        const bool pair = kind >= 8 && kind <= 12;
        // The two hinged doors, kinds 0 and 1, add up three frame sizes for their depth; the other
        // kinds keep it in one. A pair stores 50 for each of its two rails, 100 together.
        const double depth = kind <= 1 ? p.frame_sizes[2] + p.frame_sizes[3] + p.frame_sizes[4] : p.frame_sizes[1];
        EXPECT_EQ(depth, pair ? 50 : 100) << stem;
        EXPECT_EQ(t1, kind <= 7 ? 800 : 1600) << stem;
        if (kind == 1) {
            const double t2 = p.leaf_sizes[1];
            EXPECT_EQ(t2, 800);
        }

        // The outline of the preset has an outer rectangle of some size.
        uint32_t word = 0;
        // A preset holds sizes only, so the kind word and base point must be set before
        // BuildOutline, which leaves the corners in p.
        ASSERT_TRUE(KindWordOfStem(stem, &word));
        p.kind_word = word;
        p.base_point = fitting_outlines::kBaseMiddle;
        H_FIG pen{};
        fitting_outlines::FittingOutline out;
        ASSERT_TRUE(fitting_outlines::BuildOutline(&p, pen, &out)) << stem;
        EXPECT_GT(out.line_count, 0) << stem;
        // Starting inside out lets the first corner replace all four limits.
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (const DPT& c : p.corners) {
            const double x = c.x, y = c.y;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        // Lower bounds only: frames may reach past the leaf, and a pair's two rails past the depth
        // of one.
        EXPECT_GE(x1 - x0, t1) << stem;
        EXPECT_GE(y1 - y0, depth) << stem;
    }
    // 16 is one past the last kind; it is refused and the record's sizes stay as they were.
    B_ARCOBJ untouched = Filled(2);
    EXPECT_FALSE(ShippedSizes(16, &untouched));
    EXPECT_EQ(Sizes(untouched), Sizes(Filled(2)));
}

}  // namespace

}  // namespace fitting_presets_test
