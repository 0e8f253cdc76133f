#include "session/settings_file.h"

#include <optional>
#include <string>

#include "model/settings_format.h"
#include "store/plain_file.h"

namespace quenbo {

std::filesystem::path SettingsFile(App& app) {
  return app.files.UserDataDirectory() / "settings.ini";
}

void LoadSettings(App& app) {
  const std::optional<std::string> text = ReadPlainFile(app.files, SettingsFile(app));
  app.state.volume = text ? ParseSettings(*text) : VolumeSettings{};
}

void SaveSettings(App& app) {
  WritePlainFile(app.files, SettingsFile(app), FormatSettings(app.state.volume));
}

}  // namespace quenbo
