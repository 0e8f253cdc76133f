/*
 * Builds the sound practice's list for a chosen game. PracticeSoundsOf picks the game's builder,
 * and each entry pairs a spoken line with its sound kind and the base name of its sound. The
 * shooting list is generated, with kPlaces and kTargetKinds supplying the spoken words. Its target
 * names put hardness before place, the same form the rounds play.
 */
#include "model/practice_sounds.h"

#include <string>

#include "model/catalogue.h"

namespace quenbo {

namespace {

using Kind = PracticeSound::Kind;

// Left to right, as the targets and the gun are placed.
const char* const kPlaces[] = {"最左边", "左边", "正中", "右边", "最右边"};
// A target of hardness n takes n shots.
const char* const kTargetKinds[] = {"一枪靶", "两枪靶", "三枪靶", "四枪靶", "五枪靶"};

std::vector<PracticeSound> ShootingSounds() {
  std::vector<PracticeSound> sounds;
  // Hardness is the outer loop and place the inner: 25 entries from target11 to target55. With 5
  // falls, 5 gun turns and 7 fixed cues, that makes 42 in all.
  for (int hardness = 1; hardness <= 5; ++hardness) {
    for (int place = 1; place <= 5; ++place) {
      sounds.push_back({Text(kTargetKinds[hardness - 1]) + "出现，" + kPlaces[place - 1],
                        Kind::TargetSound,
                        "target" + std::to_string(hardness) + std::to_string(place)});
    }
  }
  for (int place = 1; place <= 5; ++place) {
    // Only the place is named, as the fall sound carries no hardness.
    sounds.push_back({Text("靶子落下，") + kPlaces[place - 1], Kind::TargetSound,
                      "targetoff" + std::to_string(place)});
  }
  for (int place = 1; place <= 5; ++place) {
    // The gun-turn sounds are WAV cues, not target sounds.
    sounds.push_back(
        {Text("枪口转到") + kPlaces[place - 1], Kind::Cue, "trigger" + std::to_string(place)});
  }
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

std::vector<PracticeSound> SwapSounds() {
  // The final digit of each coin, exchange and answer cue is the BowlPosition: 1 middle, 2 left, 3
  // right.
  return {
      {"新一轮开始", Kind::Cue, "play"},
      {"硬币在左边的碗下", Kind::Cue, "hwcwcoin2"},
      {"硬币在中间的碗下，每轮开始时硬币也这样落下", Kind::Cue, "hwcwcoin1"},
      {"硬币在右边的碗下", Kind::Cue, "hwcwcoin3"},
      {"左边和中间的碗换位", Kind::Cue, "hwcwchange2"},
      {"右边和中间的碗换位", Kind::Cue, "hwcwchange3"},
      {"你选左边的碗", Kind::Cue, "hwcwanswer2"},
      {"你选中间的碗", Kind::Cue, "hwcwanswer1"},
      {"你选右边的碗", Kind::Cue, "hwcwanswer3"},
      {"答对了", Kind::Cue, "correct"},
      {"答错了", Kind::Cue, "wrong"},
      {"通过第十关", Kind::Cue, "congratulations"},
      {"打开排行榜", Kind::Cue, "ranking"},
  };
}

std::vector<PracticeSound> MineSounds() {
  // mineremove2 marks a dig with no mine around it, and mineremove1 a dig with mines around it.
  return {
      {"走一步", Kind::Cue, "mineareastep"},
      {"走不过去，到边了", Kind::Cue, "cantstep"},
      {"做上地雷标记", Kind::Cue, "mineareasign"},
      {"取消地雷标记", Kind::Cue, "mineareacancel"},
      {"挖开，周围没有地雷", Kind::Cue, "mineremove2"},
      {"挖开，周围有地雷", Kind::Cue, "mineremove1"},
      {"这里已经挖过了", Kind::Cue, "cantdig"},
      {"挖到地雷，爆炸", Kind::Cue, "minebomb"},
      {"全部地雷都已标出", Kind::Cue, "congratulations"},
      {"打开排行榜", Kind::Cue, "ranking"},
  };
}

}  // namespace

std::optional<std::vector<PracticeSound>> PracticeSoundsOf(int game) {
  switch (game) {
    case kShootingGame: return ShootingSounds();
    case kSwapGame: return SwapSounds();
    case kMineGame: return MineSounds();
    // The number game and any index outside 1 to 4 have no practice list.
    default: return std::nullopt;
  }
}

}  // namespace quenbo
