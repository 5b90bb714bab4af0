// The entry points this library hands back to a program that loads it at
// its first use (loaded/jwc_port.h): one converter per call, as a caller
// that links the library makes it.
#include "JwcPort/JwcPort.h"
#include "loaded/jwc_port.h"

namespace {

int ReadJwc(const char* source, const char* target, int* read_error) {
    CJwcPort port;
    const int result = port.ReadFile(source, target);
    *read_error = port.LastReadError();
    return result;
}

int WriteJwc(const char* target) { return CJwcPort().WriteFile(target); }

constexpr JwcPortEntries kEntries{ReadJwc, WriteJwc};

}  // namespace

extern "C" const JwcPortEntries* KorvoJwcPortEntries() { return &kEntries; }
