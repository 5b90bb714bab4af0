/*
 * Checks the list that holds a drawing's single sheet frame: the figures built for it, the
 * in-memory store, and its section in the drawing file. Settings go through Extend, which fills in
 * border, title block and texts, and the result goes to MakePframe, which stores and numbers it.
 * The store is static and shared by all list objects, so the fixture frees it before and after
 * each test. The file tests build a drawing whose earlier sections are empty, then read, write or
 * step over the frame section. They first set the global version tag, because the list decides by
 * that tag whether the section exists.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossList/CrossList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "draw/draw.h"
#include "listcommon/test_drawing.h"
#include "listcommon/rect_cases.h"
#include "listcommon/window_surface.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Get;
using sectionchain::Put;
using sectionchain::Section;

constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";
// A section with n frames takes 4 + n * kFrameBytes bytes: a 32-bit count, then the records
// exactly as they lie in memory.
constexpr size_t kFrameBytes = sizeof(PAPER_FRAME);

// The protected members, opened to the tests.
class FrameProbe : public CSheetFrameList {
public:
    using CSheetFrameList::Extend;
    using CSheetFrameList::GetOutsideRect;
    using CSheetFrameList::IsRectData;
    using CSheetFrameList::ReadZemformat;
    using CSheetFrameList::SectionEnd;
    using CSheetFrameList::WriteZemformat;
};

// An A1 landscape sheet with the given margins and texts, in group 2,
// layer 5, colour 0x123456, font 3, width index 2.
PAPER_FRAME Settings(int left = 10, int right = 10, int top = 10, int bottom = 10) {
    PAPER_FRAME f;
    // Clears the whole record, unused text bytes and figure slots included, because later tests
    // compare complete records with memcmp and write them out byte for byte.
    std::memset(&f, 0, sizeof f);
    f.margin_left = left;
    f.margin_right = right;
    f.margin_top = top;
    f.margin_bottom = bottom;
    // The halves are taken as whole numbers: 841 / 2 gives 420 and 594 / 2 gives 297. With margins
    // of 10 the frame therefore reaches from -410 to 410 across and from -287 to 287 upwards.
    f.paper_width = 841;
    f.paper_height = 594;
    f.group = 0x10002;  // only the low 16 bits count
    f.layer = 5;
    f.colour = 0x123456;
    f.font = 3;
    f.width_index = 2;
    // Six wide characters. The expected text box is 24 wide, that is 6 * 4, so the width follows
    // the characters and not the bytes of the string.
    std::strcpy(f.works_name, "河川改修工事");
    std::strcpy(f.drawing_name, "平面図");
    std::strcpy(f.date_text, "2026/12/17");
    std::strcpy(f.scale_text, "1:100");
    std::strcpy(f.drawing_number, "No.3");
    std::strcpy(f.company_name, "ABC");
    return f;
}

// Takes the settings by value, so the caller's copy stays without figures. The temporary probe is
// enough, since Extend works on the frame handed to it and not on the stored one.
PAPER_FRAME Extended(PAPER_FRAME f = Settings()) {
    FrameProbe().Extend(&f);
    return f;
}

class SheetFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        // No and data are static, so a frame stored elsewhere would still be there, and MakePframe
        // refuses a second one.
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // A reference into the static block, not a copy. A later read, Modify or Remove shows through
    // it, so a test that needs the earlier state must copy the record first.
    static const PAPER_FRAME& Stored() { return CSheetFrameList::data[0]; }

    // A stored frame built from the A1 settings.
    void StoreFrame() {
        PAPER_FRAME f = Extended();
        // A failed ASSERT leaves just this helper, not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
        ASSERT_EQ(list.MakePframe(&f), 1);
    }

    FrameProbe list;
};

// ---------------------------------------------------------------- the title block

TEST_F(SheetFrameTest, ExtendDrawsTheBorderAndTheTitleBlockLines) {
    // Frame corners (-410, 287) and (410, -287); block from x 310 to 410.
    const PAPER_FRAME f = Extended();
    // The first four lines are the border and the next two the top and left side of the title
    // block; these six have width 3 for width index 2. The inner lines have width 0. The block is
    // 100 wide and 60 high, divided into six rows of 10.
    struct Expected {
        double x1, y1, x2, y2;
        int width;
    } lines[14] = {
        {-410, 287, 410, 287, 3},   {410, 287, 410, -287, 3},   {410, -287, -410, -287, 3},
        {-410, 287, -410, -287, 3}, {310, -227, 410, -227, 3},  {310, -227, 310, -287, 3},
        {310, -237, 410, -237, 0},  {310, -247, 410, -247, 0},  {310, -257, 410, -257, 0},
        {310, -267, 410, -267, 0},  {310, -277, 410, -277, 0},  {330, -227, 330, -287, 0},
        {360, -257, 360, -267, 0},  {380, -257, 380, -267, 0},
    };
    // The record is packed, so its fields may be unaligned and must not be bound to the references
    // that the gtest macros take. The unary plus makes a temporary value, which can be bound.
    ASSERT_EQ(+f.line_count, 14);
    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE(k);
        const LINE& l = f.lines[k];
        EXPECT_EQ(+l.x1, lines[k].x1);
        EXPECT_EQ(+l.y1, lines[k].y1);
        EXPECT_EQ(+l.x2, lines[k].x2);
        EXPECT_EQ(+l.y2, lines[k].y2);
        EXPECT_EQ(+l.header.line_width, lines[k].width);
        EXPECT_EQ(+l.header.line_kind, 0);
        EXPECT_EQ(+l.header.group, 2);
        EXPECT_EQ(+l.header.layer, 5);
        EXPECT_EQ(+l.header.colour, 0x123456);
        EXPECT_EQ(+l.header.id, 0);
        EXPECT_EQ(+l.header.flag, 0);
        EXPECT_EQ(+l.length, 0);
    }
}

// The first seven texts are the headings and the next seven the values, in the same order, so
// heading k belongs to value k + 7.
TEST_F(SheetFrameTest, ExtendPlacesHeadingsAndValuesInTheirCells) {
    PAPER_FRAME settings = Settings();
    std::memcpy(settings.office_name, "", 1);
    const PAPER_FRAME f = Extended(settings);
    // X = 410, Y = -287.
    struct Expected {
        const char* text;
        double x0, y0, width;
    } texts[14] = {
        {"工事名", 314, -230, 12},      {"図面名", 314, -240, 12},     {"年月日", 314, -250, 12},
        {"尺度", 316, -260, 8},         {"図面番号", 362, -260, 16},   {"会社名", 314, -270, 12},
        {"事務所名", 312, -280, 16},    {"河川改修工事", 332, -230, 24}, {"平面図", 332, -240, 12},
        {"2026/12/17", 332, -250, 40},  {"1:100", 332, -260, 20},      {"No.3", 382, -260, 16},
        {"ABC", 332, -270, 12},         {"", 332, -280, 0},
    };
    ASSERT_EQ(+f.text_count, 14);
    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE(k);
        const S_WORD& w = f.texts[k];
        EXPECT_STREQ(w.text, texts[k].text);
        EXPECT_EQ(+w.c1.x, texts[k].x0);
        EXPECT_EQ(+w.c1.y, texts[k].y0);
        // A box is 4 per character wide and 4 high, with c1 at the top left and the corners
        // running clockwise. "1:100" has 5 characters and starts at 332, so c2.x is 352.
        EXPECT_EQ(+w.c2.x, texts[k].x0 + texts[k].width);
        EXPECT_EQ(+w.c2.y, texts[k].y0);
        EXPECT_EQ(+w.c3.x, texts[k].x0 + texts[k].width);
        EXPECT_EQ(+w.c3.y, texts[k].y0 - 4);
        EXPECT_EQ(+w.c4.x, texts[k].x0);
        EXPECT_EQ(+w.c4.y, texts[k].y0 - 4);
        EXPECT_EQ(+w.height, 4.0);
        EXPECT_EQ(+w.width, 4.0);
        EXPECT_EQ(+w.spacing, 0.0);
        EXPECT_EQ(+w.angle, 0.0);
        EXPECT_EQ(+w.header.font, 3);
        EXPECT_EQ(+w.header.group, 2);
        EXPECT_EQ(+w.header.layer, 5);
        EXPECT_EQ(+w.header.colour, 0x123456);
        EXPECT_EQ(+w.header.flags, 0);
        EXPECT_EQ(+w.header.kind, 0);
    }
}

TEST_F(SheetFrameTest, ExtendClearsTheFiguresAndKeepsTheSettings) {
    PAPER_FRAME f = Settings(20, 10, 10, 10);
    f.width_index = 9;
    // Stale counts and figures in the last slots show that Extend clears all it owns before
    // building, instead of writing over the first 14 slots and leaving the rest.
    f.line_count = 50;
    f.text_count = 50;
    f.lines[49].x1 = 77;
    f.texts[20].c1.x = 77;
    std::memcpy(f.works_name, std::string(256, 'A').data(), 256);  // no zero byte
    const PAPER_FRAME before = f;
    FrameProbe().Extend(&f);
    // The bytes in front of line_count are the settings. Extend must leave them untouched, even
    // the name without a terminator and the width index.
    EXPECT_EQ(std::memcmp(&f, &before, offsetof(PAPER_FRAME, line_count)), 0);
    EXPECT_EQ(+f.lines[49].x1, 0);
    EXPECT_EQ(+f.texts[20].c1.x, 0);
    // Left margin 20: the top edge runs from -400 to 410; the frame closes.
    EXPECT_EQ(+f.lines[0].x1, -400);
    EXPECT_EQ(+f.lines[0].x2, 410);
    EXPECT_EQ(+f.lines[2].x2, -400);
    EXPECT_EQ(+f.lines[0].header.line_width, 10);
    EXPECT_EQ(+f.lines[6].header.line_width, 0);
    // A text field without its zero: at most what the text slot holds.
    EXPECT_EQ(std::strlen(f.texts[7].text), 256u);

    // The second call starts from a frame that already holds figures, so equal bytes mean that
    // nothing accumulates and that the result depends on the settings alone.
    const PAPER_FRAME once = f;
    FrameProbe().Extend(&f);
    EXPECT_EQ(std::memcmp(&f, &once, sizeof f), 0) << "Extend twice gives the same figures";
}

// ---------------------------------------------------------------- the store

TEST_F(SheetFrameTest, MakePframeNumbersTheStoredFiguresFromTheTickCount) {
    // Ids start from the tick count, so a fixed clock makes them predictable.
    ScopedTickCount ticks(1000);
    PAPER_FRAME f = Extended();
    ASSERT_EQ(list.MakePframe(&f), 1);
    EXPECT_EQ(CSheetFrameList::No, 1);
    EXPECT_EQ(+f.id, 1000);
    EXPECT_EQ(+f.lines[0].header.id, 0) << "the caller's figures are not numbered";
    EXPECT_EQ(+Stored().id, 1000);
    // Numbers run through the lines and then on through the texts. With 14 lines from 1000, the
    // lines get 1000 to 1013 and the texts 1014 to 1027. The frame itself shares the number of its
    // first line.
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(+Stored().lines[k].header.id, 1000 + k);
        EXPECT_EQ(+Stored().lines[k].header.flag, CSheetFrameList::kKindCode);
        EXPECT_EQ(+Stored().texts[k].header.id, 1014 + k);
        EXPECT_EQ(+Stored().texts[k].header.kind, CSheetFrameList::kKindCode);
    }
    EXPECT_EQ(+Stored().lines[14].header.flag, 0) << "slots above the count stay as given";

    // There is room for one frame. A refused call must change neither the caller's record nor the
    // stored one.
    PAPER_FRAME second = Extended();
    second.id = 55;
    EXPECT_EQ(list.MakePframe(&second), 0);
    EXPECT_EQ(second.id, 55);
    EXPECT_EQ(+Stored().id, 1000);
}

// Both 0 and 50 are allowed for each count, as there are 50 slots for lines and 50 for texts. The
// store is emptied before each case, so No ends up equal to the result: 1 after a success, 0 after
// a refusal.
TEST_F(SheetFrameTest, MakePframeRefusesCountsBeyondTheSlots) {
    struct Case {
        int32_t lines, texts;
        int expected;
    } cases[] = {{0, 0, 1}, {50, 50, 1}, {51, 0, 0}, {0, 51, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.texts << " texts");
        list.FreeMemory();
        PAPER_FRAME f = Settings();
        f.line_count = c.lines;
        f.text_count = c.texts;
        EXPECT_EQ(list.MakePframe(&f), c.expected);
        EXPECT_EQ(CSheetFrameList::No, c.expected);
    }
}

TEST_F(SheetFrameTest, DeleteTakesOnlyTheOneFrame) {
    EXPECT_EQ(list.Delete(0), 0);
    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    // With one frame stored, 0 is the sole valid index. The refusals on both sides of it must
    // leave No at 1.
    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_EQ(list.Delete(-1), 0);
    EXPECT_EQ(CSheetFrameList::No, 1);
    ASSERT_EQ(list.Delete(0), 1);
    EXPECT_EQ(CSheetFrameList::No, 0);
    PAPER_FRAME again = Extended();
    EXPECT_EQ(list.MakePframe(&again), 1);

    // A drawing reset sets No to 0 directly: the block is made anew.
    CSheetFrameList::No = 0;
    // No is 0 here although the earlier block was never freed through the list, so MakePframe has
    // to go by No and not by the presence of a block.
    EXPECT_EQ(list.MakePframe(&again), 1);
    EXPECT_EQ(CSheetFrameList::No, 1);
}

// Binds a recording surface to the drawing window for one test.
class RecordedWindow : public listcommon::testing::ScopedWindowSurface {
public:
    RecordedWindow() : ScopedWindowSurface(5113, 1200, 800) {}
};

TEST_F(SheetFrameTest, DeleteErasesEveryFigureInTheBackgroundColour) {
    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    // Bound after the frame is stored, so the log holds just what the Delete calls draw.
    RecordedWindow window;
    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_TRUE(window.surface.Log().empty()) << "a refused delete erases nothing";
    ASSERT_EQ(list.Delete(0), 1);
    size_t texts = 0;
    for (const auto& drawn : window.surface.Log()) {
        EXPECT_EQ(drawn.colour, CDraw::BkColor);
        texts += drawn.kind == CRecordingSurface::Kind::Text ? 1 : 0;
    }
    // The 14 lines alone give 14 entries. The texts come on top, but the test does not fix how
    // many entries they make.
    EXPECT_GE(window.surface.Log().size(), 14u);
    EXPECT_GT(texts, 0u);
}

// A figure in the background colour could not be seen, so Draw substitutes AgColor for it and
// leaves other colours alone. The counts are cut to 2 and 0 to get exactly two log entries to
// compare.
TEST_F(SheetFrameTest, DrawShowsABackgroundColouredFigureInAgColour) {
    PAPER_FRAME f = Extended();
    f.line_count = 2;
    f.text_count = 0;
    f.lines[0].header.colour = static_cast<int32_t>(CDraw::BkColor);
    f.lines[1].header.colour = 0x0000FF;
    RecordedWindow window;
    EXPECT_EQ(list.Draw(&f), 1);
    ASSERT_EQ(window.surface.Log().size(), 2u);
    EXPECT_EQ(window.surface.Log()[0].colour, CDraw::AgColor);
    EXPECT_EQ(window.surface.Log()[1].colour, 0x0000FFu);
}

// Removal fills the gap with the last figure, so slot order is not kept and a figure must be found
// by id, not by slot. An unknown id still returns 1 and changes nothing; a bad frame index returns
// 0.
TEST_F(SheetFrameTest, RemoveTakesTheFigureWithTheIdAndErasesIt) {
    ScopedTickCount ticks(1000);
    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    RecordedWindow window;
    LINE line{};
    S_WORD word{};

    line.header.id = 999;  // no line has it
    EXPECT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(+Stored().line_count, 14);
    EXPECT_TRUE(window.surface.Log().empty());

    line.header.id = 1002;
    ASSERT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(+Stored().line_count, 13);
    EXPECT_EQ(+Stored().lines[2].header.id, 1013) << "the last line takes the slot";
    ASSERT_EQ(window.surface.Log().size(), 1u);
    EXPECT_EQ(window.surface.Log()[0].colour, CDraw::BkColor);

    // After the first removal 13 lines are left and slot 12 holds id 1012, so this figure is
    // itself the last one. Only the count drops, and slot 11 with id 1011 becomes the end.
    line.header.id = 1012;  // the last slot: copied onto itself
    ASSERT_EQ(list.Remove(0, &line), 1);
    EXPECT_EQ(+Stored().line_count, 12);
    EXPECT_EQ(+Stored().lines[11].header.id, 1011);

    // The first text has id 1014. The last of the 14 texts, id 1027, moves into slot 0.
    word.header.id = 1014;
    ASSERT_EQ(list.Remove(0, &word), 1);
    EXPECT_EQ(+Stored().text_count, 13);
    EXPECT_EQ(+Stored().texts[0].header.id, 1027);
    word.header.id = 1002;  // a line's id, no text's
    EXPECT_EQ(list.Remove(0, &word), 1);
    EXPECT_EQ(+Stored().text_count, 13);

    EXPECT_EQ(list.Remove(1, &line), 0);
    EXPECT_EQ(list.Remove(-1, &word), 0);
}

TEST_F(SheetFrameTest, ModifyReplacesTheFigureWithANewId) {
    ScopedTickCount ticks(1000);
    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    // Moves the clock on so that ids given by Modify can be told from the first ones, which start
    // at 1000.
    SetTickCountForTesting(5000);

    LINE line = listcommon::testing::MakeLine(2, 10.4, 20.3, 30, 40);
    ASSERT_EQ(list.Modify(0, 1003, &line), 1);
    EXPECT_EQ(+Stored().lines[3].x1, 10.4);
    EXPECT_EQ(+Stored().lines[3].header.flag, CSheetFrameList::kKindCode);
    // The part added to the tick count comes from the coordinates: 10.4 + 20.3 = 30.7, rounded to
    // 31. Dropping the fraction would give 30.
    EXPECT_EQ(+Stored().lines[3].header.id, 5000 + 31);
    EXPECT_EQ(+line.header.id, 0) << "the caller's line is not changed";

    S_WORD word{};
    word.c1 = {100.2, 7};
    word.c3 = {0, 50.4};
    std::strcpy(word.text, "新");
    ASSERT_EQ(list.Modify(0, 1014, &word), 1);
    EXPECT_STREQ(Stored().texts[0].text, "新");
    EXPECT_EQ(+Stored().texts[0].header.kind, CSheetFrameList::kKindCode);
    // For a text the sum is c1.x + c3.y: 100.2 + 50.4 = 150.6, rounded to 151.
    EXPECT_EQ(+Stored().texts[0].header.id, 5000 + 151);

    LINE unknown = line;
    EXPECT_EQ(list.Modify(0, 12345, &unknown), 1) << "no line has the id: nothing changes";
    EXPECT_EQ(list.Modify(1, 1004, &line), 0);

    // By figure: the id of a text but of no line is not found among lines.
    unknown.header.id = 1015;
    // The two forms answer an unknown id differently: with a frame index and an id the result is
    // 1, while the form that searches by the figure's own id returns 0.
    EXPECT_EQ(list.Modify(&unknown), 0);
    unknown.header.id = 1004;
    EXPECT_EQ(list.Modify(&unknown), 1);
    EXPECT_EQ(+Stored().lines[4].x1, 10.4);
    S_WORD byId = word;
    byId.header.id = 1015;
    std::strcpy(byId.text, "別");
    EXPECT_EQ(list.Modify(&byId), 1);
    EXPECT_STREQ(Stored().texts[1].text, "別");
}

TEST_F(SheetFrameTest, RectangleTestAndExtentsFollowTheLines) {
    // The value -7 marks the corners, so a refused call on an empty list can be seen to leave them
    // alone.
    DPT lo{-7, -7}, hi{-7, -7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    EXPECT_EQ(+lo.x, -7);
    EXPECT_EQ(list.GetOutsideRect(0L, &lo, &hi), 0);
    EXPECT_EQ(list.IsRectData(0, &lo, &hi), 0);

    // The 60 characters take 240 units, so the text runs from 332 to 572, well past the right edge
    // at 410. The extents must still end at 410, since they follow the lines, whereas the
    // rectangle test does find the text.
    PAPER_FRAME f = Settings();
    std::strcpy(f.works_name, std::string(60, 'W').c_str());  // runs far past the frame
    f = Extended(f);
    ASSERT_EQ(list.MakePframe(&f), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, -410);
    EXPECT_EQ(+lo.y, -287);
    EXPECT_EQ(+hi.x, 410);
    EXPECT_EQ(+hi.y, 287);

    // The two cases beside the left edge enclose the tolerance: a gap of 0.0005 still counts as a
    // hit and one of 0.002 does not.
    const listcommon::testing::RectCase cases[] = {
        {"inside the frame, away from every figure", 0, {-100, -100}, {100, 100}, 0},
        {"across the top edge", 0, {0, 280}, {1, 290}, 1},
        {"0.0005 beside the left edge", 0, {-420, 0}, {-410.0005, 1}, 1},
        {"0.002 beside the left edge", 0, {-420, 0}, {-410.002, 1}, 0},
        {"on the long value text only, corners swapped", 0, {500, -231}, {450, -232}, 1},
        {"index out of range", 1, {-1000, -1000}, {1000, 1000}, 0},
    };
    listcommon::testing::ExpectRectCases(list, cases);
}

// ---------------------------------------------------------------- the file section

// A 5.0 drawing whose sections before the frame are empty, with `mark` in
// its tag area; the frame section follows at Start().
struct FrameDrawing {
    // The size is taken once the earlier sections are written and before any frame is added, which
    // makes it the offset of the frame count.
    explicit FrameDrawing(const char* mark = "+++ServicePack") : file(kTag50) {
        file.Mark(mark).EmptyBefore(Section::kSheetFrame);
        start = file.Size();
    }
    // The count is given apart from the records, so a test can write one that does not match the
    // frames that follow.
    FrameDrawing& Frames(const std::vector<PAPER_FRAME>& frames, int32_t count) {
        file.Int32(count);
        for (const PAPER_FRAME& f : frames) file.Record(f);
        return *this;
    }
    ChainFile file;
    uint64_t start;
};

struct ReadResult {
    int result;
    uint64_t position;
};

// Saves the drawing, short of its last `cut` bytes, and reads from the start of the frame section
// as the container would. The position is returned too, because the next section is read from
// wherever this read leaves the file.
ReadResult ReadAt(FrameProbe& list, const FrameDrawing& drawing, const char* name, size_t cut = 0) {
    const std::string path = drawing.file.Save(name, cut);
    CFile in;
    // ASSERT cannot be used here, since it needs a function that returns void.
    EXPECT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    in.Seek(static_cast<LONGLONG>(drawing.start), CFile::begin);
    const int result = list.ReadZemformat(&in);
    return {result, in.GetPosition()};
}

// From the second mark on, the list already holds a frame. The read then has to replace it,
// although MakePframe by itself refuses a second one.
TEST_F(SheetFrameTest, ReadsTheFirstFrameOfASectionWithAnyMark) {
    ScopedVersion version(kTag50);
    PAPER_FRAME first = Extended();
    first.id = 4711;
    first.lines[0].header.id = 4711;
    PAPER_FRAME second = Extended(Settings(30, 30, 30, 30));
    for (const char* mark : {"+ServicePack", "++ServicePack", "+++ServicePack"}) {
        SCOPED_TRACE(mark);
        FrameDrawing drawing(mark);
        drawing.Frames({first, second}, 2);
        ScopedTickCount ticks(9000);
        // Each round expects ids from 9000 again, so the id source is reset together with the
        // clock.
        ResetIdsForTesting();
        const ReadResult read = ReadAt(list, drawing, "two-frames");
        EXPECT_EQ(read.result, 1);
        // The second frame is not kept but must still be passed over: the read ends at start + 4 +
        // 2 * kFrameBytes, which is the end of this file.
        EXPECT_EQ(read.position, drawing.file.Size());
        ASSERT_EQ(CSheetFrameList::No, 1);
        EXPECT_EQ(+Stored().id, 9000) << "ids are renewed";
        EXPECT_EQ(+Stored().lines[0].header.id, 9000);
        EXPECT_EQ(+Stored().texts[13].header.id, 9027);
        EXPECT_EQ(+Stored().texts[0].header.kind, CSheetFrameList::kKindCode);
        EXPECT_EQ(+Stored().margin_left, 10) << "the first record is kept";
        EXPECT_EQ(std::memcmp(Stored().works_name, first.works_name, 256), 0);
    }
}

// Puts the record together from bare offsets instead of the struct, so a changed field size or
// lost packing shows up here. A write followed by a read would not notice it, as both sides would
// shift alike.
TEST_F(SheetFrameTest, ReadsTheLayoutFieldByField) {
    ScopedVersion version(kTag50);
    // One record put together from the layout's offsets.
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    Put<int32_t>(&b, r + 0, 77);             // id, renewed by the read
    Put<int32_t>(&b, r + 8, 15);             // left margin
    Put<int32_t>(&b, r + 20, 25);            // bottom margin
    Put<char>(&b, r + 24, 'K');              // works name
    Put<char>(&b, r + 1816, 'X');            // first of the texts the block does not show
    Put<uint8_t>(&b, r + 2584, 0xAB);        // carried bytes
    Put<int32_t>(&b, r + 2840, 2026);        // year
    Put<int32_t>(&b, r + 2852, 6);           // layer
    Put<int32_t>(&b, r + 2868, 4);           // width index
    Put<char>(&b, r + 2872, 'A');            // paper name
    Put<int32_t>(&b, r + 2882, 594);         // paper width
    Put<int32_t>(&b, r + 2890, 1);           // lines in use
    Put<int32_t>(&b, r + 2894, 1);           // texts in use
    Put<int16_t>(&b, r + 2898 + 5, 2);       // line 0: group
    Put<double>(&b, r + 2898 + 15, -12.5);   // line 0: x1
    Put<double>(&b, r + 2898 + 63 + 15, 9);  // line 1, beyond the count
    Put<int16_t>(&b, r + 6048 + 14, 7);      // text 0: font
    Put<double>(&b, r + 6048 + 80, 4.0);     // text 0: height
    Put<char>(&b, r + 6048 + 120, 'T');      // text 0: text
    // Fills the record up to its full size with zeros; a shorter one would be refused, because the
    // count says that one whole record follows.
    b.resize(4 + kFrameBytes, 0);
    FrameDrawing drawing;
    drawing.file.Bytes(b.data(), b.size());
    ASSERT_EQ(ReadAt(list, drawing, "fields").result, 1);
    ASSERT_EQ(CSheetFrameList::No, 1);
    const PAPER_FRAME& f = Stored();
    EXPECT_NE(+f.id, 77);
    EXPECT_EQ(+f.margin_left, 15);
    EXPECT_EQ(+f.margin_bottom, 25);
    EXPECT_STREQ(f.works_name, "K");
    EXPECT_STREQ(f.extra_texts[0], "X");
    EXPECT_EQ(+f.reserved[0], 0xAB);
    EXPECT_EQ(+f.year, 2026);
    EXPECT_EQ(+f.layer, 6);
    EXPECT_EQ(+f.width_index, 4);
    EXPECT_STREQ(f.paper_name, "A");
    EXPECT_EQ(+f.paper_width, 594);
    EXPECT_EQ(+f.lines[0].header.group, 2);
    EXPECT_EQ(+f.lines[0].header.id, +f.id);
    EXPECT_EQ(+f.lines[0].x1, -12.5);
    EXPECT_EQ(+f.lines[1].x1, 9.0);
    EXPECT_EQ(+f.lines[1].header.flag, 0) << "beyond the count nothing is numbered";
    EXPECT_EQ(+f.texts[0].header.font, 7);
    // One line is in use, so the first text takes the number right after it.
    EXPECT_EQ(+f.texts[0].header.id, +f.id + 1);
    EXPECT_EQ(+f.texts[0].height, 4.0);
    EXPECT_STREQ(f.texts[0].text, "T");
}

// A missing mark is no error: the read returns 1, empties the list and leaves the position where
// it was. The near misses are a mark without its plus sign and one without its last letter.
TEST_F(SheetFrameTest, WithoutMarkThereIsNoSection) {
    ScopedVersion version(kTag50);
    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    for (const char* mark : {"", "ServicePack", "+ServicePac"}) {
        SCOPED_TRACE(mark);
        FrameDrawing drawing(mark);
        drawing.Frames({Extended()}, 1);
        const ReadResult read = ReadAt(list, drawing, "no-mark");
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, drawing.start);
        EXPECT_EQ(CSheetFrameList::No, 0);
    }
}

// A refused read gives back both things it could have disturbed: the file returns to the start of
// the section and the frame held before stays with its id. The cases fail at different steps:
// reading the count, checking it against the file size, and checking the counts inside the first
// record.
TEST_F(SheetFrameTest, DamagedSectionsAreRefused) {
    ScopedVersion version(kTag50);
    PAPER_FRAME tooManyLines = Extended();
    tooManyLines.line_count = 51;
    PAPER_FRAME negativeTexts = Extended();
    negativeTexts.text_count = -1;
    struct Case {
        const char* name;
        std::vector<PAPER_FRAME> frames;
        int32_t count;
        size_t cut;
    } cases[] = {
        {"negative count", {Extended()}, -1, 0},
        {"count beyond the file", {Extended()}, 2, 0},
        {"huge count", {Extended()}, 0x7FFFFFFF, 0},
        {"record cut short", {Extended()}, 1, 1},
        {"count cut short", {}, 0, 2},
        {"51 lines", {tooManyLines}, 1, 0},
        {"negative text count", {negativeTexts}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.FreeMemory();
        // Stored anew for each case, so that there is a frame the failed read could lose.
        ASSERT_NO_FATAL_FAILURE(StoreFrame());
        const int32_t id = Stored().id;
        FrameDrawing drawing;
        drawing.Frames(c.frames, c.count);
        const ReadResult read = ReadAt(list, drawing, "damaged", c.cut);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.position, drawing.start);
        ASSERT_EQ(CSheetFrameList::No, 1);
        EXPECT_EQ(+Stored().id, id);
    }
}

TEST_F(SheetFrameTest, WritesTheRecordAsInMemoryAndReadsItBack) {
    ScopedVersion version(kTag50);
    int result = 0;
    // An empty list still writes its count, four zero bytes, since a reader of a marked drawing
    // expects the count to be there.
    std::vector<uint8_t> empty =
        sectionchain::WrittenBytes("empty", [&](CFile* f) { return list.WriteZemformat(f); }, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(empty, std::vector<uint8_t>(4, 0));

    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    const std::vector<uint8_t> written =
        sectionchain::WrittenBytes("frame", [&](CFile* f) { return list.WriteZemformat(f); }, &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(written.size(), 4 + kFrameBytes);
    EXPECT_EQ(Get<int32_t>(written, 0), 1);
    EXPECT_EQ(std::memcmp(written.data() + 4, &Stored(), kFrameBytes), 0);
    EXPECT_EQ(Get<int32_t>(written, 4 + 2890), 14);  // line count at +2890

    // Back through a drawing: the same record but for its renewed ids.
    PAPER_FRAME kept = Stored();
    FrameDrawing drawing;
    drawing.file.Bytes(written.data(), written.size());
    ASSERT_EQ(ReadAt(list, drawing, "round").result, 1);
    ASSERT_EQ(CSheetFrameList::No, 1);
    // The ids are the one thing a round trip changes, and they all move by the same amount:
    // numbering restarts from a new base but keeps its order. Adding the shift to the copy makes
    // the whole records comparable.
    const int32_t shift = Stored().id - kept.id;
    EXPECT_NE(shift, 0);
    kept.id += shift;
    for (int k = 0; k < 14; ++k) {
        kept.lines[k].header.id += shift;
        kept.texts[k].header.id += shift;
    }
    EXPECT_EQ(std::memcmp(&kept, &Stored(), kFrameBytes), 0);
}

// The list is checked before any output starts. A half-written section would leave later sections
// at places where a reader could not find them.
TEST_F(SheetFrameTest, WriterRefusesAnUnsoundListBeforeWritingAByte) {
    ScopedVersion version(kTag50);
    ASSERT_NO_FATAL_FAILURE(StoreFrame());
    struct Case {
        const char* name;
        int32_t no, lines, texts;
    } cases[] = {{"negative No", -1, 14, 14}, {"51 lines", 1, 51, 14}, {"negative texts", 1, 14, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the static members directly, as MakePframe would not accept such counts.
        CSheetFrameList::No = c.no;
        CSheetFrameList::data[0].line_count = c.lines;
        CSheetFrameList::data[0].text_count = c.texts;
        int result = 1;
        EXPECT_TRUE(
            sectionchain::WrittenBytes("unsound", [&](CFile* f) { return list.WriteZemformat(f); }, &result).empty());
        EXPECT_EQ(result, 0);
    }
}

// The drawing itself has the 5.0 tag and a mark, so it is the global version alone that turns the
// section off. Writing then succeeds without a byte, and reading succeeds with an emptied list and
// an unmoved position.
TEST_F(SheetFrameTest, OtherTagsHaveNoSection) {
    FrameDrawing drawing;
    drawing.Frames({Extended()}, 1);
    for (const char* tag : {kTag40, "Korvo-2D-Vr3.56", "Korvo-2D-Vr2.0"}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        // Needed in each round, since the read at its end empties the list.
        ASSERT_NO_FATAL_FAILURE(StoreFrame());
        int result = 0;
        EXPECT_TRUE(
            sectionchain::WrittenBytes("old", [&](CFile* f) { return list.WriteZemformat(f); }, &result).empty());
        EXPECT_EQ(result, 1);
        const ReadResult read = ReadAt(list, drawing, "old-read");
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, drawing.start);
        EXPECT_EQ(CSheetFrameList::No, 0);
    }
}

// ---------------------------------------------------------------- finding the section

TEST_F(SheetFrameTest, SectionFollowsTheCrossSections) {
    ScopedVersion version(kTag50);
    FrameDrawing drawing;
    drawing.Frames({Extended()}, 1);
    // A section after the frames shows that the walk stops at the end of the frame section and not
    // at the end of the file.
    drawing.file.EmptySection(Section::kRebar);
    const std::string path = drawing.file.Save("chain");
    const ULONGLONG top = CCrossList().SeekToEnd(path.c_str());
    EXPECT_EQ(list.SeekToTop(path.c_str()), top);
    EXPECT_EQ(top, drawing.start);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), drawing.start + 4 + kFrameBytes);

    // Cuts off more than a whole frame section, so the top can still be found but the record can
    // no longer fit behind it.
    const std::string cut = drawing.file.Save("chain-cut", 4 + kFrameBytes + 1);
    EXPECT_EQ(list.SeekToTop(cut.c_str()), drawing.start);
    EXPECT_EQ(list.SeekToEnd(cut.c_str()), 0u) << "the section runs past the end";

    FrameDrawing unmarked("");
    unmarked.Frames({Extended()}, 1);
    EXPECT_EQ(list.SeekToEnd(unmarked.file.Save("chain-unmarked").c_str()), 0u);
}

TEST_F(SheetFrameTest, SectionEndStepsOverTheFrames) {
    struct Case {
        const char* name;
        const char* mark;
        int32_t count;
        size_t cut;
        bool found;
    } cases[] = {
        {"one frame", "+++ServicePack", 1, 0, true},
        {"empty section", "+ServicePack", 0, 0, true},
        {"cut one byte short", "++ServicePack", 1, 1, false},
        {"negative count", "+++ServicePack", -1, 0, false},
        {"no mark", "", 1, 0, false},
    };
    ScopedVersion version(kTag50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDrawing drawing(c.mark);
        drawing.Frames(c.count == 1 ? std::vector<PAPER_FRAME>{Extended()} : std::vector<PAPER_FRAME>{}, c.count);
        const std::string path = drawing.file.Save("walk", c.cut);
        // The expected end is the start, 4 bytes for the count and the records: start + 4 for an
        // empty section, start + 4 + kFrameBytes for one frame. A failed walk gives 0, which
        // cannot be a real end, as it would lie at the very beginning of the file.
        const uint64_t end = drawing.start + 4 + kFrameBytes * static_cast<uint64_t>(c.count > 0 ? c.count : 0);
        EXPECT_EQ(FrameProbe::SectionEnd(path.c_str(), drawing.start), c.found ? end : 0u);
    }
    FrameDrawing drawing;
    drawing.Frames({Extended()}, 1);
    const std::string path = drawing.file.Save("walk");
    // A start of 0 is what a failed walk over the earlier sections returns, so the failure is
    // passed along the chain instead of being taken for an offset.
    EXPECT_EQ(FrameProbe::SectionEnd(path.c_str(), 0), 0u) << "predecessor not found";
    EXPECT_EQ(FrameProbe::SectionEnd((path + "-missing").c_str(), drawing.start), 0u);
    // Overrides the 5.0 version for the rest of the test. The file is the one just used, so the
    // zeros come from the version and not from its content.
    ScopedVersion old(kTag40);
    EXPECT_EQ(FrameProbe::SectionEnd(path.c_str(), drawing.start), 0u);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
}

}  // namespace
