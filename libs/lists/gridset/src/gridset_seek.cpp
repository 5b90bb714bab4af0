// Finding the grid section in a drawing file on disk without reading the
// sections before it: the grid section is the first element section and
// directly follows the single-figure section, so the walk goes over the
// file header and the single figures by their counts. The layout is that of
// the current version tag, not the tag in the file.
//
// Every count is checked against what the file still holds: a negative
// count, or a file that ends inside the header, the single figures or the
// grid section, gives 0.
#include "grid_internal.h"
#include "gridset/gridset.h"
#include "listcommon/section_io.h"
#include "listcommon/store.h"
#include "section_layout.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

using listcommon::SectionFamily;
using listcommon::SectionIn;
using listcommon::SectionLayout;

namespace {

// Bytes of one record of each single-figure kind of the section, in file
// order, for the layouts the grid section can follow.
constexpr uint64_t kSingleFigures3x[] = {37, 67, 59, 75, 78, 0};  // text size by version
constexpr uint64_t kSingleText34 = 201;                           // 3.53, 3.54
constexpr uint64_t kSingleText35 = 301;                           // 3.55, 3.56
constexpr uint64_t kSingleFigures40[] = {46, 62, 54, 70, 520};
constexpr uint64_t kSingleFigures50[] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                         sizeof(S_WORD)};

bool SkipBytes(SectionIn& in, uint64_t bytes, uint64_t* offset) {
    if (!in.Skip(bytes)) return false;
    *offset += bytes;
    return true;
}

// Consumes a count and `count` records of `recordBytes` bytes; false when
// the count is negative or the records run past the end of the file.
bool SkipCounted(SectionIn& in, uint64_t recordBytes, uint64_t* offset) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, recordBytes)) return false;
    *offset += sizeof count;
    return SkipBytes(in, static_cast<uint64_t>(count) * recordBytes, offset);
}

// The layer-set block (a count, the current set's name, the sets) and, for
// the versions that keep it, the pen block.
bool SkipLayerSetsAndPens(SectionIn& in, uint64_t setBytes, bool pens, uint64_t* offset) {
    int32_t sets = 0;
    if (!in.ReadInt32(&sets) || sets < 0) return false;
    *offset += sizeof sets;
    if (!SkipBytes(in, sizeof(LAYSET_HEAD::current), offset) || !in.CountFits(sets, setBytes) ||
        !SkipBytes(in, static_cast<uint64_t>(sets) * setBytes, offset)) {
        return false;
    }
    return !pens || SkipCounted(in, sizeof(OLD_PEN), offset);
}

bool SkipHeader(SectionIn& in, SectionLayout layout, uint64_t* offset) {
    switch (layout) {
        case SectionLayout::k34:
        case SectionLayout::k35:
            return SkipBytes(in, sizeof(PAPER_BLOCK30) + sizeof(NOTES_BLOCK) + sizeof(LAYER_AREA30),
                             offset) &&
                   SkipLayerSetsAndPens(in, sizeof(LAYSET_REC30), true, offset);
        case SectionLayout::k40:
            return SkipBytes(in, sizeof(TABLE_AREA40), offset) &&
                   SkipLayerSetsAndPens(in, sizeof(LAYSET_REC), true, offset);
        case SectionLayout::k50: {
            TABLE_HEAD head{};
            if (!in.ReadRecord(&head) || head.groups < 0 || head.layers < 0 || head.fonts < 0 ||
                head.pens < 0) {
                return false;
            }
            *offset += sizeof head;
            const uint64_t table =
                TableArea50Bytes(head.groups, head.layers, head.fonts, head.pens);
            return SkipBytes(in, table - sizeof head, offset) &&
                   SkipLayerSetsAndPens(in, sizeof(LAYSET_REC), false, offset);
        }
        default:
            return false;
    }
}

bool SkipSingleFigures(SectionIn& in, SectionLayout layout, uint64_t* offset) {
    uint64_t sizes[6] = {};
    int kinds = 0;
    switch (layout) {
        case SectionLayout::k34:
        case SectionLayout::k35:
            kinds = 6;
            for (int k = 0; k < kinds; ++k) sizes[k] = kSingleFigures3x[k];
            sizes[5] = layout == SectionLayout::k34 ? kSingleText34 : kSingleText35;
            break;
        case SectionLayout::k40:
            kinds = 5;
            for (int k = 0; k < kinds; ++k) sizes[k] = kSingleFigures40[k];
            break;
        case SectionLayout::k50:
            kinds = 5;
            for (int k = 0; k < kinds; ++k) sizes[k] = kSingleFigures50[k];
            break;
        default:
            return false;
    }
    // All counts come first, then the records kind by kind.
    int32_t counts[6] = {};
    for (int k = 0; k < kinds; ++k) {
        if (!in.ReadInt32(&counts[k]) || counts[k] < 0) return false;
        *offset += sizeof counts[k];
    }
    for (int k = 0; k < kinds; ++k) {
        if (!in.CountFits(counts[k], sizes[k]) ||
            !SkipBytes(in, static_cast<uint64_t>(counts[k]) * sizes[k], offset)) {
            return false;
        }
    }
    return true;
}

uint64_t GridRecordBytes(SectionLayout layout) {
    switch (layout) {
        case SectionLayout::k34:
            return sizeof(STREET34);
        case SectionLayout::k35:
            return sizeof(STREET35);
        case SectionLayout::k40:
            return sizeof(STREET40);
        case SectionLayout::k50:
            return sizeof(STREET);
        default:
            return 0;
    }
}

}  // namespace

ULONGLONG CStreetList::SeekToBegin(const char* path) {
    const SectionLayout layout = listcommon::ReadLayout(SectionFamily::kGrid);
    if (path == nullptr || layout == SectionLayout::kNone) return 0;
    try {
        listcommon::SectionWalk walk(path);
        uint64_t offset = kTagAreaBytes;
        if (!walk.StartAt(offset)) return 0;
        SectionIn& in = walk.In();
        if (!SkipHeader(in, layout, &offset) || !SkipSingleFigures(in, layout, &offset)) return 0;
        return offset;
    } catch (const CFileException&) {
        return 0;
    }
}

ULONGLONG CStreetList::SeekToTop(const char* path) { return SeekToBegin(path); }

ULONGLONG CStreetList::SeekToEnd(const char* path) {
    const ULONGLONG start = SeekToBegin(path);
    const uint64_t recordBytes = GridRecordBytes(listcommon::ReadLayout(SectionFamily::kGrid));
    if (start == 0 || recordBytes == 0) return 0;
    try {
        listcommon::SectionWalk walk(path);
        int32_t count = 0;
        if (!walk.StartAt(start) || !walk.In().ReadInt32(&count) ||
            !listcommon::CountFits(count, kStreetCapacity)) {
            return 0;
        }
    } catch (const CFileException&) {
        return 0;
    }
    return listcommon::FixedSectionEnd(path, start, recordBytes);
}
