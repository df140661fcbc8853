/*
 * Checks Rectangle's half-open containment, overlap and union, with x and y as the top-left corner
 * and width and height reaching from it.
 */
#include "runtime/geom/Rectangle.h"

#include <gtest/gtest.h>

namespace {

TEST(Rectangle, HoldsItsTopLeftEdgesButNotItsFarOnes) {
    const Rectangle box{10, 20, 30, 40};
    // Covers x from 10 up to but not including 40, and y from 20 up to but not including 60.
    EXPECT_TRUE(box.contains({10, 20}));
    EXPECT_TRUE(box.contains({39.999, 59.999}));
    EXPECT_FALSE(box.contains({40, 30}));
    EXPECT_FALSE(box.contains({20, 60}));
    EXPECT_FALSE(box.contains({9.999, 30}));
}

TEST(Rectangle, IntersectsOnlyWithAnOverlapOfPositiveArea) {
    const Rectangle box{0, 0, 10, 10};
    struct Case {
        const char* what;
        Rectangle other;
        bool intersects;
    };
    const Case cases[] = {
        {"overlapping a corner", {9, 9, 5, 5}, true},
        {"inside", {2, 2, 1, 1}, true},
        {"holding it", {-5, -5, 20, 20}, true},
        {"touching the right edge", {10, 0, 5, 10}, false},
        {"touching the bottom edge", {0, 10, 10, 5}, false},
        {"touching a corner", {10, 10, 5, 5}, false},
        {"apart", {20, 20, 5, 5}, false},
        {"empty, inside", {5, 5, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(box.intersects(c.other), c.intersects);
        // Checked both ways to show intersects is symmetric; a shared edge or corner has zero area
        // and so does not count.
        EXPECT_EQ(c.other.intersects(box), c.intersects) << "the other way round";
    }
}

TEST(Rectangle, UnitedHoldsBothAndAnEmptyBoxAddsNothing) {
    const Rectangle box{0, 0, 10, 10};
    // Spans x 0 to 25 and y -5 to 10.
    EXPECT_EQ(box.united({20, -5, 5, 5}), (Rectangle{0, -5, 25, 15}));
    EXPECT_EQ(box.united({2, 2, 2, 2}), box);
    // An empty box is ignored on either side, even far from the other box.
    EXPECT_EQ(box.united({100, 100, 0, 0}), box);
    EXPECT_EQ((Rectangle{100, 100, 0, 0}).united(box), box);
}

} // namespace
