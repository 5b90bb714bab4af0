// A file opened again right after its close: the same unchanged file reads
// the drawing kept from the first open, a file changed in between (in size
// or only in its time of writing) is read anew.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common_lib.h"

namespace {

namespace fs = std::filesystem;

std::string Rec(const std::string& body) { return "\r\n/*SXF\r\n" + body + "\r\nSXF*/\r\n"; }

// A sheet of lines ending at the given x values.
std::string Plan(const std::vector<std::string>& ends) {
    std::string text =
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n'2;1');\r\n"
        "FILE_NAME('plan.sfc','2024-4-1T9:5:0',(''),(''),'OTHER_LIB$$3.0','OTHER CAD','');\r\n"
        "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n" +
        Rec("#10 = pre_defined_colour_feature(\\'red\\')") + Rec("#20 = pre_defined_font_feature(\\'continuous\\')") +
        Rec("#30 = width_feature('0.250000')");
    int id = 40;
    for (const std::string& x : ends) {
        text += Rec("#" + std::to_string(id) + " = line_feature('1','1','1','1','0.000000','0.000000','" + x +
                    "','5.000000')");
        id += 10;
    }
    return text + Rec("#" + std::to_string(id) + " = drawing_sheet_feature(\\'plan\\','3','1','420','297')") +
           Rec("#" + std::to_string(id + 10) + " = layer_feature(\\'A\\','1')") + "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

// The end x of every line of the sheet, read through the SFC edition.
std::vector<double> SheetLineEnds(const std::string& path) {
    std::vector<double> ends;
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    if (SXFopen_part21(path.c_str(), 0, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version) < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return ends;
    }
    void* sheet = nullptr;
    int end = 1;
    if (SXFread_assembly_name(1, &sheet, &end) >= 0 && sheet != nullptr) {
        SXFdelete_assembly(1, sheet);
        for (int last = 0; last != 1;) {
            char name[kSxfStringBytes] = {};
            void* feature = nullptr;
            if (SXFread_next_feature(name, &feature, &last) < 0 || feature == nullptr) break;
            if (std::string(name) == "LINE") ends.push_back(static_cast<Line_StructDF*>(feature)->end_x);
            SXFdelete_feature(name, feature);
        }
    }
    EXPECT_GE(SXFclose_part21(), 0);
    return ends;
}

class SxfApiReopenTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sxf_api_reopen.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/plan.sfc";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void Put(const std::string& text) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text; }

    std::string folder_, path_;
};

TEST_F(SxfApiReopenTest, TheSameFileOpenedAgainReadsTheSameDrawing) {
    Put(Plan({"10.000000", "20.000000"}));
    const std::vector<double> first = SheetLineEnds(path_);
    EXPECT_EQ(first, (std::vector<double>{10, 20}));
    EXPECT_EQ(SheetLineEnds(path_), first);
    EXPECT_EQ(SheetLineEnds(path_), first) << "a third open reads the file itself";
}

TEST_F(SxfApiReopenTest, AFileChangedBetweenItsOpensIsReadAnew) {
    Put(Plan({"10.000000"}));
    EXPECT_EQ(SheetLineEnds(path_), (std::vector<double>{10}));
    // Another size.
    Put(Plan({"10.000000", "30.000000"}));
    EXPECT_EQ(SheetLineEnds(path_), (std::vector<double>{10, 30}));
    // The same size, written later.
    Put(Plan({"10.000000", "40.000000"}));
    fs::last_write_time(path_, fs::last_write_time(path_) + std::chrono::seconds(2));
    EXPECT_EQ(SheetLineEnds(path_), (std::vector<double>{10, 40}));
    // A file gone in between is not read from what was kept.
    fs::remove(path_);
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    EXPECT_LT(SXFopen_part21(path_.c_str(), 0, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version), 0);
}

}  // namespace
