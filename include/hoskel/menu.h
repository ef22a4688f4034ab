/* Inspecting, copying and tidying menus, and the mnemonics of menus and dialog controls.
 *
 * A mnemonic is whatever follows the first "&" of a text, even another "&". */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The command identifiers that the family keeps for its own context-menu items. */
#define MENU_RESERVED_ID_FIRST 10000
#define MENU_RESERVED_ID_LAST  11000

typedef enum MenuItemKind {
    MENUKIND_NONE = -1,
    MENUKIND_COMMAND,
    MENUKIND_SEPARATOR,
    MENUKIND_POPUP,
    MENUKIND_BREAK,
    MENUKIND_BARBREAK
} MenuItemKind;

/* `item` is a position or a command identifier. A command or separator that carries a break counts as the break. */
MenuItemKind WINAPI GetMenuItemKind(HMENU menu, UINT item, BOOL byPosition);

/* The lowest and highest identifiers of the MENUKIND_COMMAND items in a menu tree: 0xFFFFFFFF and 0 when it has none.
 * Always TRUE. */
BOOL WINAPI Menu_GetIdRange(HMENU menu, UINT* lowest, UINT* highest);

/* The menu or submenu that holds the command, or NULL. */
HMENU WINAPI FindMenuWithId(HMENU menu, UINT id);

/* A new popup menu with copies of all items and submenus, which the caller destroys; NULL on failure. */
HMENU WINAPI DuplicateMenu(HMENU source);

/* Inserts copies of the items from `sourcePosition` on into `destination`, or into a new popup menu when that is NULL,
 * and returns that menu. With `stopAtDuplicate` the copy ends, successfully, at the first command that the menu already
 * has. The destination may be the source, which then gets each of its items once more. A copy keeps an item's whole
 * text and its bitmap. NULL on failure; a given destination keeps what was copied until then. A source whose submenus
 * lead back to one of the menus being copied, or to the destination, has no copy: that fails. */
HMENU WINAPI DuplicateMenuEx(HMENU destination, int destinationPosition, HMENU source, int sourcePosition,
                             BOOL stopAtDuplicate);

/* Removes leading, trailing and repeated separators, and returns how many; -1 for an invalid menu. */
int WINAPI QMenuSeparatorValidate(HMENU menu);

/* Whether a command or popup item has the mnemonic. */
BOOL WINAPI MenuContainsMnemonicA(HMENU menu, CHAR mnemonic, BOOL searchSubmenus, BOOL ignoreCase);
BOOL WINAPI MenuContainsMnemonicW(HMENU menu, WCHAR mnemonic, BOOL searchSubmenus, BOOL ignoreCase);

/* The identifier of the first plain text item that repeats a letter or digit as its mnemonic, or 0. The search begins
 * after the position `after`, or at the first item for 0. `mnemonic` may be NULL. */
UINT WINAPI FindDuplicateMnemonic(HMENU menu, UINT after, WCHAR* mnemonic);

/* Runs FindDuplicateMnemonic on every menu of a tree. Always 0. This and the other searches of a tree look at each menu
 * once, however many items open it. */
int WINAPI CheckMenuTreeMnemonics(HMENU menu);

/* The visible, enabled control with the mnemonic, or for a label the tab item after it; NULL when there is none. The
 * search goes once round the dialog, from the tab item after `after`, or from the focus when that is NULL. */
HWND WINAPI FindDlgItemWithMnemonicA(HWND dialog, CHAR mnemonic, HWND after, BOOL ignoreCase);
HWND WINAPI FindDlgItemWithMnemonicW(HWND dialog, WCHAR mnemonic, HWND after, BOOL ignoreCase);

/* Gives a dialog's control the focus. TRUE when it was clicked too: the default push button always is, an automatic
 * check box or radio button when `mnemonic` is 0 or no other control has it. */
BOOL WINAPI ActivateDlgItem(HWND control, WCHAR mnemonic);

ZO_END_DECLS
