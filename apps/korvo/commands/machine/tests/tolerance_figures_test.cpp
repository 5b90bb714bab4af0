// The geometric tolerance frame: the cells with and without a datum, texts
// counted in Shift-JIS characters, the symbols whose turns and tangents
// are worth checking, one table row per characteristic, and the frames
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "machine/tests/placed_part_fixture.h"
#include "machine/tolerance_figures.h"

namespace tolerance_figures_test {

namespace {

using part_figures::Figures;

constexpr double kEps = 1e-6;

// Fills a zeroed B_TOLERANCE and passes it on as the B_PART that Build takes. The texts are copied
// without a length check, so they must fit their fields.
B_PART Frame(const char* kind, double size, const char* value, const char* datum) {
    B_TOLERANCE r{};
    std::strcpy(r.kind, kind);
    r.size = size;
    std::strcpy(r.value, value);
    std::strcpy(r.datum, datum);
    return tolerance_figures::ToPart(r);
}

// The figures come back even when Build refuses, so a caller that expects success must test `ok`
// before it reads them.
std::unique_ptr<Figures> Built(const B_PART& record, bool* ok = nullptr, int16_t font = 0) {
    auto out = std::make_unique<Figures>();
    const bool built = tolerance_figures::Build(record, font, out.get());
    if (ok != nullptr) *ok = built;
    return out;
}

void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2) {
    EXPECT_NEAR(+l.x1, x1, kEps);
    EXPECT_NEAR(+l.y1, y1, kEps);
    EXPECT_NEAR(+l.x2, x2, kEps);
    EXPECT_NEAR(+l.y2, y2, kEps);
}

// At size 10 the frame is 12 high, from -6 to 6, and the symbol's cell is 12 wide. The value's
// cell takes 10 for each of its four characters plus 1 at either side, 42 in all, so it ends at
// 54. The datum's single character adds 12 more, up to 66.
TEST(ToleranceFigures, TheFrameHasACellForTheValueAndOneForTheDatum) {
    bool ok = false;
    const auto f = Built(Frame("真直度", 10, "0.05", "A"), &ok, 2);
    ASSERT_TRUE(ok);
    // The straightness symbol is one line and comes first; the frame's six lines follow from index
    // 1.
    ASSERT_EQ(f->line_count, 1 + 6);
    ExpectLine(f->lines[1], 0, 6, 66, 6);
    ExpectLine(f->lines[2], 0, -6, 66, -6);
    ExpectLine(f->lines[3], 0, 6, 0, -6);
    ExpectLine(f->lines[4], 66, 6, 66, -6);
    ExpectLine(f->lines[5], 12, 6, 12, -6);
    ExpectLine(f->lines[6], 54, 6, 54, -6);
    ASSERT_EQ(f->text_count, 2);
    const S_WORD& value = f->texts[0];
    EXPECT_STREQ(value.text, "0.05");
    EXPECT_NEAR(+value.c1.x, 13, kEps);
    EXPECT_NEAR(+value.c2.x, 53, kEps);
    EXPECT_NEAR(+value.c3.y, -5, kEps);
    EXPECT_NEAR(+value.c1.y, 5, kEps);
    EXPECT_NEAR(+value.height, 10, kEps);
    EXPECT_NEAR(+value.width, 10, kEps);
    EXPECT_EQ(+value.header.font, 2);
    EXPECT_NEAR(+f->texts[1].c1.x, 55, kEps);
    EXPECT_NEAR(+f->texts[1].c2.x, 65, kEps);

    // An empty datum drops its cell: the right edge moves in to 54, and one dividing line and one
    // text go.
    const auto plain = Built(Frame("真直度", 10, "0.05", ""), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(plain->line_count, 1 + 5);
    ExpectLine(plain->lines[1], 0, 6, 54, 6);
    ExpectLine(plain->lines[5], 12, 6, 12, -6);
    EXPECT_EQ(plain->text_count, 1);

    // Two characters of width 10 run from 13 to 33. Counting the four Shift-JIS bytes instead
    // would put the end at 53.
    const auto wide = Built(Frame("真直度", 10, "公差", ""), &ok);
    EXPECT_EQ(tolerance_figures::Characters("公差"), 2);
    EXPECT_NEAR(+wide->texts[0].c2.x, 33, kEps) << "two double-byte characters, two cells";
}

TEST(ToleranceFigures, EachCharacteristicDrawsItsSymbol) {
    struct Case {
        const char* kind;
        int lines, circles;  // of the symbol, before the frame
    };
    // The names must match in full, and the counts leave out the frame, which adds five lines as
    // long as the datum is empty.
    const Case cases[] = {
        {"真直度", 1, 0},   {"平面度", 4, 0}, {"真円度", 0, 1},   {"円筒度", 2, 1},     {"線輪郭度", 0, 1},
        {"面輪郭度", 1, 1}, {"平行度", 2, 0}, {"直角度", 2, 0},   {"傾斜度", 2, 0},     {"位置度", 2, 1},
        {"対称度", 3, 0},   {"円周振れ度", 3, 0}, {"同軸度", 0, 2}, {"全振れ度", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bool ok = false;
        const auto f = Built(Frame(c.kind, 10, "0.05", ""), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(f->line_count, c.lines + 5);
        EXPECT_EQ(f->circle_count, c.circles);
        for (int k = 0; k < f->line_count; ++k) EXPECT_EQ(+f->lines[k].header.line_width, 1);
        EXPECT_FALSE(tolerance_figures::StemOf(c.kind).empty());
    }
    EXPECT_EQ(tolerance_figures::StemOf("全振れ度"), "kousa14");
}

TEST(ToleranceFigures, TheTurnedAndTangentSymbolsLieWhereTheyShould) {
    const auto runout = Built(Frame("円周振れ度", 10, "1", ""));
    // The shaft is 8 long, centred on (6, 0) and turned by 45 degrees. The ends of the next two
    // lines lie 2 from its upper tip, 15 degrees to either side of the shaft: (8.828427 - √3,
    // 2.828427 - 1) and the same with the offsets exchanged.
    ExpectLine(runout->lines[0], 3.171573, -2.828427, 8.828427, 2.828427);
    EXPECT_NEAR(+runout->lines[1].x2, 7.096376, kEps);
    EXPECT_NEAR(+runout->lines[1].y2, 1.828427, kEps);
    EXPECT_NEAR(+runout->lines[2].x2, 7.828427, kEps);
    EXPECT_NEAR(+runout->lines[2].y2, 1.096376, kEps);

    const auto total = Built(Frame("全振れ度", 10, "1", ""));
    ExpectLine(total->lines[0], 3, -3, 9, -3);
    EXPECT_NEAR(+total->lines[1].x2, 4.552914, kEps);
    EXPECT_NEAR(+total->lines[1].y2, 2.795555, kEps);
    EXPECT_NEAR(+total->lines[4].x2, 10.552914, kEps);
    EXPECT_NEAR(+total->lines[4].y2, 2.795555, kEps);

    const auto cylinder = Built(Frame("円筒度", 10, "1", ""));
    EXPECT_NEAR(+cylinder->circles[0].radius, 3.922323, kEps);
    const auto parallel = Built(Frame("平行度", 10, "1", ""));
    ExpectLine(parallel->lines[0], 1, -3, 3, 3);
    ExpectLine(parallel->lines[1], 8, -3, 10, 3);
    const auto round = Built(Frame("真円度", 10, "1", ""));
    // The circle's line width is 0 here, unlike the symbol and frame lines, which have 1.
    EXPECT_EQ(+round->circles[0].header.line_width, 0);
}

TEST(ToleranceFigures, FramesWithoutASizeOrValueAreRefused) {
    struct Case {
        const char* what;
        B_PART record;
        bool builds;
    };
    B_PART unended = Frame("真直度", 10, "0.05", "");
    // Overwrites the value's terminator with digits, so the text has no end where one is expected.
    // The offset is taken in B_TOLERANCE because ToPart hands the same record back as a B_PART.
    std::memset(reinterpret_cast<char*>(&unended) + offsetof(B_TOLERANCE, value), '1', 100);
    // The unknown name is the first two characters of a known one, so a match on the beginning
    // alone would wrongly build it.
    const Case cases[] = {
        {"size 0", Frame("真直度", 0, "0.05", ""), false},
        {"negative size", Frame("真直度", -1, "0.05", ""), false},
        {"size nan", Frame("真直度", std::nan(""), "0.05", ""), false},
        {"size inf", Frame("真直度", std::numeric_limits<double>::infinity(), "0.05", ""), false},
        {"empty value", Frame("真直度", 10, "", "A"), false},
        {"unknown characteristic", Frame("真直", 10, "0.05", ""), false},
        {"value without its end", unended, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the check cannot pass on a value that
        // was never written.
        bool ok = !c.builds;
        Built(c.record, &ok);
        EXPECT_EQ(ok, c.builds) << c.what;
    }
}

}  // namespace

}  // namespace tolerance_figures_test
