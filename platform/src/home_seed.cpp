// The defaults copied into a fresh home beside the start (home_seed.h).
#include "home_seed.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "file_names.h"
#include "platform/os_path.h"

namespace platform_internal {

std::atomic<bool> g_home_seeding{false};

namespace {

enum class Copy : unsigned char { kWaiting, kUnderWay, kDone };

struct Seeding {
    std::mutex mutex;
    std::condition_variable changed;
    std::string root;
    std::vector<std::pair<std::string, std::string>> copies;
    std::unordered_map<std::string, size_t> byDestination;
    std::vector<Copy> state;
    std::vector<std::string> placed;
    std::vector<std::string> folders;
    size_t left = 0;
    // The copy of what nobody has asked for yet has begun: the start is
    // over, or someone waits for every file.
    bool copyAll = false;
    bool flushNow = false;
    std::thread worker;

    // A program that ends while the copy runs lets it finish: a copy cut
    // off would leave its temporary beside the file it was for. The flush
    // is not waited for.
    ~Seeding() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            copyAll = true;
            flushNow = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }
};

// How long the copy and then the flush wait for the start to end when
// nobody says it has.
constexpr auto kCopyDelay = std::chrono::seconds(2);
constexpr auto kFlushDelay = std::chrono::seconds(5);

Seeding& State() {
    static Seeding seeding;
    return seeding;
}

// Copies entry `i`, which the caller has marked under way, without the lock.
void CopyOne(Seeding& s, std::unique_lock<std::mutex>& lock, size_t i) {
    const std::pair<std::string, std::string> copy = s.copies[i];
    lock.unlock();
    const std::vector<std::string> done = CopyFilesWithoutReplacing({copy});
    lock.lock();
    s.state[i] = Copy::kDone;
    s.placed.insert(s.placed.end(), done.begin(), done.end());
    --s.left;
    s.changed.notify_all();
}

// Hundreds of files copied while the program starts take a core from it on
// a small machine: until the start is over only the files the start itself
// touches are placed, each by the caller that asks for it; the rest follow.
void Run(Seeding& s) {
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait_for(lock, kCopyDelay, [&s] { return s.copyAll; });
    for (size_t i = 0; i < s.copies.size(); ++i) {
        if (s.state[i] != Copy::kWaiting) continue;
        s.state[i] = Copy::kUnderWay;
        CopyOne(s, lock, i);
    }
    // A file a caller took over may still be on its way.
    s.changed.wait(lock, [&s] { return s.left == 0; });
    g_home_seeding.store(false, std::memory_order_release);
    // Flushing hundreds of files while the program starts slows the start
    // by a quarter: the flush waits until the start is over.
    s.changed.wait_for(lock, kFlushDelay, [&s] { return s.flushNow; });
    std::vector<std::string> placed = std::move(s.placed);
    std::vector<std::string> folders = std::move(s.folders);
    s.placed.clear();
    s.folders.clear();
    lock.unlock();
    FlushToDiskInBackground(std::move(placed), std::move(folders));
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

namespace {

// An absolute path with no empty, "." or ".." component (and no slash at
// its end): its own lexical form. A fresh home's hundreds of copies are
// mostly such paths.
bool AlreadyLexical(const std::string& path) {
    if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const size_t length = slash - start;
        if (length == 0) return false;
        if (path[start] == '.' && (length == 1 || (length == 2 && path[start + 1] == '.'))) return false;
        start = slash + 1;
    }
    return true;
}

}  // namespace

std::string LexicalAbsolutePath(const std::string& path) {
    if (AlreadyLexical(path)) return path;
    std::string whole = path;
    if (whole.empty() || whole[0] != '/') {
        std::vector<char> buffer(4096);
        std::string current = "/";
        if (getcwd(buffer.data(), buffer.size()) != nullptr) SystemPathFromOs(buffer.data(), &current);
        whole = current + "/" + whole;
    }
    // No byte of a double-byte CP932 character is a '/'.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t slash = whole.find('/', start);
        if (slash == std::string::npos) slash = whole.size();
        const std::string part = whole.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

void SettleSeededFileSlow(const char* path) {
    const std::string wanted = LexicalAbsolutePath(path);
    Seeding& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.left == 0 || !StartsWith(wanted, s.root)) return;
    const auto found = s.byDestination.find(wanted);
    if (found == s.byDestination.end()) return;
    const size_t i = found->second;
    if (s.state[i] == Copy::kWaiting) {
        s.state[i] = Copy::kUnderWay;
        CopyOne(s, lock, i);
        return;
    }
    s.changed.wait(lock, [&s, i] { return s.state[i] == Copy::kDone; });
}

void SettleSeededFolderSlow(const char* path) {
    const std::string folder = LexicalAbsolutePath(path) + "/";
    Seeding& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.left == 0 || !StartsWith(folder, s.root)) return;
    s.copyAll = true;
    s.changed.notify_all();
    s.changed.wait(lock, [&s] { return s.left == 0; });
}

void FlushSeedingNow() {
    Seeding& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.copyAll = true;
        s.flushNow = true;
    }
    s.changed.notify_all();
}

void AwaitSeeding() {
    Seeding& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.left == 0) return;
    s.copyAll = true;
    s.changed.notify_all();
    s.changed.wait(lock, [&s] { return s.left == 0; });
}

void SeedBesideTheCaller(std::string root, std::vector<std::pair<std::string, std::string>> copies,
                         std::vector<std::string> folders) {
    Seeding& s = State();
    AwaitSeeding();
    FlushSeedingNow();
    if (s.worker.joinable()) s.worker.join();
    if (copies.empty()) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.root = LexicalAbsolutePath(root) + "/";
    s.byDestination.clear();
    for (size_t i = 0; i < copies.size(); ++i) s.byDestination.emplace(LexicalAbsolutePath(copies[i].second), i);
    s.copies = std::move(copies);
    s.state.assign(s.copies.size(), Copy::kWaiting);
    s.placed.clear();
    s.folders = std::move(folders);
    s.left = s.copies.size();
    s.copyAll = false;
    s.flushNow = false;
    g_home_seeding.store(true, std::memory_order_release);
    s.worker = std::thread(Run, std::ref(s));
}

}  // namespace platform_internal
