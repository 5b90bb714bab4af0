// The body section in its 4.0 and 5.0 layouts: byte images built from the
// layout tables, round trips with what 4.0 loses, damaged sections, the
// version dispatch and the end search behind the stair section. Fields of
// the packed records go into the checks as values (unary plus): the checks
// take references, which a packed field cannot give.
#include <cstring>
#include <string>
#include <vector>

#include "body_fixture.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace bodytest {
namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// Size of the own block: 8 bytes of counts, then 100 slots of 63 bytes for lines and 100 of 55 for
// circles, present whatever the counts are.
constexpr size_t kOwn50 = 8 + 6300 + 5500;
// The 4.0 figures take 62 and 54 bytes.
constexpr size_t kOwn40 = 8 + 6200 + 5400;

// Writes and reads the shared list through byte images, with the drawing's version set only for
// the length of each call.
class BodySectionTest : public BodyTest {
protected:
    std::vector<uint8_t> Write(const char* tag, int* result = nullptr) {
        return sectionchain::WrittenBytes(
            "written",
            [&](CFile* file) {
                // The version decides the layout and goes back at the end of the lambda, so one
                // test can use several tags in turn.
                ScopedVersion version(tag);
                return list.WriteZemformat(file);
            },
            result);
    }
    sectionchain::ReadOutcome Read(const char* tag, const std::vector<uint8_t>& bytes) {
        return sectionchain::ReadFromBytes("read", bytes, [&](CFile* file) {
            ScopedVersion version(tag);
            return list.ReadZemformat(file);
        });
    }

    // A rectangular body (4 lines in each outline, 8 own lines) in group 0
    // on layer 600 whose structure outline starts at the sheet centre, and
    // one with circles in group 1 (scales 2).
    void AddTwo() {
        // The 4.0 layout measures positions from the sheet centre, and that centre depends on the
        // group's scales, so the second body needs values other than the plain ones.
        listcommon::testing::SetGroupScales(1, 2, 2);
        BodyBuild first = RectangleBody(210, 148.5, 1210, 848.5);
        first.body->head.layer = 600;
        ASSERT_EQ(list.MakeKutai(first.Record()), 1);
        BodyBuild second;
        std::strcpy(second.body->head.kind, "その他");
        second.body->head.group = 1;
        second.lines[0] = Rectangle(0, 0, 50, 50, 1);
        second.circles[0] = {MakeCircle(1, 25, 25, 5)};
        second.circles[1] = {MakeCircle(1, 25, 25, 9)};
        second.Own({MakeLine(1, 0, 0, 50, 0)}, {MakeCircle(1, 25, 25, 5), MakeCircle(1, 25, 25, 9)});
        ASSERT_EQ(list.MakeKutai(second.Record()), 1);
    }
};

// A body's bytes without ids: head, both outlines and the counted own figures.
std::vector<uint8_t> Image(const KUTAI& body) {
    // Ids are left out because a body gets new ones when it is read back; two images are equal
    // when everything else compared here is equal. Own slots past the counts are not looked at.
    std::vector<uint8_t> out;
    auto add = [&out](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    add(&body.head, sizeof body.head);
    // The line is taken by value, so clearing the id does not reach the list.
    auto addLine = [&](LINE line) {
        line.header.id = 0;
        add(&line, sizeof line);
    };
    auto addCircle = [&](CIRL circle) {
        circle.header.id = 0;
        add(&circle, sizeof circle);
    };
    for (const FRM_KTI& frame : body.frames) {
        for (int k = 0; k < frame.line_count; ++k) addLine(frame.lines[k]);
        for (int k = 0; k < frame.circle_count; ++k) addCircle(frame.circles[k]);
        // Without a mark between them, a figure that moved from one outline to the other could
        // give the same bytes.
        out.push_back(0xFF);  // outline separator
    }
    for (int k = 0; k < body.line_count; ++k) addLine(body.lines[k]);
    for (int k = 0; k < body.circle_count; ++k) addCircle(body.circles[k]);
    return out;
}

TEST_F(BodySectionTest, EmptyListWritesOnlyItsCount) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(Write(tag), std::vector<uint8_t>(4, 0));
        const sectionchain::ReadOutcome read = Read(tag, std::vector<uint8_t>(4, 0));
        EXPECT_EQ(read.result, 1);
        // The file ends up right behind the count, where the next section would start.
        EXPECT_EQ(read.position, 4u);
        EXPECT_EQ(CKutaiList::No, 0);
    }
}

TEST_F(BodySectionTest, OldTagsHaveNoBodySection) {
    AddTwo();
    for (const char* tag : {kTag353, kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        int result = 0;
        EXPECT_TRUE(Write(tag, &result).empty());
        EXPECT_EQ(result, 1);
    }
    // Reading under a tag without a body section succeeds and takes no bytes, even though four are
    // there, but it does empty the list that held two bodies.
    const sectionchain::ReadOutcome read = Read(kTag353, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(CKutaiList::No, 0);
}

TEST_F(BodySectionTest, FiftyLayoutHoldsOutlinesExactlyAndEveryOwnSlot) {
    AddTwo();
    // The images must be taken before the read, which replaces the list; `body` is likewise not to
    // be used after it.
    const std::vector<uint8_t> first = Image(CKutaiList::data[0]);
    const std::vector<uint8_t> second = Image(CKutaiList::data[1]);
    const KUTAI& body = CKutaiList::data[0];
    const std::vector<uint8_t> bytes = Write(kTag50);
    // 11888 is the record with empty outlines (64 + 2 * 8 + 11808); each of the eight outline
    // lines adds 63 bytes.
    const size_t firstBytes = 11888 + 63 * 8;  // 12,392
    // The second body adds four lines and a circle in its first outline and one more circle in its
    // second. Its own figures add nothing, since their slots are always there.
    ASSERT_EQ(bytes.size(), 4 + firstBytes + 11888 + 63 * 4 + 55 * 2);
    const size_t r = 4;
    EXPECT_EQ(std::memcmp(bytes.data() + r, &body.head, 64), 0);
    EXPECT_EQ(Get<int32_t>(bytes, r + 64), 4);
    EXPECT_EQ(Get<int32_t>(bytes, r + 68), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + r + 72, body.frames[0].lines, 4 * 63), 0);
    // Behind the 64 bytes of head, 8 bytes of counts and four lines, the second outline starts
    // with counts of its own.
    const size_t finish = r + 72 + 4 * 63;
    EXPECT_EQ(Get<int32_t>(bytes, finish), 4);
    EXPECT_EQ(std::memcmp(bytes.data() + finish + 8, body.frames[1].lines, 4 * 63), 0);
    const size_t own = finish + 8 + 4 * 63;
    EXPECT_EQ(Get<int32_t>(bytes, own), 8);
    // Compares all 200 slots with memory, unused ones included.
    EXPECT_EQ(std::memcmp(bytes.data() + own + 8, body.lines, 6300 + 5500), 0);
    EXPECT_EQ(own + kOwn50, r + firstBytes);

    ASSERT_EQ(Read(kTag50, bytes).result, 1);
    ASSERT_EQ(CKutaiList::No, 2);
    EXPECT_EQ(Image(CKutaiList::data[0]), first);
    EXPECT_EQ(Image(CKutaiList::data[1]), second);
}

TEST_F(BodySectionTest, FortyLayoutKeepsTheStructureOutlineFromTheSheetCentre) {
    AddTwo();
    const std::vector<uint8_t> bytes = Write(kTag40);
    // 11721 is 113 bytes of head with counts plus the 11608 of the own block. Only the four
    // structure lines add to it; the four of the finish outline are not written as an outline.
    const size_t firstBytes = 11721 + 62 * 4;  // 11,969
    ASSERT_EQ(bytes.size(), 4 + firstBytes + 11721 + 62 * 4 + 54);
    const size_t r = 4;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + r, bytes.begin() + r + 50), std::vector<uint8_t>(50, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[r + 50])), "SRC");
    EXPECT_EQ(Get<uint8_t>(bytes, r + 100), 0);
    EXPECT_EQ(Get<int32_t>(bytes, r + 101), 600);
    EXPECT_EQ(Get<int32_t>(bytes, r + 105), 4);
    EXPECT_EQ(Get<int32_t>(bytes, r + 109), 0);
    // (210, 148.5) is the centre of an A3 sheet in group 0.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 113 + 14), 0);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 113 + 22), 0);
    // The line ends at x = 1210, and 1210 - 210 = 1000.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 113 + 30), 1000);
    const size_t own = r + 113 + 4 * 62;
    EXPECT_EQ(Get<int32_t>(bytes, own), 8);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, own + 8 + 7 * 62 + 14), -20);  // own line 7: the finish outline's
    // Slots past the counts are zero bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + own + 8 + 8 * 62, bytes.begin() + own + kOwn40),
              std::vector<uint8_t>(kOwn40 - 8 - 8 * 62, 0));

    // Scales of 2 halve the shift of (210, 148.5).
    const size_t s = r + firstBytes;  // group 1, scales 2: shift (105, 74.25)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[s + 50])), "その他");
    EXPECT_EQ(Get<uint8_t>(bytes, s + 100), 1);
    EXPECT_EQ(Get<int32_t>(bytes, s + 109), 1);
    // Circles follow the four lines of the outline directly.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, s + 113 + 4 * 62 + 14), 25 - 105);  // the outline circle
    EXPECT_DOUBLE_EQ(Get<double>(bytes, s + 113 + 4 * 62 + 22), 25 - 74.25);
    // The own circles start behind all 100 line slots (6200 bytes), although this body has one own
    // line.
    const size_t ownCircles = s + 113 + 4 * 62 + 54 + 8 + 6200;
    EXPECT_DOUBLE_EQ(Get<double>(bytes, ownCircles + 54 + 30), 9);  // own circle 1's radius
}

TEST_F(BodySectionTest, FortyRoundTripLosesTheFinishOutlineAndThickness) {
    AddTwo();
    // This copies the record but not its outline arrays: the pointers still lead into the list,
    // and the read below frees what they point at. The structure lines are therefore copied out as
    // bytes first.
    const KUTAI before = CKutaiList::data[0];
    const std::vector<uint8_t> structure(reinterpret_cast<const uint8_t*>(before.frames[0].lines),
                                         reinterpret_cast<const uint8_t*>(before.frames[0].lines + 4));
    ASSERT_EQ(Read(kTag40, Write(kTag40)).result, 1);
    ASSERT_EQ(CKutaiList::No, 2);
    const KUTAI& got = CKutaiList::data[0];
    EXPECT_EQ(std::string(got.head.kind), "SRC");
    EXPECT_EQ(+got.head.layer, 600);
    EXPECT_EQ(+got.head.finish, 0);
    EXPECT_EQ(+got.frames[1].line_count, 0);
    EXPECT_EQ(+got.frames[1].lines, nullptr);
    ASSERT_EQ(+got.frames[0].line_count, 4);
    for (int k = 0; k < 4; ++k) {
        LINE want{};
        std::memcpy(&want, structure.data() + k * sizeof(LINE), sizeof want);
        // Near, not equal: taking the centre off and adding it again can cost the last bits of a
        // coordinate.
        EXPECT_NEAR(got.frames[0].lines[k].x1, want.x1, 1e-9);
        EXPECT_NEAR(got.frames[0].lines[k].y2, want.y2, 1e-9);
        EXPECT_DOUBLE_EQ(got.frames[0].lines[k].length, want.length);
    }
    ASSERT_EQ(+got.line_count, 8);
    EXPECT_NEAR(got.lines[7].x1, 190, 1e-9);
    EXPECT_EQ(+got.lines[7].header.flag, 20);
    EXPECT_EQ(+CKutaiList::data[1].head.group, 1);
    ASSERT_EQ(+CKutaiList::data[1].circle_count, 2);
    EXPECT_NEAR(CKutaiList::data[1].circles[1].x, 25, 1e-9);
    EXPECT_DOUBLE_EQ(CKutaiList::data[1].circles[1].radius, 9);
}

TEST_F(BodySectionTest, FortyLayoutCutsWhatItCannotHold) {
    BodyBuild b = RectangleBody(0, 0, 10, 10);
    // No zero lies within the first 51 characters, so the writer has to cut the kind and still end
    // it.
    std::memset(b.body->head.kind, 'k', 51);  // 51 characters: 49 fit
    b.body->head.group = 257;
    ASSERT_EQ(list.MakeKutai(b.Record()), 1);
    const std::vector<uint8_t> bytes = Write(kTag40);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4 + 50])), std::string(49, 'k'));
    // 257 is 0x101, and the field holds its low byte.
    EXPECT_EQ(Get<uint8_t>(bytes, 4 + 100), 1);
    ASSERT_EQ(Read(kTag40, bytes).result, 1);
    EXPECT_EQ(std::string(CKutaiList::data[0].head.kind), std::string(49, 'k'));
    EXPECT_EQ(+CKutaiList::data[0].head.group, 1);
}

TEST_F(BodySectionTest, FortyFixtureWithAFullKindField) {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    // The field is filled to its last byte without an ending zero, which the writer here never
    // produces; the reader has to stop at 50 characters by itself.
    for (size_t k = 0; k < 50; ++k) Put<char>(&b, r + 50 + k, 'Z');
    Put<uint8_t>(&b, r + 100, 2);
    Put<int32_t>(&b, r + 101, 0x12345);  // only the low 16 bits are a layer
    Put<int32_t>(&b, r + 105, 1);
    Put<int32_t>(&b, r + 109, 0);
    Put<uint8_t>(&b, r + 113 + 5, 0);
    // From the centre at 210, -210 and -200 become x = 0 and x = 10. The length stays zero in the
    // image, so the 10 checked below cannot come from the file.
    Put<double>(&b, r + 113 + 14, -210);
    Put<double>(&b, r + 113 + 30, -200);
    Put<int32_t>(&b, r + 113 + 62, 0);
    Put<int32_t>(&b, r + 113 + 66, 0);
    // Fills up the 200 own slots with zeros. They must be there even with own counts of zero, and
    // the read position shows that they were consumed.
    b.resize(4 + 11721 + 62, 0);
    const sectionchain::ReadOutcome read = Read(kTag40, b);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, b.size());
    ASSERT_EQ(CKutaiList::No, 1);
    const KUTAI& body = CKutaiList::data[0];
    EXPECT_EQ(std::string(body.head.kind), std::string(50, 'Z'));
    EXPECT_EQ(+body.head.group, 2);
    EXPECT_EQ(+body.head.layer, 0x2345);
    ASSERT_EQ(+body.frames[0].line_count, 1);
    EXPECT_DOUBLE_EQ(body.frames[0].lines[0].x1, 0);
    EXPECT_DOUBLE_EQ(body.frames[0].lines[0].x2, 10);
    EXPECT_DOUBLE_EQ(body.frames[0].lines[0].length, 10);  // measured again on appending
    EXPECT_EQ(+body.frames[0].lines[0].header.flag, 20);
}

TEST_F(BodySectionTest, DamagedSectionsAreRefused) {
    AddTwo();
    const std::vector<uint8_t> good50 = Write(kTag50);
    const std::vector<uint8_t> good40 = Write(kTag40);
    // Where the first body's own counts stand: 4 bytes of section count, 72 of head and counts,
    // four lines, 8 bytes of counts and four more lines, 588 in all. For 4.0 it is 4 + 113 + 248 =
    // 365.
    const size_t own50 = 4 + 72 + 4 * 63 + 8 + 4 * 63;
    const size_t own40 = 4 + 113 + 4 * 62;
    // Each case spoils one value of a good image, so a refusal can be traced to one check. The
    // last one claims three bodies: the smallest three records need 35163 bytes, but 23992 follow
    // the count.
    const std::vector<sectionchain::DamagedBytes> cases = {
        {"negative count", kTag50, sectionchain::WithValue(good50, 0, -1)},
        {"huge count", kTag50, sectionchain::WithValue(good50, 0, 0x7fffffff)},
        {"a negative outline line count", kTag50, sectionchain::WithValue(good50, 4 + 64, -4)},
        {"an outline beyond the file", kTag50, sectionchain::WithValue(good50, 4 + 72 + 4 * 63, 0x01000000)},
        {"more than 100 own lines", kTag50, sectionchain::WithValue(good50, own50, 101)},
        {"a negative own circle count", kTag50, sectionchain::WithValue(good50, own50 + 4, -1)},
        {"cut inside the own slots", kTag50, sectionchain::CutShort(good50, 100)},
        {"4.0: negative outline circle count", kTag40, sectionchain::WithValue(good40, 4 + 109, -1)},
        {"4.0: more than 100 own circles", kTag40, sectionchain::WithValue(good40, own40 + 4, 200)},
        {"4.0: one body more than the file holds", kTag40, sectionchain::WithValue(good40, 0, 3)},
    };
    // The good bodies are still in the list while the damaged images are read; after the refusals
    // both must be found unchanged, which holds only if reading builds its bodies apart from the
    // list.
    const std::vector<uint8_t> first = Image(CKutaiList::data[0]);
    const std::vector<uint8_t> second = Image(CKutaiList::data[1]);
    sectionchain::ExpectEveryReadRefused(
        cases, [&](const char* tag, const std::vector<uint8_t>& bytes) { return Read(tag, bytes); },
        [&] {
            ASSERT_EQ(CKutaiList::No, 2);
            EXPECT_EQ(Image(CKutaiList::data[0]), first);
            EXPECT_EQ(Image(CKutaiList::data[1]), second);
        });
}

TEST_F(BodySectionTest, SectionEndIsFoundBehindTheStairs) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        const bool is50 = std::strcmp(tag, kTag50) == 0;
        sectionchain::ChainFile file(tag);
        // The sections in front are there but empty, so `start` is where the search through the
        // stairs has to arrive.
        file.EmptyBefore(sectionchain::Section::kBody);
        const uint64_t start = file.Size();
        file.Int32(2);
        if (is50) {
            // The two outlines have different counts, so a walk that used one outline's counts for
            // both, or mixed up line and circle sizes, would miss the end.
            file.Zeros(64).Int32(4).Int32(1).Zeros(4 * 63 + 55).Int32(0).Int32(2).Zeros(2 * 55).Zeros(kOwn50);
            file.Zeros(64).Int32(0).Int32(0).Int32(0).Int32(0).Zeros(kOwn50);
        } else {
            file.Zeros(105).Int32(4).Int32(1).Zeros(4 * 62 + 54).Zeros(kOwn40);
            file.Zeros(105).Int32(0).Int32(0).Zeros(kOwn40);
        }
        const uint64_t end = file.Size();
        // With these four bytes behind the bodies, the end of the section is not the end of the
        // file.
        file.Int32(0);  // the section after the bodies

        EXPECT_EQ(list.SeekToTop(file.Save("bodies").c_str()), start);
        EXPECT_EQ(list.SeekToEnd(file.Save("bodies").c_str()), end);
        // Without the four trailing bytes the file stops exactly at the section's end, which is
        // still found. With one byte less the last own block is incomplete and the answer is 0.
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 4).c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 5).c_str()), 0u);
    }
    // This version has no body section, so there is no end to find and the search gives 0.
    ScopedVersion version(kTag355);
    sectionchain::ChainFile file(kTag355);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(sectionchain::Section::kBody).Save("old").c_str()), 0u);
}

}  // namespace
}  // namespace bodytest
