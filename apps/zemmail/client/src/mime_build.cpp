/*
 * Turns one OutgoingMail into the bytes of a MIME message. BuildMime fills a GMime message with
 * header, text part and optional attachment, then writes it to a memory stream and copies the
 * result out. Text arrives in CP932 and leaves two ways: header texts go through UTF-8 for GMime
 * to encode, the body goes straight to ISO-2022-JP. GMime objects are reference counted, so each
 * local reference is dropped once its container holds its own.
 */
#include "mime_build.h"

#include <gmime/gmime.h>

#include <mutex>

#include "platform/sjis.h"

namespace {

// GMime must be initialised before its first use; call_once lets several threads build mails
// without running it twice.
void InitGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// A header text without line breaks or other control characters, which
// would start a header of their own.
std::string OneLine(const std::string& text) {
    // Each control byte becomes a space, so CR LF turns into two spaces. Going byte by byte leaves
    // kanji whole: a CP932 trail byte is 0x40 or higher and not 0x7F.
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return out;
}

// A text that cannot be converted gives an empty string, so the subject or file name comes out
// empty and the mail is still built.
std::string Utf8(const std::string& sjis) {
    std::string utf8;
    if (!SjisToUtf8(sjis, &utf8)) return std::string();
    return utf8;
}

// The caller owns the returned part and must unref it.
GMimePart* Base64Part(const char* type, const char* subtype, const std::string& bytes) {
    GMimePart* part = g_mime_part_new_with_type(type, subtype);
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
    GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
    g_object_unref(stream);
    g_mime_part_set_content(part, content);
    g_object_unref(content);
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    return part;
}

}  // namespace

// The separator search knows CP932 because a kanji's second byte can equal a backslash.
// "dir/plan.v2.zem" gives "plan.v2.zem"; a dot in first place is kept as part of the name.
std::string AttachmentName(const std::string& path) {
    const size_t slash = SjisFindLastPathSeparator(path);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = SjisFindLast(name, '.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name + ".zem";
}

bool BuildMime(const OutgoingMail& mail, const std::string& attachmentBytes, const std::string& machine,
               std::string* out) {
    InitGMime();
    GMimeMessage* message = g_mime_message_new(TRUE);
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_FROM, nullptr, mail.sender.c_str());
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, nullptr, mail.recipient.c_str());
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_REPLY_TO, nullptr, mail.sender.c_str());
    g_mime_message_set_subject(message, Utf8(OneLine(mail.subject)).c_str(), "iso-2022-jp");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(message, now);
    g_date_time_unref(now);
    char* id = g_mime_utils_generate_message_id(machine.c_str());
    g_mime_message_set_message_id(message, id);
    g_free(id);

    GMimePart* text = Base64Part("text", "plain", CMailClient::SjisToJis(mail.body));
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(text), "charset", "ISO-2022-JP");
    if (mail.attachment.empty()) {
        g_mime_message_set_mime_part(message, GMIME_OBJECT(text));
    } else {
        GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
        g_mime_multipart_add(mixed, GMIME_OBJECT(text));
        GMimePart* file = Base64Part("application", "octet-stream", attachmentBytes);
        g_mime_part_set_filename(file, Utf8(AttachmentName(mail.attachment)).c_str());
        g_mime_multipart_add(mixed, GMIME_OBJECT(file));
        g_object_unref(file);
        g_mime_message_set_mime_part(message, GMIME_OBJECT(mixed));
        g_object_unref(mixed);
    }
    g_object_unref(text);

    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    g_mime_format_options_set_param_encoding_method(options, GMIME_PARAM_ENCODING_METHOD_RFC2231);
    GMimeStream* stream = g_mime_stream_mem_new();
    const ssize_t written = g_mime_object_write_to_stream(GMIME_OBJECT(message), options, stream);
    // The array belongs to the stream, so its bytes are copied before the stream is released. On
    // failure `out` keeps its old value.
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    const bool ok = written > 0 && bytes != nullptr;
    if (ok) out->assign(reinterpret_cast<const char*>(bytes->data), bytes->len);
    g_object_unref(stream);
    g_mime_format_options_free(options);
    g_object_unref(message);
    return ok;
}
