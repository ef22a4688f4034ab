// String resources as counted strings.
#define ZO_UNIT "QLStrPrv"
#include "string_header.h"

#include <incpriv/qstring.h>

namespace {

// Loads a string resource into a counted string, taking over the caller's target and trying ever
// larger rooms until the text fits.
constexpr int kFirstRoom = 64;
constexpr int kLastRoom = 1024;

template <class Char>
Char* Load(Char* target, UINT id, HINSTANCE module)
{
    const SyncLockScope lock{Section::Strings};
    if (id == 0 || !module) {
        Trace_PrintfA(
            "Attempt to load string into QSTRING with invalid resource specification. hinst: 0x%08X, id %d!\n", module,
            id);
        ZO_FAIL("0");
        return nullptr;
    }

    QString<Char> text{ZO_AW(Char, QSTRING_MakeUnique)(target)};
    // MakeUnique gave either the same string with a second reference or a copy of a shared one.
    // Dropping the caller's reference leaves `text` unshared, as _String_Realloc requires.
    QSTRING_DestroyA(target);

    QSTRINGX* string = __String_From_HANDLE_Null(text);
    for (int room = kFirstRoom; room <= kLastRoom; room *= 2) {
        string = _String_Realloc<Char>(string, nullptr, room, -1);
        if (!qs::Adopt(text, HandleOf<Char>(string))) {
            Trace_PrintfA("Attempt to load string into QSTRING failed due to memory exhaustion!\n");
            return nullptr;
        }
        ZO_ASSERT(string->size >= room * sizeof(Char), "lpstr->size >= cch * sizeof(XChar)");
        // A text of 100 characters gives 63 at room 64, then 100 at room 128, which ends the loop.
        // At room 1024 a longer text stays cut to 1023.
        string->len = ZO_AW(Char, LoadString)(module, id, text, room);

        // A text that fills the room may have been cut.
        if (string->len < room - 1)
            break;
    }
    if (string->len == 0)
        return nullptr;
    ZO_ASSERT_STRING(string);
    return text.Release();
}

} // namespace

HQSTRINGA WINAPI QSTRING_LoadA(HQSTRINGA target, UINT id, HINSTANCE module) { return Load(target, id, module); }
HQSTRINGW WINAPI QSTRING_LoadW(HQSTRINGW target, UINT id, HINSTANCE module) { return Load(target, id, module); }
