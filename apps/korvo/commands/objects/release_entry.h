// The object command's calls offered to the idle selection, put into its
// entry (shared/object_selection_entry.h) when the object module is
// installed.
#pragma once

void InstallObjectSelectionEntry();
