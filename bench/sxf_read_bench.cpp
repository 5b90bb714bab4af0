// The reading of the SXF anchor (sxf_anchor.h: the DXF anchor of 100,000
// lines, 10,000 texts and 10,000 circles, imported by CDxfPort and written
// by our P21 and SFC writers at the start of the run): ReadFile from the
// SXF file to the native file it writes, the converter made and destroyed
// inside the time. Yardsticks in the same iterations: CDxfPort::ReadFile of
// the DXF anchor into a native file of its own, and, for the P21 file, our
// tokenizer alone (sxfcommon::ReadSxfText over the file's bytes, read from
// the disk inside the time). Aims: P21 within 3 times the DXF import and
// within 2 times the tokenizer; SFC within 1.5 times the DXF import. Three
// iterations; the times are their medians. Peak memory: this process's
// high-water mark over each read, reset before it, and how far it rose
// above the resident set the read began with (the largest of the
// iterations). Beside them, the library's open and close of the file alone
// (library_open_ms). After the iterations the
// native file is read back and must hold every line, circle and text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "bench_support.h"
#include "dxf_anchor.h"
#include "dxf_yardsticks.h"
#include "platform/home.h"
#include "shared_stores.h"
#include "sxf_anchor.h"
#include "sxfcommon/sxf_tokens.h"

namespace {

using Clock = std::chrono::steady_clock;
using dxf_yardsticks::Median;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Timed {
    double seconds = 0;
    double peak_mb = 0;
    double rise_mb = 0;
};

template <typename Work>
Timed Time(Work work) {
    const dxf_yardsticks::PeakMemory memory;
    const auto t0 = Clock::now();
    work();
    Timed t;
    t.seconds = Since(t0);
    t.peak_mb = memory.PeakMb();
    t.rise_mb = memory.RiseMb();
    return t;
}

double Largest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// One read case: `Port` converts `source` (the anchor's SXF file of its
// form); with `tokenizer` the tokenizer yardstick runs too.
template <class Port>
void ReadAnchor(benchmark::State& state, std::string sxf_anchor::Files::*source, bool tokenizer) {
    bench::SharedStores stores;
    const sxf_anchor::Files& files = sxf_anchor::Anchor();
    if (!files.error.empty()) return state.SkipWithError(files.error.c_str());
    const std::string& sxf = files.*source;
    const std::string& dxf = dxf_anchor::Path();
    const std::string zem = files.folder + "/read.zem";
    const std::string dxfZem = files.folder + "/dxf.zem";
    std::vector<double> ours, peak, rise, dxfTimes, dxfPeak, tokens, tokenPeak, opens;
    size_t instances = 0;
    for (auto _ : state) {
        std::remove(zem.c_str());
        std::remove(dxfZem.c_str());
        int read = 0;
        std::string reason;
        const Timed t = Time([&] {
            Port port;
            read = port.ReadFile(sxf.c_str(), zem.c_str());
            if (read != 1) reason = port.Reason();
        });
        if (read != 1) return state.SkipWithError(("ReadFile refused the SXF anchor: " + reason).c_str());
        state.SetIterationTime(t.seconds);
        ours.push_back(t.seconds);
        peak.push_back(t.peak_mb);
        rise.push_back(t.rise_mb);

        int dxfRead = 0;
        const Timed d = Time([&] {
            CDxfPort port;
            dxfRead = port.ReadFile(dxf.c_str(), dxfZem.c_str());
        });
        if (dxfRead != 1) return state.SkipWithError("CDxfPort::ReadFile refused the DXF anchor");
        dxfTimes.push_back(d.seconds);
        dxfPeak.push_back(d.peak_mb);

        // Where the time goes: the library's own open and close of the file
        // (read whole, tokenized, its drawing built). ReadFile opens the
        // file twice, for the groups and for the conversion; the second
        // open takes the drawing the first one kept.
        char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
        const SxfEdition& e = Port::Edition();
        const Timed o = Time([&] {
            if (e.open(sxf.c_str(), 0, 0.001, 0.001, 0.001, 2, 0, author, organisation, system, version) >= 0)
                e.close();
        });
        opens.push_back(o.seconds);
        // Any open drops what the close kept for a reopen, one of no file too.
        e.open("", 0, 0.001, 0.001, 0.001, 2, 0, author, organisation, system, version);

        if (tokenizer) {
            const Timed k = Time([&] {
                const std::string text = sxf_anchor::Slurp(sxf);
                const sxfcommon::Document doc = sxfcommon::ReadSxfText(text);
                instances = doc.instances.size();
            });
            tokens.push_back(k.seconds);
            tokenPeak.push_back(k.peak_mb);
        }
    }
    if (ours.empty()) return;
    if (!sxf_anchor::NativeFileWhole(zem)) state.SkipWithError("the native file lacks some of the anchor's figures");
    if (tokenizer && instances == 0) state.SkipWithError("the tokenizer found no instance in the P21 anchor");
    std::remove(zem.c_str());
    std::remove(dxfZem.c_str());

    const double m = Median(ours);
    state.counters["sxf_mb"] = dxf_yardsticks::FileMb(sxf);
    state.counters["dxf_mb"] = dxf_yardsticks::FileMb(dxf);
    state.counters["read_ms"] = m * 1e3;
    // The largest over the iterations: after the first, the heap keeps what
    // it gave back, so later reads rise less.
    state.counters["peak_mb"] = Largest(peak);
    state.counters["peak_rise_mb"] = Largest(rise);
    state.counters["dxf_import_ms"] = Median(dxfTimes) * 1e3;
    state.counters["dxf_import_peak_mb"] = Largest(dxfPeak);
    state.counters["read_per_dxf_import"] = m / Median(dxfTimes);
    state.counters["library_open_ms"] = Median(opens) * 1e3;
    if (tokenizer) {
        state.counters["tokenizer_ms"] = Median(tokens) * 1e3;
        state.counters["tokenizer_peak_mb"] = Largest(tokenPeak);
        state.counters["read_per_tokenizer"] = m / Median(tokens);
    }
}

void BM_SxfP21ReadAnchor(benchmark::State& state) {
    ReadAnchor<CP21Port>(state, &sxf_anchor::Files::p21, true);
}
BENCHMARK(BM_SxfP21ReadAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

void BM_SxfSfcReadAnchor(benchmark::State& state) {
    ReadAnchor<CSfcPort>(state, &sxf_anchor::Files::sfc, false);
}
BENCHMARK(BM_SxfSfcReadAnchor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

}  // namespace
