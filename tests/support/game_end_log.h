#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace quenbo::testing {

using Log = std::vector<std::string>;

inline Log Concat(std::initializer_list<Log> parts) {
  Log all;
  for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The idle window's hint, put in focus so that a screen reader reads it.
inline const Log kIdleHint = {"clear HintList", "add HintList 选择游戏请按Alt+F，帮助请按Alt+H。",
                              "select HintList 0", "enable HintList", "focus HintList"};

// What the common end of a game logs before its score message, with the music switch on.
inline const Log kFinishBeforeScore = Concat({{"disable ShootingList", "disable SwapList",
                                               "disable MineList", "disable FileMenu",
                                               "disable StartButton", "disable InstructionsButton",
                                               "disable RankingButton", "enable FileMenu",
                                               "enable SoundPracticeItem", "title Quenbo(1.1)",
                                               "music begin"},
                                              kIdleHint});

inline const std::string kScoreMessagePrefix = "message 本轮得分";

inline std::string ScoreMessage(int score) {
  return kScoreMessagePrefix + std::to_string(score) + "\r\n！";
}

}  // namespace quenbo::testing
