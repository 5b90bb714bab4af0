/*
 * Checks the text handling behind the file and font dialogs without opening either. A
 * FileSelection is written by FormatSelectionResult into a zero-separated buffer and read back
 * path by path with NextSelectedPath. Fonts go from LOGFONTA to FontChoice and back through
 * ApplyFontChoice, which may refuse and then changes nothing. Several strings hold double-byte
 * characters whose second byte equals '\' or '|', so a scan that looks at single bytes would fail
 * here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/commdlg.h"

namespace {

// Flattens the parsed list to "[description]<pattern><pattern>", so that one string comparison
// covers the order of the filters, which patterns belong to which description, and stray spaces
// around either.
std::string Describe(const std::vector<FileTypeFilter>& filters) {
    std::string out;
    for (const FileTypeFilter& f : filters) {
        out += "[" + f.description + "]";
        for (const std::string& p : f.patterns) out += "<" + p + ">";
    }
    return out;
}

// The spaces around '|' are dropped, and ';' splits one entry into several patterns. Without a
// pattern the initial name decides: "*p21" holds a wildcard and is taken as it is, while the plain
// name "plan.p21" gives "*". A null or empty filter gives an empty list.
TEST(FileTypeFilterTest, ProgramsFiltersReadAsTheirTypeLists) {
    struct Case {
        const char* filter;
        const char* initialName;
        std::string expected;
    } cases[] = {
        {"ZEMﾌｧｲﾙ (*.zem) | *.zem ||", "*.zem", "[ZEMﾌｧｲﾙ (*.zem)]<*.zem>"},
        {"ZEMﾌｧｲﾙ Ver5.0(*.zem) | *.zem", "a.zem", "[ZEMﾌｧｲﾙ Ver5.0(*.zem)]<*.zem>"},
        {"ZEMﾌｧｲﾙ (*.zem) |*.zem |DXFﾌｧｲﾙ (*.dxf) |*.dxf |SXFﾌｧｲﾙ (*.p21 ,*.sfc) |*.p21;*.sfc ||", "*.zem",
         "[ZEMﾌｧｲﾙ (*.zem)]<*.zem>[DXFﾌｧｲﾙ (*.dxf)]<*.dxf>[SXFﾌｧｲﾙ (*.p21 ,*.sfc)]<*.p21><*.sfc>"},
        // A description without a pattern filters by the initial name, even
        // one without its dot.
        {"P21ﾌｧｲﾙ (*.p21) ||", "*p21", "[P21ﾌｧｲﾙ (*.p21)]<*p21>"},
        {"zemﾌｧｲﾙ (*.zem)||", "*.zem", "[zemﾌｧｲﾙ (*.zem)]<*.zem>"},
        {"P21ﾌｧｲﾙ (*.p21) ||", "plan.p21", "[P21ﾌｧｲﾙ (*.p21)]<*>"},
        // "ポ" ends in the byte of '|': it stays in the description.
        {"ポイント (*.pnt)|*.pnt||", nullptr, "[ポイント (*.pnt)]<*.pnt>"},
        {"", "*.zem", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseFileTypeFilter(c.filter, c.initialName)), c.expected)
            << (c.filter != nullptr ? c.filter : "(null)");
    }
}

// The same selection is checked in two forms. One file reads as a plain path; several read as the
// folder followed by quoted names. The root folder "/" gets no second separator, and a selection
// without names gives empty text and no paths.
TEST(FileSelectionTest, TextWhileOpenAndResultBufferWalkedPathByPath) {
    struct Case {
        FileSelection selection;
        std::string whileOpen;
        std::vector<std::string> walked;
    } cases[] = {
        {{"/home/u/zu", {"a.zem"}}, "/home/u/zu/a.zem", {"/home/u/zu/a.zem"}},
        {{"/home/u/zu", {"a.zem", "b c.zem"}},
         "/home/u/zu/\"a.zem\" \"b c.zem\"",
         {"/home/u/zu/a.zem", "/home/u/zu/b c.zem"}},
        {{"/", {"x.dxf", "y.dxf", "z.dxf"}}, "/\"x.dxf\" \"y.dxf\" \"z.dxf\"", {"/x.dxf", "/y.dxf", "/z.dxf"}},
        // A folder ending in "ソ" (trail byte 0x5C) is no folder with a separator.
        {{"/d/ソ", {"p.zem", "q.zem"}}, "/d/ソ/\"p.zem\" \"q.zem\"", {"/d/ソ/p.zem", "/d/ソ/q.zem"}},
        {{"/home/u", {}}, "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectionPathText(c.selection), c.whileOpen);
        char buffer[256];
        // Filling with 'x' makes a missing final zero show up, because the walk would then read on
        // into the filler.
        std::memset(buffer, 'x', sizeof(buffer));
        ASSERT_TRUE(FormatSelectionResult(c.selection, buffer, sizeof(buffer)));
        std::vector<std::string> walked;
        size_t position = 0;
        // NextSelectedPath moves position forward and sets it to npos at the end. An empty buffer
        // answers with an empty path, which is not counted as a file.
        while (position != std::string::npos) {
            std::string path = NextSelectedPath(buffer, &position);
            if (!path.empty()) walked.push_back(path);
        }
        EXPECT_EQ(walked, c.walked) << c.whileOpen;
    }
}

TEST(FileSelectionTest, ResultThatDoesNotFitIsRefusedWhole) {
    const FileSelection selection{"/home/u/zu", {"a.zem", "b.zem"}};
    // folder + names + their zeros + the last zero = 10 + 1 + 6 + 6 + 1 bytes.
    char buffer[24];
    EXPECT_TRUE(FormatSelectionResult(selection, buffer, 24));
    // One byte short is enough for refusal. The buffer still held the full result of the call
    // before, so the empty walk below shows that a refusal also clears the old paths.
    EXPECT_FALSE(FormatSelectionResult(selection, buffer, 23));
    size_t position = 0;
    EXPECT_EQ(NextSelectedPath(buffer, &position), "");
    EXPECT_EQ(position, std::string::npos);
}

// The extension starts after the last dot, so "plan.a.zem" has the title "plan.a". "表" and "ソ" end
// in byte 0x5C, which must not be taken for a separator.
TEST(FileSelectionTest, PathPartsStepOverDoubleByteCharacters) {
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
        const char* title;
    } cases[] = {
        {"/home/u/zu/plan.a.zem", "plan.a.zem", "zem", "plan.a"},
        {"/home/u/表/ソ.zem", "ソ.zem", "zem", "ソ"},
        {"/home/u/ソ", "ソ", "", "ソ"},
        {"noext", "noext", "", "noext"},
        {"/home/u/zu/", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathFileName(c.path), c.name) << c.path;
        EXPECT_EQ(PathFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(PathFileTitle(c.path), c.title) << c.path;
    }
}

LOGFONTA MakeLogFont(LONG height, LONG weight, BYTE italic, BYTE strike, BYTE charset, BYTE pitch, const char* face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfStrikeOut = strike;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = pitch;
    // Copying one byte less than the field holds leaves the last byte at the zero set by the
    // initialiser, so the name is terminated even when cut.
    std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
    return lf;
}

TEST(FontChoiceTest, LogFontRoundTripKeepsWhatTheFontListStores) {
    const LOGFONTA cases[] = {
        MakeLogFont(-16, FW_NORMAL, 0, 0, SHIFTJIS_CHARSET, 0x31, "ＭＳ ゴシック"),
        MakeLogFont(-12, FW_BOLD, 1, 1, SHIFTJIS_CHARSET, 0x12, "ＭＳ Ｐ明朝"),
        MakeLogFont(20, 300, 0, 1, 0, 0x22, "Arial"),
    };
    for (const LOGFONTA& in : cases) {
        const FontChoice choice = FontChoiceFromLogFont(in);
        // Starting from a copy keeps the fields that a FontChoice does not carry; the face is
        // overwritten so that it has to come from the choice.
        LOGFONTA out = in;
        std::memset(out.lfFaceName, 'x', sizeof(out.lfFaceName));
        ASSERT_TRUE(ApplyFontChoice(choice, false, &out));
        EXPECT_STREQ(out.lfFaceName, in.lfFaceName);
        // The height comes back negative whatever its sign was: 20 returns as -20.
        EXPECT_EQ(out.lfHeight, in.lfHeight < 0 ? in.lfHeight : -in.lfHeight);
        EXPECT_EQ(out.lfWeight, in.lfWeight);
        EXPECT_EQ(out.lfItalic, in.lfItalic);
        EXPECT_EQ(out.lfStrikeOut, in.lfStrikeOut);
        EXPECT_EQ(out.lfCharSet, in.lfCharSet);
        EXPECT_EQ(out.lfOutPrecision, in.lfOutPrecision);
        EXPECT_EQ(out.lfClipPrecision, in.lfClipPrecision);
        EXPECT_EQ(out.lfQuality, in.lfQuality);
        EXPECT_EQ(out.lfPitchAndFamily, in.lfPitchAndFamily);
    }
}

TEST(FontChoiceTest, ChosenFaceAndEffectsReachTheLogFont) {
    LOGFONTA lf = MakeLogFont(-16, FW_NORMAL, 0, 0, 0, 0x02, "Arial");
    lf.lfUnderline = 0;
    FontChoice choice;
    choice.faceUtf8 = u8"Noto Sans CJK JP";
    choice.pixelSize = 13;
    choice.weight = FW_BOLD;
    choice.italic = true;
    choice.underline = true;
    choice.strikeOut = true;
    choice.fixedPitch = true;
    // With true as the second argument the character set and pitch are replaced: 0 becomes
    // SHIFTJIS_CHARSET and 0x02 becomes 0x01. The underline stays 0 although the choice asks for
    // it.
    ASSERT_TRUE(ApplyFontChoice(choice, true, &lf));
    EXPECT_STREQ(lf.lfFaceName, "Noto Sans CJK JP");
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x01);

    // A face CP932 cannot hold leaves the LOGFONT as it was; a long face is
    // cut on a character boundary.
    const LOGFONTA before = lf;
    choice.faceUtf8 = u8"Font \u00e9\u00e8";
    EXPECT_FALSE(ApplyFontChoice(choice, true, &lf));
    EXPECT_EQ(std::memcmp(&lf, &before, sizeof(lf)), 0);
    choice.faceUtf8 = u8"ああああああああああああああああ";  // 16 double-byte characters
    ASSERT_TRUE(ApplyFontChoice(choice, true, &lf));
    // The field holds 31 bytes and a zero. Fifteen characters take 30 bytes, and half of the
    // sixteenth may not follow.
    EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
}

}  // namespace
