// The trail's point ring: order kept across wrap-around and growth, storage
// kept across clear.
#include <gtest/gtest.h>

#include <deque>

#include "engine/render/trail_points.hpp"

using VOREN::VNRing;

TEST(TrailPointRing, BehavesLikeADequeThroughWrapAndGrowth) {
    VNRing<int> ring;
    std::deque<int> expected;
    // A trail's life: grow past the first capacity, then add at the front and
    // retire at the back many times so the head wraps round repeatedly.
    int next = 0;
    for (int step = 0; step < 400; ++step) {
        ring.push_front(next);
        expected.push_front(next);
        ++next;
        if (step > 40 && step % 3 != 0) {
            ring.pop_back();
            expected.pop_back();
        }
        if (step == 200) { // a burst that makes it grow mid-wrap
            for (int k = 0; k < 50; ++k, ++next) {
                ring.push_front(next);
                expected.push_front(next);
            }
        }
        ASSERT_EQ(ring.size(), expected.size());
        ASSERT_EQ(ring.front(), expected.front());
        ASSERT_EQ(ring.back(), expected.back());
    }
    std::size_t i = 0;
    for (int v : ring) EXPECT_EQ(v, expected[i++]);
    EXPECT_EQ(i, expected.size());

    ring.clear();
    EXPECT_TRUE(ring.empty());
    ring.pop_back(); // popping an empty ring is harmless
    ring.push_back(7);
    EXPECT_EQ(ring.front(), 7);
    EXPECT_EQ(ring.back(), 7);
}
