// The earth and stone marks of civil drawings (kinds 272-289): stones,
// stones with rubble dashes, triangles, crosses, bars, T and V marks laid
// over the closed loops of a CFrameLine, holes left empty. Like the other
// hatch generators they give the figures of one hatching in base
// coordinates with their headers filled, and draw and write nothing; the
// caller computes the frame's extent first (CFrameLine::GetFrameExtent).
//
// The lattice kinds (275, 276, 278-289) walk cells from the extent's
// top-left corner; the stone and dash kinds (272, 273, 274, 277) place each
// stone or dash at a random scale and turn. A cell size of 0 or less makes
// nothing, and a mark whose figure count, estimated from the extent, passes
// kMaxEstimatedFigures is refused before anything is made.
#pragma once

#include <cstdint>
#include <vector>

#include "hatch/hatch_generators.h"
#include "records/figures.h"

class CFrameLine;

namespace hatch {

constexpr int kFirstEarthStoneKind = 272;
constexpr int kLastEarthStoneKind = 289;
constexpr int kMaxStoneLines = 50;

struct EarthStoneParams {
    double cell = 0;        // the mark's cell size p (the pattern block's len1), base units
    double scale_mean = 0;  // (x scale + y scale) / 2 of the pen's coordinate group
    // The stone outline of kinds 272 and 273 ("DATA/rock.zem"): 1 to
    // kMaxStoneLines lines.
    const std::vector<LINE>* stone = nullptr;
};

// The kind's generator. The figures are appended to `out`, which is left
// untouched unless kMade. kNoStone: 272 or 273 without a usable stone;
// kBadScale: a scale mean of 0 or not finite where a kind divides by it.
Outcome GenerateEarthStone(int kind, CFrameLine& frame, const EarthStoneParams& p, const H_FIG& fig, Figures* out);

// The figure count the kind's walks would reach over the frame's extent;
// 0 when a cell size of 0 or less makes them walk nothing.
double EstimateEarthStoneFigures(int kind, const CFrameLine& frame, const EarthStoneParams& p);

// The stone outline of a native drawing: the lines of its single-figure
// section. False, with `lines` emptied, when the file cannot be read, is
// damaged, holds points, or holds no line or more than kMaxStoneLines.
bool ReadStoneOutline(const char* path, std::vector<LINE>* lines);

// The random numbers of the stone and dash walks: 0 to 32767, one sequence
// on every platform. Each walk seeds it from the time in whole seconds, so
// two runs within one second lay the same arrangement.
class EarthStoneRandom {
public:
    explicit EarthStoneRandom(uint32_t seed) : state_(seed) {}
    int Next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ / 65536u) % 32768u);
    }

private:
    uint32_t state_;
};

// The seed each walk takes: the time in whole seconds, or the tests' fixed
// seed once set. Returns the previous setting.
struct EarthStoneSeed {
    bool fixed = false;
    uint32_t value = 0;
};
EarthStoneSeed SetEarthStoneSeedForTests(EarthStoneSeed seed);

// The random fraction of r: r over the power of ten just above it as its
// decimal digits count (7 gives 0.7, 450 gives 0.45, 0 gives 0).
double RandomFraction(int r);

}  // namespace hatch
