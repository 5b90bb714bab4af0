/*
 * Builds and reads the fixed-size records and the table file that pass between the drawing program
 * and the parts-library manager. Senders start from BareRecord, and a symbol record then gains its
 * longer length and its payload. Readers check length and command, copy the payload into a local
 * structure, check its fields and assign the caller's output last, so a refusal leaves that output
 * as it was. The table file is put together in memory by TableBytes and written by WriteWhole,
 * while its length rule, TableFileLength, is also what ReadDrawingTable measures a file against.
 */
#include "partexchange/library_records.h"

#include <cmath>
#include <cstring>

#include "partexchange/request_checks.h"
#include "platform/file.h"
#include "platform/home.h"

namespace library_records {

namespace {

// N is taken from the field's own type, so the search cannot run on into the next field. A NUL in
// the last byte still counts: 49 bytes of text pass in a field of 50, 50 do not.
template <size_t N>
bool Terminated(const char (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

// Puts `text` with its NUL into a field of `size` bytes, the rest zeroed;
// false (field untouched) when it does not fit.
bool PutText(char* field, size_t size, const std::string& text) {
    // The + 1 is the NUL: 359 bytes fit a field of 360, 360 do not. A NUL inside the text is
    // refused too, because a reader would stop there and see a shorter path.
    if (text.size() + 1 > size || text.find('\0') != std::string::npos) return false;
    // Clearing the whole field ends the text and also removes the tail of a longer path that stood
    // there before.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), text.size());
    return true;
}

// The payload starts zeroed, so a caller that raises the length afterwards sends no stray bytes.
DDE_BUF BareRecord(int32_t command, int32_t code, int32_t kind) {
    DDE_BUF record{};
    record.length = kDdeHeadSize;
    record.command = command;
    record.code = code;
    record.kind = kind;
    return record;
}

bool Finite(double value) { return std::isfinite(value); }

// The range test relies on the three symbol commands being consecutive, 703 to 705.
bool IsSymbolCommand(int32_t command) { return command >= kCmdSymbolCall && command <= kCmdSymbolRefer; }

void Append(std::vector<char>* bytes, const void* data, size_t size) {
    const char* from = static_cast<const char*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// A negative count adds nothing instead of wrapping to a huge unsigned size. The 64-bit result
// also keeps the products in TableFileLength from overflowing.
uint64_t Count(int n) { return n > 0 ? static_cast<uint64_t>(n) : 0; }

}  // namespace

// ---------------------------------------------------------------- symbols

bool CallParams(const std::string& path, SYMBOL_PARAM* out) {
    SYMBOL_PARAM params{};
    if (!PutText(params.exchange_path, sizeof params.exchange_path, path) ||
        !PutText(params.file_path, sizeof params.file_path, path))
        return false;
    params.source = kSymbolFromDrawing;
    *out = params;
    return true;
}

bool HandOverParams(int32_t command, const std::string& path, SYMBOL_PARAM* params) {
    // A registration fills two path fields, so the work is done on a copy; the name, number and
    // angle already in `params` are carried over.
    SYMBOL_PARAM changed = *params;
    if (command == kCmdSymbolRegister) {
        if (!PutText(changed.register_path, sizeof changed.register_path, path)) return false;
        changed.source = kSymbolFromDrawing;
    } else if (command != kCmdSymbolRefer) {
        // A symbol call ends here as well: its parameters come from CallParams.
        return false;
    }
    if (!PutText(changed.file_path, sizeof changed.file_path, path)) return false;
    *params = changed;
    return true;
}

DDE_BUF SymbolRecord(int32_t command, const SYMBOL_PARAM& params) {
    DDE_BUF record = BareRecord(command, 0, kDdeKindEvent);
    // The length covers 16 bytes of head and 1146 of parameters. With the bare length left in
    // place ReadSymbolRequest would refuse the record.
    record.length = kSymbolRecordLength;
    std::memcpy(record.payload, &params, sizeof params);
    return record;
}

Check ReadSymbolReply(const DDE_BUF& record, SYMBOL_PARAM* out) {
    if (record.length != kSymbolRecordLength) return Check::kWrongLength;
    if (!IsSymbolCommand(record.command)) return Check::kWrongCommand;
    SYMBOL_PARAM params;
    std::memcpy(&params, record.payload, sizeof params);
    if (!Terminated(params.name) || !Terminated(params.file_path) || !Terminated(params.exchange_path) ||
        !Terminated(params.register_path))
        return Check::kUnterminated;
    // The kind, code and source are not judged here; kSound speaks for the length, command, texts
    // and angle alone.
    if (!Finite(params.angle)) return Check::kNotFinite;
    *out = params;
    return Check::kSound;
}

bool AsksForDrawing(const SYMBOL_PARAM& params) {
    // The NUL is checked first because strcmp would otherwise read past the field. The whole name
    // has to match, not just its beginning.
    return Terminated(params.name) && std::strcmp(params.name, kSymbolAskDrawing) == 0;
}

// ---------------------------------------------------------------- parts library

int32_t ModeOfCommand(int32_t command) {
    switch (command) {
        case kCmdLibraryCall: return kLibraryModeCall;
        case kCmdLibraryRegister: return kLibraryModeRegister;
        case kCmdLibraryEdit: return kLibraryModeEdit;
        default: return 0;
    }
}

int32_t CommandOfMode(int32_t code) {
    switch (code) {
        case kLibraryModeCall: return kCmdLibraryCall;
        case kLibraryModeRegister: return kCmdLibraryRegister;
        case kLibraryModeEdit: return kCmdLibraryEdit;
        default: return 0;
    }
}

DDE_BUF StartRequest(int32_t command) { return BareRecord(command, ModeOfCommand(command), kDdeKindRequest); }

DDE_BUF SwitchRequest(int32_t command) { return BareRecord(command, ModeOfCommand(command), kDdeKindValues); }

DDE_BUF ShowWindowRequest(int32_t command) { return BareRecord(command, kDdeCodeShow, kDdeKindShowWindow); }

DDE_BUF SelectionReady(int32_t command) { return BareRecord(command, 0, kDdeKindEvent); }

// With a count of 3, index 2 stays 2 and 3 becomes -1; with a count of 0 every index becomes -1.
int32_t IndexOrKeep(int32_t index, int count) { return index >= 0 && index < count ? index : -1; }

Check ReadPartDelivery(const DDE_BUF& record, int groups, int layers, B_LIBRARY* out) {
    if (record.length != kPartDeliveryLength) return Check::kWrongLength;
    if (record.command != kCmdLibraryCall) return Check::kWrongCommand;
    B_LIBRARY part;
    std::memcpy(&part, record.payload, sizeof part);
    if (!Terminated(part.folder) || !Terminated(part.name)) return Check::kUnterminated;
    const DPT point = part.point;
    if (!Finite(point.x) || !Finite(point.y) || !Finite(part.angle) || !Finite(part.offset_x) ||
        !Finite(part.offset_y))
        return Check::kNotFinite;
    const double sx = part.scale_x;
    const double sy = part.scale_y;
    // -0.0 equals 0.0 and is refused with it, while a negative scale passes as a mirrored part. A
    // scale that is NaN or infinite is reported as kZeroScale, not kNotFinite.
    if (!Finite(sx) || !Finite(sy) || sx == 0.0 || sy == 0.0) return Check::kZeroScale;
    part.group = IndexOrKeep(part.group, groups);
    part.layer = IndexOrKeep(part.layer, layers);
    *out = part;
    return Check::kSound;
}

// ---------------------------------------------------------------- open drawing

const char* const kInvalidPathMessage = "指定したパス名は無効です。再度入力してください";

OpenRequest SplitSentPath(const DDE_BUF& record, SentPath* out) {
    const int32_t length = record.length;
    // This has to come before the subtraction: a negative length would turn into a huge size_t,
    // and one above the buffer size would let memchr read past the record. A length of 16 holds
    // not even the NUL of an empty path.
    if (length <= kDdeHeadSize || length > kDdeBufSize) return OpenRequest::kDamaged;
    const size_t data = static_cast<size_t>(length - kDdeHeadSize);
    // The search ends at the declared length, so a NUL behind it does not count.
    const void* end = std::memchr(record.payload, 0, data);
    if (end == nullptr) return OpenRequest::kDamaged;
    const std::string path(record.payload, static_cast<size_t>(static_cast<const char*>(end) - record.payload));
    if (path.empty()) return OpenRequest::kEmpty;
    // '/' and '.' are never the second byte of a Shift-JIS character, so
    // plain byte searches find the real separators.
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::string folder = path.substr(0, start);
    std::string name = path.substr(start);
    // Searching after the split keeps folder dots out of it: "/home/u/v1.2/plan" keeps its folder
    // whole and loses nothing from its name.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    // The name can be empty because the path ends in '/' or because only an extension stood there,
    // as in "/home/u/.zem".
    if (name.empty() || folder.size() + 1 > static_cast<size_t>(kOpenFolderSize) ||
        name.size() + 1 > static_cast<size_t>(kOpenNameSize))
        return OpenRequest::kInvalid;
    out->folder = std::move(folder);
    out->name = std::move(name);
    return OpenRequest::kOpen;
}

// ---------------------------------------------------------------- hand-over files

std::string HandOverPath(const char* name) {
    std::string path;
    if (!HomePath(name, &path)) return std::string();
    return path;
}

bool WriteWhole(const std::string& path, const std::vector<char>& bytes, std::string* message) {
    const auto fail = [&](const std::string& why) {
        if (message != nullptr) *message = why;
        return false;
    };
    // HandOverPath answers with an empty path when there is no home folder, and that case ends up
    // here.
    if (path.empty()) return fail("作業フォルダがありません。");
    CAtomicFile save;
    if (!save.Open(path.c_str())) return fail(std::string(save.LastError().what()));
    try {
        if (!bytes.empty()) save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException& e) {
        save.Discard();
        return fail(std::string(e.what()));
    }
    if (!save.Commit()) return fail(std::string(save.LastError().what()));
    return true;
}

// For 3 groups, 2 layers, no fonts and no pens this is 290 + 894 + 514 + 11220 + 136 = 13054
// bytes.
uint64_t TableFileLength(int groups, int layers, int fonts, int pens) {
    return sizeof(TABLE_HEAD) + Count(groups) * sizeof(GROUP_REC) + Count(layers) * sizeof(LAYER_REC) +
           kLineKindAreaBytes + kLineWidthBytes + Count(fonts) * sizeof(FONT_REC) +
           Count(pens) * sizeof(SXFPEN_REC);
}

std::vector<char> TableBytes(const _TABLE& table) {
    // The header is copied because its window field is replaced below; the caller's table stays as
    // it is.
    TABLE_HEAD head = table.head;
    const int groups = head.groups;
    const int layers = head.layers;
    const int fonts = head.fonts;
    const int pens = head.pens;
    if (groups < 0 || layers < 0 || fonts < 0 || pens < 0) return {};
    if ((groups > 0 && table.group == nullptr) || (layers > 0 && table.layer == nullptr) ||
        (fonts > 0 && table.font == nullptr) || (pens > 0 && table.pen == nullptr))
        return {};
    // A window id means nothing to another program.
    head.drawing.window = kNoWindow;
    std::vector<char> bytes;
    bytes.reserve(static_cast<size_t>(TableFileLength(groups, layers, fonts, pens)));
    // The order of these appends is the file format. ReadDrawingTable reads header, groups and
    // layers in this order, and TableFileLength needs a term for each part.
    Append(&bytes, &head, sizeof head);
    if (groups > 0) Append(&bytes, table.group, sizeof(GROUP_REC) * static_cast<size_t>(groups));
    if (layers > 0) Append(&bytes, table.layer, sizeof(LAYER_REC) * static_cast<size_t>(layers));
    Append(&bytes, table.lkind, kLineKindAreaBytes);
    Append(&bytes, table.line_width, kLineWidthBytes);
    if (fonts > 0) Append(&bytes, table.font, sizeof(FONT_REC) * static_cast<size_t>(fonts));
    if (pens > 0) Append(&bytes, table.pen, sizeof(SXFPEN_REC) * static_cast<size_t>(pens));
    return bytes;
}

bool WriteTableFile(const std::string& path, const _TABLE& table, std::string* message) {
    const std::vector<char> bytes = TableBytes(table);
    // A sound table always yields at least its header, so an empty result can only mean a refused
    // table.
    if (bytes.empty()) {
        if (message != nullptr) *message = "図面の表が壊れています。";
        return false;
    }
    return WriteWhole(path, bytes, message);
}

bool ReadTableFile(const std::string& path, TableFile* out) { return ReadDrawingTable(path, out) == Check::kSound; }

}  // namespace library_records
