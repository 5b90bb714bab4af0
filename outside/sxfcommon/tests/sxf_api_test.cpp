/*
 * Exercises the SFC edition of the library end to end on real files in a temporary folder: a small
 * drawing is written, closed, reopened and walked record by record. The library keeps the open
 * file and its report itself, with no handle passed around, so the calls must come in order: open,
 * tables, an assembly, its features, close or abandon. Failures show as negative answers, with the
 * text and counters fetched afterwards from the report. Many cases also compare the folder's
 * contents, which exposes a leftover temporary or a damaged earlier file. The last case checks
 * that the AP202 edition keeps a state and report of its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common_lib.h"
#include "common_lib_AP202.h"
#include "sxfcommon/sxf_codes.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened comes back as
// an empty string, so a comparison with expected text fails instead of throwing.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement, so
// the text is flushed and closed before the library opens the path.
void PutText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Bare names of the direct entries, hidden ones included, so a leftover temporary shows up. The
// iterator gives no fixed order; sorting makes the list comparable with a literal one.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Asks the SFC edition only; the AP202 edition has its own report call. The text is copied into
// the string before the local record goes away.
std::string Reason() {
    SxfReport r;
    SXFget_report(&r);
    return r.reason;
}

SxfReport Report() {
    SxfReport r;
    SXFget_report(&r);
    return r;
}

// Each case gets a fresh fixture object and a new, empty folder, so a case may compare the
// complete list of entries with the files it made itself.
class SxfApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X characters.
        char pattern[] = "/tmp/sxf_api_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // Nothing a case left open may leak into the next.
        SXFabandon();
        // The editions hold separate open files, so both are given up. With nothing open the
        // answer is negative, which is the normal state here and is ignored. This comes before the
        // folder is removed, as an unfinished write keeps its temporary in there.
        SXFabandon_AP202();
        fs::remove_all(folder_);
    }
    std::string PathOf(const char* name) const { return folder_ + "/" + name; }

    // The 1 after the path opens for writing; OpenRead passes 0. The texts go in as modifiable
    // arrays because the same parameters are filled in by the library on a read.
    int OpenWrite(const std::string& path, const char* system = "KORVO Version5.0") {
        char author[] = "作者";
        char organisation[] = "";
        // Room for 99 bytes and the terminator, so a longer system text must not come through this
        // helper.
        char originating[100];
        std::strcpy(originating, system);
        char version[] = "";
        return SXFopen_part21(path.c_str(), 1, 0.001, 0.001, 0.001, 2, 1, author, organisation,
                              originating, version);
    }

    // Leaves the header texts of the opened file in the four members, where the case can check
    // them after a successful open.
    int OpenRead(const std::string& path) {
        return SXFopen_part21(path.c_str(), 0, 0.001, 0.001, 0.001, 2, 1, author_, organisation_,
                              system_, version_);
    }

    // A small drawing: two layers, red, continuous, 0.25 mm; a composite
    // curve of one polyline, a figure with a circle, the sheet with a line,
    // a placement and a hatch of the curve.
    void WriteDrawing(int lines = 1) {
        Layer_StructDF layer{};
        std::strcpy(layer.name, "L1");
        layer.lflag = 1;
        // A table write answers the code of its entry, and the features further down refer to
        // entries by these codes. The layers get 1 and 2 in the order written.
        Check(SXFwrite_table(1, &layer), 1);
        std::strcpy(layer.name, "L2");
        Check(SXFwrite_table(1, &layer), 2);
        Predefined_Colour_StructDF colour{};
        std::strcpy(colour.name, "red");
        // Colour and width codes are not a count from 1: red is the first colour written and gets
        // 2, and the width of 0.25 is the first width and gets 3. The same numbers are set as
        // color and line_width below.
        Check(SXFwrite_table(2, &colour), 2);
        Predefined_Font_StructDF font{};
        std::strcpy(font.name, "continuous");
        Check(SXFwrite_table(4, &font), 1);
        Line_Width_StructDF width{};
        width.width = 0.25;
        Check(SXFwrite_table(6, &width), 3);

        Ccurve_Org_StructDF curve{};
        curve.color = 2;
        curve.type = 1;
        curve.line_width = 3;
        curve.flag = 1;
        // A curve answers its id, here 1, where a figure or a sheet answers 0. The hatch at the
        // end names its outline by this id, so the curve has to be written before it.
        Check(SXFwrite_assembly_name(3, &curve), 1);
        // Parallel lists, one x and one y for each point: (0,0), (10,0), (10,10) and back to
        // (0,0), a closed triangle.
        double xs[] = {0, 10, 10, 0};
        double ys[] = {0, 0, 10, 0};
        Polyline_StructDF poly{};
        poly.number = 4;
        poly.x = xs;
        poly.y = ys;
        char polyline[] = "POLYLINE";
        Check(SXFwrite_next_feature(polyline, &poly), 0);

        Sfigorg_StructDF figure{};
        // The placement on the sheet finds its figure by this name, so both must be spelled the
        // same.
        std::strcpy(figure.name, "部品");
        figure.flag = 4;
        Check(SXFwrite_assembly_name(2, &figure), 0);
        Circle_StructDF circle{};
        circle.layer = 2;
        circle.color = 2;
        circle.type = 1;
        circle.line_width = 3;
        circle.radius = 5;
        char circleName[] = "CIRCLE";
        // A feature goes into the assembly opened last: the circle into the figure, the polyline
        // before it into the curve, and all that follows the sheet into the sheet.
        Check(SXFwrite_next_feature(circleName, &circle), 0);

        Sheet_StructDF sheet{};
        std::strcpy(sheet.name, "図面");
        sheet.type = 3;
        sheet.orient = 1;
        sheet.x = 420;
        sheet.y = 297;
        Check(SXFwrite_assembly_name(1, &sheet), 0);
        char lineName[] = "LINE";
        for (int i = 0; i < lines; ++i) {
            Line_StructDF line{};
            line.layer = 1;
            line.color = 2;
            line.type = 1;
            line.line_width = 3;
            // Each line ends one unit further, at 100, 101, 102 and so on, so no two are equal.
            line.end_x = 100 + i;
            Check(SXFwrite_next_feature(lineName, &line), 0);
        }
        Sfigloc_StructDF place{};
        std::strcpy(place.name, "部品");
        place.layer = 1;
        place.ratio_x = 1;
        place.ratio_y = 1;
        char placeName[] = "SFIG_LOCATE";
        Check(SXFwrite_next_feature(placeName, &place), 0);
        int32_t holes[] = {1};
        Fill_area_style_colour_StructDF fill{};
        fill.layer = 1;
        fill.color = 2;
        // The id answered for the composite curve above.
        fill.out_id = 1;
        fill.number = 0;
        fill.in_id = holes;  // a count of 0 takes none of the list
        char fillName[] = "FILL_AREA_STYLE_COLOUR";
        Check(SXFwrite_next_feature(fillName, &fill), 0);
    }

    // Once a write failed, every later call answers negative too.
    void Check(int got, int want) {
        // A mismatch is recorded and the drawing goes on, so one wrong answer does not hide the
        // later ones.
        if (checkWrites_) {
            EXPECT_EQ(got, want);
        }
    }

    // Turned off by the full-disk case, where the writes start to fail at a feature that depends
    // on buffering. Each case starts with it on.
    bool checkWrites_ = true;
    std::string folder_;
    char author_[100];
    char organisation_[100];
    char system_[100];
    char version_[100];
};

TEST_F(SxfApiTest, AWrittenFileReadsBackThroughTheLoopsAndTheirEndFlags) {
    const std::string path = PathOf("plan.sfc");
    ASSERT_EQ(OpenWrite(path), 0);
    WriteDrawing();
    ASSERT_EQ(SXFclose_part21(), 0) << Reason();
    // The finished file is the sole entry: the temporary used while writing is gone after the
    // close.
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"plan.sfc"});
    const std::string text = Slurp(path);
    EXPECT_NE(text.find("FILE_NAME('plan.sfc',"), std::string::npos);
    EXPECT_NE(text.find("feature_mode"), std::string::npos);
    EXPECT_NE(text.find("'KORVO_SXF_1.0$$3.0'"), std::string::npos);

    // Filled with other characters first, so the expected text can only have come from the open.
    // The version was passed in empty on writing; what comes back matches the part after the $$ in
    // the header.
    std::memset(version_, 'x', sizeof version_);
    ASSERT_EQ(OpenRead(path), 0) << Reason();
    EXPECT_STREQ(author_, "作者");
    EXPECT_STREQ(organisation_, "");
    EXPECT_STREQ(system_, "KORVO Version5.0");
    EXPECT_STREQ(version_, "3.0");

    // Layers, though written last, answer first, with their codes.
    std::vector<std::string> layers;
    std::vector<int> codes;
    int end = 0;
    // The flag turns 1 together with the last entry, not one call later, so the body still takes
    // that entry. A negative answer skips the entry and goes back to the flag, which is what ends
    // the loop on an empty table.
    while (end == 0) {
        Layer_StructDF layer;
        const int code = SXFread_table(1, &layer, &end);
        if (code < 0) continue;
        layers.push_back(layer.name);
        codes.push_back(code);
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
    // Past the end: negative and the flag still 1.
    Layer_StructDF none;
    // Set back to 0 so that the 1 checked below is proved to come from this call and not from the
    // loop before.
    end = 0;
    EXPECT_LT(SXFread_table(1, &none, &end), 0);
    EXPECT_EQ(end, 1);
    // An empty table: negative with the flag at once.
    Userdefined_Colour_StructDF user;
    end = 0;
    EXPECT_LT(SXFread_table(3, &user, &end), 0);
    EXPECT_EQ(end, 1);
    Line_Width_StructDF width;
    EXPECT_EQ(SXFread_table(6, &width, &end), 3);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(width.width, 0.25);

    // The curve gives its id, and its member.
    void* record = nullptr;
    // Reading an assembly answers the same id the write gave and makes it the one whose features
    // are read next. The flag is 1 at once because there is a single curve.
    EXPECT_EQ(SXFread_assembly_name(3, &record, &end), 1);
    EXPECT_EQ(end, 1);
    // Copied by value because the record goes back to the library below and must not be used after
    // that.
    const Ccurve_Org_StructDF curve = *static_cast<Ccurve_Org_StructDF*>(record);
    EXPECT_EQ(curve.color, 2);
    EXPECT_EQ(SXFdelete_assembly(3, record), 0);
    char name[100];
    void* feature = nullptr;
    ASSERT_EQ(SXFread_next_feature(name, &feature, &end), 0);
    EXPECT_STREQ(name, "POLYLINE");
    EXPECT_EQ(end, 1);
    const auto* poly = static_cast<Polyline_StructDF*>(feature);
    ASSERT_EQ(poly->number, 4);
    EXPECT_EQ(poly->x[1], 10);
    EXPECT_EQ(poly->y[2], 10);
    // The polyline was written with its layer left at 0, and the 0 comes back unchanged.
    EXPECT_EQ(poly->layer, 0);
    EXPECT_EQ(SXFdelete_feature(name, feature), 0);
    EXPECT_LT(SXFread_next_feature(name, &feature, &end), 0);
    EXPECT_EQ(end, 1);

    // The sheet's features, in order.
    EXPECT_EQ(SXFread_assembly_name(1, &record, &end), 0);
    EXPECT_STREQ(static_cast<Sheet_StructDF*>(record)->name, "図面");
    SXFdelete_assembly(1, record);
    std::vector<std::string> names;
    end = 0;
    while (end == 0) {
        if (SXFread_next_feature(name, &feature, &end) < 0) continue;
        names.push_back(name);
        SXFdelete_feature(name, feature);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"LINE", "SFIG_LOCATE", "FILL_AREA_STYLE_COLOUR"}));

    // The figure after the sheet: each assembly type has its own cursor.
    EXPECT_EQ(SXFread_assembly_name(2, &record, &end), 0);
    EXPECT_STREQ(static_cast<Sfigorg_StructDF*>(record)->name, "部品");
    SXFdelete_assembly(2, record);
    ASSERT_EQ(SXFread_next_feature(name, &feature, &end), 0);
    EXPECT_STREQ(name, "CIRCLE");
    EXPECT_EQ(static_cast<Circle_StructDF*>(feature)->layer, 2);
    SXFdelete_feature(name, feature);
    // The figure read above was the only one, so the next call answers negative and also sets the
    // record pointer to null.
    EXPECT_LT(SXFread_assembly_name(2, &record, &end), 0);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(SXFclose_part21(), 0);

    // The report can still be fetched after the close.
    const SxfReport report = Report();
    EXPECT_STREQ(report.reason, "");
    EXPECT_EQ(report.damagedRecords + report.refusedFeatures + report.unknownFeatures, 0);
}

TEST_F(SxfApiTest, TheOpenTextsAreCutToNinetyNineBytesOnAWholeCharacter) {
    const std::string path = PathOf("long.sfc");
    // "a" and 60 double-byte characters: 99 bytes would end inside the
    // 50th, so the text keeps 49 of them (99 bytes with the "a").
    std::string system;
    for (int i = 0; i < 60; ++i) system += "表";
    system = "a" + system;
    char author[] = "";
    char organisation[] = "";
    char version[] = "";
    // The text has 1 + 60 * 2 = 121 bytes, too long for the buffer in OpenWrite, so the open is
    // called directly. The copied range has no terminator, hence the extra zero byte.
    std::vector<char> originating(system.begin(), system.end());
    originating.push_back('\0');
    ASSERT_EQ(SXFopen_part21(path.c_str(), 1, 0.001, 0.001, 0.001, 2, 1, author, organisation,
                             originating.data(), version),
              0);
    WriteDrawing();
    ASSERT_EQ(SXFclose_part21(), 0);
    std::memset(system_, 'x', sizeof system_);
    ASSERT_EQ(OpenRead(path), 0);
    const std::string read = system_;
    EXPECT_EQ(read.size(), 99u);  // "a" and 49 characters
    // 1 + 49 * 2 = 99 bytes, which leaves the last byte of the 100-byte buffer for the terminator.
    EXPECT_EQ(read, system.substr(0, 99));
    SXFclose_part21();
}

TEST_F(SxfApiTest, OneFileIsOpenAtATime) {
    ASSERT_EQ(OpenWrite(PathOf("first.sfc")), 0);
    // The refused open leaves the first file as it was: it is still written to and closed below.
    // The reason names the file that is in the way.
    EXPECT_LT(OpenWrite(PathOf("second.sfc")), 0);
    EXPECT_NE(Reason().find("first.sfc"), std::string::npos) << Reason();
    // Reading is refused as well, even for the very path being written.
    EXPECT_LT(OpenRead(PathOf("first.sfc")), 0);
    WriteDrawing();
    EXPECT_EQ(SXFclose_part21(), 0);
    // The refused second open has created nothing on disk.
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"first.sfc"});
    // Closed, the next open goes through; calls without a file are refused.
    EXPECT_LT(SXFclose_part21(), 0);
    Layer_StructDF layer{};
    EXPECT_LT(SXFwrite_table(1, &layer), 0);
    ASSERT_EQ(OpenRead(PathOf("first.sfc")), 0);
    EXPECT_LT(SXFwrite_table(1, &layer), 0);  // not in a file being read
    EXPECT_EQ(SXFclose_part21(), 0);
}

TEST_F(SxfApiTest, AbandonKeepsThePreviousFile) {
    const std::string path = PathOf("kept.sfc");
    PutText(path, "the previous file");
    ASSERT_EQ(OpenWrite(path), 0);
    WriteDrawing(20000);  // past the write buffer, so the temporary holds data
    EXPECT_EQ(SXFabandon(), 0);
    // The target keeps its old content for as long as the new drawing is unfinished; abandoning
    // drops the temporary and leaves the target alone.
    EXPECT_EQ(Slurp(path), "the previous file");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"kept.sfc"});
    // Nothing is open any more.
    EXPECT_LT(SXFabandon(), 0);
}

TEST_F(SxfApiTest, AFailedCommitAnswersNegativeWithTheReason) {
    // The target marked read-only while it was being written.
    const std::string path = PathOf("locked.sfc");
    PutText(path, "the previous file");
    ASSERT_EQ(OpenWrite(path), 0);
    WriteDrawing();
    // Changed after the open has succeeded, so it is the close that has to notice it and turn the
    // commit down.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_LT(SXFclose_part21(), 0);
    EXPECT_NE(Reason().find("locked.sfc"), std::string::npos) << Reason();
    EXPECT_NE(Reason().find("読み取り専用"), std::string::npos) << Reason();
    EXPECT_EQ(Slurp(path), "the previous file");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"locked.sfc"});
    chmod(path.c_str(), 0644);

    // A disk that fills in the middle of the features.
    const std::string full = PathOf("full.sfc");
    PutText(full, "the previous file");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // the write fails with an error instead and the library can report it. It has to be in place
    // before the limit is lowered.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Stands in for a full disk. A line record takes over 60 bytes, so 20000 of them need more
    // than 1200000 bytes and pass the 100000 allowed well before the end. Only the soft limit is
    // lowered, which lets the process raise it again.
    small.rlim_cur = 100000;
    ASSERT_EQ(OpenWrite(full), 0);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    checkWrites_ = false;
    WriteDrawing(20000);
    // The answer is kept and checked after the limit and the handler are restored, so neither the
    // test's own output nor a later case runs under them.
    const int answer = SXFclose_part21();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_LT(answer, 0);
    EXPECT_NE(Reason().find("ディスクの空き領域が足りません。"), std::string::npos) << Reason();
    EXPECT_EQ(Slurp(full), "the previous file");
    // The second entry is the target of the first half of this case.
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"full.sfc", "locked.sfc"}));
}

TEST_F(SxfApiTest, AFolderThatMayNotBeWrittenToIsRefusedAtOpen) {
    if (geteuid() == 0) GTEST_SKIP() << "run as root: a read-only folder does not stop root's writes";
    const std::string locked = PathOf("locked");
    fs::create_directories(locked);
    // Entering and listing stay allowed, so the check that the folder is still empty can read it;
    // creating a file in it is what fails.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_LT(OpenWrite(locked + "/plan.sfc"), 0);
    EXPECT_NE(Reason().find("アクセスが拒否されました。"), std::string::npos) << Reason();
    EXPECT_TRUE(FolderEntries(locked).empty());
    chmod(locked.c_str(), 0755);
}

TEST_F(SxfApiTest, FilesThatAreNoDrawingAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // A proper start of a feature file up to the data section. The cases built on it differ in
    // what follows, so each reaches its own reason.
    const std::string header =
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
        "ENDSEC;\r\nDATA;\r\n";
    // The instance case carries the feature_mode header too, so its reason must come from the
    // data. The cut case has a whole feature but lacks the closing ENDSEC and END-ISO lines.
    const Case cases[] = {
        // A missing input is told as such, not as a save's missing folder.
        {"missing.sfc", "", "ファイルが見つかりません。"},
        {"text.sfc", "hello", "SFC のファイルではありません"},
        // A file of the other form says which form it is.
        {"instances.sfc", header + "#10=DIRECTION('',(1.,0.));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n",
         "P21 のファイルです。"},
        {"cut.sfc", header + "\r\n/*SXF\r\n#10 = width_feature('0.250000')\r\nSXF*/\r\n",
         "ファイルが途中で切れています。"},
        {"empty.sfc", header + "ENDSEC;\r\nEND-ISO-10303-21;\r\n",
         "SFCのフィーチャコメントがありません。"},
        // Features without a sheet are no drawing: they would read as an empty one.
        {"nosheet.sfc",
         header + "\r\n/*SXF\r\n#10 = width_feature('0.250000')\r\nSXF*/\r\n" +
             "ENDSEC;\r\nEND-ISO-10303-21;\r\n",
         "シート（drawing_sheet_feature）がありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        // An empty text means the file is not created at all, which is the missing-file case.
        if (!c.text.empty()) PutText(path, c.text);
        EXPECT_LT(OpenRead(path), 0);
        // The reason must hold both the file's name and the cause.
        EXPECT_NE(Reason().find(c.name), std::string::npos) << Reason();
        EXPECT_NE(Reason().find(c.reason), std::string::npos) << Reason();
        // Refused, nothing is open.
        EXPECT_LT(SXFclose_part21(), 0);
    }
}

TEST_F(SxfApiTest, AFileOverTheCapIsRefusedUnread) {
    const std::string path = PathOf("huge.sfc");
    PutText(path, "");
    // Sparse: no disk is filled to make it.
    fs::resize_file(path, (1ull << 30) + 1);
    EXPECT_LT(OpenRead(path), 0);
    EXPECT_NE(Reason().find("huge.sfc"), std::string::npos) << Reason();
    EXPECT_NE(Reason().find("大きすぎます"), std::string::npos) << Reason();
    // A name the library never handed out cannot be freed.
    char name[] = "NOTHING";
    EXPECT_LT(SXFdelete_feature(name, nullptr), 0);
}

// A refused write leaves the file open and usable, unlike a failed disk write: later good records
// go in and the close succeeds.
TEST_F(SxfApiTest, WritesTheProgramGetsWrongAreRefusedAndCounted) {
    ASSERT_EQ(OpenWrite(PathOf("w.sfc")), 0);
    char unknown[] = "CLOTHOID";
    Line_StructDF line{};
    EXPECT_LT(SXFwrite_next_feature(unknown, &line), 0);  // before any assembly, and unknown
    char lineName[] = "LINE";
    EXPECT_LT(SXFwrite_next_feature(lineName, &line), 0);  // no assembly open yet
    Sheet_StructDF sheet{};
    EXPECT_LT(SXFwrite_assembly_name(4, &sheet), 0);
    EXPECT_EQ(SXFwrite_assembly_name(1, &sheet), 0);
    // A value that is not a number cannot be put down as a coordinate, so the whole feature is
    // refused.
    line.end_x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_LT(SXFwrite_next_feature(lineName, &line), 0);
    line.end_x = 1;
    EXPECT_EQ(SXFwrite_next_feature(lineName, &line), 0);
    const SxfReport report = Report();
    // The unknown feature name, the line without an assembly, the assembly type 4 and the line
    // with the NaN. The accepted sheet and the second line do not count.
    EXPECT_EQ(report.refusedWrites, 4);
    ASSERT_EQ(SXFclose_part21(), 0);
    const std::string text = Slurp(PathOf("w.sfc"));
    // The refused line left no trace, not even a partial record; the same structure with a valid
    // end is written normally.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_NE(text.find("line_feature('0','0','0','0','0.000000','0.000000','1.000000'"),
              std::string::npos);
}

TEST_F(SxfApiTest, TheAp202EditionIsAnEditionOfItsOwn) {
    // Its own state: an SFC file open does not block it, and the reverse.
    ASSERT_EQ(OpenWrite(PathOf("a.sfc")), 0);
    // Separate buffers, so the fixture's texts for the SFC edition are not touched.
    char author[100], organisation[100], system[100], version[100];
    const std::string missing = PathOf("missing.p21");
    EXPECT_LT(SXFopen_AP202(missing.c_str(), 0, 0.001, 0.001, 0.001, 2, 1, author, organisation,
                            system, version),
              0);
    SxfReport report;
    SXFget_report_AP202(&report);
    EXPECT_NE(std::string(report.reason).find("missing.p21"), std::string::npos);
    // The SFC edition's file is still open, and its report untouched.
    EXPECT_EQ(Reason(), "");
    WriteDrawing();
    EXPECT_EQ(SXFclose_part21(), 0);
    // A P21 read of an SFC file is refused: it holds no P21 instances.
    EXPECT_LT(SXFopen_AP202(PathOf("a.sfc").c_str(), 0, 0.001, 0.001, 0.001, 2, 1, author,
                            organisation, system, version),
              0);
    // A refused open leaves no file open in this edition, so there is nothing to close.
    EXPECT_LT(SXFclose_AP202(), 0);
    // Nor is an exchange file of instances that make no sheet.
    PutText(PathOf("other.p21"),
            "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('x'),'2;1');\r\nENDSEC;\r\nDATA;\r\n"
            "#10=CARTESIAN_POINT('',(0.,0.,0.));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
    EXPECT_LT(SXFopen_AP202(PathOf("other.p21").c_str(), 0, 0.001, 0.001, 0.001, 2, 1, author,
                            organisation, system, version),
              0);
    SXFget_report_AP202(&report);
    EXPECT_NE(std::string(report.reason).find("other.p21"), std::string::npos) << report.reason;
    // The reason names the entity that was looked for: the file is well formed and holds an
    // instance, but a lone point makes no sheet.
    EXPECT_NE(std::string(report.reason).find("DRAWING_SHEET_REVISION"), std::string::npos);
    EXPECT_LT(SXFclose_AP202(), 0);
}

}  // namespace
