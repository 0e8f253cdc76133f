/*
 * Defines the Linux Files overrides; the run directory is the folder holding the executable, found
 * through the /proc/self/exe link.
 */
#include "files/linux_files.h"

namespace quenbo::linux_frontend {

std::filesystem::path LinuxFiles::RunDirectory() {
  // Without an error_code, read_symlink throws filesystem_error when the link cannot be read.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}
std::filesystem::path LinuxFiles::UserDataDirectory() { return {}; }
SealedContent LinuxFiles::ReadSealed(const std::filesystem::path&, const Text&) { return {}; }
bool LinuxFiles::WriteSealed(const std::filesystem::path&, const Text&, const std::string&) {
  return false;
}
bool LinuxFiles::CopyFile(const std::filesystem::path&, const std::filesystem::path&) { return false; }
bool LinuxFiles::DeleteFile(const std::filesystem::path&) { return false; }

}  // namespace quenbo::linux_frontend
