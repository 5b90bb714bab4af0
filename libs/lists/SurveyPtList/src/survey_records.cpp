// The survey record as the civil store keeps it, and how a file keeps its
// surveys.
#include "survey_records.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "geomkit/texts.h"
#include "listcommon/service_pack.h"

namespace surveylist {

namespace {

// Each call of TheStore() makes a new Store over this one object, so whatever a store keeps here
// carries over from one call to the next.
listcommon::CivilStoreState<SURVEY> state;

// The figures of one kind in use in a block, within its slots.
int32_t InUse(uint8_t count, int32_t slots) { return listcommon::UsableCount(count, slots); }

// `next` runs on from one call to the following one, which keeps the ids consecutive across kinds
// and blocks. It moves only for slots in use.
template <typename Figure>
void NumberSlots(Figure* figures, uint8_t count, int32_t slots, int32_t* next) {
    for (int32_t k = 0; k < InUse(count, slots); ++k) {
        figures[k].header.id = *next;
        listcommon::SetKind(&figures[k], CSurveyPtList::kKindCode);
        *next = listcommon::WrapAdd(*next, 1);
    }
}

}  // namespace

// Only the high nibble counts: options 0x01 gives 1000, 0x11 gives 1. The low nibble has no effect
// here.
double UnitFactor(const SURVEY_HEAD& head) { return (head.options & 0xF0) == 0 ? 1000.0 : 1.0; }

// The test to make before indexing either array. A survey with no points passes even with null
// pointers.
bool IsSound(const SURVEY& s) {
    return s.head.point_count >= 0 && (s.head.point_count == 0 || (s.points != nullptr && s.figures != nullptr));
}

namespace {

// A zeroed array of `n` records. One of many megabytes is asked for in
// huge pages first (a hint the system may ignore), so that zeroing it takes
// one fault per 2 MiB instead of one per 4 KiB.
template <typename Record>
Record* ZeroedArray(int32_t n, bool huge) {
    const size_t bytes = sizeof(Record) * static_cast<size_t>(n);
    constexpr size_t kHugePage = size_t{2} << 20;
    // The limit is 4 MiB: with blocks of 1644 bytes, 2552 points reach it and 2551 do not. The
    // closing parentheses zero the small array.
    if (!huge || bytes < 2 * kHugePage) return new (std::nothrow) Record[static_cast<size_t>(n)]();
    // Without the parentheses nothing is zeroed yet, so the hint can be given before the memory is
    // first written.
    Record* array = new (std::nothrow) Record[static_cast<size_t>(n)];
    if (array == nullptr) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(array);
    // The hint covers only whole huge pages inside the array. A 5 MiB array starting at 3 MiB ends
    // at 8 MiB, so the range runs from 4 to 8 MiB.
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    std::memset(static_cast<void*>(array), 0, bytes);
    return array;
}

}  // namespace

bool NewArrays(int32_t n, SURVEY* s, bool huge) {
    s->points = nullptr;
    s->figures = nullptr;
    if (n <= 0) return true;
    PT_SRV* points = ZeroedArray<PT_SRV>(n, huge);
    SRV_FIG* figures = ZeroedArray<SRV_FIG>(n, huge);
    // One allocation may have succeeded, so both are released; delete[] on a null pointer does
    // nothing.
    if (points == nullptr || figures == nullptr) {
        delete[] points;
        delete[] figures;
        return false;
    }
    s->points = points;
    s->figures = figures;
    return true;
}

// Nulling the pointers makes a second release harmless. The point count stays, so a survey that
// had points is unsound until it gets new arrays or a count of 0.
void ReleaseArrays(SURVEY* s) {
    delete[] s->points;
    delete[] s->figures;
    s->points = nullptr;
    s->figures = nullptr;
}

// Copies no head. Pointers already in `to` are overwritten without being released, so it must not
// own arrays.
bool SurveyTraits::CopyArrays(const SURVEY& from, SURVEY* to) {
    const int32_t n = PointCount(from);
    if (!NewArrays(n, to)) return false;
    if (n > 0) {
        std::memcpy(to->points, from.points, sizeof(PT_SRV) * static_cast<size_t>(n));
        std::memcpy(to->figures, from.figures, sizeof(SRV_FIG) * static_cast<size_t>(n));
    }
    return true;
}

// Uses positions as stored, without the unit factor. Adding points changes the sum, which is why
// AddSrvPoint takes it before and after and passes both to Reseed.
int32_t SurveyTraits::Seed(const SURVEY& s) {
    int32_t seed = 0;
    if (!IsSound(s)) return seed;
    for (int32_t i = 0; i < PointCount(s); ++i) {
        const DPT p = s.points[i].position;
        seed = listcommon::WrapAdd(seed, cutup(p.x + p.y));
    }
    return seed;
}

// Counts exactly the slots that Number gives ids to, with the same limits; the two must change
// together.
int32_t SurveyTraits::FigureCount(const SURVEY& s) {
    int32_t count = 0;
    if (!IsSound(s)) return count;
    for (int32_t i = 0; i < PointCount(s); ++i) {
        const SRV_FIG& b = s.figures[i];
        count += InUse(b.point_count, kSurveyPoints) + InUse(b.line_count, kSurveyLines) +
                 InUse(b.circle_count, kSurveyCircles) + InUse(b.text_count, kSurveyTexts);
    }
    return count;
}

// With `first` 500 and two points and a text in block 0, the ids are 500, 501 and 502, and block 1
// goes on at 503. The head gets its id even when there are no figures.
void SurveyTraits::Number(SURVEY* s, int32_t first) {
    s->head.id = first;
    if (!IsSound(*s)) return;
    int32_t next = first;
    for (int32_t i = 0; i < PointCount(*s); ++i) {
        SRV_FIG& b = s->figures[i];
        NumberSlots(b.points, b.point_count, kSurveyPoints, &next);
        NumberSlots(b.lines, b.line_count, kSurveyLines, &next);
        NumberSlots(b.circles, b.circle_count, kSurveyCircles, &next);
        NumberSlots(b.texts, b.text_count, kSurveyTexts, &next);
    }
}

Store TheStore() { return Store(CSurveyPtList::data, CSurveyPtList::No, state); }

// ---------------------------------------------------------------- file forms

namespace {

// The first mark, offset by offset and at each offset in the order
// "ServicePack", "+ServicePack", "++ServicePack", "+++ServicePack"; only a
// mark that lies wholly within the bytes counts.
FileForm FormOfMarkArea(const char* bytes, size_t count) {
    static const char* const kMarks[] = {"ServicePack", "+ServicePack", "++ServicePack", "+++ServicePack"};
    static const FileForm kForms[] = {FileForm::kOld, FileForm::kShownPoints, FileForm::kCurrent,
                                      FileForm::kCurrent};
    for (size_t at = 0; at < count; ++at) {
        for (size_t m = 0; m < 4; ++m) {
            const size_t length = std::strlen(kMarks[m]);
            // Comparing at each offset keeps the marks apart: "++ServicePack" fails the first two
            // at its first plus sign and matches the third, before the shorter marks inside it are
            // reached.
            if (at + length <= count && std::memcmp(bytes + at, kMarks[m], length) == 0) return kForms[m];
        }
    }
    return FileForm::kAbsent;
}

}  // namespace

// Puts the file position back after reading from the start, so a caller can ask in the middle of a
// section. Only the bytes actually read are searched, which covers files shorter than the area.
FileForm FormOfFile(CFile* file) {
    char bytes[listcommon::kServicePackArea] = {};
    const ULONGLONG position = file->GetPosition();
    file->Seek(0, CFile::begin);
    const UINT got = file->Read(bytes, static_cast<UINT>(sizeof bytes));
    file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    return FormOfMarkArea(bytes, got);
}

bool FormOfPath(const char* path, FileForm* form) {
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    // A file error while reading becomes false, the same answer as for a file that does not open.
    try {
        *form = FormOfFile(&file);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace surveylist
