// The user manual of the Help menu: "korvo.pdf" of the installation folder,
// opened with the desktop's opener (xdg-open found on PATH). The path goes
// to the opener as one argument, without a shell, so no character of it is
// ever read as a command. The application object's command handler calls
// OpenManual.
#pragma once

#include <string>

// The message shown when the manual could not be opened.
extern const char kManualNotShownMessage[];

// True when the installation folder holds the manual (a regular file): the
// Help menu offers it only then.
bool ManualInstalled();

// Opens the manual; on failure (no manual, no opener, the opener not
// started) shows the message. 1 when the opener was started, else 0.
int OpenManual();

// The steps of OpenManual, for tests.
// The first executable regular file `name` in the folders of `pathList`
// (a PATH value: folders separated by ':'; an empty folder is the current
// one); empty when there is none.
std::string FindOnPath(const std::string& name, const std::string& pathList);
// Starts `opener` with `document` as its one argument, detached (a thread
// reaps it). 1 when started; 0 when `document` is no regular file or the
// opener could not be started.
int StartOpener(const std::string& opener, const std::string& document);
