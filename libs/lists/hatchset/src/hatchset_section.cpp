// The hatching section of the drawing file: its readers and writers in the
// 3.5, 4.0 and 5.0 layouts. The records are taken apart by the same reading
// of the layout that the section walk follows (hatch_internal.h).
//
// Each layout is described by a Forms type: its head and figure records in
// the file and the conversions between them and memory. 5.0 records are the
// memory records; 4.0 positions are measured from the sheet centre and 3.5
// ones from the sheet centre with y downwards (listcommon/old_forms.h).
#include <cstring>
#include <type_traits>

#include "hatch_internal.h"
#include "hatchset/hatchset.h"
#include "listcommon/old_forms.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "records/old_figures.h"
#include "zeminfo/zeminfo.h"

#pragma pack(push, 1)

// The pattern head of a 3.5 record: the text in a field of 100 bytes.
struct HATCH_HEAD35 {
    int32_t pattern;
    int32_t option;
    char text[100];
    uint8_t parameters[56];  // memory +58 to +113
};
static_assert(sizeof(HATCH_HEAD35) == 164, "HATCH_HEAD35 is 164 bytes");

#pragma pack(pop)

namespace {

using hatchset::HatchSizes;
using hatchset::Part;
using listcommon::SectionIn;
using listcommon::SectionOut;

constexpr int32_t kLinedPointsPattern = 210;  // its 4.0 points are shown as dots
constexpr uint8_t kDotShape = kPointDot;
constexpr size_t kHeadParametersOffset = offsetof(HATCH_HEAD, reserved);
constexpr size_t kHeadParametersBytes = sizeof(HATCH_HEAD) - kHeadParametersOffset;
static_assert(kHeadParametersBytes == sizeof(HATCH_HEAD35::parameters), "the parameters fill both heads");

// ---------------------------------------------------------------- layouts

// An ellipse's geometry from one form into another, its centre through
// `move`; the tilt is the caller's, since 4.0 files are read without it.
template <typename In, typename Out, typename Move>
void CopyEllipse(const In& in, Out* out, Move move) {
    const DPT c = move(DPT{in.x, in.y});
    out->x = c.x;
    out->y = c.y;
    out->start = in.start;
    out->end = in.end;
    out->axis_x = in.axis_x;
    out->axis_y = in.axis_y;
}

struct Forms50 {
    using Point = PTDT;
    using Line = LINE;
    using Circle = CIRL;
    using Ellipse = DAEN;
    static constexpr const HatchSizes& kSizes = hatchset::kSizes50;

    bool ReadHead(SectionIn& in, HATCH_HEAD* head) const { return in.ReadRecord(head); }
    void WriteHead(SectionOut& out, const HATCH_HEAD& head) const { out.WriteRecord(head); }
    template <typename Figure>
    Figure From(const Figure& f) const {
        return f;
    }
    template <typename Figure>
    Figure To(const Figure& f) const {
        return f;
    }
    void Finish(HATCH*) const {}
};

struct Forms40 {
    using Point = PTDT40;
    using Line = LINE40;
    using Circle = CIRL40;
    using Ellipse = DAEN40;
    static constexpr const HatchSizes& kSizes = hatchset::kSizes40;

    Forms40() : forms(zem) {}
    mutable CZemInfo zem;
    listcommon::OldForms forms;

    // The option belongs to the commands of later versions: read as 0.
    bool ReadHead(SectionIn& in, HATCH_HEAD* head) const {
        if (!in.ReadRecord(head)) return false;
        head->option = 0;
        return true;
    }
    void WriteHead(SectionOut& out, const HATCH_HEAD& head) const { out.WriteRecord(head); }

    PTDT From(const PTDT40& p) const { return forms.FromPoint40(p); }
    LINE From(const LINE40& l) const { return forms.FromLine40(l); }
    CIRL From(const CIRL40& c) const { return forms.FromCircle40(c); }
    // The 4.0 tilt is not taken.
    DAEN From(const DAEN40& e) const {
        DAEN out{};
        zem.GetNewFigHeader(&e.header, &out.header);
        CopyEllipse(e, &out, [&](const DPT& p) { return forms.From40(p, out.header.group); });
        return out;
    }
    PTDT40 To(const PTDT& p) const { return forms.ToPoint40(p); }
    LINE40 To(const LINE& l) const { return forms.ToLine40(l); }
    CIRL40 To(const CIRL& c) const { return forms.ToCircle40(c); }
    DAEN40 To(const DAEN& e) const {
        DAEN40 out{};
        zem.GetOldFigHeader(&e.header, &out.header);
        CopyEllipse(e, &out, [&](const DPT& p) { return forms.To40(p, out.header.group); });
        out.tilt = e.tilt;
        return out;
    }
    void Finish(HATCH* h) const {
        if (h->head.pattern != kLinedPointsPattern) return;
        for (int32_t k = 0; k < h->point_count; ++k) h->points[k].header.line_kind = kDotShape;
    }
};

struct Forms35 {
    using Point = PTDT35;
    using Line = LINE35;
    using Circle = CIRL35;
    using Ellipse = DAEN35;
    static constexpr const HatchSizes& kSizes = hatchset::kSizes35;

    Forms35() : forms(zem) {}
    mutable CZemInfo zem;
    listcommon::OldForms forms;

    // The kind, the text cut to its field and the parameters; no option.
    bool ReadHead(SectionIn& in, HATCH_HEAD* head) const {
        HATCH_HEAD35 old;
        if (!in.ReadRecord(&old)) return false;
        head->pattern = old.pattern;
        head->option = 0;
        listcommon::CopyFieldText(head->text, sizeof head->text, old.text, sizeof old.text);
        std::memcpy(reinterpret_cast<uint8_t*>(head) + kHeadParametersOffset, old.parameters, kHeadParametersBytes);
        return true;
    }
    void WriteHead(SectionOut& out, const HATCH_HEAD& head) const {
        HATCH_HEAD35 old{};
        old.pattern = head.pattern;
        old.option = head.option;
        std::memcpy(old.text, head.text, sizeof head.text);
        std::memcpy(old.parameters, reinterpret_cast<const uint8_t*>(&head) + kHeadParametersOffset,
                    kHeadParametersBytes);
        out.WriteRecord(old);
    }

    // A 3.5 point holds half its symbol size.
    PTDT From(const PTDT35& p) const {
        PTDT out = forms.FromPoint35(p);
        out.size = p.size * 2;
        return out;
    }
    LINE From(const LINE35& l) const { return forms.FromLine35(l); }
    CIRL From(const CIRL35& c) const { return forms.FromCircle35(c); }
    DAEN From(const DAEN35& e) const {
        DAEN out{};
        zem.GetNewFigHeader(&e.header, &out.header);
        CopyEllipse(e, &out, [&](const DPT& p) { return forms.From35(p, out.header.group); });
        out.tilt = e.tilt;
        return out;
    }
    PTDT35 To(const PTDT& p) const {
        PTDT35 out = forms.ToPoint35(p);
        out.size = p.size / 2;
        return out;
    }
    LINE35 To(const LINE& l) const { return forms.ToLine35(l); }
    CIRL35 To(const CIRL& c) const { return forms.ToCircle35(c); }
    DAEN35 To(const DAEN& e) const {
        DAEN35 out{};
        zem.GetOldFigHeader(&e.header, &out.header);
        zem.SetLsize(out.header.line_kind, &out.lengths);
        CopyEllipse(e, &out, [&](const DPT& p) { return forms.To35(p, e.header.group); });
        out.tilt = e.tilt;
        return out;
    }
    // 3.5 points are dots.
    void Finish(HATCH* h) const {
        for (int32_t k = 0; k < h->point_count; ++k) h->points[k].header.line_kind = kDotShape;
    }
};

// ---------------------------------------------------------------- reading

// `n` figures of the file form `Stored` into a new array of `Figure`.
template <typename Stored, typename Figure, typename Forms>
bool ReadFigures(SectionIn& in, const Forms& forms, int32_t n, Figure** figures) {
    if (!hatchset::NewFigures<Figure>(n, nullptr, figures)) return false;
    if constexpr (std::is_same_v<Stored, Figure>) {
        return n == 0 || in.Read(*figures, sizeof(Figure) * static_cast<size_t>(n));
    } else {
        for (int32_t k = 0; k < n; ++k) {
            Stored stored;
            if (!in.ReadRecord(&stored)) return false;
            (*figures)[k] = forms.From(stored);
        }
        return true;
    }
}

// Takes one record of the section into a HATCH whose arrays it makes.
template <typename Forms>
class RecordReader {
public:
    RecordReader(const Forms& forms, HATCH* h) : forms_(forms), h_(h) {}

    bool Head(SectionIn& in) { return forms_.ReadHead(in, &h_->head) && in.ReadRecord(&h_->loops); }

    // The record is packed: each array is made in a local, then stored.
    bool Figures(SectionIn& in, Part part, int32_t n) {
        bool read = false;
        switch (part) {
        case Part::kBoundaryLines:
            h_->boundary_lines = Take<typename Forms::Line, LINE>(in, n, &read);
            h_->boundary_line_count = n;
            break;
        case Part::kBoundaryCircles:
            h_->boundary_circles = Take<typename Forms::Circle, CIRL>(in, n, &read);
            h_->boundary_circle_count = n;
            break;
        case Part::kPoints:
            h_->points = Take<typename Forms::Point, PTDT>(in, n, &read);
            h_->point_count = n;
            break;
        case Part::kLines:
            h_->lines = Take<typename Forms::Line, LINE>(in, n, &read);
            h_->line_count = n;
            break;
        case Part::kCircles:
            h_->circles = Take<typename Forms::Circle, CIRL>(in, n, &read);
            h_->circle_count = n;
            break;
        case Part::kEllipses:
            h_->ellipses = Take<typename Forms::Ellipse, DAEN>(in, n, &read);
            h_->ellipse_count = n;
            break;
        }
        return read;
    }

private:
    // The array read (null for none); `read` tells whether all of it was.
    template <typename Stored, typename Figure>
    Figure* Take(SectionIn& in, int32_t n, bool* read) {
        Figure* figures = nullptr;
        *read = ReadFigures<Stored>(in, forms_, n, &figures);
        return figures;
    }

    const Forms& forms_;
    HATCH* h_;
};

// The hatchings a reader has taken apart; their arrays are released unless
// the list takes them over.
using StagedHatchings = listcommon::StagedOwners<HATCH, hatchset::ReleaseArrays>;

// Reads the whole section; hatchings without a boundary figure or without
// a pattern figure are read over and not kept.
template <typename Forms>
bool ReadHatchings(SectionIn& in, const Forms& forms, StagedHatchings* staged) {
    int32_t count = 0;
    if (!hatchset::ReadHatchingCount(in, Forms::kSizes, &count)) return false;
    // The count is checked against the bytes left, so room for it is bounded
    // by the file; growing by doubling instead would hold the old and the
    // new array at once, the largest transient of a large drawing's read.
    staged->Reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        HATCH h{};
        RecordReader<Forms> reader(forms, &h);
        const bool read = hatchset::ReadHatchingRecord(in, Forms::kSizes, reader);
        if (!read || !hatchset::IsFiled(h)) {
            hatchset::ReleaseArrays(&h);
            if (!read) return false;
            continue;
        }
        forms.Finish(&h);
        staged->Keep(h);
    }
    return true;
}

// ---------------------------------------------------------------- writing

template <typename Figure, typename Forms>
void WriteFigures(SectionOut& out, const Forms& forms, const Figure* figures, int32_t n) {
    if (n <= 0) return;
    using Stored = decltype(forms.To(figures[0]));
    if constexpr (std::is_same_v<Stored, Figure>) {
        out.Write(figures, sizeof(Figure) * static_cast<size_t>(n));
    } else {
        for (int32_t k = 0; k < n; ++k) out.WriteRecord(forms.To(figures[k]));
    }
}

template <typename Forms>
void WriteHatching(SectionOut& out, const Forms& forms, const HATCH& h) {
    forms.WriteHead(out, h.head);
    out.WriteRecord(h.loops);
    out.WriteInt32(h.boundary_line_count);
    out.WriteInt32(h.boundary_circle_count);
    WriteFigures(out, forms, h.boundary_lines, h.boundary_line_count);
    WriteFigures(out, forms, h.boundary_circles, h.boundary_circle_count);
    out.WriteInt32(h.point_count);
    out.WriteInt32(h.line_count);
    out.WriteInt32(h.circle_count);
    out.WriteInt32(h.ellipse_count);
    WriteFigures(out, forms, h.points, h.point_count);
    WriteFigures(out, forms, h.lines, h.line_count);
    WriteFigures(out, forms, h.circles, h.circle_count);
    WriteFigures(out, forms, h.ellipses, h.ellipse_count);
}

// The count of the hatchings the file keeps, then those hatchings. False,
// nothing written, when a hatching's counts and arrays do not agree.
template <typename Forms>
bool WriteHatchings(CFile* f, const Forms& forms, const HATCH* records, long count) {
    int32_t kept = 0;
    for (long i = 0; i < count; ++i) {
        if (!hatchset::IsSound(records[i])) return false;
        kept += hatchset::IsFiled(records[i]) ? 1 : 0;
    }
    SectionOut out(f);
    out.WriteInt32(kept);
    for (long i = 0; i < count; ++i) {
        if (hatchset::IsFiled(records[i])) WriteHatching(out, forms, records[i]);
    }
    out.Flush();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- members

namespace {

// Runs `read` on the section at the file's position; on a refusal (or a
// failing file) the position goes back to the section's start.
template <typename Forms, typename InstallFn>
int ReadSectionWith(CFile* f, InstallFn install) {
    return listcommon::ReadRestoringPosition(f, [&]() {
        const Forms forms;
        StagedHatchings staged;
        SectionIn in(f);
        if (!ReadHatchings(in, forms, &staged)) return 0;
        in.Finish();
        if (!install(staged.Records(), staged.Size())) return 0;
        staged.HandOver();
        return 1;
    });
}

template <typename Forms>
int WriteSectionWith(CFile* f, const HATCH* records, long count) {
    try {
        const Forms forms;
        return WriteHatchings(f, forms, records, count) ? 1 : 0;
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace

int CHatchingList::ReadZemformat(CFile* f) {
    if (f == nullptr) return 0;
    const listcommon::SectionLayout layout = listcommon::ReadLayout(listcommon::SectionFamily::kFixedRecords);
    if (!listcommon::HasFixedSection(layout)) return FreeMemory();
    return listcommon::CallForLayout(layout, *this, f, 0, &CHatchingList::Read_35_Zemformat,
                                     &CHatchingList::Read_40_Zemformat, &CHatchingList::Read_50_Zemformat);
}

int CHatchingList::WriteZemformat(CFile* f) {
    if (f == nullptr) return 0;
    const listcommon::SectionLayout layout = listcommon::WriteLayout(listcommon::SectionFamily::kFixedRecords);
    if (!listcommon::HasFixedSection(layout)) return 1;
    if (No < 0) return 0;
    return listcommon::CallForLayout(layout, *this, f, 0, &CHatchingList::Write_35_Zemformat,
                                     &CHatchingList::Write_40_Zemformat, &CHatchingList::Write_50_Zemformat);
}

int CHatchingList::Read_35_Zemformat(CFile* f) { return ReadSectionWith<Forms35>(f, Install); }

int CHatchingList::Read_40_Zemformat(CFile* f) { return ReadSectionWith<Forms40>(f, Install); }

int CHatchingList::Read_50_Zemformat(CFile* f) { return ReadSectionWith<Forms50>(f, Install); }

int CHatchingList::Write_35_Zemformat(CFile* f) { return WriteSectionWith<Forms35>(f, data, Count()); }

int CHatchingList::Write_40_Zemformat(CFile* f) { return WriteSectionWith<Forms40>(f, data, Count()); }

int CHatchingList::Write_50_Zemformat(CFile* f) { return WriteSectionWith<Forms50>(f, data, Count()); }
