// The process's worker threads: the pieces of every open job taken from a
// counter of their own by the workers and the job's caller, the newest job
// first.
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

// One caller's pieces: handed out from a counter to the workers and the
// caller; `finished` counts those that have run.
struct Task {
    const std::function<void(size_t)>* piece = nullptr;
    size_t pieces = 0;
    std::atomic<size_t> next{0};
    size_t finished = 0;  // under the pool's mutex
    bool ended = false;   // every piece has run (under the mutex)
    int workers = 0;      // workers that may still touch it (under the mutex)
};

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

// Callers on different threads run their pieces at the same time: each
// open task takes what workers are free, the newest first, so that one
// thread's job (a collection) and another's paint share the cores instead
// of waiting for each other.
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
        Task task;
        Start(&task, pieces, piece);
        Finish(&task);
    }

    // Run, if no other caller has pieces out now; false, having run
    // nothing, if one has.
    bool RunIfFree(size_t pieces, const std::function<void(size_t)>& piece) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!open_.empty()) return false;
            Open(&task, pieces, piece);
        }
        wake_.notify_all();
        Finish(&task);
        return true;
    }

    // Hands the pieces to the workers and returns; Finish ends the task.
    void Start(Task* task, size_t pieces, const std::function<void(size_t)>& piece) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            Open(task, pieces, piece);
        }
        wake_.notify_all();
    }

    // Takes the pieces left and waits for the workers' ones.
    void Finish(Task* task) {
        const size_t ran = Take(task);
        std::unique_lock<std::mutex> lock(mutex_);
        Ran(task, ran);
        // A worker that found the task open may not have taken a piece yet:
        // it touches the task until it has found none left.
        done_.wait(lock, [task] { return task->ended && task->workers == 0; });
        open_.erase(std::find(open_.begin(), open_.end(), task));
    }

private:
    // With the mutex held.
    void Open(Task* task, size_t pieces, const std::function<void(size_t)>& piece) {
        task->piece = &piece;
        task->pieces = pieces;
        task->next.store(0, std::memory_order_relaxed);
        task->finished = 0;
        task->ended = pieces == 0;
        task->workers = 0;
        open_.push_back(task);
    }

    // With the mutex held: `ran` more of the task's pieces have run.
    void Ran(Task* task, size_t ran) {
        task->finished += ran;
        if (!task->ended && task->finished == task->pieces) {
            task->ended = true;
            done_.notify_all();
        }
    }

    // Runs pieces of the task until none is left to take; how many ran.
    static size_t Take(Task* task) {
        const bool outer = t_in_piece;
        t_in_piece = true;
        size_t ran = 0;
        for (size_t i = task->next.fetch_add(1); i < task->pieces; i = task->next.fetch_add(1)) {
            (*task->piece)(i);
            ++ran;
        }
        t_in_piece = outer;
        return ran;
    }

    // With the mutex held: the newest task with a piece left to take. A
    // thread that waits for its pieces (a paint) is served before the job
    // another thread left running beside its own work (a collection).
    Task* Waiting() const {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if ((*it)->next.load(std::memory_order_relaxed) < (*it)->pieces) return *it;
        }
        return nullptr;
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            Task* task = nullptr;
            wake_.wait(lock, [&] { return stop_ || (task = Waiting()) != nullptr; });
            if (stop_) return;
            // The task stays open (its caller waits in Finish) until this
            // worker has counted the pieces it took and let it go.
            ++task->workers;
            lock.unlock();
            const size_t ran = Take(task);
            lock.lock();
            --task->workers;
            Ran(task, ran);
            if (task->workers == 0 && task->ended) done_.notify_all();
        }
    }

    const int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool stop_ = false;
    std::vector<Task*> open_;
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

void EndWorkers() {
    std::unique_ptr<Pool> ending;
    {
        std::lock_guard<std::mutex> lock(PoolLock());
        ending = std::move(ThePool());
    }
    ending.reset();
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
    task_ = std::make_unique<Task>();
    t_job_open = true;
    pool.Start(task_.get(), pieces_, piece_);
}

void Job::Finish() {
    if (!open_) return;
    if (pool_ != nullptr) {
        static_cast<Pool*>(pool_)->Finish(task_.get());
        task_.reset();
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

Job::Job() = default;
Job::~Job() { Finish(); }

}  // namespace korvo_threads
