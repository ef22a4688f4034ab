#include "fixture.h"

TEST_CASE_FIXTURE(Fixture, "the keys that leave a cell become commands")
{
    const struct {
        std::string text;
        BYTE modifier, key;
        Codes codes;
    } rows[] = {
        {"a|b", 0, VK_TAB, {ECN_NEXT}},
        {"a|b", VK_SHIFT, VK_TAB, {ECN_PREV}},
        {"a|b", 0, VK_RETURN, {ECN_SET}},
        {"a|b", 0, VK_F2, {ECN_SET}},
        {"a|b", 0, VK_ESCAPE, {ECN_CANCEL}},
        {"a|b", 0, VK_UP, {ECN_GOUP}},
        {"a|b", 0, VK_DOWN, {ECN_GODOWN}},
        {"|ab", 0, VK_LEFT, {ECN_GOLEFT}},
        {"ab|", 0, VK_RIGHT, {ECN_GORIGHT}},
        {"|ab|", 0, VK_RIGHT, {ECN_GORIGHT}},
        {"|ab|", 0, VK_LEFT, {}},
        {"a|b", 0, VK_RIGHT, {}},
        {"|ab", VK_SHIFT, VK_LEFT, {}},
        {"ab|", VK_CONTROL, VK_RIGHT, {}},
        {"a|b", VK_MENU, VK_LEFT, {ECN_GOLEFT}},
        {"a|b", VK_MENU, VK_RIGHT, {ECN_GORIGHT}},
    };
    // Letting go of Alt would open the window menu.
    parent.onMessage = [](UINT message, WPARAM, LPARAM) { return message == WM_SYSCOMMAND ? Answer{0} : Answer{}; };
    for (const auto& row : rows) {
        INFO(row.text, " key ", int{row.key});
        Prepare(QCCIT_STRING, row.text);
        const LRESULT selection = Send(cell, EM_GETSEL);
        row.modifier ? PressKey(row.modifier, row.key) : PressKey(row.key);
        CHECK(TakeCodes() == row.codes);
        CHECK(TextOf(cell) == "ab");
        if (!row.codes.empty())
            CHECK(Send(cell, EM_GETSEL) == selection);
    }

    Prepare(QCCIT_STRING, "a|b");
    PressKey(VK_LEFT);
    CHECK(Send(cell, EM_GETSEL) == 0);
}

TEST_CASE_FIXTURE(Fixture, "a page key commits unless the parent takes it, and then goes to the parent")
{
    Codes seen;
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM) -> Answer {
        if (message == WM_KEYDOWN || message == WM_KEYUP)
            seen.insert(seen.end(), {message, wParam});
        if (message != WM_COMMAND || HIWORD(wParam) > ECN_PAGEDOWN)
            return {};
        seen.push_back(HIWORD(wParam));
        return HIWORD(wParam) == ECN_PAGEDOWN;
    };
    PressKey(VK_PRIOR);
    CHECK(seen == Codes{ECN_PAGEUP, ECN_SET, WM_KEYDOWN, VK_PRIOR, WM_KEYUP, VK_PRIOR});
    seen.clear();
    PressKey(VK_NEXT);
    CHECK(seen == Codes{ECN_PAGEDOWN, WM_KEYDOWN, VK_NEXT, WM_KEYUP, VK_NEXT});
    parent.onMessage = {};
}

TEST_CASE_FIXTURE(Fixture, "Return makes a new line only in a multi-line string cell that wants it")
{
    const struct {
        DWORD style, mode, dialogCode;
        bool control, newLine;
    } rows[] = {
        {ES_MULTILINE | ES_WANTRETURN, QCCIT_STRING, DLGC_WANTALLKEYS, false, true},
        {ES_MULTILINE, QCCIT_STRING, DLGC_WANTALLKEYS, true, true},
        {ES_MULTILINE, QCCIT_STRING, DLGC_WANTALLKEYS, false, false},
        {ES_MULTILINE | ES_WANTRETURN, QCCIT_STRING, DLGC_WANTTAB, false, false},
        {ES_MULTILINE | ES_WANTRETURN, QCCIT_LONG, DLGC_WANTALLKEYS, false, false},
    };
    for (const auto& row : rows) {
        cell = Add(row.style | ES_AUTOVSCROLL);
        SetFocus(cell);
        Prepare(row.mode, "1|");
        Send(cell, QECM_SETDLGCODE, row.dialogCode);
        row.control ? PressKey(VK_CONTROL, VK_RETURN) : PressKey(VK_RETURN);
        CHECK(TextOf(cell) == (row.newLine ? "1\r\n" : "1"));
        CHECK(TakeCodes() == (row.newLine ? Codes{} : Codes{ECN_SET}));
    }
}

TEST_CASE_FIXTURE(Fixture, "only four dialog codes are taken")
{
    const DebugOutput output;
    CHECK(Send(cell, QECM_SETDLGCODE, 3) == 0);
    CHECK(output.Contains(", ZoEditCell32) cannot recognise dialog code 00000003\n"));
    CHECK(Send(cell, WM_GETDLGCODE) == 0x89);
    CHECK(Send(cell, QECM_SETDLGCODE, DLGC_WANTTAB) == DLGC_WANTARROWS);
    CHECK(Send(cell, WM_GETDLGCODE) == 0x8A);
}
