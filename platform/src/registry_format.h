// The registry's contents in memory and their text form (see registry.h).
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform_internal {

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::string data;  // the value's bytes
};

struct RegistryKey {
    std::string path;  // root name and components joined by '\'
    std::vector<RegistryValue> values;

    RegistryValue* FindValue(const std::string& name);
};

struct RegistryData {
    std::vector<RegistryKey> keys;

    RegistryKey* FindKey(const std::string& path);
    // The key, made with its missing parents when there is none.
    RegistryKey& AddKey(const std::string& path);
};

// The components of a key path, split at backslashes that are not the
// second byte of a Shift-JIS character. False for an empty component or a
// control byte in a name.
bool SplitKeyPath(const std::string& path, std::vector<std::string>* components);
// Whether a path's first component is one of the root names.
bool HasRootName(const std::string& path);

// Why a text is not a registry file: the line (from 1) and the reason.
struct RegistryFailure {
    int line = 0;
    std::string reason;
};
// False when the text is not a complete registry file, with `failure`
// (optional) saying where and why.
bool ParseRegistry(const std::string& text, RegistryData* data, RegistryFailure* failure = nullptr);
std::string FormatRegistry(const RegistryData& data);

// The installation folder the settings file names: "_dir" of the product
// key as the file holds it (not the built-in answer), a system path without
// its closing '/'. False when the file does not set it. Read with plain
// system calls, so the home folder may ask it.
bool StoredInstallationFolder(std::string* folder);

}  // namespace platform_internal
