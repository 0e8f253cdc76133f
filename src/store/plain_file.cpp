/*
 * Reads and writes small whole files through the Files port.
 */
#include "store/plain_file.h"

namespace quenbo {

std::optional<std::string> ReadPlainFile(Files& files, const std::filesystem::path& file) {
  // Asking for one byte past the limit means a read of 65537 bytes shows the file is too big.
  FileStart start = files.ReadFileStart(file, kPlainFileLimit + 1);
  if (start.status != FileStart::Status::Read || start.bytes.size() > kPlainFileLimit) {
    return std::nullopt;
  }
  return std::move(start.bytes);
}

FileWrite WritePlainFile(Files& files, const std::filesystem::path& file,
                         const std::string& bytes) {
  files.CreateFolder(file.parent_path());
  return files.ReplaceFile(file, bytes);
}

}  // namespace quenbo
