// Whether the user has a program that opens the manual (a PDF file): the
// desktop's default application for application/pdf, as xdg-mime answers
// it, whose program exists. Paths here are the operating system's (UTF-8).
#pragma once

#include <string>

bool FindPdfReader();

// The parts, for tests.
// The file of desktop entry `id` ("org.example.Viewer.desktop") in
// $XDG_DATA_HOME/applications, then each folder of $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share); an id "a-b.desktop" is also looked
// for as "a/b.desktop". Empty when none holds it.
std::string FindDesktopEntry(const std::string& id);
// The program the entry's Exec line starts (its first word, unquoted as the
// entry rules say) from the [Desktop Entry] group; empty for none.
std::string DesktopEntryProgram(const std::string& entryText);
// Whether `program` (an absolute path, or a name looked up in PATH) is an
// executable regular file.
bool ProgramExists(const std::string& program);
