#include "control_text.h"

#include <lumret/string_provider.h>

#include <algorithm>
#include <climits>
#include <commctrl.h>

ControlText::~ControlText()
{
    if (!IsCallback())
        qs::Destroy(stored);
}

bool ControlText::IsCallback() const { return stored == LPSTR_TEXTCALLBACKA; }

void ControlText::Set(const void* text) { StrPrv_SetText(control, &stored, text, LPSTR_TEXTCALLBACKA, wide); }

int ControlText::Get(int size, void* buffer) const
{
    return StrPrv_GetText(control, stored, size, buffer, LPSTR_TEXTCALLBACKA, request, wide);
}

int ControlText::GetTerminated(UINT size, void* buffer) const
{
    if (size == 0 || !buffer)
        return 0;
    Rt_memset(buffer, 0, wide ? sizeof(WCHAR) : sizeof(CHAR));
    return stored ? std::max(Get(-static_cast<int>(std::min<UINT>(size, INT_MAX)), buffer), 0) : 0;
}

int ControlText::Length() const { return stored ? std::max(Get(0, nullptr), 0) : 0; }

template <class Char>
QString<Char> ControlText::Snapshot(int room) const
{
    if (!IsCallback())
        return QString<Char>{stored ? qs::Dup(static_cast<const Char*>(stored)) : nullptr};

    constexpr int kSlack = 2;
    room = std::max(room, std::min(Length(), INT_MAX - kSlack) + kSlack);
    QString<Char> text{qs::CreateEmpty<Char>(room)};
    if (text) {
        GetTerminated(room, text);
        qs::Update(text);
    }
    return text;
}

template QString<CHAR> ControlText::Snapshot(int) const;
template QString<WCHAR> ControlText::Snapshot(int) const;
