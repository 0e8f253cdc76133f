/*
 * Tests the fixed-width text record that holds one ranking entry, and the numbering of ranking
 * slots. FormatRankRecord right-aligns the name, game title, score and honorific in fields of 20,
 * 16, 8 and 10 bytes, 54 bytes in all. ParseRankRecord cuts any text back into those fields by
 * byte position, drops leading spaces and reads the score as a leading integer. PlaceOfSlot and
 * SlotOf convert between a slot number and a game row and place, at ten places to a game.
 */
#include "model/ranking_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenbo {
namespace {

Text Spaces(std::size_t count) { return Text(count, ' '); }

// Compares field by field, so a failure names the field that differs.
void ExpectEntry(const RankEntry& actual, const RankEntry& expected) {
  EXPECT_EQ(actual.name, expected.name);
  EXPECT_EQ(actual.gameTitle, expected.gameTitle);
  EXPECT_EQ(actual.score, expected.score);
  EXPECT_EQ(actual.honorific, expected.honorific);
}

// Worked layout: "abc" gets 17 spaces (20 bytes), the four-character title gets 8 (16 bytes),
// "120" gets 5 (8 bytes) and the two-character honorific gets 6 (10 bytes).
TEST(RankRecord, FieldsAreRightAlignedInTheirFixedWidths) {
  const RankEntry entry{"abc", 120, "快枪射击", "菜鸟"};
  const Text record = FormatRankRecord(entry);
  EXPECT_EQ(record,
            Spaces(17) + "abc" + Spaces(8) + "快枪射击" + Spaces(5) + "120" + Spaces(6) + "菜鸟");
  EXPECT_EQ(record.size(), 54u);
  ExpectEntry(ParseRankRecord(record), entry);
}

// Fields that fit their widths come back intact. Leading spaces are lost because parsing trims
// them, while trailing ones stay. A 20-byte name fills its field with no padding, and -9999999 and
// 99999999 are the widest scores the 8-byte field holds.
TEST(RankRecord, SaveAndLoadKeepTheFieldsThatFit) {
  struct Case {
    const char* what;
    RankEntry saved;
    RankEntry loaded;
  };
  const std::vector<Case> cases = {
      {"empty honorific", {"abc", 5, "数字推测", ""}, {"abc", 5, "数字推测", ""}},
      {"leading spaces go, trailing stay",
       {"  ab ", 7, "换位猜物", "铁算盘"},
       {"ab ", 7, "换位猜物", "铁算盘"}},
      {"name of 18 bytes",
       {"一二三四五六七八九", 3500, "经典扫雷", "雷神"},
       {"一二三四五六七八九", 3500, "经典扫雷", "雷神"}},
      {"name of 20 bytes from an old file",
       {"abcdefghijklmnopqrst", 1, "t", "h"},
       {"abcdefghijklmnopqrst", 1, "t", "h"}},
      {"negative score of 8 characters", {"n", -9999999, "t", "h"}, {"n", -9999999, "t", "h"}},
      {"largest score that fits", {"n", 99999999, "t", "h"}, {"n", 99999999, "t", "h"}},
      {"a name of blanks loads as a free place", {"   ", 40, "t", "h"}, {"", 40, "t", "h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Text record = FormatRankRecord(c.saved);
    EXPECT_EQ(record.size(), 54u);
    ExpectEntry(ParseRankRecord(record), c.loaded);
  }
  // An empty honorific still leaves its ten bytes of padding from byte 44 on, so the record stays
  // 54 bytes.
  EXPECT_EQ(FormatRankRecord({"abc", 5, "数字推测", ""}).substr(44), Spaces(10));
}

// Nine digits overflow the score field by one byte, so the record grows to 55 bytes. Parsing by
// position takes 12345678 from bytes 36 to 43. The honorific field, bytes 44 to 53, then starts
// with the ninth digit and stops three bytes into the honorific.
TEST(RankRecord, ANineDigitScorePushesItsLastDigitIntoTheHonorific) {
  const Text record = FormatRankRecord({"abc", 123456789, "快枪射击", "菜鸟"});
  EXPECT_EQ(record.size(), 55u);
  EXPECT_EQ(record.substr(36, 9), "123456789");
  const RankEntry loaded = ParseRankRecord(record);
  EXPECT_EQ(loaded.score, 12345678);
  // Bytes 45 to 54: the last digit, six spaces and the first three bytes of 菜鸟.
  EXPECT_EQ(loaded.honorific, Text("9").append(Spaces(6)).append(Text("菜鸟").substr(0, 3)));
  EXPECT_EQ(loaded.name, "abc");
  EXPECT_EQ(loaded.gameTitle, "快枪射击");
}

// Parsing never fails: a missing field comes out empty or zero. The score may start with a sign,
// and reading stops at the first non-digit, so "-12.9x" gives -12 and text without digits gives 0.
// A name longer than 20 bytes spills into the title.
TEST(RankRecord, AnyTextIsCutIntoFieldsByPosition) {
  struct Case {
    const char* what;
    Text record;
    RankEntry loaded;
  };
  const std::vector<Case> cases = {
      {"empty", "", {"", 0, "", ""}},
      {"name only", "   abc", {"abc", 0, "", ""}},
      {"into the title", Spaces(20) + "  xy", {"", 0, "xy", ""}},
      {"score with a fraction", Spaces(36) + "  -12.9x", {"", -12, "", ""}},
      {"score that is no number", Spaces(36) + "  abc   " + "h", {"", 0, "", "h"}},
      {"score with a plus sign", Spaces(36) + "     +42", {"", 42, "", ""}},
      {"sign without digits", Spaces(36) + "      - ", {"", 0, "", ""}},
      {"bytes after the 54th are ignored",
       Spaces(19) + "n" + Spaces(15) + "t" + Spaces(7) + "1" + Spaces(9) + "h" + "tail",
       {"n", 1, "t", "h"}},
      {"a name that runs into the title",
       "abcdefghijklmnopqrstuvwxyz",
       {"abcdefghijklmnopqrst", 0, "uvwxyz", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectEntry(ParseRankRecord(c.record), c.loaded);
  }
}

// Slot = (game - 1) * 10 + place, so slot 11 is game 2, place 1, and slot 100 is game 10, place
// 10. Each case checks both directions.
TEST(RankRecord, SlotsRunGameByGameAndPlaceByPlace) {
  struct Case {
    int slot;
    int game;
    int place;
  };
  const std::vector<Case> cases = {{1, 1, 1},   {9, 1, 9},  {10, 1, 10}, {11, 2, 1},
                                   {40, 4, 10}, {41, 5, 1}, {99, 10, 9}, {100, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const RankingPlace where = PlaceOfSlot(c.slot);
    EXPECT_EQ(where.game, c.game);
    EXPECT_EQ(where.place, c.place);
    EXPECT_EQ(SlotOf({c.game, c.place}), c.slot);
  }
}

}  // namespace
}  // namespace quenbo
