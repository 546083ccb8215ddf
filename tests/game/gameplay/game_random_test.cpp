// The game's own generator: on Linux the very numbers the C library's rand()
// gives for the same seed (the numbers every earlier run of the game drew),
// and a state hash that tells two generators apart exactly when their
// futures differ.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/gameplay/game_random.hpp"

using namespace DY;

#ifdef __GLIBC__
TEST(GameRandom, GivesTheCLibrarysNumbersForTheSameSeed) {
    for (unsigned seed : {0u, 1u, 12u, 69u, 4000000000u}) {
        SeedGameRand(seed);
        std::srand(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(GameRand(), std::rand() % (kGameRandMax + 1)) << "seed " << seed << ", draw " << i;
    }
}
#endif

TEST(GameRandom, TheStateHashFollowsTheFuture) {
    SeedGameRand(12);
    const std::uint64_t start = GameRandStateHash();
    GameRand();
    EXPECT_NE(GameRandStateHash(), start);
    SeedGameRand(12);
    EXPECT_EQ(GameRandStateHash(), start);
    SeedGameRand(13);
    EXPECT_NE(GameRandStateHash(), start);
}
