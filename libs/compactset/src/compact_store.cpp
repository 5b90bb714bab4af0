// The compact copy store: the windows' compact buffers, their work files and
// the objects that reach them.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "ZemFile/ZemFile.h"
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

// Bytes of the drawing's file name kept in a work file's name; the rest of
// the name makes it unique, so the cut only shortens what a person reads.
constexpr size_t kNameBytes = 40;

BMDI_WND& ActiveRecord() { return CZemInfo::b_mdi.wnd[0]; }

void MakeObjects(int* allocated, CZemFile** file) {
    if (*allocated == 0) *file = new (std::nothrow) CZemFile;
    *allocated = 1;
}

}  // namespace

CCompactList::CCompactList() : f_open(0), swap_name{} {
    PtrCMP = static_cast<char*>(ActiveRecord().compact);
    MakeObjects(&f_allocate, &zem);
}

CCompactList::CCompactList(char* buffer) : f_open(0), swap_name{} {
    PtrCMP = buffer;
    MakeObjects(&f_allocate, &zem);
}

CCompactList::~CCompactList() = default;

std::string CCompactList::SwapBaseName(const BMDI_WND& entry) {
    const std::string_view path(entry.path, strnlen(entry.path, sizeof(entry.path)));
    const size_t separator = SjisFindLastPathSeparator(path);
    const std::string name(separator == std::string_view::npos ? path : path.substr(separator + 1));
    char field[kNameBytes + 1];
    CopyTextField(field, sizeof(field), name.c_str());
    char unique[40];
    std::snprintf(unique, sizeof(unique), ".%ld-%08lx", static_cast<long>(getpid()),
                  static_cast<unsigned long>(entry.window));
    return std::string(field) + unique;
}

std::string CCompactList::WorkFilePath(const BMDI_WND& entry, const char* extension) {
    std::string folder;
    HomePath("TEMP\\", &folder);
    return folder + SwapBaseName(entry) + extension;
}

void CCompactList::SetSwapName(const BMDI_WND& entry) {
    CopyTextField(swap_name, sizeof(swap_name), SwapBaseName(entry).c_str());
}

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

int CCompactList::AllocateMemory() { return 1; }
int CCompactList::FreeMemory(char*) { return 1; }
int CCompactList::FreeMemory() { return FreeMemory(static_cast<char*>(ActiveRecord().compact)); }
int CCompactList::GetSwappedFileName(const char*) { return 1; }
