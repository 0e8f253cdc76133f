#include "system/gbk_text.h"

#include <gtest/gtest.h>

namespace quenbo::linux_platform {
namespace {

// "数字推测" and "快枪射击" as the core holds them.
const Text kNumberTitleGbk = "\xca\xfd\xd7\xd6\xcd\xc6\xb2\xe2";
const Text kShootingTitleGbk = "\xbf\xec\xc7\xb9\xc9\xe4\xbb\xf7";

struct Conversion {
  Text gbk;
  std::string utf8;
};

TEST(GbkText, CharactersConvertBothWays) {
  const Conversion cases[] = {
      {"", ""},
      {"Quenbo(1.1)", "Quenbo(1.1)"},
      {kNumberTitleGbk, "数字推测"},
      {kShootingTitleGbk + "\r\n" + "X\xa3\xba" "1", "快枪射击\r\nX：1"},
      {"\x80", "€"},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk);
  }
}

TEST(GbkText, BytesThatAreNoGbkCharacterShowAsQuestionMarks) {
  // A text cut in the middle of a character, a lead byte with a bad second byte, a stray 0xFF.
  EXPECT_EQ(GbkToUtf8(kNumberTitleGbk.substr(0, 3)), "数?");
  EXPECT_EQ(GbkToUtf8("\x81 ok"), "? ok");
  EXPECT_EQ(GbkToUtf8("a\xff" "b" + kNumberTitleGbk.substr(0, 2)), "a?b数");
}

TEST(GbkText, CharactersGbkCannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
  EXPECT_EQ(Utf8ToGbk("😀😀"), "??");
  // Broken UTF-8: a stray continuation byte, a sequence cut short before an ASCII letter.
  EXPECT_EQ(Utf8ToGbk("a\x80z"), "a?z");
  EXPECT_EQ(Utf8ToGbk("\xe6\x95x数"), "?x" + kNumberTitleGbk.substr(0, 2));
  // Spaces GBK has no form for stay spaces; the full-width space has its own.
  EXPECT_EQ(Utf8ToGbk("a\u00a0b\u2003\u202f"), "a b  ");
  EXPECT_EQ(Utf8ToGbk("\u3000"), "\xA1\xA1");
}

TEST(GbkText, LongTextsConvertWhole) {
  std::string utf8;
  Text gbk;
  for (int i = 0; i < 500; ++i) {
    utf8 += "数字推测";
    gbk += kNumberTitleGbk;
  }
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
  EXPECT_EQ(Utf8ToGbk(utf8), gbk);
}

TEST(GbkText, OnlyCarriageReturnLineFeedPairsLoseTheirCarriageReturn) {
  EXPECT_EQ(WithUnixLineEnds("a\r\nb\r\n\r\nc"), "a\nb\n\nc");
  EXPECT_EQ(WithUnixLineEnds("a\rb\nc\n\r"), "a\rb\nc\n\r");
}

TEST(GbkText, TextFilesAreReadAsUtf8OrElseAsGbk) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF数字推测\r\n第二行\r\n", "数字推测\n第二行\n"},
      {"数字推测\n第二行", "数字推测\n第二行"},
      {kShootingTitleGbk + "\r\n" + kNumberTitleGbk, "快枪射击\n数字推测"},
      {"plain ASCII\r\n", "plain ASCII\n"},
      {"", ""},
      // A mark alone does not make the rest UTF-8.
      {"\xEF\xBB\xBF" + kNumberTitleGbk, "数字推测"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(TextFileToUtf8(bytes), shown) << shown;
}

}  // namespace
}  // namespace quenbo::linux_platform
