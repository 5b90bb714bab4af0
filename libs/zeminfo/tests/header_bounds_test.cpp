// Version detection, the end of a header and the placeholder header.
#include <gtest/gtest.h>

#include <string>

#include "header_files.h"

namespace {

class HeaderBoundsTest : public ::testing::Test {
protected:
    std::string Save(const FileBytes& bytes) { return bytes.WriteTo(home_ + "CHGFILE/probe.zem"); }

    // The order matters: home_ is read from scoped_, so scoped_ has to be declared first, and
    // state_ is destroyed before the home goes.
    ScopedHome scoped_{CurrentTestName()};
    std::string home_ = scoped_.path();
    CZemInfo state_;
};

struct TagCase {
    const char* label;
    FileBytes (*build)();
    const char* tag;
};

FileBytes ServicePack50() {
    FileBytes f;
    f.PutTextAt(0, "Korvo-3D-Vr5.0");
    f.PutTextAt(15, "+++ServicePack");
    f.Reserve(600);
    return f;
}
// A file of this kind begins with counts instead of a tag, and the zero at 40 shows that no tag
// stands there either.
FileBytes Counts20() {
    FileBytes f;
    f.PutAt<int32_t>(0, 5);
    f.PutAt<int32_t>(20, 7);
    f.Reserve(700);
    return f;
}
FileBytes Tag352() {
    FileBytes f;
    f.PutAt<int32_t>(0, 5);
    f.PutTextAt(40, "Korvo-2D-Vr3.52");
    f.Reserve(700);
    return f;
}
FileBytes Empty() { return FileBytes(); }
// A short file: the probe at 40 must not keep bytes of the first read.
FileBytes ShortOther() {
    FileBytes f;
    // The filler reaches up to byte 39, "Ab" sits at 40 and the cut ends the file right behind it,
    // so the tag has no zero of its own.
    f.PutTextAt(0, "Xorvo-3D-Vr5.0abcdefghijklmnopqrstuvwxyz1234");
    f.PutTextAt(40, "Ab");
    f.CutTo(42);
    return f;
}
FileBytes LongTag() {
    FileBytes f;
    f.PutTextAt(0, ("Korvo-" + std::string(200, 'z')).c_str());
    return f;
}

TEST_F(HeaderBoundsTest, GetVersionReadsTheTagWhereTheVersionKeepsIt) {
    const TagCase cases[] = {
        {"5.0 with service pack", &ServicePack50, "Korvo-3D-Vr5.0"},
        {"2.0: zero at 40", &Counts20, "Korvo-2D-Vr2.0"},
        {"3.52 at 40", &Tag352, "Korvo-2D-Vr3.52"},
        {"empty file", &Empty, "Korvo-2D-Vr2.0"},
        {"short file", &ShortOther, "Ab"},
        {"long tag cut to 99", &LongTag, nullptr},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.label);
        CFile file;
        ASSERT_TRUE(OpenForRead(&file, Save(c.build())));
        // Starting away from 0 shows that GetVersion seeks for itself; on return the position is
        // 0.
        file.Seek(30, CFile::begin);
        char tag[100];
        // Filled so that a tag left without its closing zero would show up with trailing x
        // characters.
        std::memset(tag, 'x', sizeof(tag));
        ASSERT_EQ(state_.GetVersion(tag, &file), 1);
        std::string expected = c.tag ? c.tag : "Korvo-" + std::string(93, 'z');
        EXPECT_EQ(std::string(tag), expected);
        EXPECT_EQ(file.GetPosition(), 0u);
    }
}

TEST_F(HeaderBoundsTest, GetVersionOfAFileThatIsNotOpenFails) {
    CFile file;
    char tag[100] = "old";
    EXPECT_EQ(state_.GetVersion(tag, &file), 0);
    EXPECT_EQ(tag[0], 0);
}

TEST(ZemVersionTest, OnlyTheElevenTagsAreKnown) {
    EXPECT_EQ(ZemVersionOfTag("Korvo-2D-Vr2.0"), ZemVersion::k20);
    EXPECT_EQ(ZemVersionOfTag("Korvo-2D-Vr3.51"), ZemVersion::k351);
    EXPECT_EQ(ZemVersionOfTag("Korvo-2D-Vr3.56"), ZemVersion::k356);
    EXPECT_EQ(ZemVersionOfTag("Korvo-3D-Vr5.0"), ZemVersion::k50);
    // The match is exact: the wrong family for a version, a trailing space or a small k makes the
    // tag unknown.
    for (const char* other : {"Korvo-2D-Vr5.0", "Korvo-3D-Vr4.0", "Korvo-2D-Vr3.5 ", "", "korvo-2D-Vr2.0"})
        EXPECT_EQ(ZemVersionOfTag(other), ZemVersion::kUnknown) << other;
    EXPECT_EQ(ZemVersionOfTag(nullptr), ZemVersion::kUnknown);
    EXPECT_TRUE(HeaderFollowsFigures(ZemVersion::k352));
    EXPECT_FALSE(HeaderFollowsFigures(ZemVersion::k353));
    EXPECT_TRUE(IsOldHeaderVersion(ZemVersion::k356));
    EXPECT_FALSE(IsOldHeaderVersion(ZemVersion::k40));
}

struct EndCase {
    const char* label;
    FileBytes (*build)();
    uint64_t end;
};

FileBytes Sample50() {
    Zem50 z;  // 3 groups, 5 layers, 1 font, 2 pens, 4 layer sets
    return Build50(z);
}
FileBytes Empty353() { return Build35("Korvo-2D-Vr3.53", "A4", 10, 0, 0); }
FileBytes Sample40() { return Build40(10, 2, 3); }
FileBytes Cut50() {
    FileBytes f = Sample50();
    // One byte short of the 20388 that the whole header takes, so only the last layer set is
    // incomplete.
    f.CutTo(20387);
    return f;
}
FileBytes Old352() {
    const int32_t counts[6] = {1, 0, 0, 0, 0, 0};
    return Build30("Korvo-2D-Vr3.52", counts, 37, "A4", 10);
}
FileBytes Unknown() {
    FileBytes f = Sample50();
    // The new tag is as long as the old one, so the rest still has the 5.0 layout and the tag
    // alone decides.
    f.PutTextAt(0, "Korvo-3D-Vr6.0");
    return f;
}

TEST_F(HeaderBoundsTest, SeekToEndFindsTheEndOfTheHeader) {
    // For 5.0 the terms are the tag area, 8 bytes of counts with the 282-byte drawing header, 3
    // groups of 298, 5 layers of 257, line kinds, line widths, a font, 2 pens of 782, the head of
    // the layer sets and 4 sets of 1124: 20388 in all. An end of 0 means that none was found.
    const EndCase cases[] = {
        {"5.0", &Sample50, 100 + 290 + 894 + 1285 + 11220 + 136 + 299 + 1564 + 104 + 4496},
        {"3.53 without sets and pens", &Empty353, 100 + 15 + 510 + 258650 + 104 + 4},
        {"4.0", &Sample40, 100 + 610782 + 104 + 2 * 1124 + 4 + 3 * 109},
        {"5.0 cut", &Cut50, 0},
        {"3.52: the header is behind the figures", &Old352, 0},
        {"unknown tag", &Unknown, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(state_.SeekToEnd(Save(c.build()).c_str()), c.end);
    }
    EXPECT_EQ(state_.SeekToEnd((home_ + "CHGFILE/missing.zem").c_str()), 0u);
}

TEST_F(HeaderBoundsTest, PlaceholderHeaderIsAnEmptyVersion50Header) {
    CZemInfo::_tbl->head.drawing.window = 0x99;
    CZemInfo::_tbl->head.drawing.paper_width = 1234;
    std::strcpy(CZemInfo::_tbl->lkind[2].name, "dash");
    std::string path = home_ + "CHGFILE/work.dat";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        ASSERT_EQ(state_.MakeDummyHeader(&file), 1);
        file.Write("data", 4);  // the caller's data follow
    }
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    // 390 bytes up to the end of the drawing header, 11220 of line kinds, 136 of widths and 104
    // for an empty layer-set block make 11850; the caller's 4 bytes follow at once.
    ASSERT_EQ(bytes.size(), 11850u + 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), "Korvo-3D-Vr5.0");
    for (size_t i = 15; i < 108; ++i) ASSERT_EQ(bytes[i], 0) << i;  // no mark, zero counts
    // Starts at 1 so that the 0 must come from the file. The values are copied out with memcpy
    // because a field may be unaligned, as the width at 374 is.
    uint32_t window = 1;
    std::memcpy(&window, bytes.data() + 100 + 264, 4);
    EXPECT_EQ(window, 0u);  // files never carry the live window id
    int32_t width = 0;
    std::memcpy(&width, bytes.data() + 100 + 274, 4);
    EXPECT_EQ(width, 1234);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 390 + 2 * 340), "dash");
    EXPECT_EQ(state_.SeekToEnd(path.c_str()), 11850u);

    // And it reads back as a drawing without groups, layers, fonts or pens.
    CZemInfo::_tbl->head.groups = 4;
    CFile file;
    ASSERT_TRUE(OpenForRead(&file, path));
    ASSERT_EQ(state_.ReadZemformat(&file, CZemInfo::_tbl), 1);
    EXPECT_EQ(+CZemInfo::_tbl->head.groups, 0);
    // The live window id survives the read although the file holds 0 in its place.
    EXPECT_EQ(+CZemInfo::_tbl->head.drawing.window, 0x99u);
    EXPECT_EQ(file.GetPosition(), 11850u);
}

TEST_F(HeaderBoundsTest, PlaceholderOnAFileThatIsNotOpenFails) {
    CFile file;
    EXPECT_EQ(state_.MakeDummyHeader(&file), 0);
    EXPECT_EQ(CZemInfo::LastHeaderError(), CZemInfo::kHeaderFileError);
}

}  // namespace
