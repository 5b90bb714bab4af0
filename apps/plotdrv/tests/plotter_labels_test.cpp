// Texts as plotter labels, byte for byte: fonts and prefixes by dialect,
// JIS codes, runs of mixed texts, decorations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "homefiles/plotter_pen_file.h"
#include "mtext_line.h"
#include "plotter_driver.h"

namespace {

// Builds setups that differ only in the dialect, so a change in the expected bytes comes from the
// dialect or from the text. One plotter unit is 0.025 mm, so 1 mm is 40 steps and a 3 mm character
// is 120. The dialect and origin go in by strcpy, so a name must fit its field together with its
// end byte.
PlotterSetup LabelSetup(const char* dialect) {
    PlotterSetup setup;
    setup.settings = plotter_settings::DefaultRecord();
    std::strcpy(setup.settings.hpgl_type, dialect);
    std::strcpy(setup.settings.origin, plotter_settings::kOriginLowerLeft);
    setup.settings.plotter_unit = 0.025;
    setup.settings.line_pens[plotter_settings::kTextSlot] = 1;
    setup.paper_width = 420;
    setup.paper_height = 297;
    return setup;
}

// A text 3 wide and 3 high a character, its box from (100, 200) along x
// for `length`.
S_WORD Word(const char* text, double length, uint8_t flags = 0) {
    // The braces zero the whole record, and a later test leans on it: 400 bytes set over an empty
    // text still find their end in the zero left behind them.
    S_WORD w{};
    w.header.flags = flags;
    std::strcpy(w.text, text);
    w.width = 3;
    w.height = 3;
    w.c1 = {100, 200};
    w.c2 = {100 + length, 200};
    w.c3 = {100 + length, 197};
    w.c4 = {100, 197};
    return w;
}

// Takes the size because a literal converted directly to a string ends at its first zero byte: the
// "\0\3" that closes a double-byte run would come out empty.
std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

// Counts the pen-up moves that place a label, not the LB commands: an HP-GL/2 text of two runs has
// two LB commands after one such move and counts as one.
size_t Labels(const std::string& out) {
    size_t labels = 0;
    for (size_t at = out.find("PU;PA"); at != std::string::npos; at = out.find("PU;PA", at + 1)) ++labels;
    return labels;
}

TEST(PlotterLabels, ALetterInHpGlIsOneLabelWithItsFontAndSize) {
    CPlotterDriver driver(LabelSetup("ＨＰ－ＧＬ"));
    std::string out;
    // PlotText appends to the string and returns the number of bytes it added. In the expected
    // text, y 198.5 is half the height below the top edge at 200, and DI repeats the box's
    // direction (3, 0). SI is in centimetres: 3 mm is 0.3, and 0.24 is four fifths of that.
    const int bytes = driver.PlotText(out, Word("A", 3), 1);
    EXPECT_EQ(out,
              "SP1;PU;PA112.000000,198.500000;DV0;LO2;SI0.240000,0.240000;DI3.000000,0.000000;"
              "ES-0.166667,-0.375;CA0;CS0;SS;LBA\x03");
    EXPECT_EQ(bytes, static_cast<int>(out.size()));
}

TEST(PlotterLabels, EachDialectNamesItsFonts) {
    struct Case {
        const char* dialect;
        const char* letter;  // the prefix of "A"
        const char* kana;    // of "ｱ"
    };
    const Case cases[] = {
        {"ＭＨ－ＧＬ", "ES-0.166667,-0.375;CS0;LB", "ES-0.1666,-0.375;CS8;LB"},
        {"ＲＰ－ＧＬⅢ", "ES-0.166667,-0.375;CS0;LB", "ES-0.1666,-0.375;CS8;LB"},
        {"ＥＰ－ＧＬ", "ES-0.166667,-0.375;CS0;LB", "ES-0.1666,-0.375;CS8;LB"},
        {"ＨＰ－ＧＬ", "ES-0.166667,-0.375;CA0;CS0;SS;LB", "ES-0.1666,-0.375;CA0;CS8;SS;LB"},
        {"ＨＰ－ＧＬ／２（ａ）", "ES-0.166667,-0.375;SD1,277,6,9999,7,48;SS;LM0;LB",
         "ES-0.1666,-0.375;SD1,267,6,9999,7,48;SS;LM0;LB"},
    };
    for (const Case& c : cases) {
        CPlotterDriver driver(LabelSetup(c.dialect));
        std::string a, kana;
        driver.PlotText(a, Word("A", 3), 1);
        driver.PlotText(kana, Word("ｱ", 3), 1);
        // Prefix, character and terminator are searched as one piece, so nothing may come between
        // the choice of the font and the character. The half-width katakana goes as the single
        // byte 0xB1.
        EXPECT_NE(a.find(std::string(c.letter) + "A\x03"), std::string::npos) << c.dialect << ": " << a;
        EXPECT_NE(kana.find(std::string(c.kana) + "\xB1\x03"), std::string::npos) << c.dialect << ": " << kana;
    }
}

TEST(PlotterLabels, DoubleByteCharactersGoInJis) {
    struct Case {
        unsigned char lead, trail, j1, j2;
    };
    const Case cases[] = {{0x81, 0x40, 0x21, 0x21}, {0x82, 0x9F, 0x24, 0x21}, {0x81, 0x80, 0x21, 0x60},
                          {0x88, 0x9F, 0x30, 0x21}, {0xE0, 0x40, 0x5F, 0x21}, {0xEA, 0xA4, 0x74, 0x26},
                          {0x81, 0x7E, 0x21, 0x5F}, {0x81, 0xFC, 0x22, 0x7E}};
    // Two Shift JIS rows share a lead byte, and a trail of 0x9F or more means the second of them.
    // For 0x88 0x9F, (0x88 - 0x70) × 2 gives 0x30 and 0x9F - 0x7E gives 0x21. The other cases
    // stand at the edges: trails 0x7E and 0x80 on both sides of the unused 0x7F, which must give
    // the neighbours 0x5F and 0x60, and leads from 0xE0 up, which subtract 0xB0 instead of 0x70.
    for (const Case& c : cases) {
        unsigned char jis[2];
        CPlotterDriver::ToJis(c.lead, c.trail, jis);
        EXPECT_EQ(jis[0], c.j1) << std::hex << int{c.lead} << int{c.trail};
        EXPECT_EQ(jis[1], c.j2) << std::hex << int{c.lead} << int{c.trail};
    }
}

TEST(PlotterLabels, HpGl2RunsEndWithTheirTerminators) {
    CPlotterDriver driver(LabelSetup("ＨＰ－ＧＬ／２（ｂ）"));
    std::string out;
    const int bytes = driver.PlotText(out, Word("亜A", 6), 1);
    const std::string head = "SP1;PU;PA112.000000,198.500000;DV0;LO2;SI0.240000,0.240000;DI6.000000,0.000000;";
    // The double-byte run ends with a zero and then \x03, the single-byte run with \x03 alone. The
    // second run has no move of its own and goes on where the first one ends. The returned count
    // includes the zero byte, so it can't be checked with strlen.
    const std::string runs = std::string("ES0.041667,-0.375;AD1,1643,6,9999,7,50;SA;LM1;LB\x30\x21") + Bytes("\0\3", 2) +
                             "ES-0.166667,-0.375;SD1,277,6,9999,7,48;SS;LM0;LBA\x03";
    EXPECT_EQ(out, head + runs);
    EXPECT_EQ(bytes, static_cast<int>(head.size() + runs.size()));
    // The other two take pen 16, set up by the plot's start.
    for (const char* dialect : {"ＨＰ－ＧＬ／２（ａ）", "ＭＨ－ＧＬ／２"}) {
        std::string other;
        CPlotterDriver(LabelSetup(dialect)).PlotText(other, Word("A", 3), 1);
        EXPECT_EQ(other.compare(0, 5, "SP16;"), 0) << dialect;
    }
}

TEST(PlotterLabels, AVerticalTextInHpGl2StandsAtItsFourthCorner) {
    CPlotterDriver driver(LabelSetup("ＨＰ－ＧＬ／２（ａ）"));
    S_WORD w = Word("A", 3, kTextVertical);
    std::string out;
    ASSERT_GT(driver.PlotText(out, w, 1), 0);
    // The box still runs along x, yet the label starts at c4 (100, 197) and DI is turned a
    // quarter, from (3, 0) to (0, 3). Plain HP-GL keeps LO2 for the same word, where HP-GL/2 takes
    // LO3.
    const std::string head = "SP16;PU;PA100.000000,197.000000;DV1;LO3;";
    EXPECT_EQ(out.compare(0, head.size(), head), 0) << out;
    EXPECT_NE(out.find("DI0.000000,3.000000;"), std::string::npos) << out;
    CPlotterDriver one(LabelSetup("ＨＰ－ＧＬ"));
    out.clear();
    one.PlotText(out, w, 1);
    EXPECT_NE(out.find("DV1;LO2;"), std::string::npos) << out;
}

TEST(PlotterLabels, AMixedTextOfOtherWidthsIsPlottedRunByRun) {
    CPlotterDriver driver(LabelSetup("ＨＰ－ＧＬ"));
    std::string out;
    // Two letters of half width and a kanji: 6 long, not the 9 of three
    // full characters.
    driver.PlotText(out, Word("AB亜", 6), 1);
    EXPECT_EQ(Labels(out), 2u) << out;
    // The kanji's run starts where the two letters end (2 × 1.5 mm, 120 steps).
    EXPECT_NE(out.find("PU;PA232.000000,140.000000;"), std::string::npos) << out;
    // A mixed text laid at the full width of each character is one label.
    out.clear();
    // Here 9 is three characters of 3, so every character has the full width and no split is
    // needed. At 6 the letters take 1.5 each and the kanji 3, which one character size can't give.
    driver.PlotText(out, Word("AB亜", 9), 1);
    EXPECT_EQ(Labels(out), 1u) << out;
}

TEST(PlotterLabels, DecorationsFollowTheLabelAndAnEmptyOrLongTextIsNotPlotted) {
    CPlotterDriver driver(LabelSetup("ＨＰ－ＧＬ"));
    struct Case {
        uint8_t flags;
        int lines, arcs;
    };
    for (const Case& c : {Case{kTextFrame, 4, 0}, Case{kTextUnderline, 1, 0}, Case{kTextCircle, 0, 1},
                          Case{kTextFrame | kTextCircle | kTextUnderline, 5, 1}}) {
        std::string out;
        driver.PlotText(out, Word("A", 3, c.flags), 1);
        const size_t label_end = out.find("LBA\x03") + 5;
        const std::string after = out.substr(label_end);
        int lines = 0, arcs = 0;
        // A circle goes down with the pen and straight into AA, so "PD;AA" counts as an arc and
        // other pen-downs as straight strokes: four for a frame, one for an underline.
        for (size_t at = after.find("PD"); at != std::string::npos; at = after.find("PD", at + 1)) {
            (after.compare(at, 5, "PD;AA") == 0 ? arcs : lines)++;
        }
        EXPECT_EQ(lines, c.lines) << int{c.flags};
        EXPECT_EQ(arcs, c.arcs) << int{c.flags};
    }
    // A dialect without labels still draws the decorations.
    std::string out;
    PlotterSetup unknown = LabelSetup("ＸＸ－ＧＬ");
    CPlotterDriver(unknown).PlotText(out, Word("A", 3, kTextUnderline), 1);
    EXPECT_EQ(out.find("LB"), std::string::npos);
    EXPECT_NE(out.find("PD"), std::string::npos);

    // The field holds 401 bytes. With 400 letters the last zero remains and the text is plotted;
    // with 401 there is no end and the call must return 0. The frame flag is set for that second
    // try to show that a refused text sends no decoration either.
    S_WORD full = Word("", 3);
    std::memset(full.text, 'A', 400);
    out.clear();
    EXPECT_GT(driver.PlotText(out, full, 1), 0);
    std::memset(full.text, 'A', sizeof full.text);  // 401 bytes, no end
    full.header.flags = kTextFrame;
    out.clear();
    EXPECT_EQ(driver.PlotText(out, full, 1), 0);
    EXPECT_EQ(out, "");
    for (S_WORD w : {Word("", 3, kTextFrame), Word("A", 3, kTextFrame)}) {
        if (w.text[0] != '\0') w.width = 0;
        out.clear();
        EXPECT_EQ(driver.PlotText(out, w, 1), 0);
        EXPECT_EQ(out, "");
    }
}

}  // namespace

namespace {

TEST(PlotterMultiLineTexts, EachLineIsATextOneLineLowerThanTheOneBefore) {
    char body[] = "AB\r\n亜\r\nCDE";
    MTEXT m{};
    m.head.width = 0.1;  // 4 steps of 0.025 mm
    m.head.height = 0.2;  // 8 steps
    m.head.spacing = 1;
    m.head.c1 = {1000, 1000};
    m.head.c2 = {1030, 1000};
    m.head.c3 = {1030, 976};  // three lines of 8
    m.head.c4 = {1000, 976};
    // The size counts the array's end byte too; the line count is still 3, so that byte adds no
    // line.
    m.head.text_bytes = static_cast<int32_t>(sizeof body);
    m.text = body;
    ASSERT_EQ(MtextLineCount(m), 3);
    struct Case {
        int line;
        const char* text;
        double top, right;
    };
    // Right end: cells × 4 + (characters − 1) × spacing.
    const Case cases[] = {{0, "AB", 1000, 1009}, {1, "亜", 992, 1004}, {2, "CDE", 984, 1014}};
    for (const Case& c : cases) {
        S_WORD line{};
        ASSERT_TRUE(MtextLine(m, c.line, 1, 0.025, &line));
        EXPECT_STREQ(line.text, c.text);
        EXPECT_NEAR(line.c1.y, c.top, 1e-9) << c.line;
        EXPECT_NEAR(line.c2.x, c.right, 1e-9) << c.line;
        EXPECT_NEAR(line.c4.y, c.top - 8, 1e-9) << c.line;
    }
    S_WORD none{};
    // Valid lines run from 0 to the count less one; an index on either side returns false.
    EXPECT_FALSE(MtextLine(m, 3, 1, 0.025, &none));
    EXPECT_FALSE(MtextLine(m, -1, 1, 0.025, &none));
    // Three lines, three labels.
    CPlotterDriver driver(LabelSetup("ＨＰ－ＧＬ"));
    std::string out;
    for (int i = 0; i < MtextLineCount(m); ++i) {
        S_WORD line{};
        ASSERT_TRUE(MtextLine(m, i, 1, 0.025, &line));
        driver.PlotText(out, line, 1);
    }
    EXPECT_EQ(Labels(out), 3u);
}

TEST(PlotterMultiLineTexts, ATurnedTextKeepsItsTurn) {
    char body[] = "A\r\nB";
    MTEXT m{};
    m.head.width = 0.1;
    m.head.height = 0.2;
    m.head.angle = 3.14159265358979323846 / 2;
    m.head.c1 = {0, 0};
    m.head.c2 = {0, 10};    // along y
    m.head.c3 = {16, 10};   // 16 high, to the +x side once turned
    m.head.c4 = {16, 0};
    m.head.text_bytes = static_cast<int32_t>(sizeof body);
    m.text = body;
    S_WORD second{};
    ASSERT_TRUE(MtextLine(m, 1, 1, 0.025, &second));
    // 8 lower in the text's own frame is 8 along +x here.
    EXPECT_NEAR(second.c1.x, 8, 1e-9);
    EXPECT_NEAR(second.c1.y, 0, 1e-9);
    EXPECT_NEAR(second.c2.x, 8, 1e-9);
    EXPECT_NEAR(second.c2.y, 4, 1e-9);
}

}  // namespace
