// The updater's signature: Ed25519 over the whole file, checked with the
// public key installed with the program.
#include <cstdio>
#include <vector>

#include "ftplink/ftplink.h"
#include "loaded_libraries.h"
#include "platform/os_path.h"

namespace {

constexpr size_t kSignatureBytes = 64;

// The whole file, at most `limit` bytes; false when it is missing, cannot
// be read, or is longer.
bool ReadWhole(const char* path, size_t limit, std::vector<unsigned char>* bytes) {
    bytes->clear();
    if (path == nullptr) return false;
    std::FILE* file = std::fopen(OsPath(path).c_str(), "rb");
    if (file == nullptr) return false;
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, file);
        if (bytes->size() + n > limit) {
            ok = false;
            break;
        }
        bytes->insert(bytes->end(), chunk, chunk + n);
        if (n < sizeof chunk) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace

bool VerifyEd25519Signature(const char* path, const char* signaturePath, const char* publicKeyPath) {
    std::vector<unsigned char> signature;
    if (!ReadWhole(signaturePath, kSignatureBytes + 1, &signature) || signature.size() != kSignatureBytes)
        return false;
    const ftplink::CryptoFunctions* crypto = ftplink::LoadedCrypto();
    if (publicKeyPath == nullptr || crypto == nullptr) return false;
    std::FILE* keyFile = std::fopen(OsPath(publicKeyPath).c_str(), "rb");
    if (keyFile == nullptr) return false;
    EVP_PKEY* key = crypto->pem_read_pubkey(keyFile, nullptr, nullptr, nullptr);
    std::fclose(keyFile);
    if (key == nullptr) return false;
    bool ok = false;
    std::vector<unsigned char> content;
    if (crypto->pkey_id(key) == EVP_PKEY_ED25519 && ReadWhole(path, kFtpMaxFileBytes, &content)) {
        EVP_MD_CTX* context = crypto->md_ctx_new();
        if (context != nullptr && crypto->digest_verify_init(context, nullptr, nullptr, nullptr, key) == 1) {
            ok = crypto->digest_verify(context, signature.data(), signature.size(), content.data(),
                                  content.size()) == 1;
        }
        crypto->md_ctx_free(context);
    }
    crypto->pkey_free(key);
    return ok;
}
