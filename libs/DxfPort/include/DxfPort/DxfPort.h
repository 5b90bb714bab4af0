// CDxfPort: moves drawings between the native format and ASCII DXF files.
//
// ReadFile converts a DXF file into a native drawing file; WriteFile writes
// the live drawing, or a saved native drawing file, as a DXF file. The
// object carries nothing from one operation to the next but its own
// drawing table copy: each operation opens, uses and closes its files and
// its progress window within the call.
//
// Each converter object owns its drawing table copy (room for 1,024 groups,
// layers, fonts and pens), made with the object and freed with it, so a
// converter destroyed elsewhere never frees the table another still uses.
// The output text buffer b_dxf and the native-file reader and writer zem are
// shared by every converter of the process, so only one conversion runs at
// a time: a second one asked for while one runs (a drop, a companion's
// request arriving through the message pump) is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file.h"
#include "records/blocks.h"
#include "records/drawing_state.h"
#include "singleset/singleset.h"
#include "zeminfo/table_copy.h"

class CZemFile;

class CDxfPort : public CSingleList {
public:
    CDxfPort();
    ~CDxfPort();
    CDxfPort(const CDxfPort&) = delete;
    CDxfPort& operator=(const CDxfPort&) = delete;

    // Records the table copy holds of each kind.
    static constexpr int kTableCapacity = CTableCopy::kCapacity;
    // Bytes of the shared text buffer.
    static constexpr int kTextBufferBytes = 100000;
    // File objects of a converter: the reader's spools use the first seven,
    // the block expansion's work files the first eleven.
    static constexpr int kFileCount = 15;

    // The four file operations answer 1 when done, 0 when refused.
    // Converts the DXF file `dxfPath` into the native drawing `zemPath`.
    int ReadFile(const char* dxfPath, const char* zemPath);
    int ReadFile(const char* dxfPath);
    // Writes the live drawing as the DXF file `dxfPath`.
    int WriteFile(const char* dxfPath);
    // Writes the saved native drawing `zemPath` as the DXF file `dxfPath`.
    int WriteFile(const char* zemPath, const char* dxfPath);

    // Bytes of the DXF file ReadFile holds at a time while it walks it (an
    // entity, a polyline or a line longer than that is held whole); the
    // tests make it small to put every kind of record across its edge.
    static constexpr size_t kReadWindowBytes = size_t{1} << 20;
    static size_t readWindowBytes;

    // True while a conversion of any converter of the process runs.
    static bool Converting();

    // Why the last operation of this converter answered 0 (CP932, as the
    // user was told it); empty after a success and after a cancel.
    const std::string& Reason() const { return reason_; }

    // What the last WriteFile left out of the DXF file: ellipses and
    // elliptic arcs, images, and figures holding a value that is no finite
    // number.
    struct LeftOut {
        int ellipses = 0;
        int images = 0;
        int unwritable = 0;
    };
    const LeftOut& LeftOutOfLastWrite() const { return left_out_; }

    // The shared native-file reader and writer: made by the first converter
    // of the process and kept until its end.
    static CZemFile* zem;
    // The shared buffer the writers assemble output in and the reader reads
    // its chunks into.
    static char b_dxf[kTextBufferBytes];

    // This converter's drawing table copy.
    _TABLE* b_tbl = nullptr;

    // Marks the one conversion of the process for its lifetime. A
    // conversion asked for while another runs gets an object that holds
    // nothing (Held() false): the operation then answers 0 and touches none
    // of the shared state.
    class Conversion {
    public:
        Conversion();
        ~Conversion();
        Conversion(const Conversion&) = delete;
        Conversion& operator=(const Conversion&) = delete;
        bool Held() const { return held_; }

    private:
        bool held_ = false;
    };

protected:
    // The DXF extents of a read in progress and their centre.
    float xmin = 0.0f;
    float ymin = 0.0f;
    float xmax = 0.0f;
    float ymax = 0.0f;
    float xcen = 0.0f;
    float ycen = 0.0f;
    // Point size and dimension settings of a read in progress.
    float pt_size = 0.0f;
    float dim_tvp = 0.0f;
    float dim_txt = 0.0f;

    // The layer attribute table, the block index and the BLOCKS and
    // ENTITIES texts of a read in progress (each a count and its records,
    // or the section's text); null between reads.
    char* lay_attr = nullptr;
    char* blk_index = nullptr;
    char* blk_text = nullptr;
    char* ent_text = nullptr;

    // The objects and insert links a read builds; in the BLOCKS pass of a
    // saved file, the masters read from it and the placed objects.
    int obj_no = 0;
    OBJECT* obj = nullptr;
    int lnk_no = 0;
    LINK* lnk = nullptr;
    int pobj_no = 0;
    OBJECT* pobj = nullptr;

    // Closed between operations.
    CFile files[kFileCount];

    int AllocLocalMemory();
    int ReleaseLocalMemory();

    std::string reason_;
    LeftOut left_out_;

private:
    std::unique_ptr<CTableCopy> store_;
};
