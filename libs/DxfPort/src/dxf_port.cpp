// The converter object: its own drawing table copy, the shared native-file
// reader and writer, and the one-conversion-at-a-time guard.
#include "DxfPort/DxfPort.h"

#include <vector>

#include "ZemFile/ZemFile.h"

CZemFile* CDxfPort::zem = nullptr;
char CDxfPort::b_dxf[CDxfPort::kTextBufferBytes];
size_t CDxfPort::readWindowBytes = CDxfPort::kReadWindowBytes;

namespace {

// The conversion running in the process, if any. Single-threaded: the
// second request can only arrive from inside the first one's message pump.
bool g_converting = false;

}  // namespace

CDxfPort::CDxfPort() { AllocLocalMemory(); }

CDxfPort::~CDxfPort() { ReleaseLocalMemory(); }

int CDxfPort::AllocLocalMemory() {
    // The reader and writer of native files stays for the whole process:
    // converters made later share it.
    if (zem == nullptr) zem = new CZemFile;
    store_ = std::make_unique<CTableCopy>();
    b_tbl = store_->Table();
    return 1;
}

int CDxfPort::ReleaseLocalMemory() {
    b_tbl = nullptr;
    store_.reset();
    return 1;
}

bool CDxfPort::Converting() { return g_converting; }

CDxfPort::Conversion::Conversion() {
    if (g_converting) return;
    g_converting = true;
    held_ = true;
}

CDxfPort::Conversion::~Conversion() {
    if (held_) g_converting = false;
}

// The file operations live in their own units: the reader in
// dxf_read_file.cpp, the writers in dxf_write_file.cpp. Each takes the
// process's one conversion first, so a request while another conversion
// runs never reaches the shared state.
