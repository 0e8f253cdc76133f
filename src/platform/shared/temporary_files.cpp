/*
 * Names the temporary files that replace a file and finds them again: the file's name, the suffix
 * ".tmp-" and the writer's process id in decimal. TemporaryFileOf builds such a path, and
 * WriterOfTemporaryFile parses a bare name back into its id. RemoveDeadWritersFiles lists the
 * file's folder and deletes each parsed name whose writer `runs` reports as not running.
 */
#include "platform/shared/temporary_files.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "platform/shared/folder_names.h"

namespace quenbo {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name like "ranking.scfg" has no parent, so its temporary files go in the current
  // folder.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::u8string TemporaryPrefix(const std::filesystem::path& file) {
  return file.filename().u8string() + u8".tmp-";
}

}  // namespace

std::filesystem::path TemporaryFileOf(const std::filesystem::path& file, unsigned long processId) {
  const std::string id = std::to_string(processId);
  return FolderOf(file) / (TemporaryPrefix(file) + std::u8string(id.begin(), id.end()));
}

std::optional<unsigned long> WriterOfTemporaryFile(const std::filesystem::path& file,
                                                   const std::filesystem::path& name) {
  std::u8string prefix;
  std::u8string text;
  try {
    prefix = TemporaryPrefix(file);
    text = name.u8string();
  } catch (const std::system_error&) {
    return std::nullopt;  // a name no UTF-8 can spell is no name of ours
  }
  if (text.size() <= prefix.size() || !text.starts_with(prefix)) return std::nullopt;
  const std::string digits(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end());
  unsigned long id = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, id);
  // Anything after the digits ("...tmp-42x"), a sign, too many digits for unsigned long, or id 0
  // makes the name foreign; "ranking.scfg.tmp-4242" gives 4242.
  if (error != std::errc{} || stop != end || id == 0) return std::nullopt;
  return id;
}

void RemoveDeadWritersFiles(const std::filesystem::path& file,
                            const std::function<bool(unsigned long processId)>& runs) {
  const std::filesystem::path folder = FolderOf(file);
  for (const std::filesystem::path& name : NamesInFolder(folder)) {
    const std::optional<unsigned long> writer = WriterOfTemporaryFile(file, name);
    if (!writer || runs(*writer)) continue;
    std::error_code ignored;
    // A file that cannot be removed stays until the next write of the same file tries again.
    std::filesystem::remove(folder / name, ignored);
  }
}

}  // namespace quenbo
