/*
 * Turns base names into paths under the run directory and hands them to the audio service: WAV
 * cues and one-shot MP3s from the sound folder, and looping MP3 music from the music folder.
 * musicName records what PlayMusic was asked for, and musicPlaying records whether the loop was
 * started; StopMusic clears the latter.
 */
#include "session/sounds.h"

#include "model/program_folders.h"
#include "session/front_end.h"

namespace quenbo {

namespace {

std::filesystem::path SoundFile(App& app, const Text& name, const char* extension) {
  return app.files.RunDirectory() / kSoundFolder / (name + extension);
}

}  // namespace

void TellIfSoundDeviceMissing(App& app) {
  // The notice is shown only while the audio service reports no device, and at most once, because
  // of the toldSoundDeviceMissing flag.
  if (app.state.toldSoundDeviceMissing || !app.audio.DeviceMissing()) return;
  app.state.toldSoundDeviceMissing = true;
  app.ui.ShowMessage(
      "没有可用的声音设备，听不到游戏的提示音、靶子的声音和背景音乐。\r\n"
      "请接好耳机或音箱，然后重新启动本程序；游戏仍然可以进行。");
}

void PlayCue(App& app, const Text& name) { app.audio.PlayWave(SoundFile(app, name, ".wav")); }

void PlayCueAtVolume(App& app, const Text& name, std::int32_t percent) {
  app.audio.PlayWaveAtVolume(SoundFile(app, name, ".wav"), percent);
}

void PlayMusic(App& app, const Text& name) {
  app.state.musicName = name;
  // The name is stored before this check, so it is recorded even when the switch is off and
  // nothing plays.
  if (!app.ui.IsChecked(Control::MusicItem)) return;
  app.audio.PlayMp3Looping(app.files.RunDirectory() / kMusicFolder / (app.state.musicName + ".mp3"));
  app.state.musicPlaying = true;
}

void StopMusic(App& app) {
  app.audio.StopMp3Looping();
  app.state.musicPlaying = false;
}

void PlayTargetSound(App& app, const Text& name) {
  app.audio.PlayMp3Once(SoundFile(app, name, ".mp3"));
}

}  // namespace quenbo
