// The sign store: growth, emptying, appending with figure ids, deleting
// with the erase on screen, and the group, layer, rectangle and extent
// questions.
#include "signset/signset.h"

#include <algorithm>
#include <cstring>

#include "listcommon/attached_lists.h"
#include "listcommon/figures.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "sign_internal.h"

// Holds every sign in one growable static array, where slots 0 to No - 1 are in use and the order
// carries no meaning. An append checks its input, makes room, numbers the figures, copies them
// into the next slot and only then raises No. A section read builds its array elsewhere and hands
// it over whole through CommitRead. Beside the array runs a sum of per-sign seeds from which new
// ids are proposed, so code that adds, edits or removes a sign must keep that sum in step. The
// questions cut No and the figure counts to the room there is before they index.
SIGN* CSignList::data = nullptr;
int32_t CSignList::No = 0;
// Capacity of data in records, not the number of signs; it must change together with the array.
long CSignList::no_block = 0;
// Running sum of SeedOf over the stored signs, valid only while seeded_no equals No.
int32_t CSignList::id_seed = 0;
int32_t CSignList::seeded_no = 0;

CSignList::CSignList() = default;

CSignList::~CSignList() = default;

namespace signset {

bool CountsFit(const SGN_NO& counts, int32_t lineRoom) {
    return listcommon::CountFits(counts.line_count, lineRoom) &&
           listcommon::CountFits(counts.circle_count, kSignCircles) &&
           listcommon::CountFits(counts.text_count, kSignTexts);
}

// For walking records whose counts may be out of range, where CountsFit would refuse them: 12
// lines, -1 circles and 2 texts become 10, 0 and 2.
SGN_NO UsableCounts(const SGN_NO& counts) {
    return {listcommon::UsableCount(counts.line_count, kSignLines),
            listcommon::UsableCount(counts.circle_count, kSignCircles),
            listcommon::UsableCount(counts.text_count, kSignTexts)};
}

void StoreSign(const B_SIGN& param, const SGN_NO& counts, const LINE* lines, const CIRL* circles,
               const TEXT* texts, SIGN* out) {
    // Clears the target before anything is copied, so the source figures must not lie inside
    // `out`.
    std::memset(out, 0, sizeof *out);
    out->param = param;
    out->counts = counts;
    // An array may be null when its count is 0, and memcpy must not be given a null pointer even
    // for zero bytes.
    if (counts.line_count > 0) std::memcpy(out->lines, lines, sizeof(LINE) * counts.line_count);
    if (counts.circle_count > 0) std::memcpy(out->circles, circles, sizeof(CIRL) * counts.circle_count);
    for (int32_t k = 0; k < counts.text_count; ++k) {
        out->texts[k] = texts[k];
        listcommon::CopyFieldText(out->texts[k].text, kTextItemBytes, texts[k].text, kTextItemBytes);
    }
}

void NumberFigures(int32_t first, const SGN_NO& counts, LINE* lines, CIRL* circles, TEXT* texts) {
    for (int32_t k = 0; k < counts.line_count; ++k) {
        lines[k].header.id = listcommon::WrapAdd(first, k);
        lines[k].header.flag = CSignList::kKindCode;
    }
    for (int32_t k = 0; k < counts.circle_count; ++k) {
        circles[k].header.id = listcommon::WrapAdd(first, k);
        circles[k].header.flag = CSignList::kKindCode;
    }
    for (int32_t k = 0; k < counts.text_count; ++k) {
        texts[k].header.id = listcommon::WrapAdd(first, k);
        texts[k].header.kind = CSignList::kKindCode;
    }
}

int32_t IdSpan(const SGN_NO& counts) {
    return std::max({counts.line_count, counts.circle_count, counts.text_count});
}

int32_t SeedOf(const SIGN& rec) { return listcommon::SeedOfFirstSlots(rec.lines[0], rec.circles[0]); }

}  // namespace signset

namespace {

// Null when the sign has neither lines nor circles; callers then turn to the texts, whose header
// is of another type.
const H_FIG* FirstFigure(const SIGN& rec, const SGN_NO& n) {
    return listcommon::FirstFigureHeader(rec.lines, n.line_count, rec.circles, n.circle_count);
}

// Widens lo..hi by a sign's counted lines and whole circles.
void WidenBySign(const SIGN& rec, DPT* lo, DPT* hi) {
    const SGN_NO n = signset::UsableCounts(rec.counts);
    for (int32_t k = 0; k < n.line_count; ++k) listcommon::WidenByLine(rec.lines[k], lo, hi);
    for (int32_t k = 0; k < n.circle_count; ++k) {
        const CIRL& c = rec.circles[k];
        // Two opposite corners are enough to cover the circle: centre (10, 5) with radius 3 widens
        // by (7, 2) and (13, 8).
        listcommon::WidenToPoint({c.x - c.radius, c.y - c.radius}, lo, hi);
        listcommon::WidenToPoint({c.x + c.radius, c.y + c.radius}, lo, hi);
    }
}

DPT FirstLineStart(const SIGN& rec) { return {rec.lines[0].x1, rec.lines[0].y1}; }

}  // namespace

// No is public and may be out of step with the array: No = 130 with room for 100 gives 100, a
// negative No gives 0.
long CSignList::Used() { return data == nullptr ? 0 : std::clamp<long>(No, 0, no_block); }

int32_t CSignList::IdSeed() {
    if (seeded_no != No) {
        id_seed = 0;
        const long used = Used();
        for (long i = 0; i < used; ++i) id_seed = listcommon::WrapAdd(id_seed, signset::SeedOf(data[i]));
        // Keeps the raw No rather than the clamped count, so that the next comparison matches and
        // the walk is not repeated.
        seeded_no = No;
    }
    return id_seed;
}

// `before` is the sign's seed taken ahead of the edit. With a sum of 500, a sign going from 40 to
// 55 leaves 515. Edits leave No as it is, so IdSeed cannot notice them by itself.
void CSignList::Reseed(const SIGN& rec, int32_t before) {
    if (seeded_no != No) return;  // walked again at the next append
    id_seed = listcommon::WrapAdd(listcommon::WrapSubtract(id_seed, before), signset::SeedOf(rec));
}

int CSignList::AllocateMemory() { return listcommon::GrowStore(data, Used(), no_block); }

int CSignList::FreeMemory() {
    listcommon::ReleaseStore(data, no_block);
    No = 0;
    id_seed = 0;
    seeded_no = 0;
    return 1;
}

int CSignList::MakeArcSign(B_SIGN* param, int lineCount, LINE* lines, int circleCount, CIRL* circles,
                           int textCount, TEXT* texts) {
    SGN_NO counts{lineCount, circleCount, textCount};
    return MakeArcSign(param, &counts, lines, circles, texts);
}

int CSignList::MakeArcSign(B_SIGN* param, SGN_NO* counts, LINE* lines, CIRL* circles, TEXT* texts) {
    if (param == nullptr || counts == nullptr || !signset::CountsFit(*counts)) return 0;
    const SGN_NO n = *counts;
    if ((n.line_count > 0 && lines == nullptr) || (n.circle_count > 0 && circles == nullptr) ||
        (n.text_count > 0 && texts == nullptr)) {
        return 0;
    }
    // Taken while the new sign is not yet stored, so its own figures do not enter its base.
    const int32_t seed = IdSeed();
    if (AllocateMemory() < 0) return 0;
    const int32_t base = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), seed);
    // Numbering comes before storing, so the caller's arrays and the stored copy carry the same
    // ids.
    signset::NumberFigures(listcommon::TakeIds(base, signset::IdSpan(n)), n, lines, circles, texts);
    const long slot = Used();
    signset::StoreSign(*param, n, lines, circles, texts, &data[slot]);
    No = static_cast<int32_t>(slot + 1);
    id_seed = listcommon::WrapAdd(id_seed, signset::SeedOf(data[slot]));
    seeded_no = No;
    return 1;
}

// The counts in `records` must already fit their slots, since numbering follows them uncut; the
// readers check this while staging.
void CSignList::CommitRead(SIGN* records, int32_t count, long capacity) {
    listcommon::IdSeedSum seeds;
    for (int32_t i = 0; i < count; ++i) {
        SIGN& rec = records[i];
        const int32_t first = listcommon::TakeIds(seeds.ProposedBase(), signset::IdSpan(rec.counts));
        signset::NumberFigures(first, rec.counts, rec.lines, rec.circles, rec.texts);
        // Added after the sign's own ids are taken, as in an append, so each base rests on the
        // signs before it.
        seeds.Add(signset::SeedOf(rec));
    }
    // The old array has to go before data is pointed at the new one, or its address would be lost.
    listcommon::ReleaseStore(data, no_block);
    data = records;
    no_block = capacity;
    No = count;
    id_seed = seeds.Sum();
    seeded_no = No;
}

int CSignList::Delete(long i) {
    const long used = Used();
    if (!listcommon::IsIndexIn(i, used)) return 0;
    // Brings the sum up to date while sign i is still in place, so that its share can be
    // subtracted below.
    const int32_t seed = IdSeed();
    const SIGN& rec = data[i];
    {
        listcommon::FigureEraser erase;
        const SGN_NO n = signset::UsableCounts(rec.counts);
        erase.Lines(rec.lines, n.line_count, kSignLines);
        erase.Circles(rec.circles, n.circle_count, kSignCircles);
        for (int32_t k = 0; k < n.text_count; ++k) erase.Text(rec.texts[k]);
    }
    // Must precede the move: rec refers to slot i itself and would then show the sign moved in.
    // Deleting sign 1 of 5 puts sign 4 into slot 1, so an index kept for the last sign no longer
    // holds.
    id_seed = listcommon::WrapSubtract(seed, signset::SeedOf(rec));
    listcommon::MoveLastInto(data, i, used);
    No = static_cast<int32_t>(used - 1);
    seeded_no = No;
    return 1;
}

int CSignList::GetGroup(long i) {
    if (!listcommon::IsIndexIn(i, Used())) return listcommon::kNoGroup;
    const SIGN& rec = data[i];
    const SGN_NO n = signset::UsableCounts(rec.counts);
    if (const H_FIG* first = FirstFigure(rec, n)) return first->group;
    return n.text_count > 0 ? rec.texts[0].header.group : listcommon::kNoGroup;
}

int CSignList::GetLayer(long i) {
    if (!listcommon::IsIndexIn(i, Used())) return listcommon::kNoGroup;
    const SIGN& rec = data[i];
    const SGN_NO n = signset::UsableCounts(rec.counts);
    if (const H_FIG* first = FirstFigure(rec, n)) return first->layer;
    return n.text_count > 0 ? rec.texts[0].header.layer : listcommon::kNoGroup;
}

int CSignList::IsRectData(long i, const DPT* c1, const DPT* c2) {
    if (!listcommon::IsIndexIn(i, Used()) || c1 == nullptr || c2 == nullptr) return 0;
    const SIGN& rec = data[i];
    const listcommon::RectProbe probe(c1, c2);
    if (probe.AnyLine(rec.lines, rec.counts.line_count, kSignLines)) return 1;
    if (probe.AnyCircle(rec.circles, rec.counts.circle_count, kSignCircles)) return 1;
    // Cut here because the loop below indexes the text slots directly.
    const int32_t texts = listcommon::UsableCount(rec.counts.text_count, kSignTexts);
    for (int32_t k = 0; k < texts; ++k) {
        if (probe.Touches(rec.texts[k])) return 1;
    }
    return 0;
}

int CSignList::GetOutsideRect(const SIGN* rec, DPT* lo, DPT* hi) {
    if (rec == nullptr || lo == nullptr || hi == nullptr) return 0;
    *lo = *hi = FirstLineStart(*rec);
    WidenBySign(*rec, lo, hi);
    return 1;
}

int CSignList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, Used())) return 0;
    return GetOutsideRect(&data[i], lo, hi);
}

int CSignList::GetOutsideRect(DPT* lo, DPT* hi) {
    const long used = Used();
    if (used < 1 || lo == nullptr || hi == nullptr) return 0;
    *lo = *hi = FirstLineStart(data[0]);
    // Only sign 0 contributes its line slot 0 regardless of its counts; the other signs add just
    // their counted figures, so the result can be smaller than the union of the single boxes.
    for (long i = 0; i < used; ++i) WidenBySign(data[i], lo, hi);
    return 1;
}
