/*
 * Opens libcurl and libcrypto while the program runs and collects the functions needed from each
 * in a table of pointers. Both loaders work alike: the first call opens the library and looks up
 * every name, and later calls return the same answer, also when it was null. A table is handed out
 * only when complete, so callers test one pointer and not each function. The libraries are never
 * closed, because the tables point into them.
 */
#include "loaded_libraries.h"

#include <dlfcn.h>
#include <openssl/opensslv.h>

namespace ftplink {

namespace {

#define FTPLINK_TEXT(x) #x
// The extra step expands the macro before it is turned into text; FTPLINK_TEXT alone would give
// the macro's name instead of its number.
#define FTPLINK_NUMBER_TEXT(x) FTPLINK_TEXT(x)

// Sets `*function` to `name` of `library`; false when it is missing.
template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

}  // namespace

const CurlFunctions* LoadedCurl() {
    static const CurlFunctions* const loaded = []() -> const CurlFunctions* {
        // The library's name has stayed the same across its versions.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static CurlFunctions f{};
        // The lookup stops at the first missing name, and the half-filled table is then never
        // returned.
        const bool all = Find(library, "curl_global_init", &f.global_init) &&
                         Find(library, "curl_easy_init", &f.easy_init) &&
                         Find(library, "curl_easy_cleanup", &f.easy_cleanup) &&
                         Find(library, "curl_easy_reset", &f.easy_reset) &&
                         Find(library, "curl_easy_setopt", &f.easy_setopt) &&
                         Find(library, "curl_easy_perform", &f.easy_perform) &&
                         Find(library, "curl_easy_getinfo", &f.easy_getinfo) &&
                         Find(library, "curl_easy_strerror", &f.easy_strerror) &&
                         Find(library, "curl_slist_append", &f.slist_append) &&
                         Find(library, "curl_slist_free_all", &f.slist_free_all);
        return all ? &f : nullptr;
    }();
    return loaded;
}

const CryptoFunctions* LoadedCrypto() {
    // Initialization of a local static runs once even when several threads arrive together.
    static const CryptoFunctions* const loaded = []() -> const CryptoFunctions* {
        // The library of the headers' major version.
        void* library = dlopen("libcrypto.so." FTPLINK_NUMBER_TEXT(OPENSSL_SHLIB_VERSION), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static CryptoFunctions f{};
        const bool all = Find(library, "PEM_read_PUBKEY", &f.pem_read_pubkey) &&
                         Find(library, "EVP_PKEY_get_id", &f.pkey_id) &&
                         Find(library, "EVP_PKEY_free", &f.pkey_free) &&
                         Find(library, "EVP_MD_CTX_new", &f.md_ctx_new) &&
                         Find(library, "EVP_MD_CTX_free", &f.md_ctx_free) &&
                         Find(library, "EVP_DigestVerifyInit", &f.digest_verify_init) &&
                         Find(library, "EVP_DigestVerify", &f.digest_verify);
        return all ? &f : nullptr;
    }();
    return loaded;
}

}  // namespace ftplink
