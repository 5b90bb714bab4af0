// Sections of paged regions, their capacity files and spill files.
#include "singleset/paged_section.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/home.h"
#include "platform/memory.h"
#include "platform/os_path.h"
#include "platform/thread_pool.h"
#include "records/figures.h"

namespace pagedsection {

namespace {

using SpillMode = SpillAccess;

bool OpenSpill(const Region& region, SpillMode mode, CFile* file) {
    return OpenSpillFile(region.spill, mode, file);
}

void SeekRecord(CFile& file, const Region& region, int64_t index) {
    file.Seek(index * static_cast<int64_t>(region.record_size), CFile::begin);
}

UINT UnitBytes(const Region& region) {
    return static_cast<UINT>(region.capacity) * static_cast<UINT>(region.record_size);
}

// A unit moves whole; a read that meets the end of the file leaves the rest
// of the region as it was (those slots lie beyond the count).
void WriteUnit(CFile& file, const Region& region, int32_t unit) {
    SeekRecord(file, region, static_cast<int64_t>(unit) * region.capacity);
    file.Write(region.bytes, UnitBytes(region));
}

// True when the whole unit was read.
bool ReadUnit(CFile& file, const Region& region, int32_t unit, char* into) {
    SeekRecord(file, region, static_cast<int64_t>(unit) * region.capacity);
    return file.Read(into, UnitBytes(region)) == UnitBytes(region);
}

bool ReadOne(CFile& file, const Region& region, int64_t index, char* out) {
    SeekRecord(file, region, index);
    return file.Read(out, static_cast<UINT>(region.record_size)) == region.record_size;
}

void WriteOne(CFile& file, const Region& region, int64_t index, const char* record) {
    SeekRecord(file, region, index);
    file.Write(record, static_cast<UINT>(region.record_size));
}

using RecordBytes = std::array<char, sizeof(S_WORD)>;  // the largest record of either section

// The unit writes of one load, one at a time on a thread of the load's own
// while the next unit is filled. The pool runs one job at a time, so loads
// of several kinds side by side would take turns at their writes there;
// each with its own thread, every kind's fill overlaps its own write, and
// the writes go to their own files together. With one core, or without a
// thread, a write runs on the caller when it is finished.
class UnitWriter {
public:
    UnitWriter() : serial_(korvo_threads::ThreadCount() < 2) {}
    UnitWriter(const UnitWriter&) = delete;
    UnitWriter& operator=(const UnitWriter&) = delete;
    ~UnitWriter() {
        Finish();
        if (!thread_.joinable()) return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // Hands `write` over once the one before has ended.
    void Start(std::function<void()> write) {
        Finish();
        if (!serial_ && !thread_.joinable()) {
            try {
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                serial_ = true;
            }
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        write_ = std::move(write);
        if (!serial_) changed_.notify_all();
    }
    // Returns once the write handed over has ended.
    void Finish() {
        if (serial_) {
            std::function<void()> write = std::move(write_);
            write_ = nullptr;
            if (write) write();
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !write_; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || write_; });
            if (!write_) return;
            const std::function<void()> write = write_;
            lock.unlock();
            write();
            lock.lock();
            write_ = nullptr;
            changed_.notify_all();
        }
    }

    bool serial_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> write_;  // the write handed over and not yet ended
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

bool OpenSpillFile(const std::string& path, SpillAccess access, CFile* file) {
    if (path.empty()) return false;
    UINT flags = CFile::typeBinary;
    switch (access) {
        case SpillAccess::kRead:
            flags |= CFile::modeRead | CFile::shareDenyWrite;
            break;
        case SpillAccess::kReadWrite:
            flags |= CFile::modeReadWrite | CFile::shareExclusive;
            break;
        case SpillAccess::kCreate:
            flags |= CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                     CFile::shareDenyRead;
            break;
    }
    return file->Open(path.c_str(), flags);
}

bool ReadCapacityValues(const char* name, int32_t* values, int count) {
    std::string path;
    if (!HomePath(name, &path)) return false;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        return false;
    }
    std::array<unsigned char, 64> bytes{};
    const UINT wanted = static_cast<UINT>(4 * count);
    if (count <= 0 || wanted > bytes.size()) return false;
    UINT got = 0;
    try {
        got = file.Read(bytes.data(), wanted);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    if (got < wanted) return false;
    for (int k = 0; k < count; ++k) {
        const unsigned char* b = bytes.data() + 4 * k;
        values[k] = static_cast<int32_t>(
            static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
    return true;
}

bool CreateAndMap(const char* name, int64_t size, HANDLE* section, char** view) {
    if (size <= 0) return false;
    const uint64_t bytes = static_cast<uint64_t>(size);
    HANDLE made = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                    static_cast<DWORD>(bytes >> 32),
                                    static_cast<DWORD>(bytes & 0xFFFFFFFFu), name);
    if (made == nullptr) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(made);
        return false;
    }
    void* mapped = MapViewOfFile(made, FILE_MAP_ALL_ACCESS, 0, 0, static_cast<size_t>(bytes));
    if (mapped == nullptr) {
        CloseHandle(made);
        return false;
    }
    *section = made;
    *view = static_cast<char*>(mapped);
    return true;
}

bool SpillPath(const char* name, const char* suffix, std::string* path) {
    if (name == nullptr || name[0] == '\0') return false;
    const std::string relative =
        std::string("TEMP\\") + name + suffix + "." + std::to_string(static_cast<long>(getpid()));
    return HomePath(relative.c_str(), path);
}

int RemoveLeftoverSpillFiles(const std::vector<std::string>& sections) {
    std::string temp;
    if (!HomePath("TEMP\\", &temp)) return 0;
    std::vector<DirectoryEntry> entries;
    if (!ListDirectory(temp.c_str(), "*", &entries)) return 0;
    int removed = 0;
    for (const DirectoryEntry& entry : entries) {
        if (entry.isDirectory) continue;
        const std::string& name = entry.name;
        // <section name><suffix>.<process id>
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot + 1 == name.size() || name.size() - dot > 10 ||
            name.find_first_not_of("0123456789", dot + 1) != std::string::npos) {
            continue;
        }
        const bool spill = std::any_of(sections.begin(), sections.end(), [&name, dot](const std::string& section) {
            return !section.empty() && dot > section.size() && name.compare(0, section.size(), section) == 0;
        });
        if (!spill) continue;
        const long pid = std::stol(name.substr(dot + 1));
        if (pid == static_cast<long>(getpid()) || ProcessMayLive(pid)) continue;
        if (DeleteFile((temp + name).c_str())) ++removed;
    }
    return removed;
}

// The writes SaveHeldBehind hands over, made in order by one thread of the
// region's own. It writes past the share modes of CFile: every other open
// of the file waits for the writes first, except the reads of units no
// write under way touches, which may go on beside them.
struct RegionUnits::Behind {
    struct Write {
        int32_t unit;
        std::string path;
        int64_t offset;
        std::unique_ptr<char[]> bytes;
        size_t size;
    };
    // What may be under way at once, each unit a copy of the region's
    // bytes: enough for the writes to keep up with an append of small
    // records, two units of large ones.
    static constexpr size_t kMostBytesUnderWay = size_t{8} << 20;
    static size_t MostUnderWay(size_t unit_bytes) {
        return std::max<size_t>(2, kMostBytesUnderWay / std::max<size_t>(unit_bytes, 1));
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Write> waiting;  // in order; the front is the one being written
    bool failed = false;
    bool stop = false;
    std::vector<std::unique_ptr<char[]>> spare;  // copies for the next writes
    size_t spare_size = 0;
    std::thread thread;  // last: started once the rest is made

    Behind() : thread([this] { Run(); }) {}
    ~Behind() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        changed.notify_all();
        thread.join();
    }
    Behind(const Behind&) = delete;
    Behind& operator=(const Behind&) = delete;

    static bool Made(const Write& w) {
        const int fd = open(OsPath(w.path.c_str()).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        size_t done = 0;
        while (done < w.size) {
            const ssize_t n = pwrite(fd, w.bytes.get() + done, w.size - done, static_cast<off_t>(w.offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        return close(fd) == 0 && done == w.size;
    }
    // Writes what comes, in order, until stopped with nothing left.
    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || !waiting.empty(); });
            if (waiting.empty()) return;
            // The front stays where it is while others are queued behind it.
            Write& w = waiting.front();
            lock.unlock();
            const bool made = Made(w);
            lock.lock();
            if (!made) failed = true;
            if (w.size == spare_size) spare.push_back(std::move(w.bytes));
            waiting.pop_front();
            changed.notify_all();
        }
    }
    // Waits until no write of `unit` (kNoUnit: none at all) is under way.
    bool Wait(int32_t unit) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this, unit] {
            return std::none_of(waiting.begin(), waiting.end(),
                                [unit](const Write& w) { return unit == kNoUnit || w.unit == unit; });
        });
        const bool ok = !failed;
        failed = false;
        return ok;
    }
};

RegionUnits::RegionUnits() = default;

RegionUnits::~RegionUnits() {
    behind_.reset();
    Forget();
}

void RegionUnits::Reset() {
    // The records go: what a write under way did no longer matters, and
    // the writer's copies go with its thread.
    Settle(kNoUnit);
    behind_.reset();
    held = 0, unsaved = false;
    Forget();
}

bool RegionUnits::Settle() { return Settle(kNoUnit); }

bool RegionUnits::Settle(int32_t unit) {
    if (!behind_ || behind_->Wait(unit)) return true;
    Forget();  // the file may now differ from the kept copies
    return false;
}

bool RegionUnits::SaveHeldBehind(const Region& region) {
    if (held == kNoUnit) return false;
    if (korvo_threads::ThreadCount() < 3 || region.spill.empty()) return SaveHeld(region);
    if (!behind_) behind_ = std::make_unique<Behind>();
    Behind& b = *behind_;
    const size_t size = UnitBytes(region);
    std::unique_ptr<char[]> bytes;
    {
        std::unique_lock<std::mutex> lock(b.mutex);
        const size_t most = Behind::MostUnderWay(size);
        b.changed.wait(lock, [&b, most] { return b.waiting.size() < most; });
        if (b.spare_size != size) {
            b.spare.clear();
            b.spare_size = size;
        }
        if (!b.spare.empty()) {
            bytes = std::move(b.spare.back());
            b.spare.pop_back();
        }
    }
    if (!bytes) bytes.reset(new (std::nothrow) char[size]);
    if (!bytes) return SaveHeld(region);
    std::memcpy(bytes.get(), region.bytes, size);
    Keep(region, held, region.bytes);
    {
        const std::lock_guard<std::mutex> lock(b.mutex);
        b.waiting.push_back(Behind::Write{held, region.spill, static_cast<int64_t>(held) * region.capacity *
                                                                static_cast<int64_t>(region.record_size),
                                          std::move(bytes), size});
    }
    b.changed.notify_all();
    unsaved = false;
    return true;
}

char* RegionUnits::Kept(const Region& region, int32_t unit) const {
    if (unit < 0 || static_cast<size_t>(unit) >= kept_.size() || kept_unit_bytes_ != UnitBytes(region)) {
        return nullptr;
    }
    return kept_[static_cast<size_t>(unit)].get();
}

char* RegionUnits::KeepTarget(const Region& region, int32_t unit) {
    if (budget_ == nullptr || unit < 0) return nullptr;
    const size_t size = UnitBytes(region);
    if (kept_unit_bytes_ != size) {
        Forget();
        kept_unit_bytes_ = size;
    }
    if (static_cast<size_t>(unit) >= kept_.size()) kept_.resize(static_cast<size_t>(unit) + 1);
    std::unique_ptr<char[]>& copy = kept_[static_cast<size_t>(unit)];
    if (!copy) {
        if (budget_->left < static_cast<int64_t>(size)) return nullptr;
        copy.reset(new (std::nothrow) char[size]);
        if (!copy) return nullptr;
        budget_->left -= static_cast<int64_t>(size);
    }
    return copy.get();
}

void RegionUnits::PayFrom(KeptBudget* budget) {
    if (budget == budget_) return;
    if (budget == nullptr || budget_ == nullptr) {
        KeepUnits(budget);
        return;
    }
    int64_t kept = 0;
    for (const std::unique_ptr<char[]>& copy : kept_) {
        if (copy) kept += static_cast<int64_t>(kept_unit_bytes_);
    }
    budget_->left += kept;
    budget->left -= kept;
    budget_ = budget;
}

void RegionUnits::Keep(const Region& region, int32_t unit, const char* bytes) {
    if (char* copy = KeepTarget(region, unit)) std::memcpy(copy, bytes, UnitBytes(region));
}

void RegionUnits::KeepRecord(const Region& region, int64_t index, const char* record) {
    ++changes_;
    if (char* copy = Kept(region, static_cast<int32_t>(index / region.capacity))) {
        std::memcpy(copy + (index % region.capacity) * static_cast<int64_t>(region.record_size), record,
                    region.record_size);
    }
}

void RegionUnits::Forget() {
    ++changes_;
    for (const std::unique_ptr<char[]>& copy : kept_) {
        if (copy) budget_->left += static_cast<int64_t>(kept_unit_bytes_);
    }
    kept_.clear();
    kept_unit_bytes_ = 0;
}

const char* RegionUnits::KeptUnit(const Region& region, int32_t unit) {
    if (budget_ == nullptr || unit < 0) return nullptr;
    if (const char* copy = Kept(region, unit)) return copy;
    const size_t size = UnitBytes(region);
    if (budget_->left < static_cast<int64_t>(size)) return nullptr;
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size]);
    if (!bytes) return nullptr;
    if (!Settle(unit)) return nullptr;
    CFile file;
    if (!OpenSpill(region, SpillMode::kRead, &file)) return nullptr;
    try {
        const bool whole = ReadUnit(file, region, unit, bytes.get());
        file.Close();
        if (!whole) return nullptr;
    } catch (const CFileException&) {
        file.Abort();
        return nullptr;
    }
    Keep(region, unit, bytes.get());
    return Kept(region, unit);
}

bool RegionUnits::Bring(const Region& region, int32_t unit, bool load) {
    if (held == unit) return true;
    const bool save = unsaved && held != kNoUnit;
    // The region's unit comes from the file even when a copy is kept: the
    // paging reports a spill file that went missing, and the copies serve
    // the readers (KeptUnit) alone.
    if (!save && !load) {
        held = unit;
        unsaved = false;
        return true;
    }
    // A save orders itself after every write under way; a load waits for
    // its own unit's.
    if (!Settle(save ? kNoUnit : unit)) return false;
    CFile file;
    if (!OpenSpill(region, save ? SpillMode::kCreate : SpillMode::kRead, &file)) return false;
    try {
        if (save) {
            WriteUnit(file, region, held);
            Keep(region, held, region.bytes);
            unsaved = false;
        }
        held = kNoUnit;
        if (load && ReadUnit(file, region, unit, region.bytes)) Keep(region, unit, region.bytes);
        held = unit;
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        Forget();  // the file may now differ from the kept copies
        return false;
    }
    return true;
}

bool RegionUnits::SaveHeld(const Region& region) {
    if (held == kNoUnit) return false;
    if (!Settle(kNoUnit)) return false;
    CFile file;
    if (!OpenSpill(region, SpillMode::kCreate, &file)) return false;
    try {
        WriteUnit(file, region, held);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        Forget();  // the file may now differ from the kept copies
        return false;
    }
    Keep(region, held, region.bytes);
    unsaved = false;
    return true;
}

Outcome RegionUnits::Load(const Region& region, int32_t count,
                          const std::function<bool(char* into, int64_t first, int32_t n)>& fill) {
    ++changes_;
    if (count < 0) return Outcome::kRefused;
    // Every record is replaced: a write under way only has to end first.
    Settle(kNoUnit);
    // The region's bytes are being replaced: until a unit is in place they
    // belong to none.
    held = kNoUnit;
    unsaved = false;
    if (count <= region.capacity) {
        if (count > 0 && !fill(region.bytes, 0, count)) return Outcome::kRefused;
        held = 0;
        unsaved = count > 0;
        // A spill file left by the records before is no longer the kind's.
        if (!region.spill.empty() && FileExists(region.spill.c_str())) DeleteFile(region.spill.c_str());
        return Outcome::kDone;
    }
    const int64_t capacity = region.capacity;
    const int64_t units = (count + capacity - 1) / capacity;
    CFile file;
    if (!OpenSpill(region, SpillMode::kCreate, &file)) return Outcome::kFailed;
    // A unit goes to the file on the writer while the next one is filled:
    // both are copies the system makes (from the drawing's pages, into the
    // file's), and they overlap. The units that are not kept take turns in
    // the region and a spare of one unit, so that the one being written is
    // never the one being filled; without the spare each write ends before
    // the next fill. The region is filled with the last unit.
    const UINT unitBytes = UnitBytes(region);
    // The spare's pages go back to the system when the load ends, never
    // to the heap for what comes after (the rebuild and the paint).
    struct Spare {
        char* bytes = nullptr;
        ~Spare() {
            if (bytes != nullptr) VirtualFree(bytes, 0, MEM_RELEASE);
        }
        char* get() const { return bytes; }
        explicit operator bool() const { return bytes != nullptr; }
    } spare;
    if (units > 2)
        spare.bytes = static_cast<char*>(VirtualAlloc(nullptr, unitBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    UnitWriter writing;
    const char* written = nullptr;  // the bytes the write under way reads
    bool writeFailed = false;       // set by the write, read after Finish
    const auto settle = [&] {
        writing.Finish();
        written = nullptr;
        return !writeFailed;
    };
    const auto fail = [&](Outcome outcome) {
        settle();
        file.Abort();
        Forget();  // the file and the copies hold a part of the records, or may differ
        held = kNoUnit;
        return outcome;
    };
    try {
        for (int64_t unit = 0; unit < units; ++unit) {
            const int64_t first = unit * capacity;
            const bool last = unit == units - 1;
            // A kept unit is filled in its copy, the others in the region or
            // the spare, and the region holds the last one afterwards.
            char* const copy = last ? nullptr : KeepTarget(region, static_cast<int32_t>(unit));
            char* into = copy;
            if (into == nullptr) into = !last && spare && written != spare.get() ? spare.get() : region.bytes;
            if (into == written && !settle()) return fail(Outcome::kFailed);
            held = kNoUnit;
            const bool filled = fill(into, first, static_cast<int32_t>(std::min<int64_t>(capacity, count - first)));
            if (!settle()) return fail(Outcome::kFailed);
            if (!filled) return fail(Outcome::kRefused);
            written = into;
            writing.Start([&file, &region, &writeFailed, into, first, unitBytes] {
                try {
                    SeekRecord(file, region, first);
                    file.Write(into, unitBytes);
                } catch (const CFileException&) {
                    writeFailed = true;
                }
            });
        }
        if (!settle()) return fail(Outcome::kFailed);
        held = static_cast<int32_t>(units - 1);
        Keep(region, held, region.bytes);
        file.SetLength(static_cast<ULONGLONG>(units) * unitBytes);
        file.Close();
    } catch (const CFileException&) {
        return fail(Outcome::kFailed);
    }
    return Outcome::kDone;
}

Outcome RegionUnits::Read(const Region& region, int32_t count, int64_t index, void* out) {
    if (out == nullptr || index < 0 || index >= count) return Outcome::kRefused;
    if (count <= region.capacity) {
        if (!Bring(region, 0, true)) return Outcome::kFailed;
        std::memcpy(out, region.Slot(index), region.record_size);
        return Outcome::kDone;
    }
    if (Holds(region, index)) {
        std::memcpy(out, region.Slot(index % region.capacity), region.record_size);
        return Outcome::kDone;
    }
    RecordBytes record;
    if (!Settle(static_cast<int32_t>(index / region.capacity))) return Outcome::kFailed;
    CFile file;
    if (!OpenSpill(region, SpillMode::kRead, &file)) return Outcome::kFailed;
    try {
        const bool whole = ReadOne(file, region, index, record.data());
        file.Close();
        if (!whole) return Outcome::kFailed;
    } catch (const CFileException&) {
        file.Abort();
        return Outcome::kFailed;
    }
    std::memcpy(out, record.data(), region.record_size);
    return Outcome::kDone;
}

Outcome RegionUnits::Store(const Region& region, int32_t count, int64_t index, const void* record) {
    ++changes_;
    if (record == nullptr || index < 0 || index >= count) return Outcome::kRefused;
    if (count <= region.capacity) {
        if (!Bring(region, 0, true)) return Outcome::kFailed;
        std::memcpy(region.Slot(index), record, region.record_size);
        unsaved = true;
        return Outcome::kDone;
    }
    if (!Settle(kNoUnit)) return Outcome::kFailed;
    CFile file;
    if (!OpenSpill(region, SpillMode::kCreate, &file)) return Outcome::kFailed;
    try {
        WriteOne(file, region, index, static_cast<const char*>(record));
        KeepRecord(region, index, static_cast<const char*>(record));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        Forget();  // the file may now differ from the kept copies
        return Outcome::kFailed;
    }
    if (Holds(region, index)) {
        std::memcpy(region.Slot(index % region.capacity), record, region.record_size);
    }
    return Outcome::kDone;
}

Outcome RegionUnits::Remove(const Region& region, int32_t* count, int64_t index) {
    ++changes_;
    if (index < 0 || index >= *count) return Outcome::kRefused;
    const int32_t last = *count - 1;
    if (*count <= region.capacity) {
        if (!Bring(region, 0, true)) return Outcome::kFailed;
        std::memmove(region.Slot(index), region.Slot(last), region.record_size);
        unsaved = true;
        --*count;
        return Outcome::kDone;
    }
    if (!Settle(kNoUnit)) return Outcome::kFailed;
    CFile file;
    if (!OpenSpill(region, SpillMode::kReadWrite, &file)) return Outcome::kFailed;
    try {
        RecordBytes record;
        if (Holds(region, last)) {
            std::memcpy(record.data(), region.Slot(last % region.capacity), region.record_size);
        } else if (!ReadOne(file, region, last, record.data())) {
            file.Abort();
            return Outcome::kFailed;
        }
        WriteOne(file, region, index, record.data());
        KeepRecord(region, index, record.data());
        if (Holds(region, index)) {
            std::memcpy(region.Slot(index % region.capacity), record.data(), region.record_size);
        }
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        Forget();  // the file may now differ from the kept copies
        return Outcome::kFailed;
    }
    // Back within the capacity, the next operation brings unit 0 into the
    // region: the file has every change but the region's unsaved ones,
    // which that saves first.
    --*count;
    return Outcome::kDone;
}

Outcome RegionUnits::StoreMany(const Region& region, int32_t count, const int32_t* slots,
                               const char* const* records, size_t n) {
    ++changes_;
    for (size_t k = 0; k < n; ++k) {
        if (records[k] == nullptr || slots[k] < 0 || slots[k] >= count || (k > 0 && slots[k] <= slots[k - 1])) {
            return Outcome::kRefused;
        }
    }
    if (n == 0) return Outcome::kDone;
    const size_t size = region.record_size;
    if (count <= region.capacity) {
        if (!Bring(region, 0, true)) return Outcome::kFailed;
        for (size_t k = 0; k < n; ++k) std::memcpy(region.Slot(slots[k]), records[k], size);
        unsaved = true;
        return Outcome::kDone;
    }
    // Slots this close share one write: the records between them go along,
    // rewritten from a copy as current as the file.
    constexpr int32_t kGapWritten = 64;
    if (!Settle(kNoUnit)) return Outcome::kFailed;
    CFile file;
    if (!OpenSpill(region, SpillMode::kReadWrite, &file)) return Outcome::kFailed;
    try {
        std::vector<char> staged;
        for (size_t k = 0; k < n;) {
            const int32_t unit = slots[k] / region.capacity;
            size_t end = k + 1;
            while (end < n && slots[end] / region.capacity == unit && slots[end] - slots[end - 1] <= kGapWritten) ++end;
            const int64_t first = slots[k];
            const size_t bytes = static_cast<size_t>(slots[end - 1] - first + 1) * size;
            const int64_t in_unit = first - static_cast<int64_t>(unit) * region.capacity;
            char* const kept = Kept(region, unit);
            // The run's records as the file is to hold them.
            char* image = nullptr;
            if (held == unit) {
                image = region.Slot(in_unit);
            } else if (kept != nullptr) {
                image = kept + in_unit * static_cast<int64_t>(size);
            } else {
                staged.resize(bytes);
                SeekRecord(file, region, first);
                if (file.Read(staged.data(), static_cast<UINT>(bytes)) != bytes) {
                    throw CFileException(CFileException::endOfFile, 0, region.spill);
                }
                image = staged.data();
            }
            for (size_t j = k; j < end; ++j) {
                std::memcpy(image + static_cast<size_t>(slots[j] - first) * size, records[j], size);
            }
            SeekRecord(file, region, first);
            file.Write(image, static_cast<UINT>(bytes));
            if (held == unit && kept != nullptr) std::memcpy(kept + in_unit * static_cast<int64_t>(size), image, bytes);
            k = end;
        }
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        Forget();  // the file may now differ from the kept copies
        return Outcome::kFailed;
    }
    return Outcome::kDone;
}

}  // namespace pagedsection
