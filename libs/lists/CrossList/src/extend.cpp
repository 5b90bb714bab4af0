// Building a section's figures into the caller's arrays, what a build
// takes, and the data origin of a stored cross-section.
#include <algorithm>
#include <cstring>

#include "CrossList/CrossList.h"
#include "build_common.h"
#include "listcommon/store.h"

namespace {

using namespace crosslist;

enum class BuildKind { kCross, kLongitudinal, kNone };

// The kind sits in the low four bits of the type, so the high bits do not affect the choice: 0x21
// & 0x0F is 1, a longitudinal section, and 0x25 gives 5, which is neither kind.
BuildKind KindOf(uint8_t sectionType) {
    switch (sectionType & 0x0F) {
    case 0:
        return BuildKind::kCross;
    case 1:
        return BuildKind::kLongitudinal;
    default:
        return BuildKind::kNone;
    }
}

// A record without rows passes even when its row pointer is null; a negative count is refused
// before the pointer matters.
bool HasRows(const SECTION& s) { return s.head.row_count >= 0 && (s.head.row_count == 0 || s.rows != nullptr); }

// Builds `s` as `kind` into `out`, with the head and rows the build leaves
// in `in`; false when the record cannot be built.
bool Build(const SECTION& s, BuildKind kind, BuildInput* in, BuiltFigures* out) {
    if (!HasRows(s)) return false;
    *in = InputOf(s);
    switch (kind) {
    case BuildKind::kCross:
        return BuildCrossSection(in, out);
    case BuildKind::kLongitudinal:
        return BuildLongitudinalSection(in, out);
    // A section of neither kind succeeds with `out` left empty, which RoomNeeded turns into a room
    // of zeros.
    default:
        return true;
    }
}

// Counts in the record are int32_t, so a size above INT32_MAX is capped there; a plain cast of
// 2^31 would come out negative.
int32_t SizeOf(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

SectionRoom RoomOf(const BuiltFigures& built) {
    SectionRoom room;
    room.lines = SizeOf(built.lines[kMainGroup].size());
    room.texts = SizeOf(built.texts[kMainGroup].size());
    room.table_lines = SizeOf(built.lines[kTableGroup].size());
    room.table_texts = SizeOf(built.texts[kTableGroup].size());
    for (int k = 0; k < kSectionBlocks; ++k) {
        // Block k's figures sit at list k + kFirstBlock, so block 3 is measured from list 5.
        room.block_lines[k] = SizeOf(built.lines[ListOfBlock(k)].size());
        room.block_texts[k] = SizeOf(built.texts[ListOfBlock(k)].size());
    }
    return room;
}

// Reverses the numbering RoomOf uses: list 5 reads block_lines[3]. The list must lie in
// 0..kFigureLists - 1, as the index is not checked.
int32_t LinesRoom(const SectionRoom& room, int list) {
    if (list == kMainGroup) return room.lines;
    if (list == kTableGroup) return room.table_lines;
    return room.block_lines[list - kFirstBlock];
}

int32_t TextsRoom(const SectionRoom& room, int list) {
    if (list == kMainGroup) return room.texts;
    if (list == kTableGroup) return room.table_texts;
    return room.block_texts[list - kFirstBlock];
}

// Each list's new figures fit the room the caller gave and have an array.
bool Fits(const SECTION& s, const SectionRoom& room, const BuiltFigures& built) {
    for (int list = 0; list < kFigureLists; ++list) {
        const size_t lines = built.lines[list].size();
        const size_t texts = built.texts[list].size();
        // A negative room is raised to 0 before the cast; -1 as a size_t would be the largest
        // value and let any number of figures through.
        if (lines > static_cast<size_t>(std::max(LinesRoom(room, list), 0)) ||
            texts > static_cast<size_t>(std::max(TextsRoom(room, list), 0))) {
            return false;
        }
        // A null array is refused only where the build has something to put in it, so lists that
        // stay empty need no array.
        if ((lines > 0 && Lines(s, list) == nullptr) || (texts > 0 && Texts(s, list) == nullptr)) return false;
    }
    return true;
}

// Puts the build into the record: head, rows, and every list's figures.
void TakeBuild(const BuildInput& in, const BuiltFigures& built, SECTION* s) {
    s->head = in.head;
    // The emptiness tests here and below keep memcpy away from null pointers, which it may not be
    // given even for zero bytes.
    if (!in.rows.empty()) std::memcpy(s->rows, in.rows.data(), sizeof(STATION_ROW) * in.rows.size());
    for (int list = 0; list < kFigureLists; ++list) {
        const std::vector<LINE>& lines = built.lines[list];
        const std::vector<S_WORD>& texts = built.texts[list];
        if (!lines.empty()) std::memcpy(Lines(*s, list), lines.data(), sizeof(LINE) * lines.size());
        if (!texts.empty()) std::memcpy(Texts(*s, list), texts.data(), sizeof(S_WORD) * texts.size());
        // Counts are set for empty lists too, so a list that held 7 lines before and gets none now
        // drops to 0 while keeping its array.
        SetLineCount(s, list, SizeOf(lines.size()));
        SetTextCount(s, list, SizeOf(texts.size()));
    }
}

// The build goes into local objects and is checked against the room before TakeBuild writes
// anything, so a return of 0 leaves the record as it was.
int ExtendAs(SECTION* s, BuildKind kind, const SectionRoom& room) {
    if (s == nullptr) return 0;
    // Success without a change; this comes before the row check, so such a record passes even with
    // a row count and no row array.
    if (kind == BuildKind::kNone) return 1;
    BuildInput in;
    BuiltFigures built;
    if (!Build(*s, kind, &in, &built) || !Fits(*s, room, built)) return 0;
    TakeBuild(in, built, s);
    return 1;
}

}  // namespace

// Runs the full build and keeps just the sizes, so it costs as much as building. A null or
// unbuildable record also gives zeros; the result of Extend is what tells these from a section
// without figures. Rebuild shows the order: RoomNeeded, arrays of that size, then Extend with the
// same room.
SectionRoom CCrossList::RoomNeeded(const SECTION* s) {
    if (s == nullptr) return SectionRoom{};
    BuildInput in;
    BuiltFigures built;
    if (!Build(*s, KindOf(s->head.section_type), &in, &built)) return SectionRoom{};
    return RoomOf(built);
}

int CCrossList::Extend(SECTION* s, const SectionRoom& room) {
    // Tested here as well as in ExtendAs because the type is read from the head before that call.
    if (s == nullptr) return 0;
    return ExtendAs(s, KindOf(s->head.section_type), room);
}

// The type's low bits do not choose the builder here, so a record that Extend would pass over as
// neither kind is still built.
int CCrossList::Extend_1(SECTION* s, const SectionRoom& room) { return ExtendAs(s, BuildKind::kCross, room); }

int CCrossList::Extend_2(SECTION* s, const SectionRoom& room) { return ExtendAs(s, BuildKind::kLongitudinal, room); }

// Works the origin back from a drawn point: the block's first line starts at origin + f *
// (distance, value). With f = 2, a row at distance 10 with value 3 and a line starting at (120,
// 56), the origin is (100, 50). On a return of 0, `x` and `y` are not written.
int CCrossList::GetOffset(int i, double* x, double* y) {
    if (x == nullptr || y == nullptr || !listcommon::IsIndexIn(i, Count())) return 0;
    const SECTION& s = data[i];
    // IsSound guarantees the row and line arrays behind their counts, so the reads below need to
    // test counts only.
    if (KindOf(s.head.section_type) != BuildKind::kCross || !IsSound(s)) return 0;
    const double f = UnitFactor(s.head.section_type);
    int b = 0;
    while (b < kSectionBlocks && s.blocks[b].used != 1) ++b;
    // With no block marked 1, block 0 stands in.
    if (b == kSectionBlocks) b = 0;
    // The search begins at row 1, so row 0 is not a candidate. If row 1 has no value in the block
    // and row 2 has one, j becomes 2.
    int32_t j = 1;
    while (j < s.head.row_count && s.rows[j].has_value[b] != 1) ++j;
    // With no marked row, j falls back to 1. For a section of one row or none that is still past
    // the end, and the next test refuses it.
    if (j >= s.head.row_count) j = 1;
    // The origin needs the block's first line and the row it starts from.
    if (s.blocks[b].line_count < 1 || j >= s.head.row_count) return 0;
    const LINE& first = s.blocks[b].lines[0];
    *x = first.x1 - f * s.rows[j].distance;
    *y = first.y1 - f * s.rows[j].values[b];
    return 1;
}
