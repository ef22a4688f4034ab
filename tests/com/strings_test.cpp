/*
 * Exercises the helpers for BSTRs, task-memory strings, GUID texts and variants, with emphasis on
 * lengths, null inputs and who owns a string after a call. The templated cases run once for char
 * and once for WCHAR, and ZO_AW picks the matching function. Recreate and append calls take over
 * the old string when they succeed and leave it with the caller when they fail, so results go
 * straight into TakeBstr or TakeOleString, which report a null as "<null>". Failures are provoked
 * by objects that act only while in scope.
 */
#include "fixtures.h"

#include <dostal/bstr.h>
#include <dostal/guid_text.h>
#include <dostal/ole_string.h>
#include <dostal/variant.h>
#include <tests/support/char_sets.h>

using namespace std::string_literals;

TEST_CASE_TEMPLATE("strings are made, replaced and extended at any length", Char, char, WCHAR)
{
    using Text = TextIn<Char>;
    CheckNoLeaks([] {
        // The lengths 512 and 513 are neighbours, so a mistake of one character at that size would
        // show.
        for (const size_t size : {3, 512, 513, 2000}) {
            const Text text{std::string(size, 'x')};
            const std::wstring whole(size, L'x');
            CHECK(TakeBstr(ZO_AW(Char, BSTR_Create)(text, -1)) == whole);
            CHECK(TakeBstr(ZO_AW(Char, BSTR_Create)(text, 2)) == L"xx");
            CHECK(TakeBstr(ZO_AW(Char, BSTR_Recreate)(SysAllocString(L"old"), text, -1)) == whole);
            // A BSTR carries its length, so the null inside "a\0b" is text: the addition must
            // start at index 3, not at index 1.
            CHECK(TakeBstr(ZO_AW(Char, BSTR_Append)(SysAllocStringLen(L"a\0b", 3), text, -1)) == L"a\0b"s + whole);
            CHECK(TakeBstr(ZO_AW(Char, BSTR_Append)(nullptr, text, 1)) == L"x");
            CHECK(TakeOleString(ZO_AW(Char, OleString_Create)(text, -1)) == whole);
            CHECK(TakeOleString(ZO_AW(Char, OleString_Recreate)(OleString_Dup(L"old"), text, 2)) == L"xx");
        }
        CHECK(TakeBstr(ZO_AW(Char, BSTR_Recreate)(SysAllocString(L"old"), nullptr, -1)) == L"<null>");
        // With a null source, -1 gives no string at all but a count of 5 gives five characters.
        // Only the size is checked, as there was no text to fill them.
        CHECK(TakeBstr(ZO_AW(Char, BSTR_Recreate)(SysAllocString(L"old"), nullptr, 5)).size() == 5);
        CHECK(TakeBstr(ZO_AW(Char, BSTR_Append)(SysAllocString(L"old"), Text{""}, -1)) == L"old");
        CHECK(TakeOleString(ZO_AW(Char, OleString_Create)(Text{""}, -1)) == L"");
        CHECK(TakeOleString(ZO_AW(Char, OleString_Recreate)(OleString_Dup(L"old"), nullptr, 2)) == L"<null>");
    });

    const HINSTANCE program = GetModuleHandleA(nullptr);
    CHECK(TakeBstr(ZO_AW(Char, BSTR_FromResource)(program, 1)) == L"A text from the resources");
    CHECK(TakeOleString(ZO_AW(Char, OleString_FromResource)(program, 1)) == L"A text from the resources");
    CHECK(!ZO_AW(Char, BSTR_FromResource)(program, 99));
    CHECK(!ZO_AW(Char, OleString_FromResource)(program, 99));
}

TEST_CASE("the oddities of BSTRs that callers rely on")
{
    // The two forms differ for empty text: the ANSI one returns null, the wide one a real string
    // of length zero.
    CHECK(!BSTR_CreateA("", -1));
    CHECK(TakeBstr(BSTR_CreateW(L"", -1)) == L"");
    CHECK(TakeBstr(BSTR_CreateA("abc", 0)) == L"");
    CHECK(TakeBstr(BSTR_CreateA("", 5)).size() == 5);

    const OwnedBstr split{SysAllocStringLen(L"ab\0cd", 5)}, other{SysAllocString(L"ae")};
    // Copying stops at the first null, so five characters become "ab", unlike appending, which
    // keeps what follows the null.
    CHECK(TakeBstr(BSTR_Dup(split)) == L"ab");
    CHECK(TakeBstr(BSTR_Redup(SysAllocString(L"old"), split)) == L"ab");
    // The result is the difference of the first unequal characters, here -3. Two nulls give -1, so
    // zero cannot be used to detect them as equal.
    CHECK(BSTR_Cmp(split, other) == 'b' - 'e');
    CHECK(BSTR_Cmp(split, nullptr) == 1);
    CHECK(BSTR_Cmp(nullptr, nullptr) == -1);

    const std::wstring error = TakeBstr(BSTR_FromWin32Error(ERROR_FILE_NOT_FOUND));
    // System messages end in a full stop and a line break; a letter in last place shows that both
    // were removed.
    CHECK((error.size() > 6 && iswalpha(error.back())));
    CHECK(!BSTR_FromWin32Error(0xEEEE));
}

TEST_CASE("a string may be rebuilt from its own text")
{
    BSTR string = SysAllocString(L"abc");
    // The source lies in the block being replaced, so it must be read before that block is freed
    // or moved. "abc" becomes "abcabc", whose tail from index 2 is "cabc".
    string = BSTR_AppendW(string, string, -1);
    CHECK(TakeBstr(BSTR_RecreateW(string, string + 2, -1)) == L"cabc");
    const LPOLESTR text = OleString_Dup(L"abc");
    CHECK(TakeOleString(OleString_RecreateW(text, text + 1, -1)) == L"bc");
}

TEST_CASE("a shortage of memory, or a length that would wrap, leaves the old string with the caller")
{
    OwnedBstr owner{SysAllocString(L"old")};
    const TaskBlock<OLECHAR> text{OleString_Dup(L"old")};
    // A second handle to the owner's string: the calls work on this copy, and the owner still
    // frees the string at the end.
    BSTR string = owner;
    const std::string large(600, 'x');
    const std::function<bool()> changes[] = {
        [&] { return BSTR_RecreateW(string, L"new", -1); },
        [&] { return BSTR_RecreateA(string, large.c_str(), -1); },
        [&] { return BSTR_AppendA(string, "new", -1); },
        [&] { return SysReallocStringByteLen(&string, "new", 3); },
        [&] { return OleString_RecreateA(text, "new", -1); },
    };
    for (const auto& change : changes) {
        // Made anew in each pass, so that allocation works again before the checks after the loop.
        const FailingComAllocation failing;
        CHECK(!change());
    }
    CHECK(!SysReallocStringByteLen(&string, nullptr, 0xFFFFFFF0));
    // Twice 0x7FFFFFF8 characters is 0xFFFFFFF0 bytes, too close to the 32-bit limit for a prefix
    // and terminator. In the next line, INT_MAX characters and a terminator take 0x100000000
    // bytes, which would wrap to zero.
    CHECK(!BSTR_RecreateW(string, nullptr, 0x7FFFFFF8));
    CHECK(!OleString_CreateW(L"new", INT_MAX));
    CHECK(string == owner.Get());
    CHECK(TakeBstr(owner.Release()) == L"old");
    CHECK(text.Get() == L"old"s);
}

TEST_CASE("SysReallocStringByteLen works in place when the length stays")
{
    BSTR string = nullptr;
    REQUIRE(SysReallocStringByteLen(&string, "abc", 3));
    const BSTR first = string;
    // Only three of the four bytes are copied, and the comparison as char text below also needs a
    // null right after them.
    CHECK(SysReallocStringByteLen(&string, "xyz!", 3));
    CHECK(string == first);
    CHECK(reinterpret_cast<char*>(string) == "xyz"s);
    CHECK(SysReallocStringByteLen(&string, "longer", 6));
    CHECK(SysStringByteLen(string) == 6);
    BSTR_Destroy(&string);
    CHECK(!string);
}

TEST_CASE("OleString_Destroy leaves alone a block that is not task memory")
{
    static OLECHAR foreign[] = L"static";
    LPOLESTR string = foreign;
    const DebugOutput output;
    // The expected text is the asserted expression itself, so "0" stands for an assertion that
    // fails whenever it is reached.
    const ExpectAssertions expected{"0"};
    OleString_Destroy(&string);
    CHECK(!string);
    CHECK(output.Contains("OleStringDestroy: failed to recognise string (00000000)!\n"));

    const TaskBlock<void> block{CoTaskMemAlloc(40)};
    CHECK(CoTaskMemDidAlloc(block) == 1);
    CHECK(CoTaskMemGetSize(block) == 40);
    CHECK(CoTaskMemHeapMinimise() == S_OK);
}

TEST_CASE("the task allocator's queries say when there is no allocator")
{
    // While this object lives, the library's calls to CoGetMalloc fail. DidAlloc must then answer
    // -1 for "unknown", since 0 would mean that the block is foreign.
    const ImportPatch noAllocator{kDostal, "CoGetMalloc", +[](DWORD, IMalloc** allocator) WINAPI {
                                      *allocator = nullptr;
                                      return CO_E_NOTINITIALIZED;
                                  }};
    const DebugOutput output;
    OLECHAR text[] = L"text";
    CHECK(CoTaskMemDidAlloc(text) == -1);
    CHECK(CoTaskMemGetSize(text) == 0);
    CHECK(CoTaskMemHeapMinimise() == CO_E_NOTINITIALIZED);
    CHECK(output.Lines() == Strings{"CoTaskMemDidAlloc: failed to get COM task allocator!\n",
                                    "CoTaskMemGetSize: failed to get COM task allocator!\n",
                                    "CoTaskMemHeapMinimise: failed to get COM task allocator!\n"});
}

TEST_CASE("NULL arguments are reported, and nothing more is done")
{
    // The assertions appear in the order of the calls below: one for each of the first three, then
    // two for each GUID function, which check the pointer and then the memory behind it.
    const ExpectAssertions expected{"&rbstr != NULL",
                                    "&rstr",
                                    "pvar != NULL",
                                    "lpszStr",
                                    "!::IsBadStringPtrA(lpszStr, (UINT)-1)",
                                    "szStr",
                                    "!::IsBadStringPtrW(szStr, CCH_GUID)"};
    GUID guid{};
    CHECK(!SysReallocStringByteLen(nullptr, "a", 1));
    OleString_Destroy(nullptr);
    VARIANT_InitBSTRA(nullptr, "a");
    CHECK(ZoGUIDFromStringA(&guid, nullptr) == E_POINTER);
    CHECK(ZoStringFromGUIDW(nullptr, guid) == E_POINTER);
}

TEST_CASE_TEMPLATE("a GUID goes to its text and back", Char, char, WCHAR)
{
    const std::string braced = "{005A6F63-0002-0011-0001-00C0DFE64A64}";
    Char text[CCH_GUID] = {};
    GUID guid;
    CHECK(ZO_AW(Char, ZoStringFromGUID)(text, CLSID_EnumGUID) == S_OK);
    CHECK(Ascii(text) == braced);
    CHECK(ZO_AW(Char, ZoGUIDFromString)(&guid, text) == S_OK);
    CHECK(IsEqualGUID(guid, CLSID_EnumGUID));
    // The closing brace must end the text; a valid GUID followed by more characters is refused.
    CHECK(ZO_AW(Char, ZoGUIDFromString)(&guid, TextIn<Char>{braced + "and more"}) == CO_E_CLASSSTRING);
}

TEST_CASE("variants are initialised, and file times become dates")
{
    VARIANT variant;
    VARIANT_InitI4(&variant, -7);
    CHECK((variant.vt == VT_I4 && variant.lVal == -7));
    VARIANT_InitBSTRA(&variant, "text");
    CHECK(variant.vt == VT_BSTR);
    // Taking the string out of the variant frees it, so the variant must not be cleared
    // afterwards.
    CHECK(TakeBstr(variant.bstrVal) == L"text");

    const SYSTEMTIME noon{.wYear = 1900, .wMonth = 1, .wDay = 1, .wHour = 12};
    // The first high word is still a valid file time, but its year is too late for a DATE. The
    // second sets the top bit, which the conversion to system time already refuses.
    const FILETIME beyondYear9999{0, 0x7F000000}, invalid{0, 0x80000000};
    FILETIME time;
    SystemTimeToFileTime(&noon, &time);
    DATE date;
    CHECK(FileTimeToVariantTime(&time, &date) == S_OK);
    // Day 0 of a DATE is 30 December 1899, so 1 January 1900 is day 2 and noon adds a half.
    CHECK(date == 2.5);
    CHECK(FileTimeToVariantTime(&beyondYear9999, &date) == E_INVALIDARG);
    CHECK(FAILED(FileTimeToVariantTime(&invalid, &date)));
}
