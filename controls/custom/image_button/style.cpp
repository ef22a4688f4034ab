#include "image_button.h"

#include <galdry/window.h>

namespace {

constexpr DWORD kOwnStyles = 0xFFFF;
constexpr DWORD kChangeableStyles = kOwnStyles | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_DISABLED | WS_VISIBLE;
constexpr DWORD kForcedStyles = WS_CHILD | WS_CLIPSIBLINGS;
constexpr DWORD kInvalidStyles = ~(kChangeableStyles | kForcedStyles);

constexpr DWORD kNeverDefault = QIBS_NODEFAULT | QIBS_HOTTRACK | QIBS_NOFOCUSRECT;

} // namespace

DWORD ImageButton::Normalised(DWORD style)
{
    if (style & kNeverDefault)
        style = (style & ~QIBS_DEFAULT) | QIBS_NODEFAULT;

    DWORD position = style & QIBS_IMAGEMASK;
    if (position == QIBS_OWNERDRAW)
        return style & ~(QIBS_TEXT | QIBS_SNAPSIZE);
    if (position > QIBS_OWNERDRAW)
        position = QIBS_IMAGECENTRE;

    // A centred or stretched image leaves no room for a caption.
    const bool captionWithImage = (style & (QIBS_TEXT | QIBS_TEXTONLY)) == QIBS_TEXT;
    if (captionWithImage && (position == QIBS_IMAGECENTRE || position == QIBS_IMAGESTRETCH))
        position = QIBS_IMAGEBOTTOM;
    return (style & ~QIBS_IMAGEMASK) | position;
}

LRESULT ImageButton::OnStyleChanging(int index, STYLESTRUCT& change) const
{
    if (index == GWL_STYLE) {
        change.styleNew = MergeStyle(change.styleOld, Normalised(change.styleNew), 0, kChangeableStyles, kInvalidStyles,
                                     kForcedStyles);
    }
    return 0;
}

LRESULT ImageButton::OnStyleChanged(int index, const STYLESTRUCT& change)
{
    if (index != GWL_STYLE && index != GWL_EXSTYLE)
        return 0;
    if (index == GWL_STYLE)
        AdoptStyle(change);

    if (change.styleOld != change.styleNew)
        Repaint();
    RefreshFrame(index, change);
    return 0;
}

void ImageButton::AdoptStyle(const STYLESTRUCT& change)
{
    style = change.styleNew;
    if (!Has(QIBS_STICKY) && InStickyState())
        state = LooksDown() ? kPushed : kUp;
    Snap();

    if (!((change.styleOld ^ change.styleNew) & QIBS_TOOLTIP))
        return;
    if (Has(QIBS_TOOLTIP))
        tooltip.Create(wide);
    else
        tooltip.Destroy();
}

LRESULT ImageButton::SetOwnStyle(WORD bits, bool repaint)
{
    const WORD previous = LOWORD(style);
    ModifyStyle(hwnd, kOwnStyles, bits);
    if (repaint)
        Repaint();
    return previous;
}

LRESULT ImageButton::SetDefaultStyle(WPARAM kind)
{
    const bool makeDefault = kind == BS_DEFPUSHBUTTON && !Has(kNeverDefault);
    ModifyStyle(hwnd, kind == BS_PUSHBUTTON ? QIBS_DEFAULT : 0, makeDefault ? QIBS_DEFAULT : 0);
    return 0;
}
