// The check a dialog makes before it hands grid parameters on: the same
// rule as the generator's, so that a decided grid is never refused later
// for its size.
#include "grid_fixture.h"

namespace {

B_STREET Pitches(int32_t nx, int32_t ny, int32_t xSide, int32_t ySide) {
    B_STREET p = GridParams({}, {}, xSide, ySide);
    p.x_pitch_count = nx;
    p.y_pitch_count = ny;
    for (int32_t i = 0; i < kStreetMaxPitches; ++i) p.x_pitches[i] = p.y_pitches[i] = 1000;
    return p;
}

TEST(GridFitsRecord, AgreesWithWhatTheGeneratorCanStore) {
    const struct {
        int32_t nx, ny, xSide, ySide;
        int fits;
    } cases[] = {
        {1, 1, 956, 956, 1},    {2, 1, 958, 958, 1},
        {0, 1, 956, 956, 0},    {1, 0, 956, 956, 0},
        {101, 1, 956, 956, 0},  {1, 1, 955, 956, 0},
        // One side: 3n + 5 lines per direction, the lines bind first; both
        // ends: 6n + 6 texts per direction bind first.
        {31, 31, 956, 956, 1},  {32, 32, 956, 956, 0},
        {100, 100, 956, 956, 0}, {15, 15, 958, 958, 1},
        {16, 16, 958, 958, 0},
    };
    for (const auto& c : cases) {
        const B_STREET p = Pitches(c.nx, c.ny, c.xSide, c.ySide);
        EXPECT_EQ(CStreetList::FitsRecord(&p), c.fits) << c.nx << " x " << c.ny << " sides " << c.xSide;
    }
    EXPECT_EQ(CStreetList::FitsRecord(nullptr), 0);
}

}  // namespace
