/*
 * Checks Matrix::compose, products, inversion and rectangle bounds on a y-down screen, where a
 * positive rotation in degrees turns clockwise; each test traces known points through
 * transformPoint or transformRect.
 */
#include "runtime/geom/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Allows 1e-9 either way since sines and square roots are not exact.
void expectPoint(Point seen, Point wanted) {
    EXPECT_NEAR(seen.x, wanted.x, 1e-9);
    EXPECT_NEAR(seen.y, wanted.y, 1e-9);
}

TEST(Matrix, ComposeScalesThenTurnsClockwiseThenMoves) {
    struct Case {
        double rotation;
        Point wanted;
    };
    // The point (1, 0) of an object at (100, 50) scaled by 2 along x, on a y-down screen.
    const Case cases[] = {{0, {102, 50}},   {90, {100, 52}},
                          {180, {98, 50}},  {-90, {100, 48}},
                          {450, {100, 52}}, {45, {100 + std::sqrt(2.0), 50 + std::sqrt(2.0)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        // Traced for 90: (1, 0) scaled by 2 is (2, 0), turned clockwise is (0, 2), moved by (100,
        // 50) is (100, 52); the y scale of 3 never shows because y is 0.
        expectPoint(Matrix::compose(100, 50, c.rotation, 2, 3).transformPoint({1, 0}), c.wanted);
    }
}

TEST(Matrix, QuarterTurnsAreExactSoBoxesThatOnlyTouchStayApart) {
    const Matrix turned = Matrix::compose(0, 0, 90, 1, 1);
    // cos 90 must come out exactly 0, not a tiny remainder, or the turned box would reach past x
    // 0.
    EXPECT_EQ(turned.a, 0);
    EXPECT_EQ(turned.d, 0);
    const Rectangle box = turned.transformRect({0, 0, 10, 20});
    // Corner (0, 20) goes to (-20, 0) and (10, 20) to (-20, 10), so the bounds run x -20 to 0, y 0
    // to 10.
    EXPECT_EQ(box, (Rectangle{-20, 0, 20, 10}));
    EXPECT_FALSE(box.intersects({0, 0, 5, 5})) << "the turned box ends exactly at x 0";
}

TEST(Matrix, AProductAppliesTheInnerTransformFirst) {
    const Matrix parent = Matrix::compose(10, 0, 90, 1, 1);
    const Matrix child = Matrix::compose(5, 0, 0, 2, 2);
    const Point p{1, 1};
    expectPoint((parent * child).transformPoint(p), parent.transformPoint(child.transformPoint(p)));
    // child takes (1, 1) to (7, 2); the parent's quarter turn makes that (-2, 7), and moving by 10
    // along x gives (8, 7).
    expectPoint((parent * child).transformPoint(p), {8, 7});
}

TEST(Matrix, TheInverseUndoesATransformAndAZeroScaleGivesTheIdentity) {
    const Matrix m = Matrix::compose(30, -12, 33, 2, 0.5);
    const Point p{7, -3};
    expectPoint(m.inverted().transformPoint(m.transformPoint(p)), p);
    // An x scale of 0 cannot be undone; inverted then gives the identity, which leaves p where it
    // is.
    const Matrix flat = Matrix::compose(30, -12, 0, 0, 1);
    expectPoint(flat.inverted().transformPoint(p), p);
}

TEST(Matrix, TransformRectBoundsTheFourCornersWhateverTheTurnOrMirror) {
    struct Case {
        const char* what;
        Matrix matrix;
        Rectangle wanted;
    };
    // For 45 degrees the corner (10, 10) lands at (0, 20/√2) and (0, 10) at (-10/√2, 10/√2), which
    // set the bounds.
    const Case cases[] = {
        {"moved and scaled", Matrix::compose(10, 20, 0, 2, 3), {10, 20, 20, 30}},
        {"mirrored along x", Matrix::compose(10, 20, 0, -1, 1), {0, 20, 10, 10}},
        {"half turned", Matrix::compose(0, 0, 180, 1, 1), {-10, -10, 10, 10}},
        {"turned by 45 degrees",
         Matrix::compose(0, 0, 45, 1, 1),
         {-10 / std::sqrt(2.0), 0, 20 / std::sqrt(2.0), 20 / std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rectangle seen = c.matrix.transformRect({0, 0, 10, 10});
        EXPECT_NEAR(seen.x, c.wanted.x, 1e-9);
        EXPECT_NEAR(seen.y, c.wanted.y, 1e-9);
        EXPECT_NEAR(seen.width, c.wanted.width, 1e-9);
        EXPECT_NEAR(seen.height, c.wanted.height, 1e-9);
    }
}

} // namespace
