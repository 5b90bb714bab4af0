// The symbol pictures a new home starts with, as the build generates them,
// read back through the dialogs' bounded reader: each one a drawing of its
// symbol with the names the dialogs give its sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "shared/part_drawing.h"

namespace {

std::string Generated(const std::string& name) { return std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + name; }

TEST(ShippedSignDrawings, EachPictureDrawsItsSymbolWithTheDialogsSizeNames) {
    const struct {
        const char* file;
        std::set<std::string> names;
    } cases[] = {
        {"SIGN1.zem", {"t1", "t2", "半径"}},
        {"SIGN2.zem", {"t1", "t2", "t3", "半径"}},
        {"SIGN3.zem", {"ｻｲｽﾞ"}},
        {"SIGN4.zem", {"ｻｲｽﾞ"}},
        {"SIGN5.zem", {"ｻｲｽﾞ"}},
        {"SIGN6.zem", {"A", "B", "C"}},
        {"SIGN7.zem", {"A", "B", "C", "D"}},
        {"SIGN8.zem", {"N", "ｻｲｽﾞ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        part_drawing::Figures figures;
        ASSERT_TRUE(part_drawing::Read(Generated(c.file), part_drawing::kAllKinds, &figures));
        std::set<std::string> texts;
        for (const S_WORD& w : figures.texts) texts.insert(std::string(w.text, strnlen(w.text, sizeof w.text)));
        for (const std::string& name : c.names) EXPECT_EQ(texts.count(name), 1u) << name;
        EXPECT_FALSE(figures.lines.empty() && figures.circles.empty());
    }
}

}  // namespace
