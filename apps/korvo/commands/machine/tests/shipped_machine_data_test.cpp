// The placed parts' pictures and presets a new home starts with, as the
// build generates them: every stem a dialog names has a picture the
// preview's bounded reader takes, and the presets have their lengths and
// the sizes the dialogs start from.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "machine/bearing_figures.h"
#include "machine/bolt_plan_figures.h"
#include "machine/finish_figures.h"
#include "machine/hole_figures.h"
#include "machine/nut_figures.h"
#include "machine/pin_figures.h"
#include "machine/pulley_figures.h"
#include "machine/shaft_figures.h"
#include "machine/spring_figures.h"
#include "machine/tapped_hole_figures.h"
#include "machine/tolerance_figures.h"
#include "machine/weld_figures.h"
#include "machine/tests/preset_files.h"
#include "shared/part_drawing.h"

namespace {

// The macro comes from the build and has to name the directory the data files are generated into;
// this file does not compile without it.
std::string Generated(const std::string& name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name; }

using preset_files::DoubleAt;
using preset_files::Slurp;

TEST(ShippedMachineData, EveryKindHasAPictureThePreviewReads) {
    // The list is gathered from the same tables and StemOf functions that the figure code offers,
    // so a new kind there asks for its picture here without a further edit, apart from the total
    // below.
    std::vector<std::string> stems = {"neziyama"};
    for (const char* s : bolt_plan_figures::kStems) stems.push_back(s);
    for (const char* s : spring_figures::kStems) stems.push_back(s);
    for (const char* s : hole_figures::kStems) stems.push_back(s);
    for (const char* k : tolerance_figures::kKindNames) stems.push_back(tolerance_figures::StemOf(k));
    for (const char* k : nut_figures::kNutNames) stems.push_back(nut_figures::StemOf(k));
    // The loop starts at 1, so the first washer name is passed over and no picture is asked for
    // it.
    for (int k = 1; k < nut_figures::kWasherKinds; ++k) stems.push_back(nut_figures::StemOf(nut_figures::kWasherNames[k]));
    for (const char* k : pin_figures::kKindNames) stems.push_back(pin_figures::StemOf(k));
    // Finish kinds are numbered from 1 up to and including kKinds, and their names come from a
    // function instead of a table.
    for (int n = 1; n <= finish_figures::kKinds; ++n) stems.push_back(finish_figures::StemOf(finish_figures::KindName(n).c_str()));
    stems.push_back(tapped_hole_figures::kStem);
    stems.push_back(pulley_figures::kPartName);
    for (const char* k : weld_figures::kKindNames) stems.push_back(weld_figures::StemOf(k));
    for (const char* k : shaft_figures::kKindNames) stems.push_back(shaft_figures::StemOf(k));
    for (const char* k : bearing_figures::kKindNames) stems.push_back(bearing_figures::StemOf(k));
    // The terms stand in the order of the pushes above, 96 stems in all. A kind added to or
    // dropped from a table fails here until its term is changed, which also catches a table that
    // has become shorter unnoticed.
    EXPECT_EQ(stems.size(), 1u + 6 + 3 + 5 + 14 + 7 + 3 + 5 + 12 + 2 + 20 + 7 + 11);
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        part_drawing::Figures figures;
        // The first picture that cannot be read ends the test, with its stem in the trace; the
        // stems after it are then not tried.
        ASSERT_TRUE(part_drawing::Read(Generated(stem + ".zem"), part_drawing::kAllKinds, &figures));
        // A file can be read and still hold nothing to show, so at least one line or circle is
        // required as well.
        EXPECT_FALSE(figures.lines.empty() && figures.circles.empty());
    }
}

TEST(ShippedMachineData, ThePresetsHoldTheSizesTheDialogsStartFrom) {
    for (int n = 1; n <= 14; ++n) {
        const std::vector<unsigned char> b = Slurp(Generated("kousa" + std::to_string(n) + ".dat"));
        // The size has to be settled before the reads below, since b[80] would run past the end of
        // a shorter file.
        ASSERT_EQ(b.size(), 580u) << n;
        EXPECT_EQ(DoubleAt(b, 0), 5);
        EXPECT_EQ(b[80], 0) << "no tolerance value";
    }
    for (const char* stem : {"nato1", "nato7", "zagane1", "zagane3"}) {
        // These files are 80 bytes, ten doubles of 8 bytes, and DoubleAt takes a byte offset: 0 is
        // value 0, 24 is value 3 and, for the pin below, 40 is value 5.
        const std::vector<unsigned char> b = Slurp(Generated(std::string(stem) + ".dat"));
        ASSERT_EQ(b.size(), 80u) << stem;
        EXPECT_EQ(DoubleAt(b, 0), 12) << stem;
        EXPECT_EQ(DoubleAt(b, 24), 20) << stem;
    }
    const std::vector<unsigned char> pin = Slurp(Generated("pin1.dat"));
    ASSERT_EQ(pin.size(), 80u);
    EXPECT_EQ(DoubleAt(pin, 0), 10);
    EXPECT_EQ(DoubleAt(pin, 40), 8) << "the parallel pin of the drawings' example";
}

TEST(ShippedMachineData, TheShaftBearingHoleAndPulleyPresetsBuildTheirParts) {
    // The example values: each kind's first start shows a part that builds.
    struct Case {
        std::string stem;
        const char* kind;
        // The Build functions share this signature, which lets one loop run parts from four
        // different modules.
        bool (*build)(const B_PART&, part_figures::Figures*);
    };
    std::vector<Case> cases = {{"tatsup", tapped_hole_figures::kPartName, tapped_hole_figures::Build},
                               {"V-puri", pulley_figures::kPartName, pulley_figures::Build}};
    for (const char* k : shaft_figures::kKindNames) cases.push_back({shaft_figures::StemOf(k), k, shaft_figures::Build});
    for (const char* k : bearing_figures::kKindNames) {
        cases.push_back({bearing_figures::StemOf(k), k, bearing_figures::Build});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const std::vector<unsigned char> b = Slurp(Generated(c.stem + ".dat"));
        ASSERT_EQ(b.size(), 80u);
        // The record starts zeroed and the copy below stops one byte short of the field, so the
        // kind's name is terminated even if it fills the field.
        B_PART r{};
        std::strncpy(r.kind, c.kind, sizeof r.kind - 1);
        // The file's bytes go over the value array unconverted, so a preset has to match the
        // record's own layout and byte order. The size check above keeps the copy from reading
        // past the file.
        std::memcpy(reinterpret_cast<char*>(&r) + offsetof(B_PART, value), b.data(), 80);
        part_figures::Figures f;
        EXPECT_TRUE(c.build(r, &f));
    }
    const std::vector<unsigned char> hole = Slurp(Generated("tatsup.dat"));
    // Byte offsets again: value 0 is the depth of 20 and value 5, at offset 40, the thread depth
    // of 1, as in the tapped hole's own test.
    EXPECT_EQ(DoubleAt(hole, 0), 20);
    EXPECT_EQ(DoubleAt(hole, 40), 1);
    EXPECT_EQ(DoubleAt(Slurp(Generated("V-puri.dat")), 0), 2) << "two grooves";
}

}  // namespace
