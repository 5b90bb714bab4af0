// The units a region writes to its spill file behind its caller: every unit
// reaches the file whole and in place, a read meets its unit's bytes even
// while later units are still being written, and a write that failed is
// told by the operation that follows it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/thread_pool.h"
#include "singleset/paged_section.h"

namespace {

using pagedsection::Outcome;
using pagedsection::Region;
using pagedsection::RegionUnits;

constexpr int32_t kCapacity = 64;
constexpr size_t kRecord = 16;
constexpr int32_t kUnits = 40;

// The byte at position `at` of unit `unit`'s records: no two units alike.
char PatternByte(int32_t unit, size_t at) { return static_cast<char>((unit * 131 + static_cast<int>(at) * 7) & 0xFF); }

class RegionUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = ::testing::TempDir() + "region-units-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
        bytes_.assign(kCapacity * kRecord, 0);
        region_ = Region{bytes_.data(), kRecord, kCapacity, folder_ + "/spill"};
    }
    void TearDown() override {
        korvo_threads::SetThreadCount(0);
        std::remove(region_.spill.c_str());
        rmdir(region_.spill.c_str());
        rmdir(folder_.c_str());
    }
    // Fills the region with unit `unit` and leaves its write behind, then
    // takes the next unit without loading it, as an append does.
    bool WriteUnitBehind(RegionUnits& units, int32_t unit) {
        for (size_t at = 0; at < bytes_.size(); ++at) bytes_[at] = PatternByte(unit, at);
        units.MarkUnsaved();
        const bool saved = units.SaveHeldBehind(region_);
        return units.Bring(region_, unit + 1, false) && saved;
    }
    std::string FileBytes() const {
        std::ifstream in(region_.spill, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string folder_;
    std::vector<char> bytes_;
    Region region_{};
};

TEST_F(RegionUnitsTest, UnitsWrittenBehindComeBackFromTheFileInPlace) {
    for (int threads : {2, 8}) {
        SCOPED_TRACE(threads);
        korvo_threads::SetThreadCount(threads);
        std::remove(region_.spill.c_str());
        RegionUnits units;
        for (int32_t unit = 0; unit < kUnits; ++unit) ASSERT_TRUE(WriteUnitBehind(units, unit)) << unit;
        // Reads of single records settle only their own unit's write.
        const int32_t count = kUnits * kCapacity;
        for (int32_t unit : {0, kUnits / 2, kUnits - 1}) {
            char record[kRecord];
            const int64_t index = static_cast<int64_t>(unit) * kCapacity + 3;
            ASSERT_EQ(units.Read(region_, count, index, record), Outcome::kDone) << unit;
            for (size_t b = 0; b < kRecord; ++b) EXPECT_EQ(record[b], PatternByte(unit, 3 * kRecord + b)) << unit;
        }
        ASSERT_TRUE(units.Settle());
        const std::string file = FileBytes();
        ASSERT_EQ(file.size(), static_cast<size_t>(kUnits) * kCapacity * kRecord);
        for (int32_t unit = 0; unit < kUnits; ++unit) {
            for (size_t at = 0; at < kCapacity * kRecord; ++at) {
                ASSERT_EQ(file[unit * kCapacity * kRecord + at], PatternByte(unit, at)) << unit << " " << at;
            }
        }
        // A unit loaded again is the one written.
        ASSERT_TRUE(units.Bring(region_, 7, true));
        EXPECT_EQ(bytes_[5], PatternByte(7, 5));
    }
}

// A folder where the spill file would go: no write can make it.
TEST_F(RegionUnitsTest, AFailedWriteBehindIsToldByTheNextOperation) {
    ASSERT_EQ(mkdir(region_.spill.c_str(), 0700), 0);
    struct Case {
        const char* what;
        int threads;
        bool told_at_once;  // the write is made by the call itself
    };
    for (const Case& c : {Case{"two threads", 2, true}, Case{"a thread of its own", 8, false}}) {
        SCOPED_TRACE(c.what);
        korvo_threads::SetThreadCount(c.threads);
        RegionUnits units;
        units.MarkUnsaved();
        EXPECT_EQ(units.SaveHeldBehind(region_), !c.told_at_once);
        EXPECT_EQ(units.Settle(), c.told_at_once) << "the wait for it tells it";
        // Told once: what follows is judged by its own writes.
        EXPECT_TRUE(units.Settle());
        units.MarkUnsaved();
        EXPECT_EQ(units.SaveHeldBehind(region_), !c.told_at_once);
        char record[kRecord];
        EXPECT_EQ(units.Read(region_, 2 * kCapacity, kCapacity + 1, record), Outcome::kFailed);
    }
}

}  // namespace
