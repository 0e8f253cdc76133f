#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace quenbo::linux_platform {

// Replaces the file's whole content at once: the bytes go to the process's temporary file in
// the same folder (platform/shared/temporary_files.h), are flushed to disk and renamed over the file, so
// a crash leaves the old content or the new one; the temporary files of writers that died are
// removed first. `beforeRename` runs when the
// temporary file is complete and the old file still stands. Gives 0 when done, else the
// error number of the step that failed; the old file then stands as it was.
int ReplaceFileContent(const std::filesystem::path& file, std::string_view bytes,
                        const std::function<void()>& beforeRename);

}  // namespace quenbo::linux_platform
