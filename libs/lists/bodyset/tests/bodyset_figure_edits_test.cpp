// Single lines of a body's own figures: remove, replace, add.
#include <utility>
#include <vector>

#include "body_fixture.h"
#include "geomkit/texts.h"
#include "listcommon/store.h"
#include "platform/ids.h"

namespace bodytest {
namespace {

// Starts each test with one body whose ids can be told in advance, so the tests can name its lines
// by number.
class BodyEditTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        // The reset has to come before Add, as ids given out earlier could otherwise change the
        // ones the tests expect.
        ResetIdsForTesting();
        ASSERT_EQ(Add(RectangleBody(0, 0, 100, 50)), 1);  // own lines 0..7, ids 1000..1007
    }
    // Looks the body up on every call; a reference kept across an Add could dangle if the store
    // moves.
    KUTAI& Body() { return CKutaiList::data[0]; }
};

TEST_F(BodyEditTest, RemovingAnOwnLineLeavesTheOutlines) {
    // A copy, since removing the line changes the slots it was taken from.
    LINE given = Body().lines[2];
    const FRM_KTI frame = Body().frames[0];
    const LINE outline = frame.lines[2];
    EXPECT_EQ(list.Remove(0, &given), 1);
    EXPECT_EQ(int32_t{Body().line_count}, 7);
    EXPECT_EQ(std::memcmp(&Body().frames[0].lines[2], &outline, sizeof outline), 0);
    EXPECT_EQ(int32_t{Body().frames[0].line_count}, 4);
    LINE unknown = given;
    unknown.header.id = 5;
    // An id the body does not hold still counts as success and changes nothing; only a bad index
    // or a null line gives 0.
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(int32_t{Body().line_count}, 7);
    EXPECT_EQ(list.Remove(1, &unknown), 0);
}

TEST_F(BodyEditTest, ReplacingALineDerivesIdsAndKeepsItsKindCode) {
    const uint8_t flag = Body().lines[6].header.flag;
    std::vector<LINE> news = {MakeLine(0, 1000, 0, 1000, 10), MakeLine(0, 2000, 0, 2000, 10)};
    ASSERT_EQ(list.Modify(0, 1006, news.data(), 2), 1);
    // 8 - 1 + 2 = 9: the replaced line leaves its slot, and the new ones stand at the end, in
    // slots 7 and 8.
    ASSERT_EQ(int32_t{Body().line_count}, 9);
    EXPECT_EQ(int32_t{Body().lines[7].header.id}, 1006 + cutup(2010 / 2.0));
    // The midpoint is (2000, 5), so the id is 1006 + 2005 + 1 = 3012; the last term is the line's
    // place among the new ones.
    EXPECT_EQ(int32_t{Body().lines[8].header.id}, 1006 + cutup(4010 / 2.0) + 1);
    EXPECT_EQ(Body().lines[8].header.flag, flag);
    EXPECT_DOUBLE_EQ(Body().lines[8].length, 10);
    EXPECT_EQ(list.Modify(0, 1006, news.data(), -1), 0);
    std::vector<LINE> many(93, MakeLine(0, 0, 0, 1, 1));
    // 9 - 1 + 93 = 101, one more than the slots can hold.
    EXPECT_EQ(list.Modify(0, 1001, many.data(), 93), 0) << "101 lines";
    EXPECT_EQ(int32_t{Body().line_count}, 9);
}

TEST_F(BodyEditTest, AddingALineGivesItAnIdOfItsOwn) {
    BodyBuild bare;
    ASSERT_EQ(Add(std::move(bare)), 1);
    LINE line = MakeLine(0, 10, 20, 30, 40);
    line.header.flag = 77;
    ResetIdsForTesting();
    ASSERT_EQ(list.Add(1, &line), 1);
    const LINE& added = CKutaiList::data[1].lines[0];
    EXPECT_EQ(int32_t{added.header.id}, 1000 + cutup(20.0 + 30.0) + 0) << "index term 0 for a body without lines";
    EXPECT_EQ(added.header.flag, 77);

    // The same line with its ends exchanged counts as a duplicate.
    LINE swapped = MakeLine(0, Body().lines[0].x2, Body().lines[0].y2, Body().lines[0].x1, Body().lines[0].y1);
    EXPECT_EQ(list.Add(0, &swapped), 0) << "the body holds it already";
    EXPECT_EQ(list.Add(2, &line), 0);
}

TEST_F(BodyEditTest, EditsKeepTheIdBaseOfTheHeldBodies) {
    LINE given = Body().lines[0];
    ASSERT_EQ(list.Remove(0, &given), 1);
    LINE extra = MakeLine(0, 333, 444, 555, 666);
    ASSERT_EQ(list.Add(0, &extra), 1);
    // The base for the next body is the tick count plus x1 + y1 of every held own line, here 1000
    // + 600 + 777 = 2377. An edit that failed to take the old sum out or put the new one in would
    // show up in the next body's first id.
    int32_t expected = 1000;
    for (int32_t k = 0; k < Body().line_count; ++k)
        expected = listcommon::WrapAdd(expected, cutup(Body().lines[k].x1 + Body().lines[k].y1));
    ResetIdsForTesting();
    ASSERT_EQ(Add(RectangleBody(900, 900, 950, 950)), 1);
    EXPECT_EQ(int32_t{CKutaiList::data[1].lines[0].header.id}, expected);
}

}  // namespace
}  // namespace bodytest
