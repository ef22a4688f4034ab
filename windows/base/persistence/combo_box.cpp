// A combo box is stored as a count, the items "BASE#0" and so on, and the text "BASE-tx" or the selection "BASE-x".
#include <galdry/persistence.h>

#include "stored_value.h"

#include <windows/base/controls/messages.h>

namespace {

// A saved list has no gaps. This only keeps a damaged count from having billions of items looked for.
constexpr int kLongestGap = 32;

// Each name is valid until the next is asked for.
class ValueNames {
public:
    explicit ValueNames(LPCSTR base) : base{base} {}

    bool Fit() const { return rt::Length(base.Text()) + sizeof "#2147483647" <= sizeof name; }

    LPCSTR Item(int index) { return Format("%s#%d", index); }
    LPCSTR Text() { return Format("%s-tx"); }
    LPCSTR Selection() { return Format("%s-x"); }

private:
    LPCSTR Format(LPCSTR format, int index = 0)
    {
        wsprintfA(name, format, base.Text(), index);
        return name;
    }

    NameOrNumber<char> base;
    char name[MAX_PATH];
};

bool IsDropDownList(HWND combo) { return (GetStyle(combo) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST; }

bool MoveTextToTop(HWND combo)
{
    Scratch<char> buffer;
    const LPCSTR text = ReadWindowText(combo, buffer);
    if (!text || !*text)
        return text;
    if (const int existing = Ask(combo, CB_FINDSTRINGEXACT, -1, text); existing >= 0)
        Ask(combo, CB_DELETESTRING, existing);
    Ask(combo, CB_INSERTSTRING, 0, text);
    Ask(combo, CB_SELECTSTRING, -1, text);
    return true;
}

bool SaveItem(HWND combo, int index, const StoredValue& value)
{
    Scratch<char> text;
    const int length = Ask(combo, CB_GETLBTEXTLEN, index);
    if (length < 0 || !text.Reserve(length + 1))
        return false;

    // An owner-drawn box without strings gives the item's data, with no terminator.
    text.Data()[length] = 0;
    return Ask(combo, CB_GETLBTEXT, index, text.Data()) >= 0 && value.WriteText(text.Data());
}

bool LoadItem(HWND combo, const StoredValue& value)
{
    Scratch<char> text;
    if (!value.ReadText(text))
        return false;
    if (*text.Data())
        Ask(combo, CB_ADDSTRING, 0, text.Data());
    return true;
}

} // namespace

int WINAPI Combo_SaveRegList(HWND combo, HKEY root, LPCSTR key, LPCSTR countName, LPCSTR baseName, int limit)
{
    ValueNames names{baseName};
    if (!names.Fit() || !MoveTextToTop(combo))
        return -1;

    int count = Ask(combo, CB_GETCOUNT);
    if (limit > 0 && count > limit)
        count = limit;
    if (!StoredValue{root, key, countName}.WriteNumber(count))
        return -1;
    for (int index = 0; index < count; ++index) {
        if (!SaveItem(combo, index, {root, key, names.Item(index)}))
            return -1;
    }

    const bool saved = IsDropDownList(combo)
                           ? StoredValue{root, key, names.Selection()}.WriteNumber(Ask(combo, CB_GETCURSEL))
                           : Edit_SaveReg(combo, root, key, names.Text()) >= 0;
    return saved ? count : -1;
}

int WINAPI Combo_LoadRegList(HWND combo, HKEY root, LPCSTR key, LPCSTR countName, LPCSTR baseName)
{
    ValueNames names{baseName};
    const int count = StoredValue{root, key, countName}.ReadNumber().value_or(-1);
    if (count < 0 || !names.Fit())
        return -1;

    Ask(combo, CB_RESETCONTENT);
    for (int index = 0, gap = 0; index < count && gap <= kLongestGap; ++index)
        gap = LoadItem(combo, {root, key, names.Item(index)}) ? 0 : gap + 1;

    if (!IsDropDownList(combo))
        Edit_LoadReg(combo, root, key, names.Text());
    else if (const auto selection = StoredValue{root, key, names.Selection()}.ReadNumber())
        Ask(combo, CB_SETCURSEL, *selection);
    return count;
}
