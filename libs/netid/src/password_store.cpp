#include "netid/password_store.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include <libsecret/secret.h>

namespace {

// libsecret and the glib it brings, loaded at the first use of the store
// rather than with the program: they are nine libraries the dynamic loader
// would otherwise map at every start of a program that links netid. Null
// when the library cannot be loaded or lacks a function: no store.
struct SecretFunctions {
    decltype(&secret_service_get_type) service_get_type;
    decltype(&secret_service_open_sync) service_open_sync;
    decltype(&secret_collection_for_alias_sync) collection_for_alias_sync;
    decltype(&secret_collection_get_locked) collection_get_locked;
    decltype(&secret_service_search_sync) service_search_sync;
    decltype(&secret_service_store_sync) service_store_sync;
    decltype(&secret_service_clear_sync) service_clear_sync;
    decltype(&secret_item_get_secret) item_get_secret;
    decltype(&secret_value_new) value_new;
    decltype(&secret_value_get) value_get;
    decltype(&secret_value_unref) value_unref;
    decltype(&g_error_free) error_free;
    decltype(&g_object_unref) object_unref;
    decltype(&g_hash_table_new_full) hash_table_new_full;
    decltype(&g_hash_table_insert) hash_table_insert;
    decltype(&g_hash_table_unref) hash_table_unref;
    decltype(&g_strdup) strdup;
    decltype(&g_free) free;
    decltype(&g_str_hash) str_hash;
    decltype(&g_str_equal) str_equal;
    decltype(&g_list_free_full) list_free_full;
};

template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

const SecretFunctions* Secret() {
    static const SecretFunctions* const loaded = []() -> const SecretFunctions* {
        void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static SecretFunctions f{};
        // The glib functions are found through libsecret's own dependencies.
        const bool all = Find(library, "secret_service_get_type", &f.service_get_type) &&
                         Find(library, "secret_service_open_sync", &f.service_open_sync) &&
                         Find(library, "secret_collection_for_alias_sync", &f.collection_for_alias_sync) &&
                         Find(library, "secret_collection_get_locked", &f.collection_get_locked) &&
                         Find(library, "secret_service_search_sync", &f.service_search_sync) &&
                         Find(library, "secret_service_store_sync", &f.service_store_sync) &&
                         Find(library, "secret_service_clear_sync", &f.service_clear_sync) &&
                         Find(library, "secret_item_get_secret", &f.item_get_secret) &&
                         Find(library, "secret_value_new", &f.value_new) &&
                         Find(library, "secret_value_get", &f.value_get) &&
                         Find(library, "secret_value_unref", &f.value_unref) &&
                         Find(library, "g_error_free", &f.error_free) &&
                         Find(library, "g_object_unref", &f.object_unref) &&
                         Find(library, "g_hash_table_new_full", &f.hash_table_new_full) &&
                         Find(library, "g_hash_table_insert", &f.hash_table_insert) &&
                         Find(library, "g_hash_table_unref", &f.hash_table_unref) &&
                         Find(library, "g_strdup", &f.strdup) && Find(library, "g_free", &f.free) &&
                         Find(library, "g_str_hash", &f.str_hash) && Find(library, "g_str_equal", &f.str_equal) &&
                         Find(library, "g_list_free_full", &f.list_free_full);
        return all ? &f : nullptr;
    }();
    return loaded;
}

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

const char* ProtocolName(PasswordProtocol protocol) {
    switch (protocol) {
        case PasswordProtocol::kPop3: return "pop3";
        case PasswordProtocol::kSmtp: return "smtp";
        case PasswordProtocol::kFtp: return "ftp";
    }
    return "ftp";
}

// A settings field read only inside its 256 bytes.
std::string Field(const char* text) {
    if (text == nullptr) return std::string();
    const void* end = std::memchr(text, 0, 256);
    return std::string(text, end != nullptr ? static_cast<const char*>(end) - text : 255);
}

// Only after OpenService answered a service: the functions are there.
GHashTable* Attributes(PasswordProtocol protocol, const char* server, const char* account) {
    const SecretFunctions* f = Secret();
    GHashTable* table = f->hash_table_new_full(f->str_hash, f->str_equal, f->free, f->free);
    f->hash_table_insert(table, f->strdup("program"), f->strdup("korvo"));
    f->hash_table_insert(table, f->strdup("protocol"), f->strdup(ProtocolName(protocol)));
    f->hash_table_insert(table, f->strdup("server"), f->strdup(Field(server).c_str()));
    f->hash_table_insert(table, f->strdup("account"), f->strdup(Field(account).c_str()));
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
    const SecretFunctions* f = Secret();
    if (f == nullptr) return nullptr;
    GError* error = nullptr;
    SecretService* service =
        f->service_open_sync(f->service_get_type(), nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (service == nullptr) {
        if (error != nullptr) f->error_free(error);
        return nullptr;
    }
    SecretCollection* collection =
        f->collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    if (error != nullptr) f->error_free(error);
    const bool open = collection != nullptr && !f->collection_get_locked(collection);
    if (collection != nullptr) f->object_unref(collection);
    if (!open) {
        f->object_unref(service);
        return nullptr;
    }
    return service;
}

}  // namespace

bool PasswordStoreAvailable() {
    const SecretFunctions* f = Secret();
    SecretService* service = OpenService();
    if (service == nullptr) return false;
    f->object_unref(service);
    return true;
}

PasswordLookup LookUpPassword(PasswordProtocol protocol, const char* server, const char* account, char* out,
                              size_t size) {
    const SecretFunctions* f = Secret();
    if (out != nullptr && size > 0) WipeSecret(out, size);
    SecretService* service = OpenService();
    if (service == nullptr) return PasswordLookup::kNoStore;
    GHashTable* attributes = Attributes(protocol, server, account);
    GError* error = nullptr;
    GList* items = f->service_search_sync(service, &Schema(), attributes, SECRET_SEARCH_LOAD_SECRETS, nullptr,
                                              &error);
    f->hash_table_unref(attributes);
    PasswordLookup result = PasswordLookup::kMissing;
    if (error != nullptr) {
        f->error_free(error);
        result = PasswordLookup::kNoStore;
    }
    for (GList* it = items; it != nullptr && result == PasswordLookup::kMissing; it = it->next) {
        SecretValue* value = f->item_get_secret(static_cast<SecretItem*>(it->data));
        if (value == nullptr) continue;
        gsize length = 0;
        const gchar* secret = f->value_get(value, &length);
        if (secret != nullptr && out != nullptr && length < size && std::memchr(secret, 0, length) == nullptr) {
            std::memcpy(out, secret, length);
            out[length] = '\0';
            result = PasswordLookup::kFound;
        }
        // The value's own copy is wiped by libsecret when it goes.
        f->value_unref(value);
    }
    f->list_free_full(items, f->object_unref);
    f->object_unref(service);
    return result;
}

bool StorePassword(PasswordProtocol protocol, const char* server, const char* account, const char* password) {
    if (password == nullptr || password[0] == '\0') return ForgetPassword(protocol, server, account);
    const SecretFunctions* f = Secret();
    SecretService* service = OpenService();
    if (service == nullptr) return false;
    GHashTable* attributes = Attributes(protocol, server, account);
    const std::string label = std::string("korvo ") + ProtocolName(protocol) + " " + Field(account) + "@" + Field(server);
    SecretValue* value = f->value_new(password, -1, "text/plain");
    GError* error = nullptr;
    const gboolean stored = f->service_store_sync(service, &Schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                                      label.c_str(), value, nullptr, &error);
    f->value_unref(value);
    f->hash_table_unref(attributes);
    if (error != nullptr) f->error_free(error);
    f->object_unref(service);
    return stored != FALSE;
}

bool ForgetPassword(PasswordProtocol protocol, const char* server, const char* account) {
    const SecretFunctions* f = Secret();
    SecretService* service = OpenService();
    if (service == nullptr) return false;
    GHashTable* attributes = Attributes(protocol, server, account);
    GError* error = nullptr;
    f->service_clear_sync(service, &Schema(), attributes, nullptr, &error);
    f->hash_table_unref(attributes);
    const bool cleared = error == nullptr;
    if (error != nullptr) f->error_free(error);
    f->object_unref(service);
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
    if (field[0] != '\0') {
        if (out != nullptr && size > 0) WipeSecret(out, size);
        std::string old = Field(field);
        const bool fits = out != nullptr && old.size() < size;
        if (fits) std::memcpy(out, old.data(), old.size());
        WipeSecret(&old[0], old.size());
        return fits ? PasswordLookup::kFound : PasswordLookup::kMissing;
    }
    return LookUpPassword(protocol, server, account, out, size);
}
