// Files written by another program, at test time: ezdxf writes R12, R2000
// and R2018 drawings of lines, arcs, LWPOLYLINEs, Japanese texts, nested
// INSERTs and a linear dimension with its block, and the reader takes them
// with the counts expected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "dxf_read_file_fixture.h"

namespace {

using dxf_read_test::NativeFile;
using dxf_read_test::ReadFileTest;

// UTF-8, as the script runs.
constexpr char kScript[] = u8R"(
import sys, ezdxf
version, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version, setup=True)
doc.header['$EXTMIN'] = (0, 0, 0)
doc.header['$EXTMAX'] = (400, 300, 0)
doc.layers.add('WALLS', color=1)
doc.layers.add('壁', color=3)
msp = doc.modelspace()
for i in range(4):
    msp.add_line((10 * i, 0), (10 * i, 50), dxfattribs={'layer': 'WALLS'})
msp.add_arc((100, 100), 20, 0, 90)
msp.add_circle((150, 100), 5, dxfattribs={'layer': '壁'})
points = [(0, 0, 0, 0, 0), (40, 0, 0, 0, 1), (40, 40, 0, 0, 0)]
if version == 'R12':
    msp.add_polyline2d(points, format='xyseb', close=True)
else:
    msp.add_lwpolyline(points, format='xyseb', close=True)
msp.add_text('日本語の文字', dxfattribs={'height': 3.5, 'insert': (50, 50)})
leaf = doc.blocks.new('LEAF')
leaf.add_line((0, 0), (5, 0))
leaf.add_circle((0, 0), 1)
mid = doc.blocks.new('MID')
mid.add_blockref('LEAF', (10, 0))
mid.add_blockref('LEAF', (20, 0), dxfattribs={'rotation': 90})
top = doc.blocks.new('TOP')
top.add_blockref('MID', (0, 10))
top.add_text('部品', dxfattribs={'height': 2})
msp.add_blockref('TOP', (200, 200), dxfattribs={'xscale': 2, 'yscale': 2})
dim = msp.add_linear_dim(base=(0, 80), p1=(0, 60), p2=(100, 60), dimstyle='EZDXF')
dim.render()
doc.saveas(path)
)";

// Puts the outside program behind one call: SetUp makes sure it can run at all, then Peer writes
// the script out and returns the path of the drawing it saved.
class ReadPeersTest : public ReadFileTest {
protected:
    void SetUp() override {
        ReadFileTest::SetUp();
        // A missing python3 gives a non-zero status just as a missing module does, so either one
        // skips. A skip raised in SetUp keeps the test body from running.
        if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    }

    // The peer's file of that version; empty when the script failed.
    std::string Peer(const std::string& version) {
        const std::string script = Folder() + "/peer.py";
        // The unnamed stream is destroyed at the end of this statement, so the script is flushed
        // and closed before python opens it.
        std::ofstream(script) << kScript;
        const std::string path = Folder() + "/peer_" + version + ".dxf";
        const std::string command = "/usr/bin/python3 " + script + " " + version + " " + path;
        return std::system(command.c_str()) == 0 ? path : std::string();
    }
};

// Entities drawn straight into model space are counted in the flat arrays; what comes from a
// polyline, an insert or a dimension is counted inside its object. The same numbers must hold for
// all three versions.
TEST_F(ReadPeersTest, FilesOfThreeVersionsReadWithTheirCounts) {
    for (const char* version : {"R12", "R2000", "R2018"}) {
        const std::string path = Peer(version);
        ASSERT_FALSE(path.empty()) << version;
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        NativeFile n;
        ASSERT_TRUE(Convert(text, &n)) << version;
        EXPECT_EQ(n.counts[1], 4) << version << ": the four lines";
        // Arcs and circles share one array in file order: [0] is the arc, [1] the circle on the
        // Japanese layer.
        EXPECT_EQ(n.counts[2], 2) << version << ": the arc and the circle";
        ASSERT_EQ(n.counts[4], 1) << version;
        // The script is UTF-8 but this literal is in the execution character set, so the two match
        // only once the reader has converted the text.
        EXPECT_EQ(std::string(n.texts[0].text), "日本語の文字") << version << ": the text as CP932";
        ASSERT_GE(n.head.layers, 1);
        bool walls = false;
        for (const LAYER_REC& l : n.layers) walls = walls || std::string(l.name) == "WALLS";
        EXPECT_TRUE(walls) << version;
        // The header holds an index into n.layers, not a name.
        const int16_t wallsLayer = n.lines[0].header.layer;
        EXPECT_STREQ(n.layers[static_cast<size_t>(wallsLayer)].name, "WALLS") << version;
        // The script gives the lines no colour of their own. Red sits in the low byte; green reads
        // the same in either byte order, so only this check would notice red and blue swapped.
        const int32_t red = n.lines[0].header.colour;
        EXPECT_EQ(red, 0x0000FF) << version << ": by layer, the layer's red";
        const int16_t japanese = n.circles[1].header.layer;
        EXPECT_STREQ(n.layers[static_cast<size_t>(japanese)].name, "壁") << version;
        const int32_t green = n.circles[1].header.colour;
        EXPECT_EQ(green, 0x00FF00) << version << ": a Japanese layer name finds its layer";

        // The polyline (R12 writes it as a POLYLINE), the insert and the
        // dimension, one object each.
        ASSERT_EQ(n.objects.size(), 3u) << version;
        EXPECT_EQ(n.links.size(), 3u) << version;
        const dxf_read_test::Object& poly = n.objects[0];
        // Three points, closed: (0,0) to (40,0) is straight, bulge 1 makes (40,0) to (40,40) a
        // half circle, and the closing side is straight.
        EXPECT_EQ(poly.lines.size(), 2u) << version;
        EXPECT_EQ(poly.arcs.size(), 1u) << version;
        const dxf_read_test::Object& insert = n.objects[1];
        // The object bears the outermost block's name; MID and LEAF are flattened into it.
        EXPECT_STREQ(insert.head.name, "TOP") << version;
        EXPECT_EQ(insert.lines.size(), 2u) << version << ": the leaf's line, twice over";
        // One circle for each of MID's two LEAF inserts; x and y are both scaled by 2, so they
        // stay round.
        EXPECT_EQ(insert.arcs.size(), 2u) << version;
        EXPECT_EQ(insert.texts.size(), 1u) << version;
        const dxf_read_test::Object& dim = n.objects[2];
        // Only a minimum, as ezdxf decides how many lines it draws for a dimension.
        EXPECT_GE(dim.lines.size(), 3u) << version << ": the dimension's lines";
        EXPECT_EQ(dim.texts.size(), 1u) << version;
        EXPECT_TRUE(ReadsBack(n)) << version;
    }
}

}  // namespace
