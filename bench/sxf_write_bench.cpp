// The P21 writing of the anchor (sxf_anchor.h: the DXF anchor of 100,000
// lines, 10,000 texts and 10,000 circles as CDxfPort imports it), opened
// as the live drawing once, untimed: CP21Port::WriteFile of the live
// drawing, the converter made and destroyed inside the time. Yardstick in
// the same iterations: our DXF export of the same live drawing
// (CDxfPort::WriteFile). Aim: within 3 times the DXF export. Three
// iterations; the times are their medians; the peak memory as in the read
// cases. After the iterations the P21 file is read back through our reader
// and must hold every line, circle and text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "SxfPort/P21Port.h"
#include "bench_support.h"
#include "dxf_anchor.h"
#include "dxf_yardsticks.h"
#include "shared_stores.h"
#include "sxf_anchor.h"

namespace {

using Clock = std::chrono::steady_clock;
using dxf_yardsticks::Median;

void BM_SxfP21WriteAnchor(benchmark::State& state) {
    bench::SharedStores stores;
    const sxf_anchor::Files& files = sxf_anchor::Anchor();
    if (!files.error.empty()) return state.SkipWithError(files.error.c_str());
    if (!sxf_anchor::OpenAnchor(files.zem)) return state.SkipWithError("the imported anchor could not be opened");
    const std::string p21 = files.folder + "/written.p21";
    const std::string dxf = files.folder + "/written.dxf";
    std::vector<double> ours, peak, rise, dxfTimes, dxfPeak;
    double p21Mb = 0, dxfMb = 0;
    for (auto _ : state) {
        std::remove(p21.c_str());
        std::remove(dxf.c_str());
        int written = 0;
        std::string reason;
        {
            const dxf_yardsticks::PeakMemory memory;
            const auto t0 = Clock::now();
            {
                CP21Port port;
                written = port.WriteFile(p21.c_str());
                if (written != 1) reason = port.Reason();
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            peak.push_back(memory.PeakMb());
            rise.push_back(memory.RiseMb());
            if (written != 1) return state.SkipWithError(("CP21Port::WriteFile refused the anchor: " + reason).c_str());
            state.SetIterationTime(seconds);
            ours.push_back(seconds);
        }
        {
            const dxf_yardsticks::PeakMemory memory;
            const auto t0 = Clock::now();
            int exported = 0;
            {
                CDxfPort port;
                exported = port.WriteFile(dxf.c_str());
            }
            dxfTimes.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            dxfPeak.push_back(memory.PeakMb());
            if (exported != 1) return state.SkipWithError("CDxfPort::WriteFile refused the anchor");
        }
        p21Mb = dxf_yardsticks::FileMb(p21);
        dxfMb = dxf_yardsticks::FileMb(dxf);
    }
    if (ours.empty()) return;
    // The file written reads back whole, into stores made anew.
    const std::string zem = files.folder + "/written.zem";
    bench::FreeSharedStores();
    {
        CP21Port port;
        if (port.ReadFile(p21.c_str(), zem.c_str()) != 1 || !sxf_anchor::NativeFileWhole(zem))
            state.SkipWithError("the P21 file written lacks some of the anchor's figures");
    }
    std::remove(p21.c_str());
    std::remove(dxf.c_str());
    std::remove(zem.c_str());

    const double m = Median(ours);
    state.counters["write_ms"] = m * 1e3;
    state.counters["p21_mb"] = p21Mb;
    state.counters["peak_mb"] = *std::max_element(peak.begin(), peak.end());
    state.counters["peak_rise_mb"] = *std::max_element(rise.begin(), rise.end());
    state.counters["dxf_export_ms"] = Median(dxfTimes) * 1e3;
    state.counters["dxf_export_mb"] = dxfMb;
    state.counters["dxf_export_peak_mb"] = *std::max_element(dxfPeak.begin(), dxfPeak.end());
    state.counters["write_per_dxf_export"] = m / Median(dxfTimes);
}
BENCHMARK(BM_SxfP21WriteAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
