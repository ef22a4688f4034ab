// The proxy and the stub of a sequence, for either family. The family gives the element's interfaces and Add.
#pragma once

#include "interface_proxy.h"

// Turns calls on a collection or sequence into requests that SequenceStub answers. Calls with at
// most one number go through the helpers of InterfaceProxy, and Add is specialised for each family
// because its arguments differ in form.
template <class Family>
class SequenceProxy final : public InterfaceProxy<typename Family::Sequence> {
public:
    using Element = typename Family::Element;
    using Enumerator = typename Family::Enumerator;

    // messageIid is kept by reference and names the interface to the channel, while kProxied
    // decides which identifiers the proxy answers.
    SequenceProxy(IUnknown* outer, LONG* liveObjects, REFIID messageIid)
        : SequenceProxy::InterfaceProxy{outer, liveObjects, messageIid, Family::kProxied}
    {}

    HRESULT WINAPI Count(long* count) override { return this->CallFor(kCount, count); }
    HRESULT WINAPI Add(const Element* items, ULONG count) override;
    HRESULT WINAPI Empty() override { return this->CallPlain(kEmpty); }

    // COM's proxy manager brings the same object's enumerator.
    HRESULT WINAPI _NewEnum(Enumerator** enumerator) override
    {
        if (!enumerator)
            return E_POINTER;
        // Nothing is sent by this proxy itself. The outer object must be asked, since this proxy's
        // own FindInterface does not know the enumerator.
        return this->Outer()->QueryInterface(Family::kEnumeratorIid, reinterpret_cast<void**>(enumerator));
    }

    HRESULT WINAPI GetPosition(long* position) override { return this->CallFor(kGetPosition, position); }
    // A negative position survives the trip: -1 travels as 0xFFFFFFFF, and the stub casts it back
    // to long.
    HRESULT WINAPI SetPosition(long position) override { return this->CallWith(kSetPosition, position); }
    HRESULT WINAPI RemoveAt(ULONG index) override { return this->CallWith(kRemoveAt, index); }

    // Callers rely on these two never travelling.
    HRESULT WINAPI InsertAt(ULONG, const Element*, ULONG) override { return E_NOTIMPL; }
    HRESULT WINAPI SetAt(ULONG, const Element*) override { return E_NOTIMPL; }
};

template <class Family>
class SequenceStub final : public InterfaceStub<typename Family::Sequence> {
public:
    using Sequence = typename Family::Sequence;

    // The stub serves the sequence interface even when it was made for the collection's
    // identifier, so Connect fails for an object without it.
    explicit SequenceStub(LONG* liveObjects) : SequenceStub::InterfaceStub{liveObjects, Family::kSequenceIid} {}

private:
    HRESULT Dispatch(Sequence* server, ULONG method, const Request& request, RPCOLEMESSAGE& message,
                     IRpcChannelBuffer& channel) override
    {
        const auto answerWith = [&](auto&& call) { return this->AnswerCallWith(request, message, channel, call); };
        switch (method) {
        case kCount: return AnswerNumber(message, channel, [&](long* value) { return server->Count(value); });
        case kAdd: return HandleAdd(server, request, message, channel);
        case kEmpty: return this->AnswerCall(message, channel, [&] { return server->Empty(); });
        case kGetPosition:
            return AnswerNumber(message, channel, [&](long* value) { return server->GetPosition(value); });
        case kSetPosition:
            return answerWith([&](ULONG position) { return server->SetPosition(static_cast<long>(position)); });
        case kRemoveAt: return answerWith([&](ULONG index) { return server->RemoveAt(index); });
        // The proxy sends neither of these. InsertAt has no case of its own and ends in the
        // default.
        case kNewEnum:
        case kSetAt: return E_NOTIMPL;
        default: return E_UNEXPECTED;
        }
    }

    // The server writes its number straight into the reply.
    template <class Ask>
    HRESULT AnswerNumber(RPCOLEMESSAGE& message, IRpcChannelBuffer& channel, Ask&& ask)
    {
        return this->Answer(message, channel, sizeof(long), [&](BYTE* results) {
            // Starting from 0 gives the reply a defined number even if the server fails without
            // writing one; CallFor ignores it then.
            long value = 0;
            const HRESULT result = ask(&value);
            Store(results, value);
            return result;
        });
    }

    // Specialised for each family, as the counterpart of Add: it must read exactly the arguments
    // that the family's Add writes.
    HRESULT HandleAdd(Sequence* server, const Request& request, RPCOLEMESSAGE& message, IRpcChannelBuffer& channel);
};
