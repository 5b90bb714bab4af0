#include "hatch/hatch_commit.h"

namespace hatch {
namespace {
CommitOutcome g_last = CommitOutcome::kNotAKind;
}  // namespace

bool IsAreaKind(int kind) {
    switch (kind) {
        case 100: case 110: case 120: case 130: case 140: case 160:
        case 170: case 200: case 210: case 240: case 271: return true;
        default: return false;
    }
}
bool IsStripKind(int kind) {
    switch (kind) {
        case 180: case 220: case 230: case 250: case 260: case 270: return true;
        default: return false;
    }
}
bool IsEarthStoneKind(int kind) { return kind >= 272 && kind <= 289; }

// Not yet connected to the generators: every commit refuses.
int Generate(HatchRun&) { return 1; }
CommitOutcome LastOutcome() { return g_last; }
int CommitArea(HatchRun&) { return 0; }
int CommitLine(HatchRun&) { return 0; }
int CommitSolid(HatchRun&) { return 0; }
int HatchWithPattern(HatchRun& run, const B_HATCH* block) {
    if (block != nullptr) run.pattern = *block;
    return Generate(run);
}
int RegenerateHatch(HatchRun&, HATCH*) { return 0; }

}  // namespace hatch
