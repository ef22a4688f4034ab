#include <galdry/window_class.h>
#include <incpriv/owner.h>
#include <tests/support/char_sets.h>
#include <tests/support/image.h>
#include <tests/support/window.h>

#include <commctrl.h>

namespace {

const HINSTANCE kProgram = GetModuleHandleA(nullptr);

template <int>
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

template <class Char = char>
int Register(const std::string& name, WNDPROC procedure, HINSTANCE module = kProgram, int windowExtra = 0)
{
    return ZO_AW(Char, RegisterWindowClass)(CS_DBLCLKS, procedure, 0, windowExtra, module, nullptr, nullptr, nullptr,
                                            nullptr, TextIn<Char>{name});
}

WNDCLASSA ClassInfo(LPCSTR name, HINSTANCE module = kProgram)
{
    WNDCLASSA info{};
    GetClassInfoA(module, name, &info);
    return info;
}

} // namespace

TEST_CASE("Galdry imports neither COM nor Dostal")
{
    const HMODULE galdry = GetModuleHandleA("Galdry.dll");
    for (const auto& import : ImageImports(galdry)) {
        for (const LPCSTR library : {"ole32.dll", "oleaut32.dll", "Dostal.dll"})
            CHECK(lstrcmpiA(AtImageOffset<char>(galdry, import.Name), library) != 0);
    }
}

TEST_CASE_TEMPLATE("a class is registered once, and replaced only while it has no windows", Char, char, WCHAR)
{
    const std::string name = kIsWide<Char> ? "Wide" : "Narrow";
    const DebugOutput output;
    CHECK(Register<Char>(name, Procedure<1>) >= MAXINTATOM);
    CHECK(Register<Char>(name, Procedure<1>) == 1);
    CHECK(Register<Char>(name, Procedure<2>, kProgram, 8) >= MAXINTATOM);
    {
        const OwnedWindow window{CreateWindowA(name.c_str(), "", 0, 0, 0, 0, 0, nullptr, nullptr, kProgram, nullptr)};
        CHECK(Register<Char>(name, Procedure<1>) == -1);
    }
    CHECK(ClassInfo(name.c_str()).cbWndExtra == 8);
    CHECK(ClassInfo(name.c_str()).style == CS_DBLCLKS);
    CHECK(output.Lines() ==
          Strings{name + " window class registered!\n", "Re-registering window class " + name + "\n",
                  name + " window class registered!\n",
                  "Re-registration of window class " + name + " was not effected! Original unchanged.\n"});
}

TEST_CASE("a refusal by the system is traced with its reason")
{
    const DebugOutput output;
    CHECK(Register("Refused", Procedure<1>, kProgram, -1) == 0);
    CHECK(output.Contains(
        "Refused window class could not be registered! GetLastError returns 00000057:\n Win32 Error: 87"));
}

TEST_CASE("a record stands in for the module and replaces the procedure")
{
    WindowClassRecord record{&record, FourCharacters("Vorn"), kProgram};
    const auto asModule = As<HINSTANCE>(&record);
    CHECK(WindowClass_GetInstance(asModule) == kProgram);
    CHECK(Register("Recorded", Procedure<1>, asModule) == -1);
    CHECK((record.requested == WNDPROC{Procedure<1>}));

    record.replacement = Procedure<2>;
    CHECK(Register("Recorded", Procedure<1>, asModule) > 1);
    CHECK((ClassInfo("Recorded").lpfnWndProc == record.replacement));

    WindowClassRecord copy = record;
    record.signature = 0;
    for (void* impostor : std::initializer_list<void*>{&copy, &record, kProgram, nullptr, As<void*>(16)}) {
        CHECK(!WindowClass_ValidateRecord(impostor));
        CHECK(WindowClass_GetInstance(As<HINSTANCE>(impostor)) == impostor);
    }
}

TEST_CASE("a superclass has the extra bytes of its base, even in place of an older class")
{
    const auto derive = [](LPCSTR base, WNDPROC* baseProcedure) {
        return RegisterSuperClassA(0, Procedure<2>, kProgram, nullptr, nullptr, nullptr, nullptr, "Derived", base,
                                   baseProcedure);
    };
    const WNDCLASSA edit = ClassInfo("Edit", nullptr);
    REQUIRE(edit.cbWndExtra > 0);
    Register("Derived", Procedure<1>);

    WNDPROC base = nullptr;
    {
        const ExpectAssertions expect{"0"};
        CHECK(derive("NoSuchClass", &base) == 0);
        CHECK((base == nullptr));
    }
    CHECK(derive("Edit", &base) > 1);
    CHECK((base == edit.lpfnWndProc));
    CHECK(ClassInfo("Derived").cbWndExtra == edit.cbWndExtra);
    CHECK(derive("Edit", nullptr) == 1);
}

namespace {

const HINSTANCE kOtherModule = GetModuleHandleA("Galdry.dll");

// The procedure that a window of the class gets when another module creates it; NULL when none can be created.
WNDPROC ProcedureElsewhere(LPCSTR name)
{
    const OwnedWindow window{CreateWindowA(name, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, kOtherModule, nullptr)};
    return window ? As<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)) : nullptr;
}

// Takes the program's own class of a name away again, leaving the system's.
struct OwnClass {
    ~OwnClass() { UnregisterClassA(name, kProgram); }
    LPCSTR name;
};

} // namespace

TEST_CASE("a class named like a system or another module's class is the program's own, and theirs stays")
{
    const WNDPROC edit = ProcedureElsewhere("Edit");
    const WNDPROC button = ProcedureElsewhere("Button");
    REQUIRE((edit && button));
    {
        const OwnClass own{"Edit"};
        CHECK(Register("Edit", Procedure<1>) >= MAXINTATOM);
        CHECK((ClassInfo("Edit").lpfnWndProc == WNDPROC{Procedure<1>}));
        CHECK((ProcedureElsewhere("EDIT") == edit));
        CHECK(Register("Edit", Procedure<2>) >= MAXINTATOM);
        CHECK((ClassInfo("Edit").lpfnWndProc == WNDPROC{Procedure<2>}));
        CHECK((ProcedureElsewhere("EDIT") == edit));
    }
    {
        const OwnClass own{"Button"};
        WNDCLASSW system{};
        GetClassInfoW(nullptr, L"Button", &system);
        WNDPROC base = nullptr;
        CHECK(RegisterSuperClassW(0, Procedure<1>, kProgram, nullptr, nullptr, nullptr, nullptr, L"Button", L"Button",
                                  &base) >= MAXINTATOM);
        CHECK((base == system.lpfnWndProc));
        CHECK((ProcedureElsewhere("Button") == button));
    }
    {
        // The system may refuse a global class of the same name, or let it hide its own while it lives; it must not
        // lose its own. Wine's UnregisterClass would take the system's class when the program has none.
        const DebugOutput output;
        const int result = RegisterWindowClassA(CS_GLOBALCLASS, Procedure<1>, 0, 0, kProgram, nullptr, nullptr, nullptr,
                                                nullptr, "Edit");
        CHECK(result != -1);
        CHECK(!output.Contains("Re-registering"));
        if (result > 1)
            UnregisterClassA("Edit", kProgram);
    }
    CHECK((ProcedureElsewhere("Edit") == edit));

    const WNDCLASSA foreign{CS_GLOBALCLASS, Procedure<1>, 0,       0,       kOtherModule,
                            nullptr,        nullptr,      nullptr, nullptr, "ForeignGlobal"};
    REQUIRE(RegisterClassA(&foreign));
    CHECK(Register("ForeignGlobal", Procedure<2>) >= MAXINTATOM);
    CHECK((ClassInfo("ForeignGlobal").lpfnWndProc == WNDPROC{Procedure<2>}));
    CHECK((ClassInfo("ForeignGlobal", kOtherModule).lpfnWndProc == WNDPROC{Procedure<1>}));
    UnregisterClassA("ForeignGlobal", kProgram);
    UnregisterClassA("ForeignGlobal", kOtherModule);
}

// A global class over another module's global class or the system's: where RegisterClass refuses the name, so does the
// registration, and the other class keeps its procedure.
TEST_CASE("a global class leaves another module's class of its name alone")
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    REQUIRE(InitCommonControlsEx(&controls));
    const WNDCLASSA foreign{CS_GLOBALCLASS, Procedure<1>, 0,       0,       kOtherModule,
                            nullptr,        nullptr,      nullptr, nullptr, "ForeignGlobal"};
    REQUIRE(RegisterClassA(&foreign));
    const ScopeExit unregister{[] { UnregisterClassA("ForeignGlobal", kOtherModule); }};

    for (const LPCSTR name : {"ForeignGlobal", WC_LISTVIEWA, "Edit", "IME"}) {
        const std::string shown = name;
        CAPTURE(shown);
        const WNDPROC theirs = ProcedureElsewhere(name);
        if (!theirs && strcmp(name, "IME") == 0)
            continue;
        REQUIRE((theirs != nullptr));
        WNDCLASSA mine{CS_GLOBALCLASS, Procedure<2>, 0, 0, kProgram, nullptr, nullptr, nullptr, nullptr, name};
        SetLastError(ERROR_SUCCESS);
        const bool allowed = RegisterClassA(&mine);
        const DWORD refusal = GetLastError();
        if (allowed)
            UnregisterClassA(name, kProgram);

        const DebugOutput output;
        const int result = RegisterWindowClassA(CS_GLOBALCLASS, Procedure<2>, 0, 0, kProgram, nullptr, nullptr, nullptr,
                                                nullptr, name);
        CHECK(!output.Contains("Re-registering"));
        if (allowed) {
            CHECK(result >= MAXINTATOM);
            UnregisterClassA(name, kProgram);
        } else {
            CHECK(result == 0);
            char traced[64];
            wsprintfA(traced, "GetLastError returns %08X", refusal);
            CHECK(output.Contains(traced));
        }
        CHECK((ProcedureElsewhere(name) == theirs));
    }

    // The program's own global class is replaced, also when its procedure lies in another module.
    const auto registerGlobal = [](WNDPROC procedure) {
        return RegisterWindowClassA(CS_GLOBALCLASS, procedure, 0, 0, kProgram, nullptr, nullptr, nullptr, nullptr,
                                    "OwnGlobal");
    };
    CHECK(registerGlobal(DefWindowProcA) >= MAXINTATOM);
    CHECK(registerGlobal(Procedure<2>) >= MAXINTATOM);
    CHECK((ProcedureElsewhere("OwnGlobal") == WNDPROC{Procedure<2>}));
    UnregisterClassA("OwnGlobal", kProgram);
}
