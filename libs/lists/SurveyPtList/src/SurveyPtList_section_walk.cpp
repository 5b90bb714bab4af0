// The section walk of the survey list: where the survey section of a drawing
// file on disk starts and ends, without reading the drawing.
#include <cstring>

#include "IsoLineList/IsoLineList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/section_io.h"
#include "platform/file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr size_t kMarkArea = 100;  // the marks lie within the file's first bytes

// How a 5.0 file keeps its surveys, by the service-pack mark it carries.
enum class SurveyForm { kAbsent, kOld, kCurrent };

// The first mark found, offset by offset and at each offset in the order
// "ServicePack", "+ServicePack", "++ServicePack", "+++ServicePack"; only a
// mark that lies wholly within the bytes counts.
SurveyForm FormOfMarkArea(const char* bytes, size_t count) {
    static const char* const kMarks[] = {"ServicePack", "+ServicePack", "++ServicePack", "+++ServicePack"};
    for (size_t at = 0; at < count; ++at) {
        for (size_t m = 0; m < 4; ++m) {
            const size_t length = std::strlen(kMarks[m]);
            if (at + length > count || std::memcmp(bytes + at, kMarks[m], length) != 0) continue;
            return m == 0 ? SurveyForm::kOld : SurveyForm::kCurrent;
        }
    }
    return SurveyForm::kAbsent;
}

// The form of the file at `path`; false when it cannot be read.
bool FormOfFile(const char* path, SurveyForm* form) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    char bytes[kMarkArea] = {};
    const UINT got = file.Read(bytes, static_cast<UINT>(kMarkArea));
    *form = FormOfMarkArea(bytes, got);
    return true;
}

struct SurveyLayout {
    uint64_t headBytes;
    uint64_t countAt;     // of the point count inside the head
    uint64_t pointBytes;  // per point: its entry, and its figure block where the form has one
};

constexpr SurveyLayout kCurrentLayout{61, 57, 91 + 1644};
constexpr SurveyLayout kOldLayout{308, 304, 91};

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
    if (start == 0 || path == nullptr) return 0;
    try {
        SurveyForm form = SurveyForm::kAbsent;
        if (!FormOfFile(path, &form)) return 0;
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        // Without a mark the readers leave the section out: it takes no bytes.
        if (form == SurveyForm::kAbsent) return start;
        const uint64_t remaining = walk.In().Remaining();
        if (!WalkSurveys(walk.In(), form == SurveyForm::kOld ? kOldLayout : kCurrentLayout)) return 0;
        return start + (remaining - walk.In().Remaining());
    } catch (const CFileException&) {
        return 0;
    }
}
