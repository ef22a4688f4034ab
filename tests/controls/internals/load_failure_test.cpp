#include <controls/core/resources.h>
#include <controls/core/sibling_loader.h>
#include <tests/support/modal.h>

TEST_CASE("a load failure is worded by the string table, or else by built-in texts")
{
    const MessageBoxUser user;
    CHECK(ShowLoadFailureA("ZoListBox32", "Haldori", 0));

    const HINSTANCE module = ResourceModule();
    Resources_Uninitialise();
    CHECK(!ShowLoadFailureW(L"ZoListBox32", L"Haldori", 0));
    Resources_Initialise(module);

    REQUIRE(user.shown.size() == 2);
    CHECK(user.shown[0].text == R"(Failed to load library"Haldori?.dll" for class"ZoListBox32")");
    CHECK(user.shown[1].text == R"(Failed to load library "Haldori?.dll" for class "ZoListBox32")");
    for (const ShownBox& box : user.shown)
        CHECK(box.caption == "Torvale Software - Custom Control Load Failure");
}
