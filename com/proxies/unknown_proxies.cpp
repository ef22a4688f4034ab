// The proxy and the stub of the sequences of objects. Add sends each object as standard marshalled data, and the reply
// tells an object that the server could not unmarshal from a failure of the collection itself.
#include "sequence_proxy.h"

#include <com/server/class_table.h>
#include <dostal/lock_bytes.h>

namespace {

struct UnknownFamily {
    using Element = IUnknown*;
    using Enumerator = IEnumUnknown;
    using Sequence = ISeqUnknown;
    static constexpr REFIID kEnumeratorIid = IID_IEnumUnknown;
    static constexpr REFIID kSequenceIid = IID_ISeqUnknown;
    static constexpr const IID* kProxied[] = {&IID_ICollUnknown, &IID_ISeqUnknown};
};

// The outcome of unmarshalling, which the reply carries after the server's result.
constexpr ULONG kOutcomeSize = sizeof(HRESULT);

// The count and the marshalled objects, one after the other, in a stream of task memory.
class MarshalledItems {
public:
    HRESULT Marshal(IUnknown* const* items, ULONG count, DWORD destination, void* destinationContext)
    {
        // The size is only known at the end, so the memory grows with what is written.
        if (const HRESULT result = CreateStreamOnMemory(nullptr, 0, ZOCLBOMF_MALLOC, nullptr, stream.Put());
            FAILED(result))
            return result;
        ULONG written = 0;
        if (const HRESULT result = stream->Write(&count, sizeof(count), &written); FAILED(result))
            return result;
        for (; marshalled < count; ++marshalled) {
            if (const HRESULT result = CoMarshalInterface(stream, IID_IUnknown, items[marshalled], destination,
                                                          destinationContext, MSHLFLAGS_NORMAL);
                FAILED(result))
                return result;
        }
        ULARGE_INTEGER end;
        if (const HRESULT result = stream->Seek({}, STREAM_SEEK_CUR, &end); FAILED(result))
            return result;
        if (end.HighPart)
            return STG_E_MEDIUMFULL;
        size = end.LowPart;
        return S_OK;
    }

    ULONG Size() const { return size; }

    HRESULT CopyTo(BYTE* buffer)
    {
        ULONG read = 0;
        HRESULT result = stream->Seek({}, STREAM_SEEK_SET, nullptr);
        if (SUCCEEDED(result))
            result = stream->Read(buffer, size, &read);
        return FAILED(result) ? result : read == size ? S_OK : STG_E_UNKNOWN;
    }

    // Gives back the references that the data of objects never delivered holds.
    void Release()
    {
        if (!stream || !marshalled)
            return;
        if (FAILED(stream->Seek({.QuadPart = sizeof(ULONG)}, STREAM_SEEK_SET, nullptr)))
            return;
        while (marshalled--)
            CoReleaseMarshalData(stream);
    }

private:
    ComPtr<IStream> stream;
    ULONG marshalled = 0;
    ULONG size = 0;
};

// Fills a slot for every object, with NULL where one cannot be unmarshalled. The result is the first failure.
HRESULT UnmarshalObjects(IStream* stream, std::span<IUnknown*> objects)
{
    HRESULT outcome = S_OK;
    for (IUnknown*& object : objects) {
        const HRESULT result = CoUnmarshalInterface(stream, IID_IUnknown, reinterpret_cast<void**>(&object));
        if (FAILED(result)) {
            object = nullptr;
            if (SUCCEEDED(outcome))
                outcome = result;
        }
    }
    return outcome;
}

// Data beyond the objects that were asked for would hold their references for ever. True when there was any.
bool ReleaseLeftOver(IStream* stream, ULONGLONG end)
{
    ULARGE_INTEGER position{};
    stream->Seek({}, STREAM_SEEK_CUR, &position);
    if (position.QuadPart >= end)
        return false;
    while (SUCCEEDED(CoReleaseMarshalData(stream)) && stream->Seek({}, STREAM_SEEK_CUR, &position) == S_OK &&
           position.QuadPart < end) {
    }
    return true;
}

} // namespace

template <>
HRESULT WINAPI SequenceProxy<UnknownFamily>::Add(IUnknown* const* items, ULONG count)
{
    if (count && !items)
        return E_INVALIDARG;
    const ComPtr<IRpcChannelBuffer> channel = Channel();
    if (!channel)
        return RPC_E_DISCONNECTED;
    DWORD destination;
    void* destinationContext;
    if (const HRESULT result = channel->GetDestCtx(&destination, &destinationContext); FAILED(result))
        return result;

    MarshalledItems marshalled;
    bool replied = false;
    HRESULT result = marshalled.Marshal(items, count, destination, destinationContext);
    if (SUCCEEDED(result) && marshalled.Size() > MAXDWORD - kRequestHeaderSize)
        result = STG_E_MEDIUMFULL;
    if (SUCCEEDED(result)) {
        result = Call(
            kAdd, marshalled.Size(), [&](BYTE* arguments) { return marshalled.CopyTo(arguments); },
            [&](const Reply& reply) {
                ULONG outcome;
                if (FAILED(reply.result))
                    return reply.result;
                if (!reply.Read(0, outcome))
                    return RPC_E_CLIENT_CANTUNMARSHAL_DATA;
                return FAILED(outcome) ? static_cast<HRESULT>(outcome) : reply.result;
            },
            kModeInterface, &replied);
    }
    // Once a reply has come, the stub has taken the data over, whatever it says.
    if (!replied)
        marshalled.Release();
    return result;
}

template <>
HRESULT SequenceStub<UnknownFamily>::HandleAdd(ISeqUnknown* server, const Request& request, RPCOLEMESSAGE& message,
                                               IRpcChannelBuffer& channel)
{
    // Every object takes some bytes of data, so a count beyond the bytes is a lie.
    ULONG count;
    if (!request.Read(0, count) || count > request.arguments.size() - sizeof(count))
        return RPC_E_SERVER_CANTUNMARSHAL_DATA;
    const ULONG dataSize = request.arguments.size() - sizeof(count);
    if (!Holds(MAXDWORD, 0, count, sizeof(IUnknown*)))
        return E_OUTOFMEMORY;
    const TaskBlock<IUnknown*> objects{
        static_cast<IUnknown**>(CoTaskMemAlloc(std::max<ULONG>(count, 1) * sizeof(IUnknown*)))};
    if (!objects)
        return E_OUTOFMEMORY;

    FixedBufferStream stream{const_cast<BYTE*>(request.arguments.data()) + sizeof(count), dataSize};
    HRESULT outcome = UnmarshalObjects(&stream, {objects.Get(), count});
    if (ReleaseLeftOver(&stream, dataSize) && SUCCEEDED(outcome))
        outcome = RPC_E_SERVER_CANTUNMARSHAL_DATA;

    const HRESULT result = Answer(message, channel, kOutcomeSize, [&](BYTE* results) {
        Store(results, outcome);
        return FAILED(outcome) ? S_OK : server->Add(objects, count);
    });
    for (ULONG i = 0; i < count; ++i) {
        if (IUnknown* object = objects.Get()[i])
            object->Release();
    }
    return result;
}

HRESULT CreateUnknownProxyStub(const CLSID* clsid, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result)
{
    // A proxy lives aggregated into the proxy manager, which asks for its inner unknown alone.
    if (const HRESULT status = CheckAggregation(outer, iid, result); FAILED(status))
        return status;
    if (outer)
        return HandOut(new SequenceProxy<UnknownFamily>{outer, liveObjects, *clsid}, iid, result);
    return HandOut(new SequenceStub<UnknownFamily>{liveObjects}, iid, result);
}
