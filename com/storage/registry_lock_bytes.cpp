// Lock bytes in global memory that Flush stores as the unnamed binary value of a registry key. They are not flushed
// when they go: a caller who wants the contents kept says so.
#include <brenvik/runtime.h>
#include <com/core/blocks.h>
#include <com/core/object.h>
#include <dostal/lock_bytes.h>
#include <dostal/ole_string.h>
#include <incpriv/chars.h>

#include <algorithm>

namespace {

constexpr int kSubKeySize = 360; // ANSI bytes, with the terminator

struct RootName {
    HKEY root;
    LPCWSTR text;
};

const RootName kRootNames[] = {
    {HKEY_CLASSES_ROOT, L"[HKCR]"}, {HKEY_CURRENT_USER, L"[HKCU]"},     {HKEY_LOCAL_MACHINE, L"[HKLM]"},
    {HKEY_USERS, L"[HKUSERS]"},     {HKEY_PERFORMANCE_DATA, L"[HKPD]"}, {HKEY_CURRENT_CONFIG, L"[HKCC]"},
    {HKEY_DYN_DATA, L"[HKDD]"},
};

LPCWSTR RootText(HKEY root)
{
    const auto* found = std::ranges::find(kRootNames, root, &RootName::root);
    return found == std::ranges::end(kRootNames) ? L"[UNKNOWN KEY]" : found->text;
}

// "[HKCU]\subkey" in task memory, or NULL when there is no memory for it.
LPOLESTR MakeName(HKEY root, LPCWSTR subKey)
{
    const LPCWSTR rootText = RootText(root);
    const int rootLength = rt::Length(rootText);
    const int subKeyLength = subKey ? rt::Length(subKey) : 0;
    auto* name = static_cast<LPOLESTR>(CoTaskMemAlloc((rootLength + 1 + subKeyLength + 1) * sizeof(OLECHAR)));
    if (!name)
        return nullptr;
    Rt_memcpy(name, rootText, rootLength * sizeof(OLECHAR));
    name[rootLength] = L'\\';
    Rt_memcpy(name + rootLength + 1, subKey, subKeyLength * sizeof(OLECHAR));
    name[rootLength + 1 + subKeyLength] = 0;
    return name;
}

class RegKeyLockBytes final : public ComObject<FreeThreaded, ILockBytes> {
public:
    explicit RegKeyLockBytes(DWORD maximum) : maximum{maximum} { CreateFTM(this, marshaler.Put()); }

    HRESULT Open(HKEY root, LPCWSTR subKey)
    {
        char ansiSubKey[kSubKeySize];
        if (subKey && !WideCharToMultiByte(CP_ACP, 0, subKey, -1, ansiSubKey, kSubKeySize, nullptr, nullptr))
            return E_INVALIDARG;
        if (!root)
            return STG_E_FILENOTFOUND;
        if (const LONG error = RegOpenKeyExA(root, subKey ? ansiSubKey : nullptr, 0, KEY_ALL_ACCESS, key.Put()))
            return error == ERROR_INVALID_HANDLE ? STG_E_FILENOTFOUND : E_FAIL;
        name.Reset(MakeName(root, subKey));
        return S_OK;
    }

    HRESULT WINAPI ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override
    {
        if (!buffer)
            return E_POINTER;
        const auto lock = Locked();
        if (offset.HighPart)
            return STG_E_MEDIUMFULL;
        const ULONG taken = offset.LowPart >= size ? 0 : std::min(count, size - offset.LowPart);
        Rt_memcpy(buffer, Bytes() + offset.LowPart, taken);
        if (read)
            *read = taken;
        return S_OK;
    }

    // Callers rely on a write being cut at the maximum with S_OK.
    HRESULT WINAPI WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) override
    {
        if (!buffer)
            return E_POINTER;
        const auto lock = Locked();
        if (offset.HighPart || ULONGLONG{offset.LowPart} + count > MAXDWORD)
            return STG_E_MEDIUMFULL;
        ULONG put = count;
        if (offset.LowPart + count > size && maximum) {
            if (offset.LowPart >= maximum)
                return STG_E_MEDIUMFULL;
            put = std::min(count, maximum - offset.LowPart);
        }
        if (offset.LowPart + put > size) {
            if (!Resize(offset.LowPart + put))
                return STG_E_MEDIUMFULL;
        }
        Rt_memcpy(Bytes() + offset.LowPart, buffer, put);
        if (written)
            *written = put;
        return S_OK;
    }

    HRESULT WINAPI Flush() override
    {
        const auto lock = Locked();
        if (!key)
            return E_FAIL;
        if (size == 0)
            return S_FALSE;
        switch (RegSetValueExA(key, nullptr, 0, REG_BINARY, Bytes(), size)) {
        case ERROR_SUCCESS: return S_OK;
        case ERROR_ACCESS_DENIED: return STG_E_ACCESSDENIED;
        default: return E_UNEXPECTED;
        }
    }

    // Callers rely on a size above the maximum being cut to it, and reported.
    HRESULT WINAPI SetSize(ULARGE_INTEGER newSize) override
    {
        if (newSize.HighPart)
            return STG_E_MEDIUMFULL;
        const auto lock = Locked();
        const bool cut = maximum && newSize.LowPart > maximum;
        if (!Resize(cut ? maximum : newSize.LowPart))
            return STG_E_MEDIUMFULL;
        return cut ? STG_E_MEDIUMFULL : S_OK;
    }

    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT WINAPI Stat(STATSTG* status, DWORD flags) override
    {
        if (!status)
            return S_OK;
        if (flags != STATFLAG_DEFAULT && flags != STATFLAG_NONAME)
            return STG_E_INVALIDFLAG;
        const auto lock = Locked();
        *status = {.pwcsName = flags == STATFLAG_NONAME ? nullptr : OleString_Dup(name),
                   .type = STGTY_LOCKBYTES,
                   .cbSize = {.QuadPart = size}};
        if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &status->mtime))
            status->mtime = {};
        return S_OK;
    }

private:
    IUnknown* FindInterface(REFIID iid) override { return FindIn(iid, {{IID_IUnknown, this}, {IID_ILockBytes, this}}); }

    BYTE* Bytes() const { return static_cast<BYTE*>(memory.Get()); }

    // False leaves the contents as they were.
    bool Resize(DWORD newSize)
    {
        if (newSize == size)
            return true;
        if (newSize == 0) {
            memory.Reset();
        } else if (!memory) {
            memory.Reset(GlobalAlloc(GMEM_FIXED, newSize));
            if (!memory)
                return false;
        } else if (!Reallocate(memory, newSize)) {
            return false;
        }
        size = newSize;
        return true;
    }

    RegKey key;
    TaskBlock<OLECHAR> name;
    GlobalBlock memory;
    DWORD maximum;
    DWORD size = 0;
    ComPtr<IUnknown> marshaler;
};

} // namespace

HRESULT WINAPI CreateLockBytesOnRegKey(HKEY root, LPCWSTR subKey, DWORD maximum, ILockBytes** lockBytes)
{
    if (!root && (!subKey || !*subKey))
        return E_INVALIDARG;
    ComPtr<RegKeyLockBytes> object{new RegKeyLockBytes{maximum}};
    if (!object)
        return E_OUTOFMEMORY;
    if (const HRESULT result = object->Open(root, subKey); FAILED(result))
        return result;
    if (!lockBytes)
        return E_POINTER;
    return object->QueryInterface(IID_ILockBytes, reinterpret_cast<void**>(lockBytes));
}
