// The section of the single figures: capacities, layout, creation and
// attachment, and the clearing operations.
#include <cstring>
#include <string>

#include "platform/file.h"
#include "platform/home.h"
#include "singleset/paged_section.h"
#include "work_internal.h"

namespace workset_internal {

const char* const kSuffix[kWorkKinds] = {"ptdt", "line", "cirl", "daen", "word"};
const size_t kRecordSize[kWorkKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                        sizeof(S_WORD)};

void DeleteHomeFile(const char* relative) {
    std::string path;
    if (HomePath(relative, &path)) DeleteFile(path.c_str());
}

}  // namespace workset_internal

namespace {

using workset_internal::DeleteHomeFile;
using workset_internal::kSuffix;

// The attached program's areas start at this alignment behind the
// creator's, so that both can be mapped from an offset.
constexpr int64_t kAreaAlignment = 65536;

int64_t AlignedAreas(int64_t bytes) {
    return (bytes + kAreaAlignment - 1) / kAreaAlignment * kAreaAlignment;
}

bool UsableCapacity(long n) { return n > 0 && n % kWorkPageRecords == 0 && n <= 1000000; }

}  // namespace

WRK_LST CWorkList::data;
char CWorkList::Name[360];
long CWorkList::P_WMAX = 0;
long CWorkList::L_WMAX = 0;
long CWorkList::C_WMAX = 0;
long CWorkList::D_WMAX = 0;
long CWorkList::W_WMAX = 0;
char* CWorkList::PtrWRK = nullptr;
HANDLE CWorkList::WrkMap = nullptr;
HANDLE CWorkList::WrkFile = INVALID_HANDLE_VALUE;

CWorkList::CWorkList() = default;
CWorkList::~CWorkList() = default;

int CWorkList::SetDefaultSize() {
    if (P_WMAX == 0) P_WMAX = 1000;
    if (L_WMAX == 0) L_WMAX = 4000;
    if (C_WMAX == 0) C_WMAX = 4000;
    if (D_WMAX == 0) D_WMAX = 1000;
    if (W_WMAX == 0) W_WMAX = 1000;
    return 1;
}

int64_t CWorkList::GetBufferSize() {
    SetDefaultSize();
    const long caps[kWorkKinds] = {P_WMAX, L_WMAX, C_WMAX, D_WMAX, W_WMAX};
    int64_t bytes = 0;
    for (int k = 0; k < kWorkKinds; ++k) {
        bytes +=
            static_cast<int64_t>(caps[k]) * static_cast<int64_t>(workset_internal::kRecordSize[k]);
    }
    return bytes;
}

bool CWorkList::KindOf(int kind, PageKind* out) {
    if (PtrWRK == nullptr || kind < 0 || kind >= kWorkKinds) return false;
    const long caps[kWorkKinds] = {P_WMAX, L_WMAX, C_WMAX, D_WMAX, W_WMAX};
    char* const buffers[kWorkKinds] = {
        reinterpret_cast<char*>(data.ptdt), reinterpret_cast<char*>(data.line),
        reinterpret_cast<char*>(data.cirl), reinterpret_cast<char*>(data.daen),
        reinterpret_cast<char*>(data.word)};
    int64_t start = 0;
    for (int k = 0; k < kind; ++k) {
        start +=
            static_cast<int64_t>(caps[k]) * static_cast<int64_t>(workset_internal::kRecordSize[k]);
    }
    out->area = PtrWRK + start;
    out->size = workset_internal::kRecordSize[kind];
    out->capacity = caps[kind];
    out->buffer = buffers[kind];
    out->kind = kind;
    return Name[0] != '\0';
}

const std::string& CWorkList::PageKind::Spill() const {
    if (!spill_formed_) {
        spill_formed_ = true;
        if (!pagedsection::SpillPath(Name, workset_internal::kSuffix[kind], &spill_)) spill_.clear();
    }
    return spill_;
}

int CWorkList::AllocateMemory(const char* name) {
    if (PtrWRK != nullptr || name == nullptr || name[0] == '\0' ||
        std::strlen(name) >= sizeof(Name)) {
        return 0;
    }
    const int64_t areas = AlignedAreas(GetBufferSize());
    HANDLE section = nullptr;
    char* view = nullptr;
    // Room for the attached program's areas behind the creator's.
    if (!pagedsection::CreateAndMap(name, 2 * areas, &section, &view)) return 0;
    std::strcpy(Name, name);
    WrkMap = section;
    WrkFile = INVALID_HANDLE_VALUE;
    PtrWRK = view;
    return 1;
}

int CWorkList::AllocateMemory(const char* name, int p, int l, int c, int d, int w) {
    if (PtrWRK != nullptr) return 0;
    const long caps[kWorkKinds] = {p, l, c, d, w};
    for (long n : caps) {
        if (!UsableCapacity(n)) return 0;
    }
    P_WMAX = p, L_WMAX = l, C_WMAX = c, D_WMAX = d, W_WMAX = w;
    return AllocateMemory(name);
}

int CWorkList::FreeMemory() {
    if (PtrWRK != nullptr) UnmapViewOfFile(PtrWRK);
    PtrWRK = nullptr;
    if (WrkMap != nullptr) CloseHandle(WrkMap);
    WrkMap = nullptr;
    WrkFile = INVALID_HANDLE_VALUE;
    DeleteWrkFile();
    FreeObjMemory();
    return 1;
}

int CWorkList::DeleteWrkFile() {
    for (const char* suffix : kSuffix) {
        std::string path;
        if (pagedsection::SpillPath(Name, suffix, &path)) DeleteFile(path.c_str());
    }
    DeleteHomeFile("TEMP\\obj_master.dat");
    std::memset(&data, 0, sizeof(data));
    DeleteHomeFile("TEMP\\obj_str.zem");
    return 1;
}

int CWorkList::Connect(const char* name) {
    if (PtrWRK != nullptr || name == nullptr || name[0] == '\0') return 0;
    HANDLE section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (section == nullptr) return 0;  // no main program holds it
    const int64_t bytes = GetBufferSize();
    const uint64_t offset = static_cast<uint64_t>(AlignedAreas(bytes));
    // A section made for other capacities does not reach this far: refused.
    void* view =
        MapViewOfFile(section, FILE_MAP_ALL_ACCESS, static_cast<DWORD>(offset >> 32),
                      static_cast<DWORD>(offset & 0xFFFFFFFFu), static_cast<size_t>(bytes));
    if (view == nullptr) {
        CloseHandle(section);
        return 0;
    }
    WrkMap = section;
    WrkFile = INVALID_HANDLE_VALUE;
    PtrWRK = static_cast<char*>(view);
    return 1;
}

int CWorkList::UnConnect() {
    if (PtrWRK == nullptr) return 0;
    UnmapViewOfFile(PtrWRK);
    CloseHandle(WrkMap);
    WrkMap = nullptr;
    PtrWRK = nullptr;
    return 1;
}

char* CWorkList::GetPointer() { return PtrWRK; }

void CWorkList::RewindCursors() {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        data.pos.page[kind] = 0;
        data.pos.window[kind] = 0;
    }
}

int CWorkList::ClearBuffer() {
    if (PtrWRK != nullptr) std::memset(PtrWRK, 0, static_cast<size_t>(GetBufferSize()));
    std::memset(reinterpret_cast<char*>(&data) + offsetof(WRK_LST, pos), 0, sizeof(POS));
    std::memset(data.ptdt, 0, sizeof(data) - offsetof(WRK_LST, ptdt));
    FreeObjMemory();
    std::memset(obj.num, 0, sizeof(obj.num));
    return 1;
}

int CWorkList::ClearData() {
    int result = 1;
    if (TopWorkList() != 1) result = kPagingFailed;
    RewindCursors();
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        PageKind k;
        if (!KindOf(kind, &k)) return kPagingFailed;
        for (long r = 0; r <= k.Half() - 1 && r < k.Count(); r += kWorkHalfPage) {
            std::memset(k.buffer + k.HalfBytes(), 0, static_cast<size_t>(k.HalfBytes()));
            if (ReadWrite(kind) != 0) result = kPagingFailed;
        }
    }
    RewindCursors();
    return result;
}
