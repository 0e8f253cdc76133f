/*
 * Checks two text conversions in the front end. GBK bytes and wide text convert both ways, with
 * '?' standing for what the other side cannot hold. ParseInt32 accepts only an optional leading
 * minus and ASCII digits within the signed 32-bit range.
 */
#include <gtest/gtest.h>

#include "text/integer_entry.h"
#include "text/wide_text.h"

namespace quenbo::windows_frontend {
namespace {

TEST(WideText, GbkTextsConvertBothWays) {
  const Text title = "快枪射击(&S)";  // GBK bytes: the test is compiled like the core
  // Four Chinese characters at two GBK bytes each, plus the four bytes of "(&S)", give 12.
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
}

TEST(IntegerEntry, SignedThirtyTwoBitNumbersOnly) {
  struct Case {
    const wchar_t* typed;
    std::optional<std::int32_t> number;
  };
  // The limits sit on both sides of the range: 2147483647 parses, while 2147483648 is one past it
  // and fails. Leading zeros are accepted ("007" gives 7), but a plus sign, spaces or a full-width
  // digit are not.
  const Case cases[] = {
      {L"0", 0},
      {L"42", 42},
      {L"-17", -17},
      {L"007", 7},
      {L"2147483647", 2147483647},
      {L"-2147483648", INT32_MIN},
      {L"2147483648", std::nullopt},
      {L"-2147483649", std::nullopt},
      {L"99999999999999999999", std::nullopt},
      {L"", std::nullopt},
      {L"-", std::nullopt},
      {L"+5", std::nullopt},
      {L" 5", std::nullopt},
      {L"5 ", std::nullopt},
      {L"1-2", std::nullopt},
      {L"--1", std::nullopt},
      {L"12a", std::nullopt},
      {L"３", std::nullopt},  // a full-width digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt32(c.typed), c.number) << testing::PrintToString(std::wstring(c.typed));
  }
}

}  // namespace
}  // namespace quenbo::windows_frontend
