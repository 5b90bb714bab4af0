// Shared by the sources of the native file header: a bounded reader over a
// CFile, the staged copy of a drawing table that a header read fills before
// anything live changes, and the hand-over files of TEMP. Not part of the
// public API.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace zeminfo_header {

using HeaderError = CZemInfo::HeaderError;

void SetLastError(HeaderError error);

// The landscape or portrait size of a standard paper; false for other names.
bool StandardPaperSize(const char* name, int orientation, int* width, int* height);

// Reads a header from a file that may be short or damaged: every read and
// skip stays within the file's length, and the first failure sticks (every
// later call fails too), so a sequence of reads can be chained with &&.
class HeaderFile {
public:
    explicit HeaderFile(CFile* file);

    bool SeekTo(uint64_t offset);
    bool Read(void* buffer, uint64_t bytes);
    bool Skip(uint64_t bytes);
    bool ReadInt32(int32_t* value);
    // A count: negative values are taken as 0.
    bool ReadCount(int32_t* count);

    template <typename Record>
    bool ReadRecord(Record* record) {
        return Read(record, sizeof(Record));
    }

    uint64_t Position() const { return position_; }
    uint64_t Remaining() const { return length_ - position_; }
    bool Failed() const { return error_ != CZemInfo::kHeaderOk; }
    HeaderError Error() const { return error_; }
    bool Fail(HeaderError error);

private:
    CFile* file_;
    uint64_t length_ = 0;
    uint64_t position_ = 0;
    HeaderError error_ = CZemInfo::kHeaderOk;
};

// A drawing table's contents, copied out so that a header can be read into
// it and refused without a trace. The record vectors hold every record the
// table has room for, so that records beyond a count keep what they held.
class TableImage {
public:
    // The image of `table`; `live` when it is CZemInfo::_tbl, whose tables
    // grow, else a table of kForeignTableRecords records per table.
    TableImage(const _TABLE* table, bool live);

    // Sets a count (negative as 0), making room for its records; false
    // (kHeaderTooLarge) when the table cannot take that many.
    bool SetGroupCount(int count);
    bool SetLayerCount(int count);
    bool SetFontCount(int count);
    bool SetPenCount(int count);

    // Every group's scales and display rates 1.0, then groups 0..9 the old
    // file's scales (a scale that is not a positive number reads as 1.0).
    void TakeOldGroupScales(const double (&scale)[kOldGroupCount]);

    // Makes room in the live table for what the image holds; false
    // (kHeaderNoMemory) when the tables cannot grow. Nothing visible changes.
    bool Reserve(_TABLE* table) const;
    // Stores the image into the table reserved for it, keeping the table's
    // live window id.
    void Store(_TABLE* table) const;

    bool live;
    TABLE_HEAD head;
    std::vector<GROUP_REC> group;
    std::vector<LAYER_REC> layer;
    std::vector<FONT_REC> font;
    std::vector<SXFPEN_REC> pen;
    LKIND_REC lkind[kLineKindCount];
    double line_width[kLineWidthCount];
    std::vector<double> x_rate;  // live table only
    std::vector<double> y_rate;

private:
    int Limit() const;
};

// Loads DATA\init_param.dat into the image: counts, drawing header, groups,
// layers, line kinds, line widths, fonts and pens. A file that is missing,
// short or holds counts the image cannot take leaves the image as it was.
void LoadInitParam(TableImage* image);

// The contents of TEMP\LAY_PAGE.DAT and TEMP\T_PENSPEC.DAT that a header
// read hands over; a file is written only when the header gave it.
struct HandOver {
    bool has_layer_sets = false;
    std::vector<uint8_t> layer_sets;
    bool has_pens = false;
    std::vector<uint8_t> pens;

    void SetLayerSets(const LAYSET_HEAD& head, const std::vector<LAYSET_REC>& records);
    void SetPens(const std::vector<SXFPEN_REC>& records, int count);
};

// Writes the hand-over files; false when one of them cannot be written.
bool WriteHandOver(const HandOver& files);

// Where the single figures of a 2.0 to 3.52 file end, from the counts at
// the start of the file; the file is left at that offset.
bool SeekBehindOldFigures(HeaderFile* file, ZemVersion version);

}  // namespace zeminfo_header
