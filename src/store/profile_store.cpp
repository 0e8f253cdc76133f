#include "store/profile_store.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/byte_text.h"
#include "store/protected_file.h"

namespace quenbo {

namespace {

const std::string kLineEnd = "\r\n";

std::filesystem::path ResolveStoreFile(Files& files, const std::filesystem::path& file) {
  return file.has_parent_path() ? file : files.UserDataDirectory() / file;
}

bool IsSectionBoundary(const Text& line) {
  const Text trimmed = TrimSpaces(line);
  return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// Every piece between the "=" signs, empty ones included: "k=" gives "k" and "".
std::vector<Text> CutAtEquals(const Text& line) {
  std::vector<Text> pieces;
  std::size_t start = 0;
  for (std::size_t sign = line.find('='); sign != Text::npos; sign = line.find('=', start)) {
    pieces.push_back(line.substr(start, sign - start));
    start = sign + 1;
  }
  pieces.push_back(line.substr(start));
  return pieces;
}

// Reads up to and including the first header of the section; false when the end comes first.
bool FindSection(ProtectedFile& store, const Text& section) {
  const Text header = "[" + section + "]";
  while (!store.AtEnd()) {
    if (SameIgnoringAsciiCase(store.ReadLine(), header)) return true;
  }
  return false;
}

// Looks through the section whose header was just read. A key line must hold exactly one "=".
Text FindValue(ProtectedFile& store, const Text& key) {
  while (!store.AtEnd()) {
    const Text line = store.ReadLine();
    if (IsSectionBoundary(line)) break;
    const std::vector<Text> pieces = CutAtEquals(line);
    if (pieces.size() == 2 && TrimSpaces(pieces[0]) == key) return pieces[1];
  }
  return {};
}

// Moves to the end; a last line that lacks its CR LF is ended first, so that what is inserted
// there stands on a line of its own.
void MoveToFreshLine(ProtectedFile& store) {
  const std::size_t length = store.Length();
  if (length >= kLineEnd.size()) {
    store.SetPosition(length - kLineEnd.size());
    if (store.Read(kLineEnd.size()) == kLineEnd) return;
  }
  store.MoveToEnd();
  if (length > 0) store.InsertLine("");
}

// Sets the key in the section whose header was just read. An existing line is replaced where
// it stands, keeping the file's own spelling of the key. A new line goes before the next
// section's header, or, when the section runs to the end of the file, before the file's last
// line, which stays last.
void PlaceKeyLine(ProtectedFile& store, const Text& key, const Text& value) {
  std::optional<std::size_t> lastLineStart;
  while (!store.AtEnd()) {
    const std::size_t lineStart = store.Position();
    const Text line = store.ReadLine();
    if (IsSectionBoundary(line)) {
      store.SetPosition(lineStart);
      store.InsertLine(key + "=" + value);
      return;
    }
    const std::vector<Text> pieces = CutAtEquals(line);
    if (pieces.size() >= 2 && TrimSpaces(pieces[0]) == key) {
      store.SetPosition(lineStart);
      store.Delete(line.size() + kLineEnd.size());
      store.SetPosition(lineStart);
      store.InsertLine(pieces[0] + "=" + value);
      return;
    }
    lastLineStart = lineStart;
  }
  if (lastLineStart) {
    store.SetPosition(*lastLineStart);
  } else {
    MoveToFreshLine(store);
  }
  store.InsertLine(key + "=" + value);
}

}  // namespace

Text ReadProfileValue(ProtectedFile& store, const Text& section, const Text& key) {
  store.SetPosition(0);
  return FindSection(store, section) ? FindValue(store, key) : Text{};
}

bool WriteProfileValue(ProtectedFile& store, const Text& section, const Text& key,
                       const Text& value) {
  if (IsBlank(section) || IsBlank(key) || IsBlank(value)) return false;
  store.SetPosition(0);
  if (FindSection(store, section)) {
    PlaceKeyLine(store, key, value);
  } else {
    MoveToFreshLine(store);
    store.InsertLine("[" + section + "]");
    store.InsertLine(key + "=" + value);
  }
  return true;
}

Text ReadProfileValue(Files& files, SealedFiles& sealed, const std::filesystem::path& file, const Text& password,
                      const Text& section, const Text& key) {
  std::optional<ProtectedFile> store =
      ProtectedFile::Open(sealed, ResolveStoreFile(files, file), OpenMode::Read, password);
  if (!store) return {};
  const Text value = ReadProfileValue(*store, section, key);
  store->Close();
  return value;
}

bool WriteProfileValue(Files& files, SealedFiles& sealed, const std::filesystem::path& file, const Text& password,
                       const Text& section, const Text& key, const Text& value) {
  if (IsBlank(file.string()) || IsBlank(section) || IsBlank(key) || IsBlank(value)) return false;
  std::optional<ProtectedFile> store =
      ProtectedFile::Open(sealed, ResolveStoreFile(files, file), OpenMode::ReadWrite, password);
  if (!store) return false;
  WriteProfileValue(*store, section, key, value);
  return store->Close();
}

bool ChangeProfilePassword(Files& files, SealedFiles& sealed, const std::filesystem::path& file, const Text& oldPassword,
                           const Text& newPassword) {
  if (oldPassword == newPassword) return true;
  const std::filesystem::path path = ResolveStoreFile(files, file);
  std::filesystem::path backup = path;
  backup += ".bak";
  files.CopyFile(path, backup);  // a failed copy does not stop the change

  std::optional<ProtectedFile> reader =
      ProtectedFile::Open(sealed, path, OpenMode::Read, oldPassword);
  if (!reader) {
    files.DeleteFile(backup);
    return false;
  }
  const std::string content = reader->Read(reader->Length());
  reader->Close();

  // The new file is written as a whole on close, so a failed close is a failed write too.
  std::optional<ProtectedFile> writer =
      ProtectedFile::Open(sealed, path, OpenMode::Rewrite, newPassword);
  const bool written = writer && writer->Write(content) && writer->Close();
  if (!written) files.CopyFile(backup, path);
  files.DeleteFile(backup);
  return written;
}

}  // namespace quenbo
