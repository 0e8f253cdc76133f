// Drives the profile store with arbitrary file contents, sections, keys, values and passwords,
// and the ranking records and the settings file with arbitrary texts, checking what must
// always hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/byte_text.h"
#include "model/ranking_record.h"
#include "model/settings_format.h"
#include "ports/files.h"
#include "store/profile_store.h"
#include "store/protected_file.h"
#include "store/sealed_files.h"

namespace quenbo {
namespace {

// Sealed files kept in memory: a wrong password reads as unreadable.
class MemoryFiles final : public Files, public SealedFiles {
 public:
  // Fixed run and data folders give ExerciseStore two places to find the store: the path as given,
  // or under /data for a bare name.
  std::filesystem::path RunDirectory() override { return "/run"; }
  bool IsInstalledProgram() override { return false; }
  std::filesystem::path UserDataDirectory() override { return "/data"; }
  // Missing, Unreadable and Opened are the three outcomes. The password is compared as plain text
  // with the one stored beside the file.
  SealedContent ReadSealed(const std::filesystem::path& file, const Text& password) override {
    const auto found = sealed.find(file);
    if (found == sealed.end()) return {SealedContent::Status::Missing, {}};
    if (found->second.first != password) return {SealedContent::Status::Unreadable, {}};
    return {SealedContent::Status::Opened, found->second.second};
  }
  FileWrite CreateFolder(const std::filesystem::path&) override { return {}; }
  bool CanCreateFilesIn(const std::filesystem::path&) override { return true; }
  std::filesystem::path SpareFolder() override { return "/tmp"; }
  std::vector<std::filesystem::path> FolderNames(const std::filesystem::path&) override {
    return {};
  }
  unsigned long ProcessId() override { return 1; }
  // Stores the password with the plaintext, so a later read under any other password is
  // Unreadable.
  FileWrite WriteSealed(const std::filesystem::path& file, const Text& password,
                        const std::string& plaintext) override {
    sealed[file] = {password, plaintext};
    return {};
  }
  // Locking always succeeds, so the store code is never kept from a file here.
  LockAttempt LockExclusive(const std::filesystem::path&, int) override {
    return {std::make_unique<FileLock>(), FileFault::None};
  }
  // Fails when the source is absent or the target already exists, and leaves both entries
  // untouched.
  bool RenameWithoutReplacing(const std::filesystem::path& from,
                              const std::filesystem::path& to) override {
    const auto found = sealed.find(from);
    if (found == sealed.end() || sealed.count(to) > 0) return false;
    sealed[to] = found->second;
    sealed.erase(found);
    return true;
  }
  Text PathText(const std::filesystem::path& path) override { return path.string(); }
  bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    const auto found = sealed.find(from);
    if (found == sealed.end()) return false;
    sealed[to] = found->second;
    return true;
  }
  // True only if an entry was removed.
  bool DeleteFile(const std::filesystem::path& file) override { return sealed.erase(file) > 0; }
  FileStart ReadFileStart(const std::filesystem::path&, std::size_t) override { return {}; }
  // Replacing a plain file always fails with FileFault::Other.
  FileWrite ReplaceFile(const std::filesystem::path&, const std::string&) override {
    return {FileFault::Other};
  }

  // Maps each path to its password and plaintext. Checks compare whole maps, so any change to any
  // file is caught.
  std::map<std::filesystem::path, std::pair<Text, std::string>> sealed;
};

// Aborting makes libFuzzer keep the input as a crash, with the broken rule printed just before.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

bool HasLineBreak(const Text& text) { return text.find_first_of("\r\n") != Text::npos; }

// A written value must read back unless its own line could not be a plain key line.
bool ReadsBack(const Text& section, const Text& key, const Text& value) {
  // For example, a key "a=b", " a" or "[x" fails this check: written out, its line would split at
  // the wrong '=', trim to a different key, or start like a header.
  return !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
         key.find('=') == Text::npos && value.find('=') == Text::npos && TrimSpaces(key) == key &&
         !key.empty() && key.front() != '[';
}

// With only two passwords, random inputs often hit both the matching and the mismatching case.
Text Password(FuzzedDataProvider& input) { return input.ConsumeBool() ? "qb" : "zz"; }

void ExerciseStore(FuzzedDataProvider& input) {
  MemoryFiles files;
  // A path with a folder is used as given. A bare name is expected under the data directory, and
  // `stored` mirrors that.
  const std::filesystem::path file = input.ConsumeBool() ? "/run/ranking.scfg" : "bare.scfg";
  const std::filesystem::path stored = file.has_parent_path() ? file : "/data" / file;
  // Half the runs start from a file sealed under "qb" with random contents, so the store must cope
  // with arbitrary text.
  if (input.ConsumeBool()) files.sealed[stored] = {"qb", input.ConsumeRandomLengthString(512)};

  // At most 16 steps, ending early once the input is used up. `before` snapshots all files, so
  // each step can check exactly what it changed.
  for (int step = 0; step < 16 && input.remaining_bytes() > 0; ++step) {
    const Text section = input.ConsumeRandomLengthString(12);
    const Text key = input.ConsumeRandomLengthString(12);
    const Text value = input.ConsumeRandomLengthString(24);
    const Text password = Password(input);
    const auto before = files.sealed;
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
        ReadProfileValue(files, files, file, password, section, key);
        // A read must never write, even on an unreadable or malformed file.
        Require(files.sealed == before, "a read changed a file");
        break;
      case 1: {
        const bool written = WriteProfileValue(files, files, file, password, section, key, value);
        const bool blank = IsBlank(section) || IsBlank(key) || IsBlank(value);
        // A blank section, key or value must be refused, and a refusal must leave every file
        // exactly as it was.
        Require(!written || !blank, "a blank argument was written");
        if (!written) Require(files.sealed == before, "a refused write changed a file");
        const auto existing = before.find(stored);
        // An existing file sealed under a different password must never be overwritten.
        if (existing != before.end() && existing->second.first != password) {
          Require(!written, "a file under another password was overwritten");
        }
        if (written && ReadsBack(section, key, value)) {
          Require(ReadProfileValue(files, files, file, password, section, key) == value,
                  "a written value did not read back");
        }
        break;
      }
      case 2: {
        const Text newPassword = Password(input);
        const bool changed = ChangeProfilePassword(files, files, file, password, newPassword);
        auto expected = before;
        // Only the store's own entry may change, and only its password. A failed change, or a new
        // password equal to the old one, must leave everything as it was.
        if (changed && password != newPassword) expected[stored].first = newPassword;
        Require(files.sealed == expected, "a password change left other than the re-sealed file");
        break;
      }
      case 3: {
        // Edits made on one open store and written once give the file the same writes one
        // by one give it.
        MemoryFiles batch;
        // A second copy of the starting files receives the same edits through one open
        // ProtectedFile, while `files` receives them one call at a time. The first edit reuses
        // this step's section, key and value.
        batch.sealed = before;
        std::optional<ProtectedFile> store =
            ProtectedFile::Open(batch, stored, OpenMode::ReadWrite, password);
        const int edits = input.ConsumeIntegralInRange(1, 4);
        for (int edit = 0; edit < edits; ++edit) {
          const Text editSection = edit == 0 ? section : input.ConsumeRandomLengthString(12);
          const Text editKey = edit == 0 ? key : input.ConsumeRandomLengthString(12);
          const Text editValue = edit == 0 ? value : input.ConsumeRandomLengthString(24);
          WriteProfileValue(files, files, file, password, editSection, editKey, editValue);
          // If Open failed, the batch copy stays as it was, so the check below then requires that
          // the one-by-one writes changed nothing either.
          if (store) WriteProfileValue(*store, editSection, editKey, editValue);
        }
        // The edits are expected in batch.sealed only after Close.
        if (store) store->Close();
        Require(batch.sealed == files.sealed, "edits written once differ from edits one by one");
        break;
      }
    }
  }
}

void ExerciseRecord(FuzzedDataProvider& input) {
  // Whatever an 80-byte text holds, each parsed field must fit its column: 20, 16 and 10 bytes.
  const RankEntry parsed = ParseRankRecord(input.ConsumeRandomLengthString(80));
  Require(
      parsed.name.size() <= 20 && parsed.gameTitle.size() <= 16 && parsed.honorific.size() <= 10,
      "a parsed field is wider than its column");

  RankEntry entry;
  // A record within those widths, free of leading spaces and with a score in this range, must come
  // back field for field after formatting and parsing.
  entry.name = TrimLeadingSpaces(input.ConsumeRandomLengthString(20));
  entry.gameTitle = TrimLeadingSpaces(input.ConsumeRandomLengthString(16));
  entry.score = input.ConsumeIntegralInRange(-9'999'999, 99'999'999);
  entry.honorific = TrimLeadingSpaces(input.ConsumeRandomLengthString(10));
  const RankEntry back = ParseRankRecord(FormatRankRecord(entry));
  Require(back.name == entry.name && back.gameTitle == entry.gameTitle &&
              back.score == entry.score && back.honorific == entry.honorific,
          "a record that fits did not load back");

  // Every slot from 1 to kRankingSlots must map to a place and back to the same slot.
  const int slot = input.ConsumeIntegralInRange(1, kRankingSlots);
  Require(SlotOf(PlaceOfSlot(slot)) == slot, "slot and place disagree");
}

// On the steps means from 0 to kMax and a multiple of kStep.
bool OnTheSteps(std::int32_t percent) {
  return percent >= 0 && percent <= VolumeSettings::kMax && percent % VolumeSettings::kStep == 0;
}

// Whatever the settings file holds, the volumes read from it are on the steps, and what the
// program writes reads back.
void ExerciseSettings(FuzzedDataProvider& input) {
  const VolumeSettings read = ParseSettings(input.ConsumeRandomLengthString(256));
  Require(OnTheSteps(read.music) && OnTheSteps(read.effects), "a volume off the steps was read");
  // Zero to ten steps of kStep for each volume, the values the program writes.
  const VolumeSettings written{VolumeSettings::kStep * input.ConsumeIntegralInRange(0, 10),
                               VolumeSettings::kStep * input.ConsumeIntegralInRange(0, 10)};
  Require(ParseSettings(FormatSettings(written)) == written, "written settings did not read back");
}

}  // namespace
}  // namespace quenbo

// The first choice sends each input to one of three exercises, and the remaining bytes drive that
// exercise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: quenbo::ExerciseStore(input); break;
    case 1: quenbo::ExerciseRecord(input); break;
    default: quenbo::ExerciseSettings(input); break;
  }
  return 0;
}
