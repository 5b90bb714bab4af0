// The reader holds a window of the file, not the file: whatever straddles
// the window's edge (a pair, a CR LF, an entity, a polyline with its
// vertices, a block) must be read as it is with the whole file at hand.
// Each drawing below is converted through windows of a few bytes and
// through the default one, with the tick count and the ids pinned so the
// two native files can be compared byte for byte.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../src/dxf_lines.h"
#include "dxf_read_file_fixture.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "platform/progress.h"

namespace dxf_read_test {
namespace {

const std::string kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";

// Every "\n" as "\r\n".
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class ReadWindowTest : public ReadFileTest {
protected:
    void TearDown() override {
        CDxfPort::readWindowBytes = CDxfPort::kReadWindowBytes;
        ReadFileTest::TearDown();
    }

    // The native file `text` converts into through a window of `window`
    // bytes; empty (with a failure) when it was refused.
    std::string ConvertedBytes(const std::string& text, size_t window) {
        CDxfPort::readWindowBytes = window;
        const ScopedTickCount ticks(1000);
        ResetIdsForTesting();
        CDxfPort port;
        const int done = port.ReadFile(WriteDxf(text).c_str(), Target().c_str());
        CDxfPort::readWindowBytes = CDxfPort::kReadWindowBytes;
        if (done != 1) {
            ADD_FAILURE() << "refused through " << window << " bytes: " << port.Reason();
            return std::string();
        }
        return TargetText();
    }

    // What the user was told, message boxes only.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        for (const UiRecordEntry& e : UiRecord())
            if (e.kind == UiRecordEntry::Kind::kMessageBox) boxes.push_back(e.text);
        return boxes;
    }
};

struct Drawing {
    const char* what;
    std::string text;
};

std::vector<Drawing> Drawings() {
    std::string polyline = "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n70\n1\n";
    for (int i = 0; i < 40; ++i)
        polyline += "0\nVERTEX\n8\n0\n10\n" + std::to_string(i * 3) + "\n20\n" + std::to_string(i % 5) + "\n42\n" +
                    (i % 7 == 0 ? "0.5" : "0") + "\n";
    const std::string cutPolyline = polyline + "0\nVERTEX\n8\n0\n10\n5\n";
    polyline += "0\nSEQEND\n8\n0\n";
    std::string lw = "0\nLWPOLYLINE\n8\nA\n90\n60\n70\n1\n";
    for (int i = 0; i < 60; ++i) lw += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i * i % 17) + "\n";
    std::string lines;
    for (int i = 0; i < 30; ++i) lines += "0\nLINE\n8\nA\n10\n" + std::to_string(i) + "\n20\n0\n11\n5\n21\n7\n";

    Dxf blocks;
    blocks.Extents(-1000, -1000, 1000, 1000).Layer("A", 3).Layer("B", 5);
    blocks.Block("LEAF", 0, 0, "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n" + lw);
    blocks.Block("MID", 0, 0, "0\nINSERT\n8\n0\n2\nLEAF\n10\n10\n20\n0\n0\nCIRCLE\n8\nB\n10\n0\n20\n0\n40\n1\n");
    blocks.Block("*D1", 0, 0,
                 "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n10\n"
                 "0\nSOLID\n8\n0\n10\n0\n20\n8\n11\n3\n21\n9\n12\n3\n22\n7\n13\n3\n23\n7\n"
                 "0\nTEXT\n8\n0\n10\n45\n20\n9\n40\n2.5\n1\n100\n");
    blocks.Raw("0\nINSERT\n8\nA\n2\nMID\n10\n100\n20\n200\n41\n2\n42\n2\n50\n90\n");
    blocks.Raw("0\nDIMENSION\n8\n0\n2\n*D1\n10\n100\n20\n8\n11\n50\n21\n9\n13\n0\n23\n0\n14\n100\n24\n0\n70\n0\n");
    blocks.Raw("0\nINSERT\n8\nB\n2\nleaf\n10\n-5\n20\n6\n").Raw(lines);

    Dxf kinds;
    kinds.Extents(0, 0, 10, 10).Layer("A", 3);
    kinds.Raw("0\nARC\n8\nA\n10\n15\n20\n5\n40\n2\n50\n90\n51\n180\n");
    kinds.Raw("0\nCIRCLE\n8\nA\n10\n5\n20\n5\n40\n3\n");
    kinds.Raw("0\nELLIPSE\n8\nA\n10\n5\n20\n5\n11\n0\n21\n4\n40\n0.5\n41\n0\n42\n1\n");
    kinds.Raw("0\nTEXT\n8\nA\n10\n5\n20\n5\n40\n2\n1\n%%c10%%p1\n");
    kinds.Raw("0\nMTEXT\n8\nA\n10\n5\n20\n5\n40\n2\n71\n1\n1\nAB\\PCD\n");
    kinds.Raw("0\nTRACE\n8\nA\n10\n0\n20\n0\n").Raw(lines);

    const std::string longText = "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + std::string(3000, 'x') + "\n";
    Dxf utf8;
    utf8.Version("AC1021", nullptr).Layer("層", 2).Raw("0\nTEXT\n8\n層\n10\n0\n20\n0\n40\n1\n1\n図面\\U+2460\n");
    const std::string bom = "\xEF\xBB\xBF" + utf8.Entities();

    return {
        {"lines", Dxf().Extents(0, 0, 500, 400).Raw(lines).Entities()},
        {"each simple kind", kinds.Entities()},
        {"blocks, nested inserts and a dimension", blocks.Entities()},
        {"a polyline of 40 vertices then a line", Dxf().Raw(polyline + kLine).Entities()},
        {"a polyline without SEQEND then a line",
         Dxf().Raw("0\nPOLYLINE\n8\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n" + kLine).Entities()},
        {"two polylines back to back", Dxf().Raw(polyline + polyline).Entities()},
        {"an LWPOLYLINE of 60 vertices", Dxf().Layer("A", 1).Raw(lw + kLine).Entities()},
        {"a line longer than the window", Dxf().Raw(longText + kLine).Entities()},
        {"CR LF line ends", Crlf(blocks.Entities())},
        {"CR LF polyline", Crlf(Dxf().Raw(polyline + kLine).Entities())},
        {"a UTF-8 file with its byte order mark", bom},
        {"codes written with leading spaces",
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n  0\nENDSEC\n  0\nEOF\n"},
        {"cut inside a line", "0\nSECTION\n2\nENTITIES\n" + lines + "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n"},
        {"cut inside a polyline's vertices", "0\nSECTION\n2\nENTITIES\n" + kLine + cutPolyline},
        {"cut inside the SEQEND", "0\nSECTION\n2\nENTITIES\n" + kLine + polyline.substr(0, polyline.size() - 4)},
        {"no ENDSEC before EOF", "0\nSECTION\n2\nENTITIES\n" + lines + "0\nEOF\n"},
    };
}

// Every drawing is the same native file through windows of 1, 7 and 64
// bytes as through the default window.
TEST_F(ReadWindowTest, TinyWindowsGiveTheSameNativeFileAsTheDefault) {
    for (const Drawing& d : Drawings()) {
        SCOPED_TRACE(d.what);
        const std::string whole = ConvertedBytes(d.text, CDxfPort::kReadWindowBytes);
        ASSERT_FALSE(whole.empty());
        for (size_t window : {size_t{1}, size_t{7}, size_t{64}})
            EXPECT_TRUE(ConvertedBytes(d.text, window) == whole) << window << " bytes";
    }
}

// Each window size from 1 to 100 bytes puts the edge at another place of a
// CR LF file of a block, an insert, a polyline and lines: inside a code,
// between CR and LF, between a code and its value, inside an entity.
TEST_F(ReadWindowTest, EveryEdgeOfACrLfFileReadsAlike) {
    Dxf d;
    d.Extents(-100, -100, 100, 100);
    d.Block("B", 0, 0, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n");
    d.Raw("0\nINSERT\n8\n0\n2\nB\n10\n3\n20\n4\n");
    d.Raw("0\nPOLYLINE\n8\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n10\n20\n0\n0\nVERTEX\n10\n10\n20\n5\n0\nSEQEND\n");
    d.Line(1, 2, 3, 4).Line(5, 6, 7, 8);
    const std::string text = Crlf(d.Entities());
    const std::string whole = ConvertedBytes(text, CDxfPort::kReadWindowBytes);
    ASSERT_FALSE(whole.empty());
    for (size_t window = 1; window <= 100; ++window)
        EXPECT_TRUE(ConvertedBytes(text, window) == whole) << window << " bytes";
}

// A file cut mid-entity is told as it was with the whole text: its whole
// entities kept, the cut one left and said.
TEST_F(ReadWindowTest, AFileCutMidEntityIsToldThroughATinyWindow) {
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += kLine;
    const std::string text = "0\nSECTION\n2\nENTITIES\n" + lines + "0\nLINE\n8\n0\n10\n0\n";
    CDxfPort::readWindowBytes = 16;
    ClearUiRecord();
    NativeFile n;
    ASSERT_TRUE(Convert(text, &n));
    EXPECT_EQ(n.counts[1], 20);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "DXFファイルが途中で終わっています（ENTITIESにENDSECがありません）。\n読み込んだ図形は 20 "
                           "個です。\n途中で切れた最後の図形は読み込んでいません。\n" +
                           Folder() + "/in.dxf"}));
}

// Another program cuts the file while it is converted: what the passes read
// is no longer one file, so the conversion is refused with the file and the
// cause, and the previous native file stays.
TEST_F(ReadWindowTest, AFileCutWhileItIsReadIsRefusedWithItsCause) {
    Dxf d;
    for (int i = 0; i < 2000; ++i) d.Line(i, 0, i, 1);
    const std::string source = WriteDxf(d.Entities());
    const auto half = std::filesystem::file_size(source) / 2;
    WriteTarget("the previous drawing");
    CDxfPort::readWindowBytes = 256;
    SetProgressCancelRule([&](const ProgressModel& m) {
        if (m.message == "データを変換中" && std::filesystem::file_size(source) > half)
            std::filesystem::resize_file(source, half);
        return false;
    });
    ClearUiRecord();
    CDxfPort port;
    const int done = port.ReadFile(source.c_str(), Target().c_str());
    SetProgressCancelRule({});
    EXPECT_EQ(done, 0);
    const std::string reason = "DXFファイルを読み込めません。読み込み中にファイルが短くなりました。";
    EXPECT_EQ(port.Reason(), reason);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{reason + "\n" + source}));
    EXPECT_TRUE(TargetText() == "the previous drawing");
    EXPECT_TRUE(NoTemporariesLeft());
}

// The window does not grow with a file of many entities (120 KB here, through
// 1 KB): only to hold its longest line and entity, and only while it is read.
TEST(FileWindowTest, HoldsItsSizeOrTheLongestEntity) {
    const std::string folder = listcommon::testing::TestFolder("dxfwindow");
    const std::string path = folder + "/many.dxf";
    std::string entities;
    for (int i = 0; i < 5000; ++i) entities += kLine;
    const std::string longText = "0\nTEXT\n1\n" + std::string(5000, 'y') + "\n";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "0\nSECTION\n2\nENTITIES\n" << entities << longText << entities << "0\nENDSEC\n0\nEOF\n";
    }
    dxflines::FileWindow window(1024);
    std::string why;
    ASSERT_TRUE(window.Open(path.c_str(), &why)) << why;
    const dxflines::SectionIndex index = dxflines::IndexSections(window);
    ASSERT_EQ(index.sections.size(), 1u);
    dxflines::EntityReader reader(window, index.sections[0]);
    dxflines::Entity e;
    int lines = 0;
    size_t longest = 0, largest = 0;
    while (reader.Next(&e)) {
        largest = std::max(largest, window.Capacity());
        const dxflines::EntityReader::Bytes held = reader.BytesOf(e.begin, e.end);
        ASSERT_EQ(held.text.size(), e.end - e.begin);
        if (dxflines::SameName(e.name, "LINE")) {
            ++lines;
            EXPECT_EQ(held.text, kLine);
        }
        longest = std::max(longest, held.text.size());
    }
    EXPECT_EQ(lines, 10000);
    EXPECT_FALSE(window.Failed());
    EXPECT_LE(window.BytesRead(), 2 * window.Size()) << "each of the two walks reads the file once";
    EXPECT_GE(largest, longest);
    EXPECT_LE(largest, 4 * longest) << "grown by doubling from 1,024 bytes";
    EXPECT_EQ(window.Capacity(), 1024u) << "and given back once the long entity is past";
}

}  // namespace
}  // namespace dxf_read_test

namespace dxf_read_test {
namespace {

// The code lines a pair reader takes, in plain digits or not, as numbers
// are read everywhere else; and those it refuses.
TEST(GroupCodeTest, CodeLinesReadAsNumbersAreReadAndTheRestRefused) {
    struct Row {
        const char* line;
        bool read;
        int code;
    };
    const Row rows[] = {
        {"10", true, 10},       {"  10", true, 10},     {"\t10 \t\r", true, 10}, {"+10", true, 10},
        {"010", true, 10},      {"-5", true, -5},       {"123456789", true, 123456789},
        {"2147483647", true, 2147483647},               {"1e1", false, 0},       {"10 x", false, 0},
        {"+", false, 0},        {"", false, 0},         {"9999999999", false, 0}, {"\r10", false, 0},
    };
    for (const Row& r : rows) {
        const std::string text = std::string(r.line) + "\nvalue\n";
        dxflines::PairReader reader{std::string_view(text)};
        dxflines::Pair pair;
        EXPECT_EQ(reader.Next(&pair), r.read ? 1 : 0) << '"' << r.line << '"';
        if (r.read) {
            EXPECT_EQ(pair.code, r.code) << '"' << r.line << '"';
        } else {
            EXPECT_STREQ(reader.Reason(), dxflines::kReasonGroupCode) << '"' << r.line << '"';
        }
    }
}

}  // namespace
}  // namespace dxf_read_test
