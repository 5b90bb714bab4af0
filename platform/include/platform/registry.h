// The registry calls the system uses, stored per user in one settings file.
//
// The file is $XDG_CONFIG_HOME/korvo/registry (else ~/.config/korvo/registry).
// Every call reads it afresh, so programs running side by side see each
// other's writes; every change takes a lock file beside it, reads it, changes
// it and saves it whole through CAtomicFile. Key and value names compare
// without regard to the case of ASCII letters.
//
// The file is CP932 text:
//
//   KORVO-REGISTRY 1
//   [HKEY_LOCAL_MACHINE\Software\TEMBROVA\KORVO\5.0]
//   "_dir"=sz:"/home/user/.local/share/korvo/"
//   "count"=dword:0000002a
//   "pens"=hex:01,02,ff
//   "odd"=hex(7):41,00,00
//   END
//
// A key line holds the key's full path. A value line holds the quoted name
// ("" is the key's default value) and the data: `sz:` a quoted string, the
// data being its bytes and one terminating zero; `dword:` eight hex digits of
// a little-endian 4-byte value; `hex:` binary bytes; `hex(N):` the bytes of a
// value of type N (also strings that lack their zero or hold another one).
// In quoted text, `\\`, `\"` and `\xHH` stand for a backslash, a quote and any
// byte; bytes below 0x20 and 0x7F are always written as `\xHH`, bytes from
// 0x80 up as they are. A string may also be written "name"="text", as the
// desktop's registry editor writes it. A file written by hand may leave out
// the first line and END; a file that opens with the first line must end
// with END, so that one cut short is known. Anything else is damaged: reads
// then find nothing but the built-in values below (ERROR_BADDB for the
// rest), changes are refused (ERROR_BADDB) so that the file is kept for the
// user to repair, and RegistryDamage tells the line and the reason.
//
// Built in: HKEY_LOCAL_MACHINE "Software\TEMBROVA\KORVO\5.0" always exists,
// and its value "_dir" answers the home folder (HomeDir(), ending in '/')
// unless the file sets it; deleting "_dir" from the file brings that answer
// back.
#pragma once

#include <string>

#include "platform/sharedmem.h"  // the error codes
#include "platform/types.h"

using HKEY = uint32_t;
using REGSAM = DWORD;

// The predefined root keys; other handles come from RegOpenKeyEx and
// RegCreateKeyEx and are small numbers of this process.
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Access rights of a handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// RegCreateKeyEx.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Results beside those of sharedmem.h.
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_BADDB = 1009;      // the settings file is damaged
constexpr DWORD ERROR_CANTWRITE = 1013;  // the settings file could not be saved

// Opens an existing key; ERROR_FILE_NOT_FOUND when there is none.
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);

// Opens a key, making it (and its missing parents) when there is none.
// `className` and `security` are not used; *disposition (optional) tells
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* className, DWORD options,
                    REGSAM access, void* security, HKEY* result, DWORD* disposition);

// Reads a value. *size is the buffer's size on entry and the value's size on
// return. With data null only the size (and type) is answered; when the
// buffer is too small the result is ERROR_MORE_DATA, *size the size needed
// and nothing is written to data. A REG_SZ value's size counts its zero.
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size);

// Writes a value (REG_SZ: pass the string with its zero; REG_DWORD: 4 bytes).
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size);

// Several values written in one read-change-save of the file, all or none:
// each as RegSetValueEx writes it into `subKey` of `key` (made when
// missing, as RegCreateKeyEx makes it). For a program that sets values
// together, one durable save in place of one for each.
struct RegValueWrite {
    HKEY key;
    const char* subKey;
    const char* name;
    DWORD type;
    const BYTE* data;
    DWORD size;
};
LONG RegSetValues(const RegValueWrite* writes, size_t count);

LONG RegDeleteValue(HKEY key, const char* name);
// Several values deleted in one read-change-save of the file: those that
// are there go; ERROR_SUCCESS also when none was.
struct RegValueName {
    HKEY key;
    const char* subKey;
    const char* name;
};
LONG RegDeleteValues(const RegValueName* names, size_t count);

LONG RegCloseKey(HKEY key);

// What is wrong with a settings file that cannot be read, as the user is
// told it: the file, the line where there is one, and the reason
// ("設定ファイル <file> の 3 行目: …"); empty when the file is read whole
// or there is none. Reads of a damaged file answer ERROR_BADDB for what
// they do not find, so that a reader can tell it.
std::string RegistryDamage();
