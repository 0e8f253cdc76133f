#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "model/text.h"
#include "ports/files.h"
#include "store/sealed_files.h"

namespace quenbo {

enum class OpenMode {
  Read,       // the file must exist and be readable
  Rewrite,    // starts empty; the file is created or replaced on close
  ReadWrite,  // a missing file starts empty and is created on close, if anything was put in it
};

// An open password-protected file. Its whole plaintext is held in memory from open to close,
// and the file on disk is replaced once, on close, and only when something has to be written.
// Lines end in CR LF; positions and lengths count bytes of the plaintext.
class ProtectedFile {
 public:
  // Fails when a Read open finds no readable file, and when a ReadWrite open finds a file it
  // cannot read (wrong password, damaged): such a file is never replaced by an empty one.
  // `found`, when given, receives what was found on disk (Missing for a Rewrite).
  static std::optional<ProtectedFile> Open(SealedFiles& files, const std::filesystem::path& path,
                                           OpenMode mode, const Text& password,
                                           SealedContent::Status* found = nullptr);

  bool AtEnd() const { return position_ >= content_.size(); }
  // The bytes up to the next CR LF (or the end), moving past that CR LF.
  Text ReadLine();
  std::size_t Position() const { return position_; }
  // Offsets past the end are taken as the end.
  void SetPosition(std::size_t offset);
  void MoveToEnd() { position_ = content_.size(); }
  // Removes up to `count` bytes at the position; the rest moves up.
  void Delete(std::size_t count);
  // Inserts the text and CR LF at the position and moves past them; the rest moves down.
  void InsertLine(const Text& text);
  std::size_t Length() const { return content_.size(); }
  // Up to `count` bytes from the position, moving past them.
  std::string Read(std::size_t count);
  // Overwrites from the position on, growing the content as needed. Fails in Read mode.
  bool Write(const std::string& bytes);
  // Writes the content back when the mode allows and it has to; false when that write fails.
  bool Close();
  // Why the last Close failed.
  FileFault WriteFault() const { return writeFault_; }

 private:
  ProtectedFile(SealedFiles& files, std::filesystem::path path, OpenMode mode, Text password,
                std::optional<std::string> original);

  SealedFiles* files_;
  std::filesystem::path path_;
  OpenMode mode_;
  Text password_;
  std::optional<std::string> original_;  // the content at open; absent for a new file
  std::string content_;
  std::size_t position_ = 0;
  FileFault writeFault_ = FileFault::None;
};

}  // namespace quenbo
