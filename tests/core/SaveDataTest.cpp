/*
 * Checks how coins are added to and taken from a SaveData record, with one table of cases for each
 * operation. Each case sets a starting balance on a new record, makes a single call and compares
 * the balance left behind, so the cases share no state and can run in any order. The spending
 * table also checks the returned flag, because a refused purchase must leave the balance as it
 * was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/SaveData.h"
#include "tests/support/CaseName.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// PrintTo is a friend so that GoogleTest finds it by argument lookup and prints the case name in a
// failure, not the bytes of the struct.
struct AddCase {
  const char* name;
  std::int32_t balance;
  std::int32_t amount;
  std::int32_t expected;
  friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

class AddCoins : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddCoins, SaturatesAtTheLargestBalance) {
  const AddCase c = GetParam();
  SaveData d;
  d.Coins = c.balance;
  d.AddCoins(c.amount);
  EXPECT_EQ(d.Coins, c.expected);
}

// In PastTheLargest the plain sum would be 400 above kMax, which a signed 32-bit addition cannot
// hold, so the result must stop at kMax. OntoANegativeBalance shows that a debt is paid off first:
// -400 + 500 = 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCoins,
    ::testing::Values(AddCase{"ToAnEmptyBalance", 0, 500, 500}, AddCase{"UpToTheLargest", kMax - 500, 500, kMax},
                      AddCase{"PastTheLargest", kMax - 100, 500, kMax}, AddCase{"OneMoreOnTheLargest", kMax, 1, kMax},
                      AddCase{"TheLargestPayout", 1000, kMax, kMax}, AddCase{"Nothing", 1000, 0, 1000},
                      // A negative payout is never a charge.
                      AddCase{"NegativePayout", 1000, -300, 1000}, AddCase{"OntoANegativeBalance", -400, 500, 100}),
    CaseName());

struct SpendCase {
  const char* name;
  std::int32_t balance;
  std::int32_t price;
  bool paid;
  std::int32_t expected;
  friend void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }
};

class TrySpendCoins : public ::testing::TestWithParam<SpendCase> {};

TEST_P(TrySpendCoins, TakesThePriceOnlyWhenTheBalanceCoversIt) {
  const SpendCase c = GetParam();
  SaveData d;
  d.Coins = c.balance;
  EXPECT_EQ(d.TrySpendCoins(c.price), c.paid);
  EXPECT_EQ(d.Coins, c.expected);
}

// OneShort and ExactlyThePrice pin the boundary: 499 does not buy at 500, while 500 does and
// leaves 0. A price of 0 succeeds only from a balance that is not negative.
INSTANTIATE_TEST_SUITE_P(Cases, TrySpendCoins,
                         ::testing::Values(SpendCase{"MoreThanThePrice", 600, 500, true, 100},
                                           SpendCase{"ExactlyThePrice", 500, 500, true, 0},
                                           SpendCase{"OneShort", 499, 500, false, 499},
                                           SpendCase{"AnEmptyBalance", 0, 1, false, 0},
                                           SpendCase{"AFreeItem", 100, 0, true, 100},
                                           SpendCase{"TheLargestBalanceAndPrice", kMax, kMax, true, 0},
                                           SpendCase{"ANegativePrice", 100, -50, false, 100},
                                           // A balance already below zero (an old save) buys nothing.
                                           SpendCase{"ANegativeBalance", -400, 0, false, -400}),
                         CaseName());

}  // namespace
