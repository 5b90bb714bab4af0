// The process's worker threads: one job at a time, its pieces taken in turn
// from a shared counter by the workers and the caller.
#include "platform/thread_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace korvo_threads {
namespace {

thread_local bool t_in_piece = false;
// The caller has handed a Job to the workers and not finished it.
thread_local bool t_job_open = false;

int MachineThreads() {
    if (const char* forced = std::getenv("KORVO_THREADS")) {
        const long n = std::strtol(forced, nullptr, 10);
        if (n >= 1 && n <= 64) return static_cast<int>(n);
    }
    // The cores this process may run on (taskset, containers), else the
    // machine's.
    unsigned cores = std::thread::hardware_concurrency();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = static_cast<unsigned>(CPU_COUNT(&allowed));
    return static_cast<int>(std::clamp(cores, 1u, 64u));
}

class Pool {
public:
    explicit Pool(int threads) : threads_(threads) {
        for (int i = 1; i < threads_; ++i) workers_.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int threads() const { return threads_; }

    void Run(size_t pieces, const std::function<void(size_t)>& piece) {
        Start(pieces, piece);
        Finish(pieces, piece);
    }

    // Run, if no other caller has the turn now; false, having run nothing,
    // if one has.
    bool RunIfFree(size_t pieces, const std::function<void(size_t)>& piece) {
        if (!run_.try_lock()) return false;
        HandOut(pieces, piece);
        Finish(pieces, piece);
        return true;
    }

    // Hands the pieces to the workers; the caller's turn lasts until Finish.
    void Start(size_t pieces, const std::function<void(size_t)>& piece) {
        // Callers on different threads take turns.
        run_.lock();
        HandOut(pieces, piece);
    }

    // Takes the pieces left and waits for the workers' ones.
    void Finish(size_t pieces, const std::function<void(size_t)>& piece) {
        Take(piece, pieces);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
        lock.unlock();
        run_.unlock();
    }

private:
    // With the turn held: the pieces to the workers.
    void HandOut(size_t pieces, const std::function<void(size_t)>& piece) {
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = &piece;
        pieces_ = pieces;
        next_.store(0, std::memory_order_relaxed);
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
        lock.unlock();
        wake_.notify_all();
    }

    void Take(const std::function<void(size_t)>& piece, size_t pieces) {
        t_in_piece = true;
        for (size_t i = next_.fetch_add(1); i < pieces; i = next_.fetch_add(1)) piece(i);
        t_in_piece = false;
    }

    void Work() {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            const std::function<void(size_t)>* job = job_;
            const size_t pieces = pieces_;
            lock.unlock();
            Take(*job, pieces);
            lock.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    const int threads_;
    std::vector<std::thread> workers_;
    std::mutex run_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stop_ = false;
    uint64_t generation_ = 0;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t pieces_ = 0;
    int busy_ = 0;
    std::atomic<size_t> next_{0};
};

std::mutex& PoolLock() {
    static std::mutex lock;
    return lock;
}

int& Requested() {
    static int requested = 0;  // 0: the machine's count
    return requested;
}

std::unique_ptr<Pool>& ThePool() {
    static std::unique_ptr<Pool> pool;
    return pool;
}

Pool& CurrentPool() {
    std::lock_guard<std::mutex> lock(PoolLock());
    std::unique_ptr<Pool>& pool = ThePool();
    // Read once: asking the system each time cost a visible share of a
    // short job's start.
    static const int machine = MachineThreads();
    const int wanted = Requested() > 0 ? Requested() : machine;
    if (!pool || pool->threads() != wanted) {
        pool.reset();
        pool = std::make_unique<Pool>(wanted);
    }
    return *pool;
}

}  // namespace

int ThreadCount() { return CurrentPool().threads(); }

void SetThreadCount(int threads) {
    std::lock_guard<std::mutex> lock(PoolLock());
    Requested() = std::clamp(threads, 0, 64);
}

namespace {

void RunInOrderHere(size_t pieces, const std::function<void(size_t)>& piece) {
    const bool outer = t_in_piece;
    t_in_piece = true;
    for (size_t i = 0; i < pieces; ++i) piece(i);
    t_in_piece = outer;
}

enum class Turn { kWait, kUnlessTaken };

void ParallelFor(size_t pieces, const std::function<void(size_t)>& piece, Turn turn) {
    if (pieces == 0) return;
    if (t_in_piece || t_job_open || pieces == 1) {
        for (size_t i = 0; i < pieces; ++i) piece(i);
        return;
    }
    Pool& pool = CurrentPool();
    if (pool.threads() == 1) {
        RunInOrderHere(pieces, piece);
        return;
    }
    if (turn == Turn::kWait) {
        pool.Run(pieces, piece);
    } else if (!pool.RunIfFree(pieces, piece)) {
        RunInOrderHere(pieces, piece);
    }
}

}  // namespace

void ParallelFor(size_t pieces, const std::function<void(size_t)>& piece) {
    ParallelFor(pieces, piece, Turn::kWait);
}

void ParallelForUnlessTaken(size_t pieces, const std::function<void(size_t)>& piece) {
    ParallelFor(pieces, piece, Turn::kUnlessTaken);
}

bool InParallelPiece() { return t_in_piece; }

void Job::Start(size_t pieces, std::function<void(size_t)> piece) {
    Finish();
    piece_ = std::move(piece);
    pieces_ = pieces;
    open_ = true;
    // Inside a piece or another job, and with one thread, the pieces wait
    // for Finish and run there in order.
    pool_ = nullptr;
    if (pieces_ == 0 || t_in_piece || t_job_open) return;
    Pool& pool = CurrentPool();
    if (pool.threads() == 1) return;
    pool_ = &pool;
    t_job_open = true;
    pool.Start(pieces_, piece_);
}

void Job::Finish() {
    if (!open_) return;
    if (pool_ != nullptr) {
        static_cast<Pool*>(pool_)->Finish(pieces_, piece_);
        t_job_open = false;
    } else {
        const bool was_in_piece = t_in_piece;
        t_in_piece = true;
        for (size_t i = 0; i < pieces_; ++i) piece_(i);
        t_in_piece = was_in_piece;
    }
    open_ = false;
    pool_ = nullptr;
    piece_ = nullptr;
}

}  // namespace korvo_threads
