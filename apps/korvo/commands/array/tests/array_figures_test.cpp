// The figure transforms of the array over a small work buffer (400 records
// a kind, so 201 records of block 1 or of the copies already go through the
// spill file): every variant, kind and selection size against offsets
// worked out from the pitches, counts and angle, record by record.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "array/array_figures.h"
#include "work_fixture.h"

namespace {

constexpr double kH = 1.5707963267949;  // the program's quarter turn

// The x of every position a record of the kind holds; its y follows 8
// bytes on.
const std::vector<int> kXs[kWorkKinds] = {{15}, {15, 31}, {15}, {15}, {16, 32, 48, 64}};

// Record j's position k, clean numbers a sum can be checked against.
DPT Position(long j, size_t k) { return DPT{1000.0 + 3 * j + 0.25 * k, -200.0 + 0.5 * j - k}; }

class ArrayFiguresTest : public WorkFixture {
protected:
    // n block-1 records of the kind (block 2 patterned otherwise), as the
    // selection leaves them: block 2's id field the drawing index.
    void Hold(int kind, long n) {
        int i = 0;
        for (long j = 0; j < n; ++j) {
            if (i == 100) {
                ASSERT_EQ(work.SaveOf(kind), 0);
                CWorkList::data.pos.count[kind] += 100;
                CWorkList::data.pos.page[kind] += 1;
                i = 0;
            }
            FillRecord(kind, j, 1, Entry(kind, i));
            FillRecord(kind, j, 2, Entry(kind, i + 100));
            for (size_t k = 0; k < kXs[kind].size(); ++k) {
                const DPT p = Position(j, k);
                std::memcpy(Entry(kind, i) + kXs[kind][k], &p, sizeof p);
            }
            const int32_t index = static_cast<int32_t>(j);
            std::memcpy(Entry(kind, i + 100), &index, sizeof index);
            ++i;
        }
        if (i > 0) {
            ASSERT_EQ(work.SaveOf(kind), 0);
            CWorkList::data.pos.count[kind] += i;
        }
        ASSERT_GE(work.EofOf(kind), 0);
    }
    std::vector<std::vector<char>> Block(int kind, int block) {
        std::vector<std::vector<char>> one, two;
        EXPECT_TRUE(ReadAll(kind, &one, &two));
        return block == 1 ? one : two;
    }
};

struct FigureCase {
    const char* name;
    array_positions::Variant variant;
    int count_x;
    int count_y;
    double angle;
};

// Offsets as the array's table gives them: the product first, then each
// term added to the field on its own; the angle's exact zero leaves out the
// other axis's term.
DPT Expected(const FigureCase& c, const ARRAY_COPY_PARAM& p, DPT at, long i, long j) {
    const double a = c.angle;
    if (c.variant == array_positions::kMove) {
        at.x += std::cos(a + kH) * p.pitch_y + std::cos(a) * p.pitch_x;
        at.y += std::sin(a + kH) * p.pitch_y + std::sin(a) * p.pitch_x;
        return at;
    }
    if (j != 0 && a != 0.0) at.x += std::cos(a + kH) * (j * p.pitch_y);
    if (i != 0) at.x += std::cos(a) * (i * p.pitch_x);
    if (i != 0 && a != 0.0) at.y += std::sin(a) * (i * p.pitch_x);
    if (j != 0) at.y += std::sin(a + kH) * (j * p.pitch_y);
    return at;
}

// The places of a case in order, as (i, j).
std::vector<std::pair<long, long>> Places(const FigureCase& c) {
    std::vector<std::pair<long, long>> out;
    switch (c.variant) {
        case array_positions::kMove: out.push_back({1, 1}); break;
        case array_positions::kCopyX:
            for (long i = 1; i <= c.count_x; ++i) out.push_back({i, 0});
            break;
        case array_positions::kCopyY:
            for (long j = 1; j <= c.count_y; ++j) out.push_back({0, j});
            break;
        default:
            for (long j = 0; j <= c.count_y; ++j) {
                for (long i = 0; i <= c.count_x; ++i) {
                    if (i != 0 || j != 0) out.push_back({i, j});
                }
            }
    }
    return out;
}

TEST_F(ArrayFiguresTest, EveryVariantKindAndSizeLandsAtItsPlaces) {
    const FigureCase cases[] = {
        {"move", array_positions::kMove, 0, 0, 0.0},
        {"move at 30 degrees", array_positions::kMove, 0, 0, 30.0 / 180.0 * 3.1415926535898},
        {"copies along x", array_positions::kCopyX, 3, 0, 0.0},
        {"copies along y", array_positions::kCopyY, 0, 2, 0.0},
        {"copies along x at an angle", array_positions::kCopyX, 2, 0, 0.3},
        {"copies along x and y", array_positions::kCopyXY, 1, 1, 0.0},
        {"copies along x and y at an angle", array_positions::kCopyXY, 2, 1, -0.7},
    };
    for (const FigureCase& c : cases) {
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            for (const long n : {3L, 100L, 101L, 150L, 250L}) {
                SCOPED_TRACE(std::string(c.name) + " " + kWorkKindName[kind] + " " + std::to_string(n));
                work.ClearBuffer();
                Hold(kind, n);
                const ARRAY_COPY_PARAM p{10.5, -4.25, c.angle, c.count_x, c.count_y};
                const std::vector<std::vector<char>> before = Block(kind, 1);
                const int done = c.variant == array_positions::kMove ? array_figures::Move(p)
                                                                     : array_figures::Copy(c.variant, p);
                ASSERT_EQ(done, 1);
                const auto places = Places(c);
                ASSERT_EQ(CountOf(kind), static_cast<int32_t>(n * static_cast<long>(places.size())));
                const std::vector<std::vector<char>> got = Block(kind, 2);
                ASSERT_EQ(got.size(), n * places.size());
                for (size_t q = 0; q < places.size(); ++q) {
                    for (long r = 0; r < n; ++r) {
                        std::vector<char> want = before[r];
                        if (c.variant == array_positions::kMove) {
                            // The id field stays the drawing index the renewal needs.
                            const int32_t index = static_cast<int32_t>(r);
                            std::memcpy(want.data(), &index, sizeof index);
                        }
                        for (int x : kXs[kind]) {
                            DPT at;
                            std::memcpy(&at, want.data() + x, sizeof at);
                            at = Expected(c, p, at, places[q].first, places[q].second);
                            std::memcpy(want.data() + x, &at, sizeof at);
                        }
                        ASSERT_EQ(got[q * n + r], want) << "place " << q << " record " << r;
                    }
                }
                if (c.variant == array_positions::kMove) {
                    EXPECT_EQ(Block(kind, 1), before) << "block 1 kept";
                }
            }
        }
    }
}

// With the angle 0 a copy along y keeps every x exactly and one along x
// every y, while the move adds the quarter turn's tiny cosine to x.
TEST_F(ArrayFiguresTest, AngleZeroKeepsTheOtherAxisExact) {
    Hold(1, 3);
    const std::vector<std::vector<char>> before = Block(1, 1);
    auto field = [](const std::vector<char>& r, int at) {
        double v;
        std::memcpy(&v, r.data() + at, sizeof v);
        return v;
    };
    ASSERT_EQ(array_figures::Copy(array_positions::kCopyY, ARRAY_COPY_PARAM{0, 7, 0.0, 0, 2}), 1);
    for (const auto& r : Block(1, 2)) {
        EXPECT_TRUE(field(r, 15) == field(before[0], 15) || field(r, 15) == field(before[1], 15) ||
                    field(r, 15) == field(before[2], 15));
    }
    work.ClearBuffer();
    Hold(1, 3);
    ASSERT_EQ(array_figures::Copy(array_positions::kCopyX, ARRAY_COPY_PARAM{7, 0, 0.0, 2, 0}), 1);
    const auto along_x = Block(1, 2);
    for (size_t q = 0; q < along_x.size(); ++q) EXPECT_EQ(field(along_x[q], 23), field(before[q % 3], 23));
    work.ClearBuffer();
    Hold(1, 1);
    ASSERT_EQ(array_figures::Move(ARRAY_COPY_PARAM{10, 5, 0.0, 0, 0}), 1);
    // The move's two terms summed first, the tiny one included.
    EXPECT_EQ(field(Block(1, 2)[0], 15), field(before[0], 15) + (std::cos(kH) * 5 + 10.0));
    EXPECT_NE(std::cos(kH) * 5 + 10.0, 10.0);
}

// A copy whose spill file cannot be written fails visibly instead of
// counting records it never stored.
TEST_F(ArrayFiguresTest, AnUnwritableSpillFileFailsTheCopy) {
    Hold(0, 150);
    DeleteFile(SpillFile(0).c_str());
    ASSERT_EQ(mkdir(SpillFile(0).c_str(), 0700), 0);  // a folder where the file goes
    EXPECT_EQ(array_figures::Copy(array_positions::kCopyX, ARRAY_COPY_PARAM{5, 0, 0, 3, 0}), CWorkList::kPagingFailed);
    rmdir(SpillFile(0).c_str());
}

TEST_F(ArrayFiguresTest, CopiesThatPassTheBufferAreRefusedBeforeAnything) {
    Hold(1, 3);
    std::string why;
    EXPECT_TRUE(array_figures::CopiesFit(1000, &why));
    // 3 × 10^9 lines pass an int; 3 × 40,000 pass the spill pages' cursor.
    EXPECT_FALSE(array_figures::CopiesFit(1000000000, &why));
    EXPECT_NE(why.find("線"), std::string::npos);
    EXPECT_FALSE(array_figures::CopiesFit(int64_t{1} << 62, &why));
    EXPECT_TRUE(array_figures::CopiesFit(2000000, &why));  // 6 million lines, 30,000 file pages
    EXPECT_FALSE(array_figures::CopiesFit(2200000, &why));  // 33,000 file pages
}

}  // namespace
