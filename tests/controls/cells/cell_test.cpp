#include <incpriv/qstring.h>
#include <lumret/cell.h>
#include <tests/support/memory.h>

#include <commctrl.h>

namespace {

constexpr UINT kAll = ~0u;

template <class Char>
struct Stored {
    using Cell = ZO_AW_TYPE(Char, CellItem);

    Stored() : stored{ZO_AW(Char, CellItem_Alloc)(nullptr, nullptr, -1, 0)} {}
    explicit Stored(const Cell& cell) : Stored{} { Store(cell, CELLCOPY_REPLACE); }
    ~Stored() { ZO_AW(Char, CellItem_Free)(nullptr, stored, nullptr); }

    Cell* operator->() const { return reinterpret_cast<Cell*>(stored); }

    void Store(const Cell& cell, int operation = CELLCOPY_MERGE, UINT mask = kAll)
    {
        CellItemX source{};
        reinterpret_cast<Cell&>(source) = cell;
        ZO_AW(Char, CellItem_Copy)(stored, &source, mask, operation, FALSE);
    }

    Cell Get(const Cell& request) const
    {
        CellItemX answer{};
        reinterpret_cast<Cell&>(answer) = request;
        ZO_AW(Char, CellItem_Copy)(&answer, stored, kAll, CELLCOPY_GET, FALSE);
        return reinterpret_cast<Cell&>(answer);
    }

    CellItemX* stored;
};

template <class Char>
ZO_AW_TYPE(Char, CellItem)
Text(const Char* text)
{
    return {.mask = QCCIF_TYPE, .type = QCCIT_STRING, .pszVal = const_cast<Char*>(text)};
}

std::vector<LPARAM> released;
void WINAPI NoteRelease(HWND, int item, CellItemX* cell) { released.push_back(item * 100 + cell->cell.lParam); }

} // namespace

TEST_CASE("validation names the first fault")
{
    const struct {
        CellItemA cell;
        std::string complaint;
    } rows[] = {
        {{.nItem = -1, .clrText = 0x01000000, .type = 0x1004}, ""},
        {{.mask = QCCIF_TEXTCLR | QCCIF_BKCLR, .clrText = CLR_INVALID, .clrBk = QCCIV_CALLBACK_CLR, .type = 0x28}, ""},
        {{.nItem = -2, .nSubItem = -1}, "nItem (-2) is < -1!"},
        {{.nSubItem = -1}, "nSubItem (-1) is < 0!"},
        {{.mask = QCCIF_STATE, .state = 3, .stateMask = 1}, "(state (00000003) & ~stateMask (00000001))!"},
        {{.mask = QCCIF_IMAGE, .image = -3}, "image (-3) is < -2!"},
        {{.mask = QCCIF_BKCLR, .clrBk = 0x01000000},
         "(clrBk (01000000) & 0xFF000000) and neither CLR_INVALID nor QCCIV_CALLBACK_CLR"},
        {{.mask = QCCIF_READONLY, .bReadOnly = 2}, "bReadOnly (2) neither true nor false"},
        {{.type = QCCIT_DOUBLE, .nDecPlaces = 0x20}, "type == QCCIT_DOUBLE, and nDecPlaces (32) & ~DECPLACES_MASK"},
        {{.type = QCCIT_OWNERDRAW}, "type == QCCIT_OWNERDRAW, and pszVal (00000000) != ffffffff"},
        {{.type = 0x20}, "type (32) unknown"},
    };
    for (const auto& [cell, complaint] : rows) {
        const DebugOutput output;
        CHECK(_CellItem_IsValid(&cell, FALSE, 0) == complaint.empty());
        CHECK(output.Text() == (complaint.empty() ? "" : "Invalid cell: " + complaint + "\n"));
    }
    CHECK(_CellItem_IsValid(nullptr, TRUE, 0));
    CHECK(!_CellItem_IsValid(nullptr, FALSE, 0));
    CHECK(!_CellItem_IsValid(GuardedBlock{sizeof(CellItemA) - 4}.Data(), TRUE, 0));
}

TEST_CASE("a replace takes what the mask selects, and the type and tooltip regardless")
{
    const LeakCheck leaks;
    Stored<char> cell;
    cell.stored->_uStateFlags = 5;
    cell.Store({.mask = kAll,
                .nItem = 4,
                .nSubItem = 2,
                .lParam = 7,
                .image = 3,
                .type = QCCIT_DOUBLE,
                .dblVal = 1.5,
                .nDecPlaces = 0x40004,
                .pszTooltip = const_cast<char*>("tip")},
               CELLCOPY_REPLACE, QCCIF_PARAM);
    CHECK(cell->mask == (QCCIF_PARAM | QCCIF_TYPE | QCCIF_TOOLTIP));
    CHECK((cell->nItem == -1 && cell->nSubItem == 0 && cell->lParam == 7 && cell.stored->_uStateFlags == 5));
    CHECK((cell->image == -2 && cell->clrText == CLR_INVALID && cell->clrBk == CLR_INVALID));
    CHECK((cell->dblVal == 1.5 && cell->nDecPlaces == DECPLACES_DEFAULT));
    CHECK(std::string{cell->pszTooltip} == "tip");

    CellItem_ClearA(nullptr, cell.stored, -1, FALSE, nullptr);
    CHECK((cell->type == _QCCIT_UNINITIALISED && cell->lParam == 7 && !cell->pszTooltip));
}

TEST_CASE("a merge only adds state, and a get reports what is absent")
{
    Stored<char> cell{{.mask = QCCIF_STATE, .state = 1, .stateMask = 1}};
    cell.Store({.mask = QCCIF_STATE | QCCIF_BKCLR, .state = 2, .stateMask = 3, .clrBk = 9});
    CHECK((cell->state == 3 && cell->type == _QCCIT_UNINITIALISED));

    const CellItemA answer = cell.Get({.mask = QCCIF_TYPE | QCCIF_STATE | QCCIF_IMAGE | QCCIF_BKCLR, .stateMask = 6});
    CHECK(answer.mask == (QCCIF_TYPE | QCCIF_STATE | QCCIF_BKCLR));
    CHECK((answer.state == 2 && answer.stateMask == 2 && answer.image == -2 && answer.clrBk == 9));
    CHECK(answer.type == _QCCIT_UNINITIALISED);
}

TEST_CASE_TEMPLATE("a text is handed out as far as it fits, with its whole length", Char, CHAR, WCHAR)
{
    Char* const callback = As<Char*>(-1);
    Stored<Char> cell{Text(ZO_TEXT(Char, "0123456789"))};
    const GuardedBlock block{5 * sizeof(Char)};
    Char* const buffer = block.Data<Char>();
    const auto read = [&](UINT mask, int size) {
        return cell.Get({.mask = QCCIF_TYPE | mask, .pszVal = buffer, .cchTextMax = size});
    };

    CHECK(read(QCCIF_TEXT, 5).cchTextMax == 10);
    CHECK(read(QCCIF_TEXT, 0).cchTextMax == 10);
    CHECK(std::basic_string<Char>{buffer} == ZO_TEXT(Char, "0123"));
    CHECK(read(0, 5).cchTextMax == 10);
    CHECK(read(0, 5).pszVal == (kIsWide<Char> ? buffer : nullptr));

    cell.Store(Text(callback));
    CHECK((read(QCCIF_TEXT, 5).pszVal == callback && read(QCCIF_TEXT, 5).cchTextMax == 0));
    cell.Store(Text<Char>(nullptr));
    CHECK((read(QCCIF_TEXT, 5).cchTextMax == 0 && buffer[0] == 0));
}

TEST_CASE_TEMPLATE("every change of type or text releases the old strings and stays valid", Char, CHAR, WCHAR)
{
    using Cell = ZO_AW_TYPE(Char, CellItem);
    Char* const callback = As<Char*>(-1);
    Char* const text = const_cast<Char*>(ZO_TEXT(Char, "text"));
    const Cell values[] = {Text(text),
                           Text(callback),
                           Text<Char>(nullptr),
                           {.mask = QCCIF_TYPE | QCCIF_TOOLTIP, .type = QCCIT_LONG, .lVal = 77, .pszTooltip = text},
                           {.mask = QCCIF_TYPE | QCCIF_TOOLTIP, .type = QCCIT_OWNERDRAW, .pszTooltip = callback}};
    const LeakCheck leaks;
    for (const Cell& first : values) {
        for (const Cell& second : values) {
            Stored<Char> cell{first};
            cell.Store(second);
            CHECK(_CellItem_IsValid(cell.stored, FALSE, 0));
            CHECK(cell->type == second.type);
            if (second.pszVal == text)
                CHECK(std::basic_string<Char>{cell->pszVal} == text);
            else if (second.type != QCCIT_OWNERDRAW)
                CHECK(cell->lVal == second.lVal);
        }
    }
}

TEST_CASE("a bad type, operation or record is reported")
{
    Stored<char> cell;
    const DebugOutput output;
    const ExpectAssertions expected{"0", "0", "pcellSrc != NULL"};
    cell.Store({.mask = QCCIF_TYPE, .type = 0x1004});
    cell.Store({.mask = QCCIF_TYPE, .type = QCCIT_LONG}, 3);
    CellItem_CopyA(cell.stored, nullptr, kAll, CELLCOPY_REPLACE, FALSE);
    CHECK(cell->type == 0x1004);
    CHECK(output.Contains("Bad type specified in cell "));
    CHECK(output.Contains("Bad copy operation specified in cell copy request!\n"));
}

TEST_CASE("a row grows, is reported and goes through the free list last cell first")
{
    const LeakCheck leaks;
    CellItemX* freeList = nullptr;
    CellItemX* const first = CellItem_AllocA(&freeList, nullptr, 4, 0);
    {
        const FailingAllocation failure{1};
        CellItem_ExtendChainA(&freeList, first, 2);
        CHECK((first->next && !first->next->next));
    }
    CellItem_ExtendChainW(&freeList, first, 2);
    CellItemX* const cells[] = {first, CellItem_GetNthA(first, 1), CellItem_GetNthW(first, 2)};
    CHECK((cells[2]->cell.nSubItem == 2 && cells[2]->cell.nItem == -1 && !CellItem_GetNthA(first, 5)));

    cells[0]->cell = {.mask = QCCIF_PARAM, .lParam = 1};
    cells[2]->cell = {.mask = QCCIF_PARAM | QCCIF_TYPE, .lParam = 3, .type = QCCIT_STRING, .pszVal = qs::Create("x")};
    cells[2]->_uStateFlags = 1;
    CellItem_FreeChainA(nullptr, &freeList, 4, first, NoteRelease);
    CHECK(released == std::vector<LPARAM>{401, 403});

    CHECK(CellItem_AllocA(&freeList, nullptr, 0, 0) == cells[2]);
    CHECK((cells[2]->_uStateFlags == 0 && freeList == cells[1]));
    cells[2]->cell.mask = QCCIF_PARAM;
    CellItem_FreeChainA(nullptr, nullptr, -1, cells[2], NoteRelease);
    CellItem_EmptyFreeListA(nullptr, &freeList, NoteRelease);
    CHECK((released.size() == 2 && !freeList));
}
