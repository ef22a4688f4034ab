#include "fixtures.h"

#include <dostal/registration.h>
#include <tests/support/temp_key.h>

#include <olectl.h>

#include <map>

namespace {

constexpr GUID kClass{0xC1}, kOther{0x07};
const std::string kClassText = "{000000C1-0000-0000-0000-000000000000}";
const std::string kOtherText = "{00000007-0000-0000-0000-000000000000}";
const std::string kClassKey = "CLSID\\" + kClassText;

// Keys with their default values, "-" for none, and "key:name" for other values.
using Entries = std::map<std::string, std::string>;

void Collect(HKEY key, const std::string& path, Entries& entries)
{
    char name[MAX_PATH], text[4096];
    for (DWORD i = 0, nameSize, size; !RegEnumValueA(key, i, name, &(nameSize = MAX_PATH), nullptr, nullptr,
                                                     As<BYTE*>(+text), &(size = sizeof(text)));
         ++i)
        entries[*name ? path + ':' + name : path] = text;
    for (DWORD i = 0; !RegEnumKeyA(key, i, name, MAX_PATH); ++i) {
        const std::string below = path.empty() ? name : path + '\\' + name;
        RegKey subKey;
        RegOpenKeyA(key, name, subKey.Put());
        entries[below] = "-";
        Collect(subKey, below, entries);
    }
}

Strings Listed(const Entries& entries)
{
    Strings lines;
    for (const auto& [name, value] : entries)
        lines.push_back(name + " = " + value);
    return lines;
}

// Scratch keys in place of the classes root and the machine's root, with the entries of somebody else in them.
struct Roots {
    Roots()
    {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, classes);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine);
    }

    ~Roots()
    {
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    }

    static Entries All(HKEY root)
    {
        Entries entries;
        Collect(root, "", entries);
        return entries;
    }

    // What has been written; nothing that was there may have gone.
    Entries Added() const
    {
        Entries entries = All(classes);
        for (const auto& entry : before)
            CHECK(entries.erase(entry.first) == 1);
        return entries;
    }

    // No lasting key can be made below a volatile one.
    void Block(LPCSTR name) const
    {
        RegKey key;
        REQUIRE(
            !RegCreateKeyExA(classes, name, 0, nullptr, REG_OPTION_VOLATILE, KEY_READ, nullptr, key.Put(), nullptr));
    }

    TempKey classes{{"CLSID\\Other", "Interface\\Other", "Other.Class"}};
    TempKey machine;
    const Entries before = All(classes);
};

} // namespace

TEST_CASE_FIXTURE(Roots, "every entry of a record is written, and removed again")
{
    const std::string longPath(2000, 'p');
    const ComRegInterface interfaces[] = {{kOther, "IOther"}};
    ComRegRecord record{0x03FFCFFC,
                        nullptr,
                        "Thing",
                        0,
                        kClass,
                        kOther,
                        kOther,
                        kOther,
                        "Short",
                        "Application",
                        longPath.c_str(),
                        -3,
                        "handler",
                        "server.dll",
                        "Neutral",
                        "server.exe",
                        1,
                        interfaces,
                        {.version = 0x10002},
                        "Test.Thing",
                        "tools",
                        4,
                        kOther};
    CHECK(RegisterServer(&record));

    Entries expected = {{kClassKey, "Thing"},
                        {kClassKey + ":AppID", kOtherText},
                        {"Test.Thing", "Thing"},
                        {"Test.Thing\\CLSID", kClassText},
                        {"Test.Thing\\CurVer", "Test.Thing.2"},
                        {"Test.Thing.2", "Thing"},
                        {"Test.Thing.2\\CLSID", kClassText}};
    const Entries below = {{"AutoConvertTo", kOtherText},
                           {"AutoTreatAs", kOtherText},
                           {"AuxUserType", "-"},
                           {"AuxUserType\\2", "Short"},
                           {"AuxUserType\\3", "Application"},
                           {"Control", "-"},
                           {"DefaultIcon", longPath + ",-3"},
                           {"InprocHandler32", "handler"},
                           {"InprocServer32", "server.dll"},
                           {"InprocServer32:ThreadingModel", "Neutral"},
                           {"Insertable", "-"},
                           {"LocalServer32", "server.exe"},
                           {"Interface", "-"},
                           {"Interface\\" + kOtherText, "IOther"},
                           {"Programmable", "-"},
                           {"ProgID", "Test.Thing.2"},
                           {"VersionIndependentProgID", "Test.Thing"},
                           {"ToolboxBitmap32", "tools,4"},
                           {"TreatAs", kOtherText},
                           {"Version", "2"}};
    for (const auto& [name, value] : below)
        expected[kClassKey + '\\' + name] = value;
    CHECK(Listed(Added()) == Listed(expected));

    record.flags |= ZOREGSVRF_UNREGISTER;
    CHECK(RegisterServer(&record));
    CHECK(Added().empty());
    CHECK(RegisterServer(&record));
}

TEST_CASE_FIXTURE(Roots, "texts that are used come from the resources, whatever their own flags say")
{
    const ComRegRecord record{.flags = ZOREGSVRF_CLSID | ZOREGSVRF_RESOURCESTRINGS | ZOREGSVRF_AUXUSERTYPE2 |
                                       ZOREGSVRF_LOCALSERVER32 | ZOREGSVRF_PROGID | ZOREGSVRF_VERSIONEDPROGID,
                              .module = GetModuleHandleA(nullptr),
                              .description = MAKEINTRESOURCEA(1),
                              .clsid = kClass,
                              .auxUserType2 = MAKEINTRESOURCEA(1),
                              .localServer32 = MAKEINTRESOURCEA(99),
                              .version = 1,
                              .versionIndependentProgId = MAKEINTRESOURCEA(2)};
    CHECK(RegisterServer(&record));
    Entries added = Added();
    CHECK(added["Test.FromResource.1"] == "A text from the resources");
    CHECK(added[kClassKey + "\\AuxUserType\\2"] == "A text from th");
    CHECK(added.at(kClassKey + "\\LocalServer32") == "");
    CHECK(!added.contains("Test.FromResource"));
}

TEST_CASE_FIXTURE(Roots, "an empty ProgID names no key, least of all the root")
{
    for (const LPCSTR empty : {"", LPCSTR{}, LPCSTR{MAKEINTRESOURCEA(99)}}) {
        for (const DWORD versioned : {0, ZOREGSVRF_VERSIONEDPROGID}) {
            ComRegRecord record{.flags = ZOREGSVRF_CLSID | ZOREGSVRF_RESOURCESTRINGS | ZOREGSVRF_PROGID |
                                         ZOREGSVRF_VERSIONINDEPENDENTPROGID | versioned,
                                .description = "Thing",
                                .clsid = kClass,
                                .progId = empty,
                                .versionIndependentProgId = empty};
            CHECK(RegisterServer(&record));
            CHECK(Listed(Added()) == Strings{kClassKey + " = Thing"});
            record.flags |= ZOREGSVRF_UNREGISTER;
            CHECK(RegisterServer(&record));
            CHECK(Added().empty());
        }
    }
}

TEST_CASE_FIXTURE(Roots, "what is refused touches nothing")
{
    const DebugOutput output;
    const ExpectAssertions expected{"pcreg", "pcreg->flags & ZOREGSVRF_CLSID"};
    const ComRegRecord noClass{}, wide{ZOREGSVRF_CLSID | ZOREGSVRF_UNICODE};
    CHECK(!RegisterServer(nullptr));
    CHECK(!RegisterServer(&noClass));
    CHECK(!RegisterServer(&wide));
    CHECK(!RegisterInprocServer(kClass, "Thing", "path", nullptr, 0, ZOREGSVRF_UNICODE));
    CHECK(!RegisterProxyStub(kClass, GUID_NULL, "IThing", "path", ZOREGSVRF_UNICODE));
    CHECK(output.Contains("RegisterProxyStub error: ZOREGSVRF_UNICODE flag not currently supported!\n"));
    for (const size_t length : {37, 3000})
        CHECK(!RegisterInprocServer(kClass, "Thing", "path", std::string(length, 'p').c_str(), 1, 0));
    CHECK(Added().empty());
    CHECK(RegisterInprocServer(kClass, "Thing", "path", std::string(36, 'p').c_str(), 1, 0));
}

TEST_CASE_FIXTURE(Roots, "a ProgID from the resources that is too long is refused, not cut to another class's")
{
    const std::string cut = std::string{"Test.FromResource.WithAVeryLongClassName"}.substr(0, 38);
    classes.Add(cut);
    for (const DWORD name : {ZOREGSVRF_PROGID, ZOREGSVRF_VERSIONINDEPENDENTPROGID}) {
        for (const DWORD removing : {0, ZOREGSVRF_UNREGISTER}) {
            const ComRegRecord record{.flags = ZOREGSVRF_CLSID | ZOREGSVRF_RESOURCESTRINGS | name | removing,
                                      .module = GetModuleHandleA(nullptr),
                                      .clsid = kClass,
                                      .progId = MAKEINTRESOURCEA(3),
                                      .versionIndependentProgId = MAKEINTRESOURCEA(3)};
            CHECK(!RegisterServer(&record));
        }
    }
    CHECK(Listed(Added()) == Strings{cut + " = -"});
}

TEST_CASE_FIXTURE(Roots, "a registration that fails half way removes what it wrote")
{
    Block("Volatile");
    const ComRegRecord record{.flags = ZOREGSVRF_CLSID | ZOREGSVRF_PROGID | ZOREGSVRF_VERSIONINDEPENDENTPROGID,
                              .clsid = kClass,
                              .progId = "Test.Thing.1",
                              .versionIndependentProgId = "Volatile\\Thing"};
    CHECK(!RegisterServer(&record));
    CHECK(Listed(Added()) == Strings{"Volatile = -"});
}

TEST_CASE_FIXTURE(Roots, "the common cases cut their descriptions, and a class's name is read back")
{
    const std::string name(60, 'n');
    const std::pair<DWORD, std::string> models[] = {{0, ""}, {0x1000, "Apartment"}, {0x2000, "Free"}, {0x7000, "Both"}};
    for (const auto& [flags, model] : models) {
        CHECK(RegisterInprocServer(kClass, name.c_str(), "path", nullptr, 0, flags));
        CHECK(Added().at(kClassKey + "\\InprocServer32:ThreadingModel") == model);
    }

    char ansi[39];
    WCHAR wide[39];
    ULONG size = 38;
    CHECK((CoReg_GetClassNameA(kClass, ansi, &size) == HRESULT_FROM_WIN32(ERROR_MORE_DATA) && size == 39));
    CHECK((CoReg_GetClassNameW(kClass, wide, &size) == S_OK && wide == std::wstring(38, L'n')));
    CHECK((CoReg_GetClassNameA(kOther, ansi, &size) == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) && size == 0));

    CHECK(RegisterProxyStub(kOther, kClass, name.c_str(), "path", 0));
    Entries added = Added();
    CHECK(added[kClassKey] == name.substr(0, 56) + " ProxyStub Factory");
    CHECK(added["Interface\\" + kOtherText] == name);
    CHECK(added["Interface\\" + kOtherText + "\\ProxyStubClsid32"] == kClassText);
    CHECK(RegisterProxyStub(kClass, GUID_NULL, nullptr, "path", 0));
    CHECK(Added()["Interface\\" + kClassText + "\\ProxyStubClsid32"] == kClassText);
}

TEST_CASE_FIXTURE(Roots, "the library registers itself, and unregistering removes that and nothing else")
{
    const std::string knownDll = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\KnownDlls:Dostal";
    char path[MAX_PATH];
    GetModuleFileNameA(DostalModule(), path, MAX_PATH);

    CHECK(DOSTAL_ENTRY(DllRegisterServer)() == S_OK);
    Entries added = Added();
    CHECK(std::ranges::count(added, path, &Entries::value_type::second) == 16);
    CHECK(added["CLSID\\{005A6F63-0002-0015-0001-00C0DFE64A64}\\InprocServer32:ThreadingModel"] == "Apartment");
    CHECK(added["TorvaleSoftware.EnumGUID\\CurVer"] == "TorvaleSoftware.EnumGUID.1");
    CHECK(added["Interface\\{005A6F63-0003-0002-0001-00C0DFE64A64}"] == "-");
    CHECK(added["CLSID\\{FC24FA78-2192-11D3-9913-A70C135B4853}"] == "FTM");
    CHECK(All(machine)[knownDll] == path);

    CHECK(DOSTAL_ENTRY(DllUnregisterServer)() == S_OK);
    CHECK(Added().empty());
    CHECK(!All(machine).contains(knownDll));

    RegDeleteTreeA(classes, "CLSID");
    Block("CLSID");
    CHECK(DOSTAL_ENTRY(DllRegisterServer)() == SELFREG_E_CLASS);
    CHECK(!All(machine).contains(knownDll));
}

// COM does not follow an overridden classes root, so this alone uses the real one.
TEST_CASE("COM makes each registered class by its ProgID, until it is unregistered")
{
    const std::pair<std::wstring, IID> rows[] = {{L"EnumGUID", IID_ICollGUID},
                                                 {L"EnumUnknown", IID_ICollUnknown},
                                                 {L"EnumString", IID_ICollString},
                                                 {L"PropertyBag", IID_IPropertyBagEdit},
                                                 {L"PropertyBag_ST.1", IID_IPropertyBagEdit}};
    CLSID clsid;
    REQUIRE(DOSTAL_ENTRY(DllRegisterServer)() == S_OK);
    for (const auto& [name, iid] : rows) {
        ComPtr<IUnknown> object;
        CHECK(CLSIDFromProgID((L"TorvaleSoftware." + name).c_str(), &clsid) == S_OK);
        CHECK(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.PutVoid()) == S_OK);
    }
    CHECK(DOSTAL_ENTRY(DllUnregisterServer)() == S_OK);
    for (const auto& [name, iid] : rows)
        CHECK(CLSIDFromProgID((L"TorvaleSoftware." + name).c_str(), &clsid) == CO_E_CLASSSTRING);
}
