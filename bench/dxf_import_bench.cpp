// The import of the DXF anchor (dxf_anchor.h: an R12 drawing of 100,000
// lines on 16 layers, 10,000 texts and 10,000 circles, about 15 MB):
// CDxfPort::ReadFile from the DXF file to the native file it writes, the
// converter made and destroyed inside the time. The yardsticks in the same
// iterations, each a child process on the same file: LibreCAD's
// "librecad dxf2pdf" (skipped, with a note in the label, when it is not
// installed) and ezdxf's readfile under /usr/bin/python3 (skipped likewise
// without ezdxf). Three iterations; the times are their medians. Peak
// memory: this process's high-water mark over the read, reset before it,
// and how far it rose above the resident set the read began with (both
// the largest of the iterations), and each child's largest resident set. After the iterations the native
// file is read back and must hold every line, circle and text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "dxf_anchor.h"
#include "dxf_yardsticks.h"
#include "platform/home.h"
#include "shared_stores.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace {

using dxf_yardsticks::Median;

// The native file read back holds the anchor's figures as single figures.
bool NativeFileWhole(const std::string& path) {
    CZemFile reader;
    if (reader.AllocateMemory("DxfImportBench.1") != 1) return false;
    if (reader.ReadFile(path.c_str(), CZemInfo::_tbl) != 1) return false;
    const POS pos = CSingleList::data.pos;  // copied out: the header is packed
    return pos.count[kSingleLines] == dxf_anchor::kLines && pos.count[kSingleCircles] == dxf_anchor::kCircles &&
           pos.count[kSingleTexts] == dxf_anchor::kTexts;
}

void BM_DxfImportAnchor(benchmark::State& state) {
    bench::SharedStores stores;
    const std::string& dxf = dxf_anchor::Path();
    if (dxf.empty()) return state.SkipWithError("the anchor could not be written");
    const std::string zem = HomeDir() + "CHGFILE/anchor.zem";
    const std::string printed = HomeDir() + "TEMP/dxf_import_child.txt";
    const bool ezdxf = dxf_yardsticks::EzdxfThere(printed);
    const bool librecad = dxf_yardsticks::OnPath("librecad");
    std::vector<double> ours, peak, rise, ez, ezPeak, lc, lcPeak;
    for (auto _ : state) {
        std::remove(zem.c_str());
        int read = 0;
        std::string reason;
        const dxf_yardsticks::PeakMemory memory;
        const auto t0 = std::chrono::steady_clock::now();
        {
            CDxfPort port;
            read = port.ReadFile(dxf.c_str(), zem.c_str());
            if (read != 1) reason = port.Reason();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        peak.push_back(memory.PeakMb());
        rise.push_back(memory.RiseMb());
        if (read != 1) return state.SkipWithError(("CDxfPort::ReadFile refused the anchor: " + reason).c_str());
        state.SetIterationTime(seconds);
        ours.push_back(seconds);

        if (ezdxf) {
            const dxf_yardsticks::Child c =
                dxf_yardsticks::Run({dxf_yardsticks::kPython, "-c", dxf_yardsticks::kEzdxfRead, dxf}, printed);
            if (!c.ok) return state.SkipWithError("ezdxf did not read the anchor");
            ez.push_back(c.seconds);
            ezPeak.push_back(c.peak_mb);
        }
        if (librecad) {
            // dxf2pdf writes the PDF beside the drawing under its name; its
            // "-o" takes no value and would read the next word as a drawing.
            const std::string pdf = dxf.substr(0, dxf.rfind('.')) + ".pdf";
            const dxf_yardsticks::Child c = dxf_yardsticks::Run({"librecad", "dxf2pdf", dxf}, printed);
            const bool converted = c.ok && dxf_yardsticks::FileMb(pdf) > 0;
            std::remove(pdf.c_str());
            if (!converted) return state.SkipWithError("librecad dxf2pdf did not convert the anchor");
            lc.push_back(c.seconds);
            lcPeak.push_back(c.peak_mb);
        }
    }
    if (ours.empty()) return;
    if (!NativeFileWhole(zem)) state.SkipWithError("the native file lacks some of the anchor's figures");
    std::remove(zem.c_str());

    const double m = Median(ours);
    state.counters["dxf_mb"] = dxf_yardsticks::FileMb(dxf);
    state.counters["read_ms"] = m * 1e3;
    // The largest over the iterations: after the first, the heap keeps what
    // it gave back, so later reads rise less.
    state.counters["peak_mb"] = *std::max_element(peak.begin(), peak.end());
    state.counters["peak_rise_mb"] = *std::max_element(rise.begin(), rise.end());
    std::string label;
    if (ezdxf) {
        state.counters["ezdxf_ms"] = Median(ez) * 1e3;
        state.counters["ezdxf_peak_mb"] = Median(ezPeak);
        state.counters["ezdxf_per_read"] = Median(ez) / m;
    } else {
        label += "ezdxf not importable by /usr/bin/python3: its yardstick skipped. ";
    }
    if (librecad) {
        state.counters["librecad_ms"] = Median(lc) * 1e3;
        state.counters["librecad_peak_mb"] = Median(lcPeak);
        state.counters["librecad_per_read"] = Median(lc) / m;
    } else {
        label += "librecad not installed: its dxf2pdf yardstick skipped.";
    }
    state.SetLabel(label);
}
BENCHMARK(BM_DxfImportAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
