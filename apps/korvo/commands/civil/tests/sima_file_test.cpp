// The SIMA reader: the rows of small files for every line ending and field
// rule, damaged taken records refused naming line and reason with the
// caller's table kept, long names cut on a whole character and counted, and
// a seeded mutation loop that never crashes or half-fills a table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "civil/civil_numbers.h"
#include "civil/sima_file.h"

namespace {

// Feeds small SIMA texts to the point, section and station parsers and compares what they take as
// text joined by bars. A parser looks for its own block by record code, and its result is done,
// nothing or damaged, with a line and reason for the last. Most tests pass the bytes straight in;
// the SimaFiles fixture goes through real paths, where a missing result is possible as well.
// Tables filled before a call show that a read that is not done leaves them alone. The last test
// repeats these checks on randomly altered bytes.
std::string Points(const std::string& body) { return "A00,\r\n" + body + "A99,\r\n"; }

// The bars keep an empty field visible: a point without elevation becomes "P1|1|2|". The fields
// are copied into strings so that they can be joined with +.
std::string Row(const SimaPoint& p) {
    return std::string(p.name) + "|" + std::string(p.x) + "|" + std::string(p.y) + "|" + std::string(p.elevation);
}

std::vector<std::string> Rows(const SimaPointTable& points) {
    std::vector<std::string> rows;
    for (const SimaPoint& p : points) rows.push_back(Row(p));
    return rows;
}

// A table that holds one point, "kept|1|2|3", as a caller's table before a
// read.
SimaPointTable Kept() {
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that returns one. The parsed bytes are a temporary, gone after this statement, so
    // the returned table has to hold its own text.
    SimaPointTable table;
    EXPECT_EQ(CSimaFile::ParsePoints(Points("A01,1,kept,1,2,3,\r\n"), &table).result, SimaResult::kDone);
    return table;
}

// The expected rows are written in the form that Row gives.
struct PointCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;
};

TEST(SimaPoints, TakesTheRecordsOfTheBlockByTheLineAndFieldRules) {
    // The 5,000-byte line passes because it belongs to a record that is not taken; a taken record
    // of 1,000 bytes is refused further down. Numbers are expected as the text of the file, so
    // "+1.50" keeps its sign and zero and "1e-400" is not turned into 0. The second byte of ソ in
    // CP932 is the code of a backslash, which a reader going byte by byte must not treat as a
    // character of its own.
    const std::vector<PointCase> cases = {
        {"CR LF", "A00,\r\nA01,1,P1,100.5,200.25,10,\r\nA01,2,P2,-1,2,3,\r\nA99,\r\n",
         {"P1|100.5|200.25|10", "P2|-1|2|3"}},
        {"LF", "A00,\nA01,1,P1,1,2,3,\nA99,\n", {"P1|1|2|3"}},
        {"CR", "A00,\rA01,1,P1,1,2,3,\rA99,\r", {"P1|1|2|3"}},
        {"last line without an end", "A00,\r\nA01,1,P1,1,2,3,", {"P1|1|2|3"}},
        {"lower-case codes", "a00,\r\na01,1,P1,1,2,3,\r\na99,\r\n", {"P1|1|2|3"}},
        {"no trailing comma keeps the last field", Points("A01,1,P1,1,2,3\r\n"), {"P1|1|2|3"}},
        {"no elevation", Points("A01,1,P1,1,2\r\nA01,2,P2,1,2,,\r\n"), {"P1|1|2|", "P2|1|2|"}},
        {"blanks and tabs removed, numbers as they stand", Points("A01, 1 ,P 1\t,  +1.50 ,2E3 , 0.000,\r\n"),
         {"P1|+1.50|2E3|0.000"}},
        {"A99 in a name does not end the block", Points("A01,1,XA99,1,2,3,\r\nA01,2,a99b,4,5,6,\r\n"),
         {"XA99|1|2|3", "a99b|4|5|6"}},
        {"A01 before A00 and after A99 ignored", "A01,0,P0,1,2,3,\r\nA00,\r\nA01,1,P1,1,2,3,\r\nA99,\r\nA01,2,P2,1,2,3,\r\n",
         {"P1|1|2|3"}},
        {"other records skipped, however odd", Points("Z00,abc,\r\nA02,1,2,x,\r\n" + std::string(5000, 'x') +
                                                      "\r\nA01,1,P1,1,2,3,\r\n"),
         {"P1|1|2|3"}},
        {"six-digit coordinates unchanged", Points("A01,1,P1,123456.789,-654321.012,12.345,\r\n"),
         {"P1|123456.789|-654321.012|12.345"}},
        {"empty name", Points("A01,1,,1,2,3,\r\n"), {"|1|2|3"}},
        {"a value too small for a double", Points("A01,1,P1,1e-400,2,-1e-999,\r\n"), {"P1|1e-400|2|-1e-999"}},
        {"CP932 name", Points("A01,1,測点ソ,1,2,3,\r\n"), {"測点ソ|1|2|3"}},
        {"a record over sixteen-byte blocks, fields past the kept ones",
         Points("A01,1,NameOfTwentyBytes__,123456.789,-654321.012,12.345,x,y,,z,\r\n"),
         {"NameOfTwentyBytes__|123456.789|-654321.012|12.345"}},
        {"a CR inside a taken record ends it", "A00,\nA01,1,P1,1,2,3\rA01,2,P2,4,5,6\nA99\n",
         {"P1|1|2|3", "P2|4|5|6"}},
        {"blanks on one line, views on the next", Points("A01,1, P1 ,1, 2,3,\r\nA01,2,P2,4,5,6,\r\n"),
         {"P1|1|2|3", "P2|4|5|6"}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        SimaPointTable points;
        const SimaRead read = CSimaFile::ParsePoints(c.bytes, &points);
        ASSERT_EQ(read.result, SimaResult::kDone) << read.reason;
        EXPECT_EQ(Rows(points), c.rows);
        EXPECT_EQ(read.cut_names, 0);
    }
}

// The last record of a file without a line end, its end at every place in
// the last block of bytes read: taken whole, and nothing past the file.
TEST(SimaPoints, ALastRecordWithoutAnEndIsTakenWholeWhereverTheFileEnds) {
    // Both files below are 17 bytes plus the length, so they run from 17 to 37 bytes and end at
    // every position within a sixteen-byte block.
    for (size_t length = 0; length <= 20; ++length) {
        const std::string name(length, 'n');
        SCOPED_TRACE(length);
        SimaPointTable points;
        ASSERT_EQ(CSimaFile::ParsePoints("A00,\n" + std::string("A01,1,") + name + ",1,2,3", &points).result,
                  SimaResult::kDone);
        EXPECT_EQ(Rows(points), std::vector<std::string>{name + "|1|2|3"});
        // Here the growing field is the elevation, the last of the record; at length 0 it is empty
        // and still accepted.
        ASSERT_EQ(CSimaFile::ParsePoints("A00,\nA01,1,P,1,2," + std::string(length, '7'), &points).result,
                  SimaResult::kDone);
        EXPECT_EQ(Rows(points), std::vector<std::string>{"P|1|2|" + std::string(length, '7')});
    }
}

TEST(SimaPoints, FilesWithoutPointsGiveNothingAndLeaveTheTable) {
    // In the last text A99 comes before A00: the end code stops the reading, so the block opened
    // after it gives no points.
    for (const std::string& bytes : {std::string(), std::string("A01,1,P1,1,2,3,\r\n"), std::string("A00,\r\nA99,\r\n"),
                                    std::string("A99,\r\nA00,\r\nA01,1,P1,1,2,3,\r\n")}) {
        SimaPointTable points = Kept();
        EXPECT_EQ(CSimaFile::ParsePoints(bytes, &points).result, SimaResult::kNothing) << bytes;
        EXPECT_EQ(Rows(points), std::vector<std::string>{"kept|1|2|3"});
    }
}

struct DamageCase {
    const char* what;
    std::string record;  // the damaged record, line 3 of the file
};

TEST(SimaPoints, ADamagedRecordRefusesTheFileNamingItsLineAndKeepsTheTable) {
    // The visible part is 15 bytes, so 984 blanks bring it to 999, the longest record taken.
    // Blanks are dropped from the fields but count towards this length.
    const std::string line999 = "A01,1,P1,1,2,3," + std::string(999 - 15, ' ');
    ASSERT_EQ(line999.size(), 999u);
    // The NUL case passes its length of 16, since a string made from the bare literal would end at
    // the P.
    const std::vector<DamageCase> cases = {
        {"1,000 bytes", line999 + " "},
        {"too few fields", "A01,1,P1,100"},
        {"no X", "A01,1,P1,,2,3,"},
        {"a letter in a number", "A01,1,P1,12,3a,4,"},
        {"not a number", "A01,1,P1,abc,2,3,"},
        {"beyond double", "A01,1,P1,1e999,2,3,"},
        {"nan", "A01,1,P1,1,nan,3,"},
        {"inf", "A01,1,P1,1,2,inf,"},
        {"hexadecimal", "A01,1,P1,0x10,2,3,"},
        {"two points", "A01,1,P1,1.2.3,2,3,"},
        {"UTF-8", "A01,1,\xE2\x80\x94,1,2,3,"},
        {"a lead byte at the end of a name", "A01,1,P\x81,1,2,3,"},
        {"NUL", std::string("A01,1,P\0Q,1,2,3,", 16)},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        SimaPointTable points = Kept();
        const SimaRead read = CSimaFile::ParsePoints("A00,\r\nA01,1,P0,1,2,3,\r\n" + c.record + "\r\nA99,\r\n", &points);
        EXPECT_EQ(read.result, SimaResult::kDamaged);
        EXPECT_EQ(read.line, 3);
        EXPECT_FALSE(read.reason.empty());
        EXPECT_EQ(Rows(points), std::vector<std::string>{"kept|1|2|3"});
        // The file name holds no digit, so the 3 has to come from the message's own text, such as
        // the line.
        EXPECT_NE(CSimaFile::Message("survey.sim", read).find("3"), std::string::npos);
    }
    SimaPointTable points;
    // The line end is not counted in the 999 bytes. The next two reads check the same limit for a
    // last record that has no end.
    EXPECT_EQ(CSimaFile::ParsePoints(Points(line999 + "\r\n"), &points).result, SimaResult::kDone);
    EXPECT_EQ(CSimaFile::ParsePoints("A00,\r\n" + line999, &points).result, SimaResult::kDone);
    EXPECT_EQ(CSimaFile::ParsePoints("A00,\r\n" + line999 + " ", &points).result, SimaResult::kDamaged);
}

TEST(SimaPoints, LongNamesAreCutOnAWholeCharacterAndCounted) {
    std::string body;
    const std::string wide = "a" + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "測";
        return s;
    }();  // 61 bytes: 48 would split the 24th two-byte character
    for (int i = 0; i < 7; ++i) body += "A01," + std::to_string(i) + "," + (i == 2 ? "short" : wide) + ",1,2,3,\r\n";
    body += "A01,9," + std::string(256, 'N') + ",1,2,3,\r\n";
    SimaPointTable points;
    const SimaRead read = CSimaFile::ParsePoints(Points(body), &points);
    ASSERT_EQ(read.result, SimaResult::kDone);
    ASSERT_EQ(points.size(), 8u);
    // One byte for the "a" and 23 characters of two bytes make 47; byte 48 would be the first half
    // of the next character. The name of single-byte letters below uses all 48.
    EXPECT_EQ(points[0].name, wide.substr(0, 47));
    EXPECT_EQ(points[2].name, "short");
    EXPECT_EQ(points[7].name, std::string(48, 'N'));
    EXPECT_EQ(read.cut_names, 7);
    // Seven names were cut, but the lines listed stop at the first five; the count still covers
    // the rest.
    EXPECT_EQ(read.cut_lines, (std::vector<int>{2, 3, 5, 6, 7}));
    const std::string message = CSimaFile::Message("survey.sim", read);
    EXPECT_NE(message.find("7"), std::string::npos);
    EXPECT_NE(message.find("2、3、5、6、7"), std::string::npos);
}

// Gives the head as name(distance,height) and then the rows in their stored order, so one
// comparison covers values, order and number of rows.
std::string Describe(const SimaSection& s) {
    std::string text = s.name + "(" + s.distance + "," + s.height + "):";
    for (const SimaSectionRow& r : s.rows) text += " " + r.name + "|" + r.distance + "|" + r.height;
    return text;
}

TEST(SimaSections, SectionsTakeTheRowsThatFollowThemAndOneNameMakesOneSection) {
    // The orphan row lies inside the block but before any I01, so it has no section to join. The
    // lower-case i99 ends the block as I99 would, and "late" is not read.
    const std::string bytes =
        "I02,X,1,2,\r\n"  // before the block
        "I00,\r\n"
        "I02,orphan,1,2,\r\n"
        "I01,No.1,20,5.5,\r\n"
        "I02,L1,-3.0,5.1,\r\n"
        "I02,CL,0,,\r\n"
        "I01,No.2,40,6,\r\n"
        "I02,R1,3,6.2\r\n"
        "I01,No.1,21,5.6,\r\n"
        "I02,R2,4.5,5.0,\r\n"
        "i99,\r\n"
        "I01,late,1,1,\r\n";
    std::vector<SimaSection> sections;
    const SimaRead read = CSimaFile::ParseSections(bytes, &sections);
    ASSERT_EQ(read.result, SimaResult::kDone) << read.reason;
    ASSERT_EQ(sections.size(), 2u);
    // The second No.1 head replaces 20 and 5.5 with 21 and 5.6, while its row R2 joins L1 and CL.
    // The section keeps its first place, ahead of No.2.
    EXPECT_EQ(Describe(sections[0]), "No.1(21,5.6): L1|-3.0|5.1 CL|0| R2|4.5|5.0");
    EXPECT_EQ(Describe(sections[1]), "No.2(40,6): R1|3|6.2");
}

// A value too small for a double is as near to 0 as can be: it reads as
// 0; one too large stays no number.
TEST(SimaNumbers, AValueTooSmallForADoubleReadsAsZero) {
    // The size of the whole value decides, not the exponent alone: "1000000e-310" is 1e-304 and is
    // read, while "0.001e312" is 1e309, above the largest double, and is refused.
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"1e-400", true, 0},       {"-1e-400", true, -0.0},   {"123e-402", true, 0},  {"0.00001e-330", true, 0},
        {"1000000e-310", true, 1e-304}, {"0e-99999", true, 0}, {"1e400", false, 0},  {"0.001e312", false, 0},
        {"12.5", true, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The 7 is a marker: a refused text must leave the caller's value as it was.
        double value = 7;
        EXPECT_EQ(ParseCivilNumber(c.text, &value), c.read);
        EXPECT_EQ(value, c.read ? c.value : 7.0);
        if (c.read && c.value == 0) {
            // -0.0 and 0.0 compare equal, so the check above cannot tell them apart and the sign
            // is tested separately.
            EXPECT_EQ(std::signbit(value), c.text[0] == '-');
        }
    }
}

// Rows before the first section head are not read, so nothing in them
// can refuse the file.
TEST(SimaSections, RowsBeforeTheFirstSectionAreNotRead) {
    std::vector<SimaSection> sections;
    // The row holds a NUL and a distance of "x". Its length of 14 is given so that the string does
    // not end at the NUL.
    const SimaRead read = CSimaFile::ParseSections(
        "I00,\r\n" + std::string("I02,P\0Q,x,2,\r\n", 14) + "I01,S,1,2,\r\nI02,R,3,4,\r\nI99,\r\n", &sections);
    ASSERT_EQ(read.result, SimaResult::kDone) << read.reason;
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(Describe(sections[0]), "S(1,2): R|3|4");
}

TEST(SimaSections, NamesAreCutToTheirFieldsAndDamageIsRefused) {
    std::vector<SimaSection> sections;
    // The head has neither distance nor height and is still taken, whereas a row without a
    // distance is refused below.
    const SimaRead read = CSimaFile::ParseSections(
        "I00,\r\nI01," + std::string(200, 'S') + ",,,\r\nI02," + std::string(60, 'r') + ",1,2,\r\nI99,\r\n", &sections);
    ASSERT_EQ(read.result, SimaResult::kDone);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].name, std::string(148, 'S'));
    ASSERT_EQ(sections[0].rows.size(), 1u);
    EXPECT_EQ(sections[0].rows[0].name, std::string(49, 'r'));
    // The head's name, cut from 200 bytes to 148, and the row's, cut from 60 to 49, share one
    // count.
    EXPECT_EQ(read.cut_names, 2);

    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so section values
    // have a narrower range than point coordinates.
    const std::vector<DamageCase> cases = {
        {"a row without a distance", "I02,P,,2,"},
        {"a row of too few fields", "I02,P"},
        {"beyond single precision", "I02,P,1e39,2,"},
        {"a bad reference height", "I01,S2,1,x,"},
        {"a head without a name field", "I01"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SimaSection> kept(1);
        kept[0].name = "kept";
        const SimaRead refused = CSimaFile::ParseSections("I00,\r\nI01,S,1,2,\r\n" + c.record + "\r\nI99,\r\n", &kept);
        EXPECT_EQ(refused.result, SimaResult::kDamaged);
        EXPECT_EQ(refused.line, 3);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].name, "kept");
    }
}

TEST(SimaStations, StationsTakeNameDistanceGroundAndAKindOfOneOrTwo) {
    std::vector<SimaStation> stations;
    // The kind is the fifth field after the code, counting the name as the first. The "x" in the
    // fourth field is passed over, and No.1 shows that the ground may be empty.
    const SimaRead read = CSimaFile::ParseStations(
        "H00,\r\nH01,No.0,0,10.5,x,1,\r\nH01,No.1,20,,,2\r\nH01,No.2,40,11\r\nH99,\r\n", &stations);
    ASSERT_EQ(read.result, SimaResult::kDone) << read.reason;
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_EQ(stations[0].name + "|" + stations[0].distance + "|" + stations[0].ground + "|" + stations[0].kind,
              "No.0|0|10.5|1");
    EXPECT_EQ(stations[1].ground + "|" + stations[1].kind, "|2");
    // A record that ends before the kind is accepted and leaves the kind empty; it is not given a
    // default of 1 or 2.
    EXPECT_EQ(stations[2].kind, "");

    // The first two fail on a kind other than 1 or 2, the third on its distance, and the last
    // because it has no distance field.
    for (const char* record : {"H01,No.3,60,12,,3,", "H01,No.3,60,12,,x,", "H01,No.3,abc,12,", "H01,No.3"}) {
        SCOPED_TRACE(record);
        std::vector<SimaStation> kept(2);
        const SimaRead refused =
            CSimaFile::ParseStations(std::string("H00,\r\nH01,No.0,0,1,\r\n") + record + "\r\nH99,\r\n", &kept);
        EXPECT_EQ(refused.result, SimaResult::kDamaged);
        EXPECT_EQ(refused.line, 3);
        EXPECT_EQ(kept.size(), 2u);
    }
}

class SimaFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/sima_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream is closed before the path is returned, so a caller can read the file at
    // once.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string dir_;
};

TEST_F(SimaFiles, UnreadableFilesAreToldByName) {
    SimaPointTable points = Kept();
    // Each is told as the input it is, not as a save's missing folder.
    const std::pair<std::string, std::string> inputs[] = {{dir_ + "/missing.sim", "ファイルが見つかりません。"},
                                                          {dir_, "フォルダです"}};
    for (const auto& [path, cause] : inputs) {
        const SimaRead read = CSimaFile::ReadPoints(path, &points);
        // A directory gives the same result as a missing file; the two differ in the cause that
        // Message puts in its text.
        EXPECT_EQ(read.result, SimaResult::kMissing) << path;
        const std::string told = CSimaFile::Message(path, read);
        EXPECT_NE(told.find(path), std::string::npos);
        EXPECT_NE(told.find(cause), std::string::npos) << told;
        EXPECT_EQ(told.find("保存先"), std::string::npos) << told;
    }
    const std::string empty = Write("empty.sim", "");
    const SimaRead read = CSimaFile::ReadPoints(empty, &points);
    EXPECT_EQ(read.result, SimaResult::kNothing);
    EXPECT_NE(CSimaFile::Message(empty, read).find(empty), std::string::npos);
    // The one table passed through all three reads still holds the point from Kept.
    EXPECT_EQ(points.size(), 1u);
}

TEST_F(SimaFiles, AFileIsReadByTheSameRules) {
    // One file carries a point block and a section block, and each reader passes over the other's
    // records. With no H00 block, the stations give kNothing and not an error.
    const std::string path = Write("a.SIM", Points("A01,1,P1,1,2,3,\r\n") + "I00,\r\nI01,S,0,0,\r\nI02,C,0,1,\r\nI99,\r\n");
    SimaPointTable points;
    std::vector<SimaSection> sections;
    std::vector<SimaStation> stations;
    EXPECT_EQ(CSimaFile::ReadPoints(path, &points).result, SimaResult::kDone);
    EXPECT_EQ(Rows(points), std::vector<std::string>{"P1|1|2|3"});
    EXPECT_EQ(CSimaFile::ReadSections(path, &sections).result, SimaResult::kDone);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(CSimaFile::ReadStations(path, &stations).result, SimaResult::kNothing);
}

// An empty text passes, as some fields may be empty; a caller that needs a value has to test for
// that itself. The copy into a string gives strtod the closing zero that a view does not promise.
bool Finite(std::string_view text) {
    return text.empty() || std::isfinite(std::strtod(std::string(text).c_str(), nullptr));
}

// Seeded changes of a sound file: whatever a reader gives, a refused file
// leaves the table as it was and a taken one holds only sound rows.
TEST(SimaMutation, DamagedFilesNeverCrashOrHalfFillATable) {
    const std::string sound =
        "A00,\r\nA01,1,P1,100.5,200.25,10,\r\nA01,2,測点,1,2,\r\nA99,\r\n"
        "I00,\r\nI01,No.1,20,5.5,\r\nI02,L1,-3,5.1,\r\nI99,\r\n"
        "H00,\r\nH01,No.0,0,10.5,,1,\r\nH99,\r\n";
    // The set leans towards bytes that carry meaning in the format: separators, line ends, letters
    // of the codes, parts of numbers and CP932 lead bytes. Its length is given because it holds a
    // NUL.
    const std::string specials = std::string(",\r\n\0 \t.-e9AIH0x\x81\xFC", 18);
    // With a fixed seed the generator gives the same numbers on every run, so a failure can be
    // repeated up to the round named in the trace.
    std::mt19937 random(20261229);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = sound;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
            // The position may be one past the last byte. Inserting there appends, while erasing
            // and overwriting need an existing byte and are skipped.
            const size_t at = random() % (bytes.size() + 1);
            const char byte = random() % 2 ? specials[random() % specials.size()] : static_cast<char>(random());
            switch (random() % 3) {
                case 0: bytes.insert(at, 1, byte); break;
                case 1: if (at < bytes.size()) bytes.erase(at, 1 + random() % 4); break;
                default: if (at < bytes.size()) bytes[at] = byte; break;
            }
        }
        SCOPED_TRACE(round);
        SimaPointTable points = Kept();
        const SimaRead p = CSimaFile::ParsePoints(bytes, &points);
        if (p.result == SimaResult::kDone) {
            for (const SimaPoint& pt : points) {
                EXPECT_LE(pt.name.size(), CSimaFile::kPointNameBytes);
                // Finite accepts an empty text, so X and Y are tested for content as well; the
                // elevation may be empty.
                EXPECT_TRUE(!pt.x.empty() && Finite(pt.x) && !pt.y.empty() && Finite(pt.y) && Finite(pt.elevation));
            }
        } else {
            // This branch also covers kNothing, as when a change breaks the A00 line: the table
            // must be untouched then too.
            EXPECT_EQ(Rows(points), std::vector<std::string>{"kept|1|2|3"});
        }
        // Three empty sections mark the list by its size. They also pass the checks in the loop
        // below, which runs whether the read was taken or refused.
        std::vector<SimaSection> sections(3);
        const SimaRead s = CSimaFile::ParseSections(bytes, &sections);
        if (s.result != SimaResult::kDone) {
            EXPECT_EQ(sections.size(), 3u);
        }
        for (const SimaSection& section : sections) {
            EXPECT_LE(section.name.size(), CSimaFile::kSectionNameBytes);
            for (const SimaSectionRow& r : section.rows) EXPECT_TRUE(Finite(r.distance) && Finite(r.height));
        }
        std::vector<SimaStation> stations(2);
        const SimaRead h = CSimaFile::ParseStations(bytes, &stations);
        if (h.result != SimaResult::kDone) {
            EXPECT_EQ(stations.size(), 2u);
        }
        for (const SimaStation& st : stations) EXPECT_TRUE(st.kind.empty() || st.kind == "1" || st.kind == "2");
    }
}

}  // namespace
