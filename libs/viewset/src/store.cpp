// The display list's static data, its capacities and its shared-memory
// section.
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"
#include "kept_pieces.h"
#include "single_copy.h"
#include "singleset/paged_section.h"
#include "store_internal.h"
#include "viewset/dspmem.h"

using namespace viewset_internal;

// Sizes the display list's eight record areas, maps them as one named section and tears them down
// again. Capacities come first, from the capacity file, the caller or the defaults, since the
// section's size is computed from them. Both AllocateMemory forms then store the name and map the
// section, while SetPointer adopts memory that is already mapped. PtrDSP is the shared state that
// tells whether a list is in place: allocation and adoption refuse while it is set, and FreeMemory
// clears it.
DSP_LST CDisplayList::data;
SGN_NAVI CDisplayList::sgn_navi;
VIRFIG CDisplayList::virfig;
int16_t CDisplayList::N_zoom = 0;
int16_t CDisplayList::R_CROSS = 0;
int CDisplayList::ext_zoom = 0;
int32_t CDisplayList::P_DMAX = 0;
int32_t CDisplayList::L_DMAX = 0;
int32_t CDisplayList::C_DMAX = 0;
int32_t CDisplayList::D_DMAX = 0;
int32_t CDisplayList::W_DMAX = 0;
int32_t CDisplayList::G_DMAX = 0;
int32_t CDisplayList::B_DMAX = 0;
int32_t CDisplayList::S_DMAX = 0;
HANDLE CDisplayList::DspFile = INVALID_HANDLE_VALUE;
HANDLE CDisplayList::DspMap = nullptr;
char CDisplayList::Name[360];
char* CDisplayList::PtrDSP = nullptr;

// Returns a reference, so SetCapacities writes the static members through it. A kind that matches
// no case, not just the spline kind, lands on S_DMAX.
int32_t& DisplayStoreAccess::Capacity(int kind) {
    switch (kind) {
        case kDspPoints:
            return CDisplayList::P_DMAX;
        case kDspLines:
            return CDisplayList::L_DMAX;
        case kDspCircles:
            return CDisplayList::C_DMAX;
        case kDspEllipses:
            return CDisplayList::D_DMAX;
        case kDspTexts:
            return CDisplayList::W_DMAX;
        case kDspPolygons:
            return CDisplayList::G_DMAX;
        case kDspBitmaps:
            return CDisplayList::B_DMAX;
        default:
            return CDisplayList::S_DMAX;
    }
}

namespace {

// The eight capacities in the file's order.
struct FileValues {
    int32_t values[dspmem::kValues];
};

// The copy takes its length from the destination, so kDefaults must hold at least kValues 32-bit
// values.
FileValues DefaultValues() {
    FileValues defaults{};
    std::memcpy(defaults.values, dspmem::kDefaults, sizeof defaults.values);
    return defaults;
}

bool AllValid(const FileValues& read) {
    for (int32_t value : read.values) {
        if (!dspmem::IsValidCapacity(value)) return false;
    }
    return true;
}

// The capacities of "DATA\dspmem.dat". A missing or short file, or one with
// a value the display list cannot page, gives the defaults: such a file was
// not written by the Options page and none of its values can be trusted.
FileValues ReadCapacityFile() {
    FileValues read{};
    if (!pagedsection::ReadCapacityValues("DATA\\dspmem.dat", read.values, dspmem::kValues)) {
        return DefaultValues();
    }
    return AllValid(read) ? read : DefaultValues();
}

// kFileValueOfKind translates each display kind to its position among the file's values, as the
// two orders need not agree.
void SetCapacities(const FileValues& file) {
    for (int kind = 0; kind < kDspKinds; ++kind) {
        DisplayStoreAccess::Capacity(kind) = file.values[dspmem::kFileValueOfKind[kind]];
    }
}

// A length equal to kNameBytes means no terminator was found within the limit. Refusing it leaves
// room for the terminator in the later strcpy.
bool UsableName(const char* name) {
    if (name == nullptr) return false;
    const size_t length = strnlen(name, DisplayStoreAccess::kNameBytes);
    return length > 0 && length < DisplayStoreAccess::kNameBytes;
}

// Creates the section Name of `size` bytes and maps all of it.
bool CreateAndMap(int64_t size) {
    HANDLE section = nullptr;
    char* view = nullptr;
    if (!pagedsection::CreateAndMap(DisplayStoreAccess::Name(), size, &section, &view))
        return false;
    // The shared members change only once mapping has succeeded, so a failed attempt leaves them
    // as they were.
    DisplayStoreAccess::Map() = section;
    DisplayStoreAccess::File() = INVALID_HANDLE_VALUE;
    DisplayStoreAccess::SetView(view);
    ResetRegions();
    return true;
}

int Allocated(bool mapped) {
    if (mapped) return 1;
    Fail();
    return 0;
}

}  // namespace

CDisplayList::CDisplayList() = default;

CDisplayList::~CDisplayList() = default;

// Gives 0 as soon as one capacity is invalid. The products are formed in 64 bits, so large
// capacities do not overflow a 32-bit int.
int64_t CDisplayList::SectionSize() {
    int64_t size = 0;
    for (int kind = 0; kind < kDspKinds; ++kind) {
        if (!dspmem::IsValidCapacity(Capacity(kind))) return 0;
        size += static_cast<int64_t>(Capacity(kind)) * static_cast<int64_t>(RecordSize(kind));
    }
    return size;
}

int CDisplayList::SetDefaultSize() {
    SetCapacities(ReadCapacityFile());
    return 1;
}

// Not a plain query: it reloads the capacities from the file, replacing any that were set
// explicitly.
int64_t CDisplayList::GetBufferSize() {
    SetDefaultSize();
    return SectionSize();
}

int CDisplayList::AllocateMemory(const char* name) {
    if (PtrDSP != nullptr || !UsableName(name)) return Allocated(false);
    const int64_t size = GetBufferSize();
    // Must precede CreateAndMap, which takes the section's name from the store and not from an
    // argument.
    std::strcpy(Name, name);
    return Allocated(CreateAndMap(size));
}

int CDisplayList::AllocateMemory(const char* name, int p, int l, int c, int d, int s, int w, int g,
                                 int b) {
    if (PtrDSP != nullptr || !UsableName(name)) return Allocated(false);
    const FileValues given{{p, l, c, d, s, w, g, b}};
    // One invalid argument replaces all eight with the defaults, and the call can still return 1.
    SetCapacities(AllValid(given) ? given : DefaultValues());
    std::strcpy(Name, name);
    return Allocated(CreateAndMap(SectionSize()));
}

int CDisplayList::FreeMemory() {
    // Without a section handle the view came through SetPointer, so it is forgotten here but not
    // unmapped.
    if (PtrDSP != nullptr && DspMap != nullptr) UnmapViewOfFile(PtrDSP);
    if (DspMap != nullptr) CloseHandle(DspMap);
    DspMap = nullptr;
    DspFile = INVALID_HANDLE_VALUE;
    DeleteWrkFile();
    PtrDSP = nullptr;
    return 1;
}

int CDisplayList::DeleteWrkFile() {
    // The records go with the files: a write that failed no longer matters.
    SettleRegions();
    // One string serves every path in turn; a path that cannot be built or a file that does not
    // exist is passed over.
    std::string path;
    if (HomePath("TEMP\\reg_dsp.dat", &path) && FileExists(path.c_str())) DeleteFile(path.c_str());
    for (int kind = 0; kind < kDspKinds; ++kind) {
        if (SpillPath(SpillSuffix(kind), &path) && FileExists(path.c_str())) {
            DeleteFile(path.c_str());
        }
    }
    std::memset(&data, 0, sizeof data);
    ResetRegions();
    ReleaseKept();
    DropSingleCopies();
    return 1;
}

char* CDisplayList::GetPointer() { return PtrDSP; }

// Takes no section handle and leaves the capacities alone, so they must already match the layout
// of the memory passed in.
int CDisplayList::SetPointer(char* p) {
    if (p == nullptr || PtrDSP != nullptr) return 0;
    PtrDSP = p;
    ResetRegions();
    return 1;
}

int CDisplayList::DisplayFailed() { return HasFailed() ? 1 : 0; }

void CDisplayList::ClearDisplayFailed() { ClearFailed(); }
