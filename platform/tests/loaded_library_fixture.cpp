// The loader's test library: a table of two entry points.
#include "loaded_library_fixture.h"

namespace {

int Add(int a, int b) { return a + b; }

int NextCall() {
    static int calls = 0;
    return ++calls;
}

constexpr LoadedFixtureEntries kEntries{Add, NextCall};

}  // namespace

extern "C" const LoadedFixtureEntries* KorvoLoadedFixtureEntries() { return &kEntries; }
