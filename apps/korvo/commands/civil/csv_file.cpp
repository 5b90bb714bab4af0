#include "civil/csv_file.h"

#include "platform/file.h"

namespace {

std::string Failure(const std::string& path, int os_error) {
    std::string cause = FileErrorCause(os_error);
    if (cause.empty()) cause = "書き込みに失敗しました。";
    return path + " に書き込めません。" + cause;
}

void AppendLine(const CsvRow& cells, std::string* out) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) *out += ',';
        *out += CCsvFile::Cell(cells[i]);
    }
    *out += "\r\n";
}

}  // namespace

std::string CCsvFile::Cell(const std::string& text) {
    // None of the four is ever a trail byte of CP932 (those start at 0x40),
    // so a byte-wise search is a character-wise one.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CCsvFile::Text(const CsvRow& header, const std::vector<CsvRow>& rows) {
    std::string text;
    AppendLine(header, &text);
    for (const CsvRow& row : rows) AppendLine(row, &text);
    return text;
}

CsvWrite CCsvFile::Write(const std::string& path, const CsvRow& header, const std::vector<CsvRow>& rows) {
    const std::string text = Text(header, rows);
    CsvWrite result;
    CAtomicFile save;
    CFileException error;
    if (!save.Open(path.c_str(), nullptr, &error)) {
        result.error = Failure(path, error.m_lOsError);
        return result;
    }
    try {
        save.File().Write(text.data(), static_cast<UINT>(text.size()));
    } catch (const CFileException&) {
        // Commit refuses after the failed write and names it.
    }
    if (!save.Commit()) {
        result.error = Failure(path, save.LastError().m_lOsError);
        return result;
    }
    result.ok = true;
    return result;
}
