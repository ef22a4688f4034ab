#include <brenvik/runtime.h>
#include <tests/support/debug_output.h>
#include <tests/support/import_patch.h>
#include <tests/support/modal.h>
#include <tests/support/thread.h>

#include <cstring>
#include <memory>
#include <numeric>

TEST_CASE("compares return the difference: signed characters, unsigned bytes and wide characters")
{
    CHECK(Rt_strcmp("abc", "abe") == -2);
    CHECK(Rt_strcmp("ab", "abc") == -'c');
    CHECK(Rt_strcmp("\x80", "\x7F") == -255);
    CHECK(Rt_memcmp("\x80", "\x7F", 1) == 1);
    CHECK(Rt_wcscmp(L"\x8000", L"\x7FFF") == 1);
    CHECK(Rt_strncmp("abc", "abcd", 10) == -'d');
    CHECK(Rt_strncmp("abc", "abcd", 3) == 0);
    CHECK(Rt_wcsncmp(L"a", L"b", -1) == 0);
}

TEST_CASE("bounded copies pad, cut and terminate by their own rules")
{
    char text[] = "xxxxxxx";
    CHECK(std::string(Rt_strncpy(text, "ab", 5), 6) == std::string("ab\0\0\0x", 6));
    CHECK(std::string{Rt_strncat(text, "cdef", 2)} == "abcd");
    CHECK(std::string{Rt_strncpy(text, "UVWXYZ", 3)} == "UVWd");
    CHECK(std::string{Rt_strcat(Rt_strcpy(text, "a"), "b")} == "ab");
    CHECK(Rt_strnlen("abc", 2) == 2);
    CHECK(Rt_wcsnlen(L"abc", -1) == 0);
}

TEST_CASE("searches find the terminator, and nothing beyond it")
{
    const LPCWSTR text = L"a.b.c";
    CHECK(Rt_wcschr(text, '.') - text == 1);
    CHECK(Rt_wcsrchr(text, '.') - text == 3);
    CHECK(Rt_wcschr(text, 0) - text == 5);
    CHECK(Rt_wcsrchr(text, 0) - text == 5);
    CHECK(Rt_wcsstr(text, L"") - text == 0);
    CHECK(Rt_wcsstr(text, L".c") - text == 3);
    CHECK(!Rt_wcsstr(text, L".cd"));
    CHECK(!Rt_strchr("abc", 'd'));
    CHECK(Rt_strchr("a\xE9", 0xE9));
}

TEST_CASE("case follows the system's rules")
{
    CHECK(Rt_toupper('a') == 'A');
    CHECK(Rt_tolower(0xC9) == 0xE9);
    CHECK(Rt_towupper(0x3B1) == 0x391);
    CHECK(Rt_towlower(0x10000 + 'Z') == 'z');
}

TEST_CASE("at every overlap Rt_memcpy copies forward byte by byte, and Rt_memmove keeps the data")
{
    constexpr int kFrom = 16;
    for (int to = kFrom - 9; to <= kFrom + 9; ++to) {
        for (const int length : {0, 3, 4, 19}) {
            std::vector<int8_t> start(48);
            std::iota(start.begin(), start.end(), 0);

            auto expected = start, actual = start;
            for (int i = 0; i < length; ++i)
                expected[to + i] = expected[kFrom + i];
            Rt_memcpy(&actual[to], &actual[kFrom], length);
            CHECK(actual == expected);

            expected = actual = start;
            std::memmove(&expected[to], &expected[kFrom], length);
            Rt_memmove(&actual[to], &actual[kFrom], length);
            CHECK(actual == expected);
        }
    }
}

TEST_CASE("a pure call tells the user, and ends the process with code 1")
{
    // The call cannot return, so it ends only its own thread here. That thread's box user outlives it.
    const ImportPatch exit{"Brenvik.dll", "ExitProcess", ExitThread};
    std::unique_ptr<MessageBoxUser> user;
    const Thread thread{[&] {
        user = std::make_unique<MessageBoxUser>(IDOK);
        Rt_purecall();
    }};
    thread.Join();
    DWORD exitCode = 0;
    CHECK(GetExitCodeThread(thread.Handle(), &exitCode));
    CHECK(exitCode == 1);
    REQUIRE(user->shown.size() == 1);
    CHECK(user->shown[0].caption == "PureCall");
    CHECK(user->shown[0].owner == nullptr);
    CHECK(user->shown[0].text == "A pure virtual function was called. This is a fatal error, and indicates a serious "
                                 "error in the implementation of the application");
}
