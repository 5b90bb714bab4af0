// The file associations of the link page as the desktop keeps them: the
// user's default applications in $XDG_CONFIG_HOME/mimeapps.list (else
// ~/.config/mimeapps.list). A flagged kind makes "korvo.desktop" the first
// application of its MIME type in "[Default Applications]"; an unflagged
// kind only takes korvo out of its type's list. Every other line, section
// and application is kept byte for byte.
//
// korvo's desktop entry and the five MIME types come with the installation;
// until the entry stands in one of the desktop's application folders the
// associations are not made (a default naming an entry that does not exist
// would leave the user's files with no application at all).
//
// Nothing is spawned: the desktop reads the file itself.
#pragma once

#include <cstdint>
#include <string>

namespace xdg_associations {

constexpr int kKinds = 5;
constexpr const char* kDesktopEntry = "korvo.desktop";
constexpr const char* kDefaultsSection = "[Default Applications]";

// The MIME types of the kinds, in the order of "DATA\file_link.dat": native
// drawings, P21, SFC, JWC, DXF.
extern const char* const kMimeTypes[kKinds];

// mimeapps.list's path (a system path, CP932).
std::string MimeAppsPath();

// Whether korvo's desktop entry is installed: "applications/korvo.desktop"
// under $XDG_DATA_HOME (else ~/.local/share) or one of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share).
bool DesktopEntryInstalled();

// The text of a mimeapps.list with the flags (1 associated) applied.
std::string Applied(const std::string& text, const uint8_t (&flags)[kKinds]);

enum class WriteResult { kWritten, kUnchanged, kFailed };

// Applies the flags to the user's mimeapps.list, written whole through a
// temporary file renamed into place (its folder made when missing); a file
// that would not change is left alone. kFailed leaves the file as it was.
WriteResult Write(const uint8_t (&flags)[kKinds]);

}  // namespace xdg_associations
