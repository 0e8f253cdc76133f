/*
 * Implements the fake platform's calls. Each UI, audio, clock and random call updates the public
 * fields that stand for the window and appends one text line to log, while file calls append to
 * fileLog and work on in-memory maps of sealed and plain files. Answers come from the scripted
 * queues inputs and draws, taken front first; an empty queue marks a gtest failure but still
 * returns a value so the code under test can go on. The hooks onMessage, onInput and onDelay run
 * inside the call, letting a test act while a box is open or a wait lasts.
 */
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenbo::testing {

// The fallback covers a value outside the listed enumerators.
const char* ControlName(Control control) {
  switch (control) {
    case Control::StartButton: return "StartButton";
    case Control::InstructionsButton: return "InstructionsButton";
    case Control::RankingButton: return "RankingButton";
    case Control::ShootingList: return "ShootingList";
    case Control::SwapList: return "SwapList";
    case Control::MineList: return "MineList";
    case Control::HintList: return "HintList";
    case Control::FileMenu: return "FileMenu";
    case Control::MusicItem: return "MusicItem";
    case Control::SoundPracticeItem: return "SoundPracticeItem";
  }
  return "?";
}

namespace {
// Any timer other than GameTimer is logged as BusyTimer.
const char* TimerName(Timer timer) { return timer == Timer::GameTimer ? "GameTimer" : "BusyTimer"; }
}  // namespace

// Keeps the entries that begin with kind followed by a space and strips that prefix: for kind
// "wav", "wav ranking at 50" yields "ranking at 50", while "music-volume 60" does not match kind
// "music" because the space must come right after the kind.
std::vector<std::string> FakePlatform::Entries(const std::string& kind) const {
  std::vector<std::string> found;
  const std::string prefix = kind + " ";
  for (const std::string& entry : log) {
    // rfind starting at position 0 can only match at the start, which makes this a prefix test.
    if (entry.rfind(prefix, 0) == 0) found.push_back(entry.substr(prefix.size()));
  }
  return found;
}

// Copies entries up to and including the first one that starts with prefix; with no match the
// whole log comes back.
std::vector<std::string> FakePlatform::LogThrough(const std::string& prefix) const {
  std::vector<std::string> head;
  for (const std::string& entry : log) {
    head.push_back(entry);
    if (entry.rfind(prefix, 0) == 0) break;
  }
  return head;
}

void FakePlatform::SetTitle(const Text& newTitle) {
  title = newTitle;
  log.push_back("title " + newTitle);
}

void FakePlatform::SetEnabled(Control control, bool enable) {
  enabled[control] = enable;
  log.push_back(std::string(enable ? "enable " : "disable ") + ControlName(control));
}

void FakePlatform::SetChecked(Control item, bool check) {
  checked[item] = check;
  log.push_back(std::string(check ? "check " : "uncheck ") + ControlName(item));
}

// operator[] inserts false for a control that was never set, so such an item reads as unchecked.
bool FakePlatform::IsChecked(Control item) { return checked[item]; }

void FakePlatform::SetFocus(Control control) {
  focus = control;
  log.push_back(std::string("focus ") + ControlName(control));
}

void FakePlatform::SetTimerPeriod(Timer timer, int milliseconds) {
  timerPeriods[timer] = milliseconds;
  log.push_back(std::string("timer ") + TimerName(timer) + " " + std::to_string(milliseconds));
}

void FakePlatform::ClearList(Control list) {
  listItems[list].clear();
  log.push_back(std::string("clear ") + ControlName(list));
}

void FakePlatform::AddListItem(Control list, const Text& item) {
  listItems[list].push_back(item);
  log.push_back(std::string("add ") + ControlName(list) + " " + item);
}

// Only logged: no field keeps the selected index.
void FakePlatform::SelectListItem(Control list, int index) {
  log.push_back(std::string("select ") + ControlName(list) + " " + std::to_string(index));
}

void FakePlatform::ShowMessage(const Text& message) {
  messages.push_back(message);
  log.push_back("message " + message);
  // The message is stored and logged before onMessage runs, so the hook already sees it.
  if (onMessage) onMessage(message);
}

InputResult FakePlatform::InputText(const Text& prompt, const Text& caption, Text& variable) {
  inputPrompts.push_back(prompt);
  log.push_back("input " + caption + " [" + variable + "]");
  // While onInput runs, openInputText holds what the box shows: the next scripted text, or the
  // current variable when nothing is scripted. It is reset before the answer is consumed, so it is
  // empty outside a box.
  openInputText = inputs.empty() ? variable : inputs.front().text;
  if (onInput) onInput();
  openInputText.reset();
  if (inputs.empty()) {
    ADD_FAILURE() << "an input box opened with no scripted answer: " << prompt;
    // A name box asks again until it gets a name: answer one so the failing test ends.
    variable = "unscripted";
    return InputResult::Confirmed;
  }
  // Copied before pop_front, which destroys the front element.
  InputAnswer answer = inputs.front();
  inputs.pop_front();
  // A cancelled answer leaves variable untouched.
  if (answer.result == InputResult::Confirmed) variable = answer.text;
  return answer.result;
}

// Unlike InputText, an unscripted number box returns Cancelled, and it sets no openInputText while
// onInput runs.
InputResult FakePlatform::InputInteger(const Text& prompt, const Text& caption,
                                       const Text& initialText, std::int32_t& variable) {
  inputPrompts.push_back(prompt);
  log.push_back("input-integer " + caption + " [" + initialText + "]");
  if (onInput) onInput();
  if (inputs.empty()) {
    ADD_FAILURE() << "a number box opened with no scripted answer: " << prompt;
    return InputResult::Cancelled;
  }
  InputAnswer answer = inputs.front();
  inputs.pop_front();
  // Only the answer's number field is used here; its text is ignored.
  if (answer.result == InputResult::Confirmed) variable = answer.number;
  return answer.result;
}

void FakePlatform::SetLinkTarget(const std::filesystem::path& target) {
  log.push_back("link " + target.generic_string());
}

void FakePlatform::OpenLinkTarget() { log.push_back("open-link"); }

// Logs only the file stem, so a file ranking.wav appears as "wav ranking"; playedFiles keeps the
// full path.
void FakePlatform::PlayWave(const std::filesystem::path& file) {
  playedFiles.push_back(file);
  log.push_back("wav " + file.stem().string());
}

void FakePlatform::PlayMp3Once(const std::filesystem::path& file) {
  playedFiles.push_back(file);
  log.push_back("mp3 " + file.stem().string());
}

void FakePlatform::PlayMp3Looping(const std::filesystem::path& file) {
  playedFiles.push_back(file);
  log.push_back("music " + file.stem().string());
}

void FakePlatform::StopMp3Looping() { log.push_back("stop music"); }

void FakePlatform::PauseMp3Looping() { log.push_back("pause music"); }

void FakePlatform::ResumeMp3Looping() { log.push_back("resume music"); }

void FakePlatform::SetMusicVolume(int percent) {
  log.push_back("music-volume " + std::to_string(percent));
}

void FakePlatform::SetEffectsVolume(int percent) {
  log.push_back("effects-volume " + std::to_string(percent));
}

void FakePlatform::PlayWaveAtVolume(const std::filesystem::path& file, int percent) {
  playedFiles.push_back(file);
  log.push_back("wav " + file.stem().string() + " at " + std::to_string(percent));
}

// Now advances by the wait before onDelay runs, so a hook reading Now sees the time after the
// wait; nothing actually sleeps.
void FakePlatform::Delay(int milliseconds) {
  log.push_back("delay " + std::to_string(milliseconds));
  now += milliseconds;
  if (onDelay) onDelay();
}

void FakePlatform::SeedFromClock() { log.push_back("seed"); }

// Logs each draw even when it is unscripted; in that case it marks a failure and returns low, a
// value inside the range.
std::int32_t FakePlatform::Draw(std::int32_t low, std::int32_t high) {
  log.push_back("draw " + std::to_string(low) + ".." + std::to_string(high));
  if (draws.empty()) {
    ADD_FAILURE() << "a random draw from " << low << ".." << high << " was not scripted";
    return low;
  }
  std::int32_t value = draws.front();
  draws.pop_front();
  // A scripted value outside low..high still gets returned after the failed expectation, so the
  // test continues with it.
  EXPECT_TRUE(value >= low && value <= high)
      << "scripted draw " << value << " lies outside " << low << ".." << high;
  return value;
}

// Only remembers the password for the path; no entry is added to sealedFiles.
void FakePlatform::PrepareSealed(const std::filesystem::path& file, const Text& password) {
  fileLog.push_back("prepare " + file.generic_string());
  preparedPasswords[file] = password;
}

// Missing when the path is absent, Unreadable when it is stored under a different password; only
// an exact password match returns the plaintext.
SealedContent FakePlatform::ReadSealed(const std::filesystem::path& file, const Text& password) {
  fileLog.push_back("read " + file.generic_string());
  auto found = sealedFiles.find(file);
  if (found == sealedFiles.end()) return {SealedContent::Status::Missing, {}};
  if (found->second.first != password) return {SealedContent::Status::Unreadable, {}};
  return {SealedContent::Status::Opened, found->second.second};
}

FileWrite FakePlatform::WriteSealed(const std::filesystem::path& file, const Text& password,
                                    const std::string& plaintext) {
  fileLog.push_back("write " + file.generic_string());
  // A fault listed for the path is returned as it is, and any stored content stays unchanged.
  if (const auto fault = writeFaults.find(file); fault != writeFaults.end()) {
    return {fault->second};
  }
  sealedFiles[file] = {password, plaintext};
  return {};
}

// Always succeeds; folders are not modelled.
FileWrite FakePlatform::CreateFolder(const std::filesystem::path& folder) {
  fileLog.push_back("mkdir " + folder.generic_string());
  return {};
}

bool FakePlatform::CanCreateFilesIn(const std::filesystem::path& folder) {
  return readOnlyFolders.count(folder) == 0;
}

// Lists only direct children, comparing parent_path exactly. Sealed names come first, then plain
// ones, each in map order, and a path present in both maps appears twice.
std::vector<std::filesystem::path> FakePlatform::FolderNames(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  for (const auto& [file, _] : sealedFiles) {
    if (file.parent_path() == folder) names.push_back(file.filename());
  }
  for (const auto& [file, _] : plainFiles) {
    if (file.parent_path() == folder) names.push_back(file.filename());
  }
  return names;
}

namespace {

// Logs its unlock to fileLog when destroyed, so the lock's release shows at the moment its owner
// drops it. It keeps a reference to the log, so it must not outlive the FakePlatform.
class FakeLock final : public FileLock {
 public:
  FakeLock(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  ~FakeLock() override { log_.push_back("unlock " + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace

// Patience is ignored: a lock held elsewhere fails at once with Busy, and a read-only parent
// folder fails with ReadOnly; Busy is checked first.
LockAttempt FakePlatform::LockExclusive(const std::filesystem::path& lockFile, int) {
  fileLog.push_back("lock " + lockFile.generic_string());
  if (locksHeldElsewhere.count(lockFile) > 0) return {nullptr, FileFault::Busy};
  if (readOnlyFolders.count(lockFile.parent_path()) > 0) return {nullptr, FileFault::ReadOnly};
  return {std::make_unique<FakeLock>(fileLog, lockFile.generic_string()), FileFault::None};
}

bool FakePlatform::RenameWithoutReplacing(const std::filesystem::path& from,
                                          const std::filesystem::path& to) {
  fileLog.push_back("rename " + from.generic_string() + " " + to.generic_string());
  auto found = sealedFiles.find(from);
  // Fails when the source is absent or the target already exists, so a rename never replaces; only
  // sealedFiles take part.
  if (found == sealedFiles.end() || sealedFiles.count(to) > 0) return false;
  sealedFiles[to] = found->second;
  sealedFiles.erase(found);
  return true;
}

bool FakePlatform::CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  fileLog.push_back("copy " + from.generic_string() + " " + to.generic_string());
  auto found = sealedFiles.find(from);
  if (found == sealedFiles.end()) return false;
  // Unlike the rename, a copy overwrites an existing target.
  sealedFiles[to] = found->second;
  return true;
}

bool FakePlatform::DeleteFile(const std::filesystem::path& file) {
  fileLog.push_back("delete " + file.generic_string());
  // Returns whether a sealed file was removed; plain files are never deleted here.
  return sealedFiles.erase(file) > 0;
}

FileStart FakePlatform::ReadFileStart(const std::filesystem::path& file, std::size_t count) {
  fileLog.push_back("read-start " + file.generic_string());
  if (auto found = plainFiles.find(file); found != plainFiles.end()) {
    // substr returns up to count leading bytes, and fewer when the file is shorter.
    return {FileStart::Status::Read, found->second.substr(0, count)};
  }
  // A sealed file's bytes are not kept here: only that it is there can be read.
  if (sealedFiles.contains(file)) return {FileStart::Status::Read, {}};
  return {FileStart::Status::Missing, {}};
}

FileWrite FakePlatform::ReplaceFile(const std::filesystem::path& file, const std::string& bytes) {
  fileLog.push_back("replace " + file.generic_string());
  if (const auto fault = writeFaults.find(file); fault != writeFaults.end()) return {fault->second};
  // A successful replacement lands in plainFiles, so a later ReadFileStart reads the new bytes.
  plainFiles[file] = bytes;
  return {};
}

}  // namespace quenbo::testing
