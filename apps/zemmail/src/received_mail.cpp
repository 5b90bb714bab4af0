/*
 * Reads stored mails with GMime and turns them into Shift JIS fields for display, or writes a
 * mail's drawing to a folder. ReadReceivedMail and ExtractDrawing each parse the file afresh
 * through ParseFile, which also reports whether the mail was whole, cut or unreadable. Both find
 * the drawing through DrawingPart, so the part that is listed is the part that is extracted. Text
 * passes through ShownText, which replaces what cannot be converted and keeps to a byte limit.
 */
#include "received_mail.h"

#include <fcntl.h>
#include <gmime/gmime.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "attachment_file.h"
#include "platform/os_path.h"
#include "platform/sjis.h"

namespace {

constexpr const char* kMissingCharacter = "\x81\x48";  // "？"

// GMime must be initialised before its other calls; call_once keeps that to a single run even if
// several threads parse.
void StartGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// The length of the UTF-8 sequence at `i`, 0 when none starts there.
size_t Utf8Length(const std::string& text, size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 up would lie beyond
    // U+10FFFF, so none of them starts a sequence.
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) length = 3;
    else if (c >= 0xF0 && c <= 0xF4) length = 4;
    else return 0;
    // A sequence cut off by the end of the text counts as none.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Converts the run in one go and falls back to single characters only if that fails, so one
// character without a Shift JIS form costs one mark and not the whole run. The run must consist of
// whole sequences accepted by Utf8Length: a length of 0 would keep the fallback loop from
// advancing.
void AppendConverted(const std::string& run, std::string* out) {
    std::string sjis;
    if (Utf8ToSjis(run, &sjis)) {
        *out += sjis;
        return;
    }
    for (size_t i = 0; i < run.size();) {
        const size_t length = Utf8Length(run, i);
        if (Utf8ToSjis(std::string_view(run).substr(i, length), &sjis)) {
            *out += sjis;
        } else {
            *out += kMissingCharacter;
        }
        i += length;
    }
}

// The owned GMime objects of one read.
template <typename T>
struct Owned {
    // Holds one reference and drops it at the end of the scope. Only for objects the caller owns;
    // those borrowed from a message must not go in here.
    T* object = nullptr;
    explicit Owned(T* o) : object(o) {}
    ~Owned() {
        if (object != nullptr) g_object_unref(object);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

// How whole the parser found a mail.
enum class Taken { kWhole, kCut, kUnreadable };

void NoteWarning(gint64, GMimeParserWarning warning, const gchar*, gpointer data) {
    Taken* taken = static_cast<Taken*>(data);
    switch (warning) {
        case GMIME_WARN_TRUNCATED_MESSAGE:
            // The verdict only gets worse: a truncation reported after a malformed part leaves the
            // mail unreadable.
            if (*taken == Taken::kWhole) *taken = Taken::kCut;
            break;
        // Lines it could not split into headers (CR CR LF ends, a header
        // without its name) or parts it had to skip: what it made of the
        // rest is not the mail.
        case GMIME_WARN_MALFORMED_MESSAGE:
        case GMIME_CRIT_INVALID_HEADER_NAME:
        case GMIME_CRIT_CONFLICTING_HEADER:
        case GMIME_CRIT_CONFLICTING_PARAMETER:
        case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY:
        case GMIME_CRIT_NESTING_OVERFLOW:
        case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT:
            *taken = Taken::kUnreadable;
            break;
        default:
            break;
    }
}

// The caller owns the returned message. Null means that the file did not open or the parser built
// no message. The verdict in taken is filled in by the warning callback while the message is
// constructed.
GMimeMessage* ParseFile(const std::string& path, Taken* taken) {
    StartGMime();
    *taken = Taken::kWhole;
    const int fd = open(OsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Owned<GMimeStream> stream(g_mime_stream_fs_new(fd));  // owns fd now
    Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.object));
    // The parts stay in the file: the parser remembers where they stand.
    g_mime_parser_set_persist_stream(parser.object, TRUE);
    GMimeParserOptions* options = g_mime_parser_options_new();
    g_mime_parser_options_set_warning_callback(options, &NoteWarning, taken);
    GMimeMessage* message = g_mime_parser_construct_message(parser.object, options);
    g_mime_parser_options_free(options);
    return message;
}

// Gives the bare address of the first mailbox that has one, without its display name, and looks
// inside groups. An empty group is passed over and the search goes on behind it.
std::string FirstAddress(InternetAddressList* list) {
    if (list == nullptr) return {};
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            const char* text = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
            if (text != nullptr && *text != '\0') return text;
        } else if (INTERNET_ADDRESS_IS_GROUP(address)) {
            std::string inner = FirstAddress(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)));
            if (!inner.empty()) return inner;
        }
    }
    return {};
}

std::string Sender(GMimeMessage* message) {
    std::string address = FirstAddress(g_mime_message_get_from(message));
    if (!address.empty()) return address;
    const char* path = g_mime_object_get_header(GMIME_OBJECT(message), "Return-Path");
    if (path == nullptr) return {};
    // Unlike the From list, which belongs to the message, a parsed list is new and has to be
    // released here.
    Owned<InternetAddressList> list(internet_address_list_parse(nullptr, path));
    return FirstAddress(list.object);
}

// Undoes header folding by dropping line breaks and turning tabs into spaces, then trims both
// ends. The zone +0900 is removed with all that follows it, so a date ending in "10:20:30 +0900
// (JST)" ends in "10:20:30"; other zones stay.
std::string Date(GMimeMessage* message) {
    const char* raw = g_mime_object_get_header(GMIME_OBJECT(message), "Date");
    if (raw == nullptr) return {};
    std::string date;
    for (const char* c = raw; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') continue;
        date += (*c == '\t') ? ' ' : *c;
    }
    const size_t first = date.find_first_not_of(' ');
    date = first == std::string::npos ? "" : date.substr(first);
    while (!date.empty() && date.back() == ' ') date.pop_back();
    const std::string zone = " +0900";
    const size_t at = date.find(zone);
    if (at != std::string::npos) date.erase(at);
    return date;
}

bool IsAttachment(GMimeObject* part) {
    if (!GMIME_IS_PART(part)) return false;
    if (g_mime_part_is_attachment(GMIME_PART(part))) return true;
    // A part with a file name counts even if the mail does not mark it as an attachment.
    return g_mime_part_get_filename(GMIME_PART(part)) != nullptr;
}

// The parts of the mail's own tree, depth first; an enclosed message
// (message/rfc822) is another mail and is not entered.
template <typename Visit>
bool Walk(GMimeObject* object, const Visit& visit) {
    // The visitor answers true to end the walk, and that answer is passed up through each
    // enclosing multipart.
    if (object == nullptr) return false;
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i) {
            if (Walk(g_mime_multipart_get_part(multipart, i), visit)) return true;
        }
        return false;
    }
    return visit(object);
}

// Takes the first text/plain part that is not an attachment and stops there, even if it decodes to
// nothing. A mail with only HTML gives an empty text.
std::string PlainText(GMimeMessage* message) {
    std::string text;
    Walk(g_mime_message_get_mime_part(message), [&](GMimeObject* part) {
        if (!GMIME_IS_TEXT_PART(part) || IsAttachment(part)) return false;
        GMimeContentType* type = g_mime_object_get_content_type(part);
        if (type != nullptr && !g_mime_content_type_is_type(type, "text", "plain")) return false;
        char* utf8 = g_mime_text_part_get_text(GMIME_TEXT_PART(part));
        if (utf8 != nullptr) {
            text = utf8;
            g_free(utf8);
        }
        return true;
    });
    return text;
}

// The first attachment with a drawing's name: the part and its file name.
GMimePart* DrawingPart(GMimeMessage* message, std::string* name, bool* anyAttachment) {
    // The part found is borrowed from the message and must not outlive it. anyAttachment is set
    // for an attachment of any name, so a mail can have one and still give no drawing.
    GMimePart* found = nullptr;
    Walk(g_mime_message_get_mime_part(message), [&](GMimeObject* part) {
        if (!IsAttachment(part)) return false;
        if (anyAttachment != nullptr) *anyAttachment = true;
        const char* utf8 = g_mime_part_get_filename(GMIME_PART(part));
        std::string cleaned;
        if (utf8 == nullptr || !AttachmentFileName(utf8, &cleaned) || !IsDrawingName(cleaned)) return false;
        *name = cleaned;
        found = GMIME_PART(part);
        return true;
    });
    return found;
}

// CR LF between lines, whatever the mail had.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // The CR of a CR LF pair is skipped because the LF behind it writes both; a lone CR or
            // a lone LF becomes a full pair.
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            out += "\r\n";
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

const char* const kUnreadableMail = "このメールは形式が正しくないため、表示できません。";
const char* const kCutAttachment = "このメールは途中で切れているため、添付ファイルを取り出せません。";

// Gathers multi-byte characters in run and converts them together; single bytes and invalid ones
// flush the run first, so the order is kept. The limit max counts Shift JIS bytes, not characters.
std::string ShownText(const std::string& utf8, size_t max, bool oneLine) {
    std::string out;
    std::string run;
    for (size_t i = 0; i < utf8.size() && out.size() < max;) {
        const size_t length = Utf8Length(utf8, i);
        if (length == 1) {
            AppendConverted(run, &out);
            run.clear();
            const char c = utf8[i];
            const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            // Line breaks and other controls become spaces in a one-line field and are kept in the
            // mail text.
            out += (oneLine && control) ? ' ' : c;
            ++i;
        } else if (length == 0) {
            AppendConverted(run, &out);
            run.clear();
            out += kMissingCharacter;
            // Only one byte is skipped, so each stray byte gets its own mark and a valid sequence
            // right behind it is still found.
            ++i;
        } else {
            run.append(utf8, i, length);
            i += length;
            // The loop's limit looks at out, which grows only when the run is flushed; without
            // this a long run would be gathered far past max.
            if (run.size() >= 4096) {
                AppendConverted(run, &out);
                run.clear();
            }
        }
    }
    AppendConverted(run, &out);
    // The last flush can overshoot. The cut falls between characters: with max 5 and three
    // two-byte characters, end moves to 2 and 4, the next step would reach 6, and 4 bytes remain.
    if (out.size() > max) {
        size_t end = 0;
        while (end < out.size()) {
            const size_t next = end + SjisCharLength(out, end);
            if (next > max) break;
            end = next;
        }
        out.resize(end);
    }
    return out;
}

// False means that no message could be read at all. A mail the parser found malformed gives true
// with only refusal set, so callers have to look at refusal as well.
bool ReadReceivedMail(const std::string& path, ReceivedMail* out) {
    Taken taken = Taken::kWhole;
    GMimeMessage* parsed = ParseFile(path, &taken);
    if (parsed == nullptr) return false;
    Owned<GMimeMessage> message(parsed);
    ReceivedMail mail;
    if (taken == Taken::kUnreadable) {
        mail.refusal = kUnreadableMail;
        *out = std::move(mail);
        return true;
    }
    mail.sender = ShownText(Sender(parsed), kMailFieldMax, true);
    const char* subject = g_mime_message_get_subject(parsed);
    mail.subject = ShownText(subject != nullptr ? subject : "", kMailFieldMax, true);
    mail.date = ShownText(Date(parsed), kMailFieldMax, true);
    // Line ends are made uniform before the limit is applied, so the added CRs count towards it.
    mail.text = ShownText(WithCrLf(PlainText(parsed)), kMailTextMax, false);
    DrawingPart(parsed, &mail.drawing, &mail.has_attachment);
    // A cut mail keeps its text and has_attachment but loses its drawing, which might be
    // incomplete. Without a drawing there is nothing to refuse, and the cut is not mentioned.
    if (taken == Taken::kCut && !mail.drawing.empty()) {
        mail.drawing.clear();
        mail.refusal = kCutAttachment;
    }
    *out = std::move(mail);
    return true;
}

// Answers the path written, or an empty string on failure. Anything but a whole mail is refused,
// and the file is created only once there is content to put in it.
std::string ExtractDrawing(const std::string& path, const std::string& folder) {
    Taken taken = Taken::kWhole;
    GMimeMessage* parsed = ParseFile(path, &taken);
    if (parsed == nullptr || taken != Taken::kWhole) {
        // The message is not yet in an Owned here, so this early exit has to release it by hand.
        if (parsed != nullptr) g_object_unref(parsed);
        return {};
    }
    Owned<GMimeMessage> message(parsed);
    std::string name;
    GMimePart* part = DrawingPart(parsed, &name, nullptr);
    if (part == nullptr) return {};
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (content == nullptr) return {};
    std::string written;
    const int fd = CreateFreshFile(folder, name, &written);
    if (fd < 0) return {};
    bool ok = false;
    {
        // The block ends the stream, and with it the descriptor, before a failed file is unlinked.
        // Inside it, written is the byte count and hides the path of the same name.
        Owned<GMimeStream> file(g_mime_stream_fs_new(fd));  // owns fd now
        // A drawing of no bytes is no drawing: an attachment that decodes
        // to nothing was not taken.
        const ssize_t written = g_mime_data_wrapper_write_to_stream(content, file.object);
        ok = written > 0 && g_mime_stream_flush(file.object) == 0;
        // fsync needs the descriptor still open, and its failure also makes the extraction fail.
        ok = fsync(fd) == 0 && ok;
    }
    if (!ok) {
        unlink(OsPath(written).c_str());
        return {};
    }
    return written;
}
