// The figures a release takes out of its elements, held on disk between
// the pass that takes the elements apart and the loading into the work
// buffer: five runs of fixed-size records (points, lines, circles,
// ellipses, texts), each with its total.
//
// The files are scratch of this process alone: named with the process id
// under the home folder's TEMP, created empty and removed when the runs
// are dropped, whatever path the release leaves by. Every write is checked;
// before the release deletes anything it seals the runs, which reads every
// run back whole and compares it with what was written, so that a full
// disk or a damaged file is found while the drawing can still be left as
// it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/element_figures.h"
#include "records/figures.h"

namespace release_runs {

enum Run { kPoints, kLines, kCircles, kEllipses, kTexts, kRunCount };

// Bytes of one record of each run.
constexpr size_t kRecordSize[kRunCount] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                           sizeof(S_WORD)};

// Faults injected by the tests: each is the number of calls of its kind
// that succeed before one fails (-1: none fails). The opens count each
// file, the writes each record run appended, the checks each run read back
// by Seal, the loads each record read by Next.
struct Faults {
    long open = -1;
    long write = -1;
    long check = -1;
    long load = -1;
};
Faults& InjectedFaults();

// The path of a run file of this process: TEMP/<stem>.<process id>.dat.
std::string PrivatePath(const char* stem);

class FigureRuns {
public:
    // The five runs in one file, one after the other, points first: the
    // figures are gathered by Append and written by Seal.
    static std::unique_ptr<FigureRuns> OpenTogether(const char* stem);
    // One file per run, each appended as the figures come.
    static std::unique_ptr<FigureRuns> OpenApart(const char* const stems[kRunCount]);
    // Null (every file made so far removed) when a file cannot be created.

    ~FigureRuns();
    FigureRuns(const FigureRuns&) = delete;
    FigureRuns& operator=(const FigureRuns&) = delete;

    // The figures of one element appended to the five runs. False when a
    // write failed; the runs are then unusable.
    bool Append(const element_figures::Figures& figures);
    // Everything written out and every run read back and compared with
    // what was appended. False when a write or a read failed or a run came
    // back short or changed.
    bool Seal();

    int32_t Total(Run run) const { return totals_[run]; }

    // Reading back, run by run: Rewind(run), then Next up to Total(run)
    // times. False when the record could not be read whole.
    bool Rewind(Run run);
    bool Next(Run run, void* record);

    // The files in use (for the tests: they must be gone afterwards).
    std::vector<std::string> Paths() const;

private:
    FigureRuns();
    bool Write(Run run, const void* bytes, size_t size);
    bool Put(Run run, const void* bytes, size_t size);
    bool Flush(Run run);

    bool together_ = false;
    bool failed_ = false;
    int fds_[kRunCount] = {-1, -1, -1, -1, -1};  // together: all the same
    std::string paths_[kRunCount];
    int32_t totals_[kRunCount] = {};
    uint64_t sums_[kRunCount] = {};       // hash of what was appended, per run
    int64_t starts_[kRunCount] = {};      // where each run begins in its file
    int64_t written_[kRunCount] = {};     // bytes appended to each run
    int64_t flushed_[kRunCount] = {};     // of them, bytes in the file
    static constexpr size_t kWriteBytes = 64 * 1024;
    std::vector<char> pending_[kRunCount];
    int64_t cursor_[kRunCount] = {};      // the next record read by Next
    element_figures::Figures gathered_;   // together: held until Seal
    // The records Next reads come through this window.
    static constexpr int64_t kWindowBytes = 64 * 1024;
    std::vector<char> window_;
    int window_run_ = -1;
    int64_t window_first_ = 0;
    int64_t window_count_ = 0;
};

}  // namespace release_runs
