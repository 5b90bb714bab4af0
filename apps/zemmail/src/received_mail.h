// What the receive dialog shows of a received mail file, read through
// GMime's parser: every search stays inside the mail's own header or part,
// and another program's mail (folded and encoded headers, any charset, any
// nesting of parts, a broken end) reads as its sender meant.
#pragma once

#include <string>

// Longest texts shown: the list's fields and the mail's text (CP932 bytes).
constexpr size_t kMailFieldMax = 1023;
constexpr size_t kMailTextMax = 1024 * 1024;

struct ReceivedMail {
    std::string sender;   // the address of From:, else of Return-Path:
    std::string subject;  // decoded, CP932
    std::string date;     // as written, a " +0900" zone dropped
    std::string text;     // the first plain text part, CP932, CR LF lines
    // The first attachment with a drawing's extension and a name it may be
    // written under (AttachmentFileName), CP932; empty for none.
    std::string drawing;
    // Whether the mail has an attachment at all (a drawing or not).
    bool has_attachment = false;
    // Why the mail cannot be shown (the parser could not take it), or why
    // its attachment cannot be taken out whole; empty when neither.
    std::string refusal;
};

// What the dialog tells of a mail the parser could not take, and of one
// whose attachment was cut off.
extern const char* const kUnreadableMail;
extern const char* const kCutAttachment;

// Reads the mail file `path` (a system path). False, `out` untouched, when
// it cannot be opened or holds no message. A mail whose lines or headers
// the parser could not take gives only the refusal kUnreadableMail; one
// cut off before its end keeps its text, and its drawing is not offered
// (kCutAttachment).
bool ReadReceivedMail(const std::string& path, ReceivedMail* out);

// Writes the drawing attachment of the mail file `path`, decoded, as a new
// file in `folder` (a system path ending in "/") under its name, "(2)",
// "(3)"... when that is taken; nothing is replaced. Answers the file's
// path, or empty when the mail has no drawing, the mail is not whole, the
// drawing decodes to nothing, or the file could not be written whole
// (nothing is left then).
std::string ExtractDrawing(const std::string& path, const std::string& folder);

// `utf8` in CP932 for showing: a character without a CP932 form, or a byte
// that is no UTF-8, becomes "？"; cut to `max` bytes on a whole character.
// With `oneLine`, control characters become spaces.
std::string ShownText(const std::string& utf8, size_t max, bool oneLine);
