// A caption or another text of a control: none, a counted string, or a callback that the parent answers.
#pragma once

#include <incpriv/qstring.h>
#include <lumret/controls.h>

class ControlText {
public:
    // Texts are set and read in the control's character set. `request` is the notification that asks the parent.
    explicit ControlText(HWND control, bool wide = false)
        : ControlText{control, wide, UINT(wide ? QCCNM_GETCAPTIONW : QCCNM_GETCAPTIONA)}
    {}
    ControlText(HWND control, bool wide, UINT request) : control{control}, wide{wide}, request{request} {}
    ControlText(const ControlText&) = delete;
    ControlText& operator=(const ControlText&) = delete;
    ~ControlText();

    explicit operator bool() const { return stored; }
    bool IsCallback() const;
    bool IsWide() const { return wide; }

    // A text, NULL or LPSTR_TEXTCALLBACK.
    void Set(const void* text);

    // By the size rules of QSTRING_GetA.
    int Get(int size, void* buffer) const;

    // WM_GETTEXT, which always terminates its buffer, and WM_GETTEXTLENGTH. No text reads as the empty one.
    int GetTerminated(UINT size, void* buffer) const;
    int Length() const;

    // The text as it is now, to draw or measure; later changes do not touch it. NULL when there is none. A callback
    // text is given at least `room` characters, with its terminator, whatever length the parent gives for it.
    template <class Char>
    QString<Char> Snapshot(int room = 0) const;

private:
    const HWND control;
    const bool wide;
    const UINT request;
    void* stored = nullptr;
};
