#include "session/settings_file.h"

#include <optional>
#include <string>

#include "model/settings_format.h"
#include "store/plain_file.h"
#include "store/program_files.h"

namespace quenbo {

namespace {
const std::filesystem::path kSettingsFileName = "settings.ini";
}  // namespace

std::filesystem::path SettingsFile(App& app) {
  return ProgramFilesFolder(app.files) / kSettingsFileName;
}

void LoadSettings(App& app) {
  std::optional<std::string> text = ReadPlainFile(app.files, SettingsFile(app));
  // Earlier versions kept the settings in the data folder only: they are carried over.
  if (!text) text = ReadPlainFile(app.files, app.files.UserDataDirectory() / kSettingsFileName);
  app.state.volume = text ? ParseSettings(*text) : VolumeSettings{};
}

void SaveSettings(App& app) {
  WritePlainFile(app.files, SettingsFile(app), FormatSettings(app.state.volume));
}

}  // namespace quenbo
