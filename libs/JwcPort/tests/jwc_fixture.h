// JWC and JWK files built byte by byte for the tests, and the native
// drawing the reader writes, taken apart again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JwcPort/JwcPort.h"
#include "listcommon/test_drawing.h"
#include "zeminfo/native_header.h"

namespace jwc_test {

using namespace jwc;

// A name used twice means the same file: a later save replaces the earlier one, so tests that need
// both files must give them different names.
inline std::string PathOf(const std::string& name) {
    return listcommon::testing::TestFolder("jwcport") + "/" + name;
}

inline void SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or cannot be opened gives an empty vector, not an error, so comparing the
// result with expected bytes also fails when the file is gone.
inline std::vector<uint8_t> LoadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the value as it lies in memory, so T alone decides how many bytes go out: `int16_t{1}`
// adds two, a float four. A record type must therefore have exactly the layout of the file,
// without padding.
template <typename T>
void Append(std::vector<uint8_t>* bytes, const T& value) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    bytes->insert(bytes->end(), p, p + sizeof value);
}

// A 200-byte block: the text, one zero byte, spaces.
inline void AppendBlock(std::vector<uint8_t>* bytes, const std::string& text, char pad = ' ') {
    std::vector<uint8_t> block(kBlockBytes, static_cast<uint8_t>(pad));
    std::memcpy(block.data(), text.data(), std::min(text.size(), kBlockBytes));
    // A text of 200 bytes or more fills the block and gets no closing zero; a longer one is cut to
    // the block, so what follows keeps its offset.
    if (text.size() < kBlockBytes) block[text.size()] = 0;
    bytes->insert(bytes->end(), block.begin(), block.end());
}

// Fields without a parameter stay zero through the `{}`; the same holds for the other record
// makers below.
inline JW_LINE Line(float x1, float y1, float x2, float y2, uint8_t kind = 1, uint8_t colour = 2, uint8_t layer = 0) {
    JW_LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.line_kind = kind;
    l.colour = colour;
    l.layer = layer;
    return l;
}

// Takes angles in degrees and stores them as whole multiples of 1 / kAngleUnit degree, the cast
// dropping any remainder. With the default flatness the reader makes a circle or arc of it; 5000
// makes it an ellipse.
inline JW_CIRL Circle(float x, float y, float r, double startDeg, double endDeg, double tiltDeg = 0,
                      int16_t flatness = kRoundFlatness, uint8_t kind = 1) {
    JW_CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.flatness = flatness;
    c.start = static_cast<int32_t>(startDeg * kAngleUnit);
    c.end = static_cast<int32_t>(endDeg * kAngleUnit);
    c.tilt = static_cast<int32_t>(tiltDeg * kAngleUnit);
    c.line_kind = kind;
    c.colour = 1;
    return c;
}

inline JW_PTDT Point(float x, float y, uint8_t layer = 0, uint8_t colour = 3) {
    JW_PTDT p{};
    p.x = x;
    p.y = y;
    p.layer = layer;
    p.colour = colour;
    return p;
}

// The record holds only the base line and the kind. The characters come from `JwcFile::strings`,
// matched by position: the first word takes the first string.
inline JW_WORD Word(float x1, float y1, float x2, float y2, uint8_t kind, bool vertical = false) {
    JW_WORD w{};
    w.x1 = x1;
    w.y1 = y1;
    w.x2 = x2;
    w.y2 = y2;
    w.kind = kind;
    w.direction = vertical ? kVerticalText : 0;
    return w;
}

// A JWC drawing as the tables lay it out.
struct JwcFile {
    std::string ident = kFloatIdent;
    bool floatScales = true;
    std::string counts;  // the count block's text; empty: from the records
    int paperCode = 1;
    int unitWidth = 518;
    // One scale for each layer group, 100 standing for 1:100. With `floatScales` off they are
    // written as two-byte integers, so a fraction would be lost.
    double scales[kLayerGroups] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int16_t widths[kTextKinds] = {};
    int16_t heights[kTextKinds] = {};
    int16_t spacings[kTextKinds] = {};
    std::vector<JW_LINE> lines;
    std::vector<JW_CIRL> circles;
    std::vector<JW_WORD> words;
    std::vector<std::string> strings;
    std::vector<JW_PTDT> points;
    std::vector<std::string> layerNames;  // slot k; up to 8 bytes each

    std::string CountText() const {
        // A given text is used as it stands, even if it disagrees with the records; `paperCode`
        // and `unitWidth` then have no effect.
        if (!counts.empty()) return counts;
        char text[kBlockBytes];
        // Counted from 1, fields 1 to 4 are the numbers of lines, circles, words and points, field
        // 12 is the paper code and field 31 the unit width. Adding or dropping a field here moves
        // the later ones away from where the reader looks.
        std::snprintf(text, sizeof text,
                      "%zu,%zu,%zu,%zu,0,10,2,1,1,100,4,%d,2,1,0,0,1,1,2018,0,1,2,3,4,5,6,1,1,0,0,%d,0",
                      lines.size(), circles.size(), words.size(), points.size(), paperCode, unitWidth);
        return text;
    }

    // The order of the sections is the file format: nothing in the file gives their offsets, so
    // the reader finds each one from the sizes and counts before it.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b;
        AppendBlock(&b, ident, '\0');
        AppendBlock(&b, CountText());
        AppendBlock(&b, "0.0,1.0");
        AppendBlock(&b, "0000:0000,0000:0000");
        b.resize(b.size() + kReservedBytes, 0);
        for (int k = 0; k < kTextKinds; ++k) Append(&b, int16_t{1});
        for (int16_t v : widths) Append(&b, v);
        for (int16_t v : heights) Append(&b, v);
        for (int16_t v : spacings) Append(&b, v);
        for (double s : scales) {
            // Sixteen scales take 64 bytes as floats but 32 as integers, which shifts everything
            // behind them. `ident` must name the same form as `floatScales`, or the records are
            // read from the wrong place.
            if (floatScales)
                Append(&b, static_cast<float>(s));
            else
                Append(&b, static_cast<int16_t>(s));
        }
        // Filled with 1, not 0, so a reader that starts on the records too early gets non-zero
        // values instead of harmless-looking empty ones.
        b.resize(b.size() + kScaleReservedBytes, 1);
        for (const JW_LINE& l : lines) Append(&b, l);
        for (const JW_CIRL& c : circles) Append(&b, c);
        for (const JW_WORD& w : words) Append(&b, w);
        // Strings have no length field, only a closing zero. The points behind them can be found
        // only by walking over all the strings.
        for (const std::string& s : strings) {
            b.insert(b.end(), s.begin(), s.end());
            b.push_back(0);
        }
        for (const JW_PTDT& p : points) Append(&b, p);
        AppendTrailer(&b, layerNames);
        return b;
    }

    // Writes all kLayers slots whatever the number of names: missing names become zero slots,
    // names past the last slot are ignored. A name that fills its slot has no closing zero.
    // Static, so that symbols can end with the same trailer.
    static void AppendTrailer(std::vector<uint8_t>* b, const std::vector<std::string>& names) {
        for (int k = 0; k < kLayers; ++k) {
            char slot[kLayerNameBytes] = {};
            if (k < static_cast<int>(names.size()))
                std::memcpy(slot, names[k].data(), std::min(names[k].size(), kLayerNameBytes));
            b->insert(b->end(), slot, slot + sizeof slot);
        }
        b->resize(b->size() + kGroupNamesBytes, 0);
    }

    // Returns the path so that the call can stand inside `ReadFile(...)`. The ending given in
    // `name` matters, since it chooses the reader.
    std::string Save(const std::string& name) const {
        const std::string path = PathOf(name);
        SaveBytes(path, Bytes());
        return path;
    }
};

// A JWK symbol.
struct JwkFile {
    std::string ident = "jw_cad(c)sym";
    std::string counts;
    std::vector<JW_LINE> lines;
    std::vector<JW_CIRL> circles;
    std::vector<JW_PTDT> points;

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b;
        // A symbol has only two blocks before its records: no scales, text sizes, words or
        // strings. One line alone gives the count text "1,0,0,".
        AppendBlock(&b, ident, '\0');
        AppendBlock(&b, counts.empty() ? std::to_string(lines.size()) + "," + std::to_string(circles.size()) + "," +
                                             std::to_string(points.size()) + ","
                                       : counts);
        for (const JW_LINE& l : lines) Append(&b, l);
        for (const JW_CIRL& c : circles) Append(&b, c);
        for (const JW_PTDT& p : points) Append(&b, p);
        JwcFile::AppendTrailer(&b, {});
        return b;
    }
    std::string Save(const std::string& name) const {
        const std::string path = PathOf(name);
        SaveBytes(path, Bytes());
        return path;
    }
};

// The native drawing a reading wrote, taken apart.
struct Native {
    char tag[kTagAreaBytes];
    TABLE_HEAD head;
    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;
    std::vector<FONT_REC> fonts;
    LAYSET_HEAD sets;
    std::vector<LAYSET_REC> pages;
    int32_t counts[5];
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> words;
    size_t tail = 0;  // bytes behind the figures
    bool tailZero = true;

    // Reads front to back with one running offset. Each table's count must be read before the
    // table itself, so the order of the calls below cannot be changed.
    static Native Of(const std::string& path) {
        const std::vector<uint8_t> b = LoadBytes(path);
        Native n{};
        size_t at = 0;
        auto take = [&](void* out, size_t count) {
            // A file that is too short fails the test here but does not stop it: the destination
            // keeps its zeros and the offset stays where it was.
            EXPECT_LE(at + count, b.size());
            if (count == 0 || at + count > b.size()) return;
            std::memcpy(out, b.data() + at, count);
            at += count;
        };
        auto records = [&](auto* v, size_t count) {
            v->resize(count);
            take(v->data(), count * sizeof(typename std::decay_t<decltype(*v)>::value_type));
        };
        take(n.tag, sizeof n.tag);
        take(&n.head, sizeof n.head);
        records(&n.groups, n.head.groups);
        records(&n.layers, n.head.layers);
        // The line kind and line width areas are stepped over, not kept.
        at += kLineKindAreaBytes + kLineWidthBytes;
        records(&n.fonts, n.head.fonts);
        take(&n.sets, sizeof n.sets);
        records(&n.pages, n.sets.count);
        take(n.counts, sizeof n.counts);
        records(&n.points, n.counts[0]);
        records(&n.lines, n.counts[1]);
        records(&n.circles, n.counts[2]);
        records(&n.ellipses, n.counts[3]);
        records(&n.words, n.counts[4]);
        // The skip above moves `at` without a check, so it can pass the end of a short file; the
        // `min` keeps the subtraction from wrapping round.
        n.tail = b.size() - std::min(at, b.size());
        // Stays true when there is no tail at all, so a test should check `tail` along with it.
        for (size_t i = at; i < b.size(); ++i) n.tailZero = n.tailZero && b[i] == 0;
        return n;
    }
};

// The converter's protected parts.
class TestPort : public CJwcPort {
public:
    using CJwcPort::b_tbl;
    using CJwcPort::GetJwcColor;
    using CJwcPort::GetJwcLkind;
    using CJwcPort::GetZemColor;
    using CJwcPort::GetZemLkind;
    using CJwcPort::SetWordTable;
    using CJwcPort::word_h;
    using CJwcPort::word_s;
    using CJwcPort::word_w;
};

// Rounded to 13 decimals, which is off by less than 1e-14 and so far below the tolerances of the
// angle checks.
constexpr double kPi = 3.1415926535898;
constexpr double kDeg = kPi / 180;

}  // namespace jwc_test
