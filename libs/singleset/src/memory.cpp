// The store's static data, its capacities and its shared-memory section.
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"
#include "singleset/paged_section.h"
#include "singleset/sngmem.h"
#include "store_internal.h"

using namespace singleset_internal;

SNG_LST CSingleList::data;
int32_t CSingleList::P_SMAX = 0;
int32_t CSingleList::L_SMAX = 0;
int32_t CSingleList::C_SMAX = 0;
int32_t CSingleList::D_SMAX = 0;
int32_t CSingleList::W_SMAX = 0;
char CSingleList::Name[360];
char* CSingleList::PtrSNG = nullptr;
HANDLE CSingleList::SngMap = nullptr;
HANDLE CSingleList::SngFile = INVALID_HANDLE_VALUE;

namespace {

// The five capacities of the store, in kind order.
struct Capacities {
    int32_t records[kSingleKinds];
};

Capacities DefaultCapacities() {
    return {{sngmem::kDefaults[0], sngmem::kDefaults[1], sngmem::kDefaults[2], sngmem::kDefaults[3],
             sngmem::kDefaults[5]}};
}

bool AllValid(const Capacities& capacities) {
    for (int32_t records : capacities.records) {
        if (!sngmem::IsValidCapacity(records)) return false;
    }
    return true;
}

// The capacities of "DATA\sngmem.dat". A missing or short file, or one with
// a value the store cannot page (0, negative, not a multiple of 100, too
// large), gives the defaults: such a file was not written by the Options
// page and none of its values can be trusted.
Capacities ReadCapacityFile() {
    int32_t values[sngmem::kValues];
    if (!pagedsection::ReadCapacityValues("DATA\\sngmem.dat", values, sngmem::kValues)) {
        return DefaultCapacities();
    }
    Capacities read{};
    int kind = 0;
    for (int value = 0; value < sngmem::kValues; ++value) {
        if (value != sngmem::kCurveValue) read.records[kind++] = values[value];
    }
    return AllValid(read) ? read : DefaultCapacities();
}

void SetCapacities(const Capacities& capacities) {
    CSingleList::P_SMAX = capacities.records[kSinglePoints];
    CSingleList::L_SMAX = capacities.records[kSingleLines];
    CSingleList::C_SMAX = capacities.records[kSingleCircles];
    CSingleList::D_SMAX = capacities.records[kSingleEllipses];
    CSingleList::W_SMAX = capacities.records[kSingleTexts];
}

// The section size for the current capacity members; 0 when one of them
// cannot be paged.
int64_t SectionSize() {
    int64_t size = 0;
    for (int kind = 0; kind < kSingleKinds; ++kind) {
        if (!sngmem::IsValidCapacity(Capacity(kind))) return 0;
        size += static_cast<int64_t>(Capacity(kind)) * static_cast<int64_t>(RecordSize(kind));
    }
    return size;
}

bool UsableName(const char* name) {
    if (name == nullptr) return false;
    const size_t length = strnlen(name, sizeof CSingleList::Name);
    return length > 0 && length < sizeof CSingleList::Name;
}

// Creates the section Name of `size` bytes and maps all of it.
bool CreateAndMap(int64_t size) {
    HANDLE section = nullptr;
    char* view = nullptr;
    if (!pagedsection::CreateAndMap(CSingleList::Name, size, &section, &view)) return false;
    CSingleList::SngMap = section;
    CSingleList::SngFile = INVALID_HANDLE_VALUE;
    CSingleList::PtrSNG = view;
    ResetAreas();
    return true;
}

}  // namespace

CSingleList::CSingleList() = default;

CSingleList::~CSingleList() = default;

int CSingleList::SetDefaultSize() {
    SetCapacities(ReadCapacityFile());
    return 1;
}

int64_t CSingleList::GetBufferSize() {
    SetDefaultSize();
    return SectionSize();
}

int CSingleList::AllocateMemory(const char* name) {
    if (PtrSNG != nullptr || !UsableName(name)) return 0;
    const int64_t size = GetBufferSize();
    std::strcpy(Name, name);
    return CreateAndMap(size) ? 1 : 0;
}

int CSingleList::AllocateMemory(const char* name, int32_t points, int32_t lines, int32_t circles,
                                int32_t ellipses, int32_t texts) {
    if (PtrSNG != nullptr || !UsableName(name)) return 0;
    const Capacities given{{points, lines, circles, ellipses, texts}};
    SetCapacities(AllValid(given) ? given : DefaultCapacities());
    std::strcpy(Name, name);
    return CreateAndMap(SectionSize()) ? 1 : 0;
}

int CSingleList::FreeMemory() {
    if (PtrSNG != nullptr) UnmapViewOfFile(PtrSNG);
    if (SngMap != nullptr) CloseHandle(SngMap);
    SngMap = nullptr;
    DeleteWrkFile();
    PtrSNG = nullptr;
    return 1;
}

int CSingleList::DeleteWrkFile() {
    // "spln" is the suffix of a figure kind the store no longer keeps; its
    // file goes with the others.
    const char* const suffixes[] = {"ptdt", "line", "cirl", "daen", "spln", "word"};
    for (const char* suffix : suffixes) {
        std::string path;
        if (SpillPath(suffix, &path) && FileExists(path.c_str())) DeleteFile(path.c_str());
    }
    std::memset(&data, 0, sizeof data);
    ResetAreas();
    return 1;
}

int CSingleList::Connect(const char* name) {
    if (PtrSNG != nullptr || name == nullptr) return 0;
    const int64_t size = SectionSize();
    if (size <= 0) return 0;
    HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (section == nullptr) return 0;
    void* view = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, static_cast<size_t>(size));
    if (view == nullptr) {
        CloseHandle(section);
        return 0;
    }
    SngMap = section;
    PtrSNG = static_cast<char*>(view);
    ResetAreas();
    return 1;
}

int CSingleList::UnConnect() {
    if (PtrSNG == nullptr) return 0;
    UnmapViewOfFile(PtrSNG);
    if (SngMap != nullptr) CloseHandle(SngMap);
    SngMap = nullptr;
    PtrSNG = nullptr;
    return 1;
}

char* CSingleList::GetPointer() { return PtrSNG; }

int CSingleList::SetZeroPointer(POS* header) {
    if (header == nullptr) return 0;
    std::memset(header->page, 0, sizeof header->page);
    std::memset(header->window, 0, sizeof header->window);
    return 1;
}

int CSingleList::SetZeroPointer(P_DSP* header) {
    if (header == nullptr) return 0;
    std::memset(header->page, 0, sizeof header->page);
    std::memset(header->window, 0, sizeof header->window);
    return 1;
}
