#pragma once

#include <filesystem>

#include "model/text.h"
#include "ports/files.h"
#include "store/protected_file.h"
#include "store/sealed_files.h"

namespace quenbo {

// Named text values in a password-protected file laid out like an INI file: "[section]"
// header lines and "key=value" lines, each line ended by CR LF. Every call opens the file,
// does its work and closes it; nothing is kept between calls. A file name without a folder is
// kept in the user's data folder.

// The value of the key in the section; empty when the file cannot be opened or the section or
// key is not there.
Text ReadProfileValue(Files& files, SealedFiles& sealed, const std::filesystem::path& file, const Text& password,
                      const Text& section, const Text& key);

// Sets key=value in the section, creating the file and the section when needed. False when an
// argument is blank (no file is touched) or the file cannot be opened or written.
bool WriteProfileValue(Files& files, SealedFiles& sealed, const std::filesystem::path& file, const Text& password,
                       const Text& section, const Text& key, const Text& value);

// Re-enciphers the whole file under the new password, keeping a ".bak" safety copy while it
// works. True when done, and at once when the two passwords are equal.
bool ChangeProfilePassword(Files& files, SealedFiles& sealed, const std::filesystem::path& file, const Text& oldPassword,
                           const Text& newPassword);

// The same reading and writing on a store that is already open: any number of them, and the
// file is replaced once, when the store is closed. Each starts from the top of the store.
Text ReadProfileValue(ProtectedFile& store, const Text& section, const Text& key);
// False, with the store unchanged, when the section, the key or the value is blank.
bool WriteProfileValue(ProtectedFile& store, const Text& section, const Text& key,
                       const Text& value);

}  // namespace quenbo
