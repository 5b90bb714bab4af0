// The common dialogs: file (open and save, the Explorer form with a child
// template beside it and the classic form whose system controls the layer
// fills), colour and font. This first part holds their texts, Qt-free and
// without windows: the filter list as the programs write it, the
// selection's text forms and the font description the font dialog edits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"
#include "platform/types.h"

// One entry of a file dialog's type list: what the user reads and the
// name patterns it shows ("*.zem"; several for "*.p21;*.sfc").
struct FileTypeFilter {
    std::string description;            // CP932
    std::vector<std::string> patterns;  // CP932, never empty
};

// The programs' filter text: description and pattern list alternate,
// separated by '|', and "||" ends the list ("ZEMﾌｧｲﾙ (*.zem) | *.zem ||").
// The text is CP932, so a '|' that is the trail byte of a double-byte
// character ("ポ" is 0x83 0x7C) belongs to its character. Blanks around a
// description or a pattern are dropped; a pattern list splits at ';'. A
// description without a pattern ("P21ﾌｧｲﾙ (*.p21) ||") filters by the
// initial file name when that holds a wildcard ("*p21"), else shows every
// file. An empty or null filter gives no entries.
std::vector<FileTypeFilter> ParseFileTypeFilter(const char* filter, const char* initialName);

// True when the name holds '*' or '?', which makes it a pattern rather than
// a suggested name.
bool IsFileNamePattern(std::string_view name);

// Where a selection comes from: the folder (CP932, without a trailing
// separator unless it is the root "/") and the chosen names in the order
// the user chose them.
struct FileSelection {
    std::string folder;
    std::vector<std::string> names;
};

// The path name while the dialog is open: the one file's whole path, or,
// for several files, the folder, a separator and the names each in double
// quotes, separated by blanks (/home/u/zu/"a.zem" "b.zem"), the form the
// open dialog's preview cuts down to its first file. Empty without names.
std::string SelectionPathText(const FileSelection& selection);

// The result buffer after OK, as the callers walk it: one file's whole path
// followed by two zero bytes, or the folder, a zero byte, each name followed
// by a zero byte, and one more zero byte. False (and the buffer left empty)
// when it would not fit in `size` bytes.
bool FormatSelectionResult(const FileSelection& selection, char* buffer, size_t size);

// Reads the result buffer back: the path at `*position` (an offset into the
// buffer) and the offset of the next one, or npos after the last. Starting
// offset is 0; an empty buffer has no path (`*position` becomes npos and the
// answer is empty).
std::string NextSelectedPath(const char* buffer, size_t* position);

// A path's parts as the file dialog answers them: the name with its
// extension, the extension without its dot, and the name without it.
std::string PathFileName(std::string_view path);
std::string PathFileExt(std::string_view path);
std::string PathFileTitle(std::string_view path);

// What the font dialog edits of a LOGFONT, in the window system's terms:
// the face in UTF-8 and the size in pixels (a LOGFONT height is negative for
// a character height, positive for a cell height; both become pixels).
struct FontChoice {
    std::string faceUtf8;
    int pixelSize = 0;  // 0: the default size
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitch = false;
};

// LOGFONT to the dialog's choice. A face that is not CP932 is taken as
// empty (the dialog's default face).
FontChoice FontChoiceFromLogFont(const LOGFONTA& lf);

// The choice back into `lf`: face (CP932, cut on a character boundary to
// 31 bytes), height (negative: a character height), weight, italic,
// strike-out; the pitch bits follow the face's pitch, the family bits and
// the precisions and quality are kept; the character set is kept, or is
// Shift-JIS when it was unset (0) and the face can write Japanese. The
// underline is not taken over: the programs keep no underline. False, and
// `lf` unchanged, when the face has characters CP932 cannot hold.
bool ApplyFontChoice(const FontChoice& choice, bool faceWritesJapanese, LOGFONTA* lf);
