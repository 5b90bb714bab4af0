// Reading and writing the registry's text form.
#include "registry_format.h"

#include <cstdio>

#include "file_names.h"

namespace platform_internal {

namespace {

const char kSignature[] = "KORVO-REGISTRY 1";
const char kEndLine[] = "END";
const char* const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

// Takes an unsigned char because a byte of 0x80 or more held in a signed char is negative and
// would pass as below 0x20, making Shift-JIS text look like control bytes.
bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs exactly two digits of either case at `at`, and writes *byte only on success: "4a" gives 4
// * 16 + 10 = 0x4A.
bool ParseHexByte(const std::string& text, size_t at, char* byte) {
    if (at + 2 > text.size()) return false;
    int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) return false;
    *byte = static_cast<char>(high * 16 + low);
    return true;
}

// A quoted string starting at text[*at]; *at ends behind the closing quote.
bool ParseQuoted(const std::string& text, size_t* at, std::string* out) {
    size_t i = *at;
    if (i >= text.size() || text[i] != '"') return false;
    out->clear();
    // Works byte by byte and undoes what AppendQuoted wrote. Raw control bytes are refused and
    // must come as \xHH. *at moves only on success, while *out may hold a partial string after a
    // failure.
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            *at = i + 1;
            return true;
        }
        if (IsControlByte(static_cast<unsigned char>(c))) return false;
        if (c != '\\') {
            *out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        char escaped = text[i];
        if (escaped == '\\' || escaped == '"') {
            *out += escaped;
        } else if (escaped == 'x') {
            char byte;
            if (!ParseHexByte(text, i + 1, &byte)) return false;
            *out += byte;
            // Steps over the two hex digits; the loop's own ++i then passes the last of them.
            i += 2;
        } else {
            return false;
        }
    }
    return false;
}

// "HH,HH,...", possibly empty, to the end of the text.
bool ParseHexList(const std::string& text, size_t at, std::string* out) {
    out->clear();
    // An empty list is a value with no bytes. After a comma this test is not reached again, so
    // "01," fails in ParseHexByte for want of another pair.
    if (at == text.size()) return true;
    for (;;) {
        char byte;
        if (!ParseHexByte(text, at, &byte)) return false;
        *out += byte;
        at += 2;
        if (at == text.size()) return true;
        if (text[at] != ',') return false;
        ++at;
    }
}

// `at` may equal the text's size, which simply gives false, but must not exceed it, or compare
// throws. ParseValueLine keeps to this by finding '=' inside the line before passing the position
// behind it.
bool StartsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::string(prefix).size(), prefix) == 0;
}

bool ParseTypedHex(const std::string& text, size_t at, RegistryValue* value) {
    size_t close = text.find(')', at);
    // `at` is just behind the opening parenthesis. Ten digits are enough for 4294967295, the
    // largest DWORD, and the limit keeps the 64-bit sum below from wrapping before it is
    // range-checked.
    if (close == std::string::npos || close == at || close - at > 10) return false;
    unsigned long long type = 0;
    for (size_t i = at; i < close; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        type = type * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (type > 0xFFFFFFFFull || close + 1 >= text.size() || text[close + 1] != ':') return false;
    value->type = static_cast<DWORD>(type);
    return ParseHexList(text, close + 2, &value->data);
}

bool ParseData(const std::string& text, size_t at, RegistryValue* value) {
    // A string written as the desktop's registry editor writes one,
    // "name"="text", is a string as "name"=sz:"text" is.
    if (StartsWith(text, at, "sz:") || StartsWith(text, at, "\"")) {
        if (text[at] != '"') at += 3;
        if (!ParseQuoted(text, &at, &value->data) || at != text.size()) return false;
        // The text form leaves out the terminating NUL; it is put back here, as the stored data of
        // a string includes it. An empty string therefore becomes one byte, not none.
        value->data += '\0';
        value->type = REG_SZ;
        return true;
    }
    if (StartsWith(text, at, "dword:")) {
        at += 6;
        // Exactly eight digits are required, so the number always fits a DWORD and no length is
        // left ambiguous.
        if (text.size() - at != 8) return false;
        DWORD number = 0;
        for (size_t i = at; i < text.size(); ++i) {
            int digit = HexDigit(text[i]);
            if (digit < 0) return false;
            number = number * 16 + static_cast<DWORD>(digit);
        }
        value->data.clear();
        // Stored lowest byte first whatever the host's byte order: dword:0000000a becomes the
        // bytes 0A 00 00 00. AppendData reads them back in the same order.
        for (int byte = 0; byte < 4; ++byte) value->data += static_cast<char>(number >> (8 * byte));
        value->type = REG_DWORD;
        return true;
    }
    if (StartsWith(text, at, "hex:")) {
        value->type = REG_BINARY;
        return ParseHexList(text, at + 4, &value->data);
    }
    if (StartsWith(text, at, "hex(")) return ParseTypedHex(text, at + 4, value);
    return false;
}

bool ParseValueLine(const std::string& line, RegistryValue* value) {
    size_t at = 0;
    if (!ParseQuoted(line, &at, &value->name)) return false;
    if (at >= line.size() || line[at] != '=') return false;
    return ParseData(line, at + 1, value);
}

// Escapes single bytes, not characters. A Shift-JIS character whose second byte is 0x5C gets that
// byte doubled, and ParseQuoted folds it back, so the two must change together. Bytes from 0x80 up
// are otherwise written raw, and a newline becomes \x0a, which keeps a value on one line.
void AppendQuoted(std::string* out, const std::string& bytes) {
    *out += '"';
    for (char c : bytes) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            *out += '\\';
            *out += c;
        } else if (IsControlByte(byte)) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            *out += escaped;
        } else {
            *out += c;
        }
    }
    *out += '"';
}

void AppendHexList(std::string* out, const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        char hex[4];
        snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i > 0) *out += ',';
        *out += hex;
    }
}

bool IsPlainString(const RegistryValue& value) {
    // True only when the first NUL is also the last byte. A string without a terminator, or with a
    // NUL inside, cannot be restored from the sz: form, so AppendData writes it as hex with its
    // type number. The empty check must come before size() - 1, which would wrap.
    return value.type == REG_SZ && !value.data.empty() &&
           value.data.find('\0') == value.data.size() - 1;
}

void AppendData(std::string* out, const RegistryValue& value) {
    if (IsPlainString(value)) {
        *out += "sz:";
        AppendQuoted(out, value.data.substr(0, value.data.size() - 1));
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number = 0;
        for (int byte = 3; byte >= 0; --byte)
            number = (number << 8) | static_cast<unsigned char>(value.data[byte]);
        char hex[16];
        snprintf(hex, sizeof hex, "dword:%08x", number);
        *out += hex;
    } else if (value.type == REG_BINARY) {
        *out += "hex:";
        AppendHexList(out, value.data);
    } else {
        *out += "hex(" + std::to_string(value.type) + "):";
        AppendHexList(out, value.data);
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Blank lines are kept, so index + 1 is the line number reported on failure. A final newline
    // adds no extra line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Accepts CRLF line ends; just one '\r' is dropped per line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The caller has already seen the opening '['. "[]" passes the length test but yields an empty
// path, which SplitKeyPath refuses. Nothing is added to `data` unless every check passes.
bool ParseKeyLine(const std::string& line, RegistryData* data, RegistryKey** current) {
    if (line.size() < 2 || line.back() != ']') return false;
    std::string path = line.substr(1, line.size() - 2);
    std::vector<std::string> components;
    if (!SplitKeyPath(path, &components) || !HasRootName(path) || data->FindKey(path)) return false;
    data->keys.push_back({path, {}});
    *current = &data->keys.back();
    return true;
}

}  // namespace

RegistryValue* RegistryKey::FindValue(const std::string& name) {
    for (RegistryValue& value : values)
        if (SameNameIgnoringCase(value.name, name)) return &value;
    return nullptr;
}

RegistryKey* RegistryData::FindKey(const std::string& path) {
    for (RegistryKey& key : keys)
        if (SameNameIgnoringCase(key.path, path)) return &key;
    return nullptr;
}

RegistryKey& RegistryData::AddKey(const std::string& path) {
    std::vector<std::string> components;
    SplitKeyPath(path, &components);
    // The root itself needs no entry: it always exists.
    std::string prefix = components.empty() ? "" : components[0];
    // Adds parents before children: for HKEY_CURRENT_USER\A\B first HKEY_CURRENT_USER\A, then the
    // full path. Entries already there are left with their values.
    for (size_t i = 1; i < components.size(); ++i) {
        prefix += "\\" + components[i];
        if (!FindKey(prefix)) keys.push_back({prefix, {}});
    }
    if (!FindKey(path)) keys.push_back({path, {}});  // a root holding values of its own
    // Looked up again because the additions may have moved the keys. For the same reason the
    // reference holds only until the next key is added.
    return *FindKey(path);
}

bool SplitKeyPath(const std::string& path, std::vector<std::string>* components) {
    components->clear();
    std::string component;
    // Runs one step past the last byte so that the end closes a component just as a backslash
    // does. An empty path, a leading or doubled backslash and a trailing one all meet an empty
    // component and fail; *components may then be partly filled.
    for (size_t i = 0; i <= path.size();) {
        if (i == path.size() || path[i] == '\\') {
            if (component.empty()) return false;
            components->push_back(component);
            component.clear();
            ++i;
            continue;
        }
        if (IsControlByte(static_cast<unsigned char>(path[i]))) return false;
        // Copies a whole character at once, so a second byte equal to a backslash is never tested
        // as a separator.
        size_t n = CharLength(path, i);
        component.append(path, i, n);
        i += n;
    }
    return true;
}

bool HasRootName(const std::string& path) {
    // Without a backslash find gives npos and the whole path is taken, so a bare root passes.
    // Unlike key lookup, this comparison is exact in case.
    std::string root = path.substr(0, path.find('\\'));
    for (const char* name : kRootNames)
        if (root == name) return true;
    return false;
}

bool ParseRegistry(const std::string& text, RegistryData* data, RegistryFailure* failure) {
    RegistryFailure none;
    // Lets the rest write the reason without testing for null; when the caller passed none it goes
    // to a local that is dropped.
    RegistryFailure& why = failure != nullptr ? *failure : none;
    why = RegistryFailure();
    const auto refuse = [&why](size_t line, const char* reason) {
        why.line = static_cast<int>(line);
        why.reason = reason;
        return false;
    };
    std::vector<std::string> lines = SplitLines(text);
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    if (first == lines.size()) return refuse(1, "ファイルが空です");
    // The file as this program saves it opens with its signature and ends
    // with END, so that a file cut short is known; one written by hand may
    // hold its key and value lines alone.
    const bool signed_file = lines[first] == kSignature;
    // Filled aside and moved out only on success, so a refused text leaves the caller's data as it
    // was.
    RegistryData parsed;
    RegistryKey* current = nullptr;
    for (size_t i = signed_file ? first + 1 : first; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        if (line == kEndLine) {
            // Only empty lines may follow END, and this holds for a text without the signature
            // too.
            for (size_t rest = i + 1; rest < lines.size(); ++rest) {
                if (!lines[rest].empty()) return refuse(rest + 1, "END の後に行があります");
            }
            *data = std::move(parsed);
            return true;
        }
        if (line[0] == '[') {
            const size_t keys = parsed.keys.size();
            if (!ParseKeyLine(line, &parsed, &current)) {
                // ParseKeyLine tells only that it failed, so the reason is worked out here: a
                // bracketed path already among the parsed keys is a duplicate, anything else is
                // malformed.
                return refuse(i + 1, parsed.keys.size() == keys && line.size() > 2 && line.back() == ']' &&
                                             parsed.FindKey(line.substr(1, line.size() - 2)) != nullptr
                                         ? "同じキーが二度あります"
                                         : "キーの行を読めません（[HKEY_LOCAL_MACHINE\\…] の形で書きます）");
            }
            continue;
        }
        RegistryValue value;
        if (current == nullptr) return refuse(i + 1, "値の行がキーの行より前にあります");
        if (!ParseValueLine(line, &value)) {
            return refuse(i + 1, "値の行を読めません（\"名前\"=sz:\"文字列\" の形で書きます）");
        }
        if (current->FindValue(value.name)) return refuse(i + 1, "同じ名前の値が二度あります");
        current->values.push_back(std::move(value));
    }
    // Reports the line after the last one, where END was expected. Without a signature, reaching
    // the end of the text is a normal finish.
    if (signed_file) return refuse(lines.size() + 1, "END の行がありません（ファイルが途中で切れています）");
    *data = std::move(parsed);
    return true;
}

// Writes keys and values in their stored order, always with signature and END, so ParseRegistry
// can tell a complete file from a shortened one.
std::string FormatRegistry(const RegistryData& data) {
    std::string out = std::string(kSignature) + "\n";
    for (const RegistryKey& key : data.keys) {
        out += "[" + key.path + "]\n";
        for (const RegistryValue& value : key.values) {
            AppendQuoted(&out, value.name);
            out += '=';
            AppendData(&out, value);
            out += '\n';
        }
    }
    out += std::string(kEndLine) + "\n";
    return out;
}

}  // namespace platform_internal
