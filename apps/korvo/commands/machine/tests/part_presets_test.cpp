// The dialogs' presets read from what a file holds, byte by byte: missing,
// short, exact, long, a text without its end and a number that is not
// finite; and the bytes a preset is written with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "machine/part_presets.h"
#include "machine/tests/placed_part_fixture.h"

namespace {

using part_presets::Field;

// A size, 8 raw bytes, a 10-byte text: 26 bytes.
const part_presets::Layout kLayout = {
    {204, 8, Field::kDoubles}, {212, 8, Field::kRaw}, {300, 10, Field::kText}};

// The parts lie end to end in the layout's order, and `raw8` must hold at least eight bytes. A
// text shorter than its field is followed by zeros; one of ten characters fills the field and
// leaves no terminating zero, which the unended case needs.
std::vector<unsigned char> File(double size, const char* raw8, const char* text, size_t text_bytes = 10) {
    std::vector<unsigned char> b(8 + 8 + text_bytes, 0);
    std::memcpy(b.data(), &size, 8);
    std::memcpy(b.data() + 8, raw8, 8);
    std::memcpy(b.data() + 16, text, std::min(std::strlen(text), text_bytes));
    return b;
}

// The size 5 and the text "old" differ from what the files hold, so a value that was kept can be
// told from one that was read.
B_PART Before() {
    B_PART r = PartRecord("k", {5, 6});
    std::strcpy(reinterpret_cast<char*>(&r) + 300, "old");
    return r;
}

double SizeOf(const B_PART& r) { return +r.value[0]; }
std::string TextOf(const B_PART& r) { return std::string(reinterpret_cast<const char*>(&r) + 300); }

TEST(PartPresets, AFileGivesOnlyWhatItHoldsWhole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<unsigned char> exact = File(12.5, "ABCDEFGH", "new");
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        double size;
        std::string text;
    };
    std::vector<unsigned char> long_file = exact;
    long_file.insert(long_file.end(), 50, 'x');
    std::vector<unsigned char> unended = File(12.5, "ABCDEFGH", "0123456789");
    // The text starts at byte 16. Cut at 18 it holds only "ne" and is refused whole; cut at 20 it
    // holds "new" and its zero, and is taken although the field is ten bytes long. Each field is
    // judged alone: a size that is not finite is skipped, yet the text behind it is still read
    // from its own place.
    const Case cases[] = {
        {"empty", {}, 5, "old"},
        {"short: half the size", std::vector<unsigned char>(exact.begin(), exact.begin() + 4), 5, "old"},
        {"short: the size only", std::vector<unsigned char>(exact.begin(), exact.begin() + 8), 12.5, "old"},
        {"short: the text cut before its end", std::vector<unsigned char>(exact.begin(), exact.begin() + 18), 12.5,
         "old"},
        {"short: the text ended before the cut", std::vector<unsigned char>(exact.begin(), exact.begin() + 20), 12.5,
         "new"},
        {"exact", exact, 12.5, "new"},
        {"long", long_file, 12.5, "new"},
        {"a text without its end", unended, 12.5, "old"},
        {"a size that is no number", File(nan, "ABCDEFGH", "new"), 5, "new"},
        {"an infinite size", File(std::numeric_limits<double>::infinity(), "ABCDEFGH", "new"), 5, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh record, otherwise a value taken from one file would pass for one
        // kept in the next.
        B_PART r = Before();
        part_presets::Apply(c.bytes, kLayout, &r);
        EXPECT_EQ(SizeOf(r), c.size);
        EXPECT_EQ(TextOf(r), c.text);
        EXPECT_STREQ(r.kind, "k") << "what the layout does not name stays";
    }
}

TEST(PartPresets, APresetIsWrittenAsItsLayoutsBytes) {
    B_PART r = Before();
    r.value[0] = 7;
    std::memcpy(reinterpret_cast<char*>(&r) + 212, "RAWBYTES", 8);
    const std::vector<unsigned char> bytes = part_presets::Bytes(r, kLayout);
    // The file packs the three fields without the record's gaps: 8 + 8 + 10 = 26, though the text
    // stands at offset 300 in the record.
    ASSERT_EQ(bytes.size(), 26u);
    double size = 0;
    std::memcpy(&size, bytes.data(), 8);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "RAWBYTES", 8), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 16, "old\0", 4), 0);
    // The record read into has the same kind but none of the values. The compare of all its bytes
    // holds only if the layout's fields bring back everything in which the two differ.
    B_PART back = PartRecord("k", {});
    part_presets::Apply(bytes, kLayout, &back);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0) << "read back, the same record";
}

TEST(PartPresets, AKindWithoutAStemHasNoPreset) {
    EXPECT_EQ(part_presets::PathOf(""), "");
    std::string failed = "x";
    // The empty path that PathOf gives can go straight to Save, which counts it as success.
    // `failed` starts as "x" so that even clearing it would show.
    EXPECT_TRUE(part_presets::Save("", kLayout, Before(), &failed)) << "nothing to write";
    EXPECT_EQ(failed, "x") << "and no file named";
}

}  // namespace
