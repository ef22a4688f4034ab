// The proxies and stubs of the GUID family. GUIDs travel by value, and so does a clone of an enumerator whose object is
// also a sequence: the client gets a copy of its own, whose calls are then local.
#include "sequence_proxy.h"

#include <com/server/class_table.h>

namespace {

// Supplies the sequence templates with what they need for GUIDs: CreateGuidProxyStub makes a
// SequenceProxy or a SequenceStub from it, while the enumerator has classes of its own below. The
// proxy answers both identifiers in kProxied with the same face, so the methods of ICollGUID must
// be the first slots of ISeqGUID.
struct GuidFamily {
    using Element = GUID;
    using Enumerator = IZoEnumGUID;
    using Sequence = ISeqGUID;
    static constexpr REFIID kEnumeratorIid = IID_IZoEnumGUID;
    static constexpr REFIID kSequenceIid = IID_ISeqGUID;
    static constexpr const IID* kProxied[] = {&IID_ICollGUID, &IID_ISeqGUID};
};

// The proxy keeps a span over this array, not a copy, so the array needs static storage.
constexpr const IID* kEnumeratorProxied[] = {&IID_IZoEnumGUID};

// A clone that comes by value gives its count and its position before the GUIDs.
constexpr ULONG kPositionOffset = sizeof(ULONG);
// The count lies at 0, the position at 4 and the GUIDs from 8 on, so a clone of two GUIDs takes 8
// + 2 * 16 = 40 bytes of results.
constexpr ULONG kByValueHeaderSize = kPositionOffset + sizeof(ULONG);

// The client's own copy of a clone that came by value.
HRESULT MakeLocalCopy(const BYTE* guids, ULONG count, ULONG position, IZoEnumGUID** result)
{
    ComPtr<ISeqGUID> copy;
    HRESULT status = CoCreateInstance(CLSID_EnumGUID, nullptr, CLSCTX_INPROC_SERVER, IID_ISeqGUID, copy.PutVoid());
    if (SUCCEEDED(status))
        status = copy->InsertAt(0, reinterpret_cast<const GUID*>(guids), count);
    if (FAILED(status))
        return status;
    // The position refers to the GUIDs, so it is set after they are in. The copy then goes on from
    // where the server's enumerator stood.
    copy->SetPosition(static_cast<long>(position));
    // The caller gets a reference of its own here, as the one in copy is released on return.
    return copy->QueryInterface(IID_IZoEnumGUID, reinterpret_cast<void**>(result));
}

class EnumGuidProxy final : public InterfaceProxy<IZoEnumGUID> {
public:
    EnumGuidProxy(IUnknown* outer, LONG* liveObjects)
        : InterfaceProxy{outer, liveObjects, IID_IZoEnumGUID, kEnumeratorProxied}
    {}

    HRESULT WINAPI Next(ULONG count, GUID* elements, ULONG* fetched) override
    {
        if (!elements)
            return E_POINTER;
        // Without fetched, the caller learns only from the result whether an element came, which
        // is enough for one. A count of 0 needs fetched as well.
        if (count != 1 && !fetched)
            return E_INVALIDARG;
        if (fetched)
            *fetched = 0;
        return Call(
            kNext, sizeof(count),
            [&](BYTE* arguments) {
                Store(arguments, count);
                return S_OK;
            },
            [&](const Reply& reply) {
                if (FAILED(reply.result))
                    return reply.result;
                ULONG supplied;
                // The number supplied is held against the caller's array and against the bytes
                // that came. For a count of 2, a reply that says 3 fails the first test, and one
                // that says 2 but brings only 4 + 16 bytes fails the last.
                if (!reply.Read(0, supplied) || supplied > count ||
                    !Holds(reply.results.size(), sizeof(supplied), supplied, kGuidSize))
                    return RPC_E_CLIENT_CANTUNMARSHAL_DATA;
                Rt_memcpy(elements, reply.results.data() + sizeof(supplied), supplied * kGuidSize);
                if (fetched)
                    *fetched = supplied;
                // The server's own success code is passed on, so S_FALSE for a short batch reaches
                // the caller.
                return reply.result;
            });
    }

    HRESULT WINAPI Skip(ULONG count) override { return CallWith(kSkip, count); }
    HRESULT WINAPI Reset() override { return CallPlain(kReset); }

    HRESULT WINAPI Clone(IZoEnumGUID** clone) override
    {
        if (!clone)
            return E_POINTER;
        *clone = nullptr;
        // This asks for the elements by value, but the stub may still answer with a marshalled
        // object. TakeClone therefore goes by the mode of the reply, not by that of the request.
        return Call(
            kClone, 0, [](BYTE*) { return S_OK; }, [&](const Reply& reply) { return TakeClone(reply, clone); },
            kModeByValue);
    }

private:
    static HRESULT TakeClone(const Reply& reply, IZoEnumGUID** clone)
    {
        if (reply.mode != kModeInterface && reply.mode != kModeByValue)
            return RPC_E_SERVER_CANTUNMARSHAL_DATA;
        if (FAILED(reply.result))
            return reply.result;
        if (reply.mode == kModeInterface) {
            FixedBufferStream stream{const_cast<BYTE*>(reply.results.data()), reply.results.size()};
            const HRESULT result = CoUnmarshalInterface(&stream, IID_IZoEnumGUID, reinterpret_cast<void**>(clone));
            // All failures to unmarshal become one code, which tells them from a failure of the
            // server's Clone, returned above.
            return FAILED(result) ? RPC_E_CLIENT_CANTUNMARSHAL_DATA : result;
        }
        ULONG count, position;
        // Holds computes in 64 bits. A count of 0x10000000 would make 0 bytes of GUIDs in 32 bits
        // and pass, but here it makes 4 GB and is refused.
        if (!reply.Read(0, count) || !reply.Read(kPositionOffset, position) ||
            !Holds(reply.results.size(), kByValueHeaderSize, count, kGuidSize))
            return RPC_E_CLIENT_CANTUNMARSHAL_DATA;
        return MakeLocalCopy(reply.results.data() + kByValueHeaderSize, count, position, clone);
    }
};

class EnumGuidStub final : public InterfaceStub<IZoEnumGUID> {
public:
    explicit EnumGuidStub(LONG* liveObjects) : InterfaceStub{liveObjects, IID_IZoEnumGUID} {}

private:
    HRESULT Dispatch(IZoEnumGUID* server, ULONG method, const Request& request, RPCOLEMESSAGE& message,
                     IRpcChannelBuffer& channel) override
    {
        switch (method) {
        case kNext: return HandleNext(server, request, message, channel);
        case kSkip: return AnswerCallWith(request, message, channel, [&](ULONG count) { return server->Skip(count); });
        case kReset: return AnswerCall(message, channel, [&] { return server->Reset(); });
        case kClone: return HandleClone(server, request.mode, message, channel);
        default: return E_UNEXPECTED;
        }
    }

    HRESULT HandleNext(IZoEnumGUID* server, const Request& request, RPCOLEMESSAGE& message, IRpcChannelBuffer& channel)
    {
        ULONG count;
        if (!request.Read(0, count))
            return RPC_E_SERVER_CANTUNMARSHAL_DATA;
        // The bytes of the GUIDs must fit in 32 bits: 0x0FFFFFFF GUIDs still pass, one more does
        // not. This comes before the multiplications below, which are done in 32 bits.
        if (!Holds(MAXDWORD, 0, count, kGuidSize))
            return E_OUTOFMEMORY;
        // The GUIDs go into a block first because the size of the reply depends on how many the
        // server supplies. A count of 0 still asks for 16 bytes, so a null block can only mean
        // that memory ran out.
        const TaskBlock<GUID> block{static_cast<GUID*>(CoTaskMemAlloc(std::max<ULONG>(count, 1) * kGuidSize))};
        if (!block)
            return E_OUTOFMEMORY;
        ULONG fetched = 0;
        const HRESULT result = server->Next(count, block, &fetched);
        // A server that reports more than it was asked for must not make the copy below run past
        // the block. After a failure the reply carries just the number 0.
        fetched = SUCCEEDED(result) ? std::min(fetched, count) : 0;
        return Answer(message, channel, sizeof(fetched) + fetched * kGuidSize, [&](BYTE* results) {
            Store(results, fetched);
            Rt_memcpy(results + sizeof(fetched), block.Get(), fetched * kGuidSize);
            return result;
        });
    }

    HRESULT HandleClone(IZoEnumGUID* server, BYTE mode, RPCOLEMESSAGE& message, IRpcChannelBuffer& channel)
    {
        if (mode == kModeInterface)
            return SendClone(server, message, channel);
        if (mode != kModeByValue)
            return E_UNEXPECTED;
        ComPtr<ISeqGUID> sequence;
        // An object that is no sequence has no count or position to send, so its clone goes as an
        // object, and the mode of the reply says so.
        if (FAILED(sequence.Query(server, IID_ISeqGUID)))
            return SendClone(server, message, channel);

        long count = 0, position = 0;
        if (const HRESULT result = sequence->Count(&count); FAILED(result))
            return result;
        if (const HRESULT result = sequence->GetPosition(&position); FAILED(result))
            return result;
        // The sign is tested first, since a negative count would turn into a huge ULONG in Holds.
        if (count < 0 || !Holds(MAXDWORD, kByValueHeaderSize, count, kGuidSize))
            return E_OUTOFMEMORY;
        const ULONG room = count;
        return Answer(
            message, channel, kByValueHeaderSize + room * kGuidSize,
            [&](BYTE* results) {
                ULONG fetched = 0;
                // The GUIDs are read through the server's own enumerator, which moves its
                // position. With three GUIDs and position 1, Reset and Next take all three from
                // the start, and SetPosition then puts back the 1 read earlier, even when Next has
                // failed.
                server->Reset();
                HRESULT result = server->Next(room, reinterpret_cast<GUID*>(results + kByValueHeaderSize), &fetched);
                sequence->SetPosition(position);
                Store(results, SUCCEEDED(result) ? std::min(fetched, room) : 0UL);
                Store(results + kPositionOffset, position);
                return result;
            },
            kModeByValue);
    }

    // The clone travels as marshalled data, in the first reply that has room for the most it can take.
    HRESULT SendClone(IZoEnumGUID* server, RPCOLEMESSAGE& message, IRpcChannelBuffer& channel)
    {
        constexpr ULONG kFirstArea = 32, kLastArea = 65536;

        DWORD destination;
        void* destinationContext;
        if (const HRESULT result = channel.GetDestCtx(&destination, &destinationContext); FAILED(result))
            return result;
        ComPtr<IZoEnumGUID> clone;
        HRESULT result = server->Clone(clone.Put());
        if (SUCCEEDED(result) && !clone)
            result = E_UNEXPECTED;
        // A failed Clone is an answer of the server and travels in a reply, unlike the failure of
        // GetDestCtx, which goes to the channel.
        if (FAILED(result))
            return AnswerResult(message, channel, result);

        ULONG most = 0;
        CoGetMarshalSizeMax(&most, IID_IZoEnumGUID, clone, destination, destinationContext, MSHLFLAGS_NORMAL);
        ULONG area = kFirstArea;
        // Doubles from 32 until the estimate fits, so 100 bytes get an area of 128. With no
        // estimate, most stays 0 and the first try has 32.
        while (area < most && area < kLastArea)
            area *= 2;
        for (;; area *= 2) {
            HRESULT marshalled = E_UNEXPECTED;
            const HRESULT answered = Answer(message, channel, area, [&](BYTE* results) {
                FixedBufferStream stream{results, area, FixedBufferStream::Overflow::Refused};
                marshalled = CoMarshalInterface(&stream, IID_IZoEnumGUID, clone, destination, destinationContext,
                                                MSHLFLAGS_NORMAL);
                return FAILED(marshalled) ? marshalled : result;
            });
            // Only a storage error from marshalling, with a larger area still allowed, leads to
            // another round. Success, other errors and a reply buffer that could not be had all
            // end here, and the last failure then stands in the reply as the server's result.
            if (FAILED(answered) || HRESULT_FACILITY(marshalled) != FACILITY_STORAGE || area >= kLastArea)
                return answered;
            // Answer gets a new buffer for the same message in the next round, so this one has to
            // be given back first.
            channel.FreeBuffer(&message);
        }
    }
};

} // namespace

template <>
HRESULT WINAPI SequenceProxy<GuidFamily>::Add(const GUID* items, ULONG count)
{
    if (count && !items)
        return E_INVALIDARG;
    // The request header is taken off the limit because Call adds it to the size in 32 bits.
    if (!Holds(MAXDWORD - kRequestHeaderSize, sizeof(count), count, kGuidSize))
        return E_OUTOFMEMORY;
    return Call(
        kAdd, sizeof(count) + count * kGuidSize,
        [&](BYTE* arguments) {
            Store(arguments, count);
            Rt_memcpy(arguments + sizeof(count), items, count * kGuidSize);
            return S_OK;
        },
        [](const Reply& reply) { return reply.result; });
}

template <>
HRESULT SequenceStub<GuidFamily>::HandleAdd(ISeqGUID* server, const Request& request, RPCOLEMESSAGE& message,
                                            IRpcChannelBuffer& channel)
{
    ULONG count;
    if (!request.Read(0, count) || !Holds(request.arguments.size(), sizeof(count), count, kGuidSize))
        return RPC_E_SERVER_CANTUNMARSHAL_DATA;
    // The GUIDs lie in the request, which the reply may take the place of.
    const HRESULT result = server->Add(reinterpret_cast<const GUID*>(request.arguments.data() + sizeof(count)), count);
    // Unlike in AnswerCall, the server is called before the reply buffer is requested, so Add may
    // have taken effect although no reply can be sent.
    return AnswerResult(message, channel, result);
}

HRESULT CreateGuidProxyStub(const CLSID* clsid, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result)
{
    // A proxy lives aggregated into the proxy manager, which asks for its inner unknown alone.
    if (const HRESULT status = CheckAggregation(outer, iid, result); FAILED(status))
        return status;
    // The class identifier is that of the interface to be proxied; anything but the enumerator's
    // is treated as a sequence.
    const bool enumerator = *clsid == IID_IZoEnumGUID;
    if (outer) {
        if (enumerator)
            return HandOut(new EnumGuidProxy{outer, liveObjects}, iid, result);
        // The proxy keeps a reference to *clsid for its messages, so the identifier must outlive
        // the proxy.
        return HandOut(new SequenceProxy<GuidFamily>{outer, liveObjects, *clsid}, iid, result);
    }
    if (enumerator)
        return HandOut(new EnumGuidStub{liveObjects}, iid, result);
    return HandOut(new SequenceStub<GuidFamily>{liveObjects}, iid, result);
}
