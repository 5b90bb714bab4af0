// The process's worker threads, for work that splits into independent
// pieces (the display list's conversion, the bands of a repaint).
//
// One pool per process, made on first use and sized from the machine's
// cores: n cores give n - 1 workers, and the calling thread works as the
// n-th. One core gives no worker at all and every piece runs on the caller,
// through the same code path. KORVO_THREADS (read once, 1 to 64) or
// SetThreadCount overrides the count; 1 is the serial form.
//
// Workers touch only what the pieces hand them: no window, no device
// context of the window layer, no shared-memory region or spill file, except
// the display list's appends (a piece, while no other thread touches the
// display list).
// ParallelFor is not reentrant: a piece that calls it again runs the inner
// pieces on its own thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace korvo_threads {

// Threads a ParallelFor uses, the caller included (at least 1).
int ThreadCount();
// Sets the count for what follows (tests and benchmarks): 1 serial, 0 back
// to the machine's count. The workers are made again on the next use; call
// it only while no ParallelFor runs.
void SetThreadCount(int threads);
// Ends the workers now, joined (the next use makes them again); call it only
// while no ParallelFor or job runs. Qt keeps state for each thread that
// painted with it (its font caches), which it frees when the thread ends
// only while its own statics are still there; the pool's static goes at
// the process's end after them, so a process ends the workers whose pieces
// painted while Qt is whole (the tests of such pieces after each case).
void EndWorkers();

// Runs piece(i) for every i in [0, pieces), spread over the pool's threads,
// and returns when all have run. Pieces must not depend on each other's
// order. With one thread, or one piece, they run in order on the caller.
void ParallelFor(size_t pieces, const std::function<void(size_t)>& piece);

// ParallelFor for a caller that must not wait for another thread's work
// (the window's own paint while a drawing is read and collected beside
// it): when another thread has the pool, the pieces run in order on the
// caller at once.
void ParallelForUnlessTaken(size_t pieces, const std::function<void(size_t)>& piece);

// True on a pool worker (and on the caller while it runs pieces).
bool InParallelPiece();

// Pieces that the workers run while the caller goes on with other work:
// Start hands them out and returns at once; Finish runs on the caller the
// pieces no worker has begun and returns when all have run (the destructor
// finishes too). Until then the pieces' inputs and outputs belong to them.
// While one is open, a ParallelFor on the same thread runs its pieces in
// order there. Jobs and ParallelFors of different threads run at the same
// time, each taking the workers its older ones leave free.
// With one thread nothing runs before Finish, which runs every piece in
// order on the caller.
struct Task;

class Job {
public:
    Job();
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    void Start(size_t pieces, std::function<void(size_t)> piece);
    void Finish();
    bool open() const { return open_; }

private:
    std::function<void(size_t)> piece_;
    size_t pieces_ = 0;
    bool open_ = false;
    void* pool_ = nullptr;  // the pool it was handed to, if any
    std::unique_ptr<Task> task_;
};

}  // namespace korvo_threads
