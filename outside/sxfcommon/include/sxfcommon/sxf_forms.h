// The two file forms between a Document (sxf_tokens.h) or a text sink
// (sxf_text_out.h) and the library's drawing (sxf_model.h).
//
// Reading is lenient: a record or instance that cannot be made a feature is
// skipped and counted in Drawing::counts, and reading goes on. Only a file
// that is not an SXF file of the form at all is refused.
//
// Writing is strict and streams: the API's calls arrive in the program's
// order (tables, then each assembly opened and filled in turn) and each
// form puts them out in its own: SFC closes an assembly with its closing
// record after the members, P21 writes a composite figure's or the sheet's
// representation after its items; both keep the layers until Finish.
#pragma once

#include <memory>
#include <string>

#include "sxfcommon/sxf_codes.h"
#include "sxfcommon/sxf_model.h"
#include "sxfcommon/sxf_text_out.h"
#include "sxfcommon/sxf_tokens.h"

namespace sxfcommon {

// ---- Reading ----

// The SFC form: the feature comment records of `doc`. Tables are numbered
// first (layers come last in a file), then features are resolved against
// them: a code no entry holds becomes 0. Features between closing records
// go to the assembly the next closing record closes; features after the
// last one are counted as stray. False, with a reason (CP932), for a
// document without feature records.
bool ReadSfcDrawing(const Document& doc, Drawing* out, std::string* reason);

// The P21 form: the instances of `doc` recognised by the SXF templates.
// False, with a reason, for a document without instances.
bool ReadP21Drawing(const Document& doc, Drawing* out, std::string* reason);

// ---- Writing ----

// What writing left out so far.
struct WriteCounts {
    int refusedRecords = 0;   // a number that is not finite, an unknown kind
    int cutStrings = 0;       // strings cut to 256 bytes
    int droppedEntries = 0;   // table entries that got code 0
    int strayFeatures = 0;    // features written while no assembly was open
};

class FormWriter {
public:
    explicit FormWriter(TextSink* sink) : sink_(sink) {}
    virtual ~FormWriter() = default;
    FormWriter(const FormWriter&) = delete;
    FormWriter& operator=(const FormWriter&) = delete;

    // The header and the start of the data section.
    virtual bool Begin(const SxfHeader& header) = 0;

    // Registers a table entry (`record` the struct of `type`, 1-7) and
    // answers the code its features carry, as SxfCodeTables decides (0 when
    // dropped); negative for a type outside 1-7. A new record goes out
    // through EmitTable.
    int WriteTable(int type, const void* record);

    // Opens an assembly, closing the one open before. Answers the curve id
    // (1, 2, ...) for a composite curve, 0 for the others; negative for an
    // unknown type.
    virtual int OpenAssembly(int type, const void* record) = 0;

    // Adds a feature to the open assembly. False when it was refused
    // (counted).
    virtual bool WriteFeature(const Feature& feature) = 0;

    // Closes the last assembly, writes the layers and the end of the file.
    // False when the sink failed at any point.
    virtual bool Finish() = 0;

    const WriteCounts& counts() const { return counts_; }
    const SxfCodeTables& tables() const { return tables_; }
    bool ok() const { return sink_->ok(); }

protected:
    // Puts out one new table record (a layer: keep it until Finish). `entry`
    // carries the record as it is to be written: a repeated layer name
    // already lengthened, a broken user line type already the pre-defined
    // "continuous" (type 4).
    virtual bool EmitTable(const TableEntry& entry) = 0;

    TextSink* sink_;
    SxfCodeTables tables_{SxfCodeTables::Mode::kWrite};
    WriteCounts counts_;
};

std::unique_ptr<FormWriter> NewSfcFormWriter(TextSink* sink);
std::unique_ptr<FormWriter> NewP21FormWriter(TextSink* sink);

}  // namespace sxfcommon
