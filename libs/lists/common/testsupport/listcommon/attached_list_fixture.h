// What the section tests of the lists whose records carry an array of their
// own share: a list emptied around each test, reading and writing the
// section through memory files, and saving a section behind a few lead
// bytes for the walk. Needs `sectionchain_testsupport`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "sectionchain/section_file.h"

namespace listcommon::testing {

template <typename List>
class AttachedSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    int Read(CFile* file) { return list.ReadZemformat(file); }
    int Write(CFile* file) { return list.WriteZemformat(file); }

    // Two records already in the list, to see what a refused read keeps.
    virtual void FillList() = 0;

    sectionchain::ReadOutcome ReadSection(const char* name, const std::vector<uint8_t>& bytes) {
        return sectionchain::ReadFromBytes(name, bytes, [&](CFile* f) { return Read(f); });
    }

    std::vector<uint8_t> WrittenSection(const char* name, int* result) {
        return sectionchain::WrittenBytes(name, [&](CFile* f) { return Write(f); }, result);
    }

    // Reads `bytes` to their end into `count` records (use with
    // ASSERT_NO_FATAL_FAILURE before looking at them).
    void ExpectReadWhole(const std::vector<uint8_t>& bytes, int32_t count) {
        const auto read = ReadSection("read", bytes);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.position, bytes.size());
        ASSERT_EQ(List::No, count);
    }

    // Reads `bytes`, writes the list back and expects `bytes` again but for
    // the fresh ids the read gave, which `putIds(&bytes)` puts in.
    template <typename PutIds>
    void ExpectWrittenAsRead(std::vector<uint8_t> bytes, PutIds putIds) {
        ASSERT_EQ(ReadSection("round", bytes).result, 1);
        int result = 0;
        const std::vector<uint8_t> written = WrittenSection("round-out", &result);
        EXPECT_EQ(result, 1);
        putIds(&bytes);
        EXPECT_EQ(written, bytes);
    }

    // Under each of `tags` a read empties the list and consumes nothing, and
    // a write writes nothing; both succeed.
    void ExpectNoSectionUnder(std::initializer_list<const char*> tags, const std::vector<uint8_t>& bytes) {
        for (const char* tag : tags) {
            SCOPED_TRACE(tag);
            ScopedVersion version(tag);
            FillList();
            const auto read = ReadSection("old", bytes);
            EXPECT_EQ(read.result, 1);
            EXPECT_EQ(read.position, 0u);
            EXPECT_EQ(List::No, 0);
            FillList();
            int result = 0;
            EXPECT_TRUE(WrittenSection("old-out", &result).empty());
            EXPECT_EQ(result, 1);
            list.FreeMemory();
        }
    }

    // Refills the list with its two records.
    void Refill() {
        list.FreeMemory();
        FillList();
    }

    // Reads `bytes` into a list of two records and expects the read refused
    // with the file where it was and the two records still there (use with
    // ASSERT_NO_FATAL_FAILURE before looking at them).
    void ExpectRefusedKeepingTwo(const std::vector<uint8_t>& bytes) {
        const auto read = ReadSection("damaged", bytes);
        EXPECT_EQ(read.result, 0);
        EXPECT_EQ(read.position, 0u);
        ASSERT_EQ(List::No, 2);
    }

    // Writes nothing and answers 0.
    void ExpectNotWritten() {
        int result = 1;
        EXPECT_TRUE(WrittenSection("unsound", &result).empty());
        EXPECT_EQ(result, 0);
    }

    List list;
};

// Opens the section walk of a list to its tests.
template <typename List>
class SectionProbe : public List {
public:
    using List::SectionEnd;
};

// A copy of `bytes` with `value` put at `offset`.
inline std::vector<uint8_t> WithInt32(std::vector<uint8_t> bytes, size_t offset, int32_t value) {
    return sectionchain::WithValue(std::move(bytes), offset, value);
}

// Saves `lead` zero bytes and then `bytes` but their last `cut` to `path`.
inline void SaveAfterLead(const std::string& path, size_t lead, const std::vector<uint8_t>& bytes,
                          size_t cut = 0) {
    CFile out;
    ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    const std::vector<uint8_t> zeros(lead, 0);
    if (lead > 0) out.Write(zeros.data(), static_cast<UINT>(lead));
    if (bytes.size() > cut) out.Write(bytes.data(), static_cast<UINT>(bytes.size() - cut));
}

// Saved behind `lead` bytes at `path`, `bytes` are a section the walk of
// `List` crosses to its end; it finds no end from offset 0, from behind the
// section, in a file that is not there, nor with the last byte cut off.
template <typename List>
void ExpectSectionEndWalks(const std::string& path, size_t lead, const std::vector<uint8_t>& bytes) {
    using Probe = SectionProbe<List>;
    SaveAfterLead(path, lead, bytes);
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), lead), lead + bytes.size());
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), 0), 0u);
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), lead + bytes.size() + 1), 0u);
    EXPECT_EQ(Probe::SectionEnd((path + "-missing").c_str(), lead), 0u);
    SaveAfterLead(path, lead, bytes, 1);
    EXPECT_EQ(Probe::SectionEnd(path.c_str(), lead), 0u) << "a walk past the end of the file";
}

}  // namespace listcommon::testing
