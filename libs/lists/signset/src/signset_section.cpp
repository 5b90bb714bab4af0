// The sign section of the drawing file: the 3.5, 4.0 and 5.0 layouts and
// the dispatch on the version tag.
//
// 5.0 stores SIGN as it is in memory. 4.0 keeps the first 520 bytes of the
// parameters, 5 line slots and the figures in their 4.0 forms, positions
// relative to the sheet centre. 3.5 keeps the parameters whole, 5 line
// slots, the figures in their 3.5 forms (y counted downwards) and texts in
// slots of 201 bytes (3.53, 3.54: no spacing, no font) or 301 bytes (3.55,
// 3.56: spacing in single precision, the font number's low byte); a text
// read from either keeps at most 19 bytes of whole characters and no slant.
//
// Readers take the section apart into a staged array and replace the list
// only when every record was whole and its counts fit the layout's slots,
// so a damaged section leaves the list and the file position as they were.
// Writers check every sign before the first byte goes out.
#include <cstring>

#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "listcommon/text_forms.h"
#include "platform/ui.h"
#include "sign_internal.h"
#include "signset/signset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::OldForms;
using listcommon::SectionFamily;
using listcommon::SectionLayout;

// The four corners of a text moved by `move`.
template <typename Text, typename Move>
void MoveCorners(Text* text, Move move) {
    for (DPT* corner : {&text->c1, &text->c2, &text->c3, &text->c4}) *corner = move(*corner);
}

// The corners of an old text slot, which keeps them as an array.
template <typename Old>
void CornersToOld(const TEXT& text, Old* out) {
    out->corner[0] = text.c1;
    out->corner[1] = text.c2;
    out->corner[2] = text.c3;
    out->corner[3] = text.c4;
}

template <typename Old>
void CornersFromOld(const Old& in, TEXT* text) {
    text->c1 = in.corner[0];
    text->c2 = in.corner[1];
    text->c3 = in.corner[2];
    text->c4 = in.corner[3];
}

// A sign's counts as an old layout keeps them: at most 5 lines.
SGN_NO OldCounts(const SGN_NO& counts) {
    SGN_NO out = counts;
    if (out.line_count > signset::kOldLines) out.line_count = signset::kOldLines;
    return out;
}

// ---------------------------------------------------------------- 4.0

// The 4.0 text keeps the text field as memory holds it.
TEXT40 ToText40(const TEXT& text, CZemInfo& zem, const OldForms& forms) {
    TEXT40 out = listcommon::TextTo40(zem, forms, text);
    std::memcpy(out.text, text.text, sizeof out.text);
    return out;
}

SIGN40_REC ToRecord40(const SIGN& sign, CZemInfo& zem, const OldForms& forms) {
    SIGN40_REC out;
    std::memset(&out, 0, sizeof out);
    std::memcpy(out.param, &sign.param, sizeof out.param);
    out.counts = OldCounts(sign.counts);
    const SGN_NO n = out.counts;
    for (int32_t k = 0; k < n.line_count; ++k) out.lines[k] = forms.ToLine40(sign.lines[k]);
    for (int32_t k = 0; k < n.circle_count; ++k) out.circles[k] = forms.ToCircle40(sign.circles[k]);
    for (int32_t k = 0; k < n.text_count; ++k) out.texts[k] = ToText40(sign.texts[k], zem, forms);
    return out;
}

bool FromRecord40(const SIGN40_REC& in, CZemInfo& zem, const OldForms& forms, SIGN* sign) {
    const SGN_NO n = in.counts;
    if (!signset::CountsFit(n, signset::kOldLines)) return false;
    std::memset(sign, 0, sizeof *sign);
    std::memcpy(&sign->param, in.param, sizeof in.param);
    sign->counts = n;
    for (int32_t k = 0; k < n.line_count; ++k) sign->lines[k] = forms.FromLine40(in.lines[k]);
    for (int32_t k = 0; k < n.circle_count; ++k) sign->circles[k] = forms.FromCircle40(in.circles[k]);
    for (int32_t k = 0; k < n.text_count; ++k) sign->texts[k] = listcommon::TextFrom40(zem, forms, in.texts[k]);
    return true;
}

// ---------------------------------------------------------------- 3.5

WORD355 ToText35(const TEXT& text, CZemInfo& zem, const OldForms& forms) {
    WORD355 out;
    std::memset(&out, 0, sizeof out);
    zem.GetOldWrdHeader(&text.header, &out.header);
    CornersToOld(text, &out);
    const int group = text.header.group;
    for (DPT& corner : out.corner) corner = forms.To35(corner, group);
    out.height = text.height;
    out.width = text.width;
    out.angle = text.angle;
    listcommon::CopyFieldText(out.text, sizeof out.text, text.text, sizeof text.text);
    out.spacing = static_cast<float>(text.spacing);
    out.font = static_cast<uint8_t>(text.header.font & 0xFF);
    return out;
}

// What only the 301-byte slot keeps: the spacing and the font number.
void TakeSlotExtras(const WORD351&, TEXT*) {}
void TakeSlotExtras(const WORD355& in, TEXT* text) {
    text->spacing = in.spacing;
    text->header.font = in.font;
}

template <typename Old>
TEXT FromText35(const Old& in, CZemInfo& zem, const OldForms& forms) {
    TEXT text{};
    zem.GetNewWrdHeader(&in.header, &text.header);
    CornersFromOld(in, &text);
    const int group = text.header.group;
    MoveCorners(&text, [&](const DPT& p) { return forms.From35(p, group); });
    text.height = in.height;
    text.width = in.width;
    text.angle = in.angle;
    listcommon::CopyFieldText(text.text, sizeof text.text, in.text, sizeof in.text);
    TakeSlotExtras(in, &text);
    return text;
}

// All five slots of each kind, whatever the counts say.
SIGN355_REC ToRecord35(const SIGN& sign, CZemInfo& zem, const OldForms& forms) {
    SIGN355_REC out;
    std::memset(&out, 0, sizeof out);
    out.param = sign.param;
    out.counts = OldCounts(sign.counts);
    for (int k = 0; k < signset::kOldLines; ++k) out.lines[k] = forms.ToLine35(sign.lines[k]);
    for (int k = 0; k < kSignCircles; ++k) out.circles[k] = forms.ToCircle35(sign.circles[k]);
    for (int k = 0; k < kSignTexts; ++k) out.texts[k] = ToText35(sign.texts[k], zem, forms);
    return out;
}

template <typename Text>
bool FromRecord35(const SIGN35_REC<Text>& in, CZemInfo& zem, const OldForms& forms, SIGN* sign) {
    const SGN_NO n = in.counts;
    if (!signset::CountsFit(n, signset::kOldLines)) return false;
    std::memset(sign, 0, sizeof *sign);
    sign->param = in.param;
    sign->counts = n;
    for (int32_t k = 0; k < n.line_count; ++k) sign->lines[k] = forms.FromLine35(in.lines[k]);
    for (int32_t k = 0; k < n.circle_count; ++k) sign->circles[k] = forms.FromCircle35(in.circles[k]);
    for (int32_t k = 0; k < n.text_count; ++k) sign->texts[k] = FromText35(in.texts[k], zem, forms);
    return true;
}

// ---------------------------------------------------------------- 5.0

bool Take50(const SIGN& in, SIGN* sign) {
    const SGN_NO n = in.counts;
    if (!signset::CountsFit(n)) return false;
    signset::StoreSign(in.param, n, in.lines, in.circles, in.texts, sign);
    return true;
}

// ---------------------------------------------------------------- shared

// Reads a section of `Stored` records that `from` turns into signs.
template <typename Stored, typename From, typename Commit>
int ReadSigns(CFile* file, From from, Commit commit) {
    return listcommon::ReadRestoringPosition(file, [&] {
        return listcommon::ReadStagedSection<SIGN, Stored>(file, from, commit);
    });
}

template <typename Stored, typename Commit>
int ReadOld(CFile* file, Commit commit, bool (*from)(const Stored&, CZemInfo&, const OldForms&, SIGN*)) {
    CZemInfo zem;
    const OldForms forms(zem);
    return ReadSigns<Stored>(file, [&](const Stored& in, SIGN* sign) { return from(in, zem, forms, sign); },
                             commit);
}

// Every sign's counts lie within its record: the list can be written.
bool AllWritable(const SIGN* signs, int32_t count) {
    if (count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!signset::CountsFit(signs[i].counts)) return false;
    }
    return true;
}

bool AnyBeyondOldLines(const SIGN* signs, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (signs[i].counts.line_count > signset::kOldLines) return true;
    }
    return false;
}

// Writes every sign in the form `convert` gives; 0, nothing written, when
// a sign cannot be written or the file fails.
template <typename Convert>
int WriteSigns(CFile* file, const SIGN* signs, int32_t count, Convert convert) {
    if (!AllWritable(signs, count)) return 0;
    try {
        return listcommon::WriteKeptSection(file, signs, count, [](const SIGN&) { return true; }, convert);
    } catch (const CFileException&) {
        return 0;
    }
}

// An old layout keeps 5 lines of a sign: the rest are dropped, and the
// user hears it once per save.
template <typename Stored>
int WriteOld(CFile* file, const SIGN* signs, int32_t count, Stored (*to)(const SIGN&, CZemInfo&, const OldForms&)) {
    if (!AllWritable(signs, count)) return 0;
    CZemInfo zem;
    const OldForms forms(zem);
    if (AnyBeyondOldLines(signs, count)) MessageBeep(MB_ICONWARNING);
    return WriteSigns(file, signs, count, [&](const SIGN& sign) { return to(sign, zem, forms); });
}

bool ShortTextSlots(const char* tag) { return std::strcmp(tag, kTag353) == 0 || std::strcmp(tag, kTag354) == 0; }

}  // namespace

// ---------------------------------------------------------------- dispatch

int CSignList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    const SectionLayout layout = listcommon::ReadLayout(SectionFamily::kFixedRecords);
    if (!listcommon::HasFixedSection(layout)) return FreeMemory();
    return listcommon::CallForLayout(layout, *this, file, 0, &CSignList::Read_35_Zemformat,
                                     &CSignList::Read_40_Zemformat, &CSignList::Read_50_Zemformat);
}

int CSignList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    return listcommon::CallForLayout(listcommon::WriteLayout(SectionFamily::kFixedRecords), *this, file, 1,
                                     &CSignList::Write_35_Zemformat, &CSignList::Write_40_Zemformat,
                                     &CSignList::Write_50_Zemformat);
}

// ---------------------------------------------------------------- readers

int CSignList::Read_50_Zemformat(CFile* file) { return ReadSigns<SIGN>(file, Take50, CommitRead); }

int CSignList::Read_40_Zemformat(CFile* file) { return ReadOld<SIGN40_REC>(file, CommitRead, FromRecord40); }

int CSignList::Read_35_Zemformat(CFile* file) {
    if (ShortTextSlots(CZemInfo::version)) {
        return ReadOld<SIGN353_REC>(file, CommitRead, FromRecord35<WORD351>);
    }
    return ReadOld<SIGN355_REC>(file, CommitRead, FromRecord35<WORD355>);
}

// ---------------------------------------------------------------- writers

int CSignList::Write_50_Zemformat(CFile* file) {
    return WriteSigns(file, data, static_cast<int32_t>(No < 0 ? No : Used()),
                      [](const SIGN& sign) -> const SIGN& { return sign; });
}

int CSignList::Write_40_Zemformat(CFile* file) {
    return WriteOld(file, data, static_cast<int32_t>(No < 0 ? No : Used()), ToRecord40);
}

int CSignList::Write_35_Zemformat(CFile* file) {
    return WriteOld(file, data, static_cast<int32_t>(No < 0 ? No : Used()), ToRecord35);
}
