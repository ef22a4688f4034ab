// The list: items in a doubly linked chain of nodes. It keeps no count, and inserts in front of its insertion point.
#define ZO_UNIT "QLSmpLst"
#include "container_record.h"

#include "list_walks.h"

namespace {

// The item follows the links.
using Node = ListNode;

void* ItemOf(Node* node) { return node ? node + 1 : nullptr; }

// The end marker stands for the place behind the last node.
Node* NodeOf(const void* item) { return item && item != SIMPCONT_EMPTY ? As<Node*>(item) - 1 : nullptr; }

class SimpleList final : public Sequence {
public:
    explicit SimpleList(SimpCont& record) : Sequence{record} {}
    ~SimpleList() override
    {
        RemoveAll();
        ListWalk::Destroying(this);
    }

    int GetType() const override { return List; }
    int GetCount() const override;
    void* AppendItems(const void* items, int count) override;
    int ProcessItems(const void* begin, const void* end, SimpContProcessFn process, void* parameter) override;
    void* FindItem(const void* begin, const void* end, const void* key, SimpContCompareFn compare) override;
    void* QueryItem(const void* begin, const void* end, SimpContQueryFn query, void* parameter) override;
    void* End() const override { return SIMPCONT_EMPTY; }
    void* NextItem(const void* item) const override;
    void* InsertItems(const void* position, const void* items, int count) override;
    void* RemoveItems(const void* position, int count) override;
    int ReplaceItems(const void* position, const void* items, int count) override;
    void* GetItemPtr(int index) const override;

private:
    Node* Start(const void* position) const { return position ? NodeOf(position) : head; }
    template <class Predicate>
    void* FirstItem(const void* begin, const void* end, Predicate matches) const;
    bool IsPositionValid(const void* position) const;
    bool Contains(const void* item) const;
    void Link(Node* node, Node* next);
    void Unlink(Node* node);

    Node* head = nullptr;
    Node* tail = nullptr;
};

// SIMPCONT_ERROR when the walk cannot begin, or when a callback has destroyed the list; then nothing of the list is
// touched again.
template <class Predicate>
void* SimpleList::FirstItem(const void* begin, const void* end, Predicate matches) const
{
    const ListWalk walk{this, Start(begin), NodeOf(end)};
    if (!walk)
        return SIMPCONT_ERROR;
    void* found = nullptr;
    while (Node* node = walk.Step()) {
        if (matches(ItemOf(node))) {
            found = ItemOf(node);
            break;
        }
    }
    return walk.IsListGone() ? SIMPCONT_ERROR : found;
}

// Finding the position among items scans the list, which only the checked build does; a list without items holds no
// position, which every build can tell. An item is known by its address, since an equal item that lies elsewhere has no
// links.
bool SimpleList::IsPositionValid(const void* position) const
{
    if (!kFullChecks && head)
        return true;
    return ZO_ASSERT(!position || Contains(position), "pcvAt == NULL || !SimpleContainer_IsEndOrError(container, "
                                                      "SimpleContainer_FindItem(container, NULL, NULL, pcvAt, NULL))");
}

bool SimpleList::Contains(const void* item) const
{
    for (const Node* node = head; node; node = node->next) {
        if (static_cast<const void*>(node + 1) == item)
            return true;
    }
    return false;
}

void SimpleList::Link(Node* node, Node* next)
{
    *node = {next, next ? next->prev : tail};
    (node->prev ? node->prev->next : head) = node;
    (next ? next->prev : tail) = node;
}

void SimpleList::Unlink(Node* node)
{
    ListWalk::Unlinking(this, node);
    (node->prev ? node->prev->next : head) = node->next;
    (node->next ? node->next->prev : tail) = node->prev;
}

int SimpleList::GetCount() const
{
    ZO_FAIL("0");
    return -1;
}

void* SimpleList::GetItemPtr(int) const
{
    ZO_FAIL("0");
    return SIMPCONT_EMPTY;
}

void* SimpleList::NextItem(const void* item) const
{
    if (!head)
        return SIMPCONT_EMPTY;
    const Node* node = NodeOf(item);
    return ItemOf(!item ? head : node ? node->next : nullptr);
}

void* SimpleList::AppendItems(const void* items, int count)
{
    ZO_ASSERT(items, "pcvItems != NULL");
    ZO_ASSERT(count >= 0, "iItems >= 0");
    return InsertItems(nullptr, items, count);
}

void* SimpleList::InsertItems(const void* position, const void* items, int count)
{
    ZO_ASSERT(items, "pcvItems != NULL");
    ZO_ASSERT(count >= 0, "iItems >= 0");
    if (!IsPositionValid(position) || !items || count < 0 || m_cont.m_cbItem > UINT_MAX - sizeof(Node))
        return SIMPCONT_ERROR;

    Node* point = Start(position);
    for (int i = 0; i < count; ++i) {
        auto* node = static_cast<Node*>(ZO_ALLOC(sizeof(Node) + m_cont.m_cbItem));
        if (!node)
            return SIMPCONT_ERROR;
        Link(node, std::exchange(point, node));
        m_cont.Copy(ItemOf(node), static_cast<const BYTE*>(items) + i * m_cont.m_cbItem, 1);
    }
    return ItemOf(count ? point : head);
}

void* SimpleList::RemoveItems(const void* position, int count)
{
    if (!IsPositionValid(position))
        return SIMPCONT_ERROR;
    if (!head)
        return nullptr;

    const bool toEnd = !position || count < 0;
    Node* node = Start(position);
    for (int removed = 0; node && (toEnd || removed < count); ++removed) {
        m_cont.Destroy(ItemOf(node), 1);
        Unlink(node);
        ZO_FREE(std::exchange(node, node->next));
    }
    return position ? ItemOf(node) : SIMPCONT_EMPTY;
}

// Without items the run is destroyed, and its bytes stay.
int SimpleList::ReplaceItems(const void* position, const void* items, int count)
{
    ZO_ASSERT(position || !items, "pcvAt || pcvItems == NULL");
    ZO_ASSERT(count > 0 || !items, "iItems > 0 || pcvItems == NULL");
    if (!IsPositionValid(position))
        return -1;

    int replaced = 0;
    for (Node* node = Start(position); node && replaced != count; node = node->next, ++replaced) {
        m_cont.Destroy(ItemOf(node), 1);
        if (items)
            m_cont.Copy(ItemOf(node), static_cast<const BYTE*>(items) + replaced * m_cont.m_cbItem, 1);
    }
    return replaced;
}

int SimpleList::ProcessItems(const void* begin, const void* end, SimpContProcessFn process, void* parameter)
{
    process = process ? process : m_cont.m_pfnProcess;
    if (!ZO_ASSERT(process, "pfnProcess != NULL"))
        return -1;

    int processed = 0;
    const auto stops = [&](void* item) {
        const bool goesOn = process(item, parameter, m_cont.m_cbItem);
        processed += goesOn;
        return !goesOn;
    };
    if (head)
        FirstItem(begin, end, stops);
    return processed;
}

void* SimpleList::FindItem(const void* begin, const void* end, const void* key, SimpContCompareFn compare)
{
    compare = compare ? compare : m_cont.m_pfnCompare;
    if (!ZO_ASSERT(compare, "pfnCompare != NULL") || !head)
        return SIMPCONT_ERROR;
    return FirstItem(begin, end, [&](void* item) { return compare(item, key, m_cont.m_cbItem) == 0; });
}

void* SimpleList::QueryItem(const void* begin, const void* end, SimpContQueryFn query, void* parameter)
{
    query = query ? query : m_cont.m_pfnQuery;
    if (!ZO_ASSERT(query, "pfnQuery != NULL") || !head)
        return SIMPCONT_ERROR;
    return FirstItem(begin, end, [&](void* item) { return query(item, parameter, m_cont.m_cbItem); });
}

} // namespace

HSIMPCONT WINAPI SimpleList_Create(HATOR allocator, UINT itemSize, SimpContCopyFn copy, SimpContDestroyFn destroy,
                                   SimpContCompareFn compare, SimpContProcessFn process, SimpContQueryFn query)
{
    return CreateContainer<SimpleList>(allocator, itemSize, copy, destroy, compare, process, query);
}
