// Group and layer, colour and attribute changes of a block: the fields each
// reaches in every single figure and element kind, and those it leaves.
#include <cstring>
#include <functional>

#include "work_fixture.h"

namespace {

// SetAttribute is for the commands; the tests reach it through a member
// pointer taken inside a subclass.
struct Open : CWorkList {
    // Naming the member through Open satisfies the access check, yet the pointer's type belongs to
    // CWorkList, where the member is declared, so it can be applied to a plain CWorkList.
    static int Attribute(CWorkList& w, const H_FIG* pen) { return (w.*(&Open::SetAttribute))(pen); }
};

// Copies the bytes out instead of casting the pointer, because the header fields lie at odd
// offsets such as 5, 7 and 9, where a typed read would be misaligned.
template <typename T>
T Get(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
// Callers name T, and T alone decides how many bytes are written: Put<int16_t> touches two bytes
// and leaves the neighbours alone, whatever type the value had.
template <typename T>
void Put(char* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}

// The header the attribute cases give: group 7, layer 9, colour 255, line
// kind 2, width 1.
H_FIG PenHeader() {
    // The id and the flag stay 0 from the initialisation; the cases that use this header check the
    // fields set below and the kind codes.
    H_FIG pen{};
    pen.group = 7;
    pen.layer = 9;
    pen.colour = 255;
    pen.line_kind = 2;
    pen.line_width = 1;
    return pen;
}

// The tests fill both blocks, run an edit on one and compare bytes: what the edit should reach has
// the new value, the rest of the checked bytes the old one. Group with layer and colour have a
// call for each block, while the attribute change works on block 2. The element records lie in the
// static CWorkList::obj, so a test that allocates them also frees them.
class EditAttrTest : public WorkFixture {
protected:
    // Every record of the five kinds in both blocks, 150 a kind (two pages).
    void BuildSingles() {
        // With 150 records a kind, an edit that stopped after the first page would leave old bytes
        // in the later records.
        for (int k = 0; k < kWorkKinds; ++k) ASSERT_NE(Build(k, 150), TestWork::kPagingFailed);
    }
    // Each record of `block` equals its built bytes with `patch` applied;
    // the other block reads back as built.
    void ExpectSingles(int block, const std::function<void(int kind, char*)>& patch) {
        // The expected bytes are built anew by Record and not saved beforehand. Whole records are
        // compared, so a write beside the intended field fails as surely as a missing one.
        for (int k = 0; k < kWorkKinds; ++k) {
            std::vector<std::vector<char>> one, two;
            ASSERT_TRUE(ReadAll(k, &one, &two));
            ASSERT_EQ(one.size(), 150u);
            for (long j = 0; j < 150; ++j) {
                std::vector<char> want1 = Record(k, j, 1), want2 = Record(k, j, 2);
                // Patches the copy of the edited block alone; the other copy stays as built and so
                // checks that the edit kept to its block.
                patch(k, (block == 1 ? want1 : want2).data());
                EXPECT_EQ(one[j], want1) << "kind " << k << " record " << j;
                EXPECT_EQ(two[j], want2) << "kind " << k << " record " << j;
            }
        }
    }
    // Gives the first record of the kind, which is enough because the element tests put one record
    // in a block.
    static char* Element(int kind, int block) {
        return static_cast<char*>(block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind]);
    }
    void OneOfEach() {
        OBJ_NO no{};
        for (int32_t& n : no.no) n = 1;
        ASSERT_EQ(work.AllocateObjMemory(&no), 1);
        // Room is there for one record of each kind, but the counts go back to 0, so that an edit
        // passes over the kinds a test has not switched on by setting its count to 1.
        for (int k = 0; k < kObjKinds; ++k) CWorkList::obj.num[k] = 0;
    }
};

// ---------------------------------------------------------------- single figures

struct SingleCase {
    const char* name;
    // Runs the edit and hands back its result, which has to be 1.
    std::function<int(CWorkList&)> run;
    int block;
    // Writes the same change into an expected record by hand, at the byte offsets, so that the
    // result is not checked with the code under test.
    std::function<void(int kind, char* record)> patch;  // what the run writes
};

void GroupLayer(int kind, char* r, int g, int l) {
    const int at = kind == 4 ? 6 : 5;  // a text's header puts them a byte later
    // A negative group or layer means "leave as it is". Other values are cut to the 16 bits of the
    // field, so 0x12345 is stored as 0x2345.
    if (g >= 0) Put<int16_t>(r + at, static_cast<int16_t>(g));
    if (l >= 0) Put<int16_t>(r + at + 2, static_cast<int16_t>(l));
}
// Colour follows the layer directly: bytes 9 to 12 of a figure header, 10 to 13 of a text's.
void Colour(int kind, char* r, uint32_t c) { Put<uint32_t>(r + (kind == 4 ? 10 : 9), c); }

TEST_F(EditAttrTest, SingleFiguresTakeTheirFieldsInOneBlockOnly) {
    // The -1 that leaves a group or layer alone has no counterpart for colours: 0xFFFFFFFF and 0
    // are both written like any other value.
    const SingleCase cases[] = {
        {"group only, block 1", [](CWorkList& w) { return w.SetLayerToList1(3, -1); }, 1,
         [](int k, char* r) { GroupLayer(k, r, 3, -1); }},
        {"layer only, block 2", [](CWorkList& w) { return w.SetLayerToList2(-1, 7); }, 2,
         [](int k, char* r) { GroupLayer(k, r, -1, 7); }},
        {"both, block 2, low 16 bits", [](CWorkList& w) { return w.SetLayerToList2(0x12345, 9); }, 2,
         [](int k, char* r) { GroupLayer(k, r, 0x2345, 9); }},
        {"neither", [](CWorkList& w) { return w.SetLayerToList1(-1, -1); }, 1, [](int, char*) {}},
        {"all bits of colour, block 1", [](CWorkList& w) { return w.SetColorToList1(0xFFFFFFFFul); }, 1,
         [](int k, char* r) { Colour(k, r, 0xFFFFFFFFu); }},
        {"colour 0, block 2", [](CWorkList& w) { return w.SetColorToList2(0); }, 2,
         [](int k, char* r) { Colour(k, r, 0); }},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the buffer so that each case starts from 150 freshly built records a kind, with
        // nothing left of the case before.
        work.ClearBuffer();
        BuildSingles();
        EXPECT_EQ(c.run(work), 1);
        ExpectSingles(c.block, c.patch);
    }
}

TEST_F(EditAttrTest, AttributeGivesSingleFiguresThePenAndTheBuffersGroup) {
    BuildSingles();
    // The group written has to be this one and not the pen's 41, which is there to be seen if it
    // were copied by mistake.
    const int16_t selected = static_cast<int16_t>(work.GetSelectedGroup());
    H_FIG pen{};
    pen.id = 77;
    pen.flag = 9;
    pen.group = 41;
    pen.layer = 9;
    pen.colour = 255;
    pen.line_kind = 2;
    pen.line_width = 1;
    // Serves twice: it shows that the call left the caller's pen alone, and it is the base of the
    // expected headers below.
    const H_FIG given = pen;
    EXPECT_EQ(Open::Attribute(work, &pen), 1);
    EXPECT_EQ(std::memcmp(&pen, &given, sizeof(pen)), 0);
    // Naming block 2 here also checks that the records of block 1 still read as built.
    ExpectSingles(2, [&](int k, char* r) {
        if (k == 4) {  // texts: colour and kind byte only
            // Byte 5 of a text is its kind byte. The group and layer behind it are not patched, so
            // they must keep their built values.
            r[5] = 0;
            Colour(k, r, 255);
            return;
        }
        // The expected header is the pen with three exceptions: the record's own id, flag 0 in
        // place of the pen's 9, and the selected group. Just the header's bytes are overwritten,
        // so the data after it must be unchanged.
        H_FIG h = given;
        h.id = Get<int32_t>(r);  // keeps its id
        h.flag = 0;
        h.group = selected;
        std::memcpy(r, &h, sizeof(h));
    });
}

// With nothing selected the edits still report success with 1, and they must not create records.
TEST_F(EditAttrTest, EmptyBufferIsPassedOver) {
    H_FIG pen{};
    EXPECT_EQ(work.SetLayerToList1(3, 4), 1);
    EXPECT_EQ(work.SetColorToList2(5), 1);
    EXPECT_EQ(Open::Attribute(work, &pen), 1);
    for (int k = 0; k < kWorkKinds; ++k) EXPECT_EQ(CountOf(k), 0);
}

// ---------------------------------------------------------------- elements

// A figure header inside an element record: where it lies, whether it is a
// text's (H_WRD), and whether the edit reaches it.
struct Header {
    // Byte offset from the start of the record, not from the array the figure stands in.
    int at;
    // A text's header has one more byte before its group, so the offsets of group, layer and
    // colour move from 5, 7 and 9 to 6, 8 and 10.
    bool word;
    // False means that the values laid out beforehand must still be there after the edit.
    bool reached;
};
// An element laid out inside its record alone: the counts it needs (int32
// or byte), the headers to look at, and int32 group and layer fields of its
// head (-1: none).
struct ElementCase {
    const char* name;
    int kind;
    // Pairs of byte offset and value. A count of 1 puts the first figure of an array in use, so
    // that the edit has something to reach there.
    std::vector<std::pair<int, int>> counts32;
    std::vector<std::pair<int, int>> counts8;
    std::vector<Header> headers;
    // These fields are 32 bits wide, unlike the 16-bit group and layer of a figure header. The
    // colour cases use the same pairs for two colour fields.
    std::vector<std::pair<int, int>> heads;  // int32 group, int32 layer
};

// Headers of n lines standing one after another, 63 bytes each: Lines(129, 4, true) gives the
// offsets 129, 192, 255 and 318.
std::vector<Header> Lines(int from, int n, bool reached) {
    std::vector<Header> h;
    for (int i = 0; i < n; ++i) h.push_back({from + i * 63, false, reached});
    return h;
}
// Takes the left list by value and appends to that copy, so sums can be chained in the tables
// without changing their parts.
std::vector<Header> operator+(std::vector<Header> a, const std::vector<Header>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Records holding pointers lie wider in memory than in files.
constexpr int kLabelArrow = int(offsetof(LABEL, arrow));
// Added to an offset inside ARROW, this gives the place in the whole record. Taken with offsetof,
// it follows the size of the pointers in the build.
constexpr int kBalloonArrow = int(offsetof(BALLOON, arrow));

// The table is built on the first call and lives to the end of the program, so the reference stays
// valid. The same kind can appear with different counts: a wall with the count at 637 set is
// looked at as curved and has its frame headers at other offsets than a straight one.
const std::vector<ElementCase>& LayerCases() {
    static const std::vector<ElementCase> cases = {
        {"grid", kObjStreet, {{0, 1}, {4, 1}, {8, 1}, {12, 1}}, {},
         {{16, false, true}, {9416, false, true}, {22016, false, true}, {33016, true, true}}, {}},
        {"straight wall", kObjWall, {{633, 1}}, {}, Lines(129, 4, true) + Lines(381, 4, true) + Lines(641, 1, true),
         {}},
        {"curved wall", kObjWall, {{633, 1}, {637, 1}}, {},
         {{129, false, true}, {184, false, true}, {239, false, true}, {302, false, true}, {381, false, true},
          {436, false, true}, {491, false, true}, {554, false, true}, {641, false, true}, {6941, false, true}},
         {}},
        {"circular pillar", kObjPillar, {{632, 1}}, {},
         {{120, false, true}, {372, false, true}, {636, false, false}, {6983, false, true}}, {}},
        {"square pillar", kObjPillar, {{628, 1}}, {}, Lines(120, 4, true) + Lines(372, 4, true) + Lines(683, 1, true),
         {}},
        {"architectural object", kObjArcObj, {{236, 1}, {240, 1}}, {}, {{244, false, true}, {6544, false, true}}, {}},
        {"straight opening", kObjOpen, {{573, 1}}, {}, Lines(69, 4, true) + Lines(321, 4, true) + Lines(581, 1, true),
         {}},
        {"steel", kObjSteel, {{177, 1}, {181, 1}}, {}, {{185, false, true}, {6485, false, true}}, {}},
        {"sign keeps its texts", kObjSign, {{552, 1}, {556, 1}, {560, 1}}, {},
         {{564, false, true}, {1194, false, true}, {1469, true, false}}, {}},
        {"dimension with three texts", kObjMeasure, {}, {{171, 1}, {172, 1}, {173, 1}, {174, 3}},
         {{175, false, true}, {269, false, true}, {962, false, true}, {1237, true, true}, {1377, true, true},
          {1517, true, true}},
         {}},
        {"multi-line text", kObjMtext, {}, {}, {{0, true, true}}, {}},
        {"structural body's figures", kObjKutai,
         {{int(offsetof(KUTAI, line_count)), 1}, {int(offsetof(KUTAI, circle_count)), 1}}, {},
         {{int(offsetof(KUTAI, lines)), false, true}, {int(offsetof(KUTAI, circles)), false, true}}, {}},
        {"bitmap", kObjBitmap, {}, {}, {{0, false, true}}, {}},
        {"spline", kObjSpline, {}, {}, {{0, false, true}}, {}},
        {"polyline", kObjPoly, {}, {}, {{0, false, true}}, {}},
        {"label keeps its arrowheads", kObjLabel,
         {{kLabelArrow + int(offsetof(ARROW, point_count)), 1}, {kLabelArrow + int(offsetof(ARROW, line_count)), 1}},
         {},
         {{0, false, true},
          {int(offsetof(LABEL, text)), true, true},
          {kLabelArrow + int(offsetof(ARROW, points)), false, false},
          {kLabelArrow + int(offsetof(ARROW, lines)), false, false}},
         {}},
        {"balloon keeps its arrowheads", kObjBalloon, {{kBalloonArrow + int(offsetof(ARROW, line_count)), 1}}, {},
         {{0, false, true},
          {int(offsetof(BALLOON, circle)), false, true},
          {int(offsetof(BALLOON, text)), true, true},
          {kBalloonArrow + int(offsetof(ARROW, lines)), false, false}},
         {}},
        {"contour", kObjContour, {}, {}, {{0, false, true}}, {}},
        {"survey point", kObjSurvey, {}, {}, {}, {{5, 9}, {37, 41}}},
        {"cross-section: the first attribute entry", kObjSection, {}, {}, {}, {{18, 22}}},
        {"paper frame: layer before group", kObjFrame, {{2890, 1}, {2894, 1}}, {},
         {{2898, false, true}, {6048, true, true}}, {{2856, 2852}}},
        {"rebar head", kObjRebar, {}, {}, {{14, false, true}}, {}},
        {"rebar dimension", kObjRebarDim, {}, {{129, 1}, {130, 1}, {131, 1}, {132, 1}},
         {{133, false, true}, {227, false, true}, {920, false, true}, {1195, true, true}}, {{73, 77}}},
        {"rebar mark", kObjRebarMark, {}, {{64, 1}, {65, 1}, {66, 1}},
         {{67, false, true}, {6367, false, true}, {6532, true, true}}, {{56, 60}}},
        {"clothoid", kObjClosoid, {}, {}, {{4, false, true}}, {}},
        {"road", kObjRoad, {}, {}, {{4, false, true}}, {}},
    };
    return cases;
}

// Lays the case out in both blocks, every header's group 1 and layer 2.
void LayOut(const ElementCase& c, char* r) {
    for (const auto& [at, n] : c.counts32) Put<int32_t>(r + at, n);
    for (const auto& [at, n] : c.counts8) r[at] = static_cast<char>(n);
    for (const Header& h : c.headers) {
        // Group 1 and layer 2 differ from each other and from the values the test sets, so a
        // skipped field and an exchanged pair both show.
        Put<int16_t>(r + h.at + (h.word ? 6 : 5), 1);
        Put<int16_t>(r + h.at + (h.word ? 8 : 7), 2);
    }
    for (const auto& [g, l] : c.heads) {
        // The pair gives the group's offset first, whatever the order in the record: for the paper
        // frame that is 2856, with the layer before it at 2852.
        Put<int32_t>(r + g, 1);
        Put<int32_t>(r + l, 2);
    }
}

TEST_F(EditAttrTest, LayerChangeReachesTheFieldsOfEveryElementKindInOneBlock) {
    for (const int block : {1, 2}) {
        for (const ElementCase& c : LayerCases()) {
            SCOPED_TRACE(std::string(c.name) + (block == 1 ? ", block 1" : ", block 2"));
            OneOfEach();
            // Switches on this one kind; the counts of the others are still 0 from OneOfEach.
            CWorkList::obj.num[c.kind] = 1;
            LayOut(c, Element(c.kind, 1));
            // The other block is laid out with the same counts and headers, so an edit that
            // strayed into it would find figures to change.
            LayOut(c, Element(c.kind, 2));
            const size_t size = WorkObjRecordSize(c.kind);
            // 3 - block turns 1 into 2 and 2 into 1. The copy has to be made before the edit to
            // show the other block's state at that time.
            const std::vector<char> other(Element(c.kind, 3 - block), Element(c.kind, 3 - block) + size);
            // 70000 does not fit 16 bits: a figure header keeps 70000 - 65536 = 4464, while an
            // int32 head field keeps the whole number.
            ASSERT_EQ(block == 1 ? work.SetLayerToList1(3, 70000) : work.SetLayerToList2(3, 70000), 1);
            const char* r = Element(c.kind, block);
            for (const Header& h : c.headers) {
                SCOPED_TRACE(h.at);
                EXPECT_EQ(Get<int16_t>(r + h.at + (h.word ? 6 : 5)), h.reached ? 3 : 1);
                EXPECT_EQ(Get<int16_t>(r + h.at + (h.word ? 8 : 7)), h.reached ? int16_t(70000) : 2);
            }
            for (const auto& [g, l] : c.heads) {
                EXPECT_EQ(Get<int32_t>(r + g), 3);
                EXPECT_EQ(Get<int32_t>(r + l), 70000);  // whole, not cut to 16 bits
            }
            EXPECT_EQ(std::vector<char>(Element(c.kind, 3 - block), Element(c.kind, 3 - block) + size), other);
            // Gives the records back before the next case allocates its own.
            work.FreeObjMemory();
        }
    }
}

// The colour change: `heads` holds int32 colour fields of an element's head
// (both of a pair).
const std::vector<ElementCase>& ColourCases() {
    // The reach differs from the layer change: the arrowheads of labels and balloons take the
    // colour though they keep their layer, and a bitmap keeps its colour though it takes the
    // layer. A head with a single colour field names it twice, as the cross-section does with 14.
    static const std::vector<ElementCase> cases = {
        {"grid", kObjStreet, {{0, 1}, {4, 1}, {8, 1}, {12, 1}}, {},
         {{16, false, true}, {9416, false, true}, {22016, false, true}, {33016, true, true}}, {}},
        {"curved wall", kObjWall, {{637, 1}}, {},
         {{129, false, true}, {184, false, true}, {239, false, true}, {302, false, true}, {6941, false, true}}, {}},
        {"circular pillar", kObjPillar, {{632, 1}}, {},
         {{120, false, true}, {372, false, true}, {636, false, false}, {6983, false, true}}, {}},
        {"sign keeps its texts", kObjSign, {{552, 1}, {560, 1}}, {}, {{564, false, true}, {1469, true, false}}, {}},
        {"dimension", kObjMeasure, {}, {{171, 1}, {174, 2}},
         {{175, false, true}, {1237, true, true}, {1377, true, true}}, {}},
        {"multi-line text", kObjMtext, {}, {}, {{0, true, true}}, {}},
        {"label and its arrowheads", kObjLabel, {{kLabelArrow + int(offsetof(ARROW, line_count)), 1}}, {},
         {{0, false, true}, {int(offsetof(LABEL, text)), true, true},
          {kLabelArrow + int(offsetof(ARROW, lines)), false, true}},
         {}},
        {"balloon and its arrowheads", kObjBalloon, {{kBalloonArrow + int(offsetof(ARROW, point_count)), 1}}, {},
         {{0, false, true}, {int(offsetof(BALLOON, circle)), false, true}, {int(offsetof(BALLOON, text)), true, true},
          {kBalloonArrow + int(offsetof(ARROW, points)), false, true}},
         {}},
        {"bitmap keeps its colour", kObjBitmap, {}, {}, {{0, false, false}}, {}},
        {"spline", kObjSpline, {}, {}, {{0, false, true}}, {}},
        {"contour", kObjContour, {}, {}, {{0, false, true}}, {}},
        {"survey point", kObjSurvey, {}, {}, {}, {{17, 45}}},
        {"cross-section", kObjSection, {}, {}, {}, {{14, 14}}},
        {"paper frame", kObjFrame, {{2890, 1}}, {}, {{2898, false, true}}, {{2860, 2860}}},
        {"rebar mark", kObjRebarMark, {}, {{64, 1}, {66, 1}}, {{67, false, true}, {6532, true, true}}, {}},
        {"road", kObjRoad, {}, {}, {{4, false, true}}, {}},
    };
    return cases;
}

TEST_F(EditAttrTest, ColourChangeReachesTheColoursOfEveryElementKindInOneBlock) {
    for (const int block : {1, 2}) {
        for (const ElementCase& c : ColourCases()) {
            SCOPED_TRACE(std::string(c.name) + (block == 1 ? ", block 1" : ", block 2"));
            OneOfEach();
            CWorkList::obj.num[c.kind] = 1;
            for (const int b : {1, 2}) {
                char* r = Element(c.kind, b);
                LayOut(c, r);
                // The start value 5 lets a header that was left alone be told from one that was
                // set to 0.
                for (const Header& h : c.headers) Put<int32_t>(r + h.at + (h.word ? 10 : 9), 5);
            }
            const size_t size = WorkObjRecordSize(c.kind);
            const std::vector<char> other(Element(c.kind, 3 - block), Element(c.kind, 3 - block) + size);
            // All 32 bits are set, so a colour cut to fewer bytes on its way would not pass.
            ASSERT_EQ(block == 1 ? work.SetColorToList1(0xFFFFFFFFul) : work.SetColorToList2(0xFFFFFFFFul), 1);
            const char* r = Element(c.kind, block);
            for (const Header& h : c.headers) {
                SCOPED_TRACE(h.at);
                EXPECT_EQ(Get<uint32_t>(r + h.at + (h.word ? 10 : 9)), h.reached ? 0xFFFFFFFFu : 5u);
                // The layer's two bytes end where the colour begins, so a colour written at a
                // figure's offset into a text, or the other way round, is noticed.
                EXPECT_EQ(Get<int16_t>(r + h.at + (h.word ? 8 : 7)), 2);  // the layer beside it intact
            }
            for (const auto& [a, b] : c.heads) {
                EXPECT_EQ(Get<uint32_t>(r + a), 0xFFFFFFFFu);
                EXPECT_EQ(Get<uint32_t>(r + b), 0xFFFFFFFFu);
            }
            EXPECT_EQ(std::vector<char>(Element(c.kind, 3 - block), Element(c.kind, 3 - block) + size), other);
            work.FreeObjMemory();
        }
    }
}

// The attribute change on elements of block 2: the kind code each figure
// gets (-1: its flag kept) and whether it takes the line kind and width.
struct AttributeCase {
    const char* name;
    int kind;
    std::vector<std::pair<int, int>> counts32;
    std::vector<std::pair<int, int>> counts8;
    int at;     // a figure header
    bool word;
    // Expected in the flag byte of a figure, or in the kind byte of a text, which lies one byte
    // later.
    int code;
    bool kind_width;  // line kind and width taken too
};

TEST_F(EditAttrTest, AttributeGivesElementsThePenWithTheirKindCodes) {
    // The code belongs to the part, not just to the element: a pillar's guide frame gets 8, as a
    // wall's line does, and its own line gets 16. Points and texts take no line kind or width, and
    // neither does a grid line. With code -1 the flag stays, while group, layer and colour still
    // change.
    const AttributeCase cases[] = {
        {"grid line", kObjStreet, {{4, 1}}, {}, 9416, false, 1, false},
        {"grid text", kObjStreet, {{12, 1}}, {}, 33016, true, 1, false},
        {"wall line", kObjWall, {{633, 1}}, {}, 641, false, 8, true},
        {"pillar guide frame", kObjPillar, {}, {}, 120, false, 8, true},
        {"pillar line", kObjPillar, {{628, 1}}, {}, 683, false, 16, true},
        {"opening line", kObjOpen, {{573, 1}}, {}, 581, false, 64, true},
        {"steel circle", kObjSteel, {{181, 1}}, {}, 6485, false, 128, true},
        {"sign text", kObjSign, {{560, 1}}, {}, 1469, true, 17, false},
        {"dimension point", kObjMeasure, {}, {{171, 1}}, 175, false, 18, false},
        {"dimension line", kObjMeasure, {}, {{172, 1}}, 269, false, 18, true},
        {"multi-line text", kObjMtext, {}, {}, 0, true, 21, false},
        {"bitmap", kObjBitmap, {}, {}, 0, false, 22, true},
        {"polyline", kObjPoly, {}, {}, 0, false, 24, true},
        {"label text", kObjLabel, {}, {}, int(offsetof(LABEL, text)), true, 25, false},
        {"balloon circle", kObjBalloon, {}, {}, int(offsetof(BALLOON, circle)), false, 26, true},
        {"contour", kObjContour, {}, {}, 0, false, 27, true},
        {"paper frame line", kObjFrame, {{2890, 1}}, {}, 2898, false, -1, false},
        {"clothoid", kObjClosoid, {}, {}, 4, false, -1, false},
    };
    H_FIG pen = PenHeader();
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        OneOfEach();
        CWorkList::obj.num[c.kind] = 1;
        for (const int b : {1, 2}) {
            char* r = Element(c.kind, b);
            for (const auto& [at, n] : c.counts32) Put<int32_t>(r + at, n);
            for (const auto& [at, n] : c.counts8) r[at] = static_cast<char>(n);
            // Fills the header from byte 4 to its end with 3, that is 11 bytes of a figure or 12
            // of a text. Neither the pen's values nor the codes are 3, so a 3 found later means
            // that the byte was not written.
            std::memset(r + c.at + 4, 3, c.word ? 12 : 11);  // flag, group, layer, colour, kind, width
        }
        const size_t size = WorkObjRecordSize(c.kind);
        // Block 1 is saved whole, because the attribute change must leave it alone.
        const std::vector<char> before1(Element(c.kind, 1), Element(c.kind, 1) + size);
        ASSERT_EQ(Open::Attribute(work, &pen), 1);
        const char* r = Element(c.kind, 2) + c.at;
        // Moves the offsets below by one byte for a text.
        const int o = c.word ? 1 : 0;
        // The cast matters for codes from 128 up, such as the steel's, which a signed char would
        // give as a negative number.
        EXPECT_EQ(static_cast<uint8_t>(r[4 + o]), c.code < 0 ? 3 : c.code);
        EXPECT_EQ(Get<int16_t>(r + 5 + o), 7);
        EXPECT_EQ(Get<int16_t>(r + 7 + o), 9);
        EXPECT_EQ(Get<int32_t>(r + 9 + o), 255);
        if (c.word) {
            EXPECT_EQ(r[4], 3);  // the style byte kept
        } else {
            // Bytes 13 and 14 are the line kind and width: the pen's 2 and 1 when they are taken,
            // the filler 3 when not.
            EXPECT_EQ(r[13], c.kind_width ? 2 : 3);
            EXPECT_EQ(r[14], c.kind_width ? 1 : 3);
        }
        EXPECT_EQ(std::vector<char>(Element(c.kind, 1), Element(c.kind, 1) + size), before1);
        work.FreeObjMemory();
    }
}

// ---------------------------------------------------------------- arrays held by pointer

// What the attribute change writes into a figure header: nothing, or the
// group, layer and colour with the kind code (-1: the flag kept) and the
// line kind and width when told. The group and layer change reaches the
// same headers.
struct Pen {
    bool reached;
    int code;
    bool kind_width;
};
// For figures that neither the attribute change nor the group and layer change touches.
constexpr Pen kKept{false, -1, false};
// Group, layer and colour are taken; the flag, line kind and width stay.
constexpr Pen kGlc{true, -1, false};
// A figure header inside each element of a held array.
struct HeldHeader {
    int at;
    bool word;
    // Kept apart from the pen because the two can differ: a bar's own frame takes the group and
    // layer but not the colour of a colour change.
    bool coloured;  // the colour change reaches it
    Pen pen;
    // Set for the points of a hatching: after the attribute change their line kind is 2, but the
    // width is still the filler.
    bool width_kept = false;  // the line kind taken, the width not
};
// An array held by pointer in the record (int32 count), each of its
// kHeldElements elements with its own byte counts set to 1.
struct HeldArray {
    // Offset of the int32 count in the record; the member after it is the offset of the pointer to
    // the array.
    int count;
    int pointer;
    // Bytes from one element to the next. An element can be a single figure or a structure with
    // several figure headers inside.
    int size;
    // Offsets inside the element, not inside the record. Elements that are plain figures have
    // none.
    std::vector<int> counts8;
    std::vector<HeldHeader> headers;
};
struct HeldCase {
    const char* name;
    int kind;
    // Pairs of offset and value, used by the cross-section to mark its sub-blocks as in use.
    std::vector<std::pair<int, int>> bytes;  // record bytes the case sets
    std::vector<HeldArray> arrays;
};
// Two elements, so that a walk that stops after the first or takes a wrong step to the second is
// found out.
constexpr int kHeldElements = 2;

// Shortens the offsets in the table below and is undefined right after it.
#define O(T, f) static_cast<int>(offsetof(T, f))
// The line and text arrays of sub-block k, whose start is found by stepping k times the size of a
// PROFILE_BLOCK. One flag serves both arrays, since a sub-block is reached as a whole or not at
// all.
std::vector<HeldArray> SubBlock(int k, bool reached) {
    const int at = O(SECTION, blocks) + k * static_cast<int>(sizeof(PROFILE_BLOCK));
    const Pen pen = reached ? kGlc : kKept;
    return {{at + O(PROFILE_BLOCK, line_count), at + O(PROFILE_BLOCK, lines), 63, {}, {{0, false, reached, pen}}},
            {at + O(PROFILE_BLOCK, text_count), at + O(PROFILE_BLOCK, texts), 521, {}, {{0, true, reached, pen}}}};
}
const std::vector<HeldCase>& HeldCases() {
    static const std::vector<HeldCase> cases = [] {
        // The pattern figures of a hatching get kind code 4 and take the line kind and width.
        const Pen pattern{true, 4, true};
        std::vector<HeldCase> c = {
            {"stair", kObjStair, {},
             {{O(STAIR, line_count), O(STAIR, lines), 63, {}, {{0, false, true, {true, 19, true}}}},
              {O(STAIR, circle_count), O(STAIR, circles), 55, {}, {{0, false, true, {true, 19, true}}}}}},
            {"hatching keeps its boundary", kObjHatch, {},
             {{O(HATCH, boundary_line_count), O(HATCH, boundary_lines), 63, {}, {{0, false, false, kKept}}},
              {O(HATCH, boundary_circle_count), O(HATCH, boundary_circles), 55, {}, {{0, false, false, kKept}}},
              {O(HATCH, point_count), O(HATCH, points), 47, {}, {{0, false, true, pattern, true}}},
              {O(HATCH, line_count), O(HATCH, lines), 63, {}, {{0, false, true, pattern}}},
              {O(HATCH, circle_count), O(HATCH, circles), 55, {}, {{0, false, true, pattern}}},
              {O(HATCH, ellipse_count), O(HATCH, ellipses), 71, {}, {{0, false, true, pattern}}}}},
            {"survey point's figure blocks", kObjSurvey, {},
             {{O(SURVEY, head) + O(SURVEY_HEAD, point_count), O(SURVEY, figures), static_cast<int>(sizeof(SRV_FIG)),
               {O(SRV_FIG, point_count), O(SRV_FIG, line_count), O(SRV_FIG, circle_count), O(SRV_FIG, text_count)},
               {{O(SRV_FIG, points), false, true, kGlc},
                {O(SRV_FIG, lines), false, true, kGlc},
                {O(SRV_FIG, circles), false, true, kGlc},
                {O(SRV_FIG, texts), true, true, kGlc}}}}},
            {"bar items, the bar's own frame kept from the colour", kObjRebar, {},
             {{O(RCBONE, line_count), O(RCBONE, lines), 63, {}, {{0, false, false, kGlc}}},
              {O(RCBONE, circle_count), O(RCBONE, circles), 55, {}, {{0, false, false, kGlc}}},
              {O(RCBONE, item_count), O(RCBONE, items), static_cast<int>(sizeof(RCB_ITEM)),
               {O(RCB_ITEM, point_count), O(RCB_ITEM, line_count), O(RCB_ITEM, circle_count)},
               {{O(RCB_ITEM, points), false, true, kGlc},
                {O(RCB_ITEM, lines), false, true, kGlc},
                {O(RCB_ITEM, circles), false, true, kGlc}}}}},
        };
        // A cross-section's own arrays and its sub-blocks in use; a
        // sub-block not in use keeps its figures as they are.
        HeldCase section{"cross-section", kObjSection,
                         {{O(SECTION, blocks), 1}, {O(SECTION, blocks) + 9 * static_cast<int>(sizeof(PROFILE_BLOCK)), 1}},
                         {{O(SECTION, line_count), O(SECTION, lines), 63, {}, {{0, false, true, kGlc}}},
                          {O(SECTION, text_count), O(SECTION, texts), 521, {}, {{0, true, true, kGlc}}},
                          {O(SECTION, table_line_count), O(SECTION, table_lines), 63, {}, {{0, false, true, kGlc}}},
                          {O(SECTION, table_text_count), O(SECTION, table_texts), 521, {}, {{0, true, true, kGlc}}}}};
        // The first bytes of sub-blocks 0 and 9 were set to 1 above. Sub-block 4 gets figures and
        // counts as well but no such mark, so it must be passed over for that reason and not for
        // being empty.
        for (int k : {0, 4, 9}) {
            for (const HeldArray& a : SubBlock(k, k != 4)) section.arrays.push_back(a);
        }
        c.push_back(section);
        return c;
    }();
    return cases;
}
#undef O

// The case's arrays in both blocks, each block's its own storage; every
// header's bytes from the flag to the line width 3.
class HeldLayout {
public:
    // Needs OneOfEach to have run, since it writes into the allocated records. The case is held by
    // reference and has to outlive the layout.
    explicit HeldLayout(const HeldCase& c) : c_(c) {
        CWorkList::obj.num[c.kind] = 1;
        for (const int b : {1, 2}) {
            char* r = Element(b);
            for (const auto& [at, v] : c.bytes) r[at] = static_cast<char>(v);
            for (const HeldArray& a : c.arrays) {
                Put<int32_t>(r + a.count, kHeldElements);
                // Adding further arrays can move the vectors inside storage_, but a moved vector
                // keeps its buffer, so the pointers already put into the record stay good.
                storage_[b - 1].emplace_back(static_cast<size_t>(kHeldElements * a.size), '\0');
                char* p = storage_[b - 1].back().data();
                Put<char*>(r + a.pointer, p);
                for (int e = 0; e < kHeldElements; ++e) {
                    char* el = p + e * a.size;
                    for (int n : a.counts8) el[n] = 1;
                    // The same filler as for the single elements: 3 from byte 4 to the end of the
                    // header, with the id left 0.
                    for (const HeldHeader& h : a.headers) std::memset(el + h.at + 4, 3, h.word ? 12 : 11);
                }
            }
        }
        // Taken once both blocks are complete, as deep copies that the edit cannot reach through
        // the records.
        before_[0] = storage_[0];
        before_[1] = storage_[1];
    }
    // Clears the records while the vectors still exist. It must run before FreeObjMemory, so that
    // no pointer to the vectors' memory is left there to be freed; the tests hold the layout in an
    // inner scope for this.
    ~HeldLayout() {
        for (const int b : {1, 2}) std::memset(Element(b), 0, WorkObjRecordSize(c_.kind));  // the arrays are ours
        CWorkList::obj.num[c_.kind] = 0;
    }
    // A copy would have arrays that no record points to, and its destructor would clear the
    // records under the first layout.
    HeldLayout(const HeldLayout&) = delete;
    HeldLayout& operator=(const HeldLayout&) = delete;

    // Each header of `block` against `want`(header, before) and the other
    // block's arrays as they were.
    void Expect(int block, const std::function<void(const HeldHeader&, const char* got, const char* was)>& want) {
        for (size_t i = 0; i < c_.arrays.size(); ++i) {
            const HeldArray& a = c_.arrays[i];
            for (int e = 0; e < kHeldElements; ++e) {
                for (const HeldHeader& h : a.headers) {
                    SCOPED_TRACE(testing::Message() << "array " << i << " element " << e << " header at " << h.at);
                    // For the second of two lines this is 1 * 63 + 0 = 63; for a header inside a
                    // larger element its own offset comes on top.
                    const size_t at = static_cast<size_t>(e * a.size + h.at);
                    want(h, storage_[block - 1][i].data() + at, before_[block - 1][i].data() + at);
                }
            }
        }
        // 2 - block is the index of the other block: 1 for block 1 and 0 for block 2.
        EXPECT_EQ(storage_[2 - block], before_[2 - block]);
    }

private:
    char* Element(int block) const {
        return static_cast<char*>(block == 1 ? CWorkList::obj.blk1[c_.kind] : CWorkList::obj.blk2[c_.kind]);
    }
    const HeldCase& c_;
    // Indexed by block number less one, then by the array's place in the case.
    std::vector<std::vector<char>> storage_[2];
    std::vector<std::vector<char>> before_[2];
};

// The group and layer change reaches what the attribute change reaches.
TEST_F(EditAttrTest, LayerChangeReachesTheFiguresOfHeldArrays) {
    for (const int block : {1, 2}) {
        for (const HeldCase& c : HeldCases()) {
            SCOPED_TRACE(std::string(c.name) + (block == 1 ? ", block 1" : ", block 2"));
            OneOfEach();
            {
                HeldLayout laid(c);
                ASSERT_EQ(block == 1 ? work.SetLayerToList1(3, 70000) : work.SetLayerToList2(3, 70000), 1);
                laid.Expect(block, [](const HeldHeader& h, const char* got, const char* was) {
                    const int o = h.word ? 1 : 0;
                    // The filler reads as 0x0303 = 771 in 16 bits, so the new group 3 cannot be
                    // mistaken for it.
                    EXPECT_EQ(Get<int16_t>(got + 5 + o), h.pen.reached ? 3 : Get<int16_t>(was + 5 + o));
                    EXPECT_EQ(Get<int16_t>(got + 7 + o), h.pen.reached ? int16_t(70000) : Get<int16_t>(was + 7 + o));
                    EXPECT_EQ(std::memcmp(got, was, 5 + o), 0);  // id and flag kept
                    // Six bytes after the layer: four of colour, then one each for line kind and
                    // width.
                    EXPECT_EQ(std::memcmp(got + 9 + o, was + 9 + o, 6), 0);  // colour, kind and width kept
                });
            }
            work.FreeObjMemory();
        }
    }
}

TEST_F(EditAttrTest, ColourChangeReachesTheFiguresOfHeldArrays) {
    for (const int block : {1, 2}) {
        for (const HeldCase& c : HeldCases()) {
            SCOPED_TRACE(std::string(c.name) + (block == 1 ? ", block 1" : ", block 2"));
            OneOfEach();
            {
                HeldLayout laid(c);
                // The four bytes of this colour all differ, so a cut or shifted write cannot give
                // the right value by chance.
                ASSERT_EQ(block == 1 ? work.SetColorToList1(0xA0B0C0D0ul) : work.SetColorToList2(0xA0B0C0D0ul), 1);
                laid.Expect(block, [](const HeldHeader& h, const char* got, const char* was) {
                    const int colour = h.word ? 10 : 9;
                    EXPECT_EQ(Get<uint32_t>(got + colour), h.coloured ? 0xA0B0C0D0u : Get<uint32_t>(was + colour));
                    // The offset of the colour is also the number of bytes in front of it, so one
                    // comparison covers the fields before.
                    EXPECT_EQ(std::memcmp(got, was, colour), 0);  // id, flag, group and layer kept
                    EXPECT_EQ(std::memcmp(got + colour + 4, was + colour + 4, 2), 0);
                });
            }
            work.FreeObjMemory();
        }
    }
}

TEST_F(EditAttrTest, AttributeReachesTheFiguresOfHeldArrays) {
    H_FIG pen = PenHeader();
    for (const HeldCase& c : HeldCases()) {
        SCOPED_TRACE(c.name);
        OneOfEach();
        {
            HeldLayout laid(c);
            ASSERT_EQ(Open::Attribute(work, &pen), 1);
            // The values are checked in block 2, and Expect compares the arrays of block 1 with
            // their saved copies besides.
            laid.Expect(2, [](const HeldHeader& h, const char* got, const char* was) {
                // The header's length: 15 bytes for a figure, 16 for a text. A header that is not
                // reached must be the same over its whole length.
                const int span = h.word ? 16 : 15;
                if (!h.pen.reached) {
                    EXPECT_EQ(std::memcmp(got, was, span), 0);
                    return;
                }
                const int o = h.word ? 1 : 0;
                EXPECT_EQ(static_cast<uint8_t>(got[4 + o]), h.pen.code < 0 ? 3 : h.pen.code);
                EXPECT_EQ(Get<int16_t>(got + 5 + o), 7);
                EXPECT_EQ(Get<int16_t>(got + 7 + o), 9);
                EXPECT_EQ(Get<int32_t>(got + 9 + o), 255);
                if (h.word) {
                    EXPECT_EQ(got[4], 3);  // the style byte kept
                } else {
                    EXPECT_EQ(got[13], h.pen.kind_width ? 2 : 3);
                    // The width becomes 1 when it is taken with the line kind, but for a
                    // hatching's points it stays 3 though their line kind becomes 2.
                    EXPECT_EQ(got[14], h.pen.kind_width && !h.width_kept ? 1 : 3);
                }
            });
        }
        work.FreeObjMemory();
    }
}

// Arrays held apart: a placed block's figures change and its head keeps
// its own fields; a body's outline frames change in block 1 only.
TEST_F(EditAttrTest, HeldArraysOfBlocksAndBodies) {
    OneOfEach();
    CWorkList::obj.num[kObjObject] = 1;
    CWorkList::obj.num[kObjKutai] = 1;
    LINE lines[2][2] = {};
    LABEL labels[2] = {};
    for (const int b : {1, 2}) {
        OBJECT& o = *reinterpret_cast<OBJECT*>(Element(kObjObject, b));
        o.head.group = 1;
        o.head.colour = 5;
        o.counts.line_count = 1;
        o.lines = &lines[b - 1][0];
        o.counts.label_count = 1;
        o.labels = &labels[b - 1];
        labels[b - 1].arrow.line_count = 1;
        KUTAI& k = *reinterpret_cast<KUTAI*>(Element(kObjKutai, b));
        k.frames[0].line_count = 1;
        k.frames[0].lines = &lines[b - 1][1];
    }
    ASSERT_EQ(work.SetLayerToList1(3, 4), 1);
    // The second block gets another group than the first, so a write into the wrong block shows in
    // the checks below.
    ASSERT_EQ(work.SetLayerToList2(6, -1), 1);
    EXPECT_EQ(int64_t{lines[0][0].header.group}, 3);
    // A label standing alone as an element keeps its arrowheads' layer, as the layer cases have
    // it; as part of a placed block it does not.
    EXPECT_EQ(int64_t{labels[0].arrow.lines[0].header.layer}, 4);  // arrowheads inside a block change
    EXPECT_EQ(int64_t{lines[1][0].header.group}, 6);
    EXPECT_EQ(int64_t{lines[0][1].header.group}, 3);  // the body's outline in block 1
    EXPECT_EQ(int64_t{lines[1][1].header.group}, 0);  // and not in block 2
    // The head started with group 1 and keeps it, although the figures of the block now have group
    // 3.
    EXPECT_EQ(int64_t{reinterpret_cast<OBJECT*>(Element(kObjObject, 1))->head.group}, 1);

    H_FIG pen{};
    pen.group = 7;
    pen.colour = 255;
    ASSERT_EQ(Open::Attribute(work, &pen), 1);
    // Figures of a placed block get kind code 48, and so does the text of a label inside it, in
    // its kind byte.
    EXPECT_EQ(int64_t{lines[1][0].header.flag}, 48);
    EXPECT_EQ(int64_t{labels[1].text.header.kind}, 48);
    EXPECT_EQ(int64_t{labels[1].arrow.lines[0].header.colour}, 255);
    EXPECT_EQ(int64_t{lines[1][1].header.colour}, 0);  // outline frames keep their attributes
    EXPECT_EQ(int64_t{reinterpret_cast<OBJECT*>(Element(kObjObject, 2))->head.colour}, 5);
    EXPECT_EQ(int64_t{lines[0][0].header.flag}, 0);  // block 1 untouched

    ASSERT_EQ(work.SetColorToList1(9), 1);
    // The colour change does reach the head of a placed block, unlike the layer change and the
    // attribute change above.
    EXPECT_EQ(int64_t{reinterpret_cast<OBJECT*>(Element(kObjObject, 1))->head.colour}, 9);
    EXPECT_EQ(int64_t{lines[0][0].header.colour}, 9);
    // Even in block 1, where the layer change reached it, the body's outline keeps its colour.
    EXPECT_EQ(int64_t{lines[0][1].header.colour}, 0);
    // The records are cleared before FreeObjMemory because their pointers lead to arrays on this
    // function's stack.
    for (const int b : {1, 2}) {  // the arrays are the test's own
        std::memset(Element(kObjObject, b), 0, sizeof(OBJECT));
        std::memset(Element(kObjKutai, b), 0, WorkObjRecordSize(kObjKutai));
    }
    CWorkList::obj.num[kObjObject] = 0;
    CWorkList::obj.num[kObjKutai] = 0;
    work.FreeObjMemory();
}

}  // namespace
