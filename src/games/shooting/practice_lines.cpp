/*
 * Builds the shooting game's sound-practice list. It gives a target-appearing sound for each
 * hardness and place, a falling sound and a gun-turn cue for each place, and then the fixed shot,
 * reload, end and ranking cues.
 */
#include "games/shooting/shooting.h"

#include <string>

namespace quenbo {

namespace {

using Kind = PracticeSound::Kind;

// Left to right, as the targets and the gun are placed.
const char* const kPlaces[] = {"最左边", "左边", "正中", "右边", "最右边"};
// A target of hardness n takes n shots.
const char* const kTargetKinds[] = {"一枪靶", "两枪靶", "三枪靶", "四枪靶", "五枪靶"};

}  // namespace

std::vector<PracticeSound> ShootingPracticeSounds() {
  std::vector<PracticeSound> sounds;
  // Each name is target, then the hardness, then the place. For example, hardness 3 at place 2
  // gives target32, described as 三枪靶出现，左边.
  for (int hardness = 1; hardness <= 5; ++hardness) {
    for (int place = 1; place <= 5; ++place) {
      // Text wraps the first array entry, so the following + operations join onto a string rather
      // than onto raw pointers.
      sounds.push_back({Text(kTargetKinds[hardness - 1]) + "出现，" + kPlaces[place - 1],
                        Kind::TargetSound,
                        "target" + std::to_string(hardness) + std::to_string(place)});
    }
  }
  // Falling sounds depend only on the place, from targetoff1 to targetoff5.
  for (int place = 1; place <= 5; ++place) {
    sounds.push_back({Text("靶子落下，") + kPlaces[place - 1], Kind::TargetSound,
                      "targetoff" + std::to_string(place)});
  }
  // These trigger names match the cues SetAim plays for aim positions 1 to 5.
  for (int place = 1; place <= 5; ++place) {
    sounds.push_back(
        {Text("枪口转到") + kPlaces[place - 1], Kind::Cue, "trigger" + std::to_string(place)});
  }
  // The fixed cues come after the positional sounds, so the list keeps the order in which the
  // entries were added.
  sounds.insert(sounds.end(), {
                                  {"开枪打中靶子", Kind::Cue, "shootat"},
                                  {"靶子被击碎", Kind::Cue, "targetbomb"},
                                  {"开枪没打中", Kind::Cue, "shootoff"},
                                  {"没有子弹了", Kind::Cue, "nobullet"},
                                  {"换上新弹夹", Kind::Cue, "clipin"},
                                  {"通过第十关", Kind::Cue, "congratulations"},
                                  {"打开排行榜", Kind::Cue, "ranking"},
                              });
  return sounds;
}

}  // namespace quenbo
