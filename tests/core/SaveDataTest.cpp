/*
 * Checks the two coin operations with tables of balances. Adding stops at the largest 32-bit value
 * and ignores a negative amount; spending either takes the whole price and returns true, or
 * returns false and leaves the balance as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/SaveData.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct AddCase {
  std::int32_t balance;
  std::int32_t amount;
  std::int32_t expected;
};

class AddCoins : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddCoins, SaturatesAtTheLargestBalance) {
  const AddCase c = GetParam();
  SaveData d;
  d.Coins = c.balance;
  d.AddCoins(c.amount);
  EXPECT_EQ(d.Coins, c.expected);
}

// From kMax - 100, adding 500 would end 400 past the limit, where a plain signed sum overflows. A
// balance below zero can still be filled up: -400 plus 500 gives 100.
INSTANTIATE_TEST_SUITE_P(Cases, AddCoins,
                         ::testing::Values(AddCase{0, 500, 500}, AddCase{kMax - 500, 500, kMax},
                                           AddCase{kMax - 100, 500, kMax}, AddCase{kMax, 1, kMax},
                                           AddCase{1000, kMax, kMax}, AddCase{1000, 0, 1000},
                                           // A negative payout is never a charge.
                                           AddCase{1000, -300, 1000}, AddCase{-400, 500, 100}));

struct SpendCase {
  std::int32_t balance;
  std::int32_t price;
  bool paid;
  std::int32_t expected;
};

class TrySpendCoins : public ::testing::TestWithParam<SpendCase> {};

TEST_P(TrySpendCoins, TakesThePriceOnlyWhenTheBalanceCoversIt) {
  const SpendCase c = GetParam();
  SaveData d;
  d.Coins = c.balance;
  EXPECT_EQ(d.TrySpendCoins(c.price), c.paid);
  EXPECT_EQ(d.Coins, c.expected);
}

// A balance equal to the price is enough. A price of 0 succeeds and changes nothing, while -50 is
// refused, since taking it away would raise 100 to 150.
INSTANTIATE_TEST_SUITE_P(Cases, TrySpendCoins,
                         ::testing::Values(SpendCase{600, 500, true, 100}, SpendCase{500, 500, true, 0},
                                           SpendCase{499, 500, false, 499}, SpendCase{0, 1, false, 0},
                                           SpendCase{100, 0, true, 100}, SpendCase{kMax, kMax, true, 0},
                                           SpendCase{100, -50, false, 100},
                                           // A balance already below zero (an old save) buys nothing.
                                           SpendCase{-400, 0, false, -400}));

}  // namespace
