// Removal of the previous installation after an update: the setup program
// leaves the folder it ran from in the registry value "_dir2"; the next
// start removes the setup files there and the older installation in its
// sub-folder "zemp50" (its programs, data, manual and catalogue parts, never
// the drawings in its user folder), then forgets the value. The start-up
// calls RemovePreviousInstallation before the main frame exists.
//
// A package that lists its files (".korvo-package" in its folder: the
// installer at its root and the "ZEMP50" tree) loses exactly those: each
// listed regular file that keeps its listed size, then the folders they
// leave empty, the list last; what the user put there stays. A package
// without the list is the older kind, removed by the names its files had.
//
// Safety on a system with links: the old installation never counts as the
// running one when both resolve to the same folder (a link to the running
// installation is the running installation); files are removed only when
// they are regular files, and no link to a file or folder is followed, so
// nothing outside the old installation's own folders is touched.
#pragma once

// The registry key and value that name the folder.
extern const char kInstallationKey[];
extern const char kPreviousInstallationValue[];

// 1 when the removal ran to its end; 0 when there was nothing to do or the
// old installation is the running one. The value is gone afterwards
// whenever it was there.
int RemovePreviousInstallation();
