/*
 * Carries Shift-JIS text between the common dialogs and the program. A filter string is cut at its
 * bars into descriptions and pattern lists, a file selection is written to and read back from a
 * zero-separated buffer, and a font choice is copied to and from a LOGFONTA. Searches for
 * separators and dots go character by character, because the trail byte of a double-byte character
 * can equal a backslash or a bar. FormatSelectionResult and NextSelectedPath share one buffer
 * layout, so a change to either must be matched in the other.
 */
#include <cstring>

#include "platform/commdlg.h"
#include "platform/sjis.h"

namespace {

// Works on bytes: a Shift-JIS trail byte is at least 0x40, so it cannot be mistaken for a space or
// a tab. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Splits at the one-byte character `separator`, stepping over double-byte
// characters whose trail byte equals it.
std::vector<std::string_view> SplitSjis(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (SjisChars::iterator it = SjisChars(text).begin(); it != SjisChars(text).end(); ++it) {
        const std::string_view ch = *it;
        if (ch.size() == 1 && ch[0] == separator) {
            parts.push_back(text.substr(start, it.offset() - start));
            start = it.offset() + 1;
        }
    }
    // The rest after the last separator is a part even when empty, so an empty text gives one
    // empty part and callers can read parts[0].
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<std::string> Patterns(std::string_view list) {
    std::vector<std::string> patterns;
    for (std::string_view p : SplitSjis(list, ';')) {
        p = Trim(p);
        if (!p.empty()) patterns.emplace_back(p);
    }
    return patterns;
}

}  // namespace

// With "Text|*.txt;*.log||" the parts are "Text", "*.txt;*.log" and two empty ones, which gives
// one entry with two patterns.
std::vector<FileTypeFilter> ParseFileTypeFilter(const char* filter, const char* initialName) {
    std::vector<FileTypeFilter> out;
    if (filter == nullptr) return out;
    const std::vector<std::string_view> parts = SplitSjis(filter, '|');
    // A string_view cannot be built from a null pointer, hence the test first.
    const std::string_view initial = initialName != nullptr ? Trim(initialName) : std::string_view();
    // Pairs until the first empty description: "||" ends the list.
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view description = Trim(parts[i]);
        if (description.empty()) break;
        FileTypeFilter entry;
        entry.description = std::string(description);
        if (i + 1 < parts.size()) entry.patterns = Patterns(parts[i + 1]);
        if (entry.patterns.empty()) {
            // A description without patterns takes the initial name if that is itself a pattern,
            // otherwise it shows everything.
            entry.patterns.push_back(IsFileNamePattern(initial) ? std::string(initial) : std::string("*"));
        }
        out.push_back(std::move(entry));
        // A missing or blank pattern part also ends the list, but only after its description was
        // added with the fallback pattern.
        if (i + 1 >= parts.size() || Trim(parts[i + 1]).empty()) break;
    }
    return out;
}

bool IsFileNamePattern(std::string_view name) {
    for (std::string_view ch : SjisChars(name)) {
        if (ch.size() == 1 && (ch[0] == '*' || ch[0] == '?')) return true;
    }
    return false;
}

namespace {

std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // A last byte that looks like a backslash may be half of a character, so the search decides
    // whether the folder already ends in a separator.
    const size_t last = SjisFindLastPathSeparator(folder);
    if (last != std::string::npos && last + 1 == folder.size()) return folder + name;
    return folder + "/" + name;
}

}  // namespace

std::string SelectionPathText(const FileSelection& selection) {
    if (selection.names.empty()) return std::string();
    if (selection.names.size() == 1) return JoinFolder(selection.folder, selection.names[0]);
    // Several names are quoted and follow the folder once: folder "d" with a and b gives d/"a"
    // "b".
    std::string quoted;
    for (const std::string& name : selection.names) {
        if (!quoted.empty()) quoted += ' ';
        quoted += '"' + name + '"';
    }
    return JoinFolder(selection.folder, quoted);
}

// One name is stored as its whole path and two zeros; several as folder, zero, then each name with
// its zero, and a closing zero. No names give a single zero.
bool FormatSelectionResult(const FileSelection& selection, char* buffer, size_t size) {
    if (buffer == nullptr || size == 0) return false;
    std::string text;
    if (selection.names.size() == 1) {
        text = JoinFolder(selection.folder, selection.names[0]);
        text += '\0';
    } else if (!selection.names.empty()) {
        text = selection.folder;
        text += '\0';
        for (const std::string& name : selection.names) {
            text += name;
            text += '\0';
        }
    }
    text += '\0';
    if (text.size() > size) {
        // Two zeros, where they fit, leave an empty list instead of a cut path.
        buffer[0] = '\0';
        if (size > 1) buffer[1] = '\0';
        return false;
    }
    std::memcpy(buffer, text.data(), text.size());
    return true;
}

// Start with *position at 0 and call until it becomes npos. For "d", "a", "b", each with its zero,
// and a closing zero, the first call returns "d/a" and sets 4, the second returns "d/b" and sets
// npos.
std::string NextSelectedPath(const char* buffer, size_t* position) {
    if (buffer == nullptr || position == nullptr || *position == std::string::npos) {
        if (position != nullptr) *position = std::string::npos;
        return std::string();
    }
    // A zero byte right after the first text means one whole path; more
    // texts after it mean a folder with names.
    const char* first = buffer;
    const size_t firstLength = std::strlen(first);
    // The length test comes first: for an empty text the byte after its zero need not have been
    // written.
    const bool multiple = firstLength > 0 && first[firstLength + 1] != '\0';
    if (!multiple) {
        const std::string path = *position == 0 ? std::string(first) : std::string();
        *position = std::string::npos;
        return path;
    }
    size_t at = *position == 0 ? firstLength + 1 : *position;
    const std::string name(buffer + at);
    at += name.size() + 1;
    *position = buffer[at] == '\0' ? std::string::npos : at;
    return JoinFolder(first, name);
}

std::string PathFileName(std::string_view path) {
    const size_t last = SjisFindLastPathSeparator(path);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string PathFileExt(std::string_view path) {
    const std::string name = PathFileName(path);
    // Only the last dot counts: "a.tar.gz" has the extension "gz" and the title "a.tar".
    const size_t dot = SjisFindLast(name, '.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string PathFileTitle(std::string_view path) {
    const std::string name = PathFileName(path);
    const size_t dot = SjisFindLast(name, '.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

FontChoice FontChoiceFromLogFont(const LOGFONTA& lf) {
    FontChoice choice;
    // The extra zero byte ends the name even if it fills the whole field.
    char face[sizeof(lf.lfFaceName) + 1] = {};
    std::memcpy(face, lf.lfFaceName, sizeof(lf.lfFaceName));
    if (!SjisToUtf8(face, &choice.faceUtf8)) choice.faceUtf8.clear();
    // The sign only tells character height from cell height and is dropped here; ApplyFontChoice
    // writes it back as negative.
    choice.pixelSize = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    choice.weight = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    choice.italic = lf.lfItalic != 0;
    choice.underline = lf.lfUnderline != 0;
    choice.strikeOut = lf.lfStrikeOut != 0;
    choice.fixedPitch = (lf.lfPitchAndFamily & 0x03) == 1;
    return choice;
}

bool ApplyFontChoice(const FontChoice& choice, bool faceWritesJapanese, LOGFONTA* lf) {
    if (lf == nullptr) return false;
    std::string face;
    // Converted before anything is written, so a face name that cannot be converted leaves *lf as
    // it was.
    if (!Utf8ToSjis(choice.faceUtf8, &face)) return false;
    CopyTextField(lf->lfFaceName, sizeof(lf->lfFaceName), face.c_str());
    lf->lfHeight = choice.pixelSize > 0 ? -choice.pixelSize : 0;
    lf->lfWidth = 0;
    lf->lfWeight = choice.weight;
    lf->lfItalic = choice.italic ? 1 : 0;
    lf->lfStrikeOut = choice.strikeOut ? 1 : 0;
    if (lf->lfCharSet == 0 && faceWritesJapanese) lf->lfCharSet = SHIFTJIS_CHARSET;
    // The low two bits hold the pitch; the family in the upper four is kept.
    lf->lfPitchAndFamily = static_cast<BYTE>((lf->lfPitchAndFamily & 0xF0) | (choice.fixedPitch ? 1 : 2));
    return true;
}
