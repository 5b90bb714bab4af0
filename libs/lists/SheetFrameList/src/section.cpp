// The frame section of the drawing file: a 5.0 section that exists only in
// drawings carrying a service-pack mark, and the walk that finds its end.
#include <cstring>

#include "CrossList/CrossList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "listcommon/attached_lists.h"
#include "listcommon/section_io.h"
#include "listcommon/service_pack.h"
#include "listcommon/store.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kRecordBytes = sizeof(PAPER_FRAME);

bool TagHasSection() { return std::strcmp(CZemInfo::version, kTag50) == 0; }

// Any of the service-pack marks brings the frame section.
bool FileHasServicePackMark(CFile* file) {
    return listcommon::FileServicePackMark(file) != listcommon::ServicePack::kNone;
}

bool FileHasServicePackMark(const char* path) {
    return listcommon::PathServicePackMark(path) != listcommon::ServicePack::kNone;
}

bool CountsFit(const PAPER_FRAME& f) {
    return listcommon::CountFits(f.line_count, kFrameLines) && listcommon::CountFits(f.text_count, kFrameTexts);
}

// Takes the section apart: the count, the first record into `first` (when
// the count is not 0) and the rest passed over. False for a negative count,
// one the file cannot hold or a first record whose counts do not fit.
bool ReadFrames(listcommon::SectionIn& in, PAPER_FRAME* first, int32_t* count) {
    if (!in.ReadInt32(count) || !in.CountFits(*count, kRecordBytes)) return false;
    if (*count == 0) return true;
    if (!in.ReadRecord(first) || !CountsFit(*first)) return false;
    return in.Skip(kRecordBytes * static_cast<uint64_t>(*count - 1));
}

}  // namespace

// The cross-section section comes just before this one.
ULONGLONG CSheetFrameList::SeekToTop(const char* path) {
    CCrossList sections;
    return sections.SeekToEnd(path);
}

ULONGLONG CSheetFrameList::SeekToEnd(const char* path) { return TagHasSection() ? SeekToEnd_50(path) : 0; }

ULONGLONG CSheetFrameList::SeekToEnd_50(const char* path) { return SectionEnd(path, SeekToTop(path)); }

ULONGLONG CSheetFrameList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr || !TagHasSection() || !FileHasServicePackMark(path)) return 0;
    return listcommon::FixedSectionEnd(path, start, kRecordBytes);
}

int CSheetFrameList::ReadZemformat(CFile* f) {
    if (f == nullptr) return 0;
    if (!TagHasSection()) return FreeMemory();
    return Read_50_Zemformat(f);
}

int CSheetFrameList::WriteZemformat(CFile* f) {
    if (f == nullptr) return 0;
    if (!TagHasSection()) return 1;
    return Write_50_Zemformat(f);
}

int CSheetFrameList::Read_50_Zemformat(CFile* f) {
    ULONGLONG start = 0;
    try {
        start = f->GetPosition();
        // A drawing without mark has no frame section: nothing is read and
        // the container goes on with the next section where this one would be.
        if (!FileHasServicePackMark(f)) return FreeMemory();
        listcommon::SectionIn in(f);
        PAPER_FRAME first;
        std::memset(&first, 0, sizeof first);
        int32_t count = 0;
        if (ReadFrames(in, &first, &count)) {
            // The frame read takes the place of the one held, in its block.
            const int32_t held = No;
            No = 0;
            if (count == 0 || MakePframe(&first) == 1) {
                in.Finish();
                return 1;
            }
            No = held;
        }
    } catch (const CFileException&) {
    }
    listcommon::ReturnTo(f, start);
    return 0;
}

int CSheetFrameList::Write_50_Zemformat(CFile* f) {
    const long count = Count();
    if (No < 0 || (No > 0 && count == 0) || (count == 1 && !CountsFit(*data))) return 0;
    try {
        listcommon::SectionOut out(f);
        out.WriteInt32(static_cast<int32_t>(count));
        if (count == 1) out.WriteRecord(*data);
        out.Flush();
        return 1;
    } catch (const CFileException&) {
        return 0;
    }
}
