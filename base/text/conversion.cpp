// The text library's life, and the functions that answer in a thread's scratch strings.
#include <brenvik/text.h>

#include <brenvik/thread_storage.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>
#include <incpriv/qstring.h>

#include <algorithm>

namespace {

constexpr LibInitEntry kDependencies[] = {
    {Sync_Initialise, Sync_Uninitialise},
    {QSTRING_Initialise, QSTRING_Uninitialise},
};

LONG sg_lInit;

// 0 when the key could not be made; there is then no scratch string.
template <class Char>
TssKey scratchKey;

void WINAPI CloseScratch(void* string) { qs::Destroy(string); }

// A key keeps the store and the string library up for as long as it exists.
TssKey CreateScratchKey()
{
    if (TssStore_Initialise() < 0)
        return 0;
    const TssKey key = TssStore_Register(CloseScratch, QSTRING_Initialise, QSTRING_Uninitialise, FALSE);
    if (!key)
        TssStore_Uninitialise();
    return key;
}

void DestroyScratchKey(TssKey& key)
{
    if (!key)
        return;
    TssStore_Unregister(std::exchange(key, 0));
    TssStore_Uninitialise();
}

// The calling thread's scratch string, under the text lock.
template <class Char>
class Scratch {
public:
    // As QSTRING_Recreate. NULL when memory runs out.
    Char* Recreate(const Char* text, int room)
    {
        Char* result = key ? qs::Recreate(string, text, room) : nullptr;
        if (!result || result == string)
            return result;

        // The first value of a thread can fail to be stored.
        TssStore_SetValue(key, result, nullptr);
        if (!string && !TssStore_GetValue(key)) {
            qs::Destroy(result);
            return nullptr;
        }
        return string = result;
    }

private:
    const SyncLockScope lock{Section::Text};
    const TssKey key = scratchKey<Char>;
    Char* string = key ? static_cast<Char*>(TssStore_GetValue(key)) : nullptr;
};

int Transcode(LPCWSTR text, int length, LPSTR buffer, int size)
{
    return WideCharToMultiByte(CP_ACP, 0, text, length, buffer, size, nullptr, nullptr);
}

int Transcode(LPCSTR text, int length, LPWSTR buffer, int size)
{
    return MultiByteToWideChar(CP_ACP, 0, text, length, buffer, size);
}

template <class To, class From>
To* Convert(To* destination, const From* text, int length)
{
    Scratch<To> scratch;
    if (!text)
        return nullptr;

    length = std::max(length, -1);
    int size = length ? Transcode(text, length, nullptr, 0) : 0;
    To* result = destination;
    if (!destination || length >= 0) {
        result = scratch.Recreate(size ? nullptr : ZO_TEXT(To, ""), size);
        if (!result)
            return nullptr;
        size = size ? Transcode(text, length, result, size) : 0;
        result[size] = 0;
        qs::Update(result);
    }
    if (destination && size)
        Transcode(text, length, destination, size);
    return result;
}

template <class Char>
Char* CopyToScratch(const Char* text, int length)
{
    Scratch<Char> scratch;
    return text ? scratch.Recreate(text, length) : nullptr;
}

} // namespace

int WINAPI Text_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const SyncLockScope lock{Section::Text};
    ZO_ASSERT(sg_lInit >= 0, "sg_lInit >= 0");
    if (++sg_lInit == 1) {
        scratchKey<char> = CreateScratchKey();
        scratchKey<WCHAR> = CreateScratchKey();
    }
    return 0;
}

void WINAPI Text_Uninitialise()
{
    {
        const SyncLockScope lock{Section::Text};
        ZO_ASSERT(sg_lInit > 0, "sg_lInit > 0");
        if (--sg_lInit == 0) {
            DestroyScratchKey(scratchKey<char>);
            DestroyScratchKey(scratchKey<WCHAR>);
        }
    }
    LibInitTable_Undo(kDependencies);
}

void WINAPI Text_Reserved() {}

LPSTR WINAPI Text_WideToAnsi(LPSTR destination, LPCWSTR text, int length) { return Convert(destination, text, length); }
LPWSTR WINAPI Text_AnsiToWide(LPWSTR destination, LPCSTR text, int length)
{
    return Convert(destination, text, length);
}
LPSTR WINAPI Text_CopyToScratchA(LPCSTR text, int length) { return CopyToScratch(text, length); }
LPWSTR WINAPI Text_CopyToScratchW(LPCWSTR text, int length) { return CopyToScratch(text, length); }
