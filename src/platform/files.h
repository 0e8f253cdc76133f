#pragma once

#include <filesystem>
#include <string>

#include "platform/text.h"

namespace quenbo {

// What opening a password-protected file found.
struct SealedContent {
  enum class Status { Opened, Missing, Unreadable };
  Status status = Status::Missing;
  std::string plaintext;  // the whole content, only when Opened
};

class Files {
 public:
  virtual ~Files() = default;

  // The folder that holds the executable.
  virtual std::filesystem::path RunDirectory() = 0;
  // The user's data folder of the program: where a bare file name is kept.
  virtual std::filesystem::path UserDataDirectory() = 0;

  // The file will soon be read with this password: a chance to start the costly part of
  // opening it (deriving its key) in the background. Changes nothing that any call returns.
  virtual void PrepareSealed(const std::filesystem::path& /*file*/, const Text& /*password*/) {}
  // A wrong password or a damaged file is Unreadable: never half-read.
  virtual SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) = 0;
  // Replaces the whole file at once: a crash leaves the old content or the new one.
  virtual bool WriteSealed(const std::filesystem::path& file, const Text& password,
                           const std::string& plaintext) = 0;

  virtual bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool DeleteFile(const std::filesystem::path& file) = 0;
};

}  // namespace quenbo
