// The dimension dialog's values apart from its window: the defaults with
// and without an arrowhead file, the arrow kinds' sizes, the refusals of a
// decision and the file and event a decision leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "dimension/dimension_params.h"
#include "dimension/edge_frame_file.h"
#include "listcommon/test_drawing.h"

namespace dimension_params_test {

namespace {

using dimension_params::ArrowKindOfName;
using dimension_params::ArrowSizeOf;
using dimension_params::CancelEvent;
using dimension_params::Decide;
using dimension_params::HasDirection;
using dimension_params::InitDefaults;
using dimension_params::IsDotKind;
using dimension_params::Params;
using dimension_params::PreviewFile;
using dimension_params::SetToleranceText;
using dimension_params::StoreArrowSize;
using dimension_params::kArrowKinds;
using dimension_params::kArrowNames;

// The cases share this folder, so each one uses a file name of its own; "none.dat" has to stay a
// name that no case writes.
std::string Folder() { return listcommon::testing::TestFolder("dimension_params"); }

// Any failure of stat counts as absent, not just a missing file.
bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The eight values all differ, so a length copied into the wrong field shows up as a wrong number.
// Slot 1 of dim_size holds the size of the general arrow kinds and slot 2 that of the dots;
// everything else in the settings is zero.
B_MODE Settings() {
    B_MODE mode{};
    mode.dim_char_width = 2.5;
    mode.dim_char_height = 3.5;
    mode.dim_size[1] = 3;
    mode.dim_size[2] = 0.8;
    mode.dim_d1 = 2;
    mode.dim_d2 = 1.5;
    mode.ext_line1 = 8;
    mode.ext_line2 = 7;
    return mode;
}

TEST(DimensionParams, DefaultsWithoutAFileSelectNoArrow) {
    B_MODE mode = Settings();
    Params p;
    InitDefaults(&mode, "ＭＳ ゴシック", Folder() + "/none.dat", &p);
    const B_MEASURE& b = p.block;
    // The five on/off switches are checked by their sum below: 5 means that each of them is 1.
    const int arrow = b.arrow1, valid = b.valid, ext1 = b.ext1_on, ext2 = b.ext2_on, comma = b.comma,
              fixed = b.ext_len_on;
    EXPECT_EQ(arrow, 0);
    EXPECT_EQ(valid + ext1 + ext2 + comma + fixed, 5);
    // The order pairs each field with its setting: dim_d1 2, dim_d2 1.5, ext_line1 8, ext_line2 7,
    // then the text height 3.5 before the width 2.5, and last dim_size[1], 3.
    const double lengths[] = {b.dist1, b.dist2, b.ext_len1, b.ext_len2, b.text_height, b.text_width, b.arrow_size};
    const double expected[] = {2, 1.5, 8, 7, 3.5, 2.5, 3};  // the general kinds' size
    for (int i = 0; i < 7; ++i) EXPECT_EQ(lengths[i], expected[i]) << i;
    EXPECT_EQ(p.tolerance.flag, 0);
    EXPECT_STREQ(p.tolerance.upper, "0.01");
    EXPECT_STREQ(p.tolerance.lower, "0.01");
    EXPECT_STREQ(p.font, "ＭＳ ゴシック");
}

TEST(DimensionParams, SoundFileGivesTheArrowheadsAndAnUnsoundOneDoesNot) {
    const std::string path = Folder() + "/edge.dat";
    // The record reads kind 7, direction 2, general size 4.0, dot size 1.25 and the fixed-length
    // switch off. Both sizes must reach the settings, while the dialog's block shows just the one
    // that belongs to its kind.
    ASSERT_TRUE(edge_frame::Write(path, EDGE_FRAME{7, 2, 4.0, 1.25, 0}));
    B_MODE mode = Settings();
    Params p;
    InitDefaults(&mode, "", path, &p);
    const int arrow = p.block.arrow1, dir = p.block.dir1, fixed = p.block.ext_len_on;
    const double size = p.block.arrow_size, general = mode.dim_size[1], dot = mode.dim_size[2];
    EXPECT_EQ(arrow, 7);
    EXPECT_EQ(dir, 2);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(size, 1.25);  // a dot shows the dots' size
    EXPECT_EQ(general, 4.0);
    EXPECT_EQ(dot, 1.25);

    // One negative size makes the reader refuse the whole record, so kind 7 and direction 2 are
    // dropped along with it and the defaults stand as if there were no file.
    ASSERT_TRUE(edge_frame::Write(path, EDGE_FRAME{7, 2, -4.0, 1.25, 0}));
    // The first call left 4.0 and 1.25 in the settings; without this reset the kept size could not
    // be 3. The block is deliberately not reset: it still holds arrow 7 and the switch at 0, so
    // the 0 and 1 expected below prove that InitDefaults overwrites old values.
    mode = Settings();
    InitDefaults(&mode, "", path, &p);
    const int unsound_arrow = p.block.arrow1, unsound_fixed = p.block.ext_len_on;
    const double kept = mode.dim_size[1];
    EXPECT_EQ(unsound_arrow, 0);
    EXPECT_EQ(unsound_fixed, 1);
    EXPECT_EQ(kept, 3);
}

TEST(DimensionParams, ArrowKinds) {
    B_MODE mode = Settings();
    EXPECT_EQ(ArrowKindOfName("filled dot"), 7);
    EXPECT_TRUE(IsDotKind(7));
    EXPECT_FALSE(HasDirection(7));
    EXPECT_EQ(ArrowSizeOf(7, mode), 0.8);
    EXPECT_EQ(ArrowKindOfName("filled arrow"), 6);
    EXPECT_TRUE(HasDirection(6));
    EXPECT_EQ(ArrowSizeOf(6, mode), 3);
    // A name has to match whole: "arrow" is just a part of "filled arrow" and gives 0, the value
    // for no arrow.
    EXPECT_EQ(ArrowKindOfName("arrow"), 0);
    // Kind 4 is stored as a dot and kind 9 as a general kind, so 0.6 lands in slot 2 and 2.2 in
    // slot 1, neither disturbing the other.
    StoreArrowSize(4, 0.6, &mode);
    StoreArrowSize(9, 2.2, &mode);
    const double general = mode.dim_size[1], dot = mode.dim_size[2];
    EXPECT_EQ(dot, 0.6);
    EXPECT_EQ(general, 2.2);
    // Kinds count from 1 and the name table from 0, so kind 7 is found at index 6.
    for (int kind = 1; kind <= kArrowKinds; ++kind) {
        EXPECT_EQ(ArrowKindOfName(kArrowNames[kind - 1]), kind);
        ASSERT_NE(PreviewFile(kind), nullptr);
    }
    EXPECT_STREQ(PreviewFile(4), "dimension_origin.zem");
    // Kind 0 has no preview, and numbers on either side of the list must give null rather than
    // index outside it.
    EXPECT_EQ(PreviewFile(0), nullptr);
    EXPECT_EQ(PreviewFile(12), nullptr);
    EXPECT_EQ(PreviewFile(-1), nullptr);
}

TEST(DimensionParams, DecisionsRefused) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one alters the otherwise acceptable values made in the loop.
        void (*change)(Params*);
        bool accepted;
    } cases[] = {
        {"as made", [](Params*) {}, true},
        {"arrow size 0", [](Params* p) { p->block.arrow_size = 0; }, false},
        {"negative arrow size", [](Params* p) { p->block.arrow_size = -1; }, true},
        {"text height 0", [](Params* p) { p->block.text_height = 0; }, false},
        {"negative text width", [](Params* p) { p->block.text_width = -2; }, false},
        {"text height not a number", [](Params* p) { p->block.text_height = std::numeric_limits<double>::quiet_NaN(); }, false},
        {"tolerance on, lower empty",
         [](Params* p) {
             p->tolerance.flag = 1;
             p->tolerance.lower[0] = '\0';
         },
         false},
        {"tolerance on, upper empty",
         [](Params* p) {
             p->tolerance.flag = 1;
             p->tolerance.upper[0] = '\0';
         },
         false},
        {"tolerance off, texts empty",
         [](Params* p) { p->tolerance.upper[0] = p->tolerance.lower[0] = '\0'; }, true},
    };
    for (const Case& c : cases) {
        const std::string path = Folder() + "/refused.dat";
        // An accepted case leaves its file behind, and the next case may be a refused one that
        // must find none. Removing it also makes InitDefaults start from the settings instead of
        // the previous case's arrowheads.
        std::remove(path.c_str());
        B_MODE mode = Settings();
        Params p;
        InitDefaults(&mode, "F", path, &p);
        // Without a file the defaults select no arrow, so a real kind is chosen before the case
        // makes its change.
        p.block.arrow1 = 6;
        // 4.5 differs from the 2 in the settings, so finding it in dim_d1 afterwards shows that
        // Decide carried it over.
        p.block.dist1 = 4.5;
        c.change(&p);
        DDE_BUF event{};
        // 77 is a marker: a refused decision must leave the event's code as it was, and an
        // accepted one must replace it.
        event.code = 77;
        EXPECT_EQ(Decide(&p, &mode, path, 500, &event), c.accepted) << c.what;
        EXPECT_EQ(Exists(path), c.accepted) << c.what;
        EXPECT_EQ(event.code, c.accepted ? kDdeCodeDecide : 77) << c.what;
        // The settings take the lengths either way.
        const double d1 = mode.dim_d1;
        EXPECT_EQ(d1, 4.5) << c.what;
    }
}

// 決定 writes the arrowheads and the next dialog starts from them; the event
// carries the block with the second arrow equal to the first.
TEST(DimensionParams, DecisionRoundTrip) {
    const std::string path = Folder() + "/round.dat";
    // A file from an earlier run would otherwise supply the starting arrowheads.
    std::remove(path.c_str());
    B_MODE mode = Settings();
    Params p;
    InitDefaults(&mode, "F", path, &p);
    p.block.arrow1 = 9;
    p.block.dir1 = 2;
    // The default is 1, so the 0 read back at the end can only have come through the file.
    p.block.ext_len_on = 0;
    p.block.arrow_size = 2.75;
    // The size goes into the settings as well as the block; kind 9 is not a dot, so it takes the
    // general slot.
    StoreArrowSize(9, 2.75, &mode);
    p.tolerance.flag = 1;
    SetToleranceText("0.05", p.tolerance.upper);
    DDE_BUF event{};
    ASSERT_TRUE(Decide(&p, &mode, path, 502, &event));
    EXPECT_EQ(event.length, 388);
    EXPECT_EQ(event.command, 502);
    EXPECT_EQ(event.kind, kDdeKindEvent);
    B_MEASURE sent{};
    TOLERANCE tolerance{};
    // The payload is the measure block, the tolerance and the font name, one straight after the
    // other. The first two are copied out into typed objects rather than read in place, and the
    // font is a terminated string right behind them.
    std::memcpy(&sent, event.payload, sizeof sent);
    std::memcpy(&tolerance, event.payload + sizeof sent, sizeof tolerance);
    // The case sets just the first arrow and its direction, so the 9 and 2 found here were filled
    // in by Decide.
    const int arrow2 = sent.arrow2, dir2 = sent.dir2;
    EXPECT_EQ(arrow2, 9);
    EXPECT_EQ(dir2, 2);
    EXPECT_STREQ(tolerance.upper, "0.05");
    EXPECT_STREQ(event.payload + sizeof sent + sizeof tolerance, "F");

    // Fresh settings hold 3 in the general slot, so the 2.75 expected below has to come from the
    // file and not from memory.
    B_MODE next = Settings();
    Params again;
    InitDefaults(&next, "F", path, &again);
    const int arrow = again.block.arrow1, dir = again.block.dir1, fixed = again.block.ext_len_on;
    const double size = again.block.arrow_size;
    EXPECT_EQ(arrow, 9);
    EXPECT_EQ(dir, 2);
    EXPECT_EQ(fixed, 0);
    EXPECT_EQ(size, 2.75);

    // The event still carries the decision, so this also checks that its length drops from 388 to
    // 16 and its code is replaced.
    CancelEvent(502, &event);
    EXPECT_EQ(event.length, 16);
    EXPECT_EQ(event.code, kDdeCodeCancel);
}

TEST(DimensionParams, ToleranceTextIsCutToNineteen) {
    // Nineteen characters and the terminator fill the field exactly. It starts full of 'x', so a
    // terminator that was not written would show in the comparison.
    char field[20];
    std::memset(field, 'x', sizeof field);
    SetToleranceText("12345678901234567890123", field);
    EXPECT_STREQ(field, "1234567890123456789");
    // The field still holds nineteen digits; the shorter text must bring its own terminator or the
    // old tail would follow it.
    SetToleranceText("0.1", field);
    EXPECT_STREQ(field, "0.1");
}

}  // namespace

}  // namespace dimension_params_test
