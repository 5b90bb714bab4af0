/*
 * Turns the drawing table into DXF text, as pairs of a code line and a value line collected in a
 * caller's buffer and handed on in pieces. The section writers ignore the result of each group,
 * because the first failed write sticks in the output object and shows in their closing flush.
 * Layer names are made once, in index order, and passed in to the tables writer, so the same list
 * can serve whoever else names a layer. The extent in the header comes from the paper size and one
 * group's scales, not from the figures drawn.
 */
#include "dxf_header_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/sjis.h"

namespace dxfport {

// ------------------------------------------------------------------ CDxfOut

CDxfOut::CDxfOut(char* buffer, size_t capacity, WriteFn write)
    : buffer_(buffer), capacity_(capacity), write_(std::move(write)) {
    // A zero capacity has to be refused here: Put would find the buffer full, Flush would succeed
    // with nothing pending, and the loop would never advance. The test reads write_, since the
    // parameter has been moved from.
    if (buffer_ == nullptr || capacity_ == 0 || !write_) ok_ = false;
}

bool CDxfOut::Flush() {
    if (!ok_) return false;
    if (used_ == 0) return true;
    ok_ = write_(buffer_, used_);
    // The piece is dropped even when the write failed. It is not retried, because ok_ now blocks
    // every later call.
    used_ = 0;
    return ok_;
}

// True means the text was accepted, not that it was written: its last part may still be pending,
// so a caller must end with Flush to learn the outcome. With capacity 10 and 7 bytes pending, a
// text of 5 flushes the 7 and starts a new piece, while a text of 25 fills the 3 bytes left and
// goes on as 10, 10 and 2.
bool CDxfOut::Put(std::string_view text) {
    if (!ok_) return false;
    while (!text.empty()) {
        if (used_ == capacity_ && !Flush()) return false;
        // A text that fits the room left goes in whole; one that does not
        // waits for the next piece, unless it is larger than any piece.
        if (text.size() > capacity_ - used_ && text.size() <= capacity_) {
            if (!Flush()) return false;
        }
        // At least 1, since a full buffer was flushed above, so each pass shortens the text.
        const size_t n = std::min(text.size(), capacity_ - used_);
        std::memcpy(buffer_ + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
    return true;
}

bool CDxfOut::Line(std::string_view text) {
    // Kept together so that a piece never ends between a line and its end.
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text).append("\r\n");
    return Put(line);
}

bool CDxfOut::Group(std::string_view code, std::string_view value) {
    std::string group;
    group.reserve(code.size() + value.size() + 4);
    group.append(code).append("\r\n").append(value).append("\r\n");
    // One Put for both lines, so a group that fits the buffer is never split between its code and
    // its value.
    return Put(group);
}

// ------------------------------------------------------------------- names

namespace {

bool IsForbiddenNameByte(unsigned char c) {
    // This test must come before strchr, which would match a zero byte with the terminator of its
    // list.
    if (c < 0x20 || c == 0x7F) return true;
    return std::strchr("<>/\\\":;?*|=", c) != nullptr;
}

std::string FoldCase(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (std::string_view ch : SjisChars(name)) {
        // Only single-byte characters are folded. The trail byte of a CP932 pair can lie in the
        // range a to z, and changing it would make two different characters compare equal.
        if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') {
            folded.push_back(static_cast<char>(ch[0] - 'a' + 'A'));
        } else {
            folded.append(ch);
        }
    }
    return folded;
}

}  // namespace

std::string DxfValidName(std::string_view raw) {
    std::string name;
    name.reserve(raw.size());
    for (std::string_view ch : SjisChars(raw)) {
        if (ch.size() == 1 && IsForbiddenNameByte(static_cast<unsigned char>(ch[0]))) {
            name.push_back('_');
        } else {
            name.append(ch);
        }
    }
    if (name.empty()) name = "_";
    return name;
}

bool CDxfNames::Taken(std::string_view name) const {
    return taken_.count(FoldCase(name)) != 0;
}

std::string CDxfNames::Make(std::string_view raw) {
    const std::string base = DxfValidName(raw);
    std::string name = base;
    // The suffix goes on the whole base and is itself checked: after "Wall", "WALL" becomes
    // "WALL_2", and a later "wall_2" becomes "wall_2_2". The outcome depends on the order of
    // calls.
    for (int n = 2; Taken(name); ++n) name = base + "_" + std::to_string(n);
    // The folded form is stored for comparison, while the caller gets the name in its own case.
    taken_.insert(FoldCase(name));
    return name;
}

std::vector<std::string> DxfLayerNames(const _TABLE& tbl) {
    int count = tbl.head.layers;
    if (count < 0) count = 0;
    if (count > kDxfTableLimit) count = kDxfTableLimit;
    CDxfNames names;
    std::vector<std::string> written;
    written.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string raw;
        if (i != 0 && tbl.layer != nullptr) {
            const char* stored = tbl.layer[i].name;
            // The stored name may fill its array without a terminator, so the length is bounded by
            // the array size.
            raw.assign(stored, strnlen(stored, sizeof(tbl.layer[i].name)));
        }
        if (i == 0) {
            // Being first, layer 0 gets "0" unchanged; a later layer stored as "0" becomes "0_2".
            // Likewise an unnamed layer 5 becomes "5", or "5_2" when an earlier layer holds that
            // name.
            raw = "0";
        } else if (raw.empty()) {
            raw = std::to_string(i);
        }
        written.push_back(names.Make(raw));
    }
    return written;
}

// ------------------------------------------------------------------ HEADER

namespace {

std::string Fixed(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    return text;
}

// `name` must be in upper case, as only the stored side is folded. The lengths must agree, so "a3"
// matches "A3" but "A3 " does not.
bool SamePaper(const char* stored, size_t size, const char* name) {
    const size_t len = strnlen(stored, size);
    if (len != std::strlen(name)) return false;
    for (size_t i = 0; i < len; ++i) {
        char c = stored[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return true;
}

// The drawing's extent in the units of the group with the largest x scale:
// the paper divided by that group's scales, or 841 by 594 for a paper
// without a size.
void PaperExtent(const _TABLE& tbl, float* width, float* height) {
    struct Paper {
        const char* name;
        double width, height;
    };
    static const Paper kPapers[] = {{"A1", 841, 594}, {"A2", 594, 420}, {"A3", 420, 297},
                                    {"A4", 297, 210}, {"B5", 257, 182}, {"B4", 364, 257}};
    *width = 841;
    *height = 594;

    double scaleX = 1, scaleY = 1;
    int groups = tbl.head.groups;
    if (groups > kDxfTableLimit) groups = kDxfTableLimit;
    if (groups > 0 && tbl.group != nullptr) {
        int best = 0;
        double largest = tbl.group[0].scale_x;
        // The strict comparison keeps the first of equal scales. Both scales are then taken from
        // that one group, even if another has a larger y scale.
        for (int i = 1; i < groups; ++i) {
            const double s = tbl.group[i].scale_x;
            if (s > largest) {
                largest = s;
                best = i;
            }
        }
        scaleX = tbl.group[best].scale_x;
        scaleY = tbl.group[best].scale_y;
    }

    const DRAW_HEADER& drawing = tbl.head.drawing;
    for (const Paper& paper : kPapers) {
        if (!SamePaper(drawing.paper, sizeof drawing.paper, paper.name)) continue;
        const bool portrait = drawing.orientation == kPortrait;
        // For landscape A3 and groups scaled 0.01 and 0.02, the second is used: 420 / 0.02 = 21000
        // wide and 297 / 0.02 = 14850 high. Any orientation other than kPortrait counts as
        // landscape.
        const double w = (portrait ? paper.height : paper.width) / scaleX;
        const double h = (portrait ? paper.width : paper.height) / scaleY;
        // A damaged scale (0, NaN) would print "inf" or "nan" into the
        // header; the unsized paper is the sounder extent then.
        if (std::isfinite(w) && std::isfinite(h) && std::fabs(w) < 1e30 && std::fabs(h) < 1e30) {
            *width = static_cast<float>(w);
            *height = static_cast<float>(h);
        }
        break;
    }
}

}  // namespace

int DxfWriteHeader(CDxfOut& out, const _TABLE& tbl, const DxfPump& pump) {
    if (pump) pump();
    float width = 0, height = 0;
    PaperExtent(tbl, &width, &height);
    // Halving puts the origin at the centre: a width of 841 gives -420.500000 and 420.500000.
    const std::string minX = Fixed(-width / 2), minY = Fixed(-height / 2);
    const std::string maxX = Fixed(width / 2), maxY = Fixed(height / 2);

    out.Group(" 0", "SECTION");
    out.Group(" 2", "HEADER");
    out.Group("999", "dxfout by KORVO(version 5.0)");
    // The version and the code page come first: the texts are CP932 bytes,
    // and a peer without the code page would have to guess their encoding.
    out.Group(" 9", "$ACADVER");
    out.Group(" 1", "AC1009");
    out.Group(" 9", "$DWGCODEPAGE");
    out.Group(" 3", "ANSI_932");
    out.Group(" 9", "$INSBASE");
    out.Group(" 10", "0");
    out.Group(" 20", "0");
    // The entries refer to the four strings above, which must outlive this array.
    const struct {
        const char* name;
        const std::string& x;
        const std::string& y;
    } corners[] = {{"$EXTMIN", minX, minY},
                   {"$EXTMAX", maxX, maxY},
                   {"$LIMMIN", minX, minY},
                   {"$LIMMAX", maxX, maxY}};
    for (const auto& corner : corners) {
        out.Group(" 9", corner.name);
        out.Group(" 10", corner.x);
        out.Group(" 20", corner.y);
    }
    out.Group(" 9", "$GRIDMODE");
    out.Group(" 70", "0");
    out.Group(" 9", "$GRIDUNIT");
    out.Group(" 10", "0");
    out.Group(" 20", "0");
    out.Group(" 9", "$ORTHOMODE");
    out.Group(" 70", "1");
    out.Group(" 9", "$OSMODE");
    out.Group(" 70", "0");
    out.Group(" 9", "$ATTMODE");
    out.Group(" 70", "1");
    out.Group(" 9", "$TEXTSIZE");
    out.Group(" 40", "10");
    out.Group(" 0", "ENDSEC");
    return out.Flush() ? 1 : 0;
}

// ------------------------------------------------------------------ TABLES

namespace {

struct LineTypeEntry {
    uint32_t bit;
    const char* name;
    const char* description;
    const char* total;
    // Positive is a dash, negative a gap and 0 a dot. `total` must equal the sum of their absolute
    // values, as 10 + 1 + 0 + 1 = 12 for DASHDOT.
    std::vector<const char*> elements;
};

const std::vector<LineTypeEntry>& LineTypes() {
    // The first four always stand in the table; the last two only when an
    // entity names them, in the same scale of dash, gap and dot.
    static const std::vector<LineTypeEntry> kTypes = {
        {kDxfContinuous, "CONTINUOUS", "実線", "0", {}},
        {kDxfDot, "DOT", "点線", "1", {"0", "-1"}},
        {kDxfDashDot, "DASHDOT", "一点鎖線", "12", {"10", "-1", "0", "-1"}},
        {kDxfDivide, "DIVIDE", "二点鎖線", "13", {"10", "-1", "0", "-1", "0", "-1"}},
        {kDxfHidden, "HIDDEN", "破線", "4", {"3", "-1"}},
        {kDxfPhantom, "PHANTOM", "三点鎖線", "14", {"10", "-1", "0", "-1", "0", "-1", "0", "-1"}},
    };
    return kTypes;
}

constexpr uint32_t kAlwaysWritten = kDxfContinuous | kDxfDot | kDxfDashDot | kDxfDivide;

}  // namespace

int DxfWriteTables(CDxfOut& out, uint32_t lineTypesUsed,
                   const std::vector<std::string>& layerNames, const DxfPump& pump) {
    if (pump) pump();
    // The set must be complete before this call, since the table is written here once. With only
    // kDxfHidden passed, five entries result: the four fixed ones and HIDDEN.
    const uint32_t written = lineTypesUsed | kAlwaysWritten;
    // The count precedes the entries in the output, so it needs its own pass with the same test.
    // Bits without an entry in the list are not counted.
    int ltypes = 0;
    for (const LineTypeEntry& type : LineTypes()) {
        if (written & type.bit) ++ltypes;
    }

    out.Group(" 0", "SECTION");
    out.Group(" 2", "TABLES");
    out.Group(" 0", "TABLE");
    out.Group(" 2", "LTYPE");
    out.Group(" 70", std::to_string(ltypes));
    for (const LineTypeEntry& type : LineTypes()) {
        if (!(written & type.bit)) continue;
        out.Group(" 0", "LTYPE");
        out.Group(" 2", type.name);
        out.Group(" 70", "64");
        out.Group(" 3", type.description);
        out.Group(" 72", "65");
        out.Group(" 73", std::to_string(type.elements.size()));
        out.Group(" 40", type.total);
        for (const char* element : type.elements) out.Group(" 49", element);
    }
    out.Group(" 0", "ENDTAB");

    out.Group(" 0", "TABLE");
    out.Group(" 2", "STYLE");
    // Must agree with the number of rows in kStyles.
    out.Group("70", "  2");
    static const char* const kStyles[][2] = {{"bigfont", " 64"}, {"TATEGAKI", " 68"}};
    for (const auto& style : kStyles) {
        out.Group(" 0", "STYLE");
        out.Group(" 2", style[0]);
        out.Group("70", style[1]);
        out.Group("40", "0.0");
        out.Group("41", "1.0");
        out.Group("50", "0.0");
        out.Group("71", " 0");
        out.Group("42", "1.0");
        out.Group(" 3", "txt");
        out.Group(" 4", "bigfont");
    }
    out.Group(" 0", "ENDTAB");
    // Ends the first piece, so that the layers start with an empty buffer.
    if (!out.Flush()) return 0;

    out.Group(" 0", "TABLE");
    out.Group(" 2", "LAYER");
    out.Group(" 70", "  " + std::to_string(layerNames.size()));
    for (const std::string& name : layerNames) {
        if (pump) pump();
        out.Group(" 0", "LAYER");
        out.Group(" 2", name);
        out.Group(" 70", "  0");
        // Every layer gets the same flags, colour and line type; only the name comes from the
        // drawing. CONTINUOUS is among the types that are always written, so the reference below
        // resolves.
        out.Group(" 62", "  7");
        out.Group(" 6", "CONTINUOUS");
    }
    out.Group(" 0", "ENDTAB");
    out.Group(" 0", "ENDSEC");
    return out.Flush() ? 1 : 0;
}

}  // namespace dxfport
