/*
 * Feeds short hand-written drawing texts to ReadSxfText and compares the Document it returns with
 * expected values. File wraps records in a complete header and trailer, Sfc wraps one record in
 * its comment markers, and Dump turns the parsed argument tree back into compact text, so a failed
 * comparison shows the whole tree. The tests go from well-formed records to damaged ones, limits
 * and cut-off files, then to lookup and reference checks on the Document, and end with
 * multi-megabyte inputs and timing ratios. Expected Japanese text is compared byte for byte with
 * the reader's CP932 output, so the literals here have to be stored in CP932 too.
 */
#include "sxfcommon/sxf_tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {

using sxfcommon::Arg;
using sxfcommon::Document;
using sxfcommon::FrameFault;
using sxfcommon::Instance;
using sxfcommon::SkipReason;

// ---- A compact text of an argument tree, to compare against by hand ----
//   1 an integer, 1.5 or 100.0 a real, 'abc' a string, .T. an enumeration,
//   #10 a reference, (a,b) a list, $ and *, NAME(a) a typed value, BAD.

std::string Dump(const Arg& a);

// Calls Dump for each item while Dump calls back here for lists and typed values, which is why
// Dump is declared ahead of it. Items are joined by a bare comma and an empty list gives "()", so
// expected trees must be written without spaces.
std::string DumpList(sxfcommon::ArgList items) {
    std::string out = "(";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",";
        out += Dump(items[i]);
    }
    return out + ")";
}

// The kind decides which field is read: integer for numbers and references, real for reals, text
// for strings, enumerations and type names, items for lists and typed values.
std::string Dump(const Arg& a) {
    switch (a.kind) {
    case Arg::Kind::Integer:
        return std::to_string(a.integer);
    case Arg::Kind::Real: {
        char buf[64];
        // to_chars without a precision writes the shortest digits that read back as the same
        // double, so 0.250000 shows as 0.25 and no rounding can hide a wrong value. The longest
        // such form of a double is far below 64 bytes.
        const auto r = std::to_chars(buf, buf + sizeof buf, a.real);
        std::string s(buf, r.ptr);
        // A whole real comes out of to_chars without a point: 100.0 gives "100", which would look
        // like an Integer. The added ".0" keeps the two kinds apart in expected trees. A form with
        // an exponent is already distinct and is left alone.
        if (s.find_first_of(".e") == std::string::npos) s += ".0";
        return s;
    }
    // The text is printed as it is held, with no escaping put back, so a string holding it's shows
    // as 'it's'.
    case Arg::Kind::String:
        return "'" + std::string(a.text) + "'";
    case Arg::Kind::Enum:
        return "." + std::string(a.text) + ".";
    case Arg::Kind::Ref:
        return "#" + std::to_string(a.integer);
    case Arg::Kind::List:
        return DumpList(a.items);
    case Arg::Kind::Omitted:
        return "$";
    case Arg::Kind::Derived:
        return "*";
    // A typed value keeps its type name in text and its arguments in items, so LENGTH_MEASURE(0.)
    // shows as LENGTH_MEASURE(0.0).
    case Arg::Kind::Typed:
        return std::string(a.text) + DumpList(a.items);
    case Arg::Kind::Bad:
        return "BAD";
    }
    // Reached only for a kind outside the cases above; it also gives the function a value on that
    // path.
    return "?";
}

// A complex instance shows its parts inside one pair of parentheses, separated by spaces, as in
// "#10 (LENGTH_UNIT() NAMED_UNIT(*))". A simple one shows its part bare, so an expected tree also
// checks the complex flag.
std::string Dump(const Instance& inst) {
    std::string out = "#" + std::to_string(inst.id) + " ";
    if (inst.complex) out += "(";
    for (size_t i = 0; i < inst.parts.size(); ++i) {
        if (i) out += " ";
        out += std::string(inst.parts[i].name) + DumpList(inst.parts[i].args);
    }
    if (inst.complex) out += ")";
    return out;
}

// Stops right after "DATA;" so that records can follow directly. HeaderEntriesAreRead checks the
// three entries by position, and FrameFaultsAreTold cuts this text after 60 bytes, which falls
// inside the first string of FILE_DESCRIPTION; a change here has to keep both true.
const char kHeader[] =
    "ISO-10303-21;\r\n"
    "HEADER;\r\n"
    "FILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n"
    "        '2;1');\r\n"
    "FILE_NAME('plan.sfc',\r\n"
    "        '2024-4-1T9:5:0',\r\n"
    "        (''),\r\n"
    "        (''),\r\n"
    "        'KORVO_SXF_1.0$$3.1',\r\n"
    "        'KORVO Version5.0',\r\n"
    "        '');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
    "ENDSEC;\r\n"
    "DATA;\r\n";
const char kTrailer[] = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

// Nothing is put between the data and "ENDSEC;", so the data must bring its own line ends. Empty
// data gives a complete file without records.
std::string File(std::string_view data) {
    return std::string(kHeader) + std::string(data) + kTrailer;
}

// One SFC record between the version-2.0 markers.
std::string Sfc(std::string_view line) {
    return "\r\n/*SXF\r\n" + std::string(line) + "\r\nSXF*/\r\n\r\n";
}

// ---- Well-formed records ----

TEST(SxfTokens, SfcRecordsGiveTheirArgumentTrees) {
    struct Case {
        const char* record;  // the lines between the markers
        const char* tree;
    };
    // In C++ source \\' is the two bytes backslash and apostrophe, which delimit a string in an
    // SFC record. A plain apostrophe delimits a number or a parenthesised list of numbers. So
    // \\'red\\' becomes 'red', '0.250000' becomes 0.25 and '(3)' becomes the list (3).
    const Case cases[] = {
        {"#40 = line_feature('1','2','1','3','0.000000','0.000000','100.000000','50.000000')",
         "#40 line_feature(1,2,1,3,0.0,0.0,100.0,50.0)"},
        {"#10 = pre_defined_colour_feature(\\'red\\')", "#10 pre_defined_colour_feature('red')"},
        {"#30 = width_feature('0.250000')", "#30 width_feature(0.25)"},
        {"#130 = arc_feature('6','2','1','3','250.000000','120.000000','3.000000','0',"
         "'180.000000000000','270.000000000000')",
         "#130 arc_feature(6,2,1,3,250.0,120.0,3.0,0,180.0,270.0)"},
        // 表 ends in a 0x5C trail byte: walked by character, it does not
        // make the closing delimiter an escaped backslash.
        {"#140 = text_string_feature('9','8','1',\\'表示\\','100.000000','200.000000',"
         "'10.000000','40.000000','0.000000','0.00000000000000','0.00000000000000','2','1')",
         "#140 text_string_feature(9,8,1,'表示',100.0,200.0,10.0,40.0,0.0,0.0,0.0,2,1)"},
        {"#20 = layer_feature(\\'表\\','1')", "#20 layer_feature('表',1)"},
        {"#20 = layer_feature(\\'ソ能\\','1')", "#20 layer_feature('ソ能',1)"},
        {"#150 = label_feature('9','8','1','1','2','(100.000000,140.000000)','(50.000000,80.000000)',"
         "'9','0.26666666666666','1','1',\\'D13\\','142.000000','82.000000','5.000000','15.000000',"
         "'0.000000','0.00000000000000','0.00000000000000','1','1')",
         "#150 label_feature(9,8,1,1,2,(100.0,140.0),(50.0,80.0),9,0.26666666666666,1,1,'D13',"
         "142.0,82.0,5.0,15.0,0.0,0.0,0.0,1,1)"},
        {"#160 = fill_area_style_hatching_feature('6','2',"
         "'(2,1,5,0.000000,0.000000,3.000000,45.0000000000000)',"
         "'(2,1,5,0.000000,0.000000,3.000000,135.000000000000)','2','1','(3)')",
         "#160 fill_area_style_hatching_feature(6,2,(2,1,5,0.0,0.0,3.0,45.0),(2,1,5,0.0,0.0,3.0,135.0),"
         "2,1,(3))"},
        {"#170 = sfig_locate_feature('0',\\'部分図-1\\','0.000000','0.000000','0.00000000000000',"
         "'0.10000000000000','0.10000000000000')",
         "#170 sfig_locate_feature(0,'部分図-1',0.0,0.0,0.0,0.1,0.1)"},
        {"#90 = externally_defined_hatch_feature('9',\\'sxf_hatch_style_1\\','1','0','()')",
         "#90 externally_defined_hatch_feature(9,'sxf_hatch_style_1',1,0,())"},
        // An empty string, a plain apostrophe inside one, and no spaces
        // around "=".
        {"#10=sfig_org_feature(\\'\\','1')", "#10 sfig_org_feature('',1)"},
        {"#10 = sfig_org_feature(\\'it's\\','3')", "#10 sfig_org_feature('it's',3)"},
        // Both backslash forms: "\\" is one backslash, a lone one stays.
        {"#10 = layer_feature(\\'a\\\\b\\','1')", "#10 layer_feature('a\\b',1)"},
        {"#10 = layer_feature(\\'a\\b\\','1')", "#10 layer_feature('a\\b',1)"},
        {"#10 = layer_feature(\\'C:\\\\\\','1')", "#10 layer_feature('C:\\',1)"},
        // A record wrapped over lines, also inside a string and a number.
        {"#40 = line_feature('1','2','1','3',\r\n'0.000000','0.00\r\n0000','100.000000','50.000000')",
         "#40 line_feature(1,2,1,3,0.0,0.0,100.0,50.0)"},
        {"#20 = layer_feature(\\'一般\r\n図\\','1')", "#20 layer_feature('一般図',1)"},
        {"#10 = composite_curve_org_feature('1','1','1','1')",
         "#10 composite_curve_org_feature(1,1,1,1)"},
        {"#10 = polyline_feature('0','0','0','0','3','(10.000000,30.000000,30.000000)',"
         "'(-5.000000,0.000000,1.5E2)')",
         "#10 polyline_feature(0,0,0,0,3,(10.0,30.0,30.0),(-5.0,0.0,150.0))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Every row is read as a file of its own, so the same record number can appear in many
        // rows without being a repeat.
        const Document doc = sxfcommon::ReadSxfText(File(Sfc(c.record)));
        EXPECT_EQ(doc.frame, FrameFault::None);
        EXPECT_EQ(doc.counts.skipped, 0u);
        EXPECT_TRUE(doc.instances.empty());
        // An ASSERT, since features[0] is used below and must not be touched when the list is
        // empty.
        ASSERT_EQ(doc.features.size(), 1u);
        EXPECT_EQ(Dump(doc.features[0]), c.tree);
        EXPECT_FALSE(doc.features[0].hasBad);
        EXPECT_EQ(doc.features[0].marker, 1);
    }
}

TEST(SxfTokens, SfcMarkersOfEveryVersionAreAccepted) {
    // The ordinary comment in the middle must give neither a feature nor a skip: five records are
    // expected and the skip count stays at zero.
    const std::string data =
        "/*SXF3\r\n#10 = drawing_attribute_feature(\\'a\\')\r\nSXF3*/\r\n"
        "/*SXF3.1\r\n#20 = clothoid_feature('1')\r\nSXF3.1*/\r\n"
        "/*SXF3.1\r\n#30 = line_feature('1')\r\nSXF*/\r\n"  // a mismatched pair
        "/* an ordinary comment */\r\n"
        "/*SXF3.2\r\n#35 = width_feature('0.180000')\r\nSXF3.2*/\r\n"  // a later version
        "/*SXF\r\n#40 = width_feature('0.130000')\r\nSXF*/\r\n";
    const Document doc = sxfcommon::ReadSxfText(File(data));
    EXPECT_EQ(doc.frame, FrameFault::None);
    ASSERT_EQ(doc.features.size(), 5u);
    // The opening marker decides the value: SXF gives 1, SXF3 gives 2, SXF3.1 gives 3, and the
    // later SXF3.2 gives 2. The third record opens with SXF3.1 and closes with plain SXF, and
    // still counts as 3.
    const uint8_t markers[] = {2, 3, 3, 2, 1};
    const char* names[] = {"drawing_attribute_feature", "clothoid_feature", "line_feature",
                           "width_feature", "width_feature"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.features[i].marker, markers[i]);
        EXPECT_EQ(doc.features[i].name(), names[i]);
    }
    EXPECT_EQ(doc.counts.skipped, 0u);
}

TEST(SxfTokens, HeaderEntriesAreRead) {
    const Document doc = sxfcommon::ReadSxfText(File(""));
    EXPECT_EQ(doc.frame, FrameFault::None);
    ASSERT_EQ(doc.header.size(), 3u);
    EXPECT_EQ(doc.header[0].name, "FILE_DESCRIPTION");
    // The inner parentheses belong to the first argument, itself a list of one string; the outer
    // pair comes from DumpList.
    EXPECT_EQ(DumpList(doc.header[0].args), "(('SCADEC level2 feature_mode'),'2;1')");
    EXPECT_EQ(doc.header[1].name, "FILE_NAME");
    ASSERT_EQ(doc.header[1].args.size(), 7u);
    EXPECT_EQ(Dump(doc.header[1].args[4]), "'KORVO_SXF_1.0$$3.1'");
    // A list holding one empty string, which has to stay distinct from the empty list "()".
    EXPECT_EQ(Dump(doc.header[1].args[2]), "('')");
    EXPECT_EQ(DumpList(doc.header[2].args), "(('ASSOCIATIVE_DRAUGHTING'))");
}

TEST(SxfTokens, P21InstancesGiveTheirArgumentTrees) {
    struct Case {
        const char* record;
        const char* tree;
    };
    const Case cases[] = {
        {"#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);",
         "#10 (LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.))"},
        {"#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');", "#20 DRAUGHTING_PRE_DEFINED_COLOUR('red')"},
        {"#40=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.250000),#10);",
         "#40 LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.25),#10)"},
        {"#500=CARTESIAN_POINT(' ',(0.000000,-50.000000));", "#500 CARTESIAN_POINT(' ',(0.0,-50.0))"},
        {"#550=TRIMMED_CURVE(' ',#540,(#500),(#510),.T.,.CARTESIAN.);",
         "#550 TRIMMED_CURVE(' ',#540,(#500),(#510),.T.,.CARTESIAN.)"},
        {"#580=(ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() DRAUGHTING_ANNOTATION_OCCURRENCE()"
         "\r\nGEOMETRIC_REPRESENTATION_ITEM() REPRESENTATION_ITEM(' ') STYLED_ITEM((#570),#550));",
         "#580 (ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() DRAUGHTING_ANNOTATION_OCCURRENCE() "
         "GEOMETRIC_REPRESENTATION_ITEM() REPRESENTATION_ITEM(' ') STYLED_ITEM((#570),#550))"},
        {"#740=TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline centre','\\X2\\8868793A\\X0\\',#720,"
         "'baseline centre',.RIGHT.,#font,#730);",
         ""},  // "#font" is no reference: the record is refused (see below)
        {"#740=TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline centre','\\X2\\8868793A\\X0\\',#720,"
         "'baseline centre',.RIGHT.,#610,#730);",
         "#740 TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline centre','表示',#720,'baseline centre',.RIGHT.,"
         "#610,#730)"},
        {"#760=(TEXT_STYLE(' ',#750) TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(10.),BOX_WIDTH(8.),"
         "\r\nBOX_SLANT_ANGLE(0.),BOX_ROTATE_ANGLE(0.))) TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(0.)));",
         "#760 (TEXT_STYLE(' ',#750) TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(10.0),"
         "BOX_WIDTH(8.0),BOX_SLANT_ANGLE(0.0),BOX_ROTATE_ANGLE(0.0))) "
         "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(0.0)))"},
        {"#30 = EXTERNALLY_DEFINED_TEXT_FONT ( IDENTIFIER ( '\\X2\\30B430B730C330AF\\X0\\' ) , #20 ) ;",
         "#30 EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('ゴシック'),#20)"},
        {"#1=A('A\\X2\\8868\\X0\\1','it''s','a\\\\b','');", "#1 A('A表1','it's','a\\b','')"},
        // Characters CP932 cannot hold become "?": e acute, an emoji in both
        // the UTF-16 pair and the \X4\ form; \X\ and \S\ give one character.
        {"#1=A('\\X2\\00E9\\X0\\','\\X2\\D83DDE00\\X0\\x','\\X4\\0001F600\\X0\\','\\X\\41\\S\\!');",
         "#1 A('?','?x','?','A?')"},
        {"#1=A(841.,1.5E-3,-2,+7,$,*,.F.);", "#1 A(841.0,0.0015,-2,7,$,*,.F.)"},
        {"#1=A(/* a comment */ 1 , ( ) );", "#1 A(1,())"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const Document doc = sxfcommon::ReadSxfText(File(std::string(c.record) + "\r\n"));
        EXPECT_EQ(doc.frame, FrameFault::None);
        EXPECT_TRUE(doc.features.empty());
        // A refused record must leave no instance and count as exactly one skip; the checks below
        // need an instance, so the row ends here.
        if (*c.tree == '\0') {
            EXPECT_TRUE(doc.instances.empty());
            EXPECT_EQ(doc.counts.skipped, 1u);
            continue;
        }
        EXPECT_EQ(doc.counts.skipped, 0u);
        ASSERT_EQ(doc.instances.size(), 1u);
        EXPECT_EQ(Dump(doc.instances[0]), c.tree);
        EXPECT_FALSE(doc.instances[0].hasBad);
        // Comparing addresses shows that Find returns a pointer into doc.instances and not a copy,
        // so it is good only as long as the Document's instances are.
        EXPECT_EQ(doc.Find(doc.instances[0].id), &doc.instances[0]);
    }
}

TEST(SxfTokens, AnAmbiModeFileGivesBothLists) {
    // Number 10 is used once in each form. That is no repeat, because features and instances are
    // numbered apart, so nothing is skipped. The SFC record also sits between two instances
    // without disturbing either.
    const std::string data = "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');\r\n" +
                             Sfc("#10 = pre_defined_colour_feature(\\'red\\')") +
                             "#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\r\n";
    const Document doc = sxfcommon::ReadSxfText(File(data));
    EXPECT_EQ(doc.instances.size(), 2u);
    EXPECT_EQ(doc.features.size(), 1u);
    EXPECT_EQ(doc.counts.skipped, 0u);
}

// ---- Damaged input ----

std::string Repeat(std::string_view s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

TEST(SxfTokens, DamagedRecordsAreSkippedOrMarkedBadAndReadingGoesOn) {
    // Appended after every damaged text, so each row also shows that reading recovers. Both forms
    // are there because recovery has to work for the next SFC record and for the next instance.
    const std::string good = Sfc("#900 = width_feature('0.250000')") + "#900=A(1);\r\n";
    struct Case {
        const char* what;
        std::string data;      // followed by one good record of each form
        // Looked at only when skipped is not zero; in the rows that expect bad arguments instead
        // it has no effect.
        SkipReason reason;
        size_t skipped;        // records skipped
        size_t badFeatures;    // records kept with a bad argument
        size_t badInstances;
    };
    // A record that breaks in its structure is dropped and counted under a reason, while one whose
    // structure holds but whose value cannot be converted is kept with that argument marked BAD.
    // The two nesting rows go past the limit of 64 open parentheses, which counts the record's own
    // pair: 70 + 1 in the SFC row and 69 + 1 in the P21 row.
    const Case cases[] = {
        {"SFC record without =", Sfc("#40 line_feature('1','2')"), SkipReason::NoEquals, 1, 0, 0},
        {"SFC record cut off", Sfc("#40 = line_feature('1','2'"), SkipReason::Truncated, 1, 0, 0},
        // The next record's opening marker ends it: that record is read.
        {"SFC record without its closing marker", "\r\n/*SXF\r\n#40 = line_feature('1','2')\r\n",
         SkipReason::Truncated, 1, 0, 0},
        {"SFC number cut off", Sfc("#40 = line_feature('1','2"), SkipReason::UnterminatedString, 1, 0, 0},
        {"SFC unterminated string", Sfc("#40 = layer_feature(\\'abc,'1')"),
         SkipReason::UnterminatedString, 1, 0, 0},
        {"SFC string ending in a 0x5C trail byte", Sfc("#40 = layer_feature(\\'表)"),
         SkipReason::UnterminatedString, 1, 0, 0},
        {"SFC unbalanced parentheses", Sfc("#40 = line_feature('1'))"), SkipReason::Syntax, 1, 0, 0},
        {"SFC empty record", Sfc(""), SkipReason::Syntax, 1, 0, 0},
        {"SFC unquoted argument", Sfc("#40 = line_feature(1)"), SkipReason::Syntax, 1, 0, 0},
        {"SFC 70 nested parentheses",
         Sfc("#40 = polyline_feature('" + Repeat("(", 70) + "1" + Repeat(")", 70) + "')"),
         SkipReason::TooDeep, 1, 0, 0},
        {"SFC nan, inf, an overflow and an empty number",
         Sfc("#40 = line_feature('nan','inf','1e999','99999999999999999999','','(1,nan)')"),
         SkipReason::Syntax, 0, 1, 0},
        {"P21 instance without =", "#10 LINE(' ',#5);\r\n", SkipReason::NoEquals, 1, 0, 0},
        // The string runs on to the next record's apostrophe, where the
        // record breaks; reading resumes at the next line that starts one.
        {"P21 string left open", "#10=A('abc);\r\n", SkipReason::Syntax, 1, 0, 0},
        {"P21 string spanning more than its source cap",
         "#10=A('" + Repeat("a", sxfcommon::kMaxStringSourceBytes + 10) + "');\r\n",
         SkipReason::UnterminatedString, 1, 0, 0},
        {"P21 70 nested parentheses", "#10=A(" + Repeat("(", 69) + "1" + Repeat(")", 69) + ");\r\n",
         SkipReason::TooDeep, 1, 0, 0},
        {"P21 missing ;", "#10=A(1)\r\n", SkipReason::Syntax, 1, 0, 0},
        {"P21 garbage line", "hello world;\r\n", SkipReason::Syntax, 1, 0, 0},
        {"P21 repeated number", "#800=B(2);\r\n#800=C(3);\r\n", SkipReason::DuplicateId, 1, 0, 0},
        {"P21 nan, inf and a broken escape", "#10=A(nan,1.0E999,'\\X2\\88G8\\X0\\',\"0F\");\r\n",
         SkipReason::Syntax, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc = sxfcommon::ReadSxfText(File(c.data + good));
        EXPECT_EQ(doc.frame, FrameFault::None);
        EXPECT_EQ(doc.counts.skipped, c.skipped);
        if (c.skipped) {
            EXPECT_EQ(doc.counts.byReason[static_cast<size_t>(c.reason)], c.skipped);
            ASSERT_FALSE(doc.skips.empty());
            EXPECT_EQ(doc.skips[0].reason, c.reason);
        }
        size_t badFeatures = 0, badInstances = 0;
        // hasBad adds 0 or 1, so records are counted, not arguments: the row with nan, inf and
        // more still gives 1.
        for (const Instance& f : doc.features) badFeatures += f.hasBad;
        for (const Instance& i : doc.instances) badInstances += i.hasBad;
        EXPECT_EQ(badFeatures, c.badFeatures);
        EXPECT_EQ(badInstances, c.badInstances);
        // The good records after the damage are read.
        ASSERT_FALSE(doc.features.empty());
        // The good record is the last one in the text, so it has to be the last feature as well.
        EXPECT_EQ(doc.features.back().id, 900);
        // A feature also carries number 900, but Find looks among the instances, which is why the
        // expected text is A(1) and not width_feature.
        const Instance* last = doc.Find(900);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(Dump(*last), "#900 A(1)");
    }
}

TEST(SxfTokens, NumbersHoldTheValueAFullConversionGives) {
    // Hand cases at the edges of the short ways, then many written numbers
    // of every length a writer gives.
    std::vector<std::string> numbers = {
        "0.1", "-5211.117291", "841.", ".5", "-0.0", "0.30000000000000004", "123456789012345.",
        "1234567890123456.5", "0.000000000000000000001", "1.5e3", "-2E-2", "9007199254740993.0",
        "000000000000000000001.25", "99999999999999.99", "7", "-12", "922337203685477580",
        "9223372036854775807", "-9223372036854775808"};
    // A fixed seed gives the same numbers on every run, so a failure can be repeated. The
    // multiplication wraps modulo 2^64, which is defined for unsigned values.
    uint64_t seed = 12345;
    for (int k = 0; k < 3000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top four bits modulo 9 give 0 to 8, so with the + 1 below there are 1 to 9 whole
        // digits, leading zeros included. The fraction has 0 to 15 digits; with 0 the number ends
        // in its point, such as "12.".
        const int whole = static_cast<int>(seed >> 60) % 9, fraction = static_cast<int>(seed >> 56) % 16;
        std::string n = (seed & 1) ? "-" : "";
        // % binds tighter than +, so a digit from 0 to 9 is added to '0'. The shifts reach at most
        // 3*8+7 = 31 here and 2*14+11 = 39 in the fraction; longer numbers would have to keep them
        // below 64.
        for (int d = 0; d < whole + 1; ++d) n += static_cast<char>('0' + (seed >> (3 * d + 7)) % 10);
        n += ".";
        for (int d = 0; d < fraction; ++d) n += static_cast<char>('0' + (seed >> (2 * d + 11)) % 10);
        numbers.push_back(n);
    }
    // The same numbers go into one record of each form, bare in P21 and each in apostrophes in
    // SFC, so both ways of reading are held to the same results. Position i in the arguments is
    // position i in the list.
    std::string p21 = "#1=P(", sfc;
    for (size_t i = 0; i < numbers.size(); ++i) {
        p21 += (i ? "," : "") + numbers[i];
        sfc += (i ? ",'" : "'") + numbers[i] + "'";
    }
    const Document doc = sxfcommon::ReadSxfText(File(p21 + ");\r\n" + Sfc("#2 = p(" + sfc + ")")));
    ASSERT_EQ(doc.instances.size(), 1u);
    ASSERT_EQ(doc.features.size(), 1u);
    for (const Instance* inst : {&doc.instances[0], &doc.features[0]}) {
        ASSERT_EQ(inst->args().size(), numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            SCOPED_TRACE(numbers[i]);
            const std::string& n = numbers[i];
            const Arg& a = inst->args()[i];
            // A point or an exponent makes a number Real, whatever its value: "841." is Real and
            // "7" is Integer.
            const bool integer = n.find_first_of(".eE") == std::string::npos;
            if (integer) {
                int64_t want = 0;
                std::from_chars(n.data(), n.data() + n.size(), want);
                ASSERT_EQ(a.kind, Arg::Kind::Integer);
                EXPECT_EQ(a.integer, want);
                // An Integer argument carries its value in real as well, so code that wants a
                // double need not look at the kind first.
                EXPECT_EQ(a.real, static_cast<double>(want));
            } else {
                double want = 0;
                std::from_chars(n.data(), n.data() + n.size(), want);
                ASSERT_EQ(a.kind, Arg::Kind::Real);
                // Exact equality is meant: from_chars gives the nearest double, and the reader
                // must arrive at that same one, not at a neighbour.
                EXPECT_EQ(a.real, want);
                // -0.0 compares equal to 0.0, so the sign needs a check of its own.
                EXPECT_EQ(std::signbit(a.real), std::signbit(want));
            }
        }
    }
}

TEST(SxfTokens, AP21StringOpenToTheEndEndsOnlyItsRecord) {
    // No apostrophe follows, not even in the trailer, so the string finds no end and the reason is
    // UnterminatedString. In the damaged-records table the same open string meets a later
    // apostrophe and breaks as Syntax. In both, reading goes on at the next line that starts a
    // record.
    const Document doc = sxfcommon::ReadSxfText(File("#10=A('abc);\r\n#20=B(1);\r\n"));
    EXPECT_EQ(doc.frame, FrameFault::None);
    EXPECT_EQ(doc.counts.skipped, 1u);
    EXPECT_EQ(doc.counts.byReason[static_cast<size_t>(SkipReason::UnterminatedString)], 1u);
    ASSERT_EQ(doc.instances.size(), 1u);
    EXPECT_EQ(Dump(doc.instances[0]), "#20 B(1)");
}

TEST(SxfTokens, BadNumbersAreMarkedOneByOne) {
    const Document doc = sxfcommon::ReadSxfText(
        File(Sfc("#40 = line_feature('nan','inf','1e999','99999999999999999999','','(1,nan)','2')")));
    ASSERT_EQ(doc.features.size(), 1u);
    // 1e999 is beyond a double and the 20-digit integer is beyond int64; neither is clamped. A bad
    // number inside a list marks only itself, and the good '2' after it is still read.
    EXPECT_EQ(Dump(doc.features[0]), "#40 line_feature(BAD,BAD,BAD,BAD,BAD,(1,BAD),2)");
    // Counts arguments at any depth: five at the top and the nan inside the list.
    EXPECT_EQ(doc.counts.badValues, 6u);
}

TEST(SxfTokens, NestingUpToTheCapIsRead) {
    // The record's own parentheses count: 64 in all is the most.
    const Document p21 =
        sxfcommon::ReadSxfText(File("#10=A(" + Repeat("(", 63) + "1" + Repeat(")", 63) + ");\r\n"));
    EXPECT_EQ(p21.instances.size(), 1u);
    EXPECT_EQ(p21.counts.skipped, 0u);
    const Document sfc = sxfcommon::ReadSxfText(
        File(Sfc("#10 = a('" + Repeat("(", 63) + "1" + Repeat(")", 63) + "')")));
    EXPECT_EQ(sfc.features.size(), 1u);
    EXPECT_EQ(sfc.counts.skipped, 0u);
}

TEST(SxfTokens, LongStringsAreCutOnAWholeCharacter) {
    struct Case {
        const char* what;
        std::string text;  // as the string holds it
        size_t kept;       // bytes kept
    };
    // The limit is 256 bytes and a character is never split. 150 double-byte characters are 300
    // bytes and keep 128 of them, 256 bytes. With an a in front, 1 + 127*2 = 255 bytes fit and one
    // more character would need 257, so 255 are kept.
    const Case cases[] = {
        {"256 bytes fit", Repeat("a", 256), 256},
        {"300 bytes", Repeat("a", 300), 256},
        {"double-byte characters", Repeat("表", 150), 256},
        {"a double-byte character across the limit", "a" + Repeat("表", 150), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool cut = c.text.size() > c.kept;
        std::string p21Text;  // the same text in P21: "\X2\8868...\X0\"
        // The index moves inside the two branches: one byte for an a, two for a double-byte
        // character. Any other single-byte character in a row would be taken for half of a pair.
        for (size_t i = 0; i < c.text.size();) {
            if (c.text[i] == 'a') {
                p21Text += 'a';
                ++i;
            } else {
                // Each character gets an escape of its own, 12 bytes of source for 2 bytes of
                // text. 150 of them are 1800 source bytes, which shows that the limit is measured
                // on the decoded text.
                p21Text += "\\X2\\8868\\X0\\";
                i += 2;
            }
        }
        const Document doc = sxfcommon::ReadSxfText(File(Sfc("#10 = layer_feature(\\'" + c.text + "\\','1')") +
                                                   "#10=A('" + p21Text + "');\r\n"));
        ASSERT_EQ(doc.features.size(), 1u);
        ASSERT_EQ(doc.instances.size(), 1u);
        for (const Arg* a : {&doc.features[0].args()[0], &doc.instances[0].args()[0]}) {
            EXPECT_EQ(a->kind, Arg::Kind::String);
            EXPECT_EQ(a->text, c.text.substr(0, c.kept));
            EXPECT_EQ(a->cut, cut);
        }
        // One cut for each form of the record. A shortened string is kept with its cut flag set
        // and is not counted as a skip.
        EXPECT_EQ(doc.counts.stringsCut, cut ? 2u : 0u);
        EXPECT_EQ(doc.counts.skipped, 0u);
    }
}

TEST(SxfTokens, FrameFaultsAreTold) {
    struct Case {
        const char* what;
        std::string text;
        FrameFault frame;
        // Instances and features together. Records completed before the fault stay in the
        // Document, so a Truncated file still gives what could be read.
        size_t kept;  // records read before the fault
    };
    const std::string header(kHeader);
    // Both "ENDSEC;" after the data and "END-ISO-10303-21;" are needed for FrameFault::None: the
    // row that has only the first is still Truncated. Rows built with File have the whole trailer,
    // so the open record in the last one costs that record alone.
    const Case cases[] = {
        {"empty", "", FrameFault::NotIso, 0},
        {"not an exchange file", "hello\r\n", FrameFault::NotIso, 0},
        {"no data section", "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n",
         FrameFault::NoData, 0},
        {"header cut off", header.substr(0, 60), FrameFault::Truncated, 0},
        {"no end", header + "#10=A(1);\r\n" + Sfc("#10 = a('1')"), FrameFault::Truncated, 2},
        {"no END-ISO-10303-21", header + "#10=A(1);\r\nENDSEC;\r\n", FrameFault::Truncated, 1},
        {"cut inside an instance", header + "#10=A(1);\r\n#20=LINE(' ',#5", FrameFault::Truncated, 1},
        {"cut inside an SFC record", header + "#10=A(1);\r\n/*SXF\r\n#20 = line_feature('1'",
         FrameFault::Truncated, 1},
        // The section's end ends a last record left open, not the file.
        {"last SFC record without its closing marker",
         File(Sfc("#10 = a('1')") + "\r\n/*SXF\r\n#20 = line_feature('1')\r\n"), FrameFault::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Document doc = sxfcommon::ReadSxfText(c.text);
        EXPECT_EQ(doc.frame, c.frame);
        EXPECT_EQ(doc.instances.size() + doc.features.size(), c.kept);
    }
}

// ---- References ----

TEST(SxfTokens, MissingReferencesAndCyclesAreFoundWithoutRecursion) {
    // 10 and 20 refer to each other, 20 by way of a list; 50 refers to itself; 40 refers to a
    // missing 99 and, inside a typed value, to 50. References therefore have to be found at any
    // depth of the arguments.
    const Document doc = sxfcommon::ReadSxfText(File(
        "#10=A(#20);\r\n#20=B((#30,#10));\r\n#30=C(' ');\r\n#40=D(#99,X(#50));\r\n#50=E(#50);\r\n"));
    ASSERT_EQ(doc.instances.size(), 5u);
    const Document::ReferenceReport report = doc.CheckReferences();
    ASSERT_EQ(report.missing.size(), 1u);
    // A missing reference is told as a pair: the instance that holds it first, then the number
    // nobody carries.
    EXPECT_EQ(report.missing[0], std::make_pair(int64_t{40}, int64_t{99}));
    // One number stands for each cycle: 20 lies on the first one too but only 10 is reported. 40
    // merely leads into a cycle and is not listed.
    EXPECT_EQ(report.cyclic, (std::vector<int64_t>{10, 50}));

    // A walk that passes its depth on ends in the cycle with TooDeep.
    const Instance* at = doc.Find(10);
    int depth = 0;
    sxfcommon::DerefStatus status = sxfcommon::DerefStatus::Ok;
    while (status == sxfcommon::DerefStatus::Ok) {
        // From 10 the walk takes its only argument, #20; from 20 it takes the second item of the
        // list, #10, and so goes round for ever unless Deref stops it. The reference points into
        // the Document, so it stays good when Deref changes at.
        const Arg& next = at->id == 10 ? at->args()[0] : at->args()[0].items[1];
        status = doc.Deref(next, depth++, &at);
    }
    EXPECT_EQ(status, sxfcommon::DerefStatus::TooDeep);
    // depth is raised after every call, the refused one included. The refused call was therefore
    // made with kMaxRefDepth itself, and the greatest depth accepted is one less.
    EXPECT_EQ(depth, sxfcommon::kMaxRefDepth + 1);

    const Instance* out = nullptr;
    EXPECT_EQ(doc.Deref(doc.Find(40)->args()[0], 0, &out), sxfcommon::DerefStatus::Missing);
    EXPECT_EQ(out, nullptr);
    // The argument of 30 is a string, and asking to follow it gives NotReference rather than
    // Missing.
    EXPECT_EQ(doc.Deref(doc.Find(30)->args()[0], 0, &out), sxfcommon::DerefStatus::NotReference);
    EXPECT_EQ(doc.Find(15), nullptr);
}

TEST(SxfTokens, InstancesAreFoundByNumberHoweverTheyAreNumbered) {
    struct Case {
        const char* what;
        std::vector<int64_t> ids;     // in file order
        std::vector<int64_t> absent;  // numbers no instance carries
    };
    // The rows cover even steps, steps with gaps, numbers out of order, repeats and widely
    // scattered ones. The absent numbers probe just before the first, just after the last, between
    // two steps, and on a step that was left out: 4000000014 fits the sevens but has no instance.
    // Some numbers need more than 32 bits.
    const std::vector<Case> cases = {
        {"one by one", {1, 2, 3, 4, 5}, {0, 6, -1}},
        {"in tens", {10, 20, 30, 40}, {0, 5, 15, 25, 35, 50}},
        {"in tens with gaps", {10, 20, 50, 90}, {30, 40, 60, 100}},
        {"out of order", {30, 10, 20}, {0, 25, 40}},
        {"in threes", {5, 8, 11, 14}, {2, 6, 7, 9, 17}},
        {"in sevens from afar, with a gap", {4000000000, 4000000007, 4000000021},
         {3999999993, 4000000001, 4000000014, 4000000028}},
        {"repeated", {10, 20, 10, 30}, {15, 40}},
        {"sparse", {7, 1000000, 3, 9000000000000}, {4, 999999, 9000000000001}},
        {"one instance", {42}, {0, 41, 43}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data;
        // Each instance carries its own number as its argument, so finding the right id with
        // another instance's content would show as well.
        for (int64_t id : c.ids) data += "#" + std::to_string(id) + "=P(" + std::to_string(id) + ");\r\n";
        // Not const, because std::move on a const Document would copy it and the move would go
        // untested.
        Document read = sxfcommon::ReadSxfText(File(data));
        // The values stay where they are when the Document moves.
        const Document doc = std::move(read);
        std::vector<int64_t> ids = c.ids;
        // unique removes only neighbours that are equal, so the numbers have to be sorted first. A
        // repeated number leaves one instance.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());  // the first one stands
        ASSERT_EQ(doc.instances.size(), ids.size());
        for (int64_t id : ids) {
            const Instance* found = doc.Find(id);
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ(found->id, id);
            EXPECT_EQ(Dump(*found), "#" + std::to_string(id) + " P(" + std::to_string(id) + ")");
        }
        for (int64_t id : c.absent) EXPECT_EQ(doc.Find(id), nullptr) << id;
    }
}

TEST(SxfTokens, ALongReferenceChainIsCheckedWithoutRecursion) {
    // 200,000 instances each referring to the next would overflow a
    // recursive walk under the sanitizers.
    std::string data;
    const int n = 200000;
    // The last instance refers back to 1, which closes the chain into a single ring through all
    // 200,000. The check has to follow it to its end before it can tell the cycle, and reports it
    // once, by number 1.
    for (int i = 1; i <= n; ++i)
        data += "#" + std::to_string(i) + "=A(#" + std::to_string(i == n ? 1 : i + 1) + ");\n";
    const Document doc = sxfcommon::ReadSxfText(File(data));
    ASSERT_EQ(doc.instances.size(), static_cast<size_t>(n));
    const Document::ReferenceReport report = doc.CheckReferences();
    EXPECT_TRUE(report.missing.empty());
    EXPECT_EQ(report.cyclic, std::vector<int64_t>{1});
}

// ---- A big file, read in pieces side by side ----

TEST(SxfTokens, ABigFileReadInPiecesGivesWhatOneReadingGives) {
    // Files of some megabytes are cut at lines that look like a record's
    // start. In the first two, nearly every such line lies inside a
    // comment or a string over many lines, so the cuts fall inside them;
    // none of the records there may be read, and nothing may be lost.
    const std::string fakeLines = [] {
        std::string lines;
        for (int i = 0; i < 1000; ++i) lines += "\n#" + std::to_string(1000000000 + i) + "=FAKE(1);";
        return lines + "\n";
    }();
    struct Case {
        const char* what;
        std::string data;
        size_t instances;
        size_t stringsCut;
        // The only skips expected, so it is compared with the whole skip count.
        size_t duplicates;
    };
    std::vector<Case> cases;
    {
        Case c{"cuts inside comments", "", 0, 0, 0};
        // The number and the expected count rise together, so the records are numbered 1, 2, 3 and
        // on in file order. The loop over the instances below relies on that.
        for (int i = 1; c.data.size() < (size_t{10} << 20); ++i, ++c.instances)
            c.data += "#" + std::to_string(i) + "=A(" + std::to_string(i) + ");\n/*" + fakeLines + "*/\n";
        cases.push_back(std::move(c));
    }
    {
        Case c{"cuts inside strings", "", 0, 0, 0};
        // Each string is about 21,000 bytes long, far over the limit for text, so every record
        // adds one to the expected cuts.
        for (int i = 1; c.data.size() < (size_t{10} << 20); ++i, ++c.instances, ++c.stringsCut)
            c.data += "#" + std::to_string(i) + "=S('" + fakeLines + "');\n";
        cases.push_back(std::move(c));
    }
    {
        Case c{"a number repeated across the pieces", "", 0, 0, 1};
        for (int i = 1; c.data.size() < (size_t{10} << 20); ++i, ++c.instances)
            c.data += "#" + std::to_string(i) + "=CARTESIAN_POINT(' ',(" + std::to_string(i) + ".5,-2.25));\n";
        // Repeats the very first number at the very end, so the two are likely read in different
        // pieces. The earlier one has to stand, and this one is the single skip.
        c.data += "#1=REPEATED(1);\n";
        cases.push_back(std::move(c));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = File(c.data);
        const Document doc = sxfcommon::ReadSxfText(file);
        EXPECT_EQ(doc.frame, FrameFault::None);
        EXPECT_EQ(doc.counts.skipped, c.duplicates);
        EXPECT_EQ(doc.counts.stringsCut, c.stringsCut);
        ASSERT_EQ(doc.instances.size(), c.instances);
        for (size_t i = 0; i < doc.instances.size(); ++i) {
            const Instance& inst = doc.instances[i];
            // ASSERT stops at the first mismatch; one lost record would shift all later ones and
            // flood the output otherwise.
            ASSERT_EQ(inst.id, static_cast<int64_t>(i + 1));
            ASSERT_NE(inst.name(), "FAKE");
            ASSERT_NE(inst.name(), "REPEATED");
            // offset counts from the start of the whole text, header included, and not from the
            // start of a piece. The 2 stands for "#" and "=", so "#7=" is compared over 3 bytes.
            ASSERT_EQ(file.compare(inst.offset, 2 + std::to_string(i + 1).size(), "#" + std::to_string(i + 1) + "="), 0);
        }
        std::string joined = fakeLines;  // a string's line ends are the writer's
        // remove only moves the kept characters forward; erase then drops the rest. The line ends
        // have to go before the text is cut, because the limit counts the bytes that are left
        // without them.
        joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
        // The expected counts tell which of the three cases is running: only the strings have cuts
        // and only the points have a repeat.
        EXPECT_EQ(Dump(*doc.Find(7)), c.stringsCut ? "#7 S('" + joined.substr(0, kSxfMaxStringBytes) + "')"
                                      : c.duplicates ? "#7 CARTESIAN_POINT(' ',(7.5,-2.25))"
                                                     : "#7 A(7)");
    }
}

// ---- Size ----

// The shortest of five readings, the first of which also warms the caches:
// a reading that the machine's other work held up says nothing of the
// reader's own time, and a ratio of two such readings fails at random.
template <class Read>
double Fastest(Read read) {
    double best = read();
    for (int i = 0; i < 4; ++i) best = std::min(best, read());
    return best;
}

std::string GeneratedFile(size_t records) {
    std::string data;
    // Space is set aside up front to spare most of the copying while the text grows.
    data.reserve(records * 200);
    for (size_t i = 0; i < records; ++i) {
        // Instance and feature of one round share a number, counted in tens, so a file of n rounds
        // must give n of each and no skip.
        const std::string n = std::to_string(10 * (i + 1));
        data += "#" + n + "=CARTESIAN_POINT(' ',(" + std::to_string(i) + ".500000,-12.250000));\r\n";
        data += Sfc("#" + n + " = text_string_feature('9','8','1',\\'表示" + n +
                    "\\','100.000000','200.000000','10.000000','40.000000','0.000000',"
                    "'0.00000000000000','0.00000000000000','2','1')");
    }
    return File(data);
}

TEST(SxfTokens, ALargeFileIsReadInLinearTime) {
    const size_t small = 5000, large = 40000;
    const std::string a = GeneratedFile(small), b = GeneratedFile(large);
    auto time = [](const std::string& text, size_t expected) {
        const auto start = std::chrono::steady_clock::now();
        const Document doc = sxfcommon::ReadSxfText(text);
        // The clock is read before the expectations, and doc is destroyed only on return, so
        // neither the checks nor freeing the Document is part of the time.
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(doc.instances.size(), expected);
        EXPECT_EQ(doc.features.size(), expected);
        EXPECT_EQ(doc.counts.skipped, 0u);
        EXPECT_EQ(doc.frame, FrameFault::None);
        return std::chrono::duration<double>(elapsed).count();
    };
    const double ta = Fastest([&] { return time(a, small); });
    const double tb = Fastest([&] { return time(b, large); });
    // Eight times the records: linear is about 8, quadratic 64.
    EXPECT_LT(tb / ta, 20.0) << ta << " s, " << tb << " s";
}

TEST(SxfTokens, RecordsThatLostTheirClosingMarkersAreSkippedInLinearTime) {
    auto file = [](size_t records) {
        std::string data;
        for (size_t i = 0; i < records; ++i) {
            // No closing marker is written, so each record ends at the next opening marker and the
            // last one at the end of the section. Searching the rest of the file for a closing
            // marker again for every record would make the time grow with the square of the count.
            data += "\r\n/*SXF\r\n#" + std::to_string(10 * (i + 1)) +
                    " = line_feature('1','2','1','3','0.000000','0.000000','1.000000','2.000000')\r\n";
        }
        return File(data);
    };
    const size_t small = 5000, large = 40000;
    const std::string a = file(small), b = file(large);
    auto time = [](const std::string& text, size_t expected) {
        const auto start = std::chrono::steady_clock::now();
        const Document doc = sxfcommon::ReadSxfText(text);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(doc.features.size(), 0u);
        // Every record must be skipped for this one reason. Together with the empty feature list
        // it shows that no record swallowed the next one.
        EXPECT_EQ(doc.counts.byReason[static_cast<size_t>(SkipReason::Truncated)], expected);
        EXPECT_EQ(doc.frame, FrameFault::None);
        return std::chrono::duration<double>(elapsed).count();
    };
    const double ta = Fastest([&] { return time(a, small); });
    const double tb = Fastest([&] { return time(b, large); });
    // The same limit as above for eight times the records: well over the 8 of linear work, to
    // allow for noise, and well under the 64 of quadratic work.
    EXPECT_LT(tb / ta, 20.0) << ta << " s, " << tb << " s";
}

}  // namespace
