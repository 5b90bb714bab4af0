// The DXF line reader: lines, pairs, sections, entities, header variables,
// numbers and text encodings, over small files written here by hand.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_lines.h"

namespace dxflines {
namespace {

// The last line gets a line end as well. Tests that need a text broken off in mid-line cut the
// joined string themselves.
std::string Join(const std::vector<std::string>& lines, const char* eol = "\n") {
    std::string s;
    for (const std::string& l : lines) s += l + eol;
    return s;
}

// A small file of every section the reader passes through.
std::vector<std::string> FullFile() {
    // Codes and values alternate strictly, so the list must keep an even length when edited. Some
    // values are traps, such as a layer named LINE and a text reading INSERT. Tests also search
    // this text for "ENDBLK" and for the last ENDSEC, and the extents of 1482 by 988 are reused
    // with a rate of 0.5.
    return {"0", "SECTION", "2", "HEADER",
            "9", "$ACADVER", "1", "AC1009",
            "9", "$EXTMIN", "10", "0.0", "20", "0.0",
            "9", "$EXTMAX", "10", "1482.0", "20", "988.0",
            "0", "ENDSEC",
            "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "ENDTAB", "0", "ENDSEC",
            "0", "SECTION", "2", "BLOCKS",
            "0", "BLOCK", "2", "A", "0", "LINE", "8", "0", "0", "ENDBLK",
            "0", "ENDSEC",
            "0", "SECTION", "2", "ENTITIES",
            "0", "LINE", "8", "LINE", "10", "1", "20", "2", "11", "3", "21", "4",
            "0", "TEXT", "1", "INSERT", "8", "0",
            "0", "INSERT", "2", "A",
            "0", "ENDSEC",
            "0", "EOF"};
}

TEST(DxfLinesTest, ReadLineEndsAtLfOrCrLfAndDropsLeadingSpacesOnly) {
    struct Row { const char* text; const char* line; size_t consumed; };
    const Row rows[] = {
        {"  0\nLINE", "0", 4},
        {"  0\r\nLINE", "0", 5},
        {"\tAB \r\n", "\tAB ", 6},    // tabs and trailing blanks stay
        {"last", "last", 4},          // the end of the text ends a line
        {"a\rb\n", "a\rb", 4},        // a lone CR is no line end
        {"\n", "", 1},
        {"\r\n", "", 2},
    };
    for (const Row& r : rows) {
        std::string_view line;
        // The return value counts the whole line with the blanks dropped from it and its line end:
        // "  0\r\n" is 2 + 1 + 2 = 5 bytes although the line is just "0". The next read starts
        // that far on.
        EXPECT_EQ(ReadLine(r.text, 0, &line), r.consumed) << r.text;
        EXPECT_EQ(line, r.line) << r.text;
    }
    std::string_view line;
    // Zero means there is nothing left to read. An empty line still consumes its line end and
    // returns 1 or 2, so the two can't be confused.
    EXPECT_EQ(ReadLine("abc", 3, &line), 0u);
}

TEST(DxfLinesTest, GetCharacterCutsALongLineOnAWholeCharacter) {
    // A 1 MB line: one ASCII byte, then double-byte characters, so the
    // 99-byte limit falls in the middle of one of them.
    std::string big = "A";
    while (big.size() < 1000000) big += "表";
    const std::string text = big + "\r\nNEXT\n";
    char buf[100];
    // The return value covers the full line and its CR LF even though the buffer takes 99 bytes of
    // it. Otherwise the rest of a long line would be read as the next group code, and pairs would
    // fall out of step.
    EXPECT_EQ(GetCharacter(text.data(), text.size(), buf, sizeof buf), big.size() + 2);
    EXPECT_EQ(std::strlen(buf), 99u);  // "A" and 49 whole characters
    EXPECT_EQ(std::string(buf, 99), big.substr(0, 99));

    std::string even = "表";
    while (even.size() < 200) even += "表";
    GetCharacter(even.data(), even.size(), buf, sizeof buf);
    EXPECT_EQ(std::strlen(buf), 98u);  // never half of the 50th character

    std::string utf8;
    while (utf8.size() < 200) utf8 += u8"日";  // three bytes each
    // The encoding decides where a character ends: 33 characters of three bytes fill the 99 bytes
    // exactly.
    GetCharacter(utf8.data(), utf8.size(), buf, sizeof buf, Encoding::kUtf8);
    EXPECT_EQ(std::strlen(buf), 99u);
    // Starting one byte in leaves two stray continuation bytes at the front. With room for 9
    // bytes, 2 + 3 + 3 = 8 are kept and the next character would need 11.
    GetCharacter(utf8.data() + 1, utf8.size() - 1, buf, 10, Encoding::kUtf8);
    EXPECT_EQ(std::strlen(buf), 8u);  // two continuation bytes, then two characters
}

TEST(DxfLinesTest, NumbersAreFiniteDoublesOrRefused) {
    struct Row { const char* text; bool ok; double value; };
    const Row rows[] = {
        {"1.5", true, 1.5},           {"  -2e3  ", true, -2000.0},
        {"+12345678.125", true, 12345678.125}, {"0", true, 0.0},
        {"nan", false, 0},            {"NaN", false, 0},
        {"inf", false, 0},            {"-infinity", false, 0},
        {"1e400", false, 0},          {"", false, 0},
        {"   ", false, 0},            {"1.5x", false, 0},
        {"1,5", false, 0},            {"LINE", false, 0},
    };
    for (const Row& r : rows) {
        // The output starts at -1 to show that a refused number leaves it alone. Callers rely on
        // this to keep a default in place.
        double v = -1;
        EXPECT_EQ(ParseDouble(r.text, &v), r.ok) << r.text;
        EXPECT_EQ(v, r.ok ? r.value : -1) << r.text;
    }
    int i = 0;
    EXPECT_TRUE(ParseInt("   70 ", &i));
    EXPECT_EQ(i, 70);
    // An integer is refused rather than rounded or clipped: "7.5" has a fraction and 99999999999
    // does not fit an int.
    EXPECT_FALSE(ParseInt("7.5", &i));
    EXPECT_FALSE(ParseInt("99999999999", &i));
    EXPECT_TRUE(SameName("EndSec", "ENDSEC"));
    EXPECT_FALSE(SameName("ENDSE", "ENDSEC"));
}

TEST(DxfLinesTest, PairsRefuseAMissingValueAndACodeThatIsNoNumber) {
    Pair p;
    PairReader odd("0\nLINE\n8\n");  // an odd line count
    EXPECT_EQ(odd.Next(&p), 1);
    EXPECT_EQ(p.value, "LINE");
    // Next returns 0 both at a proper end and on a refusal, so Reason has to be asked afterwards:
    // it is null just for the proper end. Here the code 8 has no value line after it.
    EXPECT_EQ(odd.Next(&p), 0);
    EXPECT_STREQ(odd.Reason(), kReasonTruncated);

    PairReader bad("0\nLINE\nLINE\n8\n");
    EXPECT_EQ(bad.Next(&p), 1);
    EXPECT_EQ(bad.Next(&p), 0);
    EXPECT_STREQ(bad.Reason(), kReasonGroupCode);

    // The digits are all valid, but the number fits no group code, so a code line of this length
    // is refused like one that holds text.
    const std::string longCode = std::string(1000000, '7') + "\nLINE\n";  // a 1 MB code line
    PairReader huge(longCode);
    EXPECT_EQ(huge.Next(&p), 0);
    EXPECT_STREQ(huge.Reason(), kReasonGroupCode);

    // The three bytes of a UTF-8 byte order mark in front of the first code are skipped. Left in,
    // they would make that code unreadable as a number.
    PairReader bom("\xEF\xBB\xBF  0\nSECTION\n");
    EXPECT_EQ(bom.Next(&p), 1);
    EXPECT_EQ(p.value, "SECTION");

    PairReader trailing("  0\r\nEOF\r\n\r\n");  // blank lines after the end
    EXPECT_EQ(trailing.Next(&p), 1);
    EXPECT_EQ(p.code, 0);
    // Offsets are bytes in the text. The pair begins at its leading blanks, the value follows "
    // 0\r\n" at 5, and the end lies past the value's own line end, 5 + 3 + 2 = 10. The blank line
    // behind it belongs to no pair.
    EXPECT_EQ(p.begin, 0u);
    EXPECT_EQ(p.valueBegin, 5u);
    EXPECT_EQ(p.end, 10u);
    EXPECT_EQ(trailing.Next(&p), 0);
    EXPECT_EQ(trailing.Reason(), nullptr);
}

TEST(DxfLinesTest, SectionsAreFoundAlikeWithLfAndCrLf) {
    for (const char* eol : {"\n", "\r\n"}) {
        const std::string text = Join(FullFile(), eol);
        const SectionIndex index = IndexSections(text);
        ASSERT_EQ(index.sections.size(), 4u) << eol;
        EXPECT_TRUE(index.sawEof);
        EXPECT_EQ(index.reason, nullptr);
        for (const char* name : {"HEADER", "TABLES", "BLOCKS", "ENTITIES"}) {
            const Section* s = index.Find(name);
            // The pointer is checked with ASSERT because the lines below read through it.
            ASSERT_NE(s, nullptr) << name;
            EXPECT_TRUE(s->closed) << name;
            // The section's text runs from its name line through its ENDSEC line.
            const std::string_view whole =
                std::string_view(text).substr(s->nameLine, s->end - s->nameLine);
            // nameLine is the offset of the section's name, not of the "0 SECTION" pair in front
            // of it.
            EXPECT_EQ(whole.substr(0, std::strlen(name)), name);
            // The section's end includes the line end after ENDSEC, so that length comes off
            // before the last six letters are compared. It differs between the two line ends
            // tested.
            EXPECT_EQ(whole.substr(whole.size() - 6 - std::strlen(eol), 6), "ENDSEC");
        }
        EXPECT_NE(index.Find("entities"), nullptr);  // names ignore case
        EXPECT_EQ(index.Find("OBJECTS"), nullptr);
    }
}

TEST(DxfLinesTest, ASectionWithoutEndsecEndsWhereTheNextOneStarts) {
    std::vector<std::string> lines = FullFile();
    // Drop the BLOCKS section's ENDSEC: the next "0 SECTION" bounds it.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "ENDBLK") {
            // Takes out the two lines after ENDBLK, which are the code 0 and its ENDSEC. Removing
            // one of them alone would put every later code and value out of step.
            lines.erase(lines.begin() + static_cast<long>(i) + 1, lines.begin() + static_cast<long>(i) + 3);
            break;
        }
    }
    const std::string text = Join(lines);
    const SectionIndex index = IndexSections(text);
    const Section* blocks = index.Find("BLOCKS");
    const Section* entities = index.Find("ENTITIES");
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(entities, nullptr);
    // closed and cut answer different questions. closed says the section's ENDSEC was seen, and
    // cut says the text ran out inside the section. A section bounded by the next one is neither.
    EXPECT_FALSE(blocks->closed);
    EXPECT_LT(blocks->end, entities->nameLine);
    EXPECT_TRUE(entities->closed);
    EXPECT_FALSE(blocks->cut);
    // The next section ends the last entity: it is whole and given.
    EntityReader reader(text, *blocks);
    Entity e;
    std::vector<std::string> names;
    while (reader.Next(&e)) names.emplace_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BLOCK", "LINE", "ENDBLK"}));
    EXPECT_FALSE(reader.LeftCut());

    // A file that ends inside a section leaves the entity it ends in.
    const std::string cutText = text.substr(0, text.find("0\nENDBLK"));
    const SectionIndex cutIndex = IndexSections(cutText);
    // The text now stops after the last group of the LINE, with no code 0 behind it. More groups
    // could have followed, so the reader holds the LINE back and reports it through LeftCut
    // instead of handing out half an entity.
    const Section* cut = cutIndex.Find("BLOCKS");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->cut);
    EntityReader cutReader(cutText, *cut);
    names.clear();
    while (cutReader.Next(&e)) names.emplace_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BLOCK"}));
    EXPECT_TRUE(cutReader.LeftCut());
}

TEST(DxfLinesTest, ATruncatedFileNeverReadsPastItsEnd) {
    const std::string full = Join(FullFile(), "\r\n");
    // Cut at every byte, so at every section and inside every line; ASan
    // keeps each read within the copy.
    // The last line needs no line end: "EOF" read whole is the end.
    const size_t eofWhole = full.size() - 2;
    // The INSERT is whole once a code 0 with a value follows it.
    const size_t insertWhole = full.rfind("0\r\nENDSEC") + 4;
    for (size_t cut = 0; cut < full.size(); ++cut) {
        // Each prefix is a string of its own, so its memory ends where the cut is. Reading a
        // longer buffer with a shorter length would hide an overrun.
        const std::string text = full.substr(0, cut);
        const SectionIndex index = IndexSections(text);
        // EOF counts from the byte that completes the word, whether or not its line end follows.
        EXPECT_EQ(index.sawEof, cut >= eofWhole) << cut;
        for (const Section& s : index.sections) {
            EXPECT_LE(s.end, text.size()) << cut;
            EXPECT_LE(s.body, s.bodyEnd) << cut;
            EntityReader reader(text, s);
            Entity e;
            while (reader.Next(&e)) EXPECT_LE(e.end, s.bodyEnd) << cut;
            // The variables are thrown away. The call is made so that header reading, too, runs
            // over every cut.
            if (SameName(s.name, "HEADER")) ReadHeaderVars(text, s);
        }
        const Section* entities = index.Find("ENTITIES");
        if (entities != nullptr && !entities->closed) {
            // The bound is an upper one, since earlier cuts give fewer entities. The third is
            // allowed as soon as the text reaches "0\r\nE", where even one letter of the next
            // value shows that the INSERT has ended.
            EXPECT_LE(CountEntities(text, *entities).entities, cut >= insertWhole ? 3 : 2) << cut;
        }
    }
}

TEST(DxfLinesTest, EntitiesStartOnlyAtGroupCodeZero) {
    const std::string text = Join(FullFile());
    const SectionIndex index = IndexSections(text);
    const Section* entities = index.Find("ENTITIES");
    ASSERT_NE(entities, nullptr);
    EntityReader reader(text, *entities);
    Entity e;
    std::vector<std::string> names;
    while (reader.Next(&e)) {
        names.emplace_back(e.name);
        // An entity ends exactly where the next code 0 line begins. For the last one that line
        // belongs to ENDSEC, so the rule holds without a special case.
        EXPECT_EQ(text.substr(e.end, 2), "0\n");
    }
    // The layer named LINE and the text reading INSERT are data.
    EXPECT_EQ(names, (std::vector<std::string>{"LINE", "TEXT", "INSERT"}));
    const EntityCounts counts = CountEntities(text, *entities);
    EXPECT_EQ(counts.entities, 3);
    EXPECT_EQ(counts.objects, 1);
    EXPECT_EQ(counts.links, 1);

    // The literal has 21 characters, and the length of 22 takes in its closing NUL, which a
    // constructor without a length would leave out. One more zero byte follows as the start of the
    // content.
    const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a", 22) + std::string(1, '\0');
    const SectionIndex refused = IndexSections(binary);
    EXPECT_TRUE(refused.sections.empty());
    EXPECT_STREQ(refused.reason, kReasonBinary);
}

// Wraps the given lines in a HEADER section and reads it back. The text is local, so the result
// has to stay usable after it is gone. A header that can't be found gives the defaults.
HeaderVars Header(const std::vector<std::string>& vars) {
    std::vector<std::string> lines = {"0", "SECTION", "2", "HEADER"};
    lines.insert(lines.end(), vars.begin(), vars.end());
    for (const char* l : {"0", "ENDSEC", "0", "EOF"}) lines.emplace_back(l);
    const std::string text = Join(lines);
    const SectionIndex index = IndexSections(text);
    const Section* header = index.Find("HEADER");
    return header != nullptr ? ReadHeaderVars(text, *header) : HeaderVars();
}

TEST(DxfLinesTest, HeaderVariablesAndTheRateOfGroupZero) {
    struct Row { double xmin, ymin, xmax, ymax, rate; };
    const Row rows[] = {
        {0, 0, 1482, 988, 0.5},
        {0, 0, 100, 100, 1.0},
        {0, 0, 100, 2000, 1.0},
        {0, 0, 1482, 2000, 0.247},
        {0, 0, 0, 0, 1.0},
        {-420, -297, 420, 297, 494.0 / 594.0},
    };
    // For wide drawings the rate is 494 over the height: 494 / 988 = 0.5 and 494 / 2000 = 0.247. A
    // width of 100 keeps the rate at 1 even with a height of 2000, and extents of zero size give 1
    // without a division by zero.
    for (const Row& r : rows) {
        const HeaderVars v = Header({"9", "$EXTMIN", "10", std::to_string(r.xmin), "20",
                                     std::to_string(r.ymin), "9", "$EXTMAX", "10",
                                     std::to_string(r.xmax), "20", std::to_string(r.ymax)});
        // to_string writes six decimals. The rows use whole numbers, so the values come back
        // exactly and can be compared with EXPECT_EQ.
        EXPECT_EQ(v.xmax, r.xmax);
        EXPECT_EQ(v.ymax, r.ymax);
        EXPECT_NEAR(HeaderRate(v), r.rate, 1e-12) << r.xmax << " x " << r.ymax;
    }

    // With no variables the extents are -420 to 420 and -297 to 297, which is why the rate equals
    // that of the last row above.
    const HeaderVars none = Header({});
    EXPECT_EQ(none.xmin, -420);
    EXPECT_EQ(none.ymax, 297);
    EXPECT_EQ(none.acadver, "");
    EXPECT_NEAR(HeaderRate(none), 494.0 / 594.0, 1e-12);

    // Extents never computed (lower corner above the upper) count as none.
    for (const char* low : {"1e+20", "500"}) {
        // Just the x range is upside down here, while y runs properly from 0 to 100. All four
        // values must still fall back together, as a mix of read and default corners would
        // describe no real drawing area.
        const HeaderVars unset = Header({"9", "$EXTMIN", "10", low, "20", "0", "9", "$EXTMAX",
                                         "10", "-1e+20", "20", "100"});
        EXPECT_EQ(unset.xmin, -420) << low;
        EXPECT_EQ(unset.ymin, -297) << low;
        EXPECT_EQ(unset.xmax, 420) << low;
        EXPECT_EQ(unset.ymax, 297) << low;
    }

    // Eight-digit civil coordinates keep their precision; a refused number
    // keeps the default.
    const HeaderVars v = Header({"9", "$ACADVER", "1", "AC1015", "9", "$DWGCODEPAGE", "3",
                                 "ANSI_932", "9", "$EXTMIN", "10", "-12345678.125", "20", "nan",
                                 "9", "$EXTMAX", "10", "1e400", "20", "  9876543.5",
                                 "9", "$PDMODE", "70", "     3", "9", "$DIMTXT", "40", "2.5",
                                 "9", "$DIMTVP", "40", "1.0", "9", "$PDSIZE", "40", "7"});
    EXPECT_EQ(v.acadver, "AC1015");
    EXPECT_EQ(v.codepage, "ANSI_932");
    EXPECT_EQ(v.xmin, -12345678.125);
    // Refusal works number by number: the nan costs y its value but the x of the same $EXTMIN is
    // kept. The mixed result still has its lower corner below the upper one, so the fallback for
    // extents never computed does not apply.
    EXPECT_EQ(v.ymin, -297);
    EXPECT_EQ(v.xmax, 420);
    EXPECT_EQ(v.ymax, 9876543.5);
    EXPECT_EQ(v.pdmode, 3);
    EXPECT_EQ(v.dimtxt, 2.5);
    EXPECT_EQ(v.dimtvp, 1.0);
}

TEST(DxfLinesTest, AHeaderOverOneHundredThousandBytesStillGivesItsExtents) {
    std::vector<std::string> vars;
    // Each variable adds four lines, so the loop ends at exactly 30,000 lines, or 7,500 variables.
    // The extents come after them all and are found just if the header is read to its end.
    for (int i = 0; vars.size() < 30000; ++i)
        for (const std::string& l : {std::string("9"), "$USERR" + std::to_string(i), std::string("40"),
                                     std::string("0.0")})
            vars.push_back(l);
    for (const char* l : {"9", "$EXTMIN", "10", "10", "20", "20", "9", "$EXTMAX", "10", "1492",
                          "20", "1008"})
        vars.emplace_back(l);
    // Guards the test's own premise: with a shorter filler the checks below would pass without
    // proving anything about long headers.
    ASSERT_GT(Join(vars).size(), 100000u);
    const HeaderVars v = Header(vars);
    EXPECT_EQ(v.xmin, 10);
    EXPECT_EQ(v.ymin, 20);
    EXPECT_EQ(v.xmax, 1492);
    EXPECT_EQ(v.ymax, 1008);
    EXPECT_DOUBLE_EQ(HeaderRate(v), 0.5);
}

TEST(DxfLinesTest, PlacementCentresTheExtentsAndSizesPoints) {
    struct Row { std::vector<std::string> vars; double rate, xcen, ycen, ptSize; };
    const Row rows[] = {
        {{"9", "$EXTMIN", "10", "0", "20", "0", "9", "$EXTMAX", "10", "1482", "20", "988"},
         0.5, 741, 494, 0.1},
        {{"9", "$PDMODE", "70", "3"}, 494.0 / 594.0, 0, 0, 0},
        {{}, 494.0 / 594.0, 0, 0, 0.05 * 594.0 / 494.0},
    };
    for (const Row& r : rows) {
        // The centre is the middle of the extents, 1482 / 2 = 741 and 988 / 2 = 494. The point
        // size is 0.05 divided by the rate, so 0.05 / 0.5 = 0.1. With $PDMODE set to 3 it is 0.
        const HeaderPlacement p = PlaceHeader(Header(r.vars));
        EXPECT_NEAR(p.rate, r.rate, 1e-12);
        EXPECT_EQ(p.xcen, r.xcen);
        EXPECT_EQ(p.ycen, r.ycen);
        EXPECT_NEAR(p.ptSize, r.ptSize, 1e-12);
    }
}

TEST(DxfLinesTest, BlocksAreIndexedAtTheLineAfterTheirName) {
    struct Row {
        const char* title;
        std::vector<std::string> body;
        std::vector<std::string> names;
        std::vector<bool> closed;
        std::vector<std::string> firstAfterName;
    };
    const Row rows[] = {
        {"A and *D1",
         {"0", "BLOCK", "8", "0", "2", "A", "10", "0", "0", "LINE", "8", "BLOCK", "0", "ENDBLK",
          "0", "BLOCK", "2", "*D1", "70", "1", "0", "ENDBLK"},
         {"A", "*D1"}, {true, true}, {"10", "70"}},
        // A value that reads BLOCK is data; a missing ENDBLK ends at the next BLOCK.
        {"no ENDBLK",
         {"0", "BLOCK", "2", "B", "0", "TEXT", "1", "BLOCK", "0", "BLOCK", "2", "C", "0", "ENDBLK"},
         {"B", "C"}, {false, true}, {"0", "0"}},
        {"no ENDBLK at the end",
         {"0", "BLOCK", "2", "E", "0", "LINE", "8", "0"},
         {"E"}, {false}, {"0"}},
    };
    for (const Row& r : rows) {
        std::vector<std::string> lines = {"0", "SECTION", "2", "BLOCKS"};
        lines.insert(lines.end(), r.body.begin(), r.body.end());
        for (const char* l : {"0", "ENDSEC", "0", "EOF"}) lines.emplace_back(l);
        const std::string text = Join(lines, "\r\n");
        const SectionIndex index = IndexSections(text);
        const Section* blocks = index.Find("BLOCKS");
        ASSERT_NE(blocks, nullptr) << r.title;
        // The kept block text runs from the "BLOCKS" line through ENDSEC.
        const std::string blockText = text.substr(blocks->nameLine, blocks->end - blocks->nameLine);
        const std::vector<BlockEntry> entries = IndexBlocks(text, *blocks);
        // Entries are compared by position, so the count must match before the expected lists are
        // indexed.
        ASSERT_EQ(entries.size(), r.names.size()) << r.title;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, r.names[i]) << r.title;
            EXPECT_EQ(entries[i].closed, r.closed[i]) << r.title;
            std::string_view line;
            // Offsets count from the section's name line and not from the start of the file, so
            // they index the kept block text. For block A the group 8 ahead of the name is passed
            // over and the offset lands on the "10" after it.
            ReadLine(blockText, entries[i].offset, &line);
            EXPECT_EQ(line, r.firstAfterName[i]) << r.title << " " << i;
            EXPECT_LE(entries[i].offset, entries[i].end) << r.title;
            // end is relative to the name line as well, so bodyEnd, an offset in the whole file,
            // has to be shifted before the two are compared.
            EXPECT_LE(entries[i].end, blocks->bodyEnd - blocks->nameLine) << r.title;
            if (i + 1 < entries.size()) {
                // Blocks must not overlap, even where one has no ENDBLK and is bounded by the next
                // BLOCK.
                EXPECT_LE(entries[i].end, entries[i + 1].offset) << r.title;
            }
        }
    }
}

TEST(DxfLinesTest, TextsOfEveryEncodingBecomeCp932) {
    struct Row { const char* acadver; const char* codepage; std::string raw; std::string cp932; Encoding encoding; };
    const Row rows[] = {
        // CP932 texts whose trail byte is 0x5C: "ソU+4E2D" holds no escape.
        {"AC1009", "", "ソU+4E2D表", "ソU+4E2D表", Encoding::kCp932},
        {"AC1015", "ANSI_932", "ソU+4E2D表", "ソU+4E2D表", Encoding::kCp932},
        {"", "", "ソ\\U+4E2D", "ソ中", Encoding::kCp932},
        {"AC1015", "ANSI_932", "\\U+00E9x", "?x", Encoding::kCp932},
        // UTF-8 from AC1021 on, whatever the code page says.
        {"AC1032", "ANSI_1252", u8"日本語の図面", "日本語の図面", Encoding::kUtf8},
        {"AC1021", "", u8"\\U+65E5\\u+672C", "日本", Encoding::kUtf8},
        {"AC1032", "", u8"a\U0001F600b\u00E9", "a?b?", Encoding::kUtf8},
        {"AC1032", "", "x\xFFy", "x?y", Encoding::kUtf8},
        {"AC1032", "", "\\U+D800 \\U+12", "? \\U+12", Encoding::kUtf8},
        // Another ANSI_ page through iconv; CP932 has no "é".
        {"AC1015", "ANSI_1252", "caf\xE9 \\U+3042", "caf? あ", Encoding::kCodePage},
        {"AC1015", "ANSI_1252", "ABC", "ABC", Encoding::kCodePage},
        // A page iconv does not know counts as ANSI_932.
        {"AC1015", "ANSI_99999", "表", "表", Encoding::kCp932},
    };
    for (const Row& r : rows) {
        const TextDecoder decoder(r.acadver, r.codepage);
        // encoding() reports what was settled on, not what was asked for: the unknown page
        // ANSI_99999 shows up as kCp932.
        EXPECT_EQ(decoder.encoding(), r.encoding) << r.acadver << " " << r.codepage;
        // Whatever CP932 can't hold becomes one "?" per character, be it an emoji of four UTF-8
        // bytes, an invalid byte or the surrogate \U+D800. An escape needs four hex digits, so
        // "\U+12" stays as written. In "ソ\U+4E2D" the trail byte 0x5C and the real backslash stand
        // side by side, and just the second opens the escape.
        EXPECT_EQ(decoder.Decode(r.raw), r.cp932) << r.acadver << " " << r.codepage;
    }
}

}  // namespace
}  // namespace dxflines
