// The SXF benchmarks' drawing: the DXF anchor (dxf_anchor.h: 100,000 lines
// on 16 layers, 10,000 texts and 10,000 circles) imported by CDxfPort into
// a native file, opened, and written by our own writers as a P21 and an SFC
// file. Made once per run, on the first call, in a folder of the run; the
// stores are torn down again before the case that asked goes on.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "DxfPort/DxfPort.h"
#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "dxf_anchor.h"
#include "platform/home.h"
#include "shared_stores.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace sxf_anchor {

struct Files {
    std::string folder;
    std::string zem;  // the anchor as CDxfPort imported it
    std::string p21;
    std::string sfc;
    std::string error;  // why the files could not be made; empty when they were
};

// The folders the converters want in the run's home.
inline void MakeHomeFolders() {
    std::error_code ignored;
    for (const char* sub : {"TEMP", "CHGFILE"}) std::filesystem::create_directories(HomeDir() + sub, ignored);
}

// The anchor opened as the live drawing from its native file; false when
// it could not be read.
inline bool OpenAnchor(const std::string& zem) {
    CZemFile reader;
    if (reader.AllocateMemory("SxfAnchor.1") != 1) return false;
    return reader.ReadFile(zem.c_str(), CZemInfo::_tbl) == 1;
}

// The native file holds the anchor's figures as single figures.
inline bool NativeFileWhole(const std::string& path) {
    if (!OpenAnchor(path)) return false;
    const POS pos = CSingleList::data.pos;  // copied out: the header is packed
    return pos.count[kSingleLines] == dxf_anchor::kLines && pos.count[kSingleCircles] == dxf_anchor::kCircles &&
           pos.count[kSingleTexts] == dxf_anchor::kTexts;
}

// The file's bytes in one read of its known size, as the library reads a
// file: the tokenizer's yardstick should not spend its time in the stream.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string text(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

inline const Files& Anchor() {
    static const Files files = [] {
        Files f;
        bench::FreeSharedStores();
        MakeHomeFolders();
        const std::string& dxf = dxf_anchor::Path();
        if (dxf.empty()) {
            f.error = "the DXF anchor could not be written";
            return f;
        }
        f.folder = bench::TemporaryFolder("korvo-sxf-anchor");
        f.zem = f.folder + "/anchor.zem";
        f.p21 = f.folder + "/anchor.p21";
        f.sfc = f.folder + "/anchor.sfc";
        {
            CDxfPort port;
            if (port.ReadFile(dxf.c_str(), f.zem.c_str()) != 1) {
                f.error = "CDxfPort did not import the anchor: " + port.Reason();
                return f;
            }
        }
        if (!OpenAnchor(f.zem)) {
            f.error = "the imported anchor could not be opened";
        } else {
            CP21Port p21;
            CSfcPort sfc;
            if (p21.WriteFile(f.p21.c_str()) != 1) {
                f.error = "CP21Port did not write the anchor: " + p21.Reason();
            } else if (sfc.WriteFile(f.sfc.c_str()) != 1) {
                f.error = "CSfcPort did not write the anchor: " + sfc.Reason();
            }
        }
        bench::FreeSharedStores();
        MakeHomeFolders();
        return f;
    }();
    return files;
}

}  // namespace sxf_anchor
