#define ZO_UNIT "QORegSvr"
#include "keys.h"

#include <brenvik/registry.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>

#include <memory>
#include <span>

namespace {

constexpr int kShortTypeNameSize = 15;
constexpr int kNumberSize = sizeof(",-2147483648");

// A text of the record, which may stand for a string resource. That is cut to `size`, and is empty when it is missing.
class RecordText {
public:
    RecordText(const ComRegRecord& record, LPCSTR field, int size = MAX_PATH)
    {
        if (!IS_INTRESOURCE(field)) {
            text = field;
        } else if (record.flags & ZOREGSVRF_RESOURCESTRINGS) {
            LoadStringA(record.module, As<UINT>(field), loaded, size);
            text = loaded;
        }
    }
    RecordText(const RecordText&) = delete;

    operator LPCSTR() const { return text; }

    // A name from the resources that is longer than the room for it.
    bool IsTooLong(int size) const { return text == loaded && rt::Length(text) >= size; }

private:
    char loaded[MAX_PATH] = {};
    LPCSTR text = nullptr;
};

// An empty name would be the classes root itself.
LPCSTR UnlessEmpty(LPCSTR name) { return name && *name ? name : nullptr; }

// The keys of one class: CLSID\{clsid}, the ProgID and the version-independent ProgID.
class ClassEntries {
public:
    explicit ClassEntries(const ComRegRecord& record) : record{record} {}

    // False when a ProgID is too long. Cut short, it might be the name of another class.
    bool NameProgIds();
    bool Write() const;
    void Remove() const;

private:
    bool Has(DWORD flags) const { return (record.flags & flags) == flags; }
    RecordText Text(LPCSTR field, int size = MAX_PATH) const { return {record, field, size}; }

    bool WriteClassKey(LPCSTR description) const;
    void WriteIdentity(HKEY classKey) const;
    void WriteServers(HKEY classKey) const;
    void WriteNames(HKEY classKey) const;
    void WriteUserTypes(HKEY classKey) const;
    void WriteInprocServer(HKEY classKey) const;
    void WriteInterfaces(HKEY classKey) const;
    void WriteImage(HKEY classKey, LPCSTR name, LPCSTR pathField, int index) const;
    bool WriteProgIdKey(LPCSTR name, LPCSTR description, LPCSTR currentVersion) const;

    const ComRegRecord record;
    const GuidName<> classKeyName{record.clsid, "CLSID\\"};
    const RecordText givenProgId = Text(record.progId);
    const RecordText stem = Text(record.versionIndependentProgId);
    char versionedProgId[kNameSize + kNumberSize] = {};
    LPCSTR progId = nullptr;
    LPCSTR independentProgId = nullptr;
};

bool ClassEntries::NameProgIds()
{
    if (Has(ZOREGSVRF_VERSIONINDEPENDENTPROGID)) {
        if (stem.IsTooLong(kNameSize))
            return false;
        independentProgId = UnlessEmpty(stem);
    }
    if (!Has(ZOREGSVRF_PROGID))
        return true;
    if (!Has(ZOREGSVRF_VERSIONEDPROGID)) {
        progId = UnlessEmpty(givenProgId);
        return !givenProgId.IsTooLong(kNameSize);
    }
    if (!UnlessEmpty(stem))
        return true;
    progId = versionedProgId;
    return rt::Length<char>(stem) < kNameSize &&
           wsprintfA(versionedProgId, "%s.%d", LPCSTR{stem}, LOWORD(record.version)) < kNameSize;
}

bool ClassEntries::Write() const
{
    // The description is written whatever its flag says, unless there is none at all.
    const RecordText given = Text(record.description, kNameSize);
    const LPCSTR description = record.description || Has(ZOREGSVRF_DESCRIPTION) ? LPCSTR{given} : nullptr;
    return WriteClassKey(description) && WriteProgIdKey(progId, description, nullptr) &&
           WriteProgIdKey(independentProgId, description, progId);
}

void ClassEntries::Remove() const
{
    for (const LPCSTR name : {LPCSTR{classKeyName}, progId, independentProgId}) {
        if (name)
            Reg_DeleteKeyTreeA(HKEY_CLASSES_ROOT, name);
    }
}

// Only the class key itself decides; what lies below it is written as far as it can be.
bool ClassEntries::WriteClassKey(LPCSTR description) const
{
    const RegKey classKey = WriteKey(HKEY_CLASSES_ROOT, classKeyName, description);
    if (!classKey)
        return false;
    WriteIdentity(classKey);
    WriteServers(classKey);
    WriteNames(classKey);
    return true;
}

void ClassEntries::WriteIdentity(HKEY classKey) const
{
    if (Has(ZOREGSVRF_APPID))
        Reg_SetStringA(classKey, nullptr, "AppID", GuidName{record.appId}, KEY_SET_VALUE);
    if (Has(ZOREGSVRF_AUTOCONVERTTO))
        WriteKey(classKey, "AutoConvertTo", GuidName{record.autoConvertTo});
    if (Has(ZOREGSVRF_AUTOTREATAS))
        WriteKey(classKey, "AutoTreatAs", GuidName{record.autoTreatAs});
    if (Has(ZOREGSVRF_AUXUSERTYPE2) || Has(ZOREGSVRF_AUXUSERTYPE3))
        WriteUserTypes(classKey);
    if (Has(ZOREGSVRF_CONTROL))
        WriteKey(classKey, "Control");
    if (Has(ZOREGSVRF_DEFAULTICON))
        WriteImage(classKey, "DefaultIcon", record.defaultIconPath, record.defaultIconIndex);
}

void ClassEntries::WriteServers(HKEY classKey) const
{
    if (Has(ZOREGSVRF_INPROCHANDLER32))
        WriteKey(classKey, "InprocHandler32", Text(record.inprocHandler32));
    if (Has(ZOREGSVRF_INPROCSERVER32))
        WriteInprocServer(classKey);
    if (Has(ZOREGSVRF_INSERTABLE))
        WriteKey(classKey, "Insertable");
    if (Has(ZOREGSVRF_LOCALSERVER32))
        WriteKey(classKey, "LocalServer32", Text(record.localServer32));
    if (Has(ZOREGSVRF_INTERFACES))
        WriteInterfaces(classKey);
    if (Has(ZOREGSVRF_PROGRAMMABLE))
        WriteKey(classKey, "Programmable");
}

void ClassEntries::WriteNames(HKEY classKey) const
{
    if (progId)
        WriteKey(classKey, "ProgID", progId);
    if (independentProgId)
        WriteKey(classKey, "VersionIndependentProgID", independentProgId);
    if (Has(ZOREGSVRF_TOOLBOXBITMAP32))
        WriteImage(classKey, "ToolboxBitmap32", record.toolboxBitmapPath, record.toolboxBitmapIndex);
    if (Has(ZOREGSVRF_TREATAS))
        WriteKey(classKey, "TreatAs", GuidName{record.treatAs});
    if (Has(ZOREGSVRF_VERSION | ZOREGSVRF_VERSIONEDPROGID)) {
        char version[kNumberSize];
        wsprintfA(version, "%d", LOWORD(record.version));
        WriteKey(classKey, "Version", version);
    }
}

void ClassEntries::WriteUserTypes(HKEY classKey) const
{
    const RegKey key = WriteKey(classKey, "AuxUserType");
    if (key && Has(ZOREGSVRF_AUXUSERTYPE2))
        WriteKey(key, "2", Text(record.auxUserType2, kShortTypeNameSize));
    if (key && Has(ZOREGSVRF_AUXUSERTYPE3))
        WriteKey(key, "3", Text(record.auxUserType3));
}

void ClassEntries::WriteInprocServer(HKEY classKey) const
{
    constexpr LPCSTR kModels[] = {"", "Apartment", "Free", "Both"};

    const LPCSTR model = Has(ZOREGSVRF_THREADINGTEXT)
                             ? record.threadingModel
                             : kModels[(record.flags & ZOREGSVRF_THREADINGBOTH) / ZOREGSVRF_THREADINGAPARTMENT];
    if (const RegKey key = WriteKey(classKey, "InprocServer32", Text(record.inprocServer32)))
        Reg_SetStringA(key, nullptr, "ThreadingModel", Text(model), KEY_SET_VALUE);
}

void ClassEntries::WriteInterfaces(HKEY classKey) const
{
    const RegKey key = WriteKey(classKey, "Interface");
    if (!key || !record.interfaces)
        return;
    for (const ComRegInterface& entry : std::span{record.interfaces, record.interfaceCount})
        WriteKey(key, GuidName{entry.iid}, Text(entry.text));
}

// "path,index", however long the path is.
void ClassEntries::WriteImage(HKEY classKey, LPCSTR name, LPCSTR pathField, int index) const
{
    const RecordText given = Text(pathField);
    const LPCSTR path = given ? LPCSTR{given} : "";
    const int length = rt::Length(path);
    if (const std::unique_ptr<char[]> text{new char[length + kNumberSize]}) {
        wsprintfA(rt::Copy(text.get(), path) + length, ",%d", index);
        WriteKey(classKey, name, text.get());
    }
}

bool ClassEntries::WriteProgIdKey(LPCSTR name, LPCSTR description, LPCSTR currentVersion) const
{
    if (!name)
        return true;
    const RegKey key = WriteKey(HKEY_CLASSES_ROOT, name, description);
    if (!key)
        return false;
    WriteKey(key, "CLSID", GuidName{record.clsid});
    if (currentVersion)
        WriteKey(key, "CurVer", currentVersion);
    return true;
}

} // namespace

BOOL WINAPI RegisterServer(const ComRegRecord* record)
{
    if (!ZO_ASSERT(record, "pcreg") || !ZO_ASSERT(record->flags & ZOREGSVRF_CLSID, "pcreg->flags & ZOREGSVRF_CLSID"))
        return FALSE;
    if (RefusesUnicode(record->flags, "RegisterServer error: ZOREGSVRF_UNICODE flag not currently supported!\n"))
        return FALSE;

    ClassEntries entries{*record};
    if (!entries.NameProgIds())
        return FALSE;
    const bool removing = record->flags & ZOREGSVRF_UNREGISTER;
    if (!removing && entries.Write())
        return TRUE;
    entries.Remove();
    return removing;
}
