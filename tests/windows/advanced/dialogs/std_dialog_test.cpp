#include <hoskel/std_dialog.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/window.h>

namespace {

constexpr LPARAM kParameter = 1234;
constexpr UINT kPlayUser = WM_APP;

// The dialog's procedure, and the user who works it once it is open.
struct Script {
    template <class Char = char>
    INT_PTR Run(std::function<void(HWND)> action)
    {
        current = this;
        user = std::move(action);
        return ZO_AW(Char, StdDialogBoxParam)(nullptr, ZO_TEXT(Char, "PLAIN"), nullptr, Procedure, kParameter);
    }

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        current->messages.push_back(message);
        switch (message) {
        case WM_INITDIALOG: return CHECK(lParam == kParameter), PostMessageA(dialog, kPlayUser, 0, 0);
        case kPlayUser: return current->user(dialog), TRUE;
        case WM_COMMAND: return current->handlesCommands;
        case SDM_QUERYKEEPOPEN: return current->queries.push_back(wParam), current->keepsOpen;
        default: return FALSE;
        }
    }

    static inline Script* current;
    std::function<void(HWND)> user;
    bool handlesCommands = false;
    bool keepsOpen = false;
    Codes messages;
    Codes queries;
};

} // namespace

TEST_CASE_TEMPLATE("OK and Cancel close the dialog, whose procedure sees it from start to end", Char, char, WCHAR)
{
    // An entry left behind by the first dialog would be reported as a dead window during the second.
    for (const UINT id : {IDOK, IDCANCEL}) {
        Script script;
        CHECK(script.Run<Char>([&](HWND dialog) {
            CHECK((IsWindowUnicode(dialog) != FALSE) == kIsWide<Char>);
            Send(dialog, WM_COMMAND, id);
        }) == id);
        CHECK(script.queries == Codes{id});
        CHECK(script.messages.front() == WM_INITDIALOG);
        CHECK(script.messages.back() == WM_NCDESTROY);
    }
}

TEST_CASE_FIXTURE(Script, "the procedure keeps the dialog open by answering the query or by handling the command")
{
    const INT_PTR result = Run([&](HWND dialog) {
        Send(dialog, WM_COMMAND, IDYES);
        keepsOpen = true;
        Send(dialog, WM_COMMAND, IDOK);
        keepsOpen = false;
        handlesCommands = true;
        Send(dialog, WM_COMMAND, IDOK);
        handlesCommands = false;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    CHECK(result == IDCANCEL);
    CHECK(queries == Codes{IDOK, IDCANCEL});
}

TEST_CASE_FIXTURE(Script, "a dialog may open another, and may be initialised again")
{
    const INT_PTR result = Run([&](HWND outer) {
        CHECK(Script{}.Run([](HWND inner) { Send(inner, WM_COMMAND, IDCANCEL); }) == IDCANCEL);
        current = this;
        Send(outer, WM_INITDIALOG, 0, kParameter);
        Send(outer, WM_COMMAND, IDOK);
    });
    CHECK(result == IDOK);
}

TEST_CASE_FIXTURE(Script, "the library is counted, and a dialog that finds no room in its map ends at once")
{
    CHECK(StdDialog_Initialise() == 0);
    StdDialog_Uninitialise();
    StdDialog_Uninitialise();
    CHECK(StdDialog_Initialise() == 1);

    const DebugOutput output;
    const FailingAllocation failure;
    CHECK(Run([](HWND dialog) { EndDialog(dialog, 99); }) == -1);
    CHECK(output.Contains("Cannot initiate support for StdDialogBoxParam!\n"));
    CHECK(messages.empty());
}
