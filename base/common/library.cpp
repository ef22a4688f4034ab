#include <incpriv/library.h>

#include <brenvik/diagnostics.h>

int LibInitTable_Run(LibInitTable table, HINSTANCE module, int* failure, LPCSTR* message)
{
    int result = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const LibInitEntry& row = table[i];
        if (row.init)
            result = row.init();
        else if (row.initWithModule)
            result = row.initWithModule(module);
        if (result >= 0)
            continue;

        if (failure)
            *failure = result;
        if (message)
            *message = row.message;
        LibInitTable_Undo(table.first(i));
        break;
    }
    return result;
}

void LibInitTable_Undo(LibInitTable table)
{
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->term)
            row->term();
    }
}

BOOL Library_Attach(LibInitTable table, HINSTANCE module)
{
    Dbg_SuppressAssertions(TRUE);
    LPCSTR message = nullptr;
    const bool failed = LibInitTable_Run(table, module, nullptr, &message) < 0;
    if (failed)
        Trace_PrintfA("%s\n", message);
    Dbg_SuppressAssertions(FALSE);
    if (failed)
        Dbg_Uninitialise();
    return !failed;
}

void Library_Detach(LibInitTable table)
{
    Dbg_SuppressAssertions(TRUE);
    LibInitTable_Undo(table);
    Dbg_SuppressAssertions(FALSE);
    Dbg_Uninitialise();
}

int InitOnce_Initialise(ApiInitInfo& record, void* data, UINT count, ApiInitInfo::Init* init,
                        ApiInitInfo::Uninit* uninit)
{
    if (record.initialised) {
        InterlockedIncrement(&record.cRefs);
        return 0;
    }

    record = {.initialised = FALSE, .cRefs = 1, .pvData = data, .count = count, .uninit = uninit};
    const int result = init ? init(&record.pvData, &record.count) : 1;
    if (result < 0)
        record = {};
    else
        record.initialised = TRUE;
    return result;
}

void InitOnce_Uninitialise(ApiInitInfo& record)
{
    if (!record.initialised || InterlockedDecrement(&record.cRefs) != 0)
        return;
    if (record.uninit)
        record.uninit(record.pvData, record.count);
    record = {};
}
