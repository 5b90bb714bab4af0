/*
 * Reaches a section's figure lists by number and builds the checks, counts, copies and releases of
 * whole records on that access. Loops run over list numbers, and the accessors turn each number
 * into a group or a block; they do not check its range, so callers keep it within 0..kFigureLists
 * - 1. Counts and arrays are set separately and must be kept in step by the caller. Arrays come
 * from new[] and go back through ReleaseArrays, which the allocating functions also use to undo a
 * partial failure.
 */
#include "section_parts.h"

#include <cstring>

#include "geomkit/texts.h"
#include "listcommon/store.h"

namespace crosslist {

// Lists 0 and 1 are the groups and the rest are blocks shifted by kFirstBlock, so list 5 reads
// blocks[3].
int32_t LineCount(const SECTION& s, int list) {
    if (list == kMainGroup) return s.line_count;
    if (list == kTableGroup) return s.table_line_count;
    return s.blocks[list - kFirstBlock].line_count;
}

int32_t TextCount(const SECTION& s, int list) {
    if (list == kMainGroup) return s.text_count;
    if (list == kTableGroup) return s.table_text_count;
    return s.blocks[list - kFirstBlock].text_count;
}

// The const record protects the pointer but not the lines behind it, so callers such as TakeBuild
// and MoveFigures write through the result.
LINE* Lines(const SECTION& s, int list) {
    if (list == kMainGroup) return s.lines;
    if (list == kTableGroup) return s.table_lines;
    return s.blocks[list - kFirstBlock].lines;
}

S_WORD* Texts(const SECTION& s, int list) {
    if (list == kMainGroup) return s.texts;
    if (list == kTableGroup) return s.table_texts;
    return s.blocks[list - kFirstBlock].texts;
}

void SetLineCount(SECTION* s, int list, int32_t n) {
    if (list == kMainGroup) {
        s->line_count = n;
    } else if (list == kTableGroup) {
        s->table_line_count = n;
    } else {
        s->blocks[list - kFirstBlock].line_count = n;
    }
}

void SetTextCount(SECTION* s, int list, int32_t n) {
    if (list == kMainGroup) {
        s->text_count = n;
    } else if (list == kTableGroup) {
        s->table_text_count = n;
    } else {
        s->blocks[list - kFirstBlock].text_count = n;
    }
}

// Replaces the pointer without releasing the old array; a caller that owns one must free it first.
void SetLines(SECTION* s, int list, LINE* lines) {
    if (list == kMainGroup) {
        s->lines = lines;
    } else if (list == kTableGroup) {
        s->table_lines = lines;
    } else {
        s->blocks[list - kFirstBlock].lines = lines;
    }
}

void SetTexts(SECTION* s, int list, S_WORD* texts) {
    if (list == kMainGroup) {
        s->texts = texts;
    } else if (list == kTableGroup) {
        s->table_texts = texts;
    } else {
        s->blocks[list - kFirstBlock].texts = texts;
    }
}

// The group test comes first because list - kFirstBlock would be a negative index for the groups.
bool IsInUse(const SECTION& s, int list) { return list < kFirstBlock || s.blocks[list - kFirstBlock].used != 0; }

namespace {

bool HasArray(int32_t count, const void* array) { return count >= 0 && (count == 0 || array != nullptr); }

// `ok` is cleared on failure and otherwise left alone, so one flag can gather the outcome of many
// calls. A count of 0 or less gives null and is no failure.
template <typename T>
T* CopyOf(const T* from, int32_t n, bool* ok) {
    if (n <= 0) return nullptr;
    T* to = new (std::nothrow) T[static_cast<size_t>(n)];
    if (to == nullptr) {
        *ok = false;
        return nullptr;
    }
    std::memcpy(to, from, sizeof(T) * static_cast<size_t>(n));
    return to;
}

}  // namespace

bool IsSound(const SECTION& s) {
    if (!HasArray(s.head.row_count, s.rows)) return false;
    // Blocks not in use are checked too, since copying goes through every list whatever its mark.
    for (int list = 0; list < kFigureLists; ++list) {
        if (!HasArray(LineCount(s, list), Lines(s, list)) || !HasArray(TextCount(s, list), Texts(s, list))) {
            return false;
        }
    }
    return true;
}

int32_t NumberedFigures(const SECTION& s) {
    int32_t n = 0;
    for (int list = 0; list < kFigureLists; ++list) {
        // With 3 lines and 2 texts in the main group, an empty table, 4 lines and 1 text in a used
        // block and 6 lines in an unused one, the result is 10.
        if (IsInUse(s, list)) n += LineCount(s, list) + TextCount(s, list);
    }
    return n;
}

// Only the first value of a row enters the seed, and a section without rows gives 0. The row array
// must be there for a positive count.
int32_t SeedOf(const SECTION& s) {
    int32_t seed = 0;
    for (int32_t r = 0; r < s.head.row_count; ++r) {
        seed = listcommon::WrapAdd(seed, cutup(s.rows[r].distance + s.rows[r].values[0]));
    }
    return seed;
}

bool CopyWithOwnArrays(const SECTION& from, SECTION* to) {
    *to = from;
    // At this point `to` still points at the arrays of `from`. The loop therefore runs on after a
    // failure until each pointer is replaced by a copy or null; stopping early would make
    // ReleaseArrays delete arrays that belong to `from`.
    bool ok = true;
    to->rows = CopyOf(from.rows, from.head.row_count, &ok);
    for (int list = 0; list < kFigureLists; ++list) {
        SetLines(to, list, CopyOf(Lines(from, list), LineCount(from, list), &ok));
        SetTexts(to, list, CopyOf(Texts(from, list), TextCount(from, list), &ok));
    }
    if (!ok) ReleaseArrays(to);
    return ok;
}

// Setting the pointers to null makes a second call harmless. The counts are kept, so a record with
// counts above 0 is no longer sound afterwards.
void ReleaseArrays(SECTION* s) {
    delete[] s->rows;
    s->rows = nullptr;
    for (int list = 0; list < kFigureLists; ++list) {
        delete[] Lines(*s, list);
        delete[] Texts(*s, list);
        SetLines(s, list, nullptr);
        SetTexts(s, list, nullptr);
    }
}

// Frees what the record held before, then allocates; no count is written here.
bool OwnedSection::Allocate(int32_t rows, const int32_t lines[kFigureLists], const int32_t texts[kFigureLists]) {
    ReleaseArrays(&record_);
    bool ok = rows <= 0 || (record_.rows = NewArray<STATION_ROW>(rows)) != nullptr;
    for (int list = 0; list < kFigureLists; ++list) {
        LINE* l = NewArray<LINE>(lines[list]);
        S_WORD* t = NewArray<S_WORD>(texts[list]);
        // Stored before the result is tested, so that after a failure ReleaseArrays also frees the
        // arrays that were obtained.
        SetLines(&record_, list, l);
        SetTexts(&record_, list, t);
        ok = ok && (lines[list] <= 0 || l != nullptr) && (texts[list] <= 0 || t != nullptr);
    }
    if (!ok) ReleaseArrays(&record_);
    return ok;
}

}  // namespace crosslist
