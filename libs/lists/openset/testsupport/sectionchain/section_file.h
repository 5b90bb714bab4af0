// Running a list's section reader or writer on a real file: what a writer
// put into the file, and what a reader answered and where it left the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "platform/file.h"

namespace sectionchain {

inline std::string SectionPath(const std::string& name) {
    return listcommon::testing::TestFolder("sections") + "/" + name;
}

// The bytes `write` (called with an open CFile) put into a new file.
template <typename Write>
std::vector<uint8_t> WrittenBytes(const std::string& name, Write write, int* result = nullptr) {
    const std::string path = SectionPath(name);
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone));
    const int answer = write(&file);
    if (result != nullptr) *result = answer;
    std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

struct ReadOutcome {
    int result;
    uint64_t position;  // of the file when the reader returned
};

// Puts `lead` filler bytes and then `bytes` into a file, opens it at the
// section (after the filler) and calls `read` with it.
template <typename Read>
ReadOutcome ReadFromBytes(const std::string& name, const std::vector<uint8_t>& bytes, Read read,
                          size_t lead = 3) {
    const std::string path = SectionPath(name);
    {
        CFile out;
        EXPECT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        const std::vector<uint8_t> filler(lead, 0xEE);
        if (lead > 0) out.Write(filler.data(), static_cast<UINT>(lead));
        if (!bytes.empty()) out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    CFile in;
    EXPECT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    in.Seek(static_cast<LONGLONG>(lead), CFile::begin);
    const int result = read(&in);
    return {result, in.GetPosition() - lead};
}

// Little-endian values put into and taken from a byte image by offset, as
// the layout tables give them.
template <typename T>
void Put(std::vector<uint8_t>* bytes, size_t offset, const T& value) {
    if (bytes->size() < offset + sizeof value) bytes->resize(offset + sizeof value, 0);
    std::memcpy(bytes->data() + offset, &value, sizeof value);
}

template <typename T>
T Get(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    EXPECT_LE(offset + sizeof value, bytes.size());
    if (offset + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A copy of `bytes` with `value` put at `offset`.
template <typename T>
std::vector<uint8_t> WithValue(std::vector<uint8_t> bytes, size_t offset, const T& value) {
    Put(&bytes, offset, value);
    return bytes;
}

// A copy of `bytes` without its last `count` bytes.
inline std::vector<uint8_t> CutShort(std::vector<uint8_t> bytes, size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

// A section and the version tag it is read or walked under.
struct TaggedBytes {
    const char* tag;
    std::vector<uint8_t> bytes;
};

// A damaged section and the version tag it is read under.
struct DamagedBytes {
    const char* name;
    const char* tag;
    std::vector<uint8_t> bytes;
};

// Reads every damaged section with `read(tag, bytes)`, which answers a
// ReadOutcome: each read is refused and leaves the file at the section, and
// `expectKept()` finds the list as it was.
template <typename Read, typename ExpectKept>
void ExpectEveryReadRefused(const std::vector<DamagedBytes>& cases, Read read, ExpectKept expectKept) {
    for (const DamagedBytes& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOutcome outcome = read(c.tag, c.bytes);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.position, 0u);
        expectKept();
    }
}

}  // namespace sectionchain
