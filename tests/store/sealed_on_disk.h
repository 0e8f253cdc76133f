#pragma once

#include "files/linux_files.h"
#include "files/openssl_crypto.h"
#include "support/sealed_on_disk.h"

namespace quenbo::testing {

using SealedOnDisk = SealedOnDiskOf<linux_platform::LinuxFiles, linux_platform::OpenSslCrypto>;

}  // namespace quenbo::testing
