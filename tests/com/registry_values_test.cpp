/*
 * Drives the registry helpers for texts and numbers against scratch keys made anew in each test,
 * with narrow and wide characters where the test is a template. Text sizes are counted in
 * characters, terminator included, and go in as the room available and come back as the size
 * needed, so the tests keep one variable across calls. Reg_SetValue plants raw bytes of a chosen
 * type and length, which lets the readers meet values that lack a terminator, end in half a
 * character or have the wrong type.
 */
#include <incpriv/registry_values.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/mutations.h>
#include <tests/support/temp_key.h>

TEST_CASE_TEMPLATE("values are written, read and deleted below the current user by default", Char, char, WCHAR)
{
    const TempKey scratch;
    const TextIn<Char> path{scratch.Path() + "\\made\\here"}, name{"name"}, text{"0123456789"};
    const auto set = [&](const Char* valueName, const Char* value) {
        return ZO_AW(Char, Reg_SetString)(nullptr, path, valueName, value, KEY_WRITE, nullptr, nullptr, nullptr);
    };
    Char buffer[16];
    DWORD size;
    const auto get = [&](DWORD room) {
        // The room is assigned within the argument, so each call starts from a fresh count and
        // leaves its answer in the outer `size` for the check.
        return ZO_AW(Char, Reg_GetString)(nullptr, path, name, buffer, &(size = room), KEY_READ, nullptr);
    };

    // With neither a name nor a value the call still makes both missing levels of the path, and
    // succeeds.
    CHECK(set(nullptr, nullptr) == ERROR_SUCCESS);
    CHECK(scratch.Has("made\\here"));
    CHECK(set(name, text) == ERROR_SUCCESS);
    // Ten digits and a terminator make 11 characters. A room of 4 is too small, and the answer is
    // the full need.
    CHECK((get(4) == ERROR_MORE_DATA && size == 11));
    // Without a buffer the call is a question about size, so a room of 0 is no error.
    CHECK(ZO_AW(Char, Reg_GetString)(nullptr, path, name, nullptr, &(size = 0), KEY_READ, nullptr) == ERROR_SUCCESS);
    CHECK(size == 11);
    CHECK((get(16) == ERROR_SUCCESS && size == 11));
    CHECK(Ascii(buffer) == "0123456789");
    // A null value under a name deletes it, and the read that follows must also bring the size
    // down to 0.
    CHECK(set(name, nullptr) == ERROR_SUCCESS);
    CHECK((get(16) == ERROR_FILE_NOT_FOUND && size == 0));

    DWORD number;
    CHECK(ZO_AW(Char, Reg_SetDWord)(nullptr, path, name, 42, KEY_WRITE, nullptr, nullptr, nullptr) == ERROR_SUCCESS);
    CHECK(
        (ZO_AW(Char, Reg_GetDWord)(nullptr, path, name, &number, KEY_READ, nullptr) == ERROR_SUCCESS && number == 42));
    set(name, TextIn<Char>{"a"});
    // "a" with its terminator takes 2 bytes narrow or 4 wide, so it fits a DWORD. The type is
    // refused, yet the number is filled: low byte 'a', the rest 0, even where only 2 bytes were
    // stored.
    CHECK((ZO_AW(Char, Reg_GetDWord)(nullptr, path, name, &number, KEY_READ, nullptr) == ERROR_INVALID_DATA &&
           number == 'a'));
}

TEST_CASE_TEMPLATE("a text that is stored without its terminator gets one", Char, char, WCHAR)
{
    const TempKey scratch;
    for (const DWORD length : {0, 3}) {
        const auto* bytes = reinterpret_cast<const BYTE*>(ZO_TEXT(Char, "abcd"));
        // The byte count leaves out the terminator: nothing at all for length 0, and "abc" alone
        // for length 3.
        REQUIRE(Reg_SetValueA(scratch, nullptr, nullptr, REG_BINARY, bytes, length * sizeof(Char), 0) == ERROR_SUCCESS);

        Char buffer[] = {'x', 'x', 'x', 'x', 'x', 0};
        // Room for the data but not for a terminator. The first call raises `size` by one, and the
        // second relies on that.
        DWORD size = length;
        CHECK(ZO_AW(Char, Reg_GetString)(scratch, nullptr, nullptr, buffer, &size, 0, nullptr) == ERROR_MORE_DATA);
        CHECK(size == length + 1);
        CHECK(ZO_AW(Char, Reg_GetString)(scratch, nullptr, nullptr, buffer, &size, 0, nullptr) == ERROR_SUCCESS);
        CHECK(Ascii(buffer) == std::string{"abc", length});

        // Without the data in hand, the size needed is that of the data and a terminator too.
        CHECK(ZO_AW(Char, Reg_GetString)(scratch, nullptr, nullptr, nullptr, &size, 0, nullptr) == ERROR_SUCCESS);
        CHECK(size == length + 1);
        size = 1;
        // A room of 1 holds the empty text's terminator, but not "abc", which needs 4.
        CHECK(ZO_AW(Char, Reg_GetString)(scratch, nullptr, nullptr, buffer, &size, 0, nullptr) ==
              (length ? ERROR_MORE_DATA : ERROR_SUCCESS));
        CHECK(size == length + 1);
    }
}

TEST_CASE("a wide text of an odd number of bytes ends in a whole character")
{
    const TempKey scratch;
    const auto* bytes = reinterpret_cast<const BYTE*>(L"abcd");
    // Seven bytes are three and a half wide characters. The missing byte is the high half of 'd',
    // which is 0, so rounding up to 4 characters restores the text, and the terminator makes 5.
    REQUIRE(Reg_SetValueW(scratch, nullptr, nullptr, REG_SZ, bytes, 7, 0) == ERROR_SUCCESS);

    // A caller that asks again with the size it is told gets the text.
    WCHAR buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'x');
    DWORD size = 3;
    CHECK((Reg_GetStringW(scratch, nullptr, nullptr, buffer, &size, 0, nullptr) == ERROR_MORE_DATA && size == 5));
    CHECK((Reg_GetStringW(scratch, nullptr, nullptr, buffer, &size, 0, nullptr) == ERROR_SUCCESS && size == 5));
    CHECK(std::wstring{buffer} == L"abcd");
}

TEST_CASE("a key is handed out after any write, but only after a read that succeeds")
{
    const TempKey scratch;
    RegKey key;
    DWORD value;
    CHECK(Reg_SetStringA(nullptr, nullptr, "x", "y", KEY_WRITE) == ERROR_INVALID_HANDLE);
    // The calls with a null path that succeed in these tests pass an access of 0 and ask for no
    // key. This one does neither.
    CHECK(Reg_GetDWordA(scratch, nullptr, "x", &value, KEY_READ, key.Put()) == ERROR_INVALID_HANDLE);

    DWORD disposition;
    // Deleting a value that is absent fails, but by then "sub" has been created, so the key and
    // the disposition are still filled in.
    CHECK(Reg_SetStringA(scratch, "sub", "absent", nullptr, KEY_WRITE, nullptr, key.Put(), &disposition) ==
          ERROR_FILE_NOT_FOUND);
    CHECK(disposition == REG_CREATED_NEW_KEY);
    CHECK(Reg_SetDWordA(key, nullptr, "x", 1, 0) == ERROR_SUCCESS);
    // `key` still holds the handle from the write. A failed read must leave it empty, not with the
    // old handle.
    CHECK((Reg_GetDWordA(scratch, "sub", "absent", &value, KEY_READ, key.Put()) == ERROR_FILE_NOT_FOUND && !key));
    CHECK((Reg_GetDWordA(scratch, "sub", "x", &value, KEY_READ, key.Put()) == ERROR_SUCCESS && key.Get()));
}

TEST_CASE_TEMPLATE("damaged values are read as terminated texts and numbers, or refused", Char, char, WCHAR)
{
    // The undamaged text takes 11 characters with its terminator, so one is to spare and longer
    // values go through the retry below.
    constexpr DWORD kRoom = 12;
    constexpr DWORD kTypes[] = {REG_SZ, REG_BINARY, REG_DWORD, REG_EXPAND_SZ};
    const TempKey scratch;
    const auto* valid = reinterpret_cast<const BYTE*>(ZO_TEXT(Char, "saved text"));
    const GuardedBlock room{kRoom * sizeof(Char)};
    int next = 0;
    ForEachMutation({valid, valid + 11 * sizeof(Char)}, [&](const Bytes& damaged) {
        // The types take turns from one mutation to the next, so damaged bytes are read under text
        // and other types alike.
        const DWORD type = kTypes[next++ % std::size(kTypes)];
        REQUIRE(Reg_SetValueA(scratch, nullptr, "v", type, damaged.data(), damaged.size(), 0) == ERROR_SUCCESS);

        DWORD size = kRoom;
        Char* const buffer = room.Data<Char>();
        const LONG result = ZO_AW(Char, Reg_GetString)(scratch, nullptr, ZO_TEXT(Char, "v"), buffer, &size, 0, nullptr);
        if (result == ERROR_SUCCESS) {
            REQUIRE((size >= 1 && size <= kRoom));
            // The size counts the terminator, so the last character counted must be the zero.
            CHECK(buffer[size - 1] == 0);
        } else {
            // The size asked for is enough, but for the terminator that the value may lack.
            CHECK(result == ERROR_MORE_DATA);
            REQUIRE(size > kRoom);
            LONG retried = ERROR_MORE_DATA;
            // The first size may count only the data. If so, the second attempt uses the size that
            // the first one left, now with the terminator.
            for (int attempt = 0; attempt < 2 && retried == ERROR_MORE_DATA; ++attempt) {
                std::vector<Char> larger(size);
                retried =
                    ZO_AW(Char, Reg_GetString)(scratch, nullptr, ZO_TEXT(Char, "v"), larger.data(), &size, 0, nullptr);
            }
            CHECK(retried == ERROR_SUCCESS);
        }

        // Starts from a value other than 0, so that the check below shows the call clearing the
        // number when the data is too long for it.
        DWORD number = 7;
        const LONG read = ZO_AW(Char, Reg_GetDWord)(scratch, nullptr, ZO_TEXT(Char, "v"), &number, 0, nullptr);
        CHECK((read == ERROR_SUCCESS || read == ERROR_INVALID_DATA || read == ERROR_MORE_DATA));
        if (read == ERROR_MORE_DATA)
            CHECK(number == 0);
    });
}
