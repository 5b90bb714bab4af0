/*
 * Pins the exact bytes that the SXF text writers put out, from single numbers up to complete
 * files. The number and string tests call the Append functions directly; later tests build
 * SfcRecord and P21Args values through chained calls and compare their text, and the writer tests
 * pass such values through SfcWriter or P21Writer into a TextSink that fills a string. Each layer
 * relies on the one below: a bad number spoils its record, a spoiled record is refused by the
 * writer, and a failed sink stops the writer. Expected strings hold CP932 bytes for SFC output and
 * pure ASCII for P21 output, so the encoding of this source matters to the results.
 */
#include "sxfcommon/sxf_text_out.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace sxfcommon {
namespace {

// ---- Numbers ---------------------------------------------------------------

struct NumberCase {
    // The number tests share this pair; the text is compared byte for byte, so trailing zeros and
    // the point count.
    double value;
    const char* text;
};

// A false return is reported with EXPECT, which does not stop the test, so the caller still
// compares whatever text was produced and shows both failures.
std::string Length(double value) {
    std::string out;
    EXPECT_TRUE(AppendLength(&out, value)) << value;
    return out;
}

std::string Angle(double value) {
    std::string out;
    EXPECT_TRUE(AppendAngle(&out, value)) << value;
    return out;
}

std::string Short(double value) {
    std::string out;
    EXPECT_TRUE(AppendShortReal(&out, value)) << value;
    return out;
}

TEST(SxfTextOutNumbers, LengthsHaveSixDecimals) {
    // Six decimals are rounded, not cut to the shortest form: 377.4989724 gives 377.498972. A
    // negative value that rounds to nothing loses its sign, so -1e-9 must not come out as
    // -0.000000.
    const NumberCase cases[] = {
        {0.0, "0.000000"},           {5742.068876, "5742.068876"},
        {0.25, "0.250000"},          {-12.5, "-12.500000"},
        {-0.0, "0.000000"},          {-1e-9, "0.000000"},
        {377.4989724, "377.498972"}, {1e12, "1000000000000.000000"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Length(c.value), c.text) << c.value;
    }
}

TEST(SxfTextOutNumbers, AnglesAndRatiosHaveFifteenDigits) {
    const double pi = std::acos(-1.0);
    // The expected texts fit two steps: round to 15 significant digits, then keep 15 digits
    // counting those before the point, where a leading 0 counts too. 180.0 therefore has 3 + 12
    // digits and 0.1 has 1 + 14. For 4/15 the rounding gives 0.266666666666667 and dropping the
    // last digit leaves 0.26666666666666, whereas a direct rounding to 14 decimals would end in 7.
    // With 44.99999999999949 the first step already yields 44.9999999999995, so nothing is left to
    // drop.
    const NumberCase cases[] = {
        // The files' own examples.
        {180.0, "180.000000000000"},
        {11.1922426304214, "11.1922426304214"},
        {0.0, "0.00000000000000"},
        {0.1, "0.10000000000000"},
        {4.0 / 15.0, "0.26666666666666"},
        {44.99999999999949, "44.9999999999995"},
        {45.0, "45.0000000000000"},
        {135.0, "135.000000000000"},
        {pi, "3.14159265358979"},
        {1.5 * pi, "4.71238898038469"},
        // Below 0.1 and below 1, noise below the 15th digit, carries.
        {0.05, "0.05000000000000"},
        {0.3, "0.30000000000000"},
        {0.00123, "0.00123000000000"},
        {1e-20, "0.00000000000000"},
        {9.9999999999999999, "10.0000000000000"},
        {9.99999999999999, "9.99999999999999"},
        {0.9999999999999996, "1.00000000000000"},
        // The sign is no digit; a negative zero is zero.
        {-90.0, "-90.0000000000000"},
        {-0.5, "-0.50000000000000"},
        {-0.0, "0.00000000000000"},
        {-1e-20, "0.00000000000000"},
        // Too large for 15 digits: whole, still a real.
        {1e15, "1000000000000000."},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Angle(c.value), c.text) << c.value;
    }
}

TEST(SxfTextOutNumbers, ShortRealsAlwaysShowAPoint) {
    // Short reals carry no padding, but a reader must still see a real and not an integer, hence
    // 10. and not 10. With an exponent the point goes in front of the E, so 1e-7 is 1.E-07.
    const NumberCase cases[] = {
        {10.0, "10."}, {8.0, "8."},       {0.0, "0."},           {-0.0, "0."},
        {0.5, "0.5"},  {841.0, "841."},  {1.5e-7, "1.5E-07"}, {1e-7, "1.E-07"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Short(c.value), c.text) << c.value;
    }
}

TEST(SxfTextOutNumbers, NumbersComeOutAsPrintfPrintsThem) {
    // Values of every magnitude and the halves between two last digits,
    // against the C library's own "%.6f" and "%.15G".
    std::vector<double> values = {0.0000005, 0.0000015, 2.5e-7, 1234.5678905, -0.0000004,
                                  0.1 + 0.2, 1e300, 5e-324, 123456789012.3456789};
    // The fixed seed makes the sequence the same in each run, so a mismatch can be reproduced.
    uint64_t seed = 99;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting by 11 leaves 53 bits, as many as a double's significand holds, so the
        // conversion and the division by 2 to the 53rd are exact and the result stays below 1.
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;  // [0, 1)
        // The remainder is cast to int before 20 is subtracted; in unsigned arithmetic a remainder
        // below 20 would wrap round. The exponent runs from -20 to 19.
        const int exponent = static_cast<int>((seed >> 3) % 40) - 20;
        values.push_back((seed & 1 ? -1 : 1) * unit * std::pow(10.0, exponent));
        values.push_back(std::round(unit * 1e7) / 1e7 + 0.00000005);  // near a half
    }
    for (double v : values) {
        // The longest text comes from 1e300 under "%.6f": 301 digits, the point and six decimals,
        // which fits well within 512.
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, "%.6f", v);
        std::string fixed = buffer;
        // printf keeps the sign of a value that rounds to zero, the writer does not. -0.0000004
        // prints as -0.000000, has no digit from 1 to 9, and so loses its minus before the
        // comparison.
        if (fixed.find_first_of("123456789") == std::string::npos && fixed[0] == '-') fixed.erase(0, 1);
        // ASSERT ends the test at the first mismatch, which keeps a systematic error from being
        // reported some forty thousand times.
        ASSERT_EQ(Length(v), fixed) << v;
        std::snprintf(buffer, sizeof buffer, "%.15G", v);
        std::string general = buffer;
        const size_t e = general.find('E');
        // Just the part before the E decides whether the value is zero, since the exponent's own
        // digits say nothing about that. Without an E, find returns npos and substr takes the
        // whole text.
        if (general.substr(0, e).find_first_of("123456789") == std::string::npos && general[0] == '-')
            general.erase(0, 1);
        // "%.15G" drops the point when no decimals remain, so the expected text gets it back: 841
        // becomes 841. and 1E-07 becomes 1.E-07.
        if (general.find('.') == std::string::npos)
            general.insert(general.find('E') == std::string::npos ? general.size() : general.find('E'), 1, '.');
        ASSERT_EQ(Short(v), general) << v;
    }
}

TEST(SxfTextOutNumbers, NoNumberThatIsNotFiniteIsWritten) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (const double value : bad) {
        // The string starts non-empty so that the check below shows two things: a refused number
        // appends nothing, and text already there survives.
        std::string out = "x";
        EXPECT_FALSE(AppendLength(&out, value));
        EXPECT_FALSE(AppendAngle(&out, value));
        EXPECT_FALSE(AppendShortReal(&out, value));
        EXPECT_EQ(out, "x");

        SfcRecord record("circle_feature");
        // The bad value stands between good ones: the valid angle after it must not reset ok(),
        // because the writer looks at the record after the whole chain has run.
        record.Int(1).Length(0.0).Length(value).Angle(1.0);
        EXPECT_FALSE(record.ok());
        SfcRecord list("polyline_feature");
        const double xs[] = {1.0, value};
        // One bad element is enough to spoil the record, even as the last of a list. This call
        // uses the overload taking a pointer and a count.
        list.LengthList(xs, 2);
        EXPECT_FALSE(list.ok());
        SfcRecord hatch("fill_area_style_hatching_feature");
        // The bad value is the last of the tuple, the one written in the angle format, so the
        // check has to reach past the three integers and the lengths.
        hatch.HatchLineSet(1, 1, 1, 0.0, 0.0, 1.0, value);
        EXPECT_FALSE(hatch.ok());
        P21Args args("CARTESIAN_POINT");
        // The bad length sits inside a nested list; the failure has to survive both the next valid
        // length and the closing End.
        args.String(" ").BeginList().Length(value).Length(0.0).End();
        EXPECT_FALSE(args.ok());
    }
}

// ---- Strings ---------------------------------------------------------------

struct StringCase {
    std::string text;
    std::string written;
    // The return value expected from the Append call: false when part of the text was lost. It
    // does not tell whether characters were escaped or replaced, since those cases expect true.
    bool whole;
};

TEST(SxfTextOutStrings, SfcStringsKeepCp932AndDoubleOnlyABackslashBeforeTheDelimiter) {
    const std::string hyo = "表";  // 0x95 0x5C
    // Guards the premise of the tests with Japanese literals: the compiler must store them as
    // CP932. Under UTF-8 this character takes three bytes, and the byte counts below would be
    // wrong. ASSERT stops here so that the cases do not fail in confusing ways.
    ASSERT_EQ(hyo, "\x95\x5C");
    std::string long300;
    for (int i = 0; i < 150; ++i) long300 += hyo;
    std::string cut256;
    // 128 characters of two bytes make exactly 256 bytes, the longest text that is kept whole. The
    // delimiters are not counted.
    for (int i = 0; i < 128; ++i) cut256 += hyo;
    // Here the 256-byte limit falls inside a character: the leading a shifts each pair by one, so
    // the last whole character ends at byte 255 and the cut must go back to there.
    const std::string odd257 = "a" + cut256;
    const std::string cut255 = "a" + cut256.substr(0, 254);

    const StringCase cases[] = {
        {"red", "\\'red\\'", true},
        {"", "\\'\\'", true},
        // Trail bytes 0x5C are no backslash, before the delimiter or anywhere.
        {"表示", "\\'表示\\'", true},
        {"ソ", "\\'ソ\\'", true},
        {"表'", "\\'表'\\'", true},
        {"能力", "\\'能力\\'", true},
        // Plain apostrophes need nothing.
        {"it's", "\\'it's\\'", true},
        // A raw backslash stays raw unless it would close the string.
        {"a\\b", "\\'a\\b\\'", true},
        {"a\\", "\\'a\\\\\\'", true},
        {"a\\\\", "\\'a\\\\\\\\\\'", true},
        {"a\\'b", "\\'a\\\\'b\\'", true},
        {"表\\", "\\'表\\\\\\'", true},
        // One record, one line.
        {"x\r\ny", "\\'x  y\\'", true},
        // "*/" would end the comment the record stands in; the space it
        // gets counts towards the 256 bytes.
        {"1*/2", "\\'1* /2\\'", true},
        {"/**/", "\\'/** /\\'", true},
        {"*/" + std::string(254, 'a'), "\\'* /" + std::string(253, 'a') + "\\'", false},
        // A lead byte alone at the end would swallow the delimiter.
        {"ab\x95", "\\'ab\\'", false},
        // At most 256 bytes, cut on a whole character.
        {long300, "\\'" + cut256 + "\\'", false},
        {odd257, "\\'" + cut255 + "\\'", false},
        {cut256, "\\'" + cut256 + "\\'", true},
    };
    for (const StringCase& c : cases) {
        std::string out;
        EXPECT_EQ(AppendSfcString(&out, c.text), c.whole) << c.written;
        EXPECT_EQ(out, c.written);
    }
}

TEST(SxfTextOutStrings, P21StringsArePureAscii) {
    const StringCase cases[] = {
        {"red", "'red'", true},
        {"", "''", true},
        {" ", "' '", true},
        {"it's", "'it''s'", true},
        {"a\\b", "'a\\\\b'", true},
        {"a\tb", "'a\\X\\09b'", true},
        {"ゴシック", "'\\X2\\30B430B730C330AF\\X0\\'", true},
        {"A表1", "'A\\X2\\8868\\X0\\1'", true},
        {"表示", "'\\X2\\8868793A\\X0\\'", true},
        {"\xB1", "'\\X2\\FF71\\X0\\'", true},  // half-width katakana A
        {"部分図-1", "'\\X2\\90E8520656F3\\X0\\-1'", true},
        // A pair CP932 does not define, and a lead byte alone, stay visible.
        {"a\x85\x40" "b", "'a\\X2\\FFFD\\X0\\b'", true},
        {"a\x95", "'a\\X2\\FFFD\\X0\\'", true},
    };
    for (const StringCase& c : cases) {
        std::string out;
        EXPECT_EQ(AppendP21String(&out, c.text), c.whole) << c.written;
        EXPECT_EQ(out, c.written);
    }
}

// The CP932 text of a written P21 string, decoded by hand and through iconv.
std::string DecodeP21(const std::string& written) {
    EXPECT_GE(written.size(), 2u);
    std::string cp932;
    // The scan starts after the opening apostrophe and ends before the closing one, so neither is
    // mistaken for text.
    size_t pos = 1;
    const size_t end = written.size() - 1;
    while (pos < end) {
        if (written.compare(pos, 4, "\\X2\\") == 0) {
            const size_t close = written.find("\\X0\\", pos + 4);
            EXPECT_NE(close, std::string::npos);
            std::string utf16be;
            // One step is four hex digits, that is one UTF-16 unit; the bound keeps the last step
            // from reading into the closing \X0\.
            for (size_t h = pos + 4; h + 4 <= close; h += 4) {
                const unsigned unit =
                    static_cast<unsigned>(std::strtoul(written.substr(h, 4).c_str(), nullptr, 16));
                // The high byte goes first to match the UTF-16BE named in iconv_open; 8868 becomes
                // the bytes 0x88 0x68.
                utf16be.push_back(static_cast<char>(unit >> 8));
                utf16be.push_back(static_cast<char>(unit & 0xFF));
            }
            // iconv_open takes the target encoding first and the source second.
            iconv_t cd = iconv_open("CP932", "UTF-16BE");
            EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
            char out[1024];
            char* in = utf16be.data();
            size_t inLeft = utf16be.size();
            char* o = out;
            size_t outLeft = sizeof out;
            EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), static_cast<size_t>(-1));
            iconv_close(cd);
            // iconv moves the output pointer forward as it writes, so its distance from the start
            // of the buffer is the number of bytes produced. The result is not zero-terminated,
            // hence the explicit length.
            cp932.append(out, static_cast<size_t>(o - out));
            pos = close + 4;
        } else if (written.compare(pos, 2, "''") == 0 || written.compare(pos, 2, "\\\\") == 0) {
            cp932.push_back(written[pos]);
            pos += 2;
        } else {
            cp932.push_back(written[pos++]);
        }
    }
    return cp932;
}

TEST(SxfTextOutStrings, JapaneseTextComesBackThroughX2) {
    // The samples mix two-byte characters, half-width katakana, quotes, a trail byte 0x5C before a
    // real backslash, and symbols. The wave dash in the last one is a place where conversion
    // tables for Japanese are known to differ, so it comes back unchanged only if writer and iconv
    // agree on the mapping.
    const std::string texts[] = {"表示", "一般図 A-1 'ソ能' 表\\", "ｱｲｳ 全角１２３", "①～Ⅱ"};
    for (const std::string& text : texts) {
        std::string written;
        ASSERT_TRUE(AppendP21String(&written, text));
        for (const char c : written) {
            // The cast is needed because plain char may be signed, which would make bytes from
            // 0x80 up negative.
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 &&
                        static_cast<unsigned char>(c) < 0x7F)
                << written;
        }
        EXPECT_EQ(DecodeP21(written), text) << written;
    }
}

// ---- SFC records -------------------------------------------------------------

std::string Instance(const SfcRecord& record) {
    // Joins the parts a record knows about itself. The instance number and the comment markers are
    // missing here because SfcWriter adds them.
    return record.name() + "(" + record.arguments() + ")";
}

TEST(SxfTextOutSfc, RecordsMatchTheExchangedRows) {
    SfcRecord arc("arc_feature");
    // Arguments are positional and each call adds one. The method picks the format: Int, Length
    // and Angle turn a zero into '0', '0.000000' and '0.00000000000000', so a wrong method changes
    // the file even where the value is equal.
    arc.Int(6).Int(2).Int(1).Int(3).Length(250).Length(120).Length(3).Int(0).Angle(180).Angle(270);
    EXPECT_EQ(Instance(arc),
              "arc_feature('6','2','1','3','250.000000','120.000000','3.000000','0',"
              "'180.000000000000','270.000000000000')");
    EXPECT_EQ(arc.argumentCount(), 10u);

    SfcRecord text("text_string_feature");
    text.Int(9).Int(8).Int(1).String("表示").Length(100).Length(200).Length(10).Length(40)
        .Length(0).Angle(0).Angle(0).Int(2).Int(1);
    EXPECT_EQ(Instance(text),
              "text_string_feature('9','8','1',\\'表示\\','100.000000','200.000000','10.000000',"
              "'40.000000','0.000000','0.00000000000000','0.00000000000000','2','1')");
    EXPECT_EQ(text.argumentCount(), 13u);

    SfcRecord label("label_feature");
    // A list counts as a single argument, quoted once around its brackets; that is why the count
    // is 21 although four coordinates are passed in two lists.
    label.Int(9).Int(8).Int(1).Int(1).Int(2).LengthList({100, 140}).LengthList({50, 80}).Int(9)
        .Angle(4.0 / 15.0).Int(1).Int(1).String("D13").Length(142).Length(82).Length(5)
        .Length(15).Length(0).Angle(0).Angle(0).Int(1).Int(1);
    EXPECT_EQ(Instance(label),
              "label_feature('9','8','1','1','2','(100.000000,140.000000)','(50.000000,80.000000)',"
              "'9','0.26666666666666','1','1',\\'D13\\','142.000000','82.000000','5.000000',"
              "'15.000000','0.000000','0.00000000000000','0.00000000000000','1','1')");
    EXPECT_EQ(label.argumentCount(), 21u);

    SfcRecord hatch("fill_area_style_hatching_feature");
    // A line set also becomes one quoted argument, but mixes formats inside: three integers, three
    // lengths with six decimals, and the last value with 15 digits.
    hatch.Int(6).Int(2).HatchLineSet(2, 1, 5, 0, 0, 3, 45).HatchLineSet(2, 1, 5, 0, 0, 3, 135)
        .Int(2).Int(1).IntList({3});
    EXPECT_EQ(Instance(hatch),
              "fill_area_style_hatching_feature('6','2','(2,1,5,0.000000,0.000000,3.000000,"
              "45.0000000000000)','(2,1,5,0.000000,0.000000,3.000000,135.000000000000)','2','1',"
              "'(3)')");

    SfcRecord locate("sfig_locate_feature");
    locate.Int(0).String("部分図-1").Length(0).Length(0).Angle(0).Angle(0.1).Angle(0.1);
    EXPECT_EQ(Instance(locate),
              "sfig_locate_feature('0',\\'部分図-1\\','0.000000','0.000000','0.00000000000000',"
              "'0.10000000000000','0.10000000000000')");

    SfcRecord external("externally_defined_hatch_feature");
    // An empty list still writes '()', so the arguments after it would keep their positions.
    external.Int(9).String("sxf_hatch_style_1").Int(1).Int(0).IntList(std::vector<int>());
    EXPECT_EQ(Instance(external),
              "externally_defined_hatch_feature('9',\\'sxf_hatch_style_1\\','1','0','()')");

    SfcRecord tuple("fill_area_style_hatching_feature");
    // The last value must be rounded inside the tuple just as Angle does it, giving
    // 44.9999999999995 and not 45.
    tuple.HatchLineSet(2, 1, 5, 377.498972, 453.858788, 3, 44.99999999999949);
    EXPECT_EQ(tuple.arguments(), "'(2,1,5,377.498972,453.858788,3.000000,44.9999999999995)'");

    SfcRecord poly("polyline_feature");
    poly.Int(0).Int(0).Int(0).Int(0).Int(0).LengthList(std::vector<double>())
        .LengthList(std::vector<double>());
    EXPECT_EQ(poly.arguments(), "'0','0','0','0','0','()','()'");
}

SxfHeader PlanHeader() {
    SxfHeader header;
    // The directory is there on purpose: the header shows just the name after the last separator.
    // The one-digit month, day, hour, minute and second show that the time is written without
    // padding, as 2024-4-1T9:5:0. Author and version keep their defaults.
    header.fileName = "/home/user/drawings/plan.sfc";
    header.year = 2024;
    header.month = 4;
    header.day = 1;
    header.hour = 9;
    header.minute = 5;
    header.second = 0;
    return header;
}

TEST(SxfTextOutSfc, TheMinimalFileComesOutByteForByte) {
    std::string file;
    // The sink writes through this pointer and the writer through a pointer to the sink, so
    // string, sink and writer are declared in that order and the string outlives both.
    TextSink sink = TextSink::ToString(&file);
    SfcWriter writer(&sink);
    SxfHeader header = PlanHeader();
    // The version appears after the $$ in the header but does not choose the record markers: the
    // records below still carry plain SXF, as no marker is passed.
    header.sxfVersion = "3.1";
    ASSERT_TRUE(writer.WriteHeader(header));
    ASSERT_TRUE(writer.WriteRecord(SfcRecord("pre_defined_colour_feature").String("red")));
    ASSERT_TRUE(writer.WriteRecord(SfcRecord("pre_defined_font_feature").String("continuous")));
    ASSERT_TRUE(writer.WriteRecord(SfcRecord("width_feature").Length(0.25)));
    ASSERT_TRUE(writer.WriteRecord(
        SfcRecord("line_feature").Int(1).Int(2).Int(1).Int(3).Length(0).Length(0).Length(100).Length(50)));
    ASSERT_TRUE(writer.WriteRecord(
        SfcRecord("drawing_sheet_feature").String("一般図").Int(3).Int(1).Int(420).Int(297)));
    ASSERT_TRUE(writer.WriteRecord(SfcRecord("layer_feature").String("L1").Int(1)));
    ASSERT_TRUE(writer.WriteTrailer());
    // Numbers start at 10 and go up by 10 per written record, so six records end at 60.
    EXPECT_EQ(writer.lastInstance(), 60);

    // The empty line before a record is part of that record, while the one before ENDSEC comes
    // from the SFC trailer. Lines end in CR LF throughout.
    const std::string expected =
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
        "DATA;\r\n"
        "\r\n/*SXF\r\n#10 = pre_defined_colour_feature(\\'red\\')\r\nSXF*/\r\n"
        "\r\n/*SXF\r\n#20 = pre_defined_font_feature(\\'continuous\\')\r\nSXF*/\r\n"
        "\r\n/*SXF\r\n#30 = width_feature('0.250000')\r\nSXF*/\r\n"
        "\r\n/*SXF\r\n#40 = line_feature('1','2','1','3','0.000000','0.000000','100.000000',"
        "'50.000000')\r\nSXF*/\r\n"
        "\r\n/*SXF\r\n#50 = drawing_sheet_feature(\\'一般図\\','3','1','420','297')\r\nSXF*/\r\n"
        "\r\n/*SXF\r\n#60 = layer_feature(\\'L1\\','1')\r\nSXF*/\r\n"
        "\r\n"
        "ENDSEC;\r\n"
        "END-ISO-10303-21;\r\n";
    EXPECT_EQ(file, expected);
    EXPECT_TRUE(sink.ok());
}

TEST(SxfTextOutSfc, MarkersFollowTheFeaturesVersionAndBrokenRecordsAreRefused) {
    std::string file;
    TextSink sink = TextSink::ToString(&file);
    SfcWriter writer(&sink);
    SfcRecord bad("circle_feature");
    // The refusal must leave no trace in the output and use up no number: the next good record
    // still gets #10, and the refusal shows only in the return value and in the count.
    bad.Int(1).Int(1).Int(1).Int(1).Length(0).Length(0).Length(std::nan(""));
    EXPECT_FALSE(writer.WriteRecord(bad));
    EXPECT_EQ(file, "");
    EXPECT_EQ(writer.refusedRecords(), 1);
    EXPECT_EQ(writer.lastInstance(), 0);

    // Records can be written without a header, which lets this test compare the bare record text.
    // The marker given must open and close the comment in the same form.
    ASSERT_TRUE(writer.WriteRecord(SfcRecord("drawing_attribute_feature").String("p"),
                                   SfcMarker::kVer30));
    ASSERT_TRUE(writer.WriteRecord(SfcRecord("clothoid_feature").Int(1), SfcMarker::kVer31));
    EXPECT_EQ(file,
              "\r\n/*SXF3\r\n#10 = drawing_attribute_feature(\\'p\\')\r\nSXF3*/\r\n"
              "\r\n/*SXF3.1\r\n#20 = clothoid_feature('1')\r\nSXF3.1*/\r\n");
}

TEST(SxfTextOutSfc, LongRecordsStayOnOneLine) {
    SfcRecord poly("polyline_feature");
    std::vector<double> xs(200);
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i) * 1.5;
    poly.Int(1).Int(1).Int(1).Int(1).Int(200).LengthList(xs).LengthList(xs);
    std::string file;
    TextSink sink = TextSink::ToString(&file);
    SfcWriter writer(&sink);
    ASSERT_TRUE(writer.WriteRecord(poly));
    // The size check makes sure the record is really long, so the line count below proves that the
    // writer does not wrap.
    EXPECT_GT(file.size(), 2000u);
    size_t lineEnds = 0;
    for (const char c : file) lineEnds += c == '\n';
    EXPECT_EQ(lineEnds, 4u);  // the empty line, the markers and the one instance line
}

// ---- Headers and the sink ------------------------------------------------------

TEST(SxfTextOutFrame, EachFormCarriesItsModeWordAndTheDecidedTexts) {
    SxfHeader header = PlanHeader();
    header.form = SxfForm::kP21;
    // A Windows path this time: the backslash must work as separator too, and the remaining name
    // goes through the P21 escaping, as does the author.
    header.fileName = "C:\\図面\\平面図.p21";
    header.author = "山田";
    const std::string p21 = SxfHeaderText(header);
    EXPECT_EQ(p21,
              "ISO-10303-21;\r\n"
              "HEADER;\r\n"
              "FILE_DESCRIPTION(('SCADEC level2 AP202_mode'),\r\n"
              "        '2;1');\r\n"
              "FILE_NAME('\\X2\\5E73976256F3\\X0\\.p21',\r\n"
              "        '2024-4-1T9:5:0',\r\n"
              "        ('\\X2\\5C717530\\X0\\'),\r\n"
              "        (''),\r\n"
              "        'KORVO_SXF_1.0$$3.0',\r\n"
              "        'KORVO Version5.0',\r\n"
              "        '');\r\n"
              "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
              "ENDSEC;\r\n"
              "DATA;\r\n");
    // Unlike the SFC trailer, this one has no empty line in front.
    EXPECT_EQ(SxfTrailerText(SxfForm::kP21), "ENDSEC;\r\nEND-ISO-10303-21;\r\n");

    // Whatever form the caller's header names, each writer writes its own word.
    std::string sfc;
    TextSink sink = TextSink::ToString(&sfc);
    SfcWriter writer(&sink);
    // The header still says kP21 at this point, and kSfc when it goes to the P21 writer below, so
    // both writers are given the wrong form.
    ASSERT_TRUE(writer.WriteHeader(header));
    EXPECT_NE(sfc.find("'SCADEC level2 feature_mode'"), std::string::npos);
    std::string p21File;
    TextSink p21Sink = TextSink::ToString(&p21File);
    P21Writer p21Writer(&p21Sink);
    header.form = SxfForm::kSfc;
    ASSERT_TRUE(p21Writer.WriteHeader(header));
    EXPECT_NE(p21File.find("'SCADEC level2 AP202_mode'"), std::string::npos);
}

TEST(SxfTextOutFrame, AFailedWriteIsReportedAndNothingFollowsIt) {
    std::string file;
    int calls = 0;
    TextSink sink([&](std::string_view bytes) {
        // The second call fails before it appends, so the string holds what the first call
        // delivered and nothing of the failed record.
        if (++calls == 2) return false;
        file.append(bytes);
        return true;
    });
    SfcWriter writer(&sink);
    EXPECT_TRUE(writer.WriteHeader(PlanHeader()));
    EXPECT_FALSE(writer.WriteRecord(SfcRecord("width_feature").Length(0.25)));
    // After a failure the sink stays failed: this record and the trailer return false without
    // reaching the callback, which the count of two calls confirms. It also confirms that the
    // header and a record take one call each.
    EXPECT_FALSE(writer.WriteRecord(SfcRecord("width_feature").Length(0.5)));
    EXPECT_FALSE(writer.WriteTrailer());
    EXPECT_FALSE(sink.ok());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(file.find("width_feature"), std::string::npos);

    // Without a callback a write has to report failure, not call through an empty function.
    TextSink empty(nullptr);
    EXPECT_FALSE(empty.Write("x"));
}

// ---- P21 instances -------------------------------------------------------------

TEST(SxfTextOutP21, TablesAndALineMatchTheTemplateRows) {
    std::string file;
    TextSink sink = TextSink::ToString(&file);
    P21Writer writer(&sink);
    // The second argument puts each part on a line of its own; without it the parts are joined by
    // spaces, as further down. The returned number is what later instances refer to, here #10 in
    // the width.
    const int unit = writer.Write(
        P21Complex({"LENGTH_UNIT()", "NAMED_UNIT(*)", "SI_UNIT(.MILLI.,.METRE.)"}, true));
    const int red = writer.Write(P21Args("DRAUGHTING_PRE_DEFINED_COLOUR").String("red"));
    const int font = writer.Write(P21Args("DRAUGHTING_PRE_DEFINED_CURVE_FONT").String("continuous"));
    // BeginTyped opens a bracket under a type name and End closes the innermost open one. Ref
    // comes after End, so it is an argument of the outer instance; before End it would land inside
    // the measure.
    const int width = writer.Write(P21Args("LENGTH_MEASURE_WITH_UNIT")
                                       .BeginTyped("POSITIVE_LENGTH_MEASURE")
                                       .Length(0.25)
                                       .End()
                                       .Ref(unit));
    EXPECT_EQ(unit, 10);
    EXPECT_EQ(red, 20);
    EXPECT_EQ(font, 30);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(file,
              "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n"
              "#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');\r\n"
              "#30=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\r\n"
              "#40=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.250000),#10);\r\n");

    // The line's instances, their bodies as the template writes them.
    EXPECT_EQ(P21Args("CARTESIAN_POINT").String(" ").BeginList().Length(0).Length(0).End().Text(),
              "CARTESIAN_POINT(' ',(0.000000,0.000000))");
    EXPECT_EQ(P21Args("DIRECTION").String(" ").BeginList().Length(100).Length(50).End().Text(),
              "DIRECTION(' ',(100.000000,50.000000))");
    EXPECT_EQ(P21Args("VECTOR").String(" ").Ref(520).Length(1).Text(),
              "VECTOR(' ',#520,1.000000)");
    EXPECT_EQ(P21Args("LINE").String(" ").Ref(500).Ref(530).Text(), "LINE(' ',#500,#530)");
    // A list of references keeps its brackets even with a single entry, Bool writes .T. for true,
    // and Enum adds the dots around the name.
    EXPECT_EQ(P21Args("TRIMMED_CURVE")
                  .String(" ")
                  .Ref(540)
                  .RefList({500})
                  .RefList({510})
                  .Bool(true)
                  .Enum("CARTESIAN")
                  .Text(),
              "TRIMMED_CURVE(' ',#540,(#500),(#510),.T.,.CARTESIAN.)");
    EXPECT_EQ(P21Args("CURVE_STYLE").String(" ").Ref(30).Ref(40).Ref(20).Text(),
              "CURVE_STYLE(' ',#30,#40,#20)");
    EXPECT_EQ(P21Args("PRESENTATION_STYLE_ASSIGNMENT").RefList({560}).Text(),
              "PRESENTATION_STYLE_ASSIGNMENT((#560))");
    // ISO 10303-21 reads the template's line break inside #580 as a space.
    EXPECT_EQ(P21Complex({"ANNOTATION_CURVE_OCCURRENCE()", "ANNOTATION_OCCURRENCE()",
                          "DRAUGHTING_ANNOTATION_OCCURRENCE()", "GEOMETRIC_REPRESENTATION_ITEM()",
                          P21Args("REPRESENTATION_ITEM").String(" ").Text(),
                          P21Args("STYLED_ITEM").RefList({570}).Ref(550).Text()}),
              "(ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() "
              "DRAUGHTING_ANNOTATION_OCCURRENCE() GEOMETRIC_REPRESENTATION_ITEM() "
              "REPRESENTATION_ITEM(' ') STYLED_ITEM((#570),#550))");
}

TEST(SxfTextOutP21, TextInstancesMatchTheTemplateRows) {
    // The template uses the short form here, while the other DIRECTION row has six decimals, so
    // the format depends on the place and not on the entity name.
    EXPECT_EQ(P21Args("DIRECTION").String(" ").BeginList().ShortReal(1).ShortReal(0).End().Text(),
              "DIRECTION(' ',(1.,0.))");
    EXPECT_EQ(P21Args("PLANAR_EXTENT").String(" ").Length(40).Length(10).Text(),
              "PLANAR_EXTENT(' ',40.000000,10.000000)");
    EXPECT_EQ(P21Args("TEXT_LITERAL_WITH_EXTENT")
                  .String("$$SXF_baseline centre")
                  .String("表示")
                  .Ref(720)
                  .String("baseline centre")
                  .Enum("RIGHT")
                  .Ref(90)
                  .Ref(730)
                  .Text(),
              "TEXT_LITERAL_WITH_EXTENT('$$SXF_baseline centre','\\X2\\8868793A\\X0\\',#720,"
              "'baseline centre',.RIGHT.,#90,#730)");
    P21Args box("TEXT_STYLE_WITH_BOX_CHARACTERISTICS");
    // The last End closes the list; the ones before it close their typed values. The instance's
    // own bracket is closed by Text.
    box.BeginList()
        .BeginTyped("BOX_HEIGHT").ShortReal(10).End()
        .BeginTyped("BOX_WIDTH").ShortReal(0.8 * 10).End()
        .BeginTyped("BOX_SLANT_ANGLE").ShortReal(0).End()
        .BeginTyped("BOX_ROTATE_ANGLE").ShortReal(0).End()
        .End();
    EXPECT_EQ(P21Complex({P21Args("TEXT_STYLE").String(" ").Ref(750).Text(), box.Text(),
                          P21Args("TEXT_STYLE_WITH_SPACING")
                              .BeginTyped("LENGTH_MEASURE").ShortReal(0).End()
                              .Text()}),
              "(TEXT_STYLE(' ',#750) TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(10.),"
              "BOX_WIDTH(8.),BOX_SLANT_ANGLE(0.),BOX_ROTATE_ANGLE(0.))) "
              "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(0.)))");
    // Omitted writes $ and so keeps the position of an argument that has no value.
    EXPECT_EQ(P21Args("AXIS2_PLACEMENT_2D").String(" ").Ref(700).Omitted().Text(),
              "AXIS2_PLACEMENT_2D(' ',#700,$)");
    // Angles in radians keep 15 digits; an unclosed list is closed.
    EXPECT_EQ(P21Args("PARAMETER_VALUE").Angle(std::acos(-1.0)).Text(),
              "PARAMETER_VALUE(3.14159265358979)");
    EXPECT_EQ(P21Args("X").BeginList().Int(1).Text(), "X((1))");
}

TEST(SxfTextOutP21, ComplexInstancesListTheirPartsAlphabetically) {
    // The parts are given out of order to show that P21Complex sorts them itself. TEXT_STYLE has
    // to come before TEXT_STYLE_WITH_SPACING although one name begins with the other.
    EXPECT_EQ(P21Complex({"STYLED_ITEM((#570),#550)", "TEXT_STYLE_WITH_SPACING()",
                          "ANNOTATION_OCCURRENCE()", "TEXT_STYLE(' ',#750)",
                          "ANNOTATION_CURVE_OCCURRENCE()"}),
              "(ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() STYLED_ITEM((#570),#550) "
              "TEXT_STYLE(' ',#750) TEXT_STYLE_WITH_SPACING())");
    EXPECT_EQ(P21Complex({}), "()");
}

TEST(SxfTextOutP21, ForwardReferencesUseReservedNumbersOnly) {
    std::string file;
    TextSink sink = TextSink::ToString(&file);
    P21Writer writer(&sink);
    // Reserve takes number 10 without writing, so the next Write gets 20. This lets an instance
    // refer to one whose body is not known yet.
    const int sheet = writer.Reserve();
    // References are not checked against written instances: #30 here and #99 below appear in the
    // file though no such instance is written.
    const int usage = writer.Write(P21Args("PRESENTATION_LAYER_USAGE").Ref(30).Ref(sheet));
    EXPECT_EQ(sheet, 10);
    EXPECT_EQ(usage, 20);
    // Fills the reserved number in later. The file keeps the order of writing, so #10 stands after
    // #20.
    EXPECT_TRUE(writer.WriteAs(sheet, "DRAWING_SHEET_REVISION('FREE',(),#99,'01')"));
    EXPECT_FALSE(writer.WriteAs(30, "X()"));   // not handed out yet
    EXPECT_FALSE(writer.WriteAs(15, "X()"));   // never a number of ours
    EXPECT_FALSE(writer.WriteAs(0, "X()"));
    P21Args bad("CARTESIAN_POINT");
    bad.Length(std::numeric_limits<double>::infinity());
    // Zero signals the refusal, and real numbers start at 10. The trailer still succeeds
    // afterwards, because a refused instance leaves the sink intact.
    EXPECT_EQ(writer.Write(bad), 0);
    EXPECT_TRUE(writer.WriteTrailer());
    EXPECT_EQ(file,
              "#20=PRESENTATION_LAYER_USAGE(#30,#10);\r\n"
              "#10=DRAWING_SHEET_REVISION('FREE',(),#99,'01');\r\n"
              "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

}  // namespace
}  // namespace sxfcommon
