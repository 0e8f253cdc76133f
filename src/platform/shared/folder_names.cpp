/*
 * Lists a folder's entry names without their folder part; a read error ends the list early instead
 * of throwing.
 */
#include "platform/shared/folder_names.h"

namespace quenbo {

std::vector<std::filesystem::path> NamesInFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

}  // namespace quenbo
