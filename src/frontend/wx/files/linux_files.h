/*
 * Implements the platform Files interface for Linux. It covers the run and user-data directories,
 * sealed reads and writes, and copying and deleting files, and is declared final so nothing
 * overrides it further.
 */
#pragma once

#include <filesystem>

#include "platform/files.h"

namespace quenbo::linux_frontend {

// The program's folders and its sealed files on Linux.
class LinuxFiles final : public Files {
 public:
  std::filesystem::path RunDirectory() override;
  std::filesystem::path UserDataDirectory() override;
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override;
  bool WriteSealed(const std::filesystem::path& file, const Text& password,
                   const std::string& plaintext) override;
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool DeleteFile(const std::filesystem::path& file) override;
};

}  // namespace quenbo::linux_frontend
