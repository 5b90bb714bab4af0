// The user-defined pen groups: whole files in file order, the pens of a
// named group cut to the caller's room, damaged files refused whole with the
// reader's groups kept, and the pen group dialog's edits of its working copy
// with the commit that leaves the pens in use out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "shared/pen_group_file.h"
#include "listcommon/test_drawing.h"

namespace {

// Checks reading, loading and editing of pen group files against files built byte by byte.
// FileBytes chains counts, groups and raw bytes and writes them to a test folder, and the tests
// pass the path to CPenGroupFile and compare its result code, the groups listed and often the raw
// bytes. Pens get their names from this function, by group and position, so a test can tell which
// group a loaded pen came from. The edit tests share one working file, which SetUp writes anew so
// that edits do not carry over from one test to the next.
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
    // `count` is what the file claims and `pens` is how many records really follow, so the two can
    // disagree on purpose. A name of 256 bytes fills the whole field and leaves no zero to end it,
    // which is how the unended name is made.
    FileBytes& Group(const std::string& name, int32_t count, int pens) {
        char field[CPenGroupFile::kNameBytes] = {};
        std::memcpy(field, name.data(), std::min(name.size(), sizeof field));
        Put(field, sizeof field);
        Count(count);
        for (int p = 0; p < pens; ++p) {
            // Numbered from 0 within the group: the second pen of "A" is "A/1".
            const SXFPEN_REC pen = PenNamed(name + "/" + std::to_string(p));
            Put(&pen, sizeof pen);
        }
        return *this;
    }
    FileBytes& Raw(const void* data, size_t size) { return Put(data, size); }
    // Must not be more than the bytes put so far, as the new size is an unsigned difference.
    FileBytes& Cut(size_t bytes) {
        bytes_.resize(bytes_.size() - bytes);
        return *this;
    }
    std::string Write(const std::string& name) const {
        const std::string path = listcommon::testing::TestFolder("pen_groups") + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the path is handed out. An older file of the same name is emptied first.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        return path;
    }

private:
    // Returns the object itself for chaining. A chain begun on a temporary has to be copied or
    // written within the same statement, as the tables below do.
    FileBytes& Put(const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
        return *this;
    }
    std::vector<char> bytes_;
};

// What the tests compare of a group: name and count without the pens. The stream operator lets a
// failed comparison print the groups readably.
struct Group {
    std::string name;
    int32_t count;
    bool operator==(const Group& o) const { return name == o.name && count == o.count; }
};
std::ostream& operator<<(std::ostream& os, const Group& g) { return os << g.name << ":" << g.count; }

std::vector<Group> Groups(const CPenGroupFile& file) {
    std::vector<Group> out;
    for (const PenGroup& g : file.Groups()) out.push_back({g.name, g.count});
    return out;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Folder() { return listcommon::testing::TestFolder("pen_groups"); }

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed read
// the list is simply whatever the reader holds, which is nothing.
std::vector<Group> GroupsOf(const std::string& path) {
    CPenGroupFile file;
    EXPECT_EQ(file.Read(path), PenFileResult::kDone) << path;
    return Groups(file);
}

// Damaged files are refused whole: nothing of them is listed and the groups
// read before stay. A sound file, and the smallest one, are read.
TEST(PenGroupFile, RefusesADamagedFileWholeAndKeepsTheGroupsItHad) {
    // Every byte of the field is overwritten, so no zero ends the layer name.
    SXFPEN_REC unended = PenNamed("x");
    std::memset(unended.layer_name, 'L', sizeof unended.layer_name);
    SXFPEN_REC kind = PenNamed("x");
    // Kinds count from 0, so the number of kinds is the first value past the last one.
    kind.line_kind = kLineKindCount;
    // Claims one pen, writes none and then adds the given record, so the lengths are right and
    // only the field inside the pen can be the reason for refusal. The lambda returns a copy, not
    // a reference to its local.
    auto with_pen = [](const SXFPEN_REC& pen) {
        FileBytes bytes;
        bytes.Count(1).Group("P", 1, 0);
        return bytes.Raw(&pen, sizeof pen);
    };
    // A refusal lists no groups here, since the loop then expects "kept" instead. In "a name cut
    // short" the last group is a 256-byte name and a 4-byte count, so cutting 10 bytes takes the
    // count and 6 bytes of the name. Bytes left over after the counted groups are not damage,
    // while counts that promise more than the file holds are.
    const struct {
        const char* name;
        FileBytes bytes;
        PenFileResult result;
        std::vector<Group> groups;
    } cases[] = {
        {"whole", FileBytes().Count(3).Group("A", 2, 2).Group("B", 0, 0).Group("C", 1, 1), PenFileResult::kDone,
         {{"A", 2}, {"B", 0}, {"C", 1}}},
        {"only the count 0", FileBytes().Count(0), PenFileResult::kDone, {}},
        {"bytes after the last group", FileBytes().Count(1).Group("A", 1, 1).Count(7), PenFileResult::kDone, {{"A", 1}}},
        {"a negative group count", FileBytes().Count(-4).Group("A", 1, 1), PenFileResult::kDamaged, {}},
        {"more groups counted than there are", FileBytes().Count(9).Group("A", 1, 1).Group("B", 2, 2),
         PenFileResult::kDamaged, {}},
        {"a pen count past the end", FileBytes().Count(2).Group("A", 1, 1).Group("B", 3, 2), PenFileResult::kDamaged, {}},
        {"a huge pen count", FileBytes().Count(2).Group("A", 1, 1).Group("B", 0x7fffffff, 1), PenFileResult::kDamaged, {}},
        {"a negative pen count", FileBytes().Count(2).Group("A", -1, 0).Group("B", 1, 1), PenFileResult::kDamaged, {}},
        {"1,001 pens in a group", FileBytes().Count(1).Group("A", 1001, 1001), PenFileResult::kDamaged, {}},
        {"a name cut short", FileBytes().Count(2).Group("A", 1, 1).Group("B", 0, 0).Cut(10), PenFileResult::kDamaged, {}},
        {"the last pen cut short", FileBytes().Count(1).Group("A", 2, 2).Cut(1), PenFileResult::kDamaged, {}},
        {"a count cut short", FileBytes().Count(1).Cut(2), PenFileResult::kDamaged, {}},
        {"a group name without its end", FileBytes().Count(1).Group(std::string(256, 'N'), 0, 0), PenFileResult::kDamaged, {}},
        {"a pen's layer name without its end", with_pen(unended), PenFileResult::kDamaged, {}},
        {"a line kind past the table", with_pen(kind), PenFileResult::kDamaged, {}},
    };
    const std::string sound = FileBytes().Count(1).Group("kept", 1, 1).Write("sound.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of reading must give the same verdict: a bad pen has to be found even when the
        // caller did not ask for the pens.
        for (const bool with_pens : {false, true}) {
            CPenGroupFile file;
            // A new reader each time, already holding one group, so that a refused Read can be
            // seen to leave it in place.
            ASSERT_TRUE(file.Load(sound, true));
            const PenFileResult result = file.Read(c.bytes.Write("groups.dat"), with_pens);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(Groups(file), result == PenFileResult::kDone ? c.groups : (std::vector<Group>{{"kept", 1}}));
            // The pens are there to look at only after a good read that asked for them.
            if (result != PenFileResult::kDone || !with_pens) continue;
            for (const PenGroup& g : file.Groups()) {
                ASSERT_EQ(g.pens.size(), static_cast<size_t>(g.count));
                // An empty group such as "B" has no last pen, and back() on an empty vector is
                // undefined. For "A" with 2 pens the last one is "A/1", which shows that the
                // reader kept in step through the whole group.
                if (g.count > 0) {
                    EXPECT_STREQ(g.pens.back().name, (g.name + "/" + std::to_string(g.count - 1)).c_str());
                }
            }
        }
    }
    CPenGroupFile file;
    // A missing file has a result of its own, apart from a damaged one.
    EXPECT_EQ(file.Read(Folder() + "/missing.dat"), PenFileResult::kMissing);
    EXPECT_TRUE(file.Groups().empty());
}

// A group's pens come from the first group of its name, cut to the room
// given with the stored count said; a name not found, a damaged file and no
// room leave the caller's table as it was.
TEST(PenGroupFile, LoadsTheFirstGroupOfTheNameIntoTheRoomGiven) {
    // "road" is there twice and is also the start of "roads", so a match on the beginning of a
    // name or on the last group would show up as a wrong count.
    const std::string path =
        FileBytes().Count(4).Group("road", 3, 3).Group("roads", 1000, 1000).Group("road", 1, 1).Group("empty", 0, 0).Write("named.dat");
    CPenGroupFile file;
    ASSERT_TRUE(file.Load(path));
    ASSERT_NE(file.Find("roads"), nullptr);
    EXPECT_EQ(file.Find("roads")->count, 1000);
    EXPECT_EQ(file.Find("river"), nullptr);

    std::vector<SXFPEN_REC> pens(256);
    GroupPens loaded = CPenGroupFile::LoadGroup(path, "road", pens.data(), 256);
    EXPECT_EQ(loaded.result, PenFileResult::kDone);
    EXPECT_EQ(loaded.read, 3) << "the first group of the name";
    EXPECT_FALSE(loaded.Cut());
    EXPECT_STREQ(pens[2].name, "road/2");
    EXPECT_STREQ(pens[2].layer_name, "layer of road/2");

    // 1,000 pens are stored and there is room for 256: `read` is 256, `stored` stays 1000 and
    // Cut() is true. The last slot filled is index 255.
    loaded = CPenGroupFile::LoadGroup(path, "roads", pens.data(), 256);
    EXPECT_EQ(loaded.read, 256);
    EXPECT_EQ(loaded.stored, 1000);
    EXPECT_TRUE(loaded.Cut());
    EXPECT_STREQ(pens[255].name, "roads/255");

    // The table has room for a full group of 1,000 pens, so it is kept on the heap rather than the
    // stack.
    auto table = std::make_unique<PEN_TABLE>();
    // A made-up count, so that the 1000 below can only come from the load.
    table->count = 7;
    EXPECT_EQ(CPenGroupFile::LoadGroup(path, "roads", table.get()).read, 1000);
    EXPECT_EQ(table->count, 1000);
    EXPECT_STREQ(table->pen[999].name, "roads/999");
    // A group without pens is found and loaded: the count becomes 0. A name that is not found
    // gives kNothing and leaves the count alone.
    EXPECT_EQ(CPenGroupFile::LoadGroup(path, "empty", table.get()).result, PenFileResult::kDone);
    EXPECT_EQ(table->count, 0);

    // The mark again. After two failed loads the count must still be 7 and the first pen still the
    // one loaded from "roads".
    table->count = 7;
    EXPECT_EQ(CPenGroupFile::LoadGroup(path, "river", table.get()).result, PenFileResult::kNothing);
    // The group asked for is whole and comes before the damage, yet nothing is loaded: the file is
    // checked to its end before the table is touched.
    const std::string damaged = FileBytes().Count(2).Group("road", 1, 1).Write("damaged.dat");
    EXPECT_EQ(CPenGroupFile::LoadGroup(damaged, "road", table.get()).result, PenFileResult::kDamaged);
    EXPECT_EQ(table->count, 7);
    EXPECT_STREQ(table->pen[0].name, "roads/0");
    EXPECT_EQ(CPenGroupFile::ReadGroupPens(path, "road", pens.data(), 0), 0);
    EXPECT_EQ(CPenGroupFile::ReadGroupPens(path, "river", pens.data(), 256), 0);
}

// The names a new, copied or renamed group may take.
TEST(PenGroupFile, AllowsNamesThatFitAndAreNotThePensInUse) {
    // The limit is in bytes, 255 and the ending zero, so names outside ASCII reach it with fewer
    // characters. The name of the pens in use is compared exactly, and one space more makes it an
    // allowed name.
    const struct {
        std::string name;
        bool allowed;
    } cases[] = {
        {"道路", true},
        {std::string(255, 'a'), true},
        {"", false},
        {std::string(256, 'a'), false},
        {CPenGroupFile::kInUseName, false},
        {std::string(CPenGroupFile::kInUseName) + " ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(CPenGroupFile::NameAllowed(c.name), c.allowed) << c.name;
}

// The pen group dialog's edits of its working copy, over one file holding
// two groups of one name.
class PenGroupEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        working_ = FileBytes().Count(3).Group("twin", 2, 2).Group("other", 1, 1).Group("twin", 1, 1).Write("working.dat");
    }
    static std::vector<SXFPEN_REC> Pens(const std::string& stem, int n) {
        std::vector<SXFPEN_REC> pens;
        for (int p = 0; p < n; ++p) pens.push_back(PenNamed(stem + std::to_string(p)));
        return pens;
    }
    // An empty string means that the group was not found or holds no pens.
    static std::string FirstPen(const std::string& path, const std::string& name) {
        SXFPEN_REC pen{};
        return CPenGroupFile::ReadGroupPens(path, name, &pen, 1) == 1 ? std::string(pen.name) : std::string();
    }
    std::string working_;
};

TEST_F(PenGroupEditTest, SavingReplacesEveryGroupOfTheNameOrAppends) {
    // The pens are named new0 to new3, so they cannot be mistaken for those SetUp wrote.
    const std::vector<SXFPEN_REC> pens = Pens("new", 4);
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "twin", pens.data(), 4), PenFileResult::kDone);
    // Both groups called "twin" take the 4 pens, the second one growing from 1, and the group
    // between them is untouched.
    EXPECT_EQ(GroupsOf(working_), (std::vector<Group>{{"twin", 4}, {"other", 1}, {"twin", 4}}));
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "added", pens.data(), 2), PenFileResult::kDone);
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "other", pens.data(), 3), PenFileResult::kDone);
    EXPECT_EQ(GroupsOf(working_), (std::vector<Group>{{"twin", 4}, {"other", 3}, {"twin", 4}, {"added", 2}}))
        << "appended last, then replaced in place";
    EXPECT_EQ(FirstPen(working_, "other"), "new0");

    // Nothing happens without pens or a name; a group past 1,000 pens or a
    // name past its field is refused: the file stays byte for byte.
    const std::string before = Slurp(working_);
    // One pen past the limit; the same vector serves further down for a group of exactly kMaxPens,
    // which is accepted.
    const std::vector<SXFPEN_REC> many = Pens("m", CPenGroupFile::kMaxPens + 1);
    // An empty request gives kNothing and an oversized one kRefused, so a caller can tell nothing
    // to do from not allowed.
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "other", pens.data(), 0), PenFileResult::kNothing);
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "", pens.data(), 1), PenFileResult::kNothing);
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "other", many.data(), CPenGroupFile::kMaxPens + 1), PenFileResult::kRefused);
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, std::string(256, 'n'), pens.data(), 1), PenFileResult::kRefused);
    EXPECT_EQ(Slurp(working_), before);
    EXPECT_EQ(CPenGroupFile::SaveGroup(working_, "full", many.data(), CPenGroupFile::kMaxPens), PenFileResult::kDone);

    // A missing working copy is one without groups; a damaged one is left.
    const std::string fresh = Folder() + "/fresh.dat";
    // The folder may still hold this file from an earlier run, and the save would then add to it.
    std::remove(fresh.c_str());
    EXPECT_EQ(CPenGroupFile::SaveGroup(fresh, "first", pens.data(), 1), PenFileResult::kDone);
    EXPECT_EQ(GroupsOf(fresh), (std::vector<Group>{{"first", 1}}));
    // Five groups claimed and one present. Saving over such a file would lose whatever it still
    // holds, so its bytes must be the same afterwards.
    const std::string damaged = FileBytes().Count(5).Group("twin", 1, 1).Write("damaged.dat");
    const std::string damaged_bytes = Slurp(damaged);
    EXPECT_EQ(CPenGroupFile::SaveGroup(damaged, "twin", pens.data(), 1), PenFileResult::kDamaged);
    EXPECT_EQ(Slurp(damaged), damaged_bytes);
}

TEST_F(PenGroupEditTest, RenamingTakesTheFirstGroupAndDeletingEvery) {
    // Only the first "twin" changes its name, where SaveGroup and DeleteGroup act on every group
    // of the name. The pens stay with the renamed group.
    EXPECT_EQ(CPenGroupFile::RenameGroup(working_, "twin", "first twin"), PenFileResult::kDone);
    EXPECT_EQ(GroupsOf(working_), (std::vector<Group>{{"first twin", 2}, {"other", 1}, {"twin", 1}}));
    EXPECT_EQ(FirstPen(working_, "first twin"), "twin/0");
    const std::string before = Slurp(working_);
    // RenameGroup refuses the name of the pens in use, while SaveGroup takes it, as the commit
    // test relies on.
    EXPECT_EQ(CPenGroupFile::RenameGroup(working_, "other", CPenGroupFile::kInUseName), PenFileResult::kRefused);
    EXPECT_EQ(CPenGroupFile::RenameGroup(working_, "other", ""), PenFileResult::kRefused);
    EXPECT_EQ(CPenGroupFile::RenameGroup(working_, "none", "x"), PenFileResult::kNothing);
    EXPECT_EQ(CPenGroupFile::DeleteGroup(working_, "none"), PenFileResult::kNothing);
    EXPECT_EQ(Slurp(working_), before) << "the group count unchanged";

    // Sets up two groups called "twin" with one pen each, first "again0" and last "twin/0". Their
    // counts are equal, so only the pen's name tells which one the deletion below loads.
    ASSERT_EQ(CPenGroupFile::SaveGroup(working_, "first twin", Pens("again", 1).data(), 1), PenFileResult::kDone);
    ASSERT_EQ(CPenGroupFile::RenameGroup(working_, "first twin", "twin"), PenFileResult::kDone);
    // The group selected after the deletion takes the pens of the last kept
    // group of its name; a name no group bears leaves the table.
    auto table = std::make_unique<PEN_TABLE>();
    // The third argument names the group to load after the deletion. Of the two left the last one
    // wins, so the pen is "twin/0"; LoadGroup would have taken the first, with "again0".
    EXPECT_EQ(CPenGroupFile::DeleteGroup(working_, "other", "twin", table.get()), PenFileResult::kDone);
    EXPECT_EQ(table->count, 1);
    EXPECT_STREQ(table->pen[0].name, "twin/0");
    // Deletes both groups of the name, so the same name as the next selection finds nothing: the
    // result is still kDone, and the table keeps its one pen.
    EXPECT_EQ(CPenGroupFile::DeleteGroup(working_, "twin", "twin", table.get()), PenFileResult::kDone);
    EXPECT_EQ(GroupsOf(working_), std::vector<Group>{});
    // An emptied file keeps its 32-bit group count and so remains one that can be read.
    EXPECT_EQ(Slurp(working_).size(), 4u) << "the count 0 alone";
    EXPECT_EQ(table->count, 1);
    EXPECT_EQ(CPenGroupFile::DeleteGroup(Folder() + "/missing.dat", "twin"), PenFileResult::kMissing);
}

// The commit leaves out the pens in use and removes the working copy; when
// the target cannot be written both files stay as they were.
TEST_F(PenGroupEditTest, CommitLeavesThePensInUseOutAndFailsWithoutHarm) {
    const std::vector<SXFPEN_REC> pens = Pens("use", 2);
    // Adds the pens in use as a fourth group, the one that must be missing from the target later
    // on.
    ASSERT_EQ(CPenGroupFile::SaveGroup(working_, CPenGroupFile::kInUseName, pens.data(), 2), PenFileResult::kDone);
    const std::string target = Folder() + "/reg_pen.dat";
    FileBytes().Count(1).Group("old", 1, 1).Write("reg_pen.dat");
    const std::string working_bytes = Slurp(working_);

    // The target's folder does not exist, so it cannot be opened for writing. The working copy
    // must outlast this, or the user's edits would be lost with the failed commit.
    EXPECT_EQ(CPenGroupFile::Commit(working_, Folder() + "/no such folder/reg_pen.dat"), PenFileResult::kFailed);
    EXPECT_EQ(Slurp(working_), working_bytes);
    // Without a working copy there is nothing to commit, and the target keeps its old group
    // instead of being emptied.
    EXPECT_EQ(CPenGroupFile::Commit(Folder() + "/missing.dat", target), PenFileResult::kMissing);
    EXPECT_EQ(GroupsOf(target), (std::vector<Group>{{"old", 1}}));

    EXPECT_EQ(CPenGroupFile::Commit(working_, target), PenFileResult::kDone);
    // The target is replaced, not merged: "old" is gone, and three of the four working groups are
    // there in their order.
    EXPECT_EQ(GroupsOf(target), (std::vector<Group>{{"twin", 2}, {"other", 1}, {"twin", 1}}));
    EXPECT_FALSE(std::ifstream(working_).good()) << "the working copy is gone";

    // The working copy is made from the file anew; a missing or damaged
    // file leaves none, so the first save starts from no groups.
    EXPECT_EQ(CPenGroupFile::MakeWorkingCopy(target, working_), PenFileResult::kDone);
    // The copy is the same byte for byte.
    EXPECT_EQ(Slurp(working_), Slurp(target));
    // The working copy made just above has to go when its source is missing, so that groups from
    // an earlier session do not show up as the current ones.
    EXPECT_EQ(CPenGroupFile::MakeWorkingCopy(Folder() + "/missing.dat", working_), PenFileResult::kMissing);
    EXPECT_FALSE(std::ifstream(working_).good());
    // Written again because the call before removed the file; without a stale file in place, the
    // check after the damaged source would prove nothing.
    FileBytes().Count(1).Group("stale", 1, 1).Write("working.dat");
    // The source claims three groups and ends right after the count.
    EXPECT_EQ(CPenGroupFile::MakeWorkingCopy(FileBytes().Count(3).Write("bad.dat"), working_), PenFileResult::kDamaged);
    EXPECT_FALSE(std::ifstream(working_).good());
    FileBytes().Count(1).Group("stale", 1, 1).Write("working.dat");
    CPenGroupFile::Discard(working_);
    EXPECT_FALSE(std::ifstream(working_).good());
    // Copying from the target, the failed copies and the discard all leave the target itself with
    // its three groups.
    EXPECT_EQ(GroupsOf(target).size(), 3u);
}

}  // namespace
