// The converters between the native drawing files and the foreign ones
// (DXF, JWC and JWK, SXF as P21 or SFC), as the import, export and
// open-by-type commands of the main frame and the batch export use them.
//
// Each converter is one hook. JWC and JWK are read and JWC is written by
// CJwcPort, DXF read and written by CDxfPort, SXF by CP21Port (P21 form)
// and CSfcPort (SFC form). An empty hook beeps: its command does nothing.
// Tests install converters of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DrawingConverters {
    // The foreign file `source` converted into the native drawing file
    // `target`: 1 when the target was written.
    using Reader = std::function<int(const char* source, const char* target)>;
    // The live drawing written as a foreign file at `target`: 1 when written.
    using Writer = std::function<int(const char* target)>;

    Reader read_dxf;
    Reader read_jwc;  // also reads JWK symbol files, by their ending
    Reader read_p21;
    Reader read_sfc;
    Writer write_dxf;
    Writer write_jwc;
    Writer write_p21;
    Writer write_sfc;
    // The native drawing file `source` written as a DXF file at `target`.
    Reader dxf_from_native;

    // What the last DXF write (write_dxf or dxf_from_native) has to tell
    // beside its result; each DXF writer sets it before it answers.
    struct DxfWriteNotes {
        // The user stopped it ("中止", which beeped): no failure to tell.
        bool cancelled = false;
        // Why it wrote nothing (CP932); empty when written or cancelled.
        std::string reason;
        // Figures a DXF file cannot hold, left out of a written file.
        int ellipses = 0;
        int images = 0;
    };
    DxfWriteNotes dxf_notes;
    // Why the last JWC or JWK read (read_jwc) refused its file (CP932), for
    // the caller to tell with the file's name; empty after a success. The
    // JWC reader tells nothing itself.
    std::string jwc_refusal;

    // What the last SXF conversion (any of the four SXF hooks) has to tell
    // beside its result; each SXF hook sets it before it answers.
    struct SxfNotes {
        // The user stopped it: no failure to tell.
        bool cancelled = false;
        // The converter told its failure itself (with its reason, naming
        // the file): not to be told again.
        bool told = false;
        // Why it converted nothing (CP932); empty when converted or cancelled.
        std::string reason;
        // What a conversion that succeeded skipped or left out (CP932),
        // empty when nothing.
        std::string end_message;
    };
    SxfNotes sxf_notes;
    // The folder (ending in '/') of the SXF file the user chose while the
    // SXF readers convert its copy in TEMP: its raster images lie there,
    // not beside the copy. Empty: the folder of the file read.
    std::string sxf_source_folder;
    // The SXF file the user chose, while its copy is converted: what the
    // converter's reasons name. Empty: the file read.
    std::string sxf_source_file;
};

// What the user is told after an SXF conversion of `path` (read, or
// `writing`) that answered `result`, by its notes: what a success left out;
// a failure the converter did not tell, naming the file and why. Empty for
// a cancel, a failure the converter told itself and a success with nothing
// left out.
std::string SxfNotesMessage(const DrawingConverters::SxfNotes& notes, const std::string& path, int result,
                            bool writing);

// The message of a DXF write that failed (not one the user stopped):
// names the file and, where the writer gave one, why.
std::string DxfWriteFailedMessage(const std::string& path, const std::string& reason);
// The message naming the ellipses and images left out of DXF files, empty
// when none were.
std::string DxfLeftOutMessage(int ellipses, int images);

// The process's converters. ResetConverters() gives back the defaults.
DrawingConverters& Converters();
void ResetConverters();

// Where a foreign drawing is converted to: the home folder's CHGFILE
// folder (ending in '/') and the source's file name without its extension.
struct ConvertedDrawing {
    std::string folder;
    std::string name;
    std::string Path() const { return folder + name + ".zem"; }
};
ConvertedDrawing ConvertedDrawingOf(const std::string& source);

// Whether a file of this ending (without its dot, any letter case) is
// converted and opened by the open by type: DXF, JWC, P21 and SFC.
bool ConvertedByType(const std::string& ending);

// Drawings handed to the running program (a second start's open command, a
// drop on the main window) open one after the other: one handed over while
// a drawing is being opened (its reader runs or its message shows, whose
// loop lets the next hand-over in) waits its turn, so that each refused
// file gets a message box of its own, never one over another. `open`
// opens it (1 when opened). A path that already waits, or is the one being
// handed over now, is not taken twice.
void OpenHandedOver(const std::string& path, std::function<int(const char*)> open);
// Brackets the opening of a drawing by any command: hand-overs that arrive
// meanwhile wait, and the end of the outermost bracket opens them.
void BeginOpeningDrawing();
void EndOpeningDrawing();
// The paths of the hand-overs waiting, oldest first.
std::vector<std::string> HandOversWaiting();
