// The storage holds the buffers and, behind them, a context for each. A buffer is taken by the thread that raises its
// share count to 1, so only the used count needs the lock.
#include <brenvik/buffer_store.h>

#include <incpriv/allocation.h>
#include <incpriv/cast.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>
#include <incpriv/trace.h>

#include <algorithm>

namespace {

constexpr BYTE kUnusedByte = 0xFF;

constexpr LibInitEntry kDependencies[] = {{Atomic_Initialise, Atomic_Uninitialise}};

struct Context {
    UINT size;
    BYTE* pvBuffer;
    LONG volatile shares; // 0 while the buffer is free
    DWORD tag;
};
ZO_PIN_LAYOUT(sizeof(Context) == 16);

void FreeStorage(void* storage) { VirtualFree(storage, 0, MEM_RELEASE); }

class BufferStore_ {
public:
    BufferStore_(UINT size, UINT count) : m_siBuffer{size}, m_cBuffers{count}, initialCount{count} {}
    ~BufferStore_() { SecureZeroMemory(&self, sizeof(self)); } // so that a stale handle is refused

    // Raises an exception for anything but a store, and gives NULL if a handler continues it.
    static BufferStore_* From(HBUFFERSTORE handle);

    bool CreateStorage();
    UINT Allocate(std::span<void*> buffers);
    bool Share(void* buffer);
    void Release(void* buffer);

    UINT BufferSize() const { return m_siBuffer; }
    UINT BufferCount() const { return m_cBuffers; }
    UINT ReservedCount() const { return reservedCount; }
    LONG UsedCount();
    LONG CountHeld() const;

private:
    bool IsConsistent(const Context& context) const;
    Context* ContextOf(void* buffer) const;
    bool Take(Context& context);
    void DropShare(Context& context);
    void AddUsed(LONG change);

    const UINT m_siBuffer;
    const UINT m_cBuffers;
    const UINT initialCount;
    LONG usedCount = 0;
    const UINT reservedCount = 0;
    BufferStore_* self = this;
    Owner<BYTE*, FreeStorage> m_storage;
    Context* m_begin = nullptr;
    Context* m_end = nullptr;
    EmbeddedCriticalSectionLock lock;
};

BufferStore_* BufferStore_::From(HBUFFERSTORE handle)
{
    auto* store = As<BufferStore_*>(handle);
    if (store && !IsBadReadPtr(store, sizeof(*store)) && store->self == store)
        return store;
    if (store)
        Trace_PrintfA("Invalid buffer store handle!\n");
    RaiseException(BUFFERSTORE_INVALID_HANDLE, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return nullptr;
}

bool BufferStore_::CreateStorage()
{
    // The product is taken in 64 bits, since 65536 buffers of 65536 bytes would wrap to 0 in 32. A
    // store with no buffers or empty ones is refused here, so ContextOf can divide by the buffer
    // size.
    const ULONGLONG buffersSize = ULONGLONG{m_cBuffers} * m_siBuffer;
    if (buffersSize == 0 || buffersSize > UINT_MAX)
        return false;
    // With 3 buffers of 32 bytes the buffers take 96 bytes and the contexts start at 96. Their 48
    // bytes round up to 64, which makes 160 in all, and bytes 144 to 159 keep the filler.
    const ULONGLONG contextsOffset = RoundUp(buffersSize, alignof(Context));
    const ULONGLONG size = contextsOffset + RoundUp(ULONGLONG{m_cBuffers} * sizeof(Context), m_siBuffer);
    if (size > UINT_MAX)
        return false;
    m_storage.Reset(
        static_cast<BYTE*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE | MEM_TOP_DOWN, PAGE_READWRITE)));
    if (!m_storage)
        return false;

    // New pages are zero, as the buffers must be.
    BYTE* storage = m_storage;
    // Comes before the contexts are built, as it runs over their place too.
    Mem_Set(storage + buffersSize, kUnusedByte, size - buffersSize);
    m_begin = m_end = reinterpret_cast<Context*>(storage + contextsOffset);
    // m_end moves on with each context, so that m_begin to m_end spans just the contexts built.
    for (UINT i = 0; i < m_cBuffers; ++i)
        new (m_end++) Context{m_siBuffer, storage + i * m_siBuffer, 0, FourCharacters("dead")};
    return true;
}

bool BufferStore_::IsConsistent(const Context& context) const
{
    return ZO_ASSERT(context.pvBuffer, "NULL != ctxt->pvBuffer") &&
           ZO_ASSERT(context.pvBuffer >= m_storage, "ctxt->pvBuffer >= m_storage") &&
           ZO_ASSERT(context.pvBuffer < As<BYTE*>(m_begin), "ctxt->pvBuffer < m_begin");
}

// Turns an address back into its context by the distance from the storage's start. With 3 buffers
// of 32 bytes, 64 gives context 2, while 70 is refused for its remainder of 6 and 96 because index
// 3 is past the last buffer.
Context* BufferStore_::ContextOf(void* buffer) const
{
    if (!ZO_ASSERT(buffer, "NULL != pv") || !ZO_ASSERT(buffer >= m_storage.Get(), "!(diff < 0)"))
        return nullptr;
    const UINT offset = As<UINT_PTR>(buffer) - As<UINT_PTR>(m_storage.Get());
    if (!ZO_ASSERT(offset % m_siBuffer == 0, "0 == (diff % m_siBuffer)") ||
        !ZO_ASSERT(offset / m_siBuffer < m_cBuffers, "index < m_cBuffers"))
        return nullptr;
    Context* context = m_begin + offset / m_siBuffer;
    return IsConsistent(*context) ? context : nullptr;
}

// Called after the share count has changed, and under a lock that does not cover the shares, so
// the used count may trail them for a moment. A count out of range is traced but kept.
void BufferStore_::AddUsed(LONG change)
{
    const LockScope scope{&lock};
    usedCount += change;
    if (change > 0 ? usedCount > static_cast<LONG>(m_cBuffers) : usedCount < 0)
        Trace_PrintfA("%d used buffers!\n", usedCount);
}

// Whichever thread brings the shares to 0 lowers the used count, and that need not be the owner.
// Say Take raises 1 to 2 and the owner then releases to 1: the drop in Take reaches 0 and does the
// accounting.
void BufferStore_::DropShare(Context& context)
{
    if (Atomic_PreDecrement(&context.shares) == 0)
        AddUsed(-1);
}

bool BufferStore_::Take(Context& context)
{
    if (!IsConsistent(context))
        return false;
    // The raise itself decides the race: of two threads at a free buffer one sees 1 and takes it,
    // the other sees 2 and gives its share back.
    const LONG usage = Atomic_PreIncrement(&context.shares);
    ZO_ASSERT(usage > 0, "usage > 0");
    if (usage == 1)
        AddUsed(1);
    else if (usage > 1)
        DropShare(context);
    return usage == 1;
}

// Walks from the first context on every call and does not wait, so it may take fewer than asked.
// With the middle one of 3 buffers in use, a request for 3 returns 2 and leaves buffers[2] as it
// was.
UINT BufferStore_::Allocate(std::span<void*> buffers)
{
    UINT taken = 0;
    for (Context* context = m_begin; context != m_end && taken < buffers.size(); ++context) {
        if (Take(*context))
            buffers[taken++] = context->pvBuffer;
    }
    return taken;
}

bool BufferStore_::Share(void* buffer)
{
    Context* context = ContextOf(buffer);
    if (!context)
        return false;
    if (Atomic_PreIncrement(&context->shares) > 1)
        return true;

    // A plain decrement, not DropShare: this raise from 0 was never added to the used count.
    Atomic_Decrement(&context->shares);
    Trace_ThreadPrintfA("BufferStore_::Share_(%08x) failed: not already shared\n", buffer);
    RaiseException(BUFFERSTORE_NOT_IN_USE, 0, 0, nullptr);
    return false;
}

void BufferStore_::Release(void* buffer)
{
    if (Context* context = ContextOf(buffer))
        DropShare(*context);
}

LONG BufferStore_::UsedCount()
{
    const LockScope scope{&lock};
    return usedCount;
}

// Counts from the contexts without the lock, so it can differ from usedCount while other threads
// take or drop shares.
LONG BufferStore_::CountHeld() const
{
    return std::count_if(m_begin, m_end, [](const Context& context) { return context.shares > 0; });
}

// Gives the value back even when there is no place for it, so that callers can pass NULL for what
// they do not want.
template <class T>
T Give(T* place, T value)
{
    if (place)
        *place = value;
    return value;
}

} // namespace

// Dependencies that fail give NULL and no exception; storage that fails gives the exception after
// the store and the dependencies have been undone.
HBUFFERSTORE WINAPI BufferStore_Create(UINT bufferSize, UINT bufferCount)
{
    if (LibInitTable_Run(kDependencies) < 0)
        return nullptr;
    std::unique_ptr<BufferStore_> store{new BufferStore_{bufferSize, bufferCount}};
    if (store && store->CreateStorage())
        return As<HBUFFERSTORE>(store.release());

    LibInitTable_Undo(kDependencies);
    if (store) {
        store.reset(); // a handler need not come back
        RaiseException(BUFFERSTORE_NO_STORAGE, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    }
    return nullptr;
}

// Balances the LibInitTable_Run of the Create that made the store; a refused handle leaves the
// dependencies as they are.
void WINAPI BufferStore_Destroy(HBUFFERSTORE handle)
{
    const std::unique_ptr<BufferStore_> store{BufferStore_::From(handle)};
    if (ZO_ASSERT(store, "NULL != bs"))
        LibInitTable_Undo(kDependencies);
}

UINT WINAPI BufferStore_Allocate(HBUFFERSTORE handle, void** buffers, UINT count)
{
    BufferStore_* store = BufferStore_::From(handle);
    return store ? store->Allocate({buffers, count}) : 0;
}

// Stops at the first buffer that cannot be shared and keeps the shares taken before it. If the
// second of three addresses is refused, it returns 1 and only shared[0] is written.
UINT WINAPI BufferStore_Share(HBUFFERSTORE handle, void* const* buffers, void** shared, UINT count)
{
    BufferStore_* store = BufferStore_::From(handle);
    UINT done = 0;
    for (; store && done < count && store->Share(buffers[done]); ++done)
        shared[done] = buffers[done];
    return done;
}

void WINAPI BufferStore_Release(HBUFFERSTORE handle, void** buffers, UINT count)
{
    BufferStore_* store = BufferStore_::From(handle);
    if (!store)
        return;
    for (void* buffer : std::span{buffers, count})
        store->Release(buffer);
    // Every pointer is overwritten, also one that ContextOf refused; each entry becomes
    // 0xFFFFFFFF, not NULL.
    Mem_Set(buffers, kUnusedByte, count * sizeof(*buffers));
}

UINT WINAPI BufferStore_GetBufferSize(HBUFFERSTORE handle)
{
    const BufferStore_* store = BufferStore_::From(handle);
    return store ? store->BufferSize() : 0;
}

UINT WINAPI BufferStore_GetBufferCount(HBUFFERSTORE handle)
{
    const BufferStore_* store = BufferStore_::From(handle);
    return store ? store->BufferCount() : 0;
}

LONG WINAPI BufferStore_GetUsedCount(HBUFFERSTORE handle)
{
    BufferStore_* store = BufferStore_::From(handle);
    return store ? store->UsedCount() : 0;
}

UINT WINAPI BufferStore_GetReservedCount(HBUFFERSTORE handle)
{
    const BufferStore_* store = BufferStore_::From(handle);
    return store ? store->ReservedCount() : 0;
}

UINT WINAPI BufferStore_GetInfo(HBUFFERSTORE handle, UINT* bufferSize, UINT* bufferCount, LONG* used, UINT* reserved)
{
    BufferStore_* store = BufferStore_::From(handle);
    if (!store)
        return 0;
    Give(bufferSize, store->BufferSize());
    Give(bufferCount, store->BufferCount());
    Give(used, store->UsedCount());
    return Give(reserved, store->ReservedCount());
}

LONG WINAPI BufferStore_CountInUse(HBUFFERSTORE handle, LONG* used, LONG* inUse)
{
    BufferStore_* store = BufferStore_::From(handle);
    if (!store)
        return 0;
    Give(inUse, store->CountHeld());
    return Give(used, store->UsedCount());
}
