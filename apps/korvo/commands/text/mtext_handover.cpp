/*
 * Passes one text between the dialog and the command through a small work file that is read once.
 * Write stores a four-byte length, the text and a closing zero byte, and goes through an atomic
 * save so that a failure is reported with its reason. Read checks that layout in ReadSound, then
 * deletes the file whether it was sound or not.
 */
#include "text/mtext_handover.h"

#include <cstdint>
#include <vector>

#include "platform/file.h"
#include "platform/home.h"
#include "shared/dialog_fonts.h"

namespace mtext_handover {

// An empty string means there is no home path; callers test for it before touching a file.
std::string Path() {
    std::string path;
    if (!HomePath("TEMP\\mtext.txt", &path)) return std::string();
    return path;
}

bool Write(std::string_view text, std::string* message) {
    const std::string path = Path();
    const auto fail = [&](const std::string& why) {
        if (message != nullptr) *message = why;
        return false;
    };
    if (path.empty()) return fail("作業フォルダがありません。");
    if (text.size() > kMaxTextBytes) return fail("テキストが長すぎます。");
    const int32_t n = static_cast<int32_t>(text.size());
    std::vector<char> bytes(4 + text.size() + 1, '\0');
    // The length is written lowest byte first, whatever the machine's own order: 300 becomes 2C 01
    // 00 00. The text "abc" makes a file of 8 bytes, 4 + 3 + 1.
    for (int k = 0; k < 4; ++k) bytes[static_cast<size_t>(k)] = static_cast<char>((static_cast<uint32_t>(n) >> (8 * k)) & 0xFF);
    if (!text.empty()) std::copy(text.begin(), text.end(), bytes.begin() + 4);
    CAtomicFile save;
    if (!save.Open(path.c_str())) return fail(std::string(save.LastError().what()));
    try {
        save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException& e) {
        // The unfinished save is dropped before the reason is handed back.
        save.Discard();
        return fail(std::string(e.what()));
    }
    if (!save.Commit()) return fail(std::string(save.LastError().what()));
    return true;
}

bool Exists() {
    const std::string path = Path();
    return !path.empty() && FileExists(path.c_str());
}

void Remove() {
    const std::string path = Path();
    if (!path.empty() && FileExists(path.c_str())) DeleteFile(path.c_str());
}

namespace {

// The file's text when it is sound: its size checked before n is trusted.
bool ReadSound(const std::string& path, std::string* text, Long over_long) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) return false;
    try {
        const ULONGLONG size = file.GetLength();
        unsigned char head[4] = {};
        // Five bytes is the smallest valid file: the length and the closing zero of an empty text.
        if (size < 5 || file.Read(head, 4) != 4) {
            file.Close();
            return false;
        }
        // Each byte is widened to unsigned first, because shifting a high byte of 0x80 or more by
        // 24 would overflow an int.
        const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(head[0]) | static_cast<uint32_t>(head[1]) << 8 |
                                               static_cast<uint32_t>(head[2]) << 16 |
                                               static_cast<uint32_t>(head[3]) << 24);
        // The length must account for the file exactly, so 8 bytes require n = 3. This also keeps
        // the allocation below from exceeding the file's real size.
        if (n < 0 || static_cast<ULONGLONG>(n) + 5 != size) {
            file.Close();
            return false;
        }
        std::string bytes(static_cast<size_t>(n) + 1, '\0');
        // Reads the closing zero along with the text, checks it, then drops it from the result.
        const bool whole = file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
        file.Close();
        if (!whole || bytes.back() != '\0') return false;
        bytes.pop_back();
        if (bytes.size() > kMaxTextBytes) {
            if (over_long == Long::kRefuse) return false;
            // Cut at a character boundary, so the shortened text does not end in half a multi-byte
            // character.
            bytes.resize(dialog_fonts::WholeCharacters(bytes, kMaxTextBytes));
        }
        *text = std::move(bytes);
        return true;
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
}

}  // namespace

bool Read(std::string* text, Long over_long) {
    const std::string path = Path();
    if (path.empty() || !FileExists(path.c_str())) return false;
    const bool sound = ReadSound(path, text, over_long);
    // ReadSound has closed the file on every path by now, so it can be deleted.
    DeleteFile(path.c_str());
    return sound;
}

}  // namespace mtext_handover
