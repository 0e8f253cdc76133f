// Seals standard input into a file, or prints a sealed file's content, through the files and
// the cryptography of the system it is built for; the same source on Linux and Windows lets a
// test hand files from one build to the other.
//   sealed-tool write FILE PASSWORD < plaintext
//   sealed-tool read FILE PASSWORD > plaintext     exit 3 when missing, 4 when unreadable
//   sealed-tool rewrite FILE PASSWORD < plaintext  writes it again and again until killed
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "support/sealed_on_disk.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "files/cng_crypto.h"
#include "files/windows_files.h"
using SealedOnDisk = quenbo::testing::SealedOnDiskOf<quenbo::windows_platform::WindowsFiles,
                                                     quenbo::windows_platform::CngCrypto>;
#else
#include "files/linux_files.h"
#include "files/openssl_crypto.h"
using SealedOnDisk = quenbo::testing::SealedOnDiskOf<quenbo::linux_platform::LinuxFiles,
                                                     quenbo::linux_platform::OpenSslCrypto>;
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc != 4) {
    std::cerr << "usage: sealed-tool write|read FILE PASSWORD\n";
    return 2;
  }
  const std::string mode = argv[1];
  const std::filesystem::path file = argv[2];
  const quenbo::Text password = argv[3];
  SealedOnDisk files;
  if (mode == "write" || mode == "rewrite") {
    std::string plaintext{std::istreambuf_iterator<char>(std::cin),
                          std::istreambuf_iterator<char>()};
    while (mode == "rewrite") files.WriteSealed(file, password, plaintext);
    return files.WriteSealed(file, password, plaintext) ? 0 : 1;
  }
  if (mode == "read") {
    quenbo::SealedContent content = files.ReadSealed(file, password);
    switch (content.status) {
      case quenbo::SealedContent::Status::Missing: return 3;
      case quenbo::SealedContent::Status::Unreadable: return 4;
      case quenbo::SealedContent::Status::Opened: break;
    }
    std::fwrite(content.plaintext.data(), 1, content.plaintext.size(), stdout);
    return 0;
  }
  std::cerr << "unknown mode " << mode << "\n";
  return 2;
}
