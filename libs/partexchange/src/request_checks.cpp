/*
 * Judges the requests and the drawing-table file on the manager's side, and turns each Check into
 * the text shown to the user. The record readers settle command, kind and length before they touch
 * a payload, then test a local copy and assign the caller's output as the last step. The order of
 * the tests matters, because the first one to fail gives the reason. ModeOfCommand and
 * TableFileLength are shared with the sending side, so both programs follow the same pairing of
 * commands and modes and the same length rule.
 */
#include "partexchange/request_checks.h"

#include <cmath>
#include <cstring>

#include "platform/file.h"

namespace library_records {

namespace {

template <size_t N>
bool Terminated(const char (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

bool Finite(double value) { return std::isfinite(value); }

bool IsLibraryMode(int32_t code) {
    return code == kLibraryModeCall || code == kLibraryModeRegister || code == kLibraryModeEdit;
}

bool IsShowOrHide(int32_t code) { return code == kDdeCodeShow || code == kDdeCodeHide; }

// Both limits are included. With every coordinate within 1048576 of the origin, a width or height
// is at most 2097152 and cannot overflow an int32_t.
bool OnScreen(int32_t value) { return value >= -kScreenLimit && value <= kScreenLimit; }

// A group the placement dialog can offer: its name ends inside its field and
// every number that places its figures is a number. A scale of 0 is let
// through: the dialog shows it as the 1/n it cannot have, 0.
Check SoundGroup(const GROUP_REC& group) {
    if (!Terminated(group.name)) return Check::kUnterminated;
    const double values[5] = {group.origin_x, group.origin_y, group.angle, group.scale_x, group.scale_y};
    for (double v : values)
        if (!Finite(v)) return Check::kNotFinite;
    return Check::kSound;
}

}  // namespace

const char* Reason(Check check) {
    // There is no default label, so a value outside the enum leaves the switch and gets the
    // general text at the end.
    switch (check) {
        case Check::kSound: return "";
        case Check::kWrongLength: return "レコードの長さが違います。";
        case Check::kWrongCommand: return "レコードのコマンド番号が違います。";
        case Check::kUnterminated: return "文字列が欄の中で終わっていません。";
        case Check::kNotFinite: return "角度・座標・オフセットが数値ではありません。";
        case Check::kZeroScale: return "倍率が 0 か数値ではありません。";
        case Check::kWrongKind: return "レコードの種類が違います。";
        case Check::kWrongCode: return "レコードのコードが違います。";
        case Check::kWrongSource: return "シンボルの取得元が違います。";
        case Check::kBadRectangle: return "ウィンドウの位置が正しくありません。";
        case Check::kOutsideTable: return "グループ・レイヤの数が表に収まりません。";
        case Check::kUnreadable: return "ファイルを読み込めません。";
    }
    return "レコードが壊れています。";
}

Check ReadLibraryRequest(const DDE_BUF& record) {
    const int32_t command = record.command;
    if (command < kCmdLibraryCall || command > kCmdLibraryEdit) return Check::kWrongCommand;
    if (record.length != kDdeHeadSize) return Check::kWrongLength;
    const int32_t code = record.code;
    switch (record.kind) {
        case kDdeKindRequest:
            // The mode has to be the command's own: 701 passes with 946 and is refused with 947.
            return code == ModeOfCommand(command) ? Check::kSound : Check::kWrongCode;
        case kDdeKindValues:
            // A switch may name any of the three modes, whichever library command carries it.
            return IsLibraryMode(code) ? Check::kSound : Check::kWrongCode;
        case kDdeKindShowWindow:
            return IsShowOrHide(code) ? Check::kSound : Check::kWrongCode;
        case kDdeKindEvent:
        case kDdeKindForwarded:
            return Check::kSound;
        default:
            return Check::kWrongKind;
    }
}

Check ReadSymbolRequest(const DDE_BUF& record, SYMBOL_PARAM* out) {
    const int32_t command = record.command;
    if (command < kCmdSymbolCall || command > kCmdSymbolRefer) return Check::kWrongCommand;
    const int32_t kind = record.kind;
    // The kind is settled first because it decides the length to expect: 1162 for the event kind,
    // 16 for the others.
    if (kind != kDdeKindEvent) {
        // The switch kind 7, known to the library commands, is refused for symbols.
        if (kind != kDdeKindRequest && kind != kDdeKindShowWindow && kind != kDdeKindForwarded)
            return Check::kWrongKind;
        if (record.length != kDdeHeadSize) return Check::kWrongLength;
        if (kind == kDdeKindShowWindow && !IsShowOrHide(record.code)) return Check::kWrongCode;
        return Check::kSound;
    }
    if (record.length != kSymbolRecordLength) return Check::kWrongLength;
    SYMBOL_PARAM params;
    std::memcpy(&params, record.payload, sizeof params);
    if (!Terminated(params.name) || !Terminated(params.file_path) || !Terminated(params.exchange_path) ||
        !Terminated(params.register_path))
        return Check::kUnterminated;
    // ReadSymbolReply has no such test; only a request is held to one of the two sources.
    if (params.source != kSymbolFromDrawing && params.source != kSymbolFromFile) return Check::kWrongSource;
    if (!Finite(params.angle)) return Check::kNotFinite;
    *out = params;
    return Check::kSound;
}

Check ReadPositionNotice(const DDE_BUF& record, WND_POS* out) {
    if (record.command != kDdePositionNoticeCommand) return Check::kWrongCommand;
    if (record.kind != kDdeKindEvent) return Check::kWrongKind;
    if (record.length != kPositionNoticeLength) return Check::kWrongLength;
    WND_POS pos;
    std::memcpy(&pos, record.payload, sizeof pos);
    // The range test relies on the corner codes being consecutive, 956 to 959.
    if (pos.corner < kCornerTopLeft || pos.corner > kCornerBottomLeft) return Check::kWrongCode;
    const int32_t left = pos.left;
    const int32_t top = pos.top;
    const int32_t right = pos.right;
    const int32_t bottom = pos.bottom;
    // Equal edges pass, so a rectangle of width or height 0 is sound; only right < left or bottom
    // < top is inside out.
    if (!OnScreen(left) || !OnScreen(top) || !OnScreen(right) || !OnScreen(bottom) || right < left ||
        bottom < top)
        return Check::kBadRectangle;
    *out = pos;
    return Check::kSound;
}

Check ReadDrawingTable(const std::string& path, TableFile* out) {
    CFile file;
    // Open reports failure by its result, while the length and read calls below can throw, which
    // is why they stand inside the try.
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return Check::kUnreadable;
    try {
        const ULONGLONG size = file.GetLength();
        TableFile read;
        if (size < sizeof read.head) return Check::kWrongLength;
        if (file.Read(&read.head, sizeof read.head) != sizeof read.head) return Check::kUnreadable;
        const int groups = read.head.groups;
        const int layers = read.head.layers;
        const int fonts = read.head.fonts;
        const int pens = read.head.pens;
        // Negative counts must be caught before TableFileLength, which would count them as 0 and
        // could then agree with the file's length. Groups and layers get a reason of their own; a
        // negative font or pen count is reported as a wrong length.
        if (groups < 0 || layers < 0) return Check::kOutsideTable;
        if (fonts < 0 || pens < 0) return Check::kWrongLength;
        // Checked against the file's length before anything is allocated:
        // the counts cannot make the reader take more than the file holds.
        if (size != TableFileLength(groups, layers, fonts, pens)) return Check::kWrongLength;
        read.groups.resize(static_cast<size_t>(groups));
        read.layers.resize(static_cast<size_t>(layers));
        const UINT groupBytes = static_cast<UINT>(sizeof(GROUP_REC) * read.groups.size());
        const UINT layerBytes = static_cast<UINT>(sizeof(LAYER_REC) * read.layers.size());
        // An empty vector is not read into at all. Line kinds, line widths, fonts and pens after
        // the layers are never read; only the length test above covers them.
        if (groupBytes > 0 && file.Read(read.groups.data(), groupBytes) != groupBytes) return Check::kUnreadable;
        if (layerBytes > 0 && file.Read(read.layers.data(), layerBytes) != layerBytes) return Check::kUnreadable;
        // Groups are judged before layers, so a file with faults in both reports the group's.
        for (const GROUP_REC& group : read.groups) {
            const Check sound = SoundGroup(group);
            if (sound != Check::kSound) return sound;
        }
        for (const LAYER_REC& layer : read.layers)
            if (!Terminated(layer.name)) return Check::kUnterminated;
        *out = std::move(read);
        return Check::kSound;
    } catch (const CFileException&) {
        // Whatever was read so far is in the local `read` and is dropped, so `out` stays untouched
        // here too.
        return Check::kUnreadable;
    }
}

}  // namespace library_records
