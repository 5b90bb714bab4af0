// What the mains of both benchmark programs share: the cases the flags
// select run through the display reporter the flags choose, and the run
// ends with 1 when a case stopped with an error. (The library itself ends
// with 0 then, so a run in the test suite would pass over a case that
// found its figures missing.)
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

// Shows every run through `shown` and counts those that stopped with an
// error.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) errors_ += run.error_occurred ? 1 : 0;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    int errors() const { return errors_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    int errors_ = 0;
};

// Runs the selected cases: 0 when none stopped with an error, 1 when one
// did, 2 for flags the library does not know.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    ErrorCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.errors() == 0 ? 0 : 1;
}

}  // namespace bench
