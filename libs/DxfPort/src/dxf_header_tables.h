// The text form of the DXF files the system writes, and their first two
// sections: HEADER (the paper centred on the origin) and TABLES (line
// types, text styles, layers).
//
// Output goes through CDxfOut, which assembles pieces in a fixed buffer
// and hands each full piece to a write function, so no piece is ever
// larger than the buffer whatever the drawing holds. Layer and block
// names go through CDxfNames, which the ENTITIES and BLOCKS writers use
// too, so that an entity names its layer exactly as the LAYER table does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "records/drawing_state.h"

namespace dxfport {

// Bytes of one piece of output: the size of the converter's text buffer.
constexpr size_t kDxfPieceBytes = 100000;

// The most group and layer records a native drawing can hold; a table
// claiming more is read only this far.
constexpr int kDxfTableLimit = 1024;

// Assembles output in `buffer` (capacity bytes) and passes each piece to
// `write`, which answers false for a failed write. After a failure every
// later call does nothing and answers false, so a caller may check once at
// the end; `ok()` says whether everything so far was written.
class CDxfOut {
public:
    using WriteFn = std::function<bool(const char* data, size_t size)>;

    CDxfOut(char* buffer, size_t capacity, WriteFn write);

    // Appends text; writes the pending piece first when the text would not
    // fit, and a text longer than the whole buffer in buffer-sized pieces.
    bool Put(std::string_view text);
    // Appends one line, ended by "\r\n".
    bool Line(std::string_view text);
    // Appends a group: its code line and its value line.
    bool Group(std::string_view code, std::string_view value);
    // Writes what is pending (nothing when the buffer is empty).
    bool Flush();

    bool ok() const { return ok_; }
    size_t pending() const { return used_; }

private:
    char* buffer_;
    size_t capacity_;
    size_t used_ = 0;
    WriteFn write_;
    bool ok_ = true;
};

// A name with the characters a DXF table name may not hold (<>/\":;?*|=
// and control bytes) each made "_". CP932 characters are kept whole: a
// trail byte 0x5C or 0x7C is part of its character, not a backslash or a
// bar. An empty name becomes "_".
std::string DxfValidName(std::string_view raw);

// The names of one table (layers, or blocks) as written: each made valid
// and, when an earlier name of the same table already took it (ASCII case
// aside, as DXF readers match names), given "_2", "_3"... until it is new.
class CDxfNames {
public:
    std::string Make(std::string_view raw);
    bool Taken(std::string_view name) const;

private:
    std::unordered_set<std::string> taken_;  // folded to ASCII upper case
};

// The written name of every layer of the table, by layer index: "0" for
// layer 0, the stored name for the others or the index when it is empty,
// all made valid and unique in that order.
std::vector<std::string> DxfLayerNames(const _TABLE& tbl);

// Line types an entity can name, as bits of the set passed to
// DxfWriteTables. The first four always have their entry; the others get
// one when some entity names them.
enum DxfLineType : uint32_t {
    kDxfContinuous = 1u << 0,
    kDxfDot = 1u << 1,
    kDxfDashDot = 1u << 2,
    kDxfDivide = 1u << 3,
    kDxfHidden = 1u << 4,
    kDxfPhantom = 1u << 5,
};

// Called where a long step lets the program pump its messages.
using DxfPump = std::function<void()>;

// The HEADER section, written as one piece. 1 when written, 0 when a
// write failed.
int DxfWriteHeader(CDxfOut& out, const _TABLE& tbl, const DxfPump& pump = {});

// The TABLES section: line types and styles as one piece, then the layers
// (in more pieces when they do not fit one), named by `layerNames` (from
// DxfLayerNames of the drawing table). 1 when written, 0 when a write failed.
int DxfWriteTables(CDxfOut& out, uint32_t lineTypesUsed,
                   const std::vector<std::string>& layerNames, const DxfPump& pump = {});

}  // namespace dxfport
