// The walks along lists that go on on the calling thread.
//
// A walk calls back for each item, and the callback may remove any item of any list, or destroy the list. So each walk
// keeps the node it goes to next and the node where it stops in a record that a removal moves on, and that the list's
// destruction marks. The records are the thread's own, so that walks on other threads find nothing of each other's,
// and a lookup writes nothing that another thread reads. They stand in a block of the thread's and not in the walk's
// frame, so that a walk that an exception skips leaves a record that nothing follows into the stack: such a record is
// only moved on by removals, and dropped by the next walk that starts as high on the stack. The block is taken by the
// thread's first walk, grows only when walks nest deeper than ever before on the thread, and goes when the thread ends.
#pragma once

#include <windows.h>

struct ListNode {
    ListNode* next;
    ListNode* prev;
};

class [[nodiscard]] ListWalk {
public:
    // From `first` up to `end`, which NULL puts after the last node.
    ListWalk(const void* list, ListNode* first, ListNode* end);
    ListWalk(const ListWalk&) = delete;
    ListWalk& operator=(const ListWalk&) = delete;
    ~ListWalk();

    // False when the thread had no room for the record, and the walk may not begin. Only a thread's first walk, or one
    // that nests deeper than any before it, can run out of room.
    explicit operator bool() const { return index != kNoRecord; }
    // The node to visit now, or NULL at the end and once the list has gone.
    ListNode* Step() const;
    bool IsListGone() const;

    // Before a node leaves the list, and before the list goes.
    static void Unlinking(const void* list, const ListNode* node);
    static void Destroying(const void* list);

private:
    static constexpr UINT kNoRecord = ~0U;

    UINT index = kNoRecord;
};
