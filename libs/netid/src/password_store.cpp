/*
 * Keeps, finds and removes mail and FTP passwords in the desktop's Secret Service through
 * libsecret's blocking calls. Each operation opens its own service connection, which succeeds only
 * with an open default collection, builds the same four attributes as the item's key, makes one
 * call and releases everything it obtained. A password still present in the settings record takes
 * precedence, and the store is not asked then. No connection or password is kept here between
 * calls.
 */
#include "netid/password_store.h"

#include <cstring>
#include <string>

#include <libsecret/secret.h>

namespace {

// With SECRET_SCHEMA_NONE the schema's name takes part in matching, so renaming it would leave the
// items already stored unfound. The entry with a null name ends the attribute list.
const SecretSchema& Schema() {
    static const SecretSchema schema = {
        "jp.korvo.Password",
        SECRET_SCHEMA_NONE,
        {
            {"program", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"protocol", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return schema;
}

// These names are stored as attribute values; changing one would cut the program off from the
// passwords kept under it.
const char* ProtocolName(PasswordProtocol protocol) {
    switch (protocol) {
        case PasswordProtocol::kPop3: return "pop3";
        case PasswordProtocol::kSmtp: return "smtp";
        case PasswordProtocol::kFtp: return "ftp";
    }
    // Reached only by a value outside the three enumerators.
    return "ftp";
}

// A settings field read only inside its 256 bytes.
std::string Field(const char* text) {
    if (text == nullptr) return std::string();
    const void* end = std::memchr(text, 0, 256);
    // Without a terminator the first 255 bytes are taken, the longest text a field can hold. A
    // shorter string is not read past its end, as memchr stops at the first zero.
    return std::string(text, end != nullptr ? static_cast<const char*>(end) - text : 255);
}

// Lookup, storing and removal all build their key here, so they agree on which item is meant. The
// table frees its keys and values with g_free, which is why even the literals are duplicated; the
// caller releases the table.
GHashTable* Attributes(PasswordProtocol protocol, const char* server, const char* account) {
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("program"), g_strdup("korvo"));
    g_hash_table_insert(table, g_strdup("protocol"), g_strdup(ProtocolName(protocol)));
    g_hash_table_insert(table, g_strdup("server"), g_strdup(Field(server).c_str()));
    g_hash_table_insert(table, g_strdup("account"), g_strdup(Field(account).c_str()));
    return table;
}

// The service when it answers and its default collection exists and is
// open; null otherwise. A locked collection is not unlocked here: that
// would put a prompt of the desktop's in front of the user at a moment the
// program did not choose, or hang where no one can answer it.
// A service object of its own each time, not the shared one: the shared
// one learns of a collection being opened or locked only through signals
// that a main loop must deliver, and this program's loop is not glib's.
SecretService* OpenService() {
    GError* error = nullptr;
    SecretService* service =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (service == nullptr) {
        if (error != nullptr) g_error_free(error);
        return nullptr;
    }
    // The error pointer can be reused because it is still null when a service was returned.
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    if (error != nullptr) g_error_free(error);
    // The lock state is read while the collection is still referenced; a missing collection counts
    // as not open.
    const bool open = collection != nullptr && !secret_collection_get_locked(collection);
    if (collection != nullptr) g_object_unref(collection);
    if (!open) {
        g_object_unref(service);
        return nullptr;
    }
    // The reference passes to the caller, who must unref it.
    return service;
}

}  // namespace

bool PasswordStoreAvailable() {
    SecretService* service = OpenService();
    if (service == nullptr) return false;
    g_object_unref(service);
    return true;
}

PasswordLookup LookUpPassword(PasswordProtocol protocol, const char* server, const char* account, char* out,
                              size_t size) {
    // The whole buffer is wiped before the store is asked, so no failure leaves an earlier
    // password in it.
    if (out != nullptr && size > 0) WipeSecret(out, size);
    SecretService* service = OpenService();
    if (service == nullptr) return PasswordLookup::kNoStore;
    GHashTable* attributes = Attributes(protocol, server, account);
    GError* error = nullptr;
    // Without SECRET_SEARCH_ALL at most one match is returned, and without SECRET_SEARCH_UNLOCK a
    // locked item is not opened. The secret has to be requested here, or the item would come back
    // without it.
    GList* items = secret_service_search_sync(service, &Schema(), attributes, SECRET_SEARCH_LOAD_SECRETS, nullptr,
                                              &error);
    g_hash_table_unref(attributes);
    PasswordLookup result = PasswordLookup::kMissing;
    if (error != nullptr) {
        g_error_free(error);
        // A failed search is no proof that the item is absent, so it counts as no store; the
        // changed result also keeps the loop below from running.
        result = PasswordLookup::kNoStore;
    }
    for (GList* it = items; it != nullptr && result == PasswordLookup::kMissing; it = it->next) {
        SecretValue* value = secret_item_get_secret(static_cast<SecretItem*>(it->data));
        if (value == nullptr) continue;
        gsize length = 0;
        const gchar* secret = secret_value_get(value, &length);
        // The strict comparison leaves room for the terminator: 8 characters need a buffer of 9. A
        // secret with a zero byte inside is passed over, since the caller would see it cut short
        // as a C string.
        if (secret != nullptr && out != nullptr && length < size && std::memchr(secret, 0, length) == nullptr) {
            std::memcpy(out, secret, length);
            out[length] = '\0';
            result = PasswordLookup::kFound;
        }
        // The value's own copy is wiped by libsecret when it goes.
        secret_value_unref(value);
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(service);
    return result;
}

bool StorePassword(PasswordProtocol protocol, const char* server, const char* account, const char* password) {
    // An empty password is never stored as an item; the answer is then that of the removal.
    if (password == nullptr || password[0] == '\0') return ForgetPassword(protocol, server, account);
    SecretService* service = OpenService();
    if (service == nullptr) return false;
    GHashTable* attributes = Attributes(protocol, server, account);
    const std::string label = std::string("korvo ") + ProtocolName(protocol) + " " + Field(account) + "@" + Field(server);
    // A length of -1 tells libsecret that the password is zero-terminated.
    SecretValue* value = secret_value_new(password, -1, "text/plain");
    GError* error = nullptr;
    const gboolean stored = secret_service_store_sync(service, &Schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                                      label.c_str(), value, nullptr, &error);
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    if (error != nullptr) g_error_free(error);
    g_object_unref(service);
    return stored != FALSE;
}

bool ForgetPassword(PasswordProtocol protocol, const char* server, const char* account) {
    SecretService* service = OpenService();
    if (service == nullptr) return false;
    GHashTable* attributes = Attributes(protocol, server, account);
    GError* error = nullptr;
    secret_service_clear_sync(service, &Schema(), attributes, nullptr, &error);
    g_hash_table_unref(attributes);
    // Judged by the error and not by the call's own answer, which is false also when nothing
    // matched; an item that was never there thus counts as forgotten.
    const bool cleared = error == nullptr;
    if (error != nullptr) g_error_free(error);
    g_object_unref(service);
    return cleared;
}

PasswordLookup PasswordOfRecord(const NET_PARAM& record, PasswordProtocol protocol, char* out, size_t size) {
    const char* field = nullptr;
    const char* server = nullptr;
    const char* account = nullptr;
    switch (protocol) {
        case PasswordProtocol::kPop3:
            field = record.pop3_password, server = record.pop3_server, account = record.pop3_user;
            break;
        case PasswordProtocol::kSmtp:
            field = record.smtp_password, server = record.smtp_server, account = record.smtp_user;
            break;
        case PasswordProtocol::kFtp:
            field = record.ftp_password, server = record.ftp_server, account = record.ftp_user;
            break;
    }
    // A password in the field wins even if the store holds another for the same account.
    if (field[0] != '\0') {
        if (out != nullptr && size > 0) WipeSecret(out, size);
        std::string old = Field(field);
        // A password that does not fit gives kMissing without asking the store. The buffer is left
        // empty then, not filled with a cut-off password.
        const bool fits = out != nullptr && old.size() < size;
        // Copies no terminator: the wipe above zeroed all of the buffer, and the size check leaves
        // at least one of those zeros after the text.
        if (fits) std::memcpy(out, old.data(), old.size());
        WipeSecret(&old[0], old.size());
        return fits ? PasswordLookup::kFound : PasswordLookup::kMissing;
    }
    return LookUpPassword(protocol, server, account, out, size);
}
