#pragma once

#include <filesystem>

#include "ports/files.h"

namespace quenbo::linux_platform {

// An exclusive flock on the lock file, created when missing and never removed (removing it
// would let two programs lock two different files of one name). Polls while another process
// holds it, up to `patience` milliseconds. The system drops the lock of a process that dies.
LockAttempt LockFileExclusive(const std::filesystem::path& lockFile, int patience);

// What the player can be told about a failed file operation, from its error number.
FileFault FaultOfError(int error);

}  // namespace quenbo::linux_platform
