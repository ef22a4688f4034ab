// What the libraries say to the debugger.
//
// Every test is strict: an assertion report or a break that it does not expect fails it, and so does a leak report when
// the libraries are unloaded.
#pragma once

#include <windows.h>

#include <doctest/doctest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using Strings = std::vector<std::string>;

// Collects the debugger output of all threads while it lives.
class DebugOutput {
public:
    DebugOutput();

    // One string for each write, and all of them as one text.
    Strings Lines() const;
    std::string Text() const;

    bool Contains(std::string_view part) const { return Text().find(part) != std::string::npos; }
    void Clear();

private:
    size_t first;
};

// Allows assertion reports and breaks while it lives, and collects them.
class AssertionLog {
public:
    AssertionLog();
    AssertionLog(const AssertionLog&) = delete;
    ~AssertionLog();

    // The expression texts in order. A break into the debugger reads as kDebugBreak.
    Strings Expressions() const;

private:
    DebugOutput output;
};

inline constexpr char kDebugBreak[] = "<break>";

// Checks, when it ends, that exactly these assertions were raised, in this order.
class ExpectAssertions {
public:
    ExpectAssertions(std::initializer_list<std::string> expressions) : expected{expressions} {}
    ~ExpectAssertions();

private:
    Strings expected;
    AssertionLog log;
};

// Begins to watch the debugger output, and to treat a leak report as the failure of the whole program.
void WatchDebugOutput();
void FailOnLeakReports();

// Lets doctest show the values of a failed comparison.
template <class T>
struct doctest::StringMaker<std::vector<T>> {
    static String convert(const std::vector<T>& values)
    {
        String text = "{";
        for (const T& value : values)
            text += String{text.size() > 1 ? ", " : ""} + toString(value);
        return text + "}";
    }
};

template <>
struct doctest::StringMaker<std::wstring> {
    static String convert(const std::wstring& text) { return std::string(text.begin(), text.end()).c_str(); }
};
