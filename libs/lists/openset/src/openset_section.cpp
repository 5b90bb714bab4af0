// The opening section of the drawing file: an int32 count and that many
// records of one size per layout. 5.0 holds the OPEN records themselves;
// 4.0 and 3.5 hold side 0 of the frame only, in the old figure forms, with
// positions from the centre of the sheet.
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "openset/openset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

#pragma pack(push, 1)

// Packed without padding: two arcs of 54 bytes, then two lines of 62, 232 bytes in all against the
// 248 of four lines.
struct ARC_SIDE40 {
    CIRL40 faces[2];
    LINE40 caps[2];
};

// Side 0 of the frame in 4.0 form; an arc side leaves its last 16 bytes 0.
union GUIDE_SIDE40 {
    LINE40 lines[4];
    ARC_SIDE40 arc;
};
static_assert(sizeof(GUIDE_SIDE40) == 248, "a 4.0 frame side is 248 bytes");

// The size adds up from 69 bytes of parameters, 248 for the frame, 8 for the counts, 6200 for 100
// lines and 5400 for 100 arcs. The struct is written and read as raw bytes, so a field must not
// move.
struct OPEN40 {
    B_OPEN param;
    GUIDE_SIDE40 frame;
    int32_t line_count;
    int32_t circle_count;  // not 0: the frame block holds an arc side
    LINE40 lines[kElementFigures];
    CIRL40 circles[kElementFigures];
};
static_assert(sizeof(OPEN40) == 11925, "a 4.0 opening is 11925 bytes");

struct ARC_SIDE35 {
    CIRL35 faces[2];
    LINE35 caps[2];
};

// Side 0 of the frame in 3.5 form; behind an arc side 16 bytes of no
// meaning.
union GUIDE_SIDE35 {
    LINE35 lines[4];
    ARC_SIDE35 arc;
};
static_assert(sizeof(GUIDE_SIDE35) == 268, "a 3.5 frame side is 268 bytes");

// Unlike the 4.0 form it does not embed B_OPEN, since 50 reserved bytes stand between the text and
// the sill byte here; To35 and From35 therefore copy the parameters one by one.
struct OPEN35 {
    char text[50];
    uint8_t reserved[50];
    uint8_t sill;  // 1 for an opening without a sill, 0 for one with
    int16_t base_point;
    double width;
    double offset;
    GUIDE_SIDE35 frame;
    int32_t line_count;
    int32_t circle_count;
    LINE35 lines[kElementFigures];
    CIRL35 circles[kElementFigures];
};
static_assert(sizeof(OPEN35) == 12995, "a 3.5 opening is 12995 bytes");
// Checks the starts of the blocks too, because two shifts that cancel out would leave the total
// size unchanged. Each follows from the one before: 119 + 268 = 387, + 8 = 395, + 100 lines of 67
// = 7095.
static_assert(offsetof(OPEN35, frame) == 119 && offsetof(OPEN35, line_count) == 387 &&
                  offsetof(OPEN35, lines) == 395 && offsetof(OPEN35, circles) == 7095,
              "OPEN35 field offsets");

#pragma pack(pop)

constexpr uint64_t kRecord50Bytes = sizeof(OPEN);

// Both arrays hold kElementFigures slots, so a count outside that range would make the converters
// run past them.
bool CountsFit(int32_t lines, int32_t circles) {
    return listcommon::CountFits(lines, kElementFigures) && listcommon::CountFits(circles, kElementFigures);
}

// The sill byte of the 3.5 layout says the opposite of the record's: 1 for
// an opening without a sill, anything else for one with a sill.
uint8_t SillTo35(uint8_t sill) { return sill == 0 ? 1 : 0; }
// A sill value of 2 in the record is written as 0 and comes back as 1, so just 0 and 1 survive a
// round trip.
uint8_t SillFrom35(uint8_t stored) { return stored == 1 ? 0 : 1; }

// The two face arcs of a 3.5 frame side are stored with their centre's y
// negated and without the paper shift.
CIRL35 FrameArcTo35(const listcommon::OldForms& forms, const CIRL& arc) {
    // ToCircle35 converts the whole figure, then the centre is replaced: (400, -300) is stored as
    // (400, 300), while the same arc in the circles array becomes (190, 448.5) under a shift of
    // (210, 148.5).
    CIRL35 out = forms.ToCircle35(arc);
    out.x = arc.x;
    out.y = -arc.y;
    return out;
}

CIRL FrameArcFrom35(const listcommon::OldForms& forms, const CIRL35& stored) {
    CIRL out = forms.FromCircle35(stored);
    // Replaces the shifted centre from FromCircle35; a stored (30, -40) becomes (30, 40).
    out.x = stored.x;
    out.y = -stored.y;
    return out;
}

// ---------------------------------------------------------------- 4.0 form

void To40(const listcommon::OldForms& forms, const OPEN& rec, OPEN40* out) {
    // The writer reuses one buffer for all records, so the clearing keeps figures of the previous
    // record out of the slots past the counts and out of the end of an arc side.
    std::memset(out, 0, sizeof *out);
    out->param = rec.param;
    const GUIDE_SIDE& side = rec.frame[0];
    // circle_count tells which member of the frame union is in use. It is stored with the record,
    // so From40 can make the same choice.
    if (rec.circle_count != 0) {
        for (int e = 0; e < 2; ++e) {
            out->frame.arc.faces[e] = forms.ToCircle40(side.arc.faces[e]);
            out->frame.arc.caps[e] = forms.ToLine40(side.arc.caps[e]);
        }
    } else {
        for (int e = 0; e < 4; ++e) out->frame.lines[e] = forms.ToLine40(side.straight.lines[e]);
    }
    out->line_count = rec.line_count;
    out->circle_count = rec.circle_count;
    for (int32_t k = 0; k < rec.line_count; ++k) out->lines[k] = forms.ToLine40(rec.lines[k]);
    for (int32_t k = 0; k < rec.circle_count; ++k) out->circles[k] = forms.ToCircle40(rec.circles[k]);
}

void From40(const listcommon::OldForms& forms, const OPEN40& in, OPEN* rec) {
    // Side 1 of the frame is not in the file and stays zero apart from the ids and the flag that
    // MakeOpenwall puts on its figures.
    std::memset(rec, 0, sizeof *rec);
    rec->param = in.param;
    GUIDE_SIDE& side = rec->frame[0];
    if (in.circle_count != 0) {
        for (int e = 0; e < 2; ++e) {
            side.arc.faces[e] = forms.FromCircle40(in.frame.arc.faces[e]);
            side.arc.caps[e] = forms.FromLine40(in.frame.arc.caps[e]);
        }
    } else {
        for (int e = 0; e < 4; ++e) side.straight.lines[e] = forms.FromLine40(in.frame.lines[e]);
    }
    rec->line_count = in.line_count;
    rec->circle_count = in.circle_count;
    for (int32_t k = 0; k < in.line_count; ++k) rec->lines[k] = forms.FromLine40(in.lines[k]);
    for (int32_t k = 0; k < in.circle_count; ++k) rec->circles[k] = forms.FromCircle40(in.circles[k]);
}

// ---------------------------------------------------------------- 3.5 form

void To35(const listcommon::OldForms& forms, const OPEN& rec, OPEN35* out) {
    std::memset(out, 0, sizeof *out);
    std::memcpy(out->text, rec.param.text, sizeof out->text);
    out->sill = SillTo35(rec.param.sill);
    out->base_point = rec.param.base_point;
    out->width = rec.param.width;
    out->offset = rec.param.offset;
    const GUIDE_SIDE& side = rec.frame[0];
    if (rec.circle_count != 0) {
        for (int e = 0; e < 2; ++e) {
            out->frame.arc.faces[e] = FrameArcTo35(forms, side.arc.faces[e]);
            out->frame.arc.caps[e] = forms.ToLine35(side.arc.caps[e]);
        }
    } else {
        for (int e = 0; e < 4; ++e) out->frame.lines[e] = forms.ToLine35(side.straight.lines[e]);
    }
    out->line_count = rec.line_count;
    out->circle_count = rec.circle_count;
    // The layout keeps every slot, counted or not.
    for (int k = 0; k < kElementFigures; ++k) out->lines[k] = forms.ToLine35(rec.lines[k]);
    // An empty slot does not come out as zeros: with group 0 and a shift of 210 its x is stored as
    // -210, and From35 turns that back into 0.
    for (int k = 0; k < kElementFigures; ++k) out->circles[k] = forms.ToCircle35(rec.circles[k]);
}

void From35(const listcommon::OldForms& forms, const OPEN35& in, OPEN* rec) {
    std::memset(rec, 0, sizeof *rec);
    // Copies the text up to and with its zero, 3 bytes for "W1"; what lies behind the zero in the
    // file is dropped and stays 0. Without a zero, all 50 bytes are taken and the text has no
    // terminator.
    const void* end = std::memchr(in.text, 0, sizeof in.text);
    const size_t textBytes = end ? static_cast<const char*>(end) - in.text + 1 : sizeof in.text;
    std::memcpy(rec->param.text, in.text, textBytes);
    rec->param.sill = SillFrom35(in.sill);
    rec->param.base_point = in.base_point;
    rec->param.width = in.width;
    rec->param.offset = in.offset;
    GUIDE_SIDE& side = rec->frame[0];
    if (in.circle_count != 0) {
        for (int e = 0; e < 2; ++e) {
            side.arc.faces[e] = FrameArcFrom35(forms, in.frame.arc.faces[e]);
            side.arc.caps[e] = forms.FromLine35(in.frame.arc.caps[e]);
        }
    } else {
        for (int e = 0; e < 4; ++e) side.straight.lines[e] = forms.FromLine35(in.frame.lines[e]);
    }
    rec->line_count = in.line_count;
    rec->circle_count = in.circle_count;
    for (int k = 0; k < kElementFigures; ++k) rec->lines[k] = forms.FromLine35(in.lines[k]);
    for (int k = 0; k < kElementFigures; ++k) rec->circles[k] = forms.FromCircle35(in.circles[k]);
}

// Reads the count and `count` records of type Stored, converting each into
// `staged` with `convert`. False when the count does not fit the file or a
// record's figure counts do not fit the record.
template <typename Stored, typename Convert>
bool StageRecords(listcommon::SectionIn& in, std::vector<OPEN>* staged, Convert convert) {
    int32_t count = 0;
    // The count is held against the file before the resize, so a damaged count such as 0x7fffffff
    // fails here instead of asking for that much memory.
    if (!in.ReadInt32(&count) || !in.CountFits(count, sizeof(Stored))) return false;
    staged->resize(static_cast<size_t>(count));
    std::unique_ptr<Stored> stored(new Stored);
    for (OPEN& rec : *staged) {
        if (!in.ReadRecord(stored.get())) return false;
        // Must come before convert, whose loops run up to these counts.
        if (!CountsFit(stored->line_count, stored->circle_count)) return false;
        convert(*stored, &rec);
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int COpenwallList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    const listcommon::SectionLayout layout = listcommon::ReadLayout(listcommon::SectionFamily::kFixedRecords);
    // Such a version has no opening section to read, so the list is emptied and the file position
    // is left alone.
    if (layout == listcommon::SectionLayout::kNone) return FreeMemory();
    return listcommon::ReadRestoringPosition(file, [&] {
        switch (layout) {
            case listcommon::SectionLayout::k35:
                return Read_35_Zemformat(file);
            case listcommon::SectionLayout::k40:
                return Read_40_Zemformat(file);
            default:
                return Read_50_Zemformat(file);
        }
    });
}

int COpenwallList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    switch (listcommon::WriteLayout(listcommon::SectionFamily::kFixedRecords)) {
        case listcommon::SectionLayout::k35:
            return Write_35_Zemformat(file);
        case listcommon::SectionLayout::k40:
            return Write_40_Zemformat(file);
        case listcommon::SectionLayout::k50:
            return Write_50_Zemformat(file);
        default:
            // Writing nothing counts as success when the version has no layout for this section.
            return 1;
    }
}

// The openings stand right behind the walls, so the end of the wall section is their start, and
// the search for them runs through CWallList first.
ULONGLONG COpenwallList::SeekToTop(const char* path) {
    CWallList walls;
    return walls.SeekToEnd(path);
}

ULONGLONG COpenwallList::SeekToEnd(const char* path) {
    switch (listcommon::SeekLayout(listcommon::SectionFamily::kFixedRecords)) {
        case listcommon::SectionLayout::k35:
            return SeekToEnd_35(path);
        case listcommon::SectionLayout::k40:
            return SeekToEnd_40(path);
        case listcommon::SectionLayout::k50:
            return SeekToEnd_50(path);
        default:
            return 0;
    }
}

ULONGLONG COpenwallList::SeekToEnd_50(const char* path) {
    // With 2 records the section ends 4 + 2 * 12381 = 24766 bytes behind its start.
    return listcommon::FixedSectionEnd(path, SeekToTop(path), kRecord50Bytes);
}

ULONGLONG COpenwallList::SeekToEnd_40(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), sizeof(OPEN40));
}

ULONGLONG COpenwallList::SeekToEnd_35(const char* path) {
    return listcommon::FixedSectionEnd(path, SeekToTop(path), sizeof(OPEN35));
}

// ---------------------------------------------------------------- writing

bool COpenwallList::StoredCountsFit() const {
    // The writers call this before they put out the first byte, so a store that is refused leaves
    // no partial section. An empty list may have a null store.
    if (No < 0 || (No > 0 && data == nullptr)) return false;
    for (int32_t r = 0; r < No; ++r) {
        if (!CountsFit(data[r].line_count, data[r].circle_count)) return false;
    }
    return true;
}

int COpenwallList::Write_50_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    // The records go out as they lie in memory, ids included, so any change to the fields of OPEN
    // changes the 5.0 layout.
    out.Write(data, static_cast<size_t>(No) * sizeof(OPEN));
    out.Flush();
    return 1;
}

int COpenwallList::Write_40_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    std::unique_ptr<OPEN40> stored(new OPEN40);
    for (int32_t r = 0; r < No; ++r) {
        To40(forms, data[r], stored.get());
        out.WriteRecord(*stored);
    }
    out.Flush();
    return 1;
}

int COpenwallList::Write_35_Zemformat(CFile* file) {
    if (!StoredCountsFit()) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionOut out(file);
    out.WriteInt32(No);
    std::unique_ptr<OPEN35> stored(new OPEN35);
    for (int32_t r = 0; r < No; ++r) {
        To35(forms, data[r], stored.get());
        out.WriteRecord(*stored);
    }
    out.Flush();
    return 1;
}

// ---------------------------------------------------------------- reading

int COpenwallList::CommitRead(OPEN* records, long count) {
    OPEN* fresh = nullptr;
    long freshCapacity = 0;
    // Room for everything is taken first; if that fails, the old list is still whole.
    if (count > 0 && !listcommon::ReserveStore(fresh, 0, freshCapacity, count)) return 0;
    // Must come before the two assignments: it releases what data points to, and it sets No and
    // id_seed to 0 for the appends below.
    FreeMemory();
    data = fresh;
    no_block = freshCapacity;
    for (long r = 0; r < count; ++r) {
        // The counts were checked while staging and the room is there.
        if (!MakeOpenwall(&records[r])) {
            // A list that holds part of the file would pass for a full one, so it is emptied.
            FreeMemory();
            return 0;
        }
    }
    return 1;
}

int COpenwallList::Read_50_Zemformat(CFile* file) {
    listcommon::SectionIn in(file);
    std::vector<OPEN> staged;
    // The stored form is the record itself, so the conversion is a plain copy; the ids it brings
    // are replaced when CommitRead appends the records.
    if (!StageRecords<OPEN>(in, &staged, [](const OPEN& stored, OPEN* rec) { *rec = stored; })) return 0;
    in.Finish();
    return CommitRead(staged.data(), static_cast<long>(staged.size()));
}

int COpenwallList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionIn in(file);
    std::vector<OPEN> staged;
    // A failure here leaves the list untouched, since the records are still in staged.
    if (!StageRecords<OPEN40>(in, &staged,
                              [&](const OPEN40& stored, OPEN* rec) { From40(forms, stored, rec); })) {
        return 0;
    }
    in.Finish();
    return CommitRead(staged.data(), static_cast<long>(staged.size()));
}

int COpenwallList::Read_35_Zemformat(CFile* file) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    listcommon::SectionIn in(file);
    std::vector<OPEN> staged;
    if (!StageRecords<OPEN35>(in, &staged,
                              [&](const OPEN35& stored, OPEN* rec) { From35(forms, stored, rec); })) {
        return 0;
    }
    in.Finish();
    // For an empty section data() may be null; CommitRead reads no record then and just leaves the
    // list empty.
    return CommitRead(staged.data(), static_cast<long>(staged.size()));
}
