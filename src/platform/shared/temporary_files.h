#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace quenbo {

// A file is replaced through a temporary file beside it, named after the file and the writing
// process: "<name>.tmp-<process id>" (e.g. "ranking.scfg.tmp-4242"), on every system. A process
// killed mid-write leaves its temporary file behind; the next write of the same file, by any
// process, removes it.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file, unsigned long processId);

// The writing process of one of the file's temporary files; none for any other name.
std::optional<unsigned long> WriterOfTemporaryFile(const std::filesystem::path& file,
                                                   const std::filesystem::path& name);

// Removes the file's temporary files whose writers no longer run, as `runs` tells.
void RemoveDeadWritersFiles(const std::filesystem::path& file,
                            const std::function<bool(unsigned long processId)>& runs);

}  // namespace quenbo
