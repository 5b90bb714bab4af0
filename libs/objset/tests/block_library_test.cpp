// Masters and links added to the object section of a library drawing on
// disk: the file grows in place of itself, everything around the section
// stays, and a file that is not a sound 5.0 drawing is left alone.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/ids.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace blocks_test {
namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, not a failure.
std::vector<uint8_t> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BlockLibraryTest : public BlockTest {
protected:
    // A library drawing whose object section holds the store's blocks (a
    // master with a label, a balloon and a hatching, and one link), followed
    // by every later section and a few closing bytes.
    std::string Library(const char* name, const char* tag = kTag50) {
        Block b;
        b.head = Head("LIB", 0, 0);
        b.AddLabel({{0, 0}, {1, 1}, {2, 1}}, Word(2, 1, 1, 1));
        b.AddBalloon({{5, 5}}, Circle(6, 6, 1), Word(6, 6, 1, 1));
        b.AddHatching({Line(0, 0, 1, 0), Line(1, 0, 1, 1)}, {Circle(0, 0, 1, 0, 1)}, {Point(0, 0)},
                      {Line(0, 0.5, 1, 0.5)});
        Link l(Make(b));
        // Nests the block in its own link, so that the section written below holds a link with a
        // level and not just a bare head.
        l.AddLevel({l.link.head});
        // The section is written in the 5.0 layout whatever `tag` says, so a library made with
        // another tag differs in its tag and not in the form of its blocks.
        ScopedVersion version(kTag50);
        const std::vector<uint8_t> section = sectionchain::WrittenBytes(
            std::string("library-section-") + name, [&](CFile* f) { return list.WriteZemformat(f); });
        ChainFile file(tag);
        file.EmptyBefore(Section::kBlocks);
        // start_ and end_ bracket the object section and describe the library made last. A test
        // that edits a file by these offsets does so before it makes the next one.
        start_ = file.Size();
        file.Bytes(section.data(), section.size());
        end_ = file.Size();
        for (int s = static_cast<int>(Section::kStair); s <= static_cast<int>(Section::kRoad); ++s) {
            file.EmptySection(static_cast<Section>(s));
        }
        // Bytes after the last section, so that a rewrite which drops or shifts the tail of the
        // file is noticed.
        file.Bytes("END!", 4);
        // Empties the store, so whatever a test later finds there came from the file.
        list.FreeMemory();
        return file.Save(name);
    }

    // Reads the object section of the file at `path` into the store.
    int ReadBack(const std::string& path) {
        // The tag in memory has to be 5.0 while reading, to match the layout in which Library
        // wrote the section.
        ScopedVersion version(kTag50);
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
        // start_ is still right after the section has grown, because everything in front of it
        // keeps its length.
        file.Seek(static_cast<LONGLONG>(start_), CFile::begin);
        return list.ReadZemformat(&file);
    }

    uint64_t start_ = 0;
    uint64_t end_ = 0;
};

TEST_F(BlockLibraryTest, AMasterAndALinkGrowTheSectionAndLeaveTheRestOfTheFileAsItWas) {
    const std::string path = Library("grown");
    const std::vector<uint8_t> before = Contents(path);
    Block m = Square("NEW", 0, 0);
    OBJECT o = m.Object();
    // The number is set by hand on the object and on the link's heads. It is what ties the link to
    // the new master inside the file.
    o.head.reg_no = 555;
    OBJ_PARAM head = Head("NEW", 10, 10);
    head.reg_no = 555;
    Link l(head);
    l.AddLevel({head, head});
    {
        ScopedVersion inMemory(kTag40);  // the library's own tag decides
        EXPECT_EQ(list.AddMaster(path.c_str(), &o), 1);
        EXPECT_EQ(list.AddObject(path.c_str(), &l.link), 1);
        // Checked while `inMemory` is still alive, since its end would restore the tag anyway and
        // hide a walk that had changed it.
        EXPECT_STREQ(CZemInfo::version, kTag40) << "the walk gives the tag back";
    }
    const std::vector<uint8_t> after = Contents(path);
    // The master takes 158 bytes, a 114-byte head and eleven 4-byte counts, plus four lines of 63:
    // 410 in all. The link takes 350: its head, two nested heads and two 4-byte numbers. Together
    // the file grows by 760 bytes.
    const size_t grown = 158 + 4 * 63 + (4 + 114 + 4 + 2 * 114);
    // Has to stop the test on a mismatch, because the comparisons below index into `after` on the
    // strength of this size.
    ASSERT_EQ(after.size(), before.size() + grown);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<long>(start_), after.begin()));
    EXPECT_TRUE(std::equal(before.begin() + static_cast<long>(end_), before.end(),
                           after.begin() + static_cast<long>(end_ + grown)))
        << "the later sections follow the grown section unchanged";

    ASSERT_EQ(ReadBack(path), 1);
    ASSERT_EQ(CObjectList::no_mstr, 2);
    EXPECT_STREQ(Master(0).head.name, "LIB");
    EXPECT_EQ(+Master(0).counts.hatch_count, 1);
    EXPECT_STREQ(Master(1).head.name, "NEW") << "the new master comes last";
    ASSERT_EQ(CObjectList::No, 2);
    EXPECT_EQ(+CObjectList::insert[1].head.reg_no, 555);
    EXPECT_EQ(+CObjectList::insert[1].levels[0].head_count, 2);
    // Four lines for the link's own head and four for each of the two nested heads.
    EXPECT_EQ(+Placed(1).counts.line_count, 12) << "the new link places the new master three times";
}

TEST_F(BlockLibraryTest, AFileThatIsNotASound50DrawingIsLeftAlone) {
    Block m = Square("NEW", 0, 0);
    OBJECT o = m.Object();
    struct Case {
        const char* name;
        std::string path;
    };
    const std::string damaged = Library("damaged");
    {
        std::vector<uint8_t> bytes = Contents(damaged);
        // The section begins with its master count, so this overwrites the first four bytes of the
        // section.
        sectionchain::Put(&bytes, start_, int32_t{-1});
        std::ofstream(damaged, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string cut = Library("cut");
    {
        std::vector<uint8_t> bytes = Contents(cut);
        // Ends the file three bytes before the end of the section, which also removes all later
        // sections and the closing bytes.
        bytes.resize(end_ - 3);
        std::ofstream(cut, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const Case cases[] = {
        {"a 4.0 drawing", Library("forty", kTag40)},
        {"a negative master count", damaged},
        {"a section cut short", cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> before = Contents(c.path);
        // With 5.0 in memory, the 4.0 drawing can only be refused because of the tag in the file
        // itself.
        ScopedVersion version(kTag50);
        EXPECT_EQ(list.AddMaster(c.path.c_str(), &o), 0);
        Link l(o.head);
        EXPECT_EQ(list.AddObject(c.path.c_str(), &l.link), 0);
        // The return value alone would not show a file that was rewritten before the fault was
        // found, so the bytes are compared too.
        EXPECT_EQ(Contents(c.path), before);
    }
    const std::string missing = listcommon::testing::TestFolder("chain") + "/missing";
    EXPECT_EQ(list.AddMaster(missing.c_str(), &o), 0);
    EXPECT_FALSE(FileExists(missing.c_str())) << "no file is made";
    const std::string good = Library("unsound");
    const std::vector<uint8_t> before = Contents(good);
    // Here the file is sound and the object is not: a square has no points, so its array is null
    // while the count says 3. This comes last because it spoils `o` for any further use.
    o.counts.point_count = 3;  // without points
    EXPECT_EQ(list.AddMaster(good.c_str(), &o), 0);
    EXPECT_EQ(Contents(good), before);
}

// Numbers that blocks read from a file already use are never handed out,
// even after the id source has forgotten them (another process saved them).
TEST_F(BlockTest, ARegistrationNumberIsNeverOneTheStoreUses) {
    Block m = Square("M", 0, 0);
    OBJECT o = m.Object();
    {
        ScopedTickCount clock(5000);
        ASSERT_EQ(list.AddMaster(&o), 1);
    }
    ASSERT_EQ(+o.head.reg_no, 5000);
    // The placed object matters for the arithmetic below: together with the master it adds 2 to
    // the tick count when the next number is proposed.
    Link l(o.head);
    ASSERT_EQ(list.AddObject(&l.link), 1);
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> bytes =
        sectionchain::WrittenBytes("numbers", [&](CFile* f) { return list.WriteZemformat(f); });
    ASSERT_EQ(sectionchain::ReadFromBytes("numbers", bytes, [&](CFile* f) { return list.ReadZemformat(f); }).result,
              1);
    // After this only the blocks read into the store can show that 5000 is taken.
    ResetIdsForTesting();
    ScopedTickCount clock(4998);  // 4998 + one master + one placed object proposes 5000
    OBJECT another = m.Object();
    ASSERT_EQ(list.AddMaster(&another), 1);
    EXPECT_NE(+another.head.reg_no, 5000);
    EXPECT_EQ(list.GetBlockNo(5000), 0);
    // Index 1 also shows that reading replaced the store's blocks: had it added to them, there
    // would be two masters in front of this one.
    EXPECT_EQ(list.GetBlockNo(another.head.reg_no), 1);
}

}  // namespace
}  // namespace blocks_test
