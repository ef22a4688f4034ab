// The one class behind all five collections: an array with a cursor, which is both the sequence and its enumerator.
//
// `Kind` gives the element's type and policies, the enumerator interface, the identifiers and the name for traces.
#pragma once

#include "element_array.h"

#include <com/core/object.h>
#include <dostal/collections.h>

template <class Kind>
using SequenceOf = dostal::ISeqOf<typename Kind::Element, typename Kind::Enumerator>;

template <class Kind>
class SequenceEnumerator final : public ComObject<FreeThreaded, SequenceOf<Kind>, typename Kind::Enumerator> {
public:
    using Element = typename Kind::Element;
    using Enumerator = typename Kind::Enumerator;

    explicit SequenceEnumerator(LONG* liveObjects) : SequenceEnumerator::ComObject{liveObjects} { Trace(""); }

    ~SequenceEnumerator() override
    {
        Trace("~");
        ZO_ASSERT(elements.Count() == 0, "cItems == 0");
    }

    HRESULT WINAPI Count(long* count) override
    {
        if (!count)
            return E_POINTER;
        const auto lock = this->Locked();
        *count = elements.Count();
        return S_OK;
    }

    HRESULT WINAPI Add(const Element* items, ULONG count) override
    {
        if (count && !items)
            return E_INVALIDARG;
        const auto lock = this->Locked();
        return elements.Insert(Elements::kAtEnd, items, count);
    }

    HRESULT WINAPI Empty() override
    {
        const auto lock = this->Locked();
        const HRESULT result = elements.Count() ? S_OK : S_FALSE;
        cursor = 0;
        elements.Clear();
        return result;
    }

    HRESULT WINAPI _NewEnum(Enumerator** enumerator) override
    {
        if (!enumerator)
            return E_POINTER;
        this->AddRef();
        *enumerator = this;
        return S_OK;
    }

    HRESULT WINAPI GetPosition(long* position) override
    {
        if (!position)
            return E_POINTER;
        const auto lock = this->Locked();
        *position = cursor;
        return S_OK;
    }

    HRESULT WINAPI SetPosition(long position) override
    {
        const auto lock = this->Locked();
        if (position < 0 || static_cast<ULONG>(position) > elements.Count())
            return E_INVALIDARG;
        cursor = position;
        return S_OK;
    }

    HRESULT WINAPI RemoveAt(ULONG index) override
    {
        const auto lock = this->Locked();
        if (index >= elements.Count())
            return E_INVALIDARG;
        Element removed = elements.Take(index);
        cursor = std::min(cursor, elements.Count());
        elements.Free(removed);
        return S_OK;
    }

    HRESULT WINAPI InsertAt(ULONG index, const Element* items, ULONG count) override
    {
        if (count == 0)
            return S_FALSE;
        const auto lock = this->Locked();
        return !items || index > elements.Count() ? E_INVALIDARG : elements.Insert(index, items, count);
    }

    HRESULT WINAPI SetAt(ULONG index, const Element* item) override
    {
        if (!item)
            return E_POINTER;
        const auto lock = this->Locked();
        if (index >= elements.Count())
            return E_INVALIDARG;
        Element replaced{};
        const HRESULT result = elements.Replace(index, *item, replaced);
        if (SUCCEEDED(result))
            elements.Free(replaced);
        return result;
    }

    HRESULT WINAPI Next(ULONG count, Element* items, ULONG* fetched) override
    {
        if (fetched)
            *fetched = 0;
        else if (count != 1)
            return E_INVALIDARG;
        if (!items)
            return E_POINTER;

        const auto lock = this->Locked();
        ULONG supplied = 0;
        while (supplied < count && cursor < elements.Count())
            items[supplied++] = elements.CopyOf(cursor++);
        if (fetched)
            *fetched = supplied;
        return supplied == count ? S_OK : S_FALSE;
    }

    // Callers rely on S_FALSE for skipping exactly what is left.
    HRESULT WINAPI Skip(ULONG count) override
    {
        const auto lock = this->Locked();
        cursor += std::min(count, elements.Count() - cursor);
        return cursor < elements.Count() ? S_OK : S_FALSE;
    }

    HRESULT WINAPI Reset() override { return SetPosition(0); }

    HRESULT WINAPI Clone(Enumerator** enumerator) override
    {
        if (!enumerator)
            return E_POINTER;
        *enumerator = nullptr;

        const auto lock = this->Locked();
        const ULONG position = cursor;
        ComPtr<SequenceEnumerator> clone{new SequenceEnumerator{this->LiveObjects()}};
        if (!clone || !clone->elements.CopyFrom(elements))
            return E_OUTOFMEMORY;
        clone->cursor = std::min(position, clone->elements.Count());
        *enumerator = clone.Detach();
        return S_OK;
    }

private:
    // The object's identity is its enumerator.
    IUnknown* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || IsAmong(Kind::kEnumeratorIids, iid))
            return static_cast<Enumerator*>(this);
        return IsAmong(Kind::kCollectionIids, iid) ? static_cast<SequenceOf<Kind>*>(this) : nullptr;
    }

    static bool IsAmong(const auto& iids, REFIID iid)
    {
        return std::ranges::any_of(iids, [&](const IID* candidate) { return *candidate == iid; });
    }

    // What an element lets in as it is freed is freed too.
    void OnFinalRelease() override
    {
        while (Empty() == S_OK) {
        }
    }

    void Trace(LPCSTR prefix)
    {
        if (const LPCSTR name = Kind::kTraceName)
            Trace_PrintfA("%s%s(%08x), th %0x\n", prefix, name, this, Thread_GetCurrentId());
    }

    using Elements = ElementArray<Kind>;

    Elements elements;
    ULONG cursor = 0;
};
