// CJwcPort: moves drawings between the native format and the JWC drawing
// and JWK symbol files of the jw_cad program.
//
// ReadFile converts a JWC or JWK file into a native 5.0 drawing file at a
// path of the caller's; it never touches the live drawing. WriteFile writes
// the live drawing (the single-figure store and every element list but the
// bitmaps) as a JWC file, exploded into lines, circles, texts and points.
//
// Each converter object owns its drawing table copy (room for 1,024 groups,
// layers, fonts and pens), so objects made and destroyed elsewhere never
// free or change it. Both files are written whole or not at all: a failed
// conversion or write leaves an existing target as it was.
//
// The JWC and JWK input is untrusted: counts, offsets and sizes are checked
// against the file before anything is converted, every division is guarded,
// and a damaged file is refused (ReadFile answers 0, LastReadError says
// why).
#pragma once

#include <cstdint>
#include <memory>

#include "JwcPort/jwc_records.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "records/text_item.h"
#include "singleset/singleset.h"
#include "zeminfo/table_copy.h"

class CJwcPort : public CSingleList {
public:
    CJwcPort();
    ~CJwcPort();
    CJwcPort(const CJwcPort&) = delete;
    CJwcPort& operator=(const CJwcPort&) = delete;

    // Records a table copy holds of each kind.
    static constexpr int kTableCapacity = CTableCopy::kCapacity;

    // Converts the JWC (".jwc") or JWK (".jwk") file `source`, by its
    // ending without regard to case, into a native 5.0 drawing at `target`.
    // 1 when `target` has been written; 0 when `source` is missing, has
    // another ending, is damaged, or `target` cannot be written.
    int ReadFile(const char* source, const char* target);

    // Writes the live drawing as a JWC file at `target`. 1 when written;
    // 0 when the drawing table does not fit the port's copy or the file
    // cannot be written (an existing file then stays as it was).
    int WriteFile(const char* target);

    enum ReadError {
        kReadOk = 0,
        kReadNoSource,      // missing, unreadable, or neither ".jwc" nor ".jwk"
        kReadNotJwc,        // the identification is not that of the kind
        kReadBadCounts,     // counts missing, negative, or beyond the file
        kReadBadHeader,     // no usable paper width or scale
        kReadBadRecord,     // a record with values that cannot be converted
        kReadTargetFailed,  // the native file could not be written
    };
    ReadError LastReadError() const { return read_error_; }

    // Record counts of the last file read or written; -1 before the count
    // block of a reading has been scanned.
    int no_ptdt = -1;
    int no_line = -1;
    int no_cirl = -1;
    int no_daen = -1;
    int no_word = -1;

protected:
    // Colour and line-kind maps between the two numberings.
    unsigned long GetZemColor(int jwcColour) const;
    int GetJwcColor(unsigned long colour) const;
    int GetZemLkind(int jwcKind) const;
    int GetJwcLkind(int kind) const;

    // The writer's converters: 1 with the record filled; 0, with the record
    // zero, when the figure gives no record (negative layer, a group the
    // table does not hold or whose scale cannot be divided by).
    int ZemToJwcLine(const LINE* line, jwc::JW_LINE* out);
    int ZemToJwcCircle(const CIRL* circle, jwc::JW_CIRL* out);
    int ZemToJwcEllipse(const DAEN* ellipse, jwc::JW_CIRL* out);
    int ZemToJwcWord(const S_WORD* text, jwc::JW_WORD* out);
    int ZemToJwcPoint(const PTDT* point, jwc::JW_PTDT* out);
    // Enters a text's sizes into the text-size table; 1 when listed or
    // added, 0 when the table holds ten kinds already.
    int SetWordTable(const S_WORD* text);

    // The port's drawing table.
    _TABLE* b_tbl = nullptr;

    // The writer's text-size table: next free index, string offset, and the
    // heights, widths and spacings of the kinds (entry 0 stays 0).
    int no_word_w = 1;
    int no_word_s = 1;
    int no_word_h = 1;
    int word_pos = 0;
    int16_t word_h[jwc::kTextKinds] = {};
    int16_t word_w[jwc::kTextKinds] = {};
    int16_t word_s[jwc::kTextKinds] = {};
    int16_t word_attr[jwc::kTextKinds] = {};

private:
    class Reader;
    class Writer;
    friend class Reader;
    friend class Writer;

    int AllocLocalMemory();
    int ReleaseLocalMemory();

    // Copies `table` into the port's table; 0 with the port's table as it
    // was when a count is negative or above kTableCapacity, or records are
    // missing.
    int CopyTable(const _TABLE* table);

    // The group of a figure for the writer's conversion; null when the
    // table does not hold it or its scales cannot be divided by.
    const GROUP_REC* UsableGroup(int group) const;
    // The text sizes of the size table, in tenths of a paper millimetre.
    struct TextSizes {
        int16_t width;
        int16_t height;
        int16_t spacing;
    };
    TextSizes WordSizes(const S_WORD& text, const GROUP_REC& group) const;
    template <typename Record>
    void PutAttributes(const H_FIG& header, Record* out) const;

    std::unique_ptr<CTableCopy> store_;
    ReadError read_error_ = kReadOk;
};
