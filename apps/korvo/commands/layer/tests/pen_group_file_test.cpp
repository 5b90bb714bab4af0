// The reader of the user-defined pen groups: whole files in file order,
// the pens of a named group cut to the caller's room, and damaged files
// whose counts run past their end, which keep the whole groups before the
// damage and never read past the file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "layer/pen_group_file.h"
#include "listcommon/test_drawing.h"

namespace {

// Builds pen group files in memory with FileBytes, writes them to a test folder and reads them
// back through CPenGroupFile. Pens are named after their group and index, such as road/2, so a
// test can tell which record it got. The first test loads damaged and whole files with and without
// pens and compares the groups kept; the second looks up groups by name and reads pens into a
// buffer of limited room.
SXFPEN_REC PenNamed(const std::string& name) {
    SXFPEN_REC pen{};
    std::strncpy(pen.name, name.c_str(), sizeof pen.name - 1);
    std::strncpy(pen.layer_name, ("layer of " + name).c_str(), sizeof pen.layer_name - 1);
    pen.colour = 0x123456;
    return pen;
}

// The bytes of a file: the group count, then each group's name, its count
// and its pens.
class FileBytes {
public:
    FileBytes& Count(int32_t n) { return Put(&n, sizeof n); }
    // The count is what the file claims and pens is how many records follow. Group("B", 3, 2)
    // claims three and holds two, which is how the damaged cases are made.
    FileBytes& Group(const std::string& name, int32_t count, int pens) {
        char field[CPenGroupFile::kNameBytes] = {};
        std::strncpy(field, name.c_str(), sizeof field - 1);
        Put(field, sizeof field);
        Count(count);
        for (int p = 0; p < pens; ++p) {
            const SXFPEN_REC pen = PenNamed(name + "/" + std::to_string(p));
            Put(&pen, sizeof pen);
        }
        return *this;
    }
    // Takes bytes off the end. They must not exceed the size, since the unsigned subtraction would
    // wrap round.
    FileBytes& Cut(size_t bytes) {
        bytes_.resize(bytes_.size() - bytes);
        return *this;
    }
    std::string Write(const std::string& name) const {
        const std::string path = listcommon::testing::TestFolder("pen_groups") + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the path is returned. An earlier file of the same name is replaced.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        return path;
    }

private:
    FileBytes& Put(const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
        return *this;
    }
    std::vector<char> bytes_;
};

// Name and count only, so that loads with and without pens can be compared with the same expected
// list.
struct Group {
    std::string name;
    int32_t count;
    bool operator==(const Group& o) const { return name == o.name && count == o.count; }
};
// Lets a failed comparison print a group as A:2.
std::ostream& operator<<(std::ostream& os, const Group& g) { return os << g.name << ":" << g.count; }

std::vector<Group> Groups(const CPenGroupFile& file) {
    std::vector<Group> out;
    for (const PenGroup& g : file.Groups()) out.push_back({g.name, g.count});
    return out;
}

// Files whole and damaged: the groups the reader keeps.
TEST(PenGroupFile, KeepsTheWholeGroupsBeforeAnyDamage) {
    // A group is kept whole or not at all, and reading stops at the first bad one: with A counted
    // as -1, the sound B behind it is lost too, and one byte missing from A's second pen drops A
    // altogether. The count 0x7fffffff times the record size does not fit in 32 bits. Cut(10)
    // takes B's 4-byte count and the last 6 bytes of its name.
    const struct {
        const char* name;
        // Held by value: the chained calls return a reference to a temporary, which is copied here
        // before it goes.
        FileBytes bytes;
        std::vector<Group> groups;
    } cases[] = {
        {"whole", FileBytes().Count(3).Group("A", 2, 2).Group("B", 0, 0).Group("C", 1, 1),
         {{"A", 2}, {"B", 0}, {"C", 1}}},
        {"no groups", FileBytes().Count(0), {}},
        {"a negative group count", FileBytes().Count(-4).Group("A", 1, 1), {}},
        {"more groups counted than there are", FileBytes().Count(9).Group("A", 1, 1).Group("B", 2, 2),
         {{"A", 1}, {"B", 2}}},
        {"a pen count past the end", FileBytes().Count(2).Group("A", 1, 1).Group("B", 3, 2), {{"A", 1}}},
        {"a huge pen count", FileBytes().Count(2).Group("A", 1, 1).Group("B", 0x7fffffff, 1), {{"A", 1}}},
        {"a negative pen count", FileBytes().Count(2).Group("A", -1, 0).Group("B", 1, 1), {}},
        {"a name cut short", FileBytes().Count(2).Group("A", 1, 1).Group("B", 0, 0).Cut(10), {{"A", 1}}},
        {"the last pen cut short", FileBytes().Count(1).Group("A", 2, 2).Cut(1), {}},
        {"a count cut short", FileBytes().Count(1).Cut(2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One object for both loads, so the second has to replace the groups of the first, not add
        // to them.
        CPenGroupFile file;
        // The same groups are expected both times, so damage among the pens must be noticed even
        // when the pens are not asked for.
        for (const bool with_pens : {false, true}) {
            // Load fails only where the group count itself is not whole, with 2 of its 4 bytes
            // left. Other damage still gives true, with fewer groups.
            EXPECT_EQ(file.Load(c.bytes.Write("groups.dat"), with_pens), std::string(c.name) != "a count cut short");
            EXPECT_EQ(Groups(file), c.groups);
            if (!with_pens) continue;
            for (const PenGroup& g : file.Groups()) {
                ASSERT_EQ(g.pens.size(), static_cast<size_t>(g.count));
                if (g.count > 0) {
                    // The last pen shows that start and record size are right for the whole group:
                    // for A with two pens it is A/1.
                    EXPECT_STREQ(g.pens.back().name, (g.name + "/" + std::to_string(g.count - 1)).c_str());
                }
            }
        }
    }
}

// A missing file has no groups; a name's pens are found by the whole name
// and cut to the room given.
TEST(PenGroupFile, ReadsTheFirstPensOfTheNamedGroup) {
    CPenGroupFile file;
    EXPECT_FALSE(file.Load(listcommon::testing::TestFolder("pen_groups") + "/missing.dat"));
    EXPECT_TRUE(file.Groups().empty());

    // road is the beginning of roads, so a match on part of the name would show. The two groups
    // called road have 3 and 1 pens, so the number returned tells which was used, and the 300 pens
    // of roads exceed the room of 256.
    const std::string path = FileBytes().Count(3).Group("road", 3, 3).Group("roads", 300, 300).Group("road", 1, 1).Write("named.dat");
    ASSERT_TRUE(file.Load(path));
    ASSERT_NE(file.Find("roads"), nullptr);
    EXPECT_EQ(file.Find("roads")->count, 300);
    EXPECT_EQ(file.Find("river"), nullptr);

    std::vector<SXFPEN_REC> pens(256);
    EXPECT_EQ(CPenGroupFile::ReadGroupPens(path, "road", pens.data(), 256), 3) << "the first group of the name";
    EXPECT_STREQ(pens[2].name, "road/2");
    EXPECT_STREQ(pens[2].layer_name, "layer of road/2");
    EXPECT_EQ(CPenGroupFile::ReadGroupPens(path, "roads", pens.data(), 256), 256);
    // The last pen that fits; the other 44 are left out.
    EXPECT_STREQ(pens[255].name, "roads/255");
    EXPECT_EQ(CPenGroupFile::ReadGroupPens(path, "river", pens.data(), 256), 0);
    // The group exists, but with no room the answer is 0, the same as for an unknown name.
    EXPECT_EQ(CPenGroupFile::ReadGroupPens(path, "road", pens.data(), 0), 0);
}

}  // namespace
