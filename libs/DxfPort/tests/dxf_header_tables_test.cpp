// The HEADER and TABLES sections of a written DXF file, byte for byte;
// the layer and block names as written; output in pieces of the buffer.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_header_tables.h"

namespace dxfport {
namespace {

// A drawing table with its own group and layer records.
struct Table {
    // Starts zeroed; the record counts and the two pointers in it are set by Fix() and refer to
    // the vectors below. A copied Table would still point into the vectors of the one it was
    // copied from, so build it in place.
    _TABLE tbl{};
    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;

    Table(const char* paper, uint8_t orientation) {
        // strncpy fills the rest of the field with zeros after a short name such as "A3".
        std::strncpy(tbl.head.drawing.paper, paper, sizeof tbl.head.drawing.paper);
        tbl.head.drawing.orientation = orientation;
    }
    void AddGroup(double sx, double sy) {
        GROUP_REC g{};
        g.scale_x = sx;
        g.scale_y = sy;
        groups.push_back(g);
        // push_back may move the records to new storage, so the pointer in tbl has to be taken
        // again after every addition.
        Fix();
    }
    void AddLayer(const std::string& name) {
        LAYER_REC l{};
        l.state = 1;
        // One byte less than the field is copied, and the record starts zeroed, so the name stays
        // zero-terminated however long the argument is. A test that needs a name without its zero
        // has to write into the record itself.
        std::strncpy(l.name, name.c_str(), sizeof l.name - 1);
        layers.push_back(l);
        Fix();
    }
    // Brings the counts and pointers in the head into line with the vectors. An empty vector gives
    // a null pointer and a count of 0. The counts are 16-bit; the largest table built here has
    // 1100 layers.
    void Fix() {
        tbl.head.groups = static_cast<int16_t>(groups.size());
        tbl.head.layers = static_cast<int16_t>(layers.size());
        tbl.group = groups.empty() ? nullptr : groups.data();
        tbl.layer = layers.empty() ? nullptr : layers.data();
    }
};

// Collects every piece written; `failAt` makes that write (0-based) fail.
struct Sink {
    std::vector<std::string> pieces;
    // The default of -1 matches no write, because the number of pieces is never negative.
    int failAt = -1;
    // Must be declared before `out`: members are built in the order of their declaration, and
    // `out` is given this buffer's address.
    std::vector<char> buffer;
    CDxfOut out;

    // The writer's callback captures `this`, so a Sink has to stay where it was built; it can't be
    // copied or moved while `out` is used.
    explicit Sink(size_t capacity = kDxfPieceBytes)
        : buffer(capacity), out(buffer.data(), capacity, [this](const char* d, size_t n) {
              // The count of pieces already accepted is the index of the present write. A refused
              // piece isn't stored, so the count stays at failAt and a further write would be
              // refused as well.
              if (static_cast<int>(pieces.size()) == failAt) return false;
              pieces.emplace_back(d, n);
              return true;
          }) {}
    // Joins the pieces, for tests that check the bytes and not where the output was divided.
    std::string All() const {
        std::string all;
        for (const std::string& p : pieces) all += p;
        return all;
    }
};

// The expected texts are written with "\n"; the file ends its lines with "\r\n".
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // "a\n" becomes "a\r\n". The input must not hold "\r" already, or it would be doubled.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string ExpectedHeader(const char* minX, const char* minY, const char* maxX,
                           const char* maxY) {
    // The limits repeat the extents, so four numbers are enough for all four corners.
    const std::string corners[4][3] = {{"$EXTMIN", minX, minY},
                                       {"$EXTMAX", maxX, maxY},
                                       {"$LIMMIN", minX, minY},
                                       {"$LIMMAX", maxX, maxY}};
    std::string text =
        " 0\nSECTION\n 2\nHEADER\n999\ndxfout by KORVO(version 5.0)\n"
        " 9\n$ACADVER\n 1\nAC1009\n 9\n$DWGCODEPAGE\n 3\nANSI_932\n"
        " 9\n$INSBASE\n 10\n0\n 20\n0\n";
    for (const auto& c : corners) text += " 9\n" + c[0] + "\n 10\n" + c[1] + "\n 20\n" + c[2] + "\n";
    text +=
        " 9\n$GRIDMODE\n 70\n0\n 9\n$GRIDUNIT\n 10\n0\n 20\n0\n"
        " 9\n$ORTHOMODE\n 70\n1\n 9\n$OSMODE\n 70\n0\n 9\n$ATTMODE\n 70\n1\n"
        " 9\n$TEXTSIZE\n 40\n10\n 0\nENDSEC\n";
    return Crlf(text);
}

// The text is spelled out in full here instead of coming from ExpectedHeader, so the helper used
// by the next test is not its own proof. A3 landscape is 420 by 297, centred on the origin: half
// of each side gives 210 and 148.5. Two groups of scale 1 leave it undivided.
TEST(DxfHeaderTest, A3LandscapeIsWrittenByteForByteInOnePiece) {
    Table t("A3", kLandscape);
    t.AddGroup(1, 1);
    t.AddGroup(1, 1);
    Sink sink;
    int pumps = 0;
    EXPECT_EQ(DxfWriteHeader(sink.out, t.tbl, [&] { ++pumps; }), 1);
    ASSERT_EQ(sink.pieces.size(), 1u);
    EXPECT_EQ(sink.pieces[0], Crlf(" 0\nSECTION\n 2\nHEADER\n999\ndxfout by KORVO(version 5.0)\n"
                                   " 9\n$ACADVER\n 1\nAC1009\n 9\n$DWGCODEPAGE\n 3\nANSI_932\n"
                                   " 9\n$INSBASE\n 10\n0\n 20\n0\n"
                                   " 9\n$EXTMIN\n 10\n-210.000000\n 20\n-148.500000\n"
                                   " 9\n$EXTMAX\n 10\n210.000000\n 20\n148.500000\n"
                                   " 9\n$LIMMIN\n 10\n-210.000000\n 20\n-148.500000\n"
                                   " 9\n$LIMMAX\n 10\n210.000000\n 20\n148.500000\n"
                                   " 9\n$GRIDMODE\n 70\n0\n"
                                   " 9\n$GRIDUNIT\n 10\n0\n 20\n0\n"
                                   " 9\n$ORTHOMODE\n 70\n1\n"
                                   " 9\n$OSMODE\n 70\n0\n"
                                   " 9\n$ATTMODE\n 70\n1\n"
                                   " 9\n$TEXTSIZE\n 40\n10\n"
                                   " 0\nENDSEC\n"));
    // The callback runs once for the whole header, not once per group; the table has two.
    EXPECT_EQ(pumps, 1);
}

// Each corner is half a side of the paper divided by the scale of the chosen group, with the
// origin at the middle of the sheet.
TEST(DxfHeaderTest, ExtentsFollowPaperOrientationAndLargestGroupScale) {
    struct Scale {
        double x, y;
    };
    struct Row {
        const char* what;
        const char* paper;
        uint8_t orientation;
        std::vector<Scale> groups;
        const char *minX, *minY, *maxX, *maxY;
    };
    // At scale 0.01 A3 gives 210 / 0.01 = 21000. With scales (0.5, 0.25) and (0.5, 1) the x scales
    // tie and the first group wins, so y is 148.5 / 0.25 = 594; the later one would give 148.5. A
    // paper without a size ignores both scale and orientation: FREE is portrait at scale 2 and
    // still gives 420.5 by 297. A zero scale takes that same result, since dividing by it would
    // give infinity.
    const Row rows[] = {
        {"A3 portrait", "A3", kPortrait, {{1, 1}}, "-148.500000", "-210.000000", "148.500000",
         "210.000000"},
        {"group of scale 0.01", "A3", kLandscape, {{0.01, 0.01}, {0.005, 0.005}}, "-21000.000000",
         "-14850.000000", "21000.000000", "14850.000000"},
        {"first group of the largest x scale gives both scales", "A3", kLandscape,
         {{0.01, 0.01}, {0.5, 0.25}, {0.5, 1}}, "-420.000000", "-594.000000", "420.000000",
         "594.000000"},
        {"paper name without regard to case", "a4", kLandscape, {{1, 1}}, "-148.500000",
         "-105.000000", "148.500000", "105.000000"},
        {"B4 portrait", "B4", kPortrait, {{1, 1}}, "-128.500000", "-182.000000", "128.500000",
         "182.000000"},
        {"A1", "A1", kLandscape, {{0.5, 0.5}}, "-841.000000", "-594.000000", "841.000000",
         "594.000000"},
        {"A0 has no size: 841 by 594, no scale", "A0", kLandscape, {{0.01, 0.01}}, "-420.500000",
         "-297.000000", "420.500000", "297.000000"},
        {"FREE has no size", "FREE", kPortrait, {{2, 2}}, "-420.500000", "-297.000000",
         "420.500000", "297.000000"},
        {"no groups: the paper undivided", "A3", kLandscape, {}, "-210.000000", "-148.500000",
         "210.000000", "148.500000"},
        {"a zero scale gives the unsized paper, not inf", "A3", kLandscape, {{0, 0}},
         "-420.500000", "-297.000000", "420.500000", "297.000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Table t(row.paper, row.orientation);
        for (const Scale& s : row.groups) t.AddGroup(s.x, s.y);
        Sink sink;
        // Called without the progress callback, which is optional.
        EXPECT_EQ(DxfWriteHeader(sink.out, t.tbl), 1);
        EXPECT_EQ(sink.All(), ExpectedHeader(row.minX, row.minY, row.maxX, row.maxY));
    }
}

// The first 70 counts the entries of the table. Within a line type, 73 counts the 49 groups and 40
// is the sum of their lengths without sign: DASHDOT has 10, -1, 0, -1, so 4 and 12; DIVIDE has 10,
// -1, 0, -1, 0, -1, so 6 and 13. Blanks before the codes and values differ between the line types
// and the styles, and count in the comparison, so don't even them out.
const char kLineTypesAndStyles[] =
    " 0\nSECTION\n 2\nTABLES\n"
    " 0\nTABLE\n 2\nLTYPE\n 70\n4\n"
    " 0\nLTYPE\n 2\nCONTINUOUS\n 70\n64\n 3\n実線\n 72\n65\n 73\n0\n 40\n0\n"
    " 0\nLTYPE\n 2\nDOT\n 70\n64\n 3\n点線\n 72\n65\n 73\n2\n 40\n1\n 49\n0\n 49\n-1\n"
    " 0\nLTYPE\n 2\nDASHDOT\n 70\n64\n 3\n一点鎖線\n 72\n65\n 73\n4\n 40\n12\n"
    " 49\n10\n 49\n-1\n 49\n0\n 49\n-1\n"
    " 0\nLTYPE\n 2\nDIVIDE\n 70\n64\n 3\n二点鎖線\n 72\n65\n 73\n6\n 40\n13\n"
    " 49\n10\n 49\n-1\n 49\n0\n 49\n-1\n 49\n0\n 49\n-1\n"
    " 0\nENDTAB\n"
    " 0\nTABLE\n 2\nSTYLE\n70\n  2\n"
    " 0\nSTYLE\n 2\nbigfont\n70\n 64\n40\n0.0\n41\n1.0\n50\n0.0\n71\n 0\n42\n1.0\n"
    " 3\ntxt\n 4\nbigfont\n"
    " 0\nSTYLE\n 2\nTATEGAKI\n70\n 68\n40\n0.0\n41\n1.0\n50\n0.0\n71\n 0\n42\n1.0\n"
    " 3\ntxt\n 4\nbigfont\n"
    " 0\nENDTAB\n";

TEST(DxfTablesTest, LineTypesStylesAndLayersAreWrittenByteForByteInTwoPieces) {
    Table t("A3", kLandscape);
    t.AddGroup(1, 1);
    t.AddLayer("基準");  // layer 0 is always "0"
    t.AddLayer("壁");
    t.AddLayer("");      // an unnamed layer goes under its number
    Sink sink;
    int pumps = 0;
    // A mask of 0 asks for neither optional line type, which leaves the four basic ones.
    EXPECT_EQ(DxfWriteTables(sink.out, 0, DxfLayerNames(t.tbl), [&] { ++pumps; }), 1);
    // The line types and styles go out as one piece and the layer table as the next, so a failing
    // write can be aimed at either of them.
    ASSERT_EQ(sink.pieces.size(), 2u);
    EXPECT_EQ(sink.pieces[0], Crlf(kLineTypesAndStyles));
    EXPECT_EQ(sink.pieces[1], Crlf(" 0\nTABLE\n 2\nLAYER\n 70\n  3\n"
                                   " 0\nLAYER\n 2\n0\n 70\n  0\n 62\n  7\n 6\nCONTINUOUS\n"
                                   " 0\nLAYER\n 2\n壁\n 70\n  0\n 62\n  7\n 6\nCONTINUOUS\n"
                                   " 0\nLAYER\n 2\n2\n 70\n  0\n 62\n  7\n 6\nCONTINUOUS\n"
                                   " 0\nENDTAB\n 0\nENDSEC\n"));
    EXPECT_EQ(pumps, 1 + 3);  // once at the start, once per layer
}

// The count at the head of the table has to grow with the optional entries: 4 + 2 = 6 with both, 5
// with one. HIDDEN comes before PHANTOM, and ENDTAB right after PHANTOM shows that it is the last
// entry.
TEST(DxfTablesTest, NamedHiddenAndPhantomGetEntriesCountedInTheTable) {
    Sink sink;
    EXPECT_EQ(DxfWriteTables(sink.out, kDxfHidden | kDxfPhantom, {"0"}), 1);
    const std::string all = sink.All();
    // Searching for the count together with the first entry ties the number to the line type
    // table; the other tables have a 70 group too.
    EXPECT_NE(all.find(Crlf(" 2\nLTYPE\n 70\n6\n 0\nLTYPE\n 2\nCONTINUOUS\n")), std::string::npos);
    EXPECT_NE(all.find(Crlf(" 0\nLTYPE\n 2\nHIDDEN\n 70\n64\n 3\n破線\n 72\n65\n 73\n2\n 40\n4\n"
                            " 49\n3\n 49\n-1\n"
                            " 0\nLTYPE\n 2\nPHANTOM\n 70\n64\n 3\n三点鎖線\n 72\n65\n 73\n8\n"
                            " 40\n14\n 49\n10\n 49\n-1\n 49\n0\n 49\n-1\n 49\n0\n 49\n-1\n"
                            " 49\n0\n 49\n-1\n 0\nENDTAB\n")),
              std::string::npos);
    // Two blanks stand before the number whatever its length: one layer is "  1" and 1024 layers
    // are "  1024".
    EXPECT_NE(all.find(Crlf(" 2\nLAYER\n 70\n  1\n")), std::string::npos);

    Sink one;  // one of the two alone
    DxfWriteTables(one.out, kDxfHidden, {"0"});
    EXPECT_NE(one.All().find(Crlf(" 2\nLTYPE\n 70\n5\n")), std::string::npos);
    EXPECT_EQ(one.All().find("PHANTOM"), std::string::npos);
}

TEST(DxfNamesTest, NamesAreMadeValidAndUniqueWithinTheirTable) {
    struct Row {
        const char* what;
        std::vector<std::string> raw, written;
    };
    // Suffixes start at _2 and go up until the name is free. After WALL and wall_2, a third WALL
    // finds _2 taken and becomes WALL_3, while Wall_2 clashes with wall_2 and becomes Wall_2_2.
    // 0x5C and 0x7C are a backslash and a bar when they stand alone, but not as the second byte of
    // a character. 0x41 and 0x61 are "A" and "a", so folding case byte by byte would wrongly make
    // those two names equal. The literal is split after \x01 because a following "c" would be read
    // as another hex digit.
    const Row rows[] = {
        {"repeats counted on, ASCII case aside", {"WALL", "wall", "WALL", "Wall_2"},
         {"WALL", "wall_2", "WALL_3", "Wall_2_2"}},
        {"a suffix that is already a name", {"A", "A_2", "A"}, {"A", "A_2", "A_3"}},
        {"a placed object named like a grid", {"STREET_0", "STREET_0"}, {"STREET_0", "STREET_0_2"}},
        {"forbidden characters", {"a<b>c/d\\e\"f:g;h?i*j|k=l"}, {"a_b_c_d_e_f_g_h_i_j_k_l"}},
        {"control bytes", {"a\tb\x01" "c\x7f"}, {"a_b_c_"}},
        {"trail bytes 0x5C and 0x7C stay in their character", {"\x83\x5c\x95\x5c\x83\x7c"},
         {"\x83\x5c\x95\x5c\x83\x7c"}},
        {"a lower-case trail byte is no letter", {"\x83\x41", "\x83\x61"}, {"\x83\x41", "\x83\x61"}},
        {"a lead byte without its trail is one byte", {"\x83:", "x\x83"}, {"\x83_", "x\x83"}},
        {"an empty name", {"", ""}, {"_", "__2"}},
        {"Japanese names repeat too", {"壁", "壁"}, {"壁", "壁_2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new object for each row, as it remembers the names it has given out. The order of the
        // calls matters: the first to ask gets the plain name.
        CDxfNames names;
        std::vector<std::string> written;
        for (const std::string& raw : row.raw) written.push_back(names.Make(raw));
        EXPECT_EQ(written, row.written);
    }
}

TEST(DxfNamesTest, LayerNamesByIndex) {
    Table t("A3", kLandscape);
    // Index 0 becomes "0" whatever its name, so the layer really called "0" turns into "0_2". The
    // unnamed layer 4 is "4", but layer 5 finds "5" taken by layer 1 and becomes "5_2". "x/y" is
    // cleaned to "x_y" first, so the later "x_y" gets the suffix.
    for (const char* name : {"基準", "5", "x/y", "0", "", "", "x_y"}) t.AddLayer(name);
    EXPECT_EQ(DxfLayerNames(t.tbl),
              (std::vector<std::string>{"0", "5", "x_y", "0_2", "4", "5_2", "x_y_2"}));

    Table none("A3", kLandscape);
    EXPECT_TRUE(DxfLayerNames(none.tbl).empty());

    // A name filling the whole record without its zero ends at the record.
    Table full("A3", kLandscape);
    full.AddLayer("0");
    full.AddLayer("");
    // Written in place after the last AddLayer, so the pointer in tbl still holds and no Fix() is
    // needed. Layer 1 is used because layer 0 would come back as "0".
    std::memset(full.layers[1].name, 'N', sizeof full.layers[1].name);
    EXPECT_EQ(DxfLayerNames(full.tbl)[1], std::string(256, 'N'));

    Table many("A3", kLandscape);
    // More layers than the table may hold: the names stop at 1024 and the other 76 get none.
    for (int i = 0; i < 1100; ++i) many.AddLayer("");
    EXPECT_EQ(DxfLayerNames(many.tbl).size(), 1024u);
}

TEST(DxfOutTest, PiecesNeverExceedTheBufferAndKeepTheBytes) {
    Sink sink(10);
    EXPECT_TRUE(sink.out.Put("abcd"));
    // 4 + 6 bytes fill the buffer, yet nothing is written until more text comes or Flush is
    // called.
    EXPECT_TRUE(sink.out.Put("efghij"));      // fills the buffer exactly
    EXPECT_TRUE(sink.out.Put("kl"));          // the full piece goes first
    // 2 + 9 bytes are more than 10, so "kl" goes out short and the text stays whole.
    EXPECT_TRUE(sink.out.Put("mnopqrstu"));   // does not fit the rest: waits for a new piece
    // A text that can't fit even an empty buffer is split instead: its first byte fills the piece
    // after "mnopqrstu", three full pieces follow, and the last five bytes wait for Flush (1 + 30
    // + 5 = 36).
    EXPECT_TRUE(sink.out.Put("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));  // larger than a piece
    EXPECT_TRUE(sink.out.Flush());
    EXPECT_TRUE(sink.out.Flush());  // nothing pending: no empty write
    EXPECT_EQ(sink.pieces, (std::vector<std::string>{"abcdefghij", "kl", "mnopqrstu0",
                                                     "123456789A", "BCDEFGHIJK", "LMNOPQRSTU",
                                                     "VWXYZ"}));
}

TEST(DxfOutTest, AFailedWriteIsReportedAndStopsTheOutput) {
    Table t("A3", kLandscape);
    t.AddLayer("0");
    {
        Sink sink;
        sink.failAt = 0;
        EXPECT_EQ(DxfWriteHeader(sink.out, t.tbl), 0);
        EXPECT_FALSE(sink.out.ok());
        // The failure sticks: these four bytes would fit in the buffer, but Put refuses them.
        EXPECT_FALSE(sink.out.Put("more"));
    }
    {
        Sink sink;
        sink.failAt = 1;  // the layer piece
        EXPECT_EQ(DxfWriteTables(sink.out, 0, DxfLayerNames(t.tbl)), 0);
        // The line type piece was accepted before the failure and stays with the receiver; the 0
        // returned tells the caller that the output is incomplete.
        EXPECT_EQ(sink.pieces.size(), 1u);
    }
    {
        Sink sink;
        sink.failAt = 0;  // the line types: the layers are not written after it
        EXPECT_EQ(DxfWriteTables(sink.out, 0, DxfLayerNames(t.tbl)), 0);
        EXPECT_TRUE(sink.pieces.empty());
    }
}

TEST(DxfTablesTest, ALayerTableLargerThanTheBufferIsWrittenInPiecesWithTheSameBytes) {
    Table t("A3", kLandscape);
    // The names are about 200 bytes long, so they fit the record uncut, and the number at the end
    // makes them differ; no suffix is added.
    for (int i = 0; i < kDxfTableLimit; ++i) t.AddLayer("層" + std::string(200, 'L') + std::to_string(i));
    const std::vector<std::string> names = DxfLayerNames(t.tbl);

    std::string layers = " 0\nTABLE\n 2\nLAYER\n 70\n  1024\n 0\nLAYER\n 2\n0\n 70\n  0\n 62\n  7\n"
                         " 6\nCONTINUOUS\n";
    // Starts at 1, since the entry for layer 0 is written above with the name "0".
    for (int i = 1; i < kDxfTableLimit; ++i) {
        layers += " 0\nLAYER\n 2\n層" + std::string(200, 'L') + std::to_string(i) +
                  "\n 70\n  0\n 62\n  7\n 6\nCONTINUOUS\n";
    }
    layers += " 0\nENDTAB\n 0\nENDSEC\n";
    const std::string expected = Crlf(kLineTypesAndStyles) + Crlf(layers);
    // Guards the test itself: a layer table of more than two buffers needs at least three pieces,
    // and with the line type piece that makes the four expected below.
    ASSERT_GT(Crlf(layers).size(), 2 * kDxfPieceBytes);

    Sink sink;
    EXPECT_EQ(DxfWriteTables(sink.out, 0, names), 1);
    EXPECT_EQ(sink.All(), expected);
    EXPECT_GE(sink.pieces.size(), 4u);
    for (const std::string& piece : sink.pieces) {
        EXPECT_LE(piece.size(), kDxfPieceBytes);
        // Holds because a line that doesn't fit the rest of the buffer waits for the next piece; a
        // line longer than the whole buffer would be split.
        EXPECT_EQ(piece.substr(piece.size() - 2), "\r\n");  // pieces end on whole lines
    }
}

}  // namespace
}  // namespace dxfport
