#include "wide_text.h"

#include <dostal/ole_string.h>
#include <incpriv/com_ptr.h>

namespace {

template <class Char>
LPOLESTR Create(const Char* text, int length)
{
    if (!text)
        return nullptr;
    const UINT count = LengthOf(text, length);
    if (count > kMaxStringLength)
        return nullptr;
    const auto string = static_cast<LPOLESTR>(CoTaskMemAlloc((count + 1) * sizeof(OLECHAR)));
    if (string)
        StoreWide(string, text, count);
    return string;
}

// The text may lie in the old string, so that goes last.
template <class Char>
LPOLESTR Recreate(LPOLESTR old, const Char* text, int length)
{
    const LPOLESTR string = Create(text, length);
    if (string || !text)
        CoTaskMemFree(old);
    return string;
}

HRESULT GetTaskAllocator(ComPtr<IMalloc>& allocator, LPCSTR caller)
{
    const HRESULT result = CoGetMalloc(MEMCTX_TASK, allocator.Put());
    if (FAILED(result))
        Trace_PrintfA("%s: failed to get COM task allocator!\n", caller);
    return result;
}

} // namespace

LPOLESTR WINAPI OleString_CreateA(LPCSTR text, int length) { return Create(text, length); }
LPOLESTR WINAPI OleString_CreateW(LPCOLESTR text, int length) { return Create(text, length); }
LPOLESTR WINAPI OleString_Dup(LPCOLESTR text) { return Create(text, -1); }

LPOLESTR WINAPI OleString_RecreateA(LPOLESTR string, LPCSTR text, int length) { return Recreate(string, text, length); }
LPOLESTR WINAPI OleString_RecreateW(LPOLESTR string, LPCOLESTR text, int length)
{
    return Recreate(string, text, length);
}

LPOLESTR WINAPI OleString_FromResourceA(HINSTANCE module, UINT id)
{
    return FromResource(module, id, OleString_CreateA);
}
LPOLESTR WINAPI OleString_FromResourceW(HINSTANCE module, UINT id)
{
    return FromResource(module, id, OleString_CreateW);
}

void WINAPI OleString_Destroy(LPOLESTR* string)
{
    if (!ZO_ASSERT(string, "&rstr"))
        return;
    const LPOLESTR block = std::exchange(*string, nullptr);
    if (block && CoTaskMemDidAlloc(block) == 0) {
        Trace_PrintfW(L"OleStringDestroy: failed to recognise string (00000000)!\n");
        ZO_FAIL("0");
        return;
    }
    CoTaskMemFree(block);
}

int WINAPI CoTaskMemDidAlloc(void* block)
{
    ComPtr<IMalloc> allocator;
    return SUCCEEDED(GetTaskAllocator(allocator, __func__)) ? allocator->DidAlloc(block) : -1;
}

ULONG WINAPI CoTaskMemGetSize(void* block)
{
    ComPtr<IMalloc> allocator;
    return SUCCEEDED(GetTaskAllocator(allocator, __func__)) ? allocator->GetSize(block) : 0;
}

HRESULT WINAPI CoTaskMemHeapMinimise()
{
    ComPtr<IMalloc> allocator;
    const HRESULT result = GetTaskAllocator(allocator, __func__);
    if (SUCCEEDED(result))
        allocator->HeapMinimize();
    return result;
}
