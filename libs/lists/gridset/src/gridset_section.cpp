// The grid section of the drawing file: an int32 grid count and that many
// records, in the layout of the version being read or written.
//
// 5.0 stores STREET as it is in memory. 4.0 and 3.x store the figures in
// their old forms with positions relative to the centre of the sheet (see
// listcommon/old_forms.h); their losses: 4.0 keeps groups as a byte and no
// text style flags or font; 3.x also keeps no parameter group, no thousands
// separator and no text slant, the 3.5 text spacing only in single precision
// and its font as a byte, 3.4 neither. The grid's origin moves with the
// group stored with its line slot 0.
//
// Reading keeps the figures as stored, numbering them 0, 1, 2 ... within
// each kind and marking them as grid figures. A section is read whole into
// records of its own before the list changes: a count beyond the 5 grids,
// figure counts beyond the 200 slots of a kind, pitch counts beyond the 100
// of a direction, or a section cut short refuse it and leave the list as
// it was and the file at the section's start.
#include <cstring>
#include <memory>

#include "grid_internal.h"
#include "gridset/gridset.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "platform/sjis.h"
#include "section_layout.h"
#include "zeminfo/zeminfo.h"

using listcommon::OldForms;
using listcommon::SectionFamily;
using listcommon::SectionIn;
using listcommon::SectionLayout;
using listcommon::SectionOut;

namespace {

// ---------------------------------------------------------------- texts

// A stored text field as a zero-ended text of at most 19 bytes of whole
// characters, the rest of `out` zero-filled. The field need not hold its
// zero.
template <size_t N>
void TakeText(const char (&field)[N], char (&out)[kTextItemBytes]) {
    char text[N + 1] = {};
    std::memcpy(text, field, N);
    CopyTextField(out, sizeof out, text);
}

// A TEXT's own text up to its zero into a wider file field.
template <size_t N>
void PutText(const char (&text)[kTextItemBytes], char (&field)[N]) {
    static_assert(N >= kTextItemBytes, "file text fields hold a grid text");
    char bounded[kTextItemBytes + 1] = {};
    std::memcpy(bounded, text, kTextItemBytes);
    CopyTextField(field, N, bounded);
}

// ---------------------------------------------------------------- checks

bool CountsFit(int32_t points, int32_t lines, int32_t circles, int32_t texts) {
    return listcommon::CountFits(points, kStreetFigures) &&
           listcommon::CountFits(lines, kStreetFigures) &&
           listcommon::CountFits(circles, kStreetFigures) &&
           listcommon::CountFits(texts, kStreetFigures);
}

bool PitchCountsFit(int32_t x, int32_t y) {
    return listcommon::CountFits(x, kStreetMaxPitches) &&
           listcommon::CountFits(y, kStreetMaxPitches);
}

// Ids 0, 1, 2 ... within each kind, and the grid's owner code.
void NumberAsRead(STREET* grid) {
    for (int32_t k = 0; k < grid->point_count; ++k) {
        grid->points[k].header.id = k;
        grid->points[k].header.flag = gridset::kGridOwner;
    }
    for (int32_t k = 0; k < grid->line_count; ++k) {
        grid->lines[k].header.id = k;
        grid->lines[k].header.flag = gridset::kGridOwner;
    }
    for (int32_t k = 0; k < grid->circle_count; ++k) {
        grid->circles[k].header.id = k;
        grid->circles[k].header.flag = gridset::kGridOwner;
    }
    for (int32_t k = 0; k < grid->text_count; ++k) {
        grid->texts[k].header.id = k;
        grid->texts[k].header.kind = gridset::kGridOwner;
    }
}

// The fields the old parameter records share with B_STREET, in either
// direction.
template <typename From, typename To>
void CopyPitchBlocks(const From& from, To* to) {
    to->angle = from.angle;
    to->mark_radius = from.mark_radius;
    to->pitch_line_offset = from.pitch_line_offset;
    to->overall_line_offset = from.overall_line_offset;
    to->x_pitch_count = from.x_pitch_count;
    to->x_side = from.x_side;
    to->y_pitch_count = from.y_pitch_count;
    to->y_side = from.y_side;
    for (int i = 0; i < kStreetMaxPitches; ++i) {
        to->x_pitches[i] = from.x_pitches[i];
        to->y_pitches[i] = from.y_pitches[i];
    }
}

// The corners and measures that memory and the 3.x text forms share, each
// corner through `move`: no spacing and no slant.
template <typename In, typename Out, typename Move>
void CopyText3xPlacement(const In& in, Out* out, Move move) {
    out->c1 = move(in.c1);
    out->c2 = move(in.c2);
    out->c3 = move(in.c3);
    out->c4 = move(in.c4);
    out->height = in.height;
    out->width = in.width;
    out->angle = in.angle;
}

// ---------------------------------------------------------------- 4.0

// A grid text keeps no style flags and no font in 4.0 files: they are
// written 0 and not read.
TEXT40 ToText40(const TEXT& text, const OldForms& forms) {
    TEXT40 out{};
    out.header.id = text.header.id;
    out.header.kind = text.header.kind;
    out.header.group = static_cast<uint8_t>(text.header.group);
    out.header.layer = text.header.layer;
    out.header.colour = text.header.colour;
    const int group = out.header.group;
    listcommon::CopyTextPlacement(text, &out, [&](const DPT& p) { return forms.To40(p, group); });
    PutText(text.text, out.text);
    return out;
}

TEXT FromText40(const TEXT40& stored, const OldForms& forms) {
    TEXT text{};
    text.header.group = stored.header.group;
    text.header.layer = stored.header.layer;
    text.header.colour = stored.header.colour;
    const int group = text.header.group;
    listcommon::CopyTextPlacement(stored, &text, [&](const DPT& p) { return forms.From40(p, group); });
    TakeText(stored.text, text.text);
    return text;
}

void ToRecord40(const STREET& grid, const OldForms& forms, STREET40* rec) {
    rec->point_count = grid.point_count;
    rec->line_count = grid.line_count;
    rec->circle_count = grid.circle_count;
    rec->text_count = grid.text_count;
    for (int32_t k = 0; k < gridset::UsedSlots(grid.point_count); ++k) {
        rec->points[k] = forms.ToPoint40(grid.points[k]);
    }
    for (int32_t k = 0; k < gridset::UsedSlots(grid.line_count); ++k) {
        rec->lines[k] = forms.ToLine40(grid.lines[k]);
    }
    for (int32_t k = 0; k < gridset::UsedSlots(grid.circle_count); ++k) {
        rec->circles[k] = forms.ToCircle40(grid.circles[k]);
    }
    for (int32_t k = 0; k < gridset::UsedSlots(grid.text_count); ++k) {
        rec->texts[k] = ToText40(grid.texts[k], forms);
    }
    const B_STREET& param = grid.param;
    STREET_PARAM40& out = rec->param;
    out.group = static_cast<uint8_t>(param.group);
    out.layer = param.layer;
    out.colour = param.colour;
    out.origin = forms.To40(param.origin, rec->lines[0].header.group);
    CopyPitchBlocks(param, &out);
    out.thousands_separator = param.thousands_separator;
}

bool FromRecord40(const STREET40& rec, const OldForms& forms, STREET* grid) {
    if (!CountsFit(rec.point_count, rec.line_count, rec.circle_count, rec.text_count) ||
        !PitchCountsFit(rec.param.x_pitch_count, rec.param.y_pitch_count)) {
        return false;
    }
    grid->point_count = rec.point_count;
    grid->line_count = rec.line_count;
    grid->circle_count = rec.circle_count;
    grid->text_count = rec.text_count;
    for (int32_t k = 0; k < rec.point_count; ++k) {
        grid->points[k] = forms.FromPoint40(rec.points[k]);
        grid->points[k].header.line_kind = kPointDot;
    }
    for (int32_t k = 0; k < rec.line_count; ++k) grid->lines[k] = forms.FromLine40(rec.lines[k]);
    for (int32_t k = 0; k < rec.circle_count; ++k) {
        grid->circles[k] = forms.FromCircle40(rec.circles[k]);
    }
    for (int32_t k = 0; k < rec.text_count; ++k) grid->texts[k] = FromText40(rec.texts[k], forms);
    const STREET_PARAM40& in = rec.param;
    B_STREET& param = grid->param;
    param.group = in.group;
    param.layer = static_cast<int16_t>(in.layer);
    param.colour = in.colour;
    param.origin = forms.From40(in.origin, rec.lines[0].header.group);
    CopyPitchBlocks(in, &param);
    param.thousands_separator = in.thousands_separator;
    NumberAsRead(grid);
    return true;
}

// ---------------------------------------------------------------- 3.x

// The 3.5 and 3.4 text forms differ in their text field and in whether
// they keep the spacing and the font (3.4 is only read).
void PutTextTail(const TEXT& text, TEXT35* out) {
    out->text[sizeof out->text - 1] = 0;
    out->spacing = static_cast<float>(text.spacing);
    out->font = static_cast<uint8_t>(text.header.font);
}
void TakeTextTail(const TEXT35& stored, TEXT* text) {
    text->spacing = stored.spacing;
    text->header.font = stored.font;
}
void TakeTextTail(const TEXT34&, TEXT*) {}

template <typename Text>
Text ToText3x(const TEXT& text, const OldForms& forms, CZemInfo& zem) {
    Text out{};
    zem.GetOldWrdHeader(&text.header, &out.header);
    const int group = text.header.group;
    CopyText3xPlacement(text, &out, [&](const DPT& p) { return forms.To35(p, group); });
    PutText(text.text, out.text);
    PutTextTail(text, &out);
    return out;
}

template <typename Text>
TEXT FromText3x(const Text& stored, const OldForms& forms, CZemInfo& zem) {
    TEXT text{};
    zem.GetNewWrdHeader(&stored.header, &text.header);
    const int group = text.header.group;
    CopyText3xPlacement(stored, &text, [&](const DPT& p) { return forms.From35(p, group); });
    TakeText(stored.text, text.text);
    TakeTextTail(stored, &text);
    return text;
}

// 3.5 stores half the symbol size of a point, 3.4 the size itself.
constexpr double kStoredPointSize35 = 0.5;

template <typename Text>
void ToRecord3x(const STREET& grid, const OldForms& forms, CZemInfo& zem, STREET3X<Text>* rec) {
    rec->point_count = grid.point_count;
    rec->line_count = grid.line_count;
    rec->circle_count = grid.circle_count;
    rec->text_count = grid.text_count;
    for (int32_t k = 0; k < gridset::UsedSlots(grid.point_count); ++k) {
        rec->points[k] = forms.ToPoint35(grid.points[k]);
        rec->points[k].size = grid.points[k].size * kStoredPointSize35;
    }
    for (int32_t k = 0; k < gridset::UsedSlots(grid.line_count); ++k) {
        rec->lines[k] = forms.ToLine35(grid.lines[k]);
    }
    for (int32_t k = 0; k < gridset::UsedSlots(grid.circle_count); ++k) {
        rec->circles[k] = forms.ToCircle35(grid.circles[k]);
    }
    for (int32_t k = 0; k < gridset::UsedSlots(grid.text_count); ++k) {
        rec->texts[k] = ToText3x<Text>(grid.texts[k], forms, zem);
    }
    const B_STREET& param = grid.param;
    STREET_PARAM35& out = rec->param;
    out.layer = param.layer;
    out.colour = param.colour;
    out.origin = forms.To35(param.origin, rec->lines[0].header.group);
    CopyPitchBlocks(param, &out);
}

template <typename Text>
bool FromRecord3x(const STREET3X<Text>& rec, const OldForms& forms, CZemInfo& zem,
                  double pointSizeFactor, STREET* grid) {
    if (!CountsFit(rec.point_count, rec.line_count, rec.circle_count, rec.text_count) ||
        !PitchCountsFit(rec.param.x_pitch_count, rec.param.y_pitch_count)) {
        return false;
    }
    grid->point_count = rec.point_count;
    grid->line_count = rec.line_count;
    grid->circle_count = rec.circle_count;
    grid->text_count = rec.text_count;
    for (int32_t k = 0; k < rec.point_count; ++k) {
        PTDT& point = grid->points[k];
        point = forms.FromPoint35(rec.points[k]);
        point.header.line_kind = kPointDot;
        point.size = rec.points[k].size * pointSizeFactor;
    }
    for (int32_t k = 0; k < rec.line_count; ++k) grid->lines[k] = forms.FromLine35(rec.lines[k]);
    for (int32_t k = 0; k < rec.circle_count; ++k) {
        grid->circles[k] = forms.FromCircle35(rec.circles[k]);
    }
    for (int32_t k = 0; k < rec.text_count; ++k) {
        grid->texts[k] = FromText3x(rec.texts[k], forms, zem);
    }
    const STREET_PARAM35& in = rec.param;
    B_STREET& param = grid->param;
    param.layer = static_cast<int16_t>(in.layer);
    param.colour = in.colour;
    param.origin = forms.From35(in.origin, rec.lines[0].header.group);
    CopyPitchBlocks(in, &param);
    NumberAsRead(grid);
    return true;
}

// ---------------------------------------------------------------- 5.0

// The memory image as read; its texts are cut to end within their field.
bool FromRecord50(const STREET& rec, STREET* grid) {
    if (!CountsFit(rec.point_count, rec.line_count, rec.circle_count, rec.text_count) ||
        !PitchCountsFit(rec.param.x_pitch_count, rec.param.y_pitch_count)) {
        return false;
    }
    *grid = rec;
    for (int32_t k = 0; k < grid->text_count; ++k) {
        char(&text)[kTextItemBytes] = grid->texts[k].text;
        if (std::memchr(text, 0, sizeof text) == nullptr) TakeText(rec.texts[k].text, text);
    }
    NumberAsRead(grid);
    return true;
}

// ---------------------------------------------------------------- sections

bool StoreIsWritable() { return CStreetList::No >= 0 && CStreetList::No <= kStreetCapacity; }

// Writes the count and, for each grid, the record `fill` makes of it.
template <typename Record, typename Fill>
int WriteGrids(CFile* file, Fill fill) {
    if (file == nullptr || !StoreIsWritable()) return 0;
    SectionOut out(file);
    out.WriteInt32(CStreetList::No);
    auto rec = std::make_unique<Record>();
    for (int32_t g = 0; g < CStreetList::No; ++g) {
        *rec = Record{};
        fill(CStreetList::data[g], rec.get());
        out.WriteRecord(*rec);
    }
    out.Flush();
    return 1;
}

// Reads the count and the records, converting each with `convert` into a
// staging store, and replaces the list only when all of them were sound.
// A refused section leaves the file at its start, where the next list of
// the chain would go on, not where the reader's look-ahead stopped.
template <typename Record, typename Convert>
int ReadGrids(CFile* file, Convert convert) {
    if (file == nullptr) return 0;
    return listcommon::ReadRestoringPosition(file, [&] {
        SectionIn in(file);
        int32_t count = 0;
        if (!in.ReadInt32(&count) || !listcommon::CountFits(count, kStreetCapacity) ||
            !in.CountFits(count, sizeof(Record))) {
            return 0;
        }
        auto staged = std::make_unique<STREET[]>(kStreetCapacity);
        auto rec = std::make_unique<Record>();
        for (int32_t g = 0; g < count; ++g) {
            if (!in.ReadRecord(rec.get()) || !convert(*rec, &staged[g])) return 0;
        }
        in.Finish();
        for (int32_t g = 0; g < count; ++g) CStreetList::data[g] = staged[g];
        CStreetList::No = count;
        return 1;
    });
}

}  // namespace

int CStreetList::WriteZemformat(CFile* file) {
    switch (listcommon::WriteLayout(SectionFamily::kGrid)) {
        case SectionLayout::k50:
            return Write_50_Zemformat(file);
        case SectionLayout::k40:
            return Write_40_Zemformat(file);
        case SectionLayout::k35:
            return Write_35_Zemformat(file);
        default:
            return 1;  // this version has no grid section to write
    }
}

int CStreetList::ReadZemformat(CFile* file) {
    switch (listcommon::ReadLayout(SectionFamily::kGrid)) {
        case SectionLayout::k50:
            return Read_50_Zemformat(file);
        case SectionLayout::k40:
            return Read_40_Zemformat(file);
        case SectionLayout::k35:
            return Read_35_Zemformat(file);
        case SectionLayout::k34:
            return Read_34_Zemformat(file);
        default:
            return FreeMemory();  // a drawing of this version has no grids
    }
}

int CStreetList::Write_50_Zemformat(CFile* file) {
    return WriteGrids<STREET>(file, [](const STREET& grid, STREET* rec) { *rec = grid; });
}

int CStreetList::Write_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const OldForms forms(zem);
    return WriteGrids<STREET40>(
        file, [&](const STREET& grid, STREET40* rec) { ToRecord40(grid, forms, rec); });
}

int CStreetList::Write_35_Zemformat(CFile* file) {
    CZemInfo zem;
    const OldForms forms(zem);
    return WriteGrids<STREET35>(
        file, [&](const STREET& grid, STREET35* rec) { ToRecord3x(grid, forms, zem, rec); });
}

int CStreetList::Read_50_Zemformat(CFile* file) { return ReadGrids<STREET>(file, FromRecord50); }

int CStreetList::Read_40_Zemformat(CFile* file) {
    CZemInfo zem;
    const OldForms forms(zem);
    return ReadGrids<STREET40>(
        file, [&](const STREET40& rec, STREET* grid) { return FromRecord40(rec, forms, grid); });
}

int CStreetList::Read_35_Zemformat(CFile* file) {
    CZemInfo zem;
    const OldForms forms(zem);
    return ReadGrids<STREET35>(file, [&](const STREET35& rec, STREET* grid) {
        return FromRecord3x(rec, forms, zem, 1 / kStoredPointSize35, grid);
    });
}

int CStreetList::Read_34_Zemformat(CFile* file) {
    CZemInfo zem;
    const OldForms forms(zem);
    return ReadGrids<STREET34>(file, [&](const STREET34& rec, STREET* grid) {
        return FromRecord3x(rec, forms, zem, 1.0, grid);
    });
}
