// The child process of the DXF import benchmark (dxf_stream_bench.cpp):
// one import or one native open in a process of its own, so that its peak
// resident set is the work's and not the benchmark's.
//
//   dxf_import_child import <dxf> <zem>   converts the DXF file into the
//                                          native file, then opens that as
//                                          the program opens an import
//   dxf_import_child open <zem>           opens the native file alone
//   dxf_import_child convert <dxf> <zem>  only converts (the open's count
//                                          printed is 0)
//
// Prints the seconds of the conversion and of the open, the single lines
// the store holds after the open and the process's peak resident set in
// kilobytes (VmHWM: the resident set the parent's spawn reports keeps the
// parent's own peak across the exec); answers 0 when both went well.
// The home folder is the parent's (KORVO_HOME).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "DxfPort/DxfPort.h"
#include "ZemFile/ZemFile.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace {

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// This process's peak resident set, from /proc/self/status.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmHWM:") == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const bool convertOnly = std::strcmp(argv[1], "convert") == 0;
    const bool import = convertOnly || std::strcmp(argv[1], "import") == 0;
    if (import && argc < 4) return 2;
    const char* zem = import ? argv[3] : argv[2];
    CZemInfo info;  // the drawing table the open reads into
    double converting = 0;
    if (import) {
        const auto t0 = std::chrono::steady_clock::now();
        CDxfPort port;
        if (port.ReadFile(argv[2], zem) != 1) return 3;
        converting = Since(t0);
    }
    if (convertOnly) {
        std::printf("%.6f 0 0 %ld\n", converting, PeakKilobytes());
        return 0;
    }
    const auto t1 = std::chrono::steady_clock::now();
    CZemFile reader;
    if (reader.AllocateMemory("DxfImportChild.1") != 1) return 4;
    if (reader.ReadFile(zem, CZemInfo::_tbl) != 1) return 5;
    const double opening = Since(t1);
    const POS pos = CSingleList::data.pos;  // copied out: the header is packed
    std::printf("%.6f %.6f %d %ld\n", converting, opening, static_cast<int>(pos.count[kSingleLines]), PeakKilobytes());
    reader.FreeMemory();
    return 0;
}
