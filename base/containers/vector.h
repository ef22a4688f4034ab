#pragma once

#include "container_record.h"

#include <base/memory/stable_source.h>

#include <optional>

// Items in one array. The record's capacity is exactly what was asked for, but the array behind it grows by half, so
// that a long series of appends takes linear time.
class SimpleVector final : public Sequence {
public:
    explicit SimpleVector(SimpCont& record) : Sequence{record} {}
    ~SimpleVector() override;

    int GetType() const override { return Vector; }
    int GetCount() const override { return m_cont.m_cItems; }
    void* AppendItems(const void* items, int count) override;
    int ProcessItems(const void* begin, const void* end, SimpContProcessFn process, void* parameter) override;
    void* FindItem(const void* begin, const void* end, const void* key, SimpContCompareFn compare) override;
    void* QueryItem(const void* begin, const void* end, SimpContQueryFn query, void* parameter) override;
    void* End() const override;
    void* NextItem(const void* item) const override;
    void* InsertItems(const void* position, const void* items, int count) override;
    void* RemoveItems(const void* position, int count) override;
    int ReplaceItems(const void* position, const void* items, int count) override;
    void* GetItemPtr(int index) const override;
    int GetItems();
    int Resize(int count, const void* fill, bool exact);

private:
    struct Range {
        int begin;
        int end;
    };

    BYTE* _GetItem(int index) const;
    // The index of an item or of the end; -1 for any other address.
    int IndexOf(const void* position) const;
    std::optional<Range> RangeOf(const void* begin, const void* end) const;
    template <class Predicate>
    int FirstIndex(Range range, Predicate matches) const;

    StableSource<void> SourceOf(const void* items, int count) const;
    bool Reserve(UINT places);
    void* InsertAt(int index, const void* items, int count);
    int Fill(int count, const void* item);
    void FreeArray();

    void* m_pv = nullptr;
    UINT arrayBytes = 0;
};
