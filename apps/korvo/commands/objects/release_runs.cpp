/*
 * Spools figures to scratch files as five runs of fixed-size records and reads them back one
 * record at a time. Append passes the bytes to Write, which hashes and counts them before they go
 * to pending_ or straight to Put; Seal writes what is still held, then rereads each run and
 * compares length and hash. Rewind and Next are for use after a successful Seal. With one shared
 * file the figures wait in memory until Seal, because a run's start depends on the final totals of
 * the runs before it. A failed write, check or read sets failed_, after which the runs refuse
 * further work.
 */
#include "objects/release_runs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/home.h"

namespace release_runs {

namespace {

// One injected fault: the countdown runs out on the failing call.
bool Fails(long* countdown) {
    // A negative countdown is off. From 2, two calls pass (2 to 1, 1 to 0), the third fails and
    // sets -1, and later calls pass again.
    if (*countdown < 0) return false;
    if (*countdown == 0) {
        *countdown = -1;
        return true;
    }
    --*countdown;
    return false;
}

constexpr uint64_t kHashSeed = 1469598103934665603ull;

// Works byte by byte, so hashing pieces in order, each from the last result, equals hashing
// everything at once. Seal needs this, as its pieces differ in size from the writes.
uint64_t Hash(uint64_t h, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// All `size` bytes at `at` moved by `io` (pread or pwrite): a call broken
// by a signal is made again and a short one goes on from where it stopped;
// false at an error or at the file's end.
template <typename Io, typename Byte>
bool MoveAll(Io io, int fd, int64_t at, Byte* p, size_t size) {
    while (size > 0) {
        const ssize_t n = io(fd, p, size, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        // Zero fails as well, or the loop would never end at the end of the file.
        if (n <= 0) return false;
        p += n;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The offset goes with each call and the descriptor's own position is not used, so runs that share
// a descriptor do not disturb each other.
bool WriteAll(int fd, int64_t at, const void* bytes, size_t size) {
    return MoveAll(pwrite, fd, at, static_cast<const char*>(bytes), size);
}

bool ReadAll(int fd, int64_t at, void* bytes, size_t size) {
    return MoveAll(pread, fd, at, static_cast<char*>(bytes), size);
}

int Create(const std::string& path) {
    if (Fails(&InjectedFaults().open)) return -1;
    // Read and write for this user only; an earlier file of a process that
    // had the same id is cut to nothing.
    return open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

template <typename T>
void Gather(const std::vector<T>& from, std::vector<T>* into) {
    into->insert(into->end(), from.begin(), from.end());
}

}  // namespace

Faults& InjectedFaults() {
    static Faults faults;
    return faults;
}

std::string PrivatePath(const char* stem) {
    return HomeDir() + "TEMP/" + stem + "." + std::to_string(static_cast<long>(getpid())) + ".dat";
}

std::unique_ptr<FigureRuns> FigureRuns::OpenTogether(const char* stem) {
    std::unique_ptr<FigureRuns> runs(new FigureRuns());
    runs->together_ = true;
    const std::string path = PrivatePath(stem);
    const int fd = Create(path);
    // The paths are still empty here, so the destructor has nothing to close or unlink.
    if (fd < 0) return nullptr;
    for (int k = 0; k < kRunCount; ++k) {
        runs->fds_[k] = fd;
        runs->paths_[k] = path;
    }
    return runs;
}

std::unique_ptr<FigureRuns> FigureRuns::OpenApart(const char* const stems[kRunCount]) {
    std::unique_ptr<FigureRuns> runs(new FigureRuns());
    for (int k = 0; k < kRunCount; ++k) {
        // Stored before the file is created, so the destructor unlinks this name even when the
        // open fails.
        runs->paths_[k] = PrivatePath(stems[k]);
        runs->fds_[k] = Create(runs->paths_[k]);
        // The destructor removes the files made before this one.
        if (runs->fds_[k] < 0) return nullptr;
    }
    return runs;
}

FigureRuns::FigureRuns() {
    // An empty run then matches the fresh sum that Seal computes over no bytes.
    for (uint64_t& sum : sums_) sum = kHashSeed;
}

FigureRuns::~FigureRuns() {
    for (int k = 0; k < kRunCount; ++k) {
        if (paths_[k].empty()) continue;
        // Together, the five entries are one descriptor: closing it again could hit a number
        // already given to another file.
        if (fds_[k] >= 0 && (k == 0 || !together_)) {
            close(fds_[k]);
        }
        if (k == 0 || !together_) unlink(paths_[k].c_str());
    }
}

std::vector<std::string> FigureRuns::Paths() const {
    std::vector<std::string> out;
    for (int k = 0; k < kRunCount; ++k) {
        if (k == 0 || !together_) out.push_back(paths_[k]);
    }
    return out;
}

bool FigureRuns::Write(Run run, const void* bytes, size_t size) {
    if (failed_) return false;
    // Comes before the fault countdown, so an empty run uses up no injected write; it also lets
    // the null data of an empty vector through.
    if (size == 0) return true;
    if (Fails(&InjectedFaults().write)) {
        failed_ = true;
        return false;
    }
    // Taken from the caller's bytes before they are held or written, so Seal's comparison covers
    // both the buffer and the file.
    sums_[run] = Hash(sums_[run], bytes, size);
    written_[run] += static_cast<int64_t>(size);
    // One file's runs are written whole; the figures of one element at a
    // time are gathered into larger writes.
    if (together_) return Put(run, bytes, size);
    const auto* p = static_cast<const char*>(bytes);
    pending_[run].insert(pending_[run].end(), p, p + size);
    // Below 65536 bytes, true means only that the bytes are held; a disk error may show up in a
    // later Append or in Seal.
    return pending_[run].size() < kWriteBytes || Flush(run);
}

bool FigureRuns::Put(Run run, const void* bytes, size_t size) {
    // The run's next free byte. Apart, each start stays 0; together, Seal sets it before writing.
    if (!WriteAll(fds_[run], starts_[run] + flushed_[run], bytes, size)) {
        failed_ = true;
        return false;
    }
    flushed_[run] += static_cast<int64_t>(size);
    return true;
}

bool FigureRuns::Flush(Run run) {
    if (pending_[run].empty()) return !failed_;
    const bool put = Put(run, pending_[run].data(), pending_[run].size());
    pending_[run].clear();
    return put;
}

bool FigureRuns::Append(const element_figures::Figures& f) {
    if (failed_) return false;
    const size_t counts[kRunCount] = {f.points.size(), f.lines.size(), f.circles.size(), f.ellipses.size(),
                                      f.texts.size()};
    for (int k = 0; k < kRunCount; ++k) {
        // Checked in 64 bits and for all five runs before any of them changes: 2147483647 + 1 is
        // refused instead of wrapping.
        if (static_cast<int64_t>(totals_[k]) + static_cast<int64_t>(counts[k]) > INT32_MAX) {
            failed_ = true;
            return false;
        }
    }
    if (together_) {
        Gather(f.points, &gathered_.points);
        Gather(f.lines, &gathered_.lines);
        Gather(f.circles, &gathered_.circles);
        Gather(f.ellipses, &gathered_.ellipses);
        Gather(f.texts, &gathered_.texts);
    } else {
        const void* data[kRunCount] = {f.points.data(), f.lines.data(), f.circles.data(), f.ellipses.data(),
                                       f.texts.data()};
        for (int k = 0; k < kRunCount; ++k) {
            if (!Write(static_cast<Run>(k), data[k], counts[k] * kRecordSize[k])) return false;
        }
    }
    for (int k = 0; k < kRunCount; ++k) totals_[k] += static_cast<int32_t>(counts[k]);
    return true;
}

bool FigureRuns::Seal() {
    if (failed_) return false;
    if (together_) {
        const void* data[kRunCount] = {gathered_.points.data(), gathered_.lines.data(), gathered_.circles.data(),
                                       gathered_.ellipses.data(), gathered_.texts.data()};
        int64_t at = 0;
        for (int k = 0; k < kRunCount; ++k) {
            // Runs lie end to end: after 2 points the lines start at 2 * kRecordSize[kPoints].
            // Write depends on this start, so it is set first.
            starts_[k] = at;
            const size_t bytes = static_cast<size_t>(totals_[k]) * kRecordSize[k];
            if (!Write(static_cast<Run>(k), data[k], bytes)) return false;
            at += static_cast<int64_t>(bytes);
        }
        gathered_ = element_figures::Figures{};
    }
    for (int k = 0; k < kRunCount; ++k) {
        if (!Flush(static_cast<Run>(k))) return false;
    }
    // Every run read back whole, in pieces, and compared by its hash.
    std::vector<char> piece(64 * 1024);
    for (int k = 0; k < kRunCount; ++k) {
        const int64_t want = static_cast<int64_t>(totals_[k]) * static_cast<int64_t>(kRecordSize[k]);
        // Bytes appended and bytes in the file must both equal total times record size before the
        // contents are compared.
        if (written_[k] != want || flushed_[k] != want || Fails(&InjectedFaults().check)) {
            failed_ = true;
            return false;
        }
        uint64_t sum = kHashSeed;
        for (int64_t done = 0; done < want;) {
            const size_t n = static_cast<size_t>(std::min<int64_t>(want - done, static_cast<int64_t>(piece.size())));
            if (!ReadAll(fds_[k], starts_[k] + done, piece.data(), n)) {
                failed_ = true;
                return false;
            }
            sum = Hash(sum, piece.data(), n);
            done += static_cast<int64_t>(n);
        }
        if (sum != sums_[k]) {
            failed_ = true;
            return false;
        }
    }
    return true;
}

bool FigureRuns::Rewind(Run run) {
    if (failed_) return false;
    cursor_[run] = 0;
    // Drops the window, so the first Next after a rewind reads the file again.
    window_run_ = -1;
    return true;
}

bool FigureRuns::Next(Run run, void* record) {
    if (failed_) return false;
    // Asking for a record past the total is a lasting failure for all five runs, so callers must
    // count with Total.
    if (cursor_[run] >= totals_[run] || Fails(&InjectedFaults().load)) {
        failed_ = true;
        return false;
    }
    // Records come in through a window of many at a time, not one read
    // each.
    const int64_t size = static_cast<int64_t>(kRecordSize[run]);
    if (window_run_ != run || cursor_[run] < window_first_ || cursor_[run] >= window_first_ + window_count_) {
        // Whole records only, so none is split between windows: at 100 bytes a record, 65536 / 100
        // gives 655 records, or fewer at the run's end.
        const int64_t want = std::min<int64_t>(totals_[run] - cursor_[run], kWindowBytes / size);
        window_.resize(static_cast<size_t>(want * size));
        if (!ReadAll(fds_[run], starts_[run] + cursor_[run] * size, window_.data(), window_.size())) {
            failed_ = true;
            return false;
        }
        window_run_ = run;
        window_first_ = cursor_[run];
        window_count_ = want;
    }
    // With window_first_ 655 and the cursor at 700, the record is at slot 45 of the window.
    std::memcpy(record, window_.data() + (cursor_[run] - window_first_) * size, static_cast<size_t>(size));
    ++cursor_[run];
    return true;
}

}  // namespace release_runs
