// The table of entry points of the loader's test library
// (libkorvo_loaded_fixture.so, loaded_library_fixture.cpp).
#pragma once

#include "platform/loaded_library.h"

struct LoadedFixtureEntries {
    int (*add)(int a, int b);
    // Counts its calls in the library's own state: 1 at the first call.
    int (*next_call)();
};

extern "C" const LoadedFixtureEntries* KorvoLoadedFixtureEntries();

inline constexpr korvo_loaded::LoadedLibrary kLoadedFixture{"libkorvo_loaded_fixture.so",
                                                            "KorvoLoadedFixtureEntries"};
