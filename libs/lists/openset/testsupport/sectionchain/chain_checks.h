// Where a list finds its own section in a drawing file built with ChainFile:
// behind the sections before it, up to the section after it, and nowhere
// when the file is cut short or a section before it does not hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"

namespace sectionchain {

// What a section read inside a chain file gave: the reader's answer, where
// it left the file (from the section's start), and the file itself.
struct ChainRead {
    int result;
    uint64_t position;
    uint64_t start;
    std::string path;
};

// Reads `bytes` with `read(CFile*)` where a 5.0 drawing whose tag area
// carries `mark` puts `section`, followed by `next` as an empty section
// (16 zero bytes when `next` is `section` itself); the file is cut `cut`
// bytes short instead when cut is not 0. Call under the 5.0 version.
template <typename Read>
ChainRead ReadInChain(Section section, Section next, const char* mark, const std::vector<uint8_t>& bytes,
                      Read read, size_t cut = 0) {
    ChainFile file(kTag50);
    file.Mark(mark).EmptyBefore(section);
    const uint64_t start = file.Size();
    file.Bytes(bytes.data(), bytes.size());
    if (cut == 0) {
        if (next == section) {
            file.Zeros(16);
        } else {
            file.EmptySection(next);
        }
    }
    const std::string path = file.Save("chain-read", cut);
    CFile in;
    EXPECT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    in.Seek(static_cast<LONGLONG>(start), CFile::begin);
    const int result = read(&in);
    return {result, in.GetPosition() - start, start, path};
}

// `file` holds the list's section from `start` to `end` and the next
// section behind it: the list finds both ends, and no end once the file is
// saved `cut` bytes short, inside the section. Call under the file's
// version.
template <typename List>
void ExpectSectionFoundBetween(List& list, const ChainFile& file, const std::string& name, uint64_t start,
                               uint64_t end, size_t cut = 5) {
    const std::string path = file.Save(name);
    EXPECT_EQ(list.SeekToTop(path.c_str()), start);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
    EXPECT_EQ(list.SeekToEnd(file.Save("cut", cut).c_str()), 0u) << "cut inside the section";
}

// A 5.0 file that ends with the section `before` counting `missing`
// records it does not hold: the list finds neither a start nor an end
// there, nor in a file that is not there.
template <typename List>
void ExpectNoSectionBehindAShortOne(List& list, Section before, int32_t missing, const std::string& name) {
    listcommon::testing::ScopedVersion version(::kTag50);
    ChainFile file(::kTag50);
    file.EmptyBefore(before).Int32(missing);
    const std::string path = file.Save(name);
    EXPECT_EQ(list.SeekToTop(path.c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd("/nonexistent/drawing"), 0u);
}

// A 3.56 file ends with the blocks: a list of the later sections finds no
// end in it.
template <typename List>
void ExpectNoSectionInOldFiles(List& list) {
    listcommon::testing::ScopedVersion version(::kTag356);
    ChainFile file(::kTag356);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(Section::kBlocks).Save("old").c_str()), 0u);
}

// Writes the list's section under `tag` where the sections before
// `section` end, followed by an empty next section: the list finds its
// section there, finds an end behind it, and reads it back up to that end.
template <typename List>
void ExpectWrittenSectionFoundAndReadBack(List& list, const char* tag, Section section) {
    listcommon::testing::ScopedVersion version(tag);
    ChainFile file(tag);
    file.EmptyBefore(section);
    const uint64_t start = file.Size();
    const std::string path = file.Save(std::string("chain-") + tag);
    {
        CFile out(path.c_str(), CFile::modeReadWrite | CFile::modeNoTruncate);
        out.Seek(static_cast<LONGLONG>(start), CFile::begin);
        ASSERT_EQ(list.WriteZemformat(&out), 1);
        const int32_t emptyNext = 0;
        out.Write(&emptyNext, 4);
    }
    EXPECT_EQ(list.SeekToTop(path.c_str()), start);
    const ULONGLONG end = list.SeekToEnd(path.c_str());
    ASSERT_GT(end, start);
    CFile in(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    in.Seek(static_cast<LONGLONG>(start), CFile::begin);
    ASSERT_EQ(list.ReadZemformat(&in), 1);
    EXPECT_EQ(in.GetPosition(), end);
}

}  // namespace sectionchain
