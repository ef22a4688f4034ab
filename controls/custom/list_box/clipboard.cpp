// The text of items as a data object: cells joined by a separator, and items by CR LF.
#include "list_box.h"

#include <dostal/data_object.h>
#include <incpriv/com_ptr.h>
#include <incpriv/trace.h>

namespace {

// Measures what it is given and, when it has a buffer, writes as much of it as fits. The parent may well give a longer
// callback text when it is written than when it was measured.
class TextWriter {
public:
    explicit TextWriter(std::span<char> buffer = {}) : room{buffer} {}

    void Write(LPCSTR text, size_t count)
    {
        length += count;
        count = std::min(count, room.size());
        std::copy_n(text, count, room.begin());
        room = room.subspan(count);
    }

    ULONGLONG length = 0;

private:
    std::span<char> room;
};

struct Choice {
    int operator[](int position) const { return listed ? listed[position] : first + position; }

    int count;
    int first = 0;
    const int* listed = nullptr;
};

// False when a cell has no text, or a row goes while the parent gives one of its texts.
bool WriteItems(const ListBoxCtrl& box, const Choice& items, char separator, TextWriter& writer)
{
    for (int position = 0; position < items.count; ++position) {
        if (position > 0)
            writer.Write("\r\n", 2);
        RowKey row = box.KeyOf(items[position]);
        for (const CellItemX* cell = row.row; cell; cell = cell->next) {
            AssertValid(cell);
            const CellText text = box.TextOf(row.item, cell->cell);
            if (!text || !box.Find(row))
                return false;
            if (cell != row.row)
                writer.Write(&separator, 1);
            writer.Write(text.Get(), text.length);
        }
    }
    return true;
}

bool MakeDataObject(const ListBoxCtrl& box, const Choice& items, char separator, IDataObject** object)
{
    TextWriter measure;
    if (!WriteItems(box, items, separator, measure))
        return false;

    // Twice the cells with a separator each and the items with a line end each, and four bytes more.
    const ULONGLONG size = 2 * (items.count ? measure.length + items.count + 2 : 0) + 4;
    GlobalBlock block{size <= INT_MAX ? GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size) : nullptr};
    if (!block)
        return box.OutOfMemory(false);

    TextWriter writer{{static_cast<char*>(block.Get()), static_cast<size_t>(size - 1)}};
    if (!WriteItems(box, items, separator, writer) || FAILED(GetDataObjectFromHGlobal(block, object, TRUE)))
        return false;
    block.Release();
    return true;
}

} // namespace

int ListBoxCtrl::GetAsDataObject(int selector, char separator, IDataObject** object) const
{
    const int count = ItemCount();
    if (count < 1)
        return count;
    if (selector >= count || !object)
        return -1;
    if (selector >= QLBCOPY_ALL)
        return MakeDataObject(*this, selector < 0 ? Choice{count} : Choice{1, selector}, separator, object) ? count
                                                                                                            : -1;

    const auto selected = SelectedItems();
    return selected && MakeDataObject(*this, {selected->count, 0, selected->begin()}, separator, object) ? count : -1;
}

int ListBoxCtrl::CopyToClipboard(int selector, char separator) const
{
    if (selector >= ItemCount())
        return -1;

    ComPtr<IDataObject> object;
    const int result = GetAsDataObject(selector, separator, object.Put());
    if (result > 0) {
        if (const HRESULT placed = OleSetClipboard(object); FAILED(placed))
            Trace_Win32Error(placed);
    }
    return result;
}
