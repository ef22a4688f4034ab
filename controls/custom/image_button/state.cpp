// The state as applications read and set it.
#include "image_button.h"

ImageButtonState ImageButton::StateWord() const
{
    constexpr ImageButtonState kWordOfState[] = {BST_UNCHECKED, BST_PUSHED, BST_INDETERMINATE,
                                                 BST_CHECKED | BST_PUSHED};

    ZO_ASSERT(!InStickyState() || Has(QIBS_STICKY), "GetImageButtonStyle(lpCtrl) & QIBS_STICKY");
    return kWordOfState[state] | (hasFocus ? BST_FOCUS : 0) | (hot ? QIBST_HOT : 0) |
           (IsWindowEnabled(hwnd) ? 0 : QIBST_DISABLED);
}

// Unlike a system button's, the release is a click.
LRESULT ImageButton::SetPushed(bool pushed)
{
    state = pushed ? DownState() : kUp;
    if (pushed && !pressed) {
        NotifyCommand(BN_PUSHED);
        pressed = true;
    } else if (!pushed && pressed) {
        // Cleared first, or a parent that answers the click by popping the button up would click it again.
        pressed = false;
        NotifyCommand(BN_UNPUSHED);
        Click();
    }
    Repaint();
    return 0;
}

LRESULT ImageButton::SetStateWord(ImageButtonState word, UINT mask)
{
    constexpr State kStateOfCheck[] = {kUp, kChecked, kIndeterminate, kIndeterminate};

    const ImageButtonState previous = StateWord();
    if (((word ^ previous) & mask) == 0)
        return previous;

    const UINT checkMask = mask & QIBST_CHECKMASK;
    if (checkMask != 0 && checkMask != QIBST_CHECKMASK) {
        Trace_PrintfA("QImageButton state set (QIBM_SETSTATE) with incorrect check state mask flags: 0x%04X!\n",
                      checkMask);
        ZO_FAIL("0");
    }
    if (checkMask == QIBST_CHECKMASK && Has(QIBS_STICKY)) {
        ZO_ASSERT((word & QIBST_CHECKMASK) <= BST_INDETERMINATE, "0");
        state = kStateOfCheck[word & QIBST_CHECKMASK];
    } else if (mask & BST_PUSHED) {
        state = word & BST_PUSHED ? DownState() : kUp;
    }

    if (mask & BST_FOCUS)
        hasFocus = word & BST_FOCUS;
    if (mask & QIBST_HOT)
        hot = word & QIBST_HOT;
    if (mask & QIBST_DISABLED)
        EnableWindow(hwnd, !(word & QIBST_DISABLED));
    Repaint();
    return previous;
}

LRESULT ImageButton::ToggleState()
{
    constexpr UINT kMask = QIBST_CHECKMASK | BST_PUSHED;
    return SetStateWord(StateWord() & kMask ? BST_UNCHECKED : BST_PUSHED, kMask);
}
