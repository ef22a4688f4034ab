/*
 * Implements the shared helpers: a stream in memory, functions that read a string and free it, a
 * leak check and allocations that fail on demand. FailingComAllocation replaces imports of Dostal
 * with Failing<...>::Call, which counts successesLeft down. That counter is one global, so only
 * one such object should be alive at a time. CheckNoLeaks compares the number of busy process heap
 * blocks around a second run of the work.
 */
#include "fixtures.h"

#include <dostal/bstr.h>

namespace {

int successesLeft;

template <auto kAllocate>
struct Failing;

template <class Result, class... Arguments, Result(WINAPI* kAllocate)(Arguments...)>
struct Failing<kAllocate> {
    static Result WINAPI Call(Arguments... arguments)
    {
        // Exactly one call fails, the one that finds 0. Starting from 1, the first call passes (1
        // to 0), the second fails (0 to -1), and later ones pass because the counter is negative.
        return successesLeft-- == 0 ? nullptr : kAllocate(arguments...);
    }
};

int ProcessHeapBlocks()
{
    int count = 0;
    // Keeps other threads from changing the heap during the walk. The zeroed entry makes HeapWalk
    // start at the beginning.
    HeapLock(GetProcessHeap());
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(GetProcessHeap(), &entry);)
        count += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    HeapUnlock(GetProcessHeap());
    return count;
}

} // namespace

HMODULE DostalModule()
{
    BSTR_Cmp(nullptr, nullptr); // makes the program import the library
    return GetModuleHandleA(kDostal);
}

ComPtr<IClassFactory> FactoryOf(REFCLSID clsid)
{
    ComPtr<IClassFactory> factory;
    REQUIRE(DOSTAL_ENTRY(DllGetClassObject)(clsid, IID_IClassFactory, factory.PutVoid()) == S_OK);
    return factory;
}

OfferedClass::OfferedClass(REFCLSID clsid, IUnknown* factory)
{
    REQUIRE(CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie) == S_OK);
}

HRESULT WINAPI TestStream::Read(void* buffer, ULONG size, ULONG* read)
{
    size = std::min<size_t>(size, bytes.size() - position);
    std::copy_n(bytes.begin() + position, size, static_cast<BYTE*>(buffer));
    position += size;
    if (read)
        *read = size;
    return S_OK;
}

HRESULT WINAPI TestStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    // A cut write still returns S_OK: with limit 3 and position 0, four bytes become three, and
    // only the count tells.
    size = std::min<size_t>(size, limit - position);
    // Grows the buffer but does not shrink it, so overwriting the middle keeps what follows.
    bytes.resize(std::max<size_t>(bytes.size(), position + size));
    std::copy_n(static_cast<const BYTE*>(buffer), size, bytes.begin() + position);
    position += size;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT WINAPI TestStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* result)
{
    if (!seeks || origin == STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    // Where size_t has 32 bits, moving back works by wrapping: from 10, a move of -4 adds
    // 0xFFFFFFFC and gives 6.
    position = (origin == STREAM_SEEK_CUR ? position : 0) + move.LowPart;
    if (result)
        result->QuadPart = position;
    return S_OK;
}

std::wstring TakeBstr(BSTR string)
{
    const OwnedBstr owned{string};
    // Uses the stored length, so text after an embedded null character is kept.
    return string ? std::wstring{string, SysStringLen(string)} : L"<null>";
}

std::wstring TakeOleString(LPOLESTR string)
{
    const TaskBlock<OLECHAR> owned{string};
    return string ? string : L"<null>";
}

std::wstring TakeErrorDescription()
{
    ComPtr<IErrorInfo> error;
    BSTR description = nullptr;
    // GetErrorInfo also clears the thread's error object. Without one it returns S_FALSE, and the
    // result is "<null>".
    if (GetErrorInfo(0, error.Put()) == S_OK)
        error->GetDescription(&description);
    return TakeBstr(description);
}

void CheckNoLeaks(const std::function<void()>& work)
{
    // Freed BSTRs must go back to the heap.
    As<void(WINAPI*)()>(GetProcAddress(GetModuleHandleA("oleaut32.dll"), "SetOaNoCache"))();
    // The first run lets one-time allocations happen before counting. The error object is dropped
    // after both runs, or it would count as a block left behind.
    work();
    SetErrorInfo(0, nullptr);
    const int before = ProcessHeapBlocks();
    work();
    SetErrorInfo(0, nullptr);
    CHECK(ProcessHeapBlocks() <= before);
}

#define FAILING(function)                                                                                              \
    {                                                                                                                  \
        kDostal, #function, Failing<function>::Call                                                                    \
    }

FailingComAllocation::FailingComAllocation(int successes)
    : patches{FAILING(GlobalAlloc),          FAILING(GlobalReAlloc),  FAILING(CoTaskMemAlloc),
              FAILING(CoTaskMemRealloc),     FAILING(SysAllocString), FAILING(SysAllocStringLen),
              FAILING(SysAllocStringByteLen)}
{
    // Negative from the failed call on, which is what Struck looks for.
    successesLeft = successes;
}

bool FailingComAllocation::Struck() const { return successesLeft < 0; }

VARIANT ArrayOf(VARTYPE type, std::span<ComingBack> objects)
{
    SAFEARRAY* array = SafeArrayCreateVector(type, 0, objects.size());
    // For interface arrays the pointer itself is passed, not its address, and the array adds its
    // own reference.
    for (LONG i = 0; i < static_cast<LONG>(objects.size()); ++i)
        REQUIRE(SafeArrayPutElement(array, &i, static_cast<IUnknown*>(&objects[i])) == S_OK);
    VARIANT variant{};
    variant.vt = VT_ARRAY | type;
    variant.parray = array;
    return variant;
}

int CountSame(VARIANT& variant, std::span<ComingBack> objects)
{
    int same = 0;
    LONG upper = -1;
    if (variant.vt & VT_ARRAY && SUCCEEDED(SafeArrayGetUBound(variant.parray, 1, &upper))) {
        for (LONG i = 0; i <= upper && i < static_cast<LONG>(objects.size()); ++i) {
            IUnknown* element = nullptr;
            // Hands out a new reference, which has to be released after the comparison.
            SafeArrayGetElement(variant.parray, &i, &element);
            same += element == &objects[i];
            if (element)
                element->Release();
        }
    }
    VariantClear(&variant);
    return same;
}
