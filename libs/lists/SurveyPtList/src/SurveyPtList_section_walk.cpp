// The section walk of the survey list: where the survey section of a drawing
// file on disk starts and ends, without reading the drawing. The walk
// follows the layout that the file's mark gives, as the reader does.
#include <cstddef>
#include <cstring>

#include "IsoLineList/IsoLineList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/section_io.h"
#include "listcommon/walked_section.h"
#include "survey_records.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using surveylist::FileForm;

struct SurveyLayout {
    uint64_t headBytes;
    uint64_t countAt;     // of the point count inside the head
    uint64_t pointBytes;  // per point: its entry, and its figure block where the form has one
};

constexpr SurveyLayout kCurrentLayout{sizeof(SURVEY_HEAD), offsetof(SURVEY_HEAD, point_count),
                                      sizeof(PT_SRV) + sizeof(SRV_FIG)};
constexpr SurveyLayout kOldLayout{sizeof(surveylist::OldSurveyHead), offsetof(surveylist::OldSurveyHead, point_count),
                                  sizeof(PT_SRV)};

// Follows the surveys of a section from its count; false when a count is
// negative or the section would pass the end of the file.
bool WalkSurveys(listcommon::SectionIn& in, const SurveyLayout& layout) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, layout.headBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t points = 0;
        if (!in.Skip(layout.countAt) || !in.ReadInt32(&points)) return false;
        if (!in.Skip(layout.headBytes - layout.countAt - sizeof points)) return false;
        if (!in.CountFits(points, layout.pointBytes)) return false;
        if (!in.Skip(static_cast<uint64_t>(points) * layout.pointBytes)) return false;
    }
    return true;
}

}  // namespace

ULONGLONG CSurveyPtList::SeekToTop(const char* path) {
    CIsoLineList contours;
    return contours.SeekToEnd(path);
}

ULONGLONG CSurveyPtList::SeekToEnd(const char* path) {
    if (std::strcmp(CZemInfo::version, kTag50) != 0) return 0;
    return SectionEnd(path, SeekToTop(path));
}

ULONGLONG CSurveyPtList::SectionEnd(const char* path, ULONGLONG start) {
    FileForm form = FileForm::kAbsent;
    if (start == 0 || !surveylist::FormOfPath(path, &form)) return 0;
    return listcommon::WalkedSectionEnd(path, start, [form](listcommon::SectionIn& in) {
        // Without a mark the readers leave the section out: it takes no bytes.
        if (form == FileForm::kAbsent) return true;
        return WalkSurveys(in, form == FileForm::kOld ? kOldLayout : kCurrentLayout);
    });
}
