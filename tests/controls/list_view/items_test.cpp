#include "fixture.h"

TEST_CASE("typed cells show their values as text")
{
    ListFixture f;
    f.FillThree();
    REQUIRE(f.Count() == 3);
    CHECK(f.Text(0, 0) == "pear");
    CHECK(f.Text(0, 1) == "12");
    CHECK(f.Text(0, 2) == "0.50");
    CHECK(f.Shown(1, 1) == "7");
    CHECK(f.Shown(2, 2) == "1.13");
}
