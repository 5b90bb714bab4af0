// Making pillars from the figures the pillar commands compute, the
// parameter edits, and the extents.
#include <algorithm>
#include <cstring>

#include "listcommon/figures.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "pillar_internal.h"
#include "pillarset/pillarset.h"
#include "math/pi.h"

namespace {

using pillarset::MaterialIs;

constexpr double kFullTurn = 2 * korvo_math::kPi;  // the end angle of a stored full circle
constexpr int kOutlineLines = 8;               // both outline sides, four lines each
constexpr uint8_t kCentreMarkShape = kPointDot;
constexpr double kCentreMarkShare = 0.8;       // of the pillar's shorter side

// The parameters as stored: the material always ends within its field.
void StoreParam(PILLAR* rec, const B_PILLAR& param) {
    // The whole-struct copy brings over the numbers; the material is then written a second time
    // because the source field may fill its 50 bytes without a closing zero.
    rec->param = param;
    listcommon::CopyFieldText(rec->param.material, sizeof rec->param.material, param.material,
                             sizeof param.material);
}

// Both outline sides as one block of eight lines.
void CopyLinesToOutline(PILLAR* rec) { std::memcpy(rec->outline, rec->lines, sizeof rec->outline); }

// The centre mark of a "木造化粧材" pillar, in the middle of its outline.
void MakeCentreMark(PILLAR* rec) {
    const LINE first = rec->lines[0];
    const LINE second = rec->lines[1];
    PTDT mark{};
    mark.header = first.header;
    mark.header.line_kind = kCentreMarkShape;
    mark.x = (first.x1 + second.x2) / 2;
    mark.y = (first.y1 + second.y2) / 2;
    const double firstLength = first.length;
    const double secondLength = second.length;
    mark.size = kCentreMarkShare * std::min(firstLength, secondLength);
    rec->point = mark;
    rec->point_flag = 1;
}

// The lines beyond the outline, by material; the line count they make.
int32_t AddMaterialLines(PILLAR* rec, const LINE* given) {
    const B_PILLAR& param = rec->param;
    // The caller has already copied all eight lines for these two materials, so only the count is
    // left to give.
    if (pillarset::IsSrcOrOther(param)) return 8;
    const bool timber = MaterialIs(param, pillarset::kMaterialTimber);
    const bool timberAux = MaterialIs(param, pillarset::kMaterialTimberAux);
    const bool timberFacing = MaterialIs(param, pillarset::kMaterialTimberFacing);
    // With a count of 0 the four lines stay in their slots and in the outline, but loops over the
    // pillar's figures pass them by.
    if (!timber && !timberAux && !timberFacing) return 0;
    std::memcpy(&rec->lines[4], given, 4 * sizeof(LINE));
    if (timber) {
        std::memcpy(&rec->lines[8], &given[4], 2 * sizeof(LINE));
        return 10;
    }
    if (timberAux) {
        rec->lines[8] = given[4];
        return 9;
    }
    return 8;
}

void MeasureLines(LINE* lines, int32_t count) {
    for (int32_t i = 0; i < count; ++i) listcommon::MeasureLine(&lines[i]);
}

// A stored figure's id and owner flag, given to the caller's figure.
void GiveId(const H_FIG& stored, H_FIG* caller) {
    // Only these two header fields are handed back; the caller's other attributes and its geometry
    // stay as they were.
    caller->id = stored.id;
    caller->flag = stored.flag;
}

void SeedBox(const DPT& seed, DPT* lo, DPT* hi) {
    *lo = seed;
    *hi = seed;
}

}  // namespace

int CPillarList::MakePillar(const B_PILLAR* param, LINE* line) {
    if (param == nullptr || line == nullptr) return 0;
    PILLAR rec{};
    StoreParam(&rec, *param);
    // This is the number of lines read as outline: 8 when the material has its own finish,
    // otherwise 4. Diagonals are fetched later from the caller's array.
    const int32_t given = pillarset::IsSrcOrOther(rec.param) ? 8 : 4;
    std::memcpy(rec.lines, line, static_cast<size_t>(given) * sizeof(LINE));
    MeasureLines(rec.lines, given);
    CopyLinesToOutline(&rec);
    // This follows the copy to the outline, so for a material without a finish the second outline
    // side is still zero here; numbering the figures fills it from the first side.
    rec.line_count = AddMaterialLines(&rec, line);
    // The second pass measures the repeated outline and the diagonals, and must come before the
    // centre mark, which needs the lengths.
    MeasureLines(rec.lines, rec.line_count);
    if (MaterialIs(rec.param, pillarset::kMaterialTimberFacing)) MakeCentreMark(&rec);
    if (MakePillar(&rec) != 1) return 0;
    // The caller's lines get the ids and owner flags of the figures they
    // became: the outline (both sides for "SRC" and "その他"), then the
    // diagonals a timber pillar reads beyond it.
    for (int32_t k = 0; k < given; ++k) GiveId(rec.outline[k / 4].lines[k % 4].header, &line[k].header);
    for (int32_t k = kOutlineLines; k < rec.line_count; ++k) GiveId(rec.lines[k].header, &line[k - 4].header);
    return 1;
}

int CPillarList::MakePillar(const B_PILLAR* param, CIRL* cirl) {
    if (param == nullptr || cirl == nullptr) return 0;
    PILLAR rec{};
    StoreParam(&rec, *param);
    for (int k = 0; k < 2; ++k) {
        rec.circles[k] = cirl[k];
        // The angles given by the caller are overwritten in the record only, and the outline side
        // is copied afterwards so that it holds the full circle too.
        rec.circles[k].start = 0;
        rec.circles[k].end = kFullTurn;
        rec.outline[k].circle = rec.circles[k];
    }
    rec.circle_count = 2;
    if (MakePillar(&rec) != 1) return 0;
    for (int k = 0; k < 2; ++k) GiveId(rec.outline[k].circle.header, &cirl[k].header);
    return 1;
}

int CPillarList::Modify(long i, const B_PILLAR* param, const LINE* line) {
    if (!listcommon::IsIndexIn(i, No) || param == nullptr || line == nullptr) return 0;
    PILLAR& rec = data[i];
    if (rec.circle_count != 0) return 0;
    // The old share leaves the seed before anything in the record changes, and the new one is
    // added at the end; otherwise the running sum would drift from the stored pillars.
    id_seed = listcommon::WrapSubtract(id_seed, pillarset::SeedOf(rec));
    StoreParam(&rec, *param);
    LINE outline[kOutlineLines];
    // Working on a copy of the stored outline keeps its headers, and with them the ids, while the
    // ends are replaced and the lengths measured anew.
    std::memcpy(outline, rec.outline, sizeof outline);
    for (int k = 0; k < kOutlineLines; ++k) {
        outline[k].x1 = line[k].x1;
        outline[k].y1 = line[k].y1;
        outline[k].x2 = line[k].x2;
        outline[k].y2 = line[k].y2;
        listcommon::MeasureLine(&outline[k]);
        rec.lines[k] = outline[k];
    }
    std::memcpy(rec.outline, outline, sizeof outline);
    // Any diagonals in slots 8 and 9 drop out of the count.
    rec.line_count = kOutlineLines;
    rec.circle_count = 0;
    id_seed = listcommon::WrapAdd(id_seed, pillarset::SeedOf(rec));
    return 1;
}

int CPillarList::Modify(long i, const B_PILLAR* param, const CIRL* cirl) {
    if (!listcommon::IsIndexIn(i, No) || param == nullptr || cirl == nullptr) return 0;
    PILLAR& rec = data[i];
    if (rec.circle_count == 0) return 0;
    id_seed = listcommon::WrapSubtract(id_seed, pillarset::SeedOf(rec));
    StoreParam(&rec, *param);
    for (int k = 0; k < 2; ++k) {
        // Field by field, so that the stored circle keeps its header with id and owner flag.
        // Unlike on appending, the angles are taken over from the caller.
        rec.circles[k].x = cirl[k].x;
        rec.circles[k].y = cirl[k].y;
        rec.circles[k].radius = cirl[k].radius;
        rec.circles[k].start = cirl[k].start;
        rec.circles[k].end = cirl[k].end;
    }
    rec.line_count = 0;
    rec.circle_count = 2;
    id_seed = listcommon::WrapAdd(id_seed, pillarset::SeedOf(rec));
    return 1;
}

int CPillarList::GetOutsideRect(const PILLAR* rec, DPT* lo, DPT* hi) {
    if (rec == nullptr || lo == nullptr || hi == nullptr) return 0;
    // The circle count decides which form of the outline side is valid to read. A circle at
    // (100,50) with radius 30 gives (70,20) to (130,80), whatever its angles.
    if (rec->circle_count != 0) {
        const CIRL circle = rec->outline[0].circle;
        *lo = {circle.x - circle.radius, circle.y - circle.radius};
        *hi = {circle.x + circle.radius, circle.y + circle.radius};
        return 1;
    }
    const PILLAR_SIDE& side = rec->outline[0];
    // Starting from a real corner keeps the origin out of the box.
    SeedBox({side.lines[0].x1, side.lines[0].y1}, lo, hi);
    for (const LINE& line : side.lines) listcommon::WidenByLine(line, lo, hi);
    return 1;
}

int CPillarList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    return GetOutsideRect(&data[i], lo, hi);
}

int CPillarList::GetOutsideRect(DPT* lo, DPT* hi) {
    if (No < 1 || lo == nullptr || hi == nullptr) return 0;
    const PILLAR& first = data[0];
    // The box needs a starting point from the drawing itself; a first pillar without lines
    // supplies its first circle's centre.
    if (first.line_count > 0) {
        SeedBox({first.lines[0].x1, first.lines[0].y1}, lo, hi);
    } else {
        SeedBox({first.circles[0].x, first.circles[0].y}, lo, hi);
    }
    for (int32_t p = 0; p < No; ++p) {
        const PILLAR& rec = data[p];
        const int32_t lines = listcommon::UsableCount(rec.line_count, kElementFigures);
        const int32_t circles = listcommon::UsableCount(rec.circle_count, kElementFigures);
        for (int32_t k = 0; k < lines; ++k) listcommon::WidenByLine(rec.lines[k], lo, hi);
        for (int32_t k = 0; k < circles; ++k) listcommon::WidenByArc(rec.circles[k], lo, hi);
    }
    return 1;
}
