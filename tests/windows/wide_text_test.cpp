/*
 * Checks the platform layer's WideFromGbk and GbkFromWide both ways. What one side cannot hold
 * becomes '?', except Unicode spaces that have no GBK form: these become plain ASCII spaces, one
 * per character.
 */
#include <gtest/gtest.h>

#include "system/wide_text.h"

namespace quenbo::windows_platform {
namespace {

TEST(WideText, GbkTextsConvertBothWays) {
  const Text title = "快枪射击(&S)";  // GBK bytes: the test is compiled like the core
  EXPECT_EQ(title.size(), 12u);
  EXPECT_EQ(WideFromGbk(title), L"快枪射击(&S)");
  EXPECT_EQ(GbkFromWide(L"快枪射击(&S)"), title);
  EXPECT_EQ(WideFromGbk("本轮得分120\r\n！"), L"本轮得分120\r\n！");
  EXPECT_EQ(WideFromGbk(""), L"");
}

TEST(WideText, WhatGbkCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(WideFromGbk(std::string("ab\xB0", 3)), L"ab?") << "a lead byte at the end";
  EXPECT_EQ(WideFromGbk(std::string("\xFF\x41z", 3)), L"?Az") << "no GBK character";
  EXPECT_EQ(GbkFromWide(L"a\u0E01b"), "a?b") << "a Thai letter";
  EXPECT_EQ(GbkFromWide(L"a\u00A0b\u2003\u202F"), "a b  ") << "spaces GBK has no form for";
}

}  // namespace
}  // namespace quenbo::windows_platform
