/*
 * Fills the catalogue of four games. Each game gets a title and instructions. Three of them also
 * get a music name and five rank titles with their minimum scores. The instruction texts are
 * constants whose lines break with CR LF.
 */
#include "model/catalogue.h"

namespace quenbo {

namespace {

// Titles and thresholds pair by index, best first, which is the order GameRecord keeps from place
// 1.
struct RankScale {
  const char* titles[5];
  std::int32_t thresholds[5];
};

void SetRankScale(GameRecord& game, const RankScale& scale) {
  // The scale counts from 0 and the record from 1, so place i takes entry i - 1.
  for (int i = 1; i <= 5; ++i) {
    game.rankTitles[i] = scale.titles[i - 1];
    game.rankThresholds[i] = scale.thresholds[i - 1];
  }
}

const char* const kShootingInstructions =
    "射击游戏：\r\n"
    "准备：戴上耳机，确保左右声道没有搞反；\r\n"
    "按键规则：左右光标调整方向，上光标射击，下光标换子弹夹；\r\n"
    "方法：听到各种弹簧声从五个不同的方位传来，说明有相应的靶子出现，调整好方向并射击，要赶在靶子落下前击碎之（听到较低沉的声音说明靶子落下了）。\r\n"
    "难度：只有达到一定的命中率和击倒靶子数后，才能进入下一个难度。难度提高后，靶子的种类会越来越多，其坚固度和出现频率会逐渐提高。";

const char* const kNumberInstructions =
    "数字推测游戏：\r\n"
    "方法：根据游戏给出的一组四个数字，分析其规律并推测第五个数字的值，填写在编辑框内后按回车输入，回答正确即得分。\r\n"
    "回答正确一题，便可以进入下一难度，难度越高，数值越大，并且数与数之间的关系也会越复杂。";

const char* const kSwapInstructions =
    "换位猜物游戏：\r\n"
    "准备：戴好耳机，确保左右声道没有搞反；\r\n"
    "介绍：这是一个古老的猜物游戏，桌上按左、中、右排列着三只倒扣的碗，对方先将一枚硬币放入中间的碗下，然后以较快的速度交换碗的位置数次，停止换位动作后，请你判断最后硬币是在左、中、右那个碗中。\r\n"
    "方法：游戏开始后，听到中间位置有硬币掉落的声音，说明硬币一开始在中间；接着对方开始‘换位’。此时要集中注意听换位的声音，判断是左面还是右面，并对那枚硬币进行‘追踪’；若听到左边的声响，说明左、中两个碗交换了位置，相反，右边的声音就是右、中两碗换位。换位停止后，选择硬币位置，按左光标选左面，右光标选右面，下光标选中间。\r\n"
    "例如：听到的声音为：左，右，右，左，右，右，则硬币位置从中间开始往下依次为：左，左，左，中，右，中，最后停留在中间位置。注意，如果硬币在左面，那么右面的碗不管怎么换位，硬币都不会动的。\r\n"
    "难度：猜中一次硬币位置后得分并增加难度，难度提高后，换位速度提高，并且换位次数增加。";

const char* const kMineInstructions =
    "扫雷游戏：\r\n"
    "介绍：经典的电脑小游戏——扫雷的盲用版，由于彩用数字坐标定位的方法来计算地雷位置，难度大大提高！\r\n"
    "规则：雷区是12乘12的正方形，以X、Y坐标定位游戏者所在位置。一共有20颗地雷散布在这一正方形区域内，游戏者的目的是要在尽可能短的时间内尽可能多的将地雷位置标记出来。一旦触碰到地雷，游戏即告失败。\r\n"
    "按键：上、下、左、右光标键移动游戏者位置，回车键增加/取消地雷标记，空格键挖掘游戏者所在雷区，CTRL键查看游戏状况；\r\n"
    "方法：首先在地图上随便挖吧，然后根据挖掘后提示的结果进行判断。结果有三种情况：1、直接挖到地雷，听到爆炸声，游戏失败；2、提示周围有多少颗地雷，这里所指的周围，是指除该挖掘处本身以外的，上下左右，以及左上，右上，左下，右下，一共八个方向，也就是说，周围雷数最多不超过八颗；3、周围没有地雷，此时电脑会自动将自动探测该处无雷区的周围，如果有相同的周围无雷区，就会自动挖出，直到探测到周围有雷区为止。\r\n"
    "接下来就是推理判断过程了，根据无雷区及有雷区的周围地雷数为突破口，通常可以推算出一些确定的有雷区和无雷区，然后，在推测出来的有雷区处做上标记（注意，标记最多只能做20处，如果到后来标记不够了，说明前面的推测过程中肯定有失误）。而对推测出来的无雷区，则继续进行挖掘，然后再根据挖掘结果继续判断，直至将所有地雷全部正确标记出来，当然，一旦判断失误，就轰隆一声，游戏失败啦！\r\n"
    "计分：无论是游戏成功还是失败，只要正确标记出哪怕一处地雷，也有奖分，当然如果将地雷全部标出，奖分会大大提高，提高幅度根据所用时间来计算，时间越少，分数越高。\r\n"
    "评价：扫雷是相当有趣的小游戏，一开始的几次挖掘是凭运气的，但在那之后的大部分游戏过程，是需要准确的推理判断的，通常在大片的无雷区附近寻找突破口，根据1颗或2颗地雷的提示，确定最初的一些有雷区和无雷区，并且锲而不舍地坚持下去，思路清晰严谨，成功的机会还是很大的，当然如果运气太差，一开始的几次试挖就踩上地雷了，那也只能自认倒霉啦！总的来说，将扫雷移植为盲人游戏，是一项相当大的挑战，是对盲人朋友的[空间思维、逻辑推理等能力的极大考验，当然，通过不懈的努力，相信您也同样可以玩出好成绩，获得一份难以言誉的成就感！";

}  // namespace

void InitCatalogue(Catalogue& games) {
  // The number game has no rank titles: its titles stay empty and its thresholds 0, and
  // game 1 has no music.
  games[kShootingGame].title = "快枪射击";
  SetRankScale(games[kShootingGame],
               {{"枪神", "枪王", "神枪手", "快枪手", "枪手"}, {3000, 2000, 1000, 500, 200}});
  games[kShootingGame].instructions = kShootingInstructions;

  games[kNumberGame].music = "game2";
  games[kNumberGame].title = "数字推测";
  games[kNumberGame].instructions = kNumberInstructions;

  games[kSwapGame].music = "game3";
  games[kSwapGame].title = "换位猜物";
  SetRankScale(games[kSwapGame],
               {{"智多星", "神算子", "神猜手", "铁算盘", "小机灵"}, {3000, 2000, 1000, 500, 200}});
  games[kSwapGame].instructions = kSwapInstructions;

  games[kMineGame].music = "game4";
  games[kMineGame].title = "经典扫雷";
  // The mine scale tops at 3500. MineScore gives a win 4000 less its seconds, counting at most
  // 1200, so one win scores between 2800 and 4000, and a win in 500 seconds or less reaches 3500.
  SetRankScale(games[kMineGame], {{"雷神", "雷王", "扫雷专家", "扫雷能手", "扫雷手"},
                                  {3500, 2000, 1000, 500, 200}});
  games[kMineGame].instructions = kMineInstructions;
}

}  // namespace quenbo
