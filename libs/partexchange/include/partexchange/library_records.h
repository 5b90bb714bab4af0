// The records and small files exchanged with the parts-library manager, and
// the checks every record from it passes before the symbol and library
// commands act on it. The manager is another program: what it sends is
// untrusted, so a record is read into a copy and used only when every field
// the commands read is sound; nothing here cuts a text to make it fit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/dde_buf.h"
#include "records/drawing_state.h"
#include "records/library_exchange.h"

namespace library_records {

// ---------------------------------------------------------------- symbols

// The symbol parameters handed over with the drawing of a symbol call:
// zeroed, the exchange and file paths both `path`, source 0. False (and
// `out` untouched) when the path does not fit its field with its NUL.
bool CallParams(const std::string& path, SYMBOL_PARAM* out);
// The parameters of a registration (704: register and file path `path`,
// source 0) or a reference (705: file path `path`). False, `params`
// untouched, when the path does not fit or the command is neither.
bool HandOverParams(int32_t command, const std::string& path, SYMBOL_PARAM* params);

// The hand-over record {1162, command, 0, 6, params}.
DDE_BUF SymbolRecord(int32_t command, const SYMBOL_PARAM& params);

enum class Check {
    kSound,
    kWrongLength,   // the record's length is not the one of its kind
    kWrongCommand,  // a command id the record cannot carry
    kUnterminated,  // a text field without its NUL inside its size
    kNotFinite,     // an angle, point or offset that is NaN or infinite
    kZeroScale,     // a scale of 0 (or not finite)
    kWrongKind,     // a kind the record's command never arrives with
    kWrongCode,     // a code the record's kind cannot carry
    kWrongSource,   // a symbol source that is neither the drawing nor a file
    kBadRectangle,  // a window rectangle turned inside out or off any screen
    kOutsideTable,  // a group or layer count or number the table cannot hold
    kUnreadable,    // a file that cannot be opened or read
};

// Why a record or file was refused, as the guide strip says it; empty for
// kSound.
const char* Reason(Check check);

// A reply of the manager with symbol parameters (codes 901, 902): length
// 1162, command 703-705, every text field terminated inside its size and
// a finite angle. `out` is written only when the answer is kSound.
Check ReadSymbolReply(const DDE_BUF& record, SYMBOL_PARAM* out);
// Whether a reply to 703 asks for the drawing to be handed over again.
bool AsksForDrawing(const SYMBOL_PARAM& params);

// ---------------------------------------------------------------- parts library

// The code of the manager's mode that serves a library command (700 call
// 947, 701 register 946, 702 edit 40), and back; 0 for any other.
int32_t ModeOfCommand(int32_t command);
int32_t CommandOfMode(int32_t code);

// The start request {16, command, mode, 5} and the switch {16, command,
// mode, 7}; the show-window request {16, command, 340, 17}; the
// selection-ready notice {16, command, 0, 6}.
DDE_BUF StartRequest(int32_t command);
DDE_BUF SwitchRequest(int32_t command);
DDE_BUF ShowWindowRequest(int32_t command);
DDE_BUF SelectionReady(int32_t command);

// An index of the delivered part's group or layer that the drawing table
// has; any other counts as -1, keep the figures' own.
int32_t IndexOrKeep(int32_t index, int count);

// The part delivery: length 478; folder and name terminated inside their
// fields; reference point, angle and offsets finite; both scales finite
// and not 0. Group and layer outside the table's counts become -1. `out`
// is written only when the answer is kSound.
Check ReadPartDelivery(const DDE_BUF& record, int groups, int layers, B_LIBRARY* out);

// ---------------------------------------------------------------- open drawing

// The folder field (with its trailing '/') and the name field of a drawing
// the manager asks to open, as the drawing opener takes them.
constexpr int kOpenFolderSize = 100;
constexpr int kOpenNameSize = 260;
// Why a path is refused, as the user is told.
extern const char* const kInvalidPathMessage;

struct SentPath {
    std::string folder;  // up to and with the last '/'; empty for a bare name
    std::string name;    // the last component without its extension
};

enum class OpenRequest {
    kOpen,      // `out` holds the folder and the name
    kEmpty,     // an empty path: nothing to open
    kDamaged,   // the path does not end with its NUL inside the record
    kInvalid,   // folder or name does not fit its field, or no name is left
};

// Splits the path of an open-drawing record (code 35, the path from byte
// 16): the extension is cut at the last '.' of the last component only, and
// the folder is what stands up to the last '/'. Nothing is ever cut to fit:
// a folder longer than 99 bytes or a name longer than 259 is refused.
OpenRequest SplitSentPath(const DDE_BUF& record, SentPath* out);

// ---------------------------------------------------------------- hand-over files

// The path of a hand-over file under the home folder ("TEMP\\_table.dat");
// empty when the home folder has none.
std::string HandOverPath(const char* name);

// Writes `bytes` to `path` as a whole: into a temporary file beside it,
// renamed over the old one only when everything was written, so the
// manager never reads half a file. False with the reason in `message`.
bool WriteWhole(const std::string& path, const std::vector<char>& bytes, std::string* message);

// The drawing table as the manager reads it: the four counts, the drawing
// header, the groups, the layers, the line-kind and line-width areas, the
// 299-byte and 782-byte records, field after field with the arrays in place
// of the pointers. Empty when a count is negative or an array is missing.
std::vector<char> TableBytes(const _TABLE& table);
// The length such a file has for these counts.
uint64_t TableFileLength(int groups, int layers, int fonts, int pens);
// Writes TableBytes(table) to `path` whole; false with the reason.
bool WriteTableFile(const std::string& path, const _TABLE& table, std::string* message);

// What a reader takes from the file: the counts, the header, the groups
// and the layers (the manager's placement dialog offers them).
struct TableFile {
    TABLE_HEAD head{};
    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;
};
// Reads the file; false when ReadDrawingTable (request_checks.h) refuses it.
bool ReadTableFile(const std::string& path, TableFile* out);

}  // namespace library_records
