// The compact copy store: the windows' compact buffers, their work files and
// the objects that reach them.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

#include "ZemFile/ZemFile.h"
#include "compact_store_internal.h"
#include "compactset/compactlist.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/memory.h"
#include "platform/sjis.h"
#include "zeminfo/zeminfo.h"

CMP_LST CCompactList::data;
char* CCompactList::PtrCMP = nullptr;
CZemFile* CCompactList::zem = nullptr;
int CCompactList::f_allocate = 0;
long CCompactList::P_CMAX = 0;
long CCompactList::L_CMAX = 0;
long CCompactList::C_CMAX = 0;
long CCompactList::D_CMAX = 0;
long CCompactList::W_CMAX = 0;
long CCompactList::S_CMAX = 0;

namespace {

// The extensions of a window's work files: the swap file, then the spill
// files of points, lines, circles, ellipses and texts.
constexpr const char* kWorkFileExtensions[] = {".swpdt", ".cmppt", ".cmpln",
                                               ".cmpcl", ".cmpdn", ".cmpwd"};

unsigned copy_failures = 0;

void* PageAllocator(size_t size) {
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

compactset_internal::BufferAllocator buffer_allocator = PageAllocator;

BMDI_WND& ActiveRecord() { return CZemInfo::b_mdi.wnd[0]; }

// The window records in use: records 1 .. count (record 0 is the active
// one), with a count outside 0 .. 50 cut to the table.
int WindowRecordsInUse() {
    const int count = CZemInfo::b_mdi.count;
    if (count < 0) return 0;
    return count < kWindowRecordCount - 1 ? count : kWindowRecordCount - 1;
}

// The part of a path after its last separator, when one follows the first
// character; false for none.
bool FileNameOf(const char* path, size_t room, std::string_view* name) {
    const std::string_view text(path, strnlen(path, room));
    const size_t separator = SjisFindLastPathSeparator(text);
    if (separator == std::string_view::npos || separator == 0) return false;
    *name = text.substr(separator + 1);
    return true;
}

}  // namespace

namespace compactset_internal {

void SetBufferAllocator(BufferAllocator allocator) {
    buffer_allocator = allocator != nullptr ? allocator : PageAllocator;
}

void NoteCopyFailure() { ++copy_failures; }

unsigned CopyFailures() { return copy_failures; }

}  // namespace compactset_internal

int CCompactList::CopyFailed() { return copy_failures != 0 ? 1 : 0; }

void CCompactList::ClearCopyFailed() { copy_failures = 0; }

// ---- Objects ----

// The drawing-file object is made once per process and kept: every swap
// shares it. When it cannot be made it stays null.
static void MakeSharedObjects(int* allocated, CZemFile** file) {
    if (*allocated == 0) *file = new (std::nothrow) CZemFile;
    *allocated = 1;
}

CCompactList::CCompactList() : f_open(0), swap_name{} {
    PtrCMP = static_cast<char*>(ActiveRecord().compact);
    MakeSharedObjects(&f_allocate, &zem);
}

CCompactList::CCompactList(char* buffer) : f_open(0), swap_name{} {
    PtrCMP = buffer;
    MakeSharedObjects(&f_allocate, &zem);
}

CCompactList::~CCompactList() = default;

// ---- Work files ----

std::string CCompactList::SwapBaseName(const BMDI_WND& entry) {
    char name[40];
    std::snprintf(name, sizeof(name), "swap.%ld.%08lx", static_cast<long>(getpid()),
                  static_cast<unsigned long>(entry.window));
    return name;
}

std::string CCompactList::WorkFilePath(const BMDI_WND& entry, const char* extension) {
    std::string folder;
    HomePath("TEMP\\", &folder);
    return folder + SwapBaseName(entry) + extension;
}

void CCompactList::SetSwapName(const BMDI_WND& entry) {
    CopyTextField(swap_name, sizeof(swap_name), SwapBaseName(entry).c_str());
}

int CCompactList::GetSwappedFileName(const char* path) {
    std::string_view name;
    if (path == nullptr || !FileNameOf(path, 360, &name)) return 0;
    CopyTextField(swap_name, sizeof(swap_name), std::string(name).c_str());
    return 1;
}

// ---- Compact buffers ----

int CCompactList::SetBufferSize() {
    P_CMAX = L_CMAX = C_CMAX = D_CMAX = S_CMAX = W_CMAX = 1000;
    return 1;
}

int CCompactList::GetBufferSize() {
    SetBufferSize();
    return static_cast<int>(P_CMAX * sizeof(CMPPT) + L_CMAX * sizeof(CMPLN) +
                            C_CMAX * sizeof(CMPCL) + D_CMAX * sizeof(CMPDN) +
                            W_CMAX * sizeof(CMPFT));
}

// A window without a compact buffer could neither be swapped out nor
// repainted, so a buffer that cannot be had refuses the window: nothing is
// stored and the caller does not open it.
int CCompactList::AllocateMemory() {
    const size_t size = static_cast<size_t>(GetBufferSize());
    const int newest = WindowRecordsInUse();
    if (newest == 0) return 0;
    void* buffer = buffer_allocator(size);
    if (buffer == nullptr) return 0;
    CZemInfo::b_mdi.wnd[newest].compact = buffer;
    ActiveRecord().compact = buffer;
    return 1;
}

int CCompactList::FreeMemory(char* buffer) {
    if (buffer == nullptr) return 1;
    const int records = WindowRecordsInUse();
    for (int i = 1; i <= records; ++i) {
        BMDI_WND& entry = CZemInfo::b_mdi.wnd[i];
        if (entry.compact != buffer) continue;
        VirtualFree(buffer, 0, MEM_RELEASE);
        // No record keeps the released block, so a second release or a
        // paint through a stale record cannot reach it.
        entry.compact = nullptr;
        if (ActiveRecord().compact == buffer) ActiveRecord().compact = nullptr;
        if (PtrCMP == buffer) PtrCMP = nullptr;
        SetSwapName(entry);
        for (const char* extension : kWorkFileExtensions) {
            const std::string path = WorkFilePath(entry, extension);
            if (FileExists(path.c_str())) DeleteFile(path.c_str());
        }
        return 1;
    }
    return 1;
}

int CCompactList::FreeMemory() { return FreeMemory(static_cast<char*>(ActiveRecord().compact)); }
