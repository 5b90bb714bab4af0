// The names received attachments are written under, and their writing:
// a name from a mail is another program's text and may try to leave TEMP,
// hide itself, replace a file or carry what no file name should.
#pragma once

#include <string>
#include <string_view>

// The longest name (CP932 bytes) an attachment is written under.
constexpr size_t kAttachmentNameMax = 100;

// Whether the text after the name's last "." is a drawing's: zem, sfc, p21,
// dxf or jwc, in any case.
bool IsDrawingName(std::string_view name);

// The CP932 name an attachment named `utf8` (as the mail gives it, decoded)
// may be written under: its last component after "/" and "\", cut to
// kAttachmentNameMax bytes on a whole character (the extension kept).
// False for a component that is empty, ".", "..", starts with ".", holds a
// control character or has no CP932 form.
bool AttachmentFileName(std::string_view utf8, std::string* cp932);

// Creates a file of its own in `folder` (a system path ending in "/") for
// `name`: the name itself, else "stem(2).ext", "stem(3).ext"... for a name
// in use; never follows a link, never opens an existing file. Answers the
// open descriptor (mode 0600) and the file's system path, or -1.
int CreateFreshFile(const std::string& folder, const std::string& name, std::string* path);
