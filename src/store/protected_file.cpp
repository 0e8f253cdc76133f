/*
 * Keeps a sealed file's whole plaintext in one string with a byte cursor. Open reads the file
 * through SealedFiles. The line and byte methods edit that string at the cursor, and Close writes
 * it back once through WriteSealed. Nothing reaches disk before Close, so edits are lost unless
 * Close is called.
 */
#include "store/protected_file.h"

#include <algorithm>
#include <utility>

namespace quenbo {

namespace {
const std::string kLineEnd = "\r\n";
}  // namespace

std::optional<ProtectedFile> ProtectedFile::Open(SealedFiles& files, const std::filesystem::path& path,
                                                 OpenMode mode, const Text& password,
                                                 SealedContent::Status* found) {
  // Set before the mode check, so a Rewrite, which reads nothing, still reports Missing.
  if (found) *found = SealedContent::Status::Missing;
  if (mode == OpenMode::Rewrite) return ProtectedFile(files, path, mode, password, std::nullopt);
  SealedContent sealed = files.ReadSealed(path, password);
  if (found) *found = sealed.status;
  switch (sealed.status) {
    case SealedContent::Status::Opened:
      return ProtectedFile(files, path, mode, password, std::move(sealed.plaintext));
    case SealedContent::Status::Missing:
      // A ReadWrite open starts empty with no original, so Close creates the file only once
      // content was added; a Read open of a missing file fails.
      if (mode == OpenMode::ReadWrite) {
        return ProtectedFile(files, path, mode, password, std::nullopt);
      }
      return std::nullopt;
    case SealedContent::Status::Unreadable:
      return std::nullopt;
  }
  return std::nullopt;
}

ProtectedFile::ProtectedFile(SealedFiles& files, std::filesystem::path path, OpenMode mode, Text password,
                             std::optional<std::string> original)
    : files_(&files),
      path_(std::move(path)),
      mode_(mode),
      password_(std::move(password)),
      original_(std::move(original)),
      content_(original_.value_or(std::string{})) {}

Text ProtectedFile::ReadLine() {
  const std::size_t start = position_;
  const std::size_t end = content_.find(kLineEnd, start);
  // With no CR LF left, the rest is the line: in "a\r\nb" at position 3 this returns "b" and
  // leaves the cursor at the end.
  if (end == std::string::npos) {
    position_ = content_.size();
    return content_.substr(start);
  }
  position_ = end + kLineEnd.size();
  return content_.substr(start, end - start);
}

void ProtectedFile::SetPosition(std::size_t offset) {
  position_ = std::min(offset, content_.size());
}

void ProtectedFile::Delete(std::size_t count) {
  // Clamping to the bytes left keeps erase in range; at the end nothing is removed.
  content_.erase(position_, std::min(count, content_.size() - position_));
}

void ProtectedFile::InsertLine(const Text& text) {
  const std::string line = text + kLineEnd;
  content_.insert(position_, line);
  position_ += line.size();
}

std::string ProtectedFile::Read(std::size_t count) {
  const std::string bytes = content_.substr(position_, count);
  position_ += bytes.size();
  return bytes;
}

bool ProtectedFile::Write(const std::string& bytes) {
  if (mode_ == OpenMode::Read) return false;
  // Only as many bytes as are left are replaced: "xyz" written two bytes before the end overwrites
  // those two and appends one.
  content_.replace(position_, std::min(bytes.size(), content_.size() - position_), bytes);
  position_ += bytes.size();
  return true;
}

bool ProtectedFile::Close() {
  // A rewrite always writes: the same content may be meant for a new password.
  // A missing file opened to be read and written is made only when something was put in it.
  const bool mustWrite = mode_ == OpenMode::Rewrite ||
                         (mode_ == OpenMode::ReadWrite && content_ != original_.value_or(""));
  if (!mustWrite) return true;
  writeFault_ = files_->WriteSealed(path_, password_, content_).fault;
  return writeFault_ == FileFault::None;
}

}  // namespace quenbo
