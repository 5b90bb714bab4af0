// Drawing files built byte by byte for the tests of the section chain: a
// file header and single-figure section without any records for a version
// tag, then the element sections in chain order. Each list finds its own
// section by asking the list before it where that one ends, so a test puts
// empty sections in front of the one it is about and checks the offsets
// the walks give against the bytes it wrote.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/test_drawing.h"
#include "zeminfo/native_header.h"

namespace sectionchain {

// The element sections in the order a drawing file holds them.
enum class Section {
    kGrid,
    kPillar,
    kWall,
    kOpening,
    kSteel,
    kArcObject,
    kSign,
    kHatching,
    kBlocks,
    kStair,
    kBody,
    kMtext,
    kMeasure,
    kBitmap,
    kSpline,
    kPoly,
    kLabel,
    kBalloon,
    kContour,
    kSurvey,
    kCross,
    kSheetFrame,
    kRebar,
    kRebarDim,
    kRebarMark,
    kClothoid,
    kRoad,
};

// Where a service-pack mark goes in the tag area of a 5.0 file.
constexpr size_t kServicePackMarkOffset = 15;

class ChainFile {
public:
    // The tag area (5.0: with "+++ServicePack", as saved), a file header with no groups, layers, fonts, layer sets
    // or pens, and a single-figure section without figures, as the version
    // of `tag` lays them out.
    explicit ChainFile(const char* tag) : version_(ZemVersionOfTag(tag)) {
        bytes_.resize(kTagAreaBytes, 0);
        std::memcpy(bytes_.data(), tag, std::strlen(tag));
        if (version_ == ZemVersion::k50) Mark(kServicePackMark);
        if (IsOld()) {
            Zeros(sizeof(PAPER_BLOCK30) + sizeof(NOTES_BLOCK) + sizeof(LAYER_AREA30));
            Int32(0);  // layer sets
            Zeros(sizeof(LAYSET_HEAD::current));
            Int32(0);      // pens
            Zeros(6 * 4);  // six figure counts
        } else if (version_ == ZemVersion::k40) {
            Zeros(sizeof(TABLE_AREA40));
            Int32(0);
            Zeros(sizeof(LAYSET_HEAD::current));
            Int32(0);
            Zeros(5 * 4);
        } else {
            Zeros(sizeof(TABLE_HEAD) + kLineKindAreaBytes + kLineWidthBytes);
            Int32(0);
            Zeros(sizeof(LAYSET_HEAD::current));
            Zeros(5 * 4);
        }
    }

    // A 5.0 file as this system saves it: the tag area carries `mark`
    // ("+++ServicePack" unless a test wants another one or none).
    ChainFile& Mark(const char* mark) {
        std::memset(bytes_.data() + kServicePackMarkOffset, 0, kTagAreaBytes - kServicePackMarkOffset);
        std::memcpy(bytes_.data() + kServicePackMarkOffset, mark, std::strlen(mark));
        return *this;
    }

    // Empty sections for every section before `section`, each as the
    // version lays it out (an int32 count of zero; the blocks hold two
    // counts). 3.x files end with the blocks: they have no stair, body or
    // later sections. 4.0 files end with the contour lines.
    ChainFile& EmptyBefore(Section section) {
        for (int s = 0; s < static_cast<int>(section); ++s) EmptySection(static_cast<Section>(s));
        return *this;
    }
    ChainFile& EmptySection(Section section) {
        if (section == Section::kBlocks) {
            Int32(0);  // masters
            Int32(0);  // insert links
        } else if (Holds(section)) {
            Int32(0);
        }
        return *this;
    }

    ChainFile& Bytes(const void* data, size_t count) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
        return *this;
    }
    template <typename T>
    ChainFile& Record(const T& record) {
        return Bytes(&record, sizeof record);
    }
    ChainFile& Int32(int32_t value) { return Record(value); }
    ChainFile& Zeros(size_t count) {
        bytes_.resize(bytes_.size() + count, 0);
        return *this;
    }

    uint64_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Contents() const { return bytes_; }

    // Writes the file, `cut` bytes short, under the test's folder; its path.
    std::string Save(const std::string& name, size_t cut = 0) const {
        const std::string path = listcommon::testing::TestFolder("chain") + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()),
                  static_cast<std::streamsize>(bytes_.size() - cut));
        return path;
    }

    // Whether files of this version have the section at all.
    bool Holds(Section section) const {
        if (IsOld()) return section <= Section::kBlocks;
        if (version_ == ZemVersion::k40) return section <= Section::kContour;
        return true;
    }

private:
    bool IsOld() const {
        return version_ == ZemVersion::k353 || version_ == ZemVersion::k354 || version_ == ZemVersion::k355 ||
               version_ == ZemVersion::k356;
    }

    ZemVersion version_;
    std::vector<uint8_t> bytes_;
};

}  // namespace sectionchain
