#include <base/common/late_bound/late_bound.h>
#include <tests/support/modal.h>

TEST_CASE("a function that cannot be bound is named to the user, and gives its failure value")
{
    const struct {
        LPCSTR library;
        int button;
        Strings breaks;
    } rows[] = {{"ADVAPI32.DLL", IDIGNORE, {}}, {"ABSENT.DLL", IDRETRY, {kDebugBreak}}};
    for (const auto& [library, button, breaks] : rows) {
        LateBoundModule module{library};
        LateBoundEntry<LONG WINAPI(int)> entry{module, "NoSuchFunction"};
        const MessageBoxUser user{button};
        const AssertionLog log;

        CHECK(entry.Call<LONG>(-7, 0) == -7);
        CHECK(log.Expressions() == breaks);
        REQUIRE(user.shown.size() == 1);
        CHECK(user.shown[0].caption == "Torvale Software Dynamic Invocation");
        CHECK(user.shown[0].text.starts_with("Fatal error: The given function (NoSuchFunction) could not be loaded."));
        CHECK(user.shown[0].text.ends_with("or your software supplier."));
    }
}
