// The reader's layers: the LAYER table as table layers and figure header
// templates, the colour and line-type mapping, names matched ASCII case
// aside.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../src/dxf_layers.h"

namespace dxfport {
namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

// A DXF text of the given groups, one line each for code and value.
std::string Text(const Pairs& pairs, const char* eol = "\n") {
    std::string s;
    // The last pair gets its line end too, so every text closes with a complete line: {0, "EOF"}
    // becomes "0\nEOF\n". Codes are written without the leading blanks that many DXF writers add.
    for (const auto& p : pairs) s += std::to_string(p.first) + eol + p.second + eol;
    return s;
}

// A file of one TABLES section holding these LAYER entries (each the
// groups after its "0 LAYER"), after an LTYPE table.
std::string LayerFile(const std::vector<Pairs>& layers, const Pairs& extraTables = {}) {
    Pairs all = {{0, "SECTION"}, {2, "TABLES"},
                 {0, "TABLE"},   {2, "LTYPE"},  {70, "1"},
                 {0, "LTYPE"},   {2, "DASHED"}, {70, "0"}, {3, "__ __"},
                 {0, "ENDTAB"}};
    // Extra tables go in ahead of the LAYER table. If a reader took their entries for layers, the
    // strays would come first in the result and shift every expected index.
    all.insert(all.end(), extraTables.begin(), extraTables.end());
    all.push_back({0, "TABLE"});
    all.push_back({2, "LAYER"});
    // The group 70 count agrees with the entries here. The tests that spell out their own LAYER
    // table leave it out and still expect their layers, so reading must go by the entries and not
    // by this number.
    all.push_back({70, std::to_string(layers.size())});
    for (const Pairs& l : layers) {
        all.push_back({0, "LAYER"});
        all.insert(all.end(), l.begin(), l.end());
    }
    all.push_back({0, "ENDTAB"});
    all.push_back({0, "ENDSEC"});
    all.push_back({0, "EOF"});
    return Text(all);
}

// A drawing table with room for 1,024 layers, as the converter holds it.
struct Table {
    // Value initialisation matters: head.layers has to start at 0 because reading appends after
    // the layers already counted there.
    _TABLE tbl{};
    std::vector<LAYER_REC> layers = std::vector<LAYER_REC>(1024);
    // The pointer is set once both members exist, and it aims into this object's own vector. A
    // copied Table would still point at the records of the object it was copied from, so tests
    // pass it by pointer inside Read.
    Table() { tbl.layer = layers.data(); }
};

struct Read {
    Table table;
    DxfLayerRead result;
    std::vector<char> block;
};

// Runs the steps in the order they depend on each other: index the sections, read the layers into
// the table, then build the block from the records returned. Find gives null for a text without a
// TABLES section, and that null goes straight into DxfReadLayers, which has to return no layers
// for it.
void ReadFile(const std::string& text, Read* r, int keptLayers = 0,
              const char* acadver = "AC1009") {
    const dxflines::SectionIndex index = dxflines::IndexSections(text);
    const dxflines::TextDecoder decoder(acadver, "ANSI_932");
    // The table is not reset first. A test may fill it beforehand, and the read then adds to what
    // it holds.
    r->result = DxfReadLayers(text, index.Find("TABLES"), decoder, &r->table.tbl, keptLayers);
    r->block = DxfLayAttrBlock(r->result.attrs);
}

H_FIG Header(const Read& r, const char* layer, int* found = nullptr) {
    H_FIG fig;
    // The 0xAB fill makes any byte the call leaves alone stand out, so a zero seen afterwards was
    // really written by DxfSetAttribute.
    std::memset(&fig, 0xAB, sizeof fig);
    const int f = DxfSetAttribute(r.block.data(), layer, &fig);
    if (found) *found = f;
    return fig;
}

// The native colour has red in its lowest byte: ACI 1, red, is 0x0000FF and ACI 5, blue, is
// 0xFF0000. Numbers outside 1 to 7 give 0, and that includes 0 and 256, so by-block and by-layer
// must be resolved before this mapping is asked.
TEST(DxfLayersTest, ColourNumbersMapToNativeColours) {
    const struct {
        int aci;
        int32_t colour;
    } rows[] = {
        {1, 0x0000FF}, {2, 0x00FFFF}, {3, 0x00FF00}, {4, 0xFFFF00}, {5, 0xFF0000},
        {6, 0xFF00FF}, {7, 0xFFFFFF}, {0, 0},        {256, 0},      {-1, 0},
        {-7, 0},       {8, 0},        {255, 0},      {257, 0},
    };
    for (const auto& row : rows) EXPECT_EQ(DxfColour(row.aci), row.colour) << row.aci;
}

// The plain name and its "2" and "X2" forms share one kind. "DASH", "DASHEDX" and "DOTX2X" are
// there to show that a whole name has to match, not a prefix, while a trailing blank is ignored.
// BYLAYER is just another unknown name at this level and gives 0.
TEST(DxfLayersTest, LineTypeNamesMapToLineKindsWhateverTheirCase) {
    const struct {
        const char* name;
        int kind;
    } rows[] = {
        {"CONTINUOUS", 0}, {"DOT", 1},       {"DOT2", 1},       {"DOTX2", 1},
        {"HIDDEN", 4},     {"HIDDEN2", 4},   {"HIDDENX2", 4},   {"DASHED", 4},
        {"DASHED2", 4},    {"DASHEDX2", 4},  {"DASHDOT", 7},    {"DASHDOT2", 7},
        {"DASHDOTX2", 7},  {"CENTER", 7},    {"CENTER2", 7},    {"CENTERX2", 7},
        {"DIVIDE", 10},    {"DIVIDE2", 10},  {"DIVIDEX2", 10},  {"PHANTOM", 10},
        {"PHANTOM2", 10},  {"PHANTOMX2", 10},
        // DXF names are matched without regard to case.
        {"Dashed", 4},     {"center", 7},    {"Continuous", 0}, {"dashed ", 4},
        // Names outside the table draw solid.
        {"", 0},           {"BYLAYER", 0},   {"ACAD_ISO02W100", 0}, {"DASH", 0},
        {"DASHEDX", 0},    {"DOTX2X", 0},
    };
    for (const auto& row : rows) EXPECT_EQ(DxfLineKind(row.name), row.kind) << row.name;
}

TEST(DxfLayersTest, LayerNamesMatchAsciiCaseAsideButNotInsideDoubleByteCharacters) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } rows[] = {
        {"WALL", "wall", true},
        {"Wall-1", "wALL-1", true},
        {"WALL", "WALLS", false},
        {"", "", true},
        {"壁A", "壁a", true},
        // ア is 0x83 0x41 and チ 0x83 0x61: their trail bytes are "A" and "a".
        {"ア", "チ", false},
        {"xア", "Xア", true},
    };
    // Folding case byte by byte would turn the trail byte 0x61 into 0x41 and merge two different
    // layers. The comparison has to step over both bytes of such a character and then go on
    // folding, as "壁A" against "壁a" needs.
    for (const auto& row : rows)
        EXPECT_EQ(DxfSameLayerName(row.a, row.b), row.same) << row.a << " / " << row.b;
}

TEST(DxfLayersTest, LayerEntryGivesTableLayerAndFigureHeader) {
    Read r;
    ReadFile(LayerFile({{{2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}},
                        {{2, "WALL"}, {70, "0"}, {62, "1"}, {6, "DASHED"}},
                        {{2, "A"}, {62, "5"}, {6, "Center"}}}),
             &r);
    EXPECT_EQ(r.result.dropped, 0);
    ASSERT_EQ(r.result.attrs.size(), 3u);
    EXPECT_EQ(r.table.tbl.head.layers, 3);

    const struct {
        const char* name;
        int layer;
        int32_t colour;
        int kind;
    } rows[] = {
        {"0", 0, 0xFFFFFF, 0},
        {"wall", 1, 0x0000FF, 4},
        {"WALL", 1, 0x0000FF, 4},
        {"a", 2, 0xFF0000, 7},
    };
    // Lookups in another case must reach the same record, and the layer number is the entry's
    // position in the table: "a" finds "A", the third entry, so 2.
    for (const auto& row : rows) {
        int found = 0;
        const H_FIG fig = Header(r, row.name, &found);
        // EXPECT_EQ binds its arguments to references. Copying the fields into locals first hands
        // it ordinary aligned objects, whatever the layout of the header record.
        const int32_t id = fig.id, colour = fig.colour;
        const int16_t group = fig.group, layer = fig.layer;
        const int flag = fig.flag, kind = fig.line_kind, width = fig.line_width;
        EXPECT_EQ(found, 1) << row.name;
        EXPECT_EQ(id, 0) << row.name;
        EXPECT_EQ(flag, 0) << row.name;
        EXPECT_EQ(group, 0) << row.name;
        EXPECT_EQ(layer, row.layer) << row.name;
        EXPECT_EQ(colour, row.colour) << row.name;
        EXPECT_EQ(kind, row.kind) << row.name;
        EXPECT_EQ(width, 0) << row.name;
    }
    // The table keeps the spelling of the file. Case is set aside when names are compared, not
    // when they are stored.
    const char* names[] = {"0", "WALL", "A"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.table.layers[i].state, 1) << i;
        EXPECT_STREQ(r.table.layers[i].name, names[i]) << i;
    }
    // The record after the last layer stays as it was, so state 1 marks just the records that were
    // filled.
    EXPECT_EQ(r.table.layers[3].state, 0);

    // The block the converter holds: the count, then the records in order.
    ASSERT_EQ(r.block.size(), 4u + 3 * 115);
    // The count sits in a char buffer, so it is copied out with memcpy instead of being read
    // through a cast pointer.
    int32_t count = 0;
    std::memcpy(&count, r.block.data(), 4);
    EXPECT_EQ(count, 3);
    // Records follow the 4-byte count at a stride of 115 bytes and open with the name, so the
    // second record starts at 4 + 115 = 119.
    EXPECT_STREQ(r.block.data() + 4 + 115, "WALL");
}

TEST(DxfLayersTest, UnknownLayerOrNoTableGivesZeroHeader) {
    Read r;
    ReadFile(LayerFile({{{2, "WALL"}, {62, "1"}, {6, "DASHED"}}}), &r);
    int found = 1;
    H_FIG fig = Header(r, "DOOR", &found);
    // All 15 bytes of the header are compared, not single fields, so an unknown layer may leave
    // nothing of the 0xAB fill behind.
    const unsigned char zero[15] = {};
    EXPECT_EQ(found, 0);
    EXPECT_EQ(std::memcmp(&fig, zero, 15), 0);

    // The header is already zero from the lookup above. It is filled again so that the null block
    // has to clear it by itself.
    std::memset(&fig, 0xAB, sizeof fig);
    EXPECT_EQ(DxfSetAttribute(nullptr, "WALL", &fig), 0);
    EXPECT_EQ(std::memcmp(&fig, zero, 15), 0);
}

TEST(DxfLayersTest, ReadingKeepsToTheLayerEntries) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> layers;
    } rows[] = {
        {"no TABLES section",
         Text({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "A"}, {0, "ENDSEC"}, {0, "EOF"}}),
         {}},
        {"TABLES without a LAYER table",
         Text({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}, {0, "ENDTAB"},
               {0, "ENDSEC"}, {0, "EOF"}}),
         {}},
        {"a style and a line type named LAYER are no layers",
         LayerFile({{{2, "A"}}}, {{0, "TABLE"}, {2, "STYLE"}, {0, "STYLE"}, {2, "LAYER"},
                                  {0, "ENDTAB"}}),
         {"A"}},
        {"an entry without a name adds nothing", LayerFile({{{62, "1"}}, {{2, "B"}}}), {"B"}},
        {"a name given twice is added twice", LayerFile({{{2, "A"}}, {{2, "a"}}}), {"A", "a"}},
        {"only the first name of an entry counts", LayerFile({{{2, "A"}, {2, "B"}}}), {"A"}},
        {"names in lower case and with trailing blanks",
         LayerFile({{{2, "layer"}}, {{2, "B  "}}}), {"layer", "B"}},
        {"an R2000 entry with handles and subclass markers",
         LayerFile({{{5, "10"}, {330, "2"}, {100, "AcDbSymbolTableRecord"},
                     {100, "AcDbLayerTableRecord"}, {2, "W"}, {70, "0"}, {62, "3"},
                     {6, "HIDDEN"}, {370, "-3"}, {390, "F"}}}),
         {"W"}},
        {"a layer in a TABLES section without ENDSEC is read up to the next section",
         Text({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
               {2, "A"}, {0, "ENDTAB"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LAYER"},
               {2, "NOT"}, {0, "ENDSEC"}, {0, "EOF"}}),
         {"A"}},
    };
    for (const auto& row : rows) {
        Read r;
        ReadFile(row.text, &r);
        // The size check must stop the test before the loop below indexes attrs by the expected
        // count.
        ASSERT_EQ(r.result.attrs.size(), row.layers.size()) << row.what;
        EXPECT_EQ(r.table.tbl.head.layers, static_cast<int>(row.layers.size())) << row.what;
        for (size_t i = 0; i < row.layers.size(); ++i) {
            // Table and attribute records must agree entry by entry, since a layer number found in
            // one is used to index the other. "B  " comes out as "B" although the line reader
            // keeps trailing blanks, so the trimming happens while layers are read.
            EXPECT_STREQ(r.table.layers[i].name, row.layers[i].c_str()) << row.what;
            EXPECT_STREQ(r.result.attrs[i].name, row.layers[i].c_str()) << row.what;
        }
    }
}

TEST(DxfLayersTest, LayerColourAndLineTypeValues) {
    const struct {
        const char* what;
        Pairs entry;
        int32_t colour;
        int kind;
    } rows[] = {
        {"no colour, no line type", {{2, "L"}}, 0xFFFFFF, 0},
        {"colour 256 on a layer is no ACI colour", {{2, "L"}, {62, "256"}}, 0, 0},
        {"a negative colour", {{2, "L"}, {62, "-1"}}, 0, 0},
        {"a colour with blanks", {{2, "L"}, {62, "  2"}}, 0x00FFFF, 0},
        {"a colour that does not parse", {{2, "L"}, {62, "red"}}, 0xFFFFFF, 0},
        {"a colour out of range", {{2, "L"}, {62, "99999999999"}}, 0xFFFFFF, 0},
        {"a colour given as nan", {{2, "L"}, {62, "nan"}}, 0xFFFFFF, 0},
        {"the line type in mixed case", {{2, "L"}, {6, "Dashed"}}, 0xFFFFFF, 4},
        {"a line type outside the table", {{2, "L"}, {6, "ACAD_ISO03W100"}}, 0xFFFFFF, 0},
    };
    // Two outcomes are kept apart. A colour that is absent or refused as a number counts as none
    // given and yields white, 0xFFFFFF. One that parses but lies outside 1 to 7 yields 0. So
    // "99999999999", too large for an int, gives white while "256" gives 0.
    for (const auto& row : rows) {
        Read r;
        ReadFile(LayerFile({row.entry}), &r);
        ASSERT_EQ(r.result.attrs.size(), 1u) << row.what;
        const H_FIG fig = Header(r, "L");
        const int32_t colour = fig.colour;
        const int kind = fig.line_kind;
        EXPECT_EQ(colour, row.colour) << row.what;
        EXPECT_EQ(kind, row.kind) << row.what;
    }
}

TEST(DxfLayersTest, TwoThousandLayersKeepTheFirst1024) {
    std::vector<Pairs> layers;
    // Every layer is green, so the colour 0 expected further down for a dropped layer can't be
    // mistaken for the colour read from its entry.
    for (int i = 0; i < 2000; ++i) layers.push_back({{2, "L" + std::to_string(i)}, {62, "3"}});
    Read r;
    ReadFile(LayerFile(layers), &r);
    // The limit is the table's 1,024 records. Of the 2,000 entries the first 1,024 stay and 2000 -
    // 1024 = 976 are counted as dropped, with no error and no record written past the end.
    EXPECT_EQ(r.table.tbl.head.layers, 1024);
    EXPECT_EQ(r.result.attrs.size(), 1024u);
    EXPECT_EQ(r.result.dropped, 976);
    EXPECT_STREQ(r.table.layers[1023].name, "L1023");

    int found = 0;
    H_FIG fig = Header(r, "l1023", &found);
    const int16_t layer = fig.layer;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(layer, 1023);
    // L1500 is in the file but was dropped, so it behaves like an unknown layer: not found, and a
    // zero header.
    fig = Header(r, "L1500", &found);
    const int32_t colour = fig.colour;
    EXPECT_EQ(found, 0);
    EXPECT_EQ(colour, 0);
}

TEST(DxfLayersTest, LayersAfterThoseAlreadyInTheTableAndTheirRecords) {
    Read r;
    // Two layers are in the table already; defaults gave records 0 to 2.
    r.table.tbl.head.layers = 2;
    // Each record is filled with x and a state the reader does not write, with no terminator in
    // the name, so both untouched and cleared bytes can be told apart afterwards.
    for (int i = 0; i < 4; ++i) {
        std::memset(r.table.layers[i].name, 'x', sizeof r.table.layers[i].name);
        r.table.layers[i].state = 9;
    }
    // Counting starts from head.layers, so A lands in record 2 and B in record 3. With keptLayers
    // at 3, record 2 is below the limit and just has its name and state written over, while record
    // 3 is cleared first.
    ReadFile(LayerFile({{{2, "A"}}, {{2, "B"}}}), &r, 3);
    EXPECT_EQ(r.table.tbl.head.layers, 4);
    EXPECT_EQ(r.table.layers[1].state, 9);
    EXPECT_EQ(r.table.layers[2].state, 1);
    EXPECT_STREQ(r.table.layers[2].name, "A");
    EXPECT_EQ(r.table.layers[2].name[2], 'x');  // a defaults record keeps its bytes
    EXPECT_STREQ(r.table.layers[3].name, "B");
    EXPECT_EQ(r.table.layers[3].name[2], '\0');  // beyond them, zero
    EXPECT_EQ(r.table.layers[3].name[255], '\0');
    // The number in the header is the position in the whole table. B is second among the entries
    // of this file but has two layers and A before it, hence 3.
    const int16_t layer = Header(r, "B").layer;
    EXPECT_EQ(layer, 3);
}

TEST(DxfLayersTest, NamesAreDecodedAndCutOnWholeCharacters) {
    // A UTF-8 file: the name arrives as CP932.
    Read utf8;
    // ReadFile still passes ANSI_932 as the code page, but a drawing of AC1027 is UTF-8 whatever
    // the page says.
    ReadFile(LayerFile({{{2, u8"壁"}, {62, "1"}}}), &utf8, 0, "AC1027");
    ASSERT_EQ(utf8.result.attrs.size(), 1u);
    EXPECT_STREQ(utf8.table.layers[0].name, "壁");
    const int32_t colour = Header(utf8, "壁").colour;
    EXPECT_EQ(colour, 0x0000FF);

    // 98 bytes and a double-byte character: the character does not fit in
    // 99 bytes and goes whole.
    const std::string longName = std::string(98, 'A') + "壁" + "B";
    Read r;
    ReadFile(LayerFile({{{2, longName}}}), &r);
    ASSERT_EQ(r.result.attrs.size(), 1u);
    // The closing "B" would fit into the one byte left over, but the cut ends the name and nothing
    // later is pulled forward. The table's name field is much longer, yet holds the same 98 bytes,
    // so both records keep the same name.
    EXPECT_EQ(std::string(r.table.layers[0].name), std::string(98, 'A'));
    EXPECT_EQ(std::string(r.result.attrs[0].name), std::string(98, 'A'));
    // An entity naming the layer in full finds it, cut the same way.
    int found = 0;
    Header(r, longName.c_str(), &found);
    EXPECT_EQ(found, 1);
}

TEST(DxfLayersTest, EntityColourByLayerAndByBlock) {
    Read r;
    ReadFile(LayerFile({{{2, "RED"}, {62, "1"}}, {{2, "PLAIN"}}}), &r);
    const LAY_ATTR* red = DxfFindLayer(r.block.data(), "red");
    const LAY_ATTR* plain = DxfFindLayer(r.block.data(), "PLAIN");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(plain, nullptr);
    const int32_t green = 0x00FF00;
    const struct {
        const char* what;
        int aci;
        const LAY_ATTR* layer;
        const int32_t* insert;
        int32_t colour;
    } rows[] = {
        {"by layer", 256, red, nullptr, 0x0000FF},
        {"by layer, layer without a colour", 256, plain, nullptr, 0xFFFFFF},
        {"by layer, layer not in the table", 256, nullptr, &green, 0xFFFFFF},
        {"by block inside an INSERT", 0, red, &green, 0x00FF00},
        {"by block at the top level", 0, red, nullptr, 0xFFFFFF},
        {"its own colour", 5, red, &green, 0xFF0000},
        {"a colour outside 1-7", 42, red, &green, 0},
        {"a negative colour", -3, red, &green, 0},
    };
    // 256 takes the layer's colour and ignores the INSERT, 0 takes the INSERT's colour and ignores
    // the layer, and other numbers go through the ACI mapping. Where the source is null the result
    // is white and not 0: by layer without a layer stays 0xFFFFFF even with a green INSERT.
    for (const auto& row : rows)
        EXPECT_EQ(DxfEntityColour(row.aci, row.layer, row.insert), row.colour) << row.what;
}

TEST(DxfLayersTest, EntityLineKindByLayerAndByBlock) {
    Read r;
    ReadFile(LayerFile({{{2, "H"}, {6, "HIDDEN"}}}), &r);
    const LAY_ATTR* hidden = DxfFindLayer(r.block.data(), "H");
    ASSERT_NE(hidden, nullptr);
    const uint8_t center = 7;
    const struct {
        const char* name;
        const LAY_ATTR* layer;
        const uint8_t* insert;
        int kind;
    } rows[] = {
        {"BYLAYER", hidden, &center, 4}, {"ByLayer", nullptr, &center, 0},
        {"BYBLOCK", hidden, &center, 7}, {"byblock", hidden, nullptr, 0},
        {"Phantom", hidden, &center, 10}, {"CONTINUOUS", hidden, &center, 0},
    };
    // Line kinds follow the same order as colours, with BYLAYER and BYBLOCK as names in any case.
    // A null source draws solid, kind 0, and does not fall back on the other one: "ByLayer"
    // without a layer gives 0 although the INSERT carries 7.
    for (const auto& row : rows)
        EXPECT_EQ(DxfEntityLineKind(row.name, row.layer, row.insert), row.kind) << row.name;
}

TEST(DxfLayersTest, CrLfLineEnds) {
    const std::string text =
        Text({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
              {2, "A"}, {62, "4"}, {6, "DOT"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}},
             "\r\n");
    Read r;
    ReadFile(text, &r);
    // A CR left on the values would break each comparison: "LAYER\r" would not name the table and
    // "DOT\r" would not name a line type.
    ASSERT_EQ(r.result.attrs.size(), 1u);
    EXPECT_STREQ(r.table.layers[0].name, "A");
    const H_FIG fig = Header(r, "A");
    const int32_t colour = fig.colour;
    const int kind = fig.line_kind;
    EXPECT_EQ(colour, 0xFFFF00);
    EXPECT_EQ(kind, 1);
}

// An R2018 file as a peer program writes it: handles, subclass markers,
// line types in mixed case, a name in UTF-8.
TEST(DxfLayersTest, PeerR2018LayerTable) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's files.
    const std::string dir = testing::TempDir() + "dxf_layers_" + std::to_string(getpid());
    const std::string script = dir + ".py", dxf = dir + ".dxf";
    {
        // The block closes the stream, and so flushes the script to disk, before Python is started
        // on it.
        std::ofstream py(script, std::ios::binary);
        py << "import sys, ezdxf\n"
              "doc = ezdxf.new('R2018')\n"
              "doc.layers.add('WALL', color=1, linetype='DASHED')\n"
              "doc.layers.add('\\u58c1', color=3, linetype='CENTER')\n"
              "doc.saveas(sys.argv[1])\n";
    }
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dxf).c_str()), 0);
    std::ifstream in(dxf, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The drawing is in memory by now, so both files go before the checks that could end the test
    // early.
    std::remove(script.c_str());
    std::remove(dxf.c_str());

    const std::string s = text.str();
    const dxflines::SectionIndex index = dxflines::IndexSections(s);
    const dxflines::HeaderVars vars = dxflines::ReadHeaderVars(s, *index.Find("HEADER"));
    Read r;
    // The decoder is built from the file's own header variables here, not from a fixed version as
    // in ReadFile, so this also covers the step from header to text encoding.
    r.result = DxfReadLayers(s, index.Find("TABLES"), dxflines::TextDecoder(vars), &r.table.tbl, 0);
    r.block = DxfLayAttrBlock(r.result.attrs);
    // ezdxf puts "0" and "Defpoints" into a new drawing itself. The two layers added by the script
    // therefore get the numbers 2 and 3.
    ASSERT_EQ(r.table.tbl.head.layers, 4);
    const char* names[] = {"0", "Defpoints", "WALL", "壁"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(r.table.layers[i].name, names[i]) << i;

    const struct {
        const char* name;
        int layer;
        int32_t colour;
        int kind;
    } rows[] = {{"0", 0, 0xFFFFFF, 0}, {"wall", 2, 0x0000FF, 4}, {"壁", 3, 0x00FF00, 7}};
    for (const auto& row : rows) {
        int found = 0;
        const H_FIG fig = Header(r, row.name, &found);
        const int16_t layer = fig.layer;
        const int32_t colour = fig.colour;
        const int kind = fig.line_kind;
        EXPECT_EQ(found, 1) << row.name;
        EXPECT_EQ(layer, row.layer) << row.name;
        EXPECT_EQ(colour, row.colour) << row.name;
        EXPECT_EQ(kind, row.kind) << row.name;
    }
}

}  // namespace
}  // namespace dxfport
