#include <incpriv/qstring.h>
#include <tests/support/memory.h>
#include <tests/support/thread.h>

#include <atomic>
#include <list>

TEST_CASE("a conversion answers in the destination only when that is terminated")
{
    CHECK(std::string{Text_WideToAnsi(nullptr, L"abc", -1)} == "abc");
    CHECK(!Text_WideToAnsi(nullptr, nullptr, -1));

    char narrow[] = "######";
    const LPCSTR scratch = Text_WideToAnsi(narrow, L"abcdef", 3);
    CHECK(std::string{scratch} == "abc");
    CHECK(qs::Length(scratch) == 3);
    CHECK(std::string{narrow} == "abc###");

    WCHAR wide[] = L"######";
    CHECK(Text_AnsiToWide(wide, "x\xE9", -5) == +wide);
    CHECK(std::wstring{wide} == L"x\u00E9");
    CHECK(std::wstring{Text_AnsiToWide(nullptr, "wide", 2)} == L"wi");
    CHECK(std::string{scratch} == "abc");
}

TEST_CASE("a copy to the scratch string may come from it, and never changes a string that it shares")
{
    const LPCSTR whole = Text_CopyToScratchA("abcdef", 0);
    CHECK(std::string{Text_CopyToScratchA(whole + 2, 3)} == "cde");
    CHECK(std::wstring{Text_CopyToScratchW(L"abc", -1)} == L"abc");
    CHECK(!Text_CopyToScratchW(nullptr, 1));

    const QString<char> own{qs::Create("mine")};
    Text_CopyToScratchA(own, 0);
    CHECK(std::string{Text_WideToAnsi(nullptr, L"x", 0)} == "");
    CHECK(std::string{own.Get()} == "mine");
    CHECK(QSTRING_IsUnique(own));
}

TEST_CASE("a thread's first conversion may be empty or fail, and a failure keeps the scratch string")
{
    Thread{[] {
        {
            const FailingAllocation failure;
            CHECK(!Text_AnsiToWide(nullptr, "abc", 2));
        }
        CHECK(std::wstring{Text_AnsiToWide(nullptr, "abc", 0)} == L"");
        const LPCWSTR kept = Text_AnsiToWide(nullptr, "abc", -1);
        const FailingAllocation failure;
        CHECK(!Text_AnsiToWide(nullptr, std::string(200, 'x').c_str(), -1));
        CHECK(std::wstring{kept} == L"abc");
    }};
}

TEST_CASE("threads convert side by side, and take their scratch strings with them")
{
    const LPCSTR mine = Text_WideToAnsi(nullptr, L"main", -1);
    const LeakCheck leaks;
    std::atomic<int> wrong;
    std::list<Thread> threads;
    for (char letter = 'a'; letter < 'g'; ++letter) {
        threads.emplace_back([&wrong, letter] {
            for (int length = 1; length < 100; ++length) {
                const std::string text(length, letter);
                wrong += text != qs::Convert<char>(qs::Convert<WCHAR>(text.c_str()));
            }
        });
    }
    threads.clear();
    CHECK(wrong == 0);
    CHECK(std::string{mine} == "main");
}
