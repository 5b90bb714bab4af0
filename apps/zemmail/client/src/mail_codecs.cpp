// The client's codecs: Base64, quoted-printable, and CP932 <-> ISO-2022-JP
// by the JIS X 0208 row-and-cell arithmetic, which maps every character
// both ways byte for byte (a round trip through Unicode would turn some
// CP932 characters, such as the wave dash, into others).
#include <cstring>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "zemmail_client/mail_client.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kLineBytes = 57;  // input bytes of one 76-character line
constexpr size_t kZeroTail = 256;

int SixBits(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

const char kEsc = 0x1B;
const char kToJis[] = {kEsc, '$', 'B', 0};
const char kToAscii[] = {kEsc, '(', 'B', 0};
// "？" in JIS X 0208, for a character the other side has no form of.
constexpr unsigned kJisQuestion = 0x2129;
constexpr unsigned char kSjisQuestion[] = {0x81, 0x48};

// The JIS X 0208 code of half-width katakana 0xA1..0xDF.
constexpr unsigned short kHalfWidthKana[63] = {
    0x2123, 0x2156, 0x2157, 0x2122, 0x2126, 0x2572, 0x2521, 0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565,
    0x2567, 0x2543, 0x213C, 0x2522, 0x2524, 0x2526, 0x2528, 0x252A, 0x252B, 0x252D, 0x252F, 0x2531, 0x2533,
    0x2535, 0x2537, 0x2539, 0x253B, 0x253D, 0x253F, 0x2541, 0x2544, 0x2546, 0x2548, 0x254A, 0x254B, 0x254C,
    0x254D, 0x254E, 0x254F, 0x2552, 0x2555, 0x2558, 0x255B, 0x255E, 0x255F, 0x2560, 0x2561, 0x2562, 0x2564,
    0x2566, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x256D, 0x256F, 0x2573, 0x212B, 0x212C};

// The JIS code of a CP932 pair, or 0 when JIS X 0208 has no such row:
// rows 1-8, 13 (the NEC signs every Japanese mail program sends) and 16-84.
unsigned SjisPairToJis(unsigned char lead, unsigned char trail) {
    unsigned c1 = lead >= 0xE0 ? lead - 0x40u : lead;
    unsigned c2 = trail >= 0x80 ? trail - 1u : trail;
    if (trail == 0x7F || c1 < 0x81) return 0;
    c1 -= 0x81;
    c2 -= 0x40;
    const unsigned j1 = 0x21 + c1 * 2 + (c2 >= 94 ? 1 : 0);
    const unsigned j2 = 0x21 + c2 % 94;
    const unsigned row = j1 - 0x20;
    if (j1 > 0x7E || row == 0 || (row >= 9 && row <= 12) || row == 14 || row == 15 || row > 84) return 0;
    return j1 << 8 | j2;
}

void JisToSjisPair(unsigned j1, unsigned j2, std::string* out) {
    unsigned s1 = ((j1 - 0x21) >> 1) + 0x81;
    if (s1 > 0x9F) s1 += 0x40;
    unsigned s2;
    if (j1 & 1) {
        s2 = j2 + 0x1F;
        if (s2 >= 0x7F) ++s2;
    } else {
        s2 = j2 + 0x7E;
    }
    out->push_back(static_cast<char>(s1));
    out->push_back(static_cast<char>(s2));
}

// The bytes to the caller's buffer, cut at a whole character of `units`
// (the offsets where a character of the output starts).
void CopyOut(const std::string& text, const std::vector<size_t>& starts, char* out, size_t size) {
    if (out == nullptr || size == 0) return;
    size_t n = text.size();
    if (n + 1 > size) {
        n = 0;
        for (size_t start : starts) {
            if (start + 1 > size) break;
            n = start;
        }
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

void CMailClient::SetBuffer(std::vector<uint8_t> bytes, int length) {
    WipeSecret(buffer_.data(), buffer_.size());
    buffer_ = std::move(bytes);
    length_ = length;
}

int CMailClient::EncodeBase64(const void* bytes, size_t count) {
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    if (in == nullptr) count = 0;
    std::vector<uint8_t> out;
    out.reserve((count + 2) / 3 * 4 + count / kLineBytes * 2 + 1);
    for (size_t i = 0; i < count; i += 3) {
        const size_t n = std::min<size_t>(3, count - i);
        uint32_t group = static_cast<uint32_t>(in[i]) << 16;
        if (n > 1) group |= static_cast<uint32_t>(in[i + 1]) << 8;
        if (n > 2) group |= in[i + 2];
        out.push_back(static_cast<uint8_t>(kAlphabet[(group >> 18) & 63]));
        out.push_back(static_cast<uint8_t>(kAlphabet[(group >> 12) & 63]));
        out.push_back(static_cast<uint8_t>(n > 1 ? kAlphabet[(group >> 6) & 63] : '='));
        out.push_back(static_cast<uint8_t>(n > 2 ? kAlphabet[group & 63] : '='));
        if (n == 3 && (i + 3) % kLineBytes == 0) {
            out.push_back('\r');
            out.push_back('\n');
        }
    }
    const int chars = static_cast<int>(out.size());
    out.push_back(0);
    SetBuffer(std::move(out), chars);
    return chars;
}

int CMailClient::EncodeBase64(const char* text) { return EncodeBase64(text, text != nullptr ? std::strlen(text) : 0); }

int CMailClient::DecodeBase64(const char* text, size_t length) {
    std::vector<uint8_t> out;
    out.reserve(length / 4 * 3 + 3 + kZeroTail);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; text != nullptr && i < length; ++i) {
        const int six = SixBits(static_cast<unsigned char>(text[i]));
        if (six < 0) continue;  // CR LF, "=", spaces and any other character
        bits = bits << 6 | static_cast<uint32_t>(six);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    const int bytes = static_cast<int>(out.size());
    out.resize(out.size() + kZeroTail, 0);
    SetBuffer(std::move(out), bytes);
    return bytes;
}

int CMailClient::DecodeBase64(const char* text) { return DecodeBase64(text, text != nullptr ? std::strlen(text) : 0); }

int CMailClient::DecodeQuotedPrintable(const char* text, size_t length) {
    std::vector<uint8_t> out;
    out.reserve(length + kZeroTail);
    for (size_t i = 0; text != nullptr && i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '=') {
            out.push_back(c);
            continue;
        }
        if (i + 2 < length && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;  // a soft line break
            continue;
        }
        if (i + 1 < length && text[i + 1] == '\n') {
            i += 1;
            continue;
        }
        const int high = i + 1 < length ? HexDigit(static_cast<unsigned char>(text[i + 1])) : -1;
        const int low = i + 2 < length ? HexDigit(static_cast<unsigned char>(text[i + 2])) : -1;
        if (high >= 0 && low >= 0) {
            out.push_back(static_cast<uint8_t>(high << 4 | low));
            i += 2;
        } else {
            out.push_back(c);  // kept as written; what follows is copied as it comes
        }
    }
    const int bytes = static_cast<int>(out.size());
    out.resize(out.size() + kZeroTail, 0);
    SetBuffer(std::move(out), bytes);
    return bytes;
}

int CMailClient::DecodeQuotedPrintable(const char* text) {
    return DecodeQuotedPrintable(text, text != nullptr ? std::strlen(text) : 0);
}

namespace {

std::string SjisToJisText(const std::string& in, std::vector<size_t>* starts) {
    std::string out;
    bool wide = false;
    auto jis = [&](unsigned code) {
        if (!wide) out += kToJis;
        wide = true;
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    };
    for (size_t i = 0; i < in.size();) {
        if (starts != nullptr) starts->push_back(out.size());
        const unsigned char c = static_cast<unsigned char>(in[i]);
        const unsigned char next = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
        if (IsSjisLeadByte(c) && IsSjisTrailByte(next)) {
            const unsigned code = SjisPairToJis(c, next);
            jis(code != 0 ? code : kJisQuestion);
            i += 2;
        } else if (c >= 0xA1 && c <= 0xDF) {
            unsigned code = kHalfWidthKana[c - 0xA1];
            // A voiced or semi-voiced mark joins the letter before it.
            const bool voicedBase = (c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE);
            if (next == 0xDE && voicedBase) {
                code += 1;
                ++i;
            } else if (next == 0xDE && c == 0xB3) {
                code = 0x2574;  // ヴ
                ++i;
            } else if (next == 0xDF && c >= 0xCA && c <= 0xCE) {
                code += 2;
                ++i;
            }
            jis(code);
            ++i;
        } else if (c >= 0x80) {
            jis(kJisQuestion);  // a lead byte alone, or a byte CP932 does not use
            ++i;
        } else {
            if (wide) out += kToAscii;
            wide = false;
            out.push_back(static_cast<char>(c));
            ++i;
        }
    }
    if (wide) out += kToAscii;
    if (starts != nullptr) starts->push_back(out.size());
    return out;
}

}  // namespace

int CMailClient::SjisToJis(const char* sjis, char* out, size_t size) {
    std::vector<size_t> starts;
    const std::string text = SjisToJisText(sjis != nullptr ? sjis : "", &starts);
    // A cut inside the double-byte run would leave it open: the cut text
    // ends in ASCII mode too.
    if (text.size() + 1 > size && size > 0 && out != nullptr) {
        std::string cut;
        for (size_t k = starts.size(); k-- > 0;) {
            std::string head = text.substr(0, starts[k]);
            const size_t open = head.rfind(kToJis);
            const size_t close = head.rfind(kToAscii);
            if (open != std::string::npos && (close == std::string::npos || close < open)) head += kToAscii;
            if (head.size() + 1 <= size) {
                cut = head;
                break;
            }
        }
        std::memcpy(out, cut.data(), cut.size());
        out[cut.size()] = '\0';
        return 1;
    }
    CopyOut(text, starts, out, size);
    return 1;
}

std::string CMailClient::SjisToJis(const std::string& sjis) { return SjisToJisText(sjis, nullptr); }

int CMailClient::JisToSjis(const std::string& jis, std::string* sjis) {
    enum class Mode { kAscii, kWide, kKana };
    Mode mode = Mode::kAscii;
    bool escapes = false;
    std::string out;
    for (size_t i = 0; i < jis.size();) {
        const unsigned char c = static_cast<unsigned char>(jis[i]);
        if (c == 0x1B && i + 2 < jis.size()) {
            const char a = jis[i + 1], b = jis[i + 2];
            if (a == '$' && (b == 'B' || b == '@')) {
                mode = Mode::kWide;
            } else if (a == '(' && (b == 'B' || b == 'J')) {
                mode = Mode::kAscii;
            } else if (a == '(' && b == 'I') {
                mode = Mode::kKana;
            } else {
                out.push_back(static_cast<char>(c));
                ++i;
                continue;
            }
            escapes = true;
            i += 3;
            continue;
        }
        if (c == 0x0E || c == 0x0F) {  // shift out to katakana and back in
            mode = c == 0x0E ? Mode::kKana : Mode::kAscii;
            escapes = true;
            ++i;
            continue;
        }
        if (mode == Mode::kWide && c >= 0x21 && c <= 0x7E) {
            const unsigned char d = i + 1 < jis.size() ? static_cast<unsigned char>(jis[i + 1]) : 0;
            if (d >= 0x21 && d <= 0x7E) {
                JisToSjisPair(c, d, &out);
            } else {
                out.append(reinterpret_cast<const char*>(kSjisQuestion), 2);
            }
            i += d != 0 ? 2 : 1;
            continue;
        }
        if (mode == Mode::kKana && c >= 0x21 && c <= 0x5F) {
            out.push_back(static_cast<char>(c + 0x80));
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(c));  // ASCII, and line ends in any mode
        ++i;
    }
    if (!escapes) {
        *sjis = jis;
        return 0;
    }
    *sjis = std::move(out);
    return 1;
}

int CMailClient::JisToSjis(const char* jis, char* out, size_t size) {
    std::string sjis;
    const int result = JisToSjis(std::string(jis != nullptr ? jis : ""), &sjis);
    std::vector<size_t> starts;
    const SjisChars chars(sjis);
    for (auto it = chars.begin(); it != chars.end(); ++it) starts.push_back(it.offset());
    starts.push_back(sjis.size());
    CopyOut(sjis, starts, out, size);
    return result;
}
