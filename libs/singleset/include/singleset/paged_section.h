// What the single-figure store and the display list share: a named
// shared-memory section of per-kind regions sized from a capacity file, each
// region holding one unit of its kind (capacity records) at a time while the
// kind's other units live in a spill file private to the process.
//
// Record i of a kind lies at byte i * record size of its spill file; unit u
// holds records u * capacity to (u + 1) * capacity - 1. RegionUnits keeps
// track of which unit a region holds and whether the region has records its
// spill file lacks, so that an operation needing another unit first saves
// the one held and then loads its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/sharedmem.h"

namespace pagedsection {

// `count` little-endian int32 values from the home-folder file `name`
// ("DATA\\sngmem.dat"). False when it cannot be read or is shorter.
bool ReadCapacityValues(const char* name, int32_t* values, int count);

// Creates the section `name` of `size` bytes and maps all of it. A section of
// that name that some process still uses is not ours to fill: refused.
bool CreateAndMap(const char* name, int64_t size, HANDLE* section, char** view);

// The private spill file of a section's kind: home folder + "TEMP/" + name
// + suffix + "." + process id. False when the name is empty.
bool SpillPath(const char* name, const char* suffix, std::string* path);

// Removes the spill files in the home folder's TEMP that processes now gone
// left behind (a killed program's) for sections whose names begin with one
// of `sections` ("SingleList."); a live process's, and every other file,
// stay. The number removed.
int RemoveLeftoverSpillFiles(const std::vector<std::string>& sections);

// How a spill file is opened: an existing file others may read; an existing
// file, exclusively; or made when missing with its contents kept, others not
// reading.
enum class SpillAccess { kRead, kReadWrite, kCreate };

// Opens the spill file at `path` in binary mode. False when the path is empty
// or the file cannot be opened so.
bool OpenSpillFile(const std::string& path, SpillAccess access, CFile* file);

// One kind's region and spill file.
struct Region {
    char* bytes;  // capacity slots of record_size bytes
    size_t record_size;
    int32_t capacity;
    std::string spill;  // the spill file's path
    char* Slot(int64_t slot) const { return bytes + slot * static_cast<int64_t>(record_size); }
};

enum class Outcome { kDone, kRefused, kFailed };  // refused: an index outside the kind

// What the copies kept by the regions of one section may still take
// together, in bytes.
struct KeptBudget {
    int64_t left = 0;
};

class RegionUnits {
public:
    static constexpr int32_t kNoUnit = -1;  // the region's bytes belong to no known unit

    RegionUnits();
    RegionUnits(const RegionUnits&) = delete;
    RegionUnits& operator=(const RegionUnits&) = delete;
    ~RegionUnits();

    // From now on a copy of each whole unit that goes to or comes from the
    // spill file is kept in the process's memory while `budget` lasts (the
    // regions of a section share one; a unit it cannot pay for is not kept,
    // and its readers read the file). A kept copy always equals the unit in
    // the spill file: every write to the file writes it too, so a reader has
    // a kept unit without reading the file (KeptUnit). The region itself
    // still pages through the file. The budget must outlive the region's
    // copies; Reset gives their bytes back to it.
    void KeepUnits(KeptBudget* budget) {
        if (budget != budget_) Forget();
        budget_ = budget;
        ++changes_;
    }
    // The copies kept now are paid for by `budget` from now on (their bytes
    // move from the budget before to it; it may go below zero) and so is
    // every later one; none is let go. Null keeps nothing from now on.
    void PayFrom(KeptBudget* budget);
    // The kept copy of `unit`, read from the spill file first when none is
    // kept and memory allows; nullptr when it is not kept or cannot be read.
    // The copy stays as it is until the next operation that writes the spill
    // file, which never happens while only readers use it.
    const char* KeptUnit(const Region& region, int32_t unit);

    // Makes the region hold `unit`: saves the unit held when it has unsaved
    // records, then loads `unit` when `load` (a unit without records yet
    // needs no load). False when the spill file fails.
    bool Bring(const Region& region, int32_t unit, bool load);
    // Writes the region as the unit it holds.
    bool SaveHeld(const Region& region);
    // The same write, left to a thread of the region's own: the unit's
    // bytes are copied at once (the region may take the next unit), and the
    // call waits only while two such writes are still under way. Every
    // later operation that meets the spill file first waits for the writes
    // it depends on (a read for its unit's, anything else for all), and
    // fails when one of them failed, so a failed write is reported by the
    // next operation instead. With fewer than three threads (korvo_threads),
    // where a thread more would take a core from the pool, the write is made
    // at once, as SaveHeld makes it.
    bool SaveHeldBehind(const Region& region);
    // Waits until no write of SaveHeldBehind is under way; false when one
    // failed since the last wait. The spill file may then be removed.
    bool Settle();
    bool Holds(const Region& region, int64_t index) const {
        return held != kNoUnit && index / region.capacity == held;
    }
    int32_t Held() const { return held; }
    void MarkUnsaved() {
        unsaved = true;
        ++changes_;
    }
    bool Unsaved() const { return unsaved; }
    // The region holds unit 0 with nothing unsaved, and no copies are kept
    // (the spill file is gone or belongs to another section).
    void Reset();
    // A number that grows with every operation that may change the records
    // of a unit (in the region, the spill file or a kept copy) or let a kept
    // copy go. Bringing another unit in changes none: what a reader saw of
    // the units at one number is still so at the same number, except the
    // bytes of the unit held then, which callers may change in place.
    uint64_t Changes() const { return changes_; }

    // Fills a kind that holds no records with `count` records, unit by
    // unit, in order: fill(into, first, n) puts records first to first +
    // n - 1 at `into`, or answers false. Within the capacity the region
    // holds them and the kind keeps no spill file. Beyond it each unit is
    // filled in its kept copy while the budget lasts, else in the region or
    // a spare unit taking turns, and goes to the spill file as soon as it is
    // filled, one write each through one descriptor, on a thread of the
    // load's own while the next unit is filled (so that loads of several
    // regions may run side by side, each on a thread of its caller's), over what the file held before (it is cut to
    // the kind's units at the end, so a drawing opened again writes into
    // pages the file already has); the region then holds the last unit,
    // saved. kRefused when fill refused, kFailed when the spill file
    // failed: the kind's records are then not all in place.
    Outcome Load(const Region& region, int32_t count,
                 const std::function<bool(char* into, int64_t first, int32_t n)>& fill);

    // Record operations of a kind holding `count` records; beyond the
    // capacity the spill file is the kind's copy.
    Outcome Read(const Region& region, int32_t count, int64_t index, void* out);
    Outcome Store(const Region& region, int32_t count, int64_t index, const void* record);
    // Moves the last record onto `index` and lowers the count.
    Outcome Remove(const Region& region, int32_t* count, int64_t index);
    // Writes records[k] onto slot slots[k] for each of the `n` slots, which
    // rise strictly and lie below `count`. Beyond the capacity each run of
    // slots close together within one unit goes to the spill file in one
    // write, as does the kept copy of its unit and, for the unit the region
    // holds, the region. The records must not lie at the slots written.
    Outcome StoreMany(const Region& region, int32_t count, const int32_t* slots, const char* const* records,
                      size_t n);

private:
    // The copy of `unit` when kept, else nullptr.
    char* Kept(const Region& region, int32_t unit) const;
    // The copy of `unit`, made when none is kept and the budget allows;
    // nullptr when not kept.
    char* KeepTarget(const Region& region, int32_t unit);
    // Keeps `bytes` (a whole unit) as the copy of `unit`, when memory allows.
    void Keep(const Region& region, int32_t unit, const char* bytes);
    // Writes one record into the kept copy of its unit, if kept.
    void KeepRecord(const Region& region, int64_t index, const char* record);
    void Forget();
    // Waits for the writes under way of `unit` (kNoUnit: of every unit).
    bool Settle(int32_t unit);

    int32_t held = 0;
    bool unsaved = false;
    KeptBudget* budget_ = nullptr;  // none: nothing is kept
    size_t kept_unit_bytes_ = 0;  // the size of every kept copy
    std::vector<std::unique_ptr<char[]>> kept_;
    uint64_t changes_ = 0;
    // The writes SaveHeldBehind left under way, and their thread.
    struct Behind;
    std::unique_ptr<Behind> behind_;
};

}  // namespace pagedsection
