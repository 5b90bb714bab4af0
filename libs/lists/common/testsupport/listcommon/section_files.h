// Section files for the tests of the fixed-record lists (pillars, steel):
// putting a section together byte by byte at the offsets of a layout
// table, and writing or reading a list's section through a file under a
// version tag, and the checks of where a section is found.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "platform/file.h"

namespace sectionfiles {

// The version tags of the section layouts: 3.53 to 3.56 read the 3.5
// layout (only 3.56 writes it), then 4.0 and 5.0.
namespace tags {
constexpr char kTag353[] = "Korvo-2D-Vr3.53";
constexpr char kTag354[] = "Korvo-2D-Vr3.54";
constexpr char kTag355[] = "Korvo-2D-Vr3.55";
constexpr char kTag356[] = "Korvo-2D-Vr3.56";
constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";
}  // namespace tags

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A section: a count and `records` records of `recordBytes` zero bytes,
// filled in field by field.
class SectionBytes {
public:
    SectionBytes(int32_t count, size_t recordBytes, int records)
        : bytes_(4 + recordBytes * static_cast<size_t>(records)), recordBytes_(recordBytes) {
        std::memcpy(bytes_.data(), &count, 4);
    }
    template <typename T>
    void Put(int record, size_t offset, const T& value) {
        std::memcpy(At(record, offset, sizeof value), &value, sizeof value);
    }
    void PutText(int record, size_t offset, const char* text) {
        std::memcpy(At(record, offset, std::strlen(text)), text, std::strlen(text));
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    // Where `size` bytes at `offset` of `record` go; throws when they would
    // not lie inside the section.
    uint8_t* At(int record, size_t offset, size_t size) {
        const size_t at = 4 + recordBytes_ * static_cast<size_t>(record) + offset;
        if (at + size > bytes_.size()) throw std::out_of_range("field outside the section");
        return &bytes_[at];
    }

    std::vector<uint8_t> bytes_;
    size_t recordBytes_;
};

// A damaged section: a count, records with the given figure counts, the
// end cut off.
struct DamageCase {
    const char* name;
    const char* tag;
    size_t recordBytes;
    int32_t count;
    int records;       // records actually present
    size_t cut;        // bytes taken off the end
    size_t countsAt;   // offset of the line count in a record
    int32_t lines;
    int32_t circles;
};

inline std::vector<uint8_t> DamagedSection(const DamageCase& c) {
    SectionBytes s(c.count, c.recordBytes, c.records);
    for (int r = 0; r < c.records; ++r) {
        s.Put(r, c.countsAt, c.lines);
        s.Put(r, c.countsAt + 4, c.circles);
    }
    std::vector<uint8_t> bytes = s.Bytes();
    bytes.resize(bytes.size() - c.cut);
    return bytes;
}

// A copy of the records the list holds.
template <typename List>
auto HeldRecords() {
    using Record = std::remove_pointer_t<decltype(List::data)>;
    return std::vector<Record>(List::data, List::data + List::No);
}

// The value of type T at `offset` of the bytes; out of range throws.
template <typename T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, &bytes.at(offset + sizeof value - 1) - (sizeof value - 1), sizeof value);
    return value;
}

// Checks that the records `held` equal `expected` but for what `clear`
// takes out of both (the ids and flags a read gives anew).
template <typename Record>
void ExpectSameRecords(const Record* held, std::vector<Record> expected, void (*clear)(Record*)) {
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        Record read = held[i];
        clear(&read);
        clear(&expected[i]);
        EXPECT_EQ(std::memcmp(&read, &expected[i], sizeof read), 0);
    }
}

// Writes the list's section for `tag` into a fresh file at `path` and gives
// back the file's bytes; `result` receives the writer's answer.
template <typename List>
std::vector<uint8_t> WriteSection(List& list, const char* tag, const std::string& path,
                                  int* result = nullptr) {
    listcommon::testing::ScopedVersion version(tag);
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        const int written = list.WriteZemformat(&file);
        if (result != nullptr) *result = written;
    }
    return FileBytes(path);
}

// Reads the list's section for `tag` from a file of `bytes` followed by
// `trailing` bytes of another section; `position` receives where the
// reader left the file.
template <typename List>
int ReadSection(List& list, const char* tag, std::vector<uint8_t> bytes, const std::string& path,
                ULONGLONG* position = nullptr, size_t trailing = 0) {
    listcommon::testing::ScopedVersion version(tag);
    bytes.resize(bytes.size() + trailing, 0xEE);
    PutFileBytes(path, bytes);
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    const int result = list.ReadZemformat(&file);
    if (position != nullptr) *position = file.GetPosition();
    return result;
}

// Reads the damaged section of `c` from a file at `path` into `list`, which
// holds one record: the read is refused and keeps the record as it was, and
// the file stays at the section's start, where the next list would go on.
template <typename List>
void ExpectDamagedSectionRefused(List& list, const DamageCase& c, const std::string& path) {
    ASSERT_EQ(List::No, 1);
    const auto before = HeldRecords<List>();
    ULONGLONG position = 99;
    EXPECT_EQ(sectionfiles::ReadSection(list, c.tag, DamagedSection(c), path, &position), 0);
    EXPECT_EQ(position, 0u);
    ASSERT_EQ(List::No, 1);
    EXPECT_EQ(std::memcmp(&before[0], &List::data[0], sizeof before[0]), 0);
}

// ---------------------------------------------------------------- finding the section

// A tag a section is found under, and the tag it is written under (3.53
// files are only read).
struct SeekCase {
    const char* tag;
    const char* writeTag;
};

// Under the current tag, a file of zeros at `path` is a drawing with no
// header tables and empty sections in every layout. Writes the list's
// section under `writeTag` where that drawing puts it, then checks that the
// section ends at the end of the file, that reading it back leaves the file
// there, and that one byte less leaves the section without an end. The list
// then holds what was read back.
template <typename List>
void ExpectSectionEndsWhereWritten(List& list, const char* writeTag, const std::string& path) {
    PutFileBytes(path, std::vector<uint8_t>(1 << 20, 0));
    const ULONGLONG start = list.SeekToTop(path.c_str());
    ASSERT_GT(start, 0u);
    std::filesystem::resize_file(path, start);
    {
        listcommon::testing::ScopedVersion writing(writeTag);
        CFile file(path.c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate);
        file.Seek(static_cast<LONGLONG>(start), CFile::begin);
        ASSERT_EQ(list.WriteZemformat(&file), 1);
    }
    const ULONGLONG length = std::filesystem::file_size(path);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), length);
    {
        CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        file.Seek(static_cast<LONGLONG>(list.SeekToTop(path.c_str())), CFile::begin);
        ASSERT_EQ(list.ReadZemformat(&file), 1);
        EXPECT_EQ(file.GetPosition(), length);
    }
    std::filesystem::resize_file(path, length - 1);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
}

// Neither a missing file (under `tag`, which has the section) nor a tag
// without the section (for the file of zeros written at `zeros`) gives a
// section start or end.
template <typename List>
void ExpectNoSectionFound(List& list, const char* tag, const std::string& missing, const std::string& zeros) {
    {
        listcommon::testing::ScopedVersion version(tag);
        EXPECT_EQ(list.SeekToTop(missing.c_str()), 0u);
        EXPECT_EQ(list.SeekToEnd(missing.c_str()), 0u);
    }
    PutFileBytes(zeros, std::vector<uint8_t>(1 << 20, 0));
    listcommon::testing::ScopedVersion version("Korvo-2D-Vr3.0");
    EXPECT_EQ(list.SeekToEnd(zeros.c_str()), 0u);
}

}  // namespace sectionfiles
