// libcurl and OpenSSL's libcrypto, loaded at their first use rather than
// with the program: with the TLS, directory and name libraries they bring
// they are a quarter of the libraries, and more than a third of the symbol
// lookups, that the dynamic loader would otherwise do at every start of a
// program that links ftplink. Each answers nullptr when its library cannot
// be loaded or lacks a function; the caller then fails as it would without
// a connection.
#pragma once

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace ftplink {

struct CurlFunctions {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_reset) easy_reset;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

struct CryptoFunctions {
    decltype(&PEM_read_PUBKEY) pem_read_pubkey;
    decltype(&EVP_PKEY_get_id) pkey_id;
    decltype(&EVP_PKEY_free) pkey_free;
    decltype(&EVP_MD_CTX_new) md_ctx_new;
    decltype(&EVP_MD_CTX_free) md_ctx_free;
    decltype(&EVP_DigestVerifyInit) digest_verify_init;
    decltype(&EVP_DigestVerify) digest_verify;
};

const CurlFunctions* LoadedCurl();
const CryptoFunctions* LoadedCrypto();

}  // namespace ftplink
