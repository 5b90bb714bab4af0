// The survey section of a 5.0 drawing file: the current layout, read and
// written, and the old layout of files marked "ServicePack" alone, read
// only, whose figures are built from the entries on reading.
//
// A block's figure counts beyond its slots, a negative count, a count the
// file cannot hold or a section cut short refuse the whole section. Names
// and texts from a file are ended within their fields.
#include <cstring>

#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/civil_list.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "survey_records.h"

namespace {

using listcommon::SectionIn;
using surveylist::FileForm;
using surveylist::PointCount;

using StagedSurveys = listcommon::StagedOwners<SURVEY, surveylist::ReleaseArrays>;

bool BlockFits(const SRV_FIG& b) {
    return b.point_count <= kSurveyPoints && b.line_count <= kSurveyLines && b.circle_count <= kSurveyCircles &&
           b.text_count <= kSurveyTexts;
}

// An entry as read: its name ended within the field, every point shown
// when the file's form asks for it.
void TakeEntry(PT_SRV* entry, bool shownOnly) {
    listcommon::CopyFieldText(entry->name, sizeof entry->name, entry->name, sizeof entry->name);
    if (shownOnly) entry->display = 0;
}

// Reads the arrays of `n` entries (and blocks, when the layout has them)
// into `s`; false for a count the file cannot hold, a damaged block, or
// when memory cannot be had.
bool ReadPoints(SectionIn& in, int32_t n, bool withBlocks, bool shownOnly, SURVEY* s) {
    const uint64_t pointBytes = sizeof(PT_SRV) + (withBlocks ? sizeof(SRV_FIG) : 0);
    if (!in.CountFits(n, pointBytes) || !surveylist::NewArrays(n, s)) return false;
    for (int32_t k = 0; k < n; ++k) {
        if (!in.ReadRecord(&s->points[k])) return false;
        TakeEntry(&s->points[k], shownOnly);
        if (!withBlocks) continue;
        SRV_FIG& block = s->figures[k];
        if (!in.ReadRecord(&block) || !BlockFits(block)) return false;
        for (S_WORD& text : block.texts) {
            listcommon::CopyFieldText(text.text, sizeof text.text, text.text, sizeof text.text);
        }
    }
    return true;
}

bool ReadCurrent(SectionIn& in, bool shownOnly, SURVEY* s) {
    if (!in.ReadRecord(&s->head)) return false;
    const int32_t n = s->head.point_count;
    s->head.point_count = 0;  // until its arrays are there
    if (!ReadPoints(in, n, true, shownOnly, s)) return false;
    s->head.point_count = n;
    return true;
}

bool ReadOld(SectionIn& in, SURVEY* s) {
    surveylist::OldSurveyHead old;
    if (!in.ReadRecord(&old)) return false;
    SURVEY_HEAD& head = s->head;
    head.id = old.id;
    head.options = old.names_shown != 0 ? 0x11 : 0x10;
    head.text_group = head.figure_group = old.group;
    head.text_layer = head.figure_layer = old.layer;
    head.text_colour = head.figure_colour = old.colour;
    head.text_font = old.font;
    head.char_width = old.char_width;
    head.char_height = old.char_height;
    head.symbol_size = old.symbol_size;
    if (!ReadPoints(in, old.point_count, false, true, s)) return false;
    head.point_count = old.point_count;
    CSurveyPtList().Extend(s);
    return true;
}

// Reads the section of the file's form into staged surveys and hands them
// to the store when the whole section was good.
int ReadSurveys(CFile* file, FileForm form) {
    SectionIn in(file);
    const bool old = form == FileForm::kOld;
    int32_t count = 0;
    if (!in.ReadInt32(&count) ||
        !in.CountFits(count, old ? sizeof(surveylist::OldSurveyHead) : sizeof(SURVEY_HEAD))) {
        return 0;
    }
    // Grown as surveys are read rather than reserved from the count: the
    // count of a damaged file takes no memory before its bytes run out.
    StagedSurveys staged;
    for (int32_t i = 0; i < count; ++i) {
        SURVEY* s = staged.Add();
        if (!(old ? ReadOld(in, s) : ReadCurrent(in, form == FileForm::kShownPoints, s))) return 0;
    }
    in.Finish();
    if (!surveylist::TheStore().Install(staged.Records(), staged.Size())) return 0;
    staged.HandOver();
    return 1;
}

// A block as it is written: its counts within its slots.
SRV_FIG WrittenBlock(const SRV_FIG& b) {
    SRV_FIG out = b;
    out.point_count = static_cast<uint8_t>(listcommon::UsableCount(b.point_count, kSurveyPoints));
    out.line_count = static_cast<uint8_t>(listcommon::UsableCount(b.line_count, kSurveyLines));
    out.circle_count = static_cast<uint8_t>(listcommon::UsableCount(b.circle_count, kSurveyCircles));
    out.text_count = static_cast<uint8_t>(listcommon::UsableCount(b.text_count, kSurveyTexts));
    return out;
}

}  // namespace

int CSurveyPtList::ReadZemformat(CFile* f) {
    FileForm form = FileForm::kAbsent;
    return listcommon::ReadCivilSection(
        f, [this] { FreeMemory(); },
        [&form](CFile* file) {
            form = surveylist::FormOfFile(file);
            return form != FileForm::kAbsent;
        },
        [&] { return ReadSurveys(f, form); });
}

int CSurveyPtList::WriteZemformat(CFile* f) {
    if (!listcommon::TagHasCivilSections()) return 1;
    surveylist::Store store = surveylist::TheStore();
    if (f == nullptr || !store.AllSound()) return 0;
    const long count = store.Count();
    try {
        listcommon::SectionOut out(f);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) {
            const SURVEY& s = data[i];
            out.WriteRecord(s.head);
            for (int32_t k = 0; k < PointCount(s); ++k) {
                out.WriteRecord(s.points[k]);
                out.WriteRecord(WrittenBlock(s.figures[k]));
            }
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}
