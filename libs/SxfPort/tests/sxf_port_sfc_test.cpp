// The drivers over the real SFC library and the real passes: an SFC
// file of our own writing becomes a native file the program's reader
// opens, with its layers and figures; the progress runs its positions; a
// damaged file and a cancel leave the previous file alone.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "ZemFile/ZemFile.h"
#include "listcommon/test_drawing.h"
#include "platform/home.h"
#include "platform/progress.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace sxf_port_sfc_test {

namespace {

namespace fs = std::filesystem;

// Wraps one feature in the comment block in which an SFC file carries it, with the line ends the
// format uses.
std::string Rec(const std::string& body) { return "\r\n/*SXF\r\n" + body + "\r\nSXF*/\r\n"; }

// Two layers, a line and a circle on the sheet.
std::string PlanText() {
    // Text arguments stand between backslash-quote pairs in the file, numbers between plain
    // quotes; the doubled backslash here is the C++ escape for one. The figures come before the
    // sheet and the layers, so the reader must not depend on the layers being declared first. The
    // layers' order is the one expected in the native file.
    return "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n'2;1');\r\n"
           "FILE_NAME('plan.sfc','2024-4-1T9:5:0',(''),(''),'OTHER_LIB$$3.0','OTHER CAD','');\r\n"
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n" +
           Rec("#10 = pre_defined_colour_feature(\\'red\\')") +
           Rec("#20 = pre_defined_font_feature(\\'continuous\\')") + Rec("#30 = width_feature('0.250000')") +
           Rec("#40 = line_feature('1','2','1','3','0.000000','0.000000','100.000000','50.000000')") +
           Rec("#50 = circle_feature('2','2','1','3','40.000000','30.000000','10.000000')") +
           Rec("#60 = drawing_sheet_feature(\\'一般図\\','3','1','420','297')") +
           Rec("#70 = layer_feature(\\'基本\\','1')") + Rec("#80 = layer_feature(\\'補助\\','1')") +
           "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

// Binary mode keeps the bytes as they are, so the contents can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records each progress change through the cancel rule, which is asked with the window's model and
// answers whether to cancel. The range tells the phases apart: 6 and 20 are the two phases of
// reading, 10 is writing.
struct PositionLog {
    std::vector<std::pair<int, int>> entries;  // range, position
    std::function<bool(const ProgressModel&)> cancelWhen;
    PositionLog() {
        // The rule captures this object, so the log must stay where it was made. Its destructor
        // takes the rule away before the entries disappear.
        SetProgressCancelRule([this](const ProgressModel& m) {
            entries.push_back({m.range, m.pos});
            // Without a condition the answer is false, and the log only listens.
            return cancelWhen && cancelWhen(m);
        });
    }
    ~PositionLog() { SetProgressCancelRule(nullptr); }
    // A result of -1 means that this range was never shown, so the phase did not start; a phase
    // that stands at its beginning gives 0 or more.
    int MaxAt(int range) const {
        int most = -1;
        for (const auto& [r, p] : entries)
            if (r == range) most = std::max(most, p);
        return most;
    }
    // Counts repeated entries too, which is what reveals several steps shown at the same full bar.
    int CountAt(int range, int pos) const {
        int n = 0;
        for (const auto& [r, p] : entries) n += r == range && p == pos ? 1 : 0;
        return n;
    }
};

class SfcConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        ClearUiRecord();
        folder_ = listcommon::testing::TestFolder("sxf_port_sfc");
        // Files of an earlier run are removed, because the tests look for leftover temporaries in
        // this folder and compare the contents of the outputs.
        for (const auto& e : fs::directory_iterator(folder_)) fs::remove_all(e.path());
        src_ = folder_ + "/plan.sfc";
        out_ = folder_ + "/plan.zem";
    }
    void TearDown() override {
        SetProgressCancelRule(nullptr);
        reader_.FreeMemory();
        DestroyAllWindows();
        // The tests read drawings into the program's static table and lists, so the plain drawing
        // is put back for whatever runs next.
        listcommon::testing::UsePlainDrawing(4);
    }

    // The conversion runs inside the test process, so its work folder carries this process's
    // number. A temporary of the output would stand beside the target with .tmp in its name. This
    // is called after success, failure and cancel alike.
    void ExpectNothingLeft() const {
        std::string temp;
        ASSERT_TRUE(HomePath("TEMP\\", &temp));
        EXPECT_FALSE(fs::exists(temp + "sxf-" + std::to_string(::getpid()))) << "the work folder";
        for (const auto& e : fs::directory_iterator(folder_))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }

    std::string folder_, src_, out_;
    CZemFile reader_;
};

TEST_F(SfcConversionTest, AnSfcFileBecomesANativeFileTheProgramOpens) {
    std::ofstream(src_, std::ios::binary) << PlanText();
    CSfcPort port;
    PositionLog log;
    // The log is created before the call and lives through it, so it sees both phases from their
    // first position.
    ASSERT_EQ(port.ReadFile(src_.c_str(), out_.c_str()), 1) << port.Reason();
    EXPECT_EQ(port.Reason(), "");
    EXPECT_TRUE(UiRecord().empty());
    // The first phase ends at 6; the second's 27 writers fill its 20 from
    // the twentieth on, so the last eight show a full bar.
    EXPECT_EQ(log.MaxAt(6), 6);
    EXPECT_EQ(log.MaxAt(20), 20);
    // Steps 20 to 27 are all shown as 20, which makes 27 - 20 + 1 = 8 entries. The test asks for
    // at least that many, as a position may be reported more than once.
    EXPECT_GE(log.CountAt(20, 20), 8);
    ExpectNothingLeft();

    // The reader needs its lists allocated before it can load the file. The conversion itself only
    // writes the native file and does not load it.
    ASSERT_EQ(reader_.AllocateMemory("SxfPortBack", 100, 100, 100, 100, 100), 1);
    ASSERT_EQ(reader_.ReadFile(out_.c_str(), CZemInfo::_tbl), 1) << CZemFile::LastFileError();
    const int16_t layers = CZemInfo::_tbl->head.layers;
    ASSERT_GE(layers, 2);
    EXPECT_STREQ(CZemInfo::_tbl->layer[0].name, "基本");
    EXPECT_STREQ(CZemInfo::_tbl->layer[1].name, "補助");
    // The counts are copied into locals before the comparison, as is the layer count above.
    const int32_t lines = CSingleList::data.pos.count[1];
    const int32_t circles = CSingleList::data.pos.count[2];
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(circles, 1);
}

TEST_F(SfcConversionTest, ADamagedFileIsToldWithItsNameAndLeavesThePreviousFile) {
    const std::string text = PlanText();
    // Half of the text ends in the middle of the data, without the closing lines of the file.
    std::ofstream(src_, std::ios::binary) << text.substr(0, text.size() / 2);
    std::ofstream(out_, std::ios::binary) << "the previous drawing";
    CSfcPort port;
    EXPECT_EQ(port.ReadFile(src_.c_str(), out_.c_str()), 0);
    EXPECT_NE(port.Reason().find("plan.sfc"), std::string::npos) << port.Reason();
    const std::vector<UiRecordEntry> told = UiRecord();
    // Exactly one message reaches the user, and it is the same text the port returns as its
    // reason.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, port.Reason());
    EXPECT_EQ(Slurp(out_), "the previous drawing");
    ExpectNothingLeft();
}

// The program reads a copy of the user's file: a refusal names the user's
// file, never the copy, however long the copy's path.
TEST_F(SfcConversionTest, ARefusalNamesTheUsersFileAndNotTheCopyRead) {
    const std::string text = PlanText();
    const std::string user = "/home/user/図面/plan.sfc";
    // One folder name is short and one has 180 characters, so the replacement of the path is tried
    // with a copy whose path takes up most of a message as well.
    for (const std::string& copyFolder : {folder_ + "/copy", folder_ + "/" + std::string(180, 'c')}) {
        ClearUiRecord();
        fs::create_directories(copyFolder);
        const std::string copy = copyFolder + "/plan.sfc";
        std::ofstream(copy, std::ios::binary) << text.substr(0, text.size() / 2);
        CSfcPort port;
        // The user's file has to be named before the conversion starts, since the refusal is
        // worded during ReadFile.
        port.SetUserFile(user);
        EXPECT_EQ(port.ReadFile(copy.c_str(), out_.c_str()), 0);
        EXPECT_NE(port.Reason().find(user), std::string::npos) << port.Reason();
        // Only the part of the copy's path behind the test folder is searched for, so a path that
        // appears with its front cut off would still be found.
        EXPECT_EQ(port.Reason().find(copyFolder.substr(folder_.size())), std::string::npos) << port.Reason();
        ASSERT_EQ(UiRecord().size(), 1u);
        EXPECT_EQ(UiRecord()[0].text, port.Reason());
    }
}

TEST_F(SfcConversionTest, ACancelWhileTheNativeFileIsWrittenLeavesThePreviousFile) {
    // The three positions are the first writer, one in the middle and the first that fills the
    // bar. Both files are written anew on each round, so no round depends on the one before.
    for (const int at : {1, 10, 20}) {
        std::ofstream(src_, std::ios::binary) << PlanText();
        std::ofstream(out_, std::ios::binary) << "the previous drawing";
        CSfcPort port;
        PositionLog log;
        log.cancelWhen = [at](const ProgressModel& m) { return m.range == 20 && m.pos == at; };
        EXPECT_EQ(port.ReadFile(src_.c_str(), out_.c_str()), 0) << at;
        EXPECT_EQ(port.Reason(), "") << at;
        EXPECT_EQ(Slurp(out_), "the previous drawing") << at;
        // The highest position recorded equals the one at which the cancel came, so the remaining
        // writers returned without a step of progress.
        EXPECT_EQ(log.MaxAt(20), at) << "no writer after the cancel moved the bar";
        ExpectNothingLeft();
    }
    // The record is looked at once after all rounds: none of the three cancels showed a message.
    EXPECT_TRUE(UiRecord().empty());
}

TEST_F(SfcConversionTest, WritingTheLoadedDrawingReplacesTheFileOnlyOnSuccess) {
    const std::string dst = folder_ + "/saved.sfc";
    std::ofstream(dst, std::ios::binary) << "the previous file";
    CSfcPort port;
    {
        // The log lives only in this block. When it closes, the cancel rule is gone and the later
        // writes run through.
        PositionLog log;
        log.cancelWhen = [](const ProgressModel& m) { return m.range == 10 && m.pos == 3; };
        EXPECT_EQ(port.WriteFile(dst.c_str()), 0);
    }
    EXPECT_EQ(port.Reason(), "");
    EXPECT_EQ(Slurp(dst), "the previous file") << "a cancel abandons the library's temporary";
    ExpectNothingLeft();

    const std::string missing = folder_ + "/no such folder/saved.sfc";
    EXPECT_EQ(port.WriteFile(missing.c_str()), 0);
    EXPECT_NE(port.Reason().find("no such folder/saved.sfc"), std::string::npos) << port.Reason();
    // One entry in all: the failure for the missing folder was told, the cancel before it was not.
    ASSERT_EQ(UiRecord().size(), 1u);
    ExpectNothingLeft();

    // A drawing without a name takes the file's for its sheet.
    std::memset(CZemInfo::_tbl->head.drawing.reserved, 0, sizeof CZemInfo::_tbl->head.drawing.reserved);
    // The drawing's name starts in the field cleared above, and an empty first byte counts as no
    // name. The sheet is then called "saved", after saved.sfc without its folder and extension.
    // The field must still be empty afterwards, so the name was set in a copy of the table.
    ASSERT_EQ(port.WriteFile(dst.c_str()), 1) << port.Reason();
    const std::string text = Slurp(dst);
    // Searching backwards from position 0 can only match at the very start, so this checks what
    // the file begins with.
    EXPECT_EQ(text.rfind("ISO-10303-21;", 0), 0u);
    EXPECT_NE(text.find("drawing_sheet_feature(\\'saved\\'"), std::string::npos);
    EXPECT_EQ(CZemInfo::_tbl->head.drawing.reserved[0], 0) << "the drawing's own header is untouched";
    ExpectNothingLeft();
}

TEST_F(SfcConversionTest, ADrawingReadFromSfcSavesAsP21AndReadsBackAlike) {
    std::ofstream(src_, std::ios::binary) << PlanText();
    CSfcPort sfc;
    ASSERT_EQ(sfc.ReadFile(src_.c_str(), out_.c_str()), 1) << sfc.Reason();
    ASSERT_EQ(reader_.AllocateMemory("SxfPortBack", 100, 100, 100, 100, 100), 1);
    // WriteFile saves the drawing that is loaded, not a file, so the first result has to be read
    // into the program before the P21 file can be written from it.
    ASSERT_EQ(reader_.ReadFile(out_.c_str(), CZemInfo::_tbl), 1) << CZemFile::LastFileError();

    const std::string p21 = folder_ + "/plan.p21", again = folder_ + "/again.zem";
    CP21Port port;
    ASSERT_EQ(port.WriteFile(p21.c_str()), 1) << port.Reason();
    ExpectNothingLeft();
    ASSERT_EQ(port.ReadFile(p21.c_str(), again.c_str()), 1) << port.Reason();
    ExpectNothingLeft();

    // The lists are released and allocated again before the second reading, so the counts below
    // cannot be left over from the first one.
    reader_.FreeMemory();
    ASSERT_EQ(reader_.AllocateMemory("SxfPortBack", 100, 100, 100, 100, 100), 1);
    ASSERT_EQ(reader_.ReadFile(again.c_str(), CZemInfo::_tbl), 1) << CZemFile::LastFileError();
    EXPECT_STREQ(CZemInfo::_tbl->layer[0].name, "基本");
    EXPECT_STREQ(CZemInfo::_tbl->layer[1].name, "補助");
    const int32_t lines = CSingleList::data.pos.count[1];
    const int32_t circles = CSingleList::data.pos.count[2];
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(circles, 1);
}

}  // namespace
}  // namespace sxf_port_sfc_test
