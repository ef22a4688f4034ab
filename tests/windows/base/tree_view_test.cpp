#include "common.h"

#include <galdry/tree_view.h>
#include <tests/support/char_sets.h>
#include <tests/support/thread.h>

namespace {

// The tree "a(b(c)d)e(f)". An item's data is its letter.
struct Tree {
    explicit Tree(bool unicode = false) : parent{{.unicode = unicode}}
    {
        for (const auto& [letter, above] :
             {std::pair{'a', 0}, {'b', 'a'}, {'c', 'b'}, {'d', 'a'}, {'e', 0}, {'f', 'e'}})
            items[letter] = Insert(items[above], {letter}, letter);
    }

    operator HWND() const { return window; }
    HTREEITEM operator[](char letter) const { return items.at(letter); }

    HTREEITEM Insert(HTREEITEM above, std::string text, LPARAM data) const
    {
        TVINSERTSTRUCTA insertion{above, TVI_LAST};
        insertion.item = {.mask = TVIF_TEXT | TVIF_PARAM, .pszText = text.data(), .lParam = data};
        return TreeView_InsertItem(window, &insertion);
    }

    // The texts, with the children in round brackets, or in square ones when they are expanded.
    std::string Shape(HTREEITEM above = nullptr) const
    {
        std::string shape;
        for (HTREEITEM item = TreeView_GetChild(window, above); item; item = TreeView_GetNextSibling(window, item)) {
            char text[2048];
            TreeView_GetItemTextA(window, item, text, std::size(text));
            shape += text;
            const bool expanded = TreeView_GetItemState(window, item, TVIS_EXPANDED) & TVIS_EXPANDED;
            if (const std::string below = Shape(item); !below.empty())
                shape += expanded ? "[" + below + "]" : "(" + below + ")";
        }
        return shape;
    }

    ControlParent parent;
    HWND window = parent.Add(WC_TREEVIEWA, TVS_LINESATROOT | TVS_HASBUTTONS);
    std::map<char, HTREEITEM> items;
};

DWORD WINAPI Windows98Version() { return 0xC0000A04; }

struct Walk {
    static BOOL CALLBACK Visit(HWND tree, HTREEITEM item, LPARAM self)
    {
        LPARAM letter;
        TreeView_GetItemData(tree, item, &letter);
        As<Walk*>(self)->visited += As<char>(letter);
        return letter != As<Walk*>(self)->refused;
    }

    char refused;
    std::string visited;
};

} // namespace

TEST_CASE("a tree item's data and state are set and read")
{
    const Tree tree;
    LPARAM data;
    CHECK(TreeView_SetItemData(tree, tree['d'], 99));
    CHECK(TreeView_GetItemData(tree, tree['d'], &data));
    CHECK(data == 99);
    CHECK(TreeView_SetItemState(tree, tree['d'], TVIS_BOLD | TVIS_CUT, TVIS_BOLD));
    CHECK((TreeView_GetItemState(tree, tree['d'], ~0u) & (TVIS_BOLD | TVIS_CUT)) == TVIS_BOLD);

    CHECK(!TreeView_SetItemData(tree, nullptr, 1));
    CHECK(!TreeView_GetItemData(tree, nullptr, &data));
    CHECK(data == 0);
}

TEST_CASE_TEMPLATE("a tree item's text is cut to the buffer and terminated", Char, char, WCHAR)
{
    const Tree tree;
    const auto read = ZO_AW(Char, TreeView_GetItemText);
    const HTREEITEM item = tree.Insert(nullptr, "longer", 0);
    Char buffer[] = {'x', 'x', 'x', 'x', 'x', 0};
    CHECK(read(tree, item, buffer + 1, 0) == -1);
    CHECK(Ascii(buffer) == "xxxxx");
    CHECK(read(tree, item, buffer, 4) == 3);
    CHECK(Ascii(buffer) == "lon");
    CHECK(read(tree, nullptr, buffer, 4) == -1);
    CHECK(read(tree, item, nullptr, 0) == 6);
    CHECK(TreeView_GetItemTextLen(tree, tree.Insert(nullptr, std::string(600, 'x'), 0)) == 519);
}

TEST_CASE("a tree item's text is measured in the system's own character set")
{
    const Tree tree;
    for (const bool windows9x : {false, true}) {
        std::optional<ImportPatch> version;
        if (windows9x)
            version.emplace("Galdry.dll", "GetVersion", Windows98Version);
        const MessageSpy spy{tree};
        CHECK(TreeView_GetItemTextLen(tree, tree['a']) == 1);
        CHECK(spy.Count(TVM_GETITEMA) == windows9x);
        CHECK(spy.Count(TVM_GETITEMW) == !windows9x);
    }
}

TEST_CASE("branches are expanded whole, or by levels")
{
    const Tree tree;
    TreeView_ExpandLevel(tree, 0);
    CHECK(tree.Shape() == "a(b(c)d)e(f)");
    CHECK(!TreeView_IsItemVisible(tree, tree['b']));
    TreeView_ExpandLevel(tree, 1);
    CHECK(tree.Shape() == "a[b(c)d]e[f]");
    CHECK(TreeView_IsItemVisible(tree, tree['b']));
    TreeView_ExpandItemLevel(tree, tree['a'], 0);
    CHECK(tree.Shape() == "a[b[c]d]e[f]");
    CHECK(TreeView_ExpandItem(tree, tree['a'], FALSE) == tree['a']);
    CHECK(tree.Shape() == "a(b(c)d)e(f)");
    CHECK(TreeView_ExpandItem(tree, nullptr, TRUE) == TVI_ROOT);
    CHECK(tree.Shape() == "a[b[c]d]e[f]");

    tree.Insert(tree['c'], "g", 'g');
    TreeView_ExpandItem(tree, nullptr, FALSE);
    TreeView_ExpandLevel(tree, 2);
    CHECK(tree.Shape() == "a[b[c(g)]d]e[f]");
}

TEST_CASE("children are counted and searched to a depth")
{
    const Tree tree;
    CHECK(TreeView_GetLastChild(tree, tree['a']) == tree['d']);
    CHECK(!TreeView_GetLastChild(tree, tree['d']));
    CHECK(TreeView_GetChildrenCount(tree, nullptr, FALSE) == 2);
    CHECK(TreeView_GetChildrenCount(tree, tree['a'], TRUE) == 3);

    const struct {
        char wanted, start;
        int depth;
        bool found;
    } rows[] = {{'a', 'a', 0, false}, {'a', 'a', 1, true},   {'c', 'a', 2, false},
                {'c', 'a', 3, true},  {'e', 'a', -1, false}, {'e', 0, 1, false},
                {'e', 0, 2, true},    {'f', 0, 2, false},    {'c', 0, -1, true}};
    for (const auto& [wanted, start, depth, found] : rows)
        CHECK(TreeView_SearchForParam(tree, wanted, tree[start], depth) == (found ? tree[wanted] : nullptr));
}

TEST_CASE("a refusal at any depth ends the whole walk")
{
    const Tree tree;
    const struct {
        char parent;
        bool recurse;
        char refused;
        std::string visited;
        int result;
    } rows[] = {{0, true, 0, "abcdef", 6},
                {'a', false, 0, "bd", 2},
                {0, true, 'c', "abc", -2},
                {0, true, 'a', "a", 0},
                {0, false, 0, "", -1}};
    for (const auto& row : rows) {
        Walk walk{row.refused};
        CHECK(TreeView_ProcessItems(tree, tree[row.parent], As<LPARAM>(&walk), Walk::Visit, row.recurse) == row.result);
        CHECK(walk.visited == row.visited);
    }
}

TEST_CASE_TEMPLATE("a moved branch keeps its texts and its data", Char, char, WCHAR)
{
    Tree tree{kIsWide<Char>};
    Send(tree, TVM_SETUNICODEFORMAT, kIsWide<Char>);
    const std::string longText(1200, 'x');
    tree.Insert(tree['c'], longText, 1);
    std::vector<LPARAM> released;
    tree.parent.OnNotify<NMTREEVIEWA>(ZO_AW(Char, TVN_DELETEITEM), [&](NMTREEVIEWA& deleted) {
        released.push_back(deleted.itemOld.lParam);
        return 0;
    });

    CHECK(!TreeView_MoveItem(tree, tree['a'], tree['a'], TVI_LAST));
    CHECK(!TreeView_MoveItem(tree, tree['a'], tree['c'], TVI_LAST));
    const HTREEITEM moved = TreeView_MoveItem(tree, tree['b'], tree['e'], TVI_FIRST);
    CHECK(tree.Shape() == "a(d)e(b(c(" + longText + "))f)");
    CHECK(TreeView_SearchForParam(tree, 'b', nullptr, -1) == moved);
    CHECK(released == std::vector<LPARAM>{0, 0, 0});
    DestroyWindow(tree);
}

TEST_CASE("a child that cannot be moved stays with its source")
{
    const Tree tree;
    int insertions = 0;
    const MessageSpy spy{tree, [&](UINT message, WPARAM, LPARAM) {
                             const bool inserts = message == TVM_INSERTITEMA || message == TVM_INSERTITEMW;
                             return inserts && ++insertions == 4 ? Answer{0} : std::nullopt;
                         }};
    CHECK(!TreeView_MoveItem(tree, tree['a'], tree['e'], TVI_LAST));
    CHECK(tree.Shape() == "a(d)e(fa(b(c)))");
}

TEST_CASE("a tree deeper than the stack is counted, walked, searched, moved and expanded")
{
    // The tree lives on a thread whose stack a call per level would overflow. doctest checks on the test's own thread.
    constexpr int kDepth = 5000;
    constexpr SIZE_T kShortStack = 64 * 1024;
    struct {
        int counted, processed;
        bool found, moved, expanded, collapsed;
    } seen{};
    OnShortStack(kShortStack, [&] {
        const Tree tree;
        HTREEITEM deepest = tree['f'];
        for (int level = 1; level <= kDepth; ++level)
            deepest = tree.Insert(deepest, "x", level);
        seen.counted = TreeView_GetChildrenCount(tree, tree['e'], TRUE);
        Walk walk{0};
        seen.processed = TreeView_ProcessItems(tree, nullptr, As<LPARAM>(&walk), Walk::Visit, TRUE);
        seen.found = TreeView_SearchForParam(tree, kDepth, nullptr, -1) == deepest;

        const HTREEITEM moved = TreeView_MoveItem(tree, tree['f'], tree['a'], TVI_LAST);
        deepest = moved;
        while (const HTREEITEM child = TreeView_GetChild(tree, deepest))
            deepest = child;
        seen.moved = !TreeView_GetChild(tree, tree['e']) &&
                     TreeView_GetChildrenCount(tree, tree['a'], TRUE) == 4 + kDepth &&
                     TreeView_SearchForParam(tree, kDepth, moved, -1) == deepest;

        const auto expanded = [&] {
            return TreeView_GetItemState(tree, TreeView_GetParent(tree, deepest), TVIS_EXPANDED) & TVIS_EXPANDED;
        };
        TreeView_ExpandItem(tree, nullptr, TRUE);
        seen.expanded = expanded();
        TreeView_ExpandItem(tree, nullptr, FALSE);
        seen.collapsed = !expanded();

        // Deleting an item deletes its children, one call within another; from the bottom up they go one by one.
        while (deepest != moved) {
            const HTREEITEM parent = TreeView_GetParent(tree, deepest);
            TreeView_DeleteItem(tree, deepest);
            deepest = parent;
        }
    });
    CHECK(seen.counted == 1 + kDepth);
    CHECK(seen.processed == 6 + kDepth);
    CHECK(seen.found);
    CHECK(seen.moved);
    CHECK(seen.expanded);
    CHECK(seen.collapsed);
}

TEST_CASE("only the portions of a line that are asked for are redrawn")
{
    const Tree tree;
    RECT line, text;
    TreeView_GetItemRect(tree.window, tree['e'], &line, FALSE);
    TreeView_GetItemRect(tree.window, tree['e'], &text, TRUE);
    const struct {
        UINT portions;
        LONG left, right;
    } rows[] = {{0, line.left, line.right}, {1, text.left, text.right}, {2, text.right, line.right},
                {3, text.left, line.right}, {4, line.left, text.left},  {5, line.left, text.right},
                {6, line.left, line.right}};
    for (const auto& [portions, left, right] : rows) {
        UpdateWindow(tree);
        CHECK(TreeView_RedrawItem(tree, tree['e'], portions, FALSE));
        RECT invalid;
        GetUpdateRect(tree, &invalid, FALSE);
        CHECK(invalid == RECT{left, line.top, right, line.bottom});
    }
    CHECK(TreeView_RedrawItem(tree, tree['e'], 0, TRUE));
    CHECK(!TreeView_RedrawItem(tree, tree['c'], 0, FALSE));
    CHECK(!GetUpdateRect(tree, nullptr, FALSE));
}
