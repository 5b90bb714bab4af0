// What the reader driver's tests share: a DXF text built by hand, the
// native file the reader wrote parsed back in its layout, and a test home
// with its target file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "DxfPort/DxfPort.h"
#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "listcommon/test_drawing.h"
#include "objset/objset.h"
#include "singleset/singleset.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "records/blocks.h"
#include "zeminfo/defaults.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace dxf_read_test {

// A DXF text, "\n" line ends. HEADER only when extents or a version are
// given, TABLES only with layers, BLOCKS only with blocks.
class Dxf {
public:
    // Minimum and maximum are joined to the header text, and any such text is what makes the
    // HEADER section appear.
    Dxf& Extents(double x0, double y0, double x1, double y1) {
        header_ += "9\n$EXTMIN\n10\n" + Num(x0) + "\n20\n" + Num(y0) + "\n";
        header_ += "9\n$EXTMAX\n10\n" + Num(x1) + "\n20\n" + Num(y1) + "\n";
        return *this;
    }
    // Either argument may be null to leave its variable out; with both null the header text does
    // not change.
    Dxf& Version(const char* acadver, const char* codepage) {
        if (acadver) header_ += std::string("9\n$ACADVER\n1\n") + acadver + "\n";
        if (codepage) header_ += std::string("9\n$DWGCODEPAGE\n3\n") + codepage + "\n";
        return *this;
    }
    Dxf& Layer(const std::string& name, int colour) {
        layers_ += "0\nLAYER\n2\n" + name + "\n70\n0\n62\n" + std::to_string(colour) + "\n6\nCONTINUOUS\n";
        return *this;
    }
    // `body` goes between the base point and ENDBLK, so it must be made of whole pairs, each line
    // ended by "\n".
    Dxf& Block(const std::string& name, double bx, double by, const std::string& body) {
        blocks_ += "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n" + Num(bx) + "\n20\n" + Num(by) + "\n" + body +
                   "0\nENDBLK\n8\n0\n";
        return *this;
    }
    Dxf& Line(double x1, double y1, double x2, double y2) {
        return Raw("0\nLINE\n8\n0\n10\n" + Num(x1) + "\n20\n" + Num(y1) + "\n11\n" + Num(x2) + "\n21\n" +
                   Num(y2) + "\n");
    }
    Dxf& Circle(double x, double y, double r) {
        return Raw("0\nCIRCLE\n8\n0\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n40\n" + Num(r) + "\n");
    }
    Dxf& Text(double x, double y, const std::string& text) {
        return Raw("0\nTEXT\n8\n0\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n40\n2.5\n1\n" + text + "\n");
    }
    // The text is joined as it is, so it has to end with a line end or the next entity's code 0
    // would run into its last value.
    Dxf& Raw(const std::string& entities) {
        entities_ += entities;
        return *this;
    }

    std::string Entities() const { return Whole(entities_); }
    // Wraps the given body instead of the collected entities; header, layers and blocks are still
    // those of this object.
    std::string Entities(const std::string& body) const { return Whole(body); }

private:
    static std::string Num(double v) {
        std::ostringstream s;
        // 17 significant digits are enough for a double to be read back as the same value; the
        // default of 6 would turn 12345678.123 into 1.23457e+07.
        s.precision(17);
        s << v;
        return s.str();
    }
    // The order is fixed here as HEADER, TABLES, BLOCKS, ENTITIES, whatever the order in which the
    // builder was called.
    std::string Whole(const std::string& body) const {
        std::string t;
        if (!header_.empty()) t += "0\nSECTION\n2\nHEADER\n" + header_ + "0\nENDSEC\n";
        if (!layers_.empty())
            t += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n" + layers_ + "0\nENDTAB\n0\nENDSEC\n";
        if (!blocks_.empty()) t += "0\nSECTION\n2\nBLOCKS\n" + blocks_ + "0\nENDSEC\n";
        t += "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
        return t;
    }
    std::string header_, layers_, blocks_, entities_;
};

// One object definition with its figures. Points and ellipses have no list here, as Parse reads
// past them.
struct Object {
    OBJ_PARAM head{};
    OBJ_COUNT counts{};
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;
};

// The native file as the reader writes it.
struct NativeFile {
    char tag[kTagAreaBytes] = {};
    TABLE_HEAD head{};
    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;
    int32_t pageCount = 0;
    LAYSET_REC page{};
    uint8_t pageStates[1024] = {};
    std::vector<int32_t> counts;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    std::vector<Object> objects;
    std::vector<OBJ_PARAM> links;
    bool tailZero = false;

    // False (with the place) where the bytes do not follow the layout.
    bool Parse(const std::vector<char>& bytes, std::string* fault) {
        // The cursor for the whole parse. The layout has no markers, so each piece is found only
        // by taking everything before it in order and with the right size.
        size_t at = 0;
        // Leaves the cursor alone when too few bytes remain, so the place reported is the start of
        // the piece that did not fit.
        auto take = [&](void* into, size_t n) {
            if (bytes.size() - at < n) return false;
            std::memcpy(into, bytes.data() + at, n);
            at += n;
            return true;
        };
        auto int32 = [&](int32_t* v) { return take(v, sizeof *v); };
        auto many = [&](auto* v, int32_t n) {
            // Refused before the conversion to size_t, which would turn a negative count into an
            // enormous size.
            if (n < 0) return false;
            v->resize(static_cast<size_t>(n));
            return n == 0 || take(v->data(), sizeof((*v)[0]) * static_cast<size_t>(n));
        };
        auto fail = [&](const char* what) {
            *fault = std::string(what) + " at " + std::to_string(at);
            return false;
        };
        if (!take(tag, sizeof tag) || !take(&head, sizeof head)) return fail("head");
        if (!many(&groups, head.groups) || !many(&layers, head.layers)) return fail("groups, layers");
        // These areas are stepped over and not kept. Their length depends on the font and pen
        // counts in the head, so wrong counts there shift everything that follows.
        at += kLineKindAreaBytes + kLineWidthBytes + sizeof(FONT_REC) * head.fonts + sizeof(SXFPEN_REC) * head.pens;
        LAYSET_HEAD sets{};
        // Exactly one layer page is accepted, since the fields hold only one.
        if (!take(&sets, sizeof sets) || sets.count != 1 || !take(&page, sizeof page)) return fail("layer page");
        pageCount = sets.count;
        std::memcpy(pageStates, reinterpret_cast<const char*>(&page) + offsetof(LAYSET_REC, state), 1024);
        // All five counts stand together ahead of the first figure, in the order points, lines,
        // circles, ellipses, texts.
        counts.resize(5);
        for (int32_t& c : counts)
            if (!int32(&c)) return fail("counts");
        // Read only to move the cursor on to the lines.
        std::vector<PTDT> points;
        if (!many(&points, counts[0]) || !many(&lines, counts[1]) || !many(&circles, counts[2]) ||
            !many(&ellipses, counts[3]) || !many(&texts, counts[4]))
            return fail("single figures");
        // Eight counts that must be zero; any other value would announce records this parser has
        // no layout for.
        for (int i = 0; i < 8; ++i) {
            int32_t zero = -1;
            if (!int32(&zero) || zero != 0) return fail("empty sections");
        }
        int32_t n = 0;
        if (!int32(&n) || n < 0) return fail("object count");
        objects.resize(static_cast<size_t>(n));
        for (Object& o : objects) {
            // Unlike the single figures, each object carries its own counts directly ahead of its
            // own figures, in the same order of kinds.
            if (!take(&o.head, sizeof o.head) || !take(&o.counts, sizeof o.counts)) return fail("object head");
            std::vector<PTDT> none;
            std::vector<DAEN> noEllipses;
            if (!many(&none, o.counts.point_count) || !many(&o.lines, o.counts.line_count) ||
                !many(&o.arcs, o.counts.circle_count) || !many(&noEllipses, o.counts.ellipse_count) ||
                !many(&o.texts, o.counts.text_count))
                return fail("object figures");
        }
        if (!int32(&n) || n < 0) return fail("link count");
        links.resize(static_cast<size_t>(n));
        // Each link is preceded by a level count, which must be 0 for the link's record to follow
        // at once.
        for (OBJ_PARAM& l : links) {
            int32_t levels = -1;
            if (!int32(&levels) || levels != 0 || !take(&l, sizeof l)) return fail("link");
        }
        // An exact size, so a record too many or too few anywhere before shows up here. Whether
        // those bytes are zero goes into tailZero for the test to judge and does not fail the
        // parse.
        if (bytes.size() - at != 400) return fail("tail");
        tailZero = true;
        for (size_t i = at; i < bytes.size(); ++i) tailZero = tailZero && bytes[i] == 0;
        return true;
    }
};

// Gives each test an empty target, and afterwards puts back the defaults file and the head of the
// live table, both of which tests here can change.
class ReadFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing(4);
        folder_ = listcommon::testing::TestFolder("dxfread");
        // An output left by an earlier test must not pass for the result of this one.
        std::filesystem::remove(folder_ + "/out.zem");
        ASSERT_TRUE(HomePath(kInitParamFile, &initParam_));
        std::ifstream in(initParam_, std::ios::binary);
        savedInitParam_.assign(std::istreambuf_iterator<char>(in), {});
        savedHead_ = CZemInfo::_tbl->head;
        ClearUiRecord();
    }
    void TearDown() override {
        // Written back without asking whether the file is there, because HideInitParam may have
        // removed it and WriteInitParam may have replaced it.
        std::ofstream out(initParam_, std::ios::binary | std::ios::trunc);
        out.write(savedInitParam_.data(), static_cast<std::streamsize>(savedInitParam_.size()));
        // A read back filled the live drawing and its table.
        reader_.FreeMemory();
        CZemInfo::_tbl->head = savedHead_;
        listcommon::testing::UsePlainDrawing(4);
    }

    const std::string& Folder() const { return folder_; }
    std::string Target() const { return folder_ + "/out.zem"; }

    std::string WriteDxf(const std::string& text, const std::string& name = "in.dxf") {
        const std::string path = folder_ + "/" + name;
        // Binary mode keeps the line ends exactly as the text has them.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return path;
    }

    // Converts `text` and parses the output; false (with a failure) when
    // the reader refused it or the bytes do not follow the layout.
    bool Convert(const std::string& text, NativeFile* out, const std::string& name = "in.dxf") {
        CDxfPort port;
        if (port.ReadFile(WriteDxf(text, name).c_str(), Target().c_str()) != 1) {
            ADD_FAILURE() << "refused: " << port.Reason();
            return false;
        }
        // Read in one go: byte by byte it is the slowest part of a test.
        std::ifstream in(Target(), std::ios::binary | std::ios::ate);
        // Opened at its end, the stream tells the file's size. A file that cannot be opened gives
        // -1, which becomes 0, and Parse then reports the head as missing.
        std::vector<char> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::string fault;
        if (!out->Parse(bytes, &fault)) {
            ADD_FAILURE() << "layout: " << fault;
            return false;
        }
        return true;
    }

    // The last output read by the native reader into the live drawing,
    // with the figures and objects `n` found in it.
    bool ReadsBack(const NativeFile& n) {
        // Whatever an earlier call loaded is released first, so one test can read back several
        // outputs.
        reader_.FreeMemory();
        if (reader_.AllocateMemory("DxfReadBack", 100, 100, 100, 100, 100) != 1) return false;
        if (reader_.ReadFile(Target().c_str(), CZemInfo::_tbl) != 1) {
            ADD_FAILURE() << "the native reader refused it: " << CZemFile::LastFileError();
            return false;
        }
        const int32_t* counts = CSingleList::data.pos.count;
        // Starts at 1, so points, kind 0, are not compared; the other indices match the order of
        // NativeFile's counts.
        for (int k = 1; k < 5; ++k) {
            const int32_t read = counts[k];
            EXPECT_EQ(read, n.counts[static_cast<size_t>(k)]) << "kind " << k;
        }
        // Definitions and placements are counted apart: one object may be placed several times, or
        // not at all.
        const int32_t masters = CObjectList::no_mstr;
        const int32_t placed = CObjectList::No;
        EXPECT_EQ(masters, static_cast<int32_t>(n.objects.size()));
        EXPECT_EQ(placed, static_cast<int32_t>(n.links.size()));
        return true;
    }

    // For tests without a defaults file; TearDown writes it back.
    void HideInitParam() { std::filesystem::remove(initParam_); }

    // A defaults file with `groups` groups, no layers, `fonts` fonts.
    void WriteInitParam(int groups, int fonts) {
        const DefaultTableParts parts = DefaultTable();
        TABLE_HEAD head = parts.head;
        // The head's counts have to match the records written below, as a reader finds each area
        // by them. They are 16 bits wide, so the arguments must fit.
        head.groups = static_cast<int16_t>(groups);
        head.layers = 0;
        head.fonts = static_cast<int16_t>(fonts);
        head.pens = 0;
        std::ofstream out(initParam_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        const GROUP_REC group = DefaultGroup(0);
        for (int g = 0; g < groups; ++g) out.write(reinterpret_cast<const char*>(&group), sizeof group);
        // The line kinds and widths have a fixed size and stand between groups and fonts. With no
        // layers and no pens, nothing is written for either.
        out.write(reinterpret_cast<const char*>(parts.lkind), sizeof parts.lkind);
        out.write(reinterpret_cast<const char*>(parts.line_width), sizeof parts.line_width);
        const FONT_REC font{};
        for (int f = 0; f < fonts; ++f) out.write(reinterpret_cast<const char*>(&font), sizeof font);
    }

    void WriteTarget(const std::string& text) {
        // Replaces whatever is at the target, so a test can put known text there, convert, and
        // compare it through TargetText.
        std::ofstream out(Target(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string TargetText() const {
        std::ifstream in(Target(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Nothing of a conversion stays beside the target or in TEMP.
    bool NoTemporariesLeft() const {
        // Also false when the TEMP path cannot be had, so an unchecked folder does not count as
        // empty.
        std::string temp;
        if (!HomePath("TEMP\\", &temp)) return false;
        for (const std::string& dir : {folder_, temp}) {
            for (const auto& e : std::filesystem::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                // Matched anywhere in the name, so a test's own input in the folder must not
                // contain either piece.
                if (name.find(".tmp") != std::string::npos || name.find("_dxf_") != std::string::npos) {
                    ADD_FAILURE() << "left: " << e.path();
                    return false;
                }
            }
        }
        return true;
    }

private:
    std::string folder_;
    std::string initParam_;
    std::vector<char> savedInitParam_;
    TABLE_HEAD savedHead_{};
    // A member and not a local of ReadsBack, so that what it loaded stays available to the test
    // and TearDown can release it.
    CZemFile reader_;
};

}  // namespace dxf_read_test
