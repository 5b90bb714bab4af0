// What the file commands remember between runs: the folder and name of the
// drawing last opened or saved ("DATA\FUSED.DAT"), and the recent-file list
// ("DATA\used_file.dat") with the entries the File menu shows since start.
#pragma once

#include <string>

#include "korvo_app.h"

// The remembered folder (with its trailing separator); empty when the file
// is missing, short, or holds a folder without its terminating zero.
std::string RememberedFolder();
// Remembers `folder` and `name`; a folder or name too long for its field
// leaves the file as it was rather than remember a cut path.
void RememberFolder(const std::string& folder, const std::string& name);

// The list the File menu was built from at start: items 1-4 open what they
// show, whatever the list in the file has become since. The folders of its
// files are cleared of the temporaries that saves of processes now gone
// left there (RemoveLeftoverTemporariesIn).
void KeepRecentMenuList(const USED_FILE& list);
// The path menu item `n` (1-based) shows; empty when there is none.
std::string RecentMenuPath(int n);
