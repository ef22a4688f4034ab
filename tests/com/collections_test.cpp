/*
 * Tests the COM collections of BSTRs, GUIDs, strings, objects and variants, and the adaptor that
 * shows an enumeration of variants as one of objects. A collection and its enumerator are
 * interfaces of one object with one cursor, so what is done through one is seen through the other,
 * while a clone has elements and a cursor of its own. Several tests have an element call back into
 * its collection from AddRef, Release or a record's copy, and check both the result and what the
 * collection then holds. These hooks are armed after the collection is filled, since filling it
 * runs the same methods.
 */
#include "fixtures.h"

#include <dostal/collections.h>
#include <tests/support/thread.h>

#include <comcat.h>

#include <atomic>
#include <functional>
#include <list>
#include <span>
#include <string>

namespace {

// A sequence of GUIDs that stand for small numbers.
struct Numbers {
    HRESULT Insert(ULONG index, std::vector<ULONG> numbers)
    {
        std::vector<GUID> guids;
        for (const ULONG number : numbers)
            guids.push_back({number});
        return sequence->InsertAt(index, guids.data(), guids.size());
    }

    // Reads from the cursor on and leaves it at the end, so a second call gives nothing until the
    // cursor is moved back. A null count of fetched elements is allowed here because one element
    // is asked for.
    static std::vector<ULONG> Rest(IZoEnumGUID* enumerator)
    {
        std::vector<ULONG> numbers;
        for (GUID guid; enumerator->Next(1, &guid, nullptr) == S_OK;)
            numbers.push_back(guid.Data1);
        return numbers;
    }

    long Position()
    {
        // Stays -1 if the call fails, which is no valid position.
        long position = -1;
        sequence->GetPosition(&position);
        return position;
    }

    ComPtr<ISeqGUID> sequence = Create<ISeqGUID>(CLSID_EnumGUID, IID_ISeqGUID);
    // Must be declared after sequence, which it queries while the members are initialized in
    // order. Both are the same object, so they share the cursor.
    ComPtr<IZoEnumGUID> enumerator = Query<IZoEnumGUID>(sequence, IID_IZoEnumGUID);
};

using List = std::vector<ULONG>;

// The variants' own pointer goes away on return, so the adaptor has to keep the enumeration alive
// by itself.
ComPtr<IEnumUnknown> AdaptorOver(const std::vector<VARIANT>& items)
{
    ComPtr<IEnumVARIANT> variants;
    ComPtr<IEnumUnknown> adaptor;
    REQUIRE(CreateEnumVARIANT(items.data(), items.size(), variants.Put()) == S_OK);
    REQUIRE(GetEnumUnknown(variants, adaptor.Put()) == S_OK);
    return adaptor;
}

// The pointer is stored without a reference. Such a variant only lends its object to a collection,
// which takes its own, and must not be cleared.
VARIANT Holding(IUnknown* object) { return Variant(VT_UNKNOWN, object); }

// What a collection holds or hands out, written as E for the object and N for none.
using Marks = std::string;

// A question mark stands for something that should not be there: a foreign object here, a variant
// of another type below. It appears in no expected string, so it makes a comparison fail.
char Mark(IUnknown* element, IUnknown* object) { return element == object ? 'E' : element ? '?' : 'N'; }
char Mark(const VARIANT& element, IUnknown* object)
{
    // punkVal serves for VT_DISPATCH as well, since the pointers share their place in the union
    // and IDispatch derives from IUnknown.
    return element.vt == VT_UNKNOWN || element.vt == VT_DISPATCH ? Mark(element.punkVal, object) : '?';
}

void Free(IUnknown* element)
{
    if (element)
        element->Release();
}
void Free(VARIANT& element) { VariantClear(&element); }

// Up to `count` elements from the enumerator's cursor on, which are then freed.
template <class Element, class Enumerator>
Marks NextMarks(Enumerator* enumerator, ULONG count, IUnknown* object, HRESULT* result = nullptr)
{
    // The elements start out null or VT_EMPTY, and fetched starts at 0, so a call that fails
    // without writing anything yields an empty string.
    std::vector<Element> elements(count);
    ULONG fetched = 0;
    const HRESULT status = enumerator->Next(count, elements.data(), &fetched);
    if (result)
        *result = status;
    Marks marks;
    for (ULONG i = 0; i < fetched; ++i) {
        // The mark is taken first, because the element's reference is given up on the next line.
        marks += Mark(elements[i], object);
        Free(elements[i]);
    }
    return marks;
}

// The element types whose copies run an object's AddRef.
struct ObjectElements {
    using Element = IUnknown*;
    using Enumerator = IEnumUnknown;
    using Sequence = ISeqUnknown;
    static constexpr char kName[] = "objects";

    static ComPtr<Sequence> New() { return Create<ISeqUnknown>(CLSID_EnumUnknown, IID_ISeqUnknown); }
    static Element Holding(IUnknown* object) { return object; }
};

template <VARTYPE kType>
struct VariantElements {
    using Element = VARIANT;
    using Enumerator = IEnumVARIANT;
    // A collection of variants answers no sequence identifier, but its table is that of the others.
    using Sequence = dostal::ISeqOf<VARIANT, IEnumVARIANT>;
    static constexpr char kName[] = "variants";

    static ComPtr<Sequence> New()
    {
        // The cast goes straight to the derived interface, as there is no identifier to query for.
        // Detach passes the reference on to the new pointer, so the count stays level.
        return ComPtr<Sequence>{
            static_cast<Sequence*>(Create<ICollVARIANT>(CLSID_EnumVARIANT, IID_ICollVARIANT).Detach())};
    }
    static Element Holding(IUnknown* object) { return Variant(kType, object); }
};

template <class Kind>
Marks Contents(typename Kind::Sequence* sequence, IUnknown* object)
{
    // Moves the shared cursor, so it is called when a test has finished with it. One element more
    // than Count reports is asked for: if the enumeration ran longer than the count, the string
    // would be too long and the comparison would fail.
    long count = 0;
    sequence->Count(&count);
    sequence->SetPosition(0);
    ComPtr<typename Kind::Enumerator> enumerator;
    sequence->_NewEnum(enumerator.Put());
    return NextMarks<typename Kind::Element>(enumerator.Get(), count + 1, object);
}

// Every call that copies an element in or out, while the element's AddRef changes the collection in each way. The
// copy is made first, so the call then finds the collection as the AddRef left it, and acts on that.
template <class Kind>
void CheckComingBack()
{
    using Element = typename Kind::Element;
    using Sequence = typename Kind::Sequence;
    using Enumerator = typename Kind::Enumerator;

    // Forty elements without an object: adding them runs no AddRef, yet is enough to make the
    // collection move its block.
    const std::vector<Element> nones(40, Kind::Holding(nullptr));
    // Each row states one change twice: call makes it on the real collection, and apply makes it
    // on the string of marks that models the collection.
    const struct {
        LPCSTR name;
        std::function<void(Sequence*, IUnknown*)> call;
        std::function<void(Marks&)> apply;
    } comebacks[] = {
        {"Empty", [](Sequence* sequence, IUnknown*) { sequence->Empty(); }, [](Marks& marks) { marks.clear(); }},
        {"Add of itself",
         [](Sequence* sequence, IUnknown* object) {
             // The nested Add takes a reference on the object again. It ends there only because
             // the hook is spent by its first run.
             const Element element = Kind::Holding(object);
             sequence->Add(&element, 1);
         },
         [](Marks& marks) { marks += 'E'; }},
        {"Add of 40, which moves the block", [&](Sequence* sequence, IUnknown*) { sequence->Add(nones.data(), 40); },
         [](Marks& marks) { marks += Marks(40, 'N'); }},
        {"RemoveAt(0)", [](Sequence* sequence, IUnknown*) { sequence->RemoveAt(0); },
         [](Marks& marks) { marks.erase(0, 1); }},
    };

    // A copy out takes the element first, then goes on from the next index in what the AddRef left, for as many
    // elements as there were.
    const auto copiedOut = [](const Marks& left) { return 'E' + (left.size() > 1 ? left.substr(1, 3) : ""); };
    // Each call is given the marks that the AddRef left, makes them what it leaves, says what it hands out, and gives
    // its result.
    const struct {
        LPCSTR name;
        Marks initial;
        // Runs against the real collection while the hook is armed.
        std::function<HRESULT(Sequence*, IUnknown*, Marks& handedOut)> call;
        // Works on the model alone, after the comeback has been applied to it. For InsertAt(0)
        // with RemoveAt(0) the marks go from NNN to NN and then to ENN.
        std::function<HRESULT(Marks&, Marks& handedOut)> expect;
    } calls[] = {
        {"Add", "NNN",
         [](Sequence* sequence, IUnknown* object, Marks&) {
             const Element element = Kind::Holding(object);
             return sequence->Add(&element, 1);
         },
         [](Marks& marks, Marks&) { return marks += 'E', S_OK; }},
        {"InsertAt(0)", "NNN",
         [](Sequence* sequence, IUnknown* object, Marks&) {
             const Element element = Kind::Holding(object);
             return sequence->InsertAt(0, &element, 1);
         },
         [](Marks& marks, Marks&) { return marks.insert(0, "E"), S_OK; }},
        {"SetAt(0)", "NNN",
         [](Sequence* sequence, IUnknown* object, Marks&) {
             // Index 0 is valid when the call starts, but after a comeback of Empty there is no
             // such slot. The call must then fail with E_INVALIDARG and give back the copy it had
             // made, or the final reference count would not be 0.
             const Element element = Kind::Holding(object);
             return sequence->SetAt(0, &element);
         },
         [](Marks& marks, Marks&) { return marks.empty() ? E_INVALIDARG : (marks[0] = 'E', S_OK); }},
        {"Clone", "ENNN",
         [](Sequence* sequence, IUnknown* object, Marks& handedOut) {
             // The clone is read after Clone has returned, with the hook spent, so reading it
             // changes nothing. Asking for 100 shows its whole length.
             ComPtr<Enumerator> enumerator, clone;
             sequence->_NewEnum(enumerator.Put());
             const HRESULT result = enumerator->Clone(clone.Put());
             if (clone)
                 handedOut = NextMarks<Element>(clone.Get(), 100, object);
             return result;
         },
         [&](Marks& marks, Marks& handedOut) { return handedOut = copiedOut(marks), S_OK; }},
        {"Next", "ENNN",
         [](Sequence* sequence, IUnknown* object, Marks& handedOut) {
             ComPtr<Enumerator> enumerator;
             sequence->_NewEnum(enumerator.Put());
             HRESULT result = E_FAIL;
             handedOut = NextMarks<Element>(enumerator.Get(), 4, object, &result);
             return result;
         },
         [&](Marks& marks, Marks& handedOut) {
             // From ENNN, Empty leaves nothing and E comes out. RemoveAt(0) leaves NNN, of which
             // indices 1 and 2 follow, giving ENN. Both are short of four and give S_FALSE. After
             // either Add the result is ENNN and S_OK.
             handedOut = copiedOut(marks);
             return handedOut.size() == 4 ? S_OK : S_FALSE;
         }},
        // Over variants this is the adaptor, which finds no object in a variant that holds none.
        {"Next of GetEnumUnknown", "E",
         [](Sequence* sequence, IUnknown* object, Marks& handedOut) {
             ComPtr<IEnumUnknown> objects;
             REQUIRE(GetEnumUnknown(sequence, objects.Put()) == S_OK);
             HRESULT result = E_FAIL;
             // The elements are plain objects for both kinds here, so the type is written out
             // instead of taken from Kind.
             handedOut = NextMarks<IUnknown*>(objects.Get(), 1, object, &result);
             return result;
         },
         [](Marks&, Marks& handedOut) { return handedOut = "E", S_OK; }},
    };

    for (const auto& call : calls) {
        for (const auto& comeback : comebacks) {
            CAPTURE(Kind::kName);
            CAPTURE(call.name);
            CAPTURE(comeback.name);
            // Declared outside the inner block so that it outlives the sequence, and its count can
            // be read when the sequence has let go of everything.
            ComingBack object;
            {
                const auto sequence = Kind::New();
                // No hook is set yet, so the references taken while filling have no side effects.
                for (const char mark : call.initial) {
                    const Element element = Kind::Holding(mark == 'E' ? &object : nullptr);
                    REQUIRE(sequence->Add(&element, 1) == S_OK);
                }
                // The model follows the order promised for the real call: first the comeback
                // changes the marks, then the call acts on what is left.
                Marks expected = call.initial, expectedOut;
                comeback.apply(expected);
                const HRESULT result = call.expect(expected, expectedOut);

                // Armed last, just before the call under test. The hook holds a plain pointer and
                // so takes no part in the sequence's lifetime.
                object.onAddRef = [&comeback, &object, sequence = sequence.Get()] { comeback.call(sequence, &object); };
                Marks handedOut;
                CHECK(call.call(sequence, &object, handedOut) == result);
                // A spent hook proves that the call did run the object's AddRef. Without this
                // check, a call that never took a reference would test nothing.
                CHECK(!object.onAddRef);
                CHECK(handedOut == expectedOut);
                CHECK(Contents<Kind>(sequence, &object) == expected);
            }
            CHECK(object.references == 0);
        }
    }
}

} // namespace

TEST_CASE("each class answers its own identifiers, and its identity is its enumerator")
{
    const struct {
        CLSID clsid;
        std::vector<IID> enumerator, collection;
    } rows[] = {
        {CLSID_EnumBSTR, {IID_IEnumBSTR}, {IID_ICollBSTR, IID_ISeqBSTR}},
        {CLSID_EnumGUID, {IID_IZoEnumGUID, IID_IEnumGUID}, {IID_ICollGUID, IID_ISeqGUID}},
        {CLSID_EnumString, {IID_IEnumString}, {IID_ICollString, IID_ISeqString}},
        {CLSID_EnumUnknown, {IID_IEnumUnknown}, {IID_ICollUnknown, IID_ISeqUnknown}},
        {CLSID_EnumVARIANT, {IID_IEnumVARIANT}, {IID_ICollVARIANT}},
    };
    for (const auto& row : rows) {
        const auto object = Create<IUnknown>(row.clsid, IID_IUnknown);
        // The addresses themselves are compared, so the enumerator interface has to be the one
        // that IUnknown yields.
        for (const IID& iid : row.enumerator)
            CHECK(Query<IUnknown>(object, iid).Get() == object.Get());
        // ICollGUID stands in for whichever collection interface was asked for, which works
        // because only Empty is called, at the same place in each table. S_FALSE means that there
        // was nothing to remove.
        for (const IID& iid : row.collection)
            CHECK(Query<ICollGUID>(object, iid)->Empty() == S_FALSE);
        // A class answers the first collection identifier in its own row and refuses those of the
        // other rows.
        for (const auto& other : rows)
            CHECK(SUCCEEDED(ComPtr<IUnknown>{}.Query(object, other.collection[0])) == (&other == &row));
    }
}

TEST_CASE_FIXTURE(Numbers, "editing keeps the order, and the cursor keeps its index")
{
    // Inserting nothing is no error but gives S_FALSE. In the next line, index 1 lies past the end
    // of an empty sequence and is refused.
    CHECK(Insert(0, {}) == S_FALSE);
    CHECK(Insert(1, {9}) == E_INVALIDARG);
    CHECK((Insert(0, {1, 4}) | Insert(1, {2, 3}) | Insert(4, {5})) == S_OK);
    CHECK(sequence->SetPosition(2) == S_OK);
    // The sequence was 1 2 3 4 5 with the cursor at index 2, on the 3. The new 0 in front shifts
    // the elements but not the index, so reading resumes at 2.
    Insert(0, {0});
    CHECK(Rest(enumerator) == List{2, 3, 4, 5});

    const GUID seven{7};
    // The cursor stood at 6, the end of six elements. Removing one leaves five, and the cursor is
    // pulled back to 5 so that it never lies beyond the end.
    CHECK(sequence->RemoveAt(1) == S_OK);
    CHECK(Position() == 5);
    CHECK(sequence->SetAt(4, &seven) == S_OK);
    enumerator->Reset();
    CHECK(Rest(enumerator) == List{0, 2, 3, 4, 7});

    // With five elements, 5 is one too far for RemoveAt and SetAt, and 6 for SetPosition.
    for (const HRESULT result :
         {sequence->RemoveAt(5), sequence->SetAt(5, &seven), sequence->SetPosition(6), sequence->SetPosition(-1),
          sequence->Add(nullptr, 1), sequence->InsertAt(0, nullptr, 1)})
        CHECK(result == E_INVALIDARG);
    CHECK(sequence->Empty() == S_OK);
    CHECK(Position() == 0);
}

TEST_CASE_FIXTURE(Numbers, "Next and Skip move the one cursor, and a clone has its own")
{
    Insert(0, {1, 2, 3, 4});
    ComPtr<IZoEnumGUID> shared, clone;
    // Another pointer to the same cursor, not a copy: its Skip and Reset below are felt through
    // enumerator, too.
    sequence->_NewEnum(shared.Put());
    CHECK(shared->Skip(1) == S_OK);
    CHECK(enumerator->Clone(clone.Put()) == S_OK);

    GUID guids[5];
    ULONG fetched = 9;
    // Without a place for the count, a caller asking for two could not tell how many it got, so
    // this is refused and the cursor stays where it is.
    CHECK(enumerator->Next(2, guids, nullptr) == E_INVALIDARG);
    CHECK((enumerator->Next(0, guids, &fetched) == S_OK && fetched == 0));
    // Reading starts at 2 because shared skipped one, and only three elements remain of the five
    // asked for.
    CHECK((enumerator->Next(5, guids, &fetched) == S_FALSE && fetched == 3 && guids[0].Data1 == 2));
    shared->Reset();
    // Skipping four of four lands exactly on the end, and that already gives S_FALSE.
    CHECK(enumerator->Skip(4) == S_FALSE);
    // In 32 bits 4 + 0xFFFFFFFF wraps round to 3, which would look like a valid index. The
    // position must still be 4 afterwards.
    CHECK(enumerator->Skip(MAXDWORD) == S_FALSE);
    CHECK(Position() == 4);

    // The clone was taken with the cursor at 1 and has its own elements, so emptying the original
    // does not affect it.
    sequence->Empty();
    CHECK(Rest(clone) == List{2, 3, 4});
}

TEST_CASE_FIXTURE(Numbers, "a collection that cannot grow stays as it was")
{
    const List many(40, 1);
    Insert(0, {1, 2});
    const GUID guid{};
    // Only one GUID lies behind the pointer, so these counts have to be refused before anything is
    // read.
    CHECK(sequence->Add(&guid, MAXDWORD) == E_OUTOFMEMORY);
    // With the two present this makes 0x10000002 elements of 16 bytes, or 0x100000020 bytes. Cut
    // to 32 bits that is 0x20, room for two, so the product must not be allowed to wrap.
    CHECK(sequence->InsertAt(1, &guid, 0x10000000) == E_OUTOFMEMORY);
    {
        const FailingComAllocation failing;
        CHECK(Insert(1, many) == E_OUTOFMEMORY);
    }
    // Clone makes more than one allocation: with 0 the first fails, with 1 the second does. Either
    // way no half-made clone may be handed out.
    for (const int successes : {0, 1}) {
        const FailingComAllocation failing{successes};
        ComPtr<IZoEnumGUID> clone;
        CHECK((enumerator->Clone(clone.Put()) == E_OUTOFMEMORY && !clone));
    }
    CHECK(Rest(enumerator) == List{1, 2});
}

TEST_CASE_FIXTURE(Numbers, "threads that share the cursor get every element once")
{
    std::atomic<ULONG> sum = 0;
    std::list<Thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // A thread adds an element before it takes one, so there is always one left for it,
            // though perhaps another thread's. A Next that found none would add 0 and leave the
            // sum short.
            for (GUID guid{1}, next; guid.Data1 <= 1000; ++guid.Data1) {
                sequence->Add(&guid, 1);
                sum += enumerator->Next(1, &next, nullptr) == S_OK ? next.Data1 : 0;
            }
        });
    }
    threads.clear();
    // The numbers 1 to 1000 add up to 500,500 for each of four threads. An element lost or handed
    // out twice would change the total.
    CHECK(sum == 4 * 500'500);
}

TEST_CASE("strings and variants are copied in and out, and freed with the collection")
{
    CheckNoLeaks([] {
        const OwnedBstr split{SysAllocStringLen(L"a\0b", 3)};
        const BSTR strings[] = {split, nullptr};
        ComPtr<IEnumBSTR> bstrs;
        REQUIRE(CreateEnumBSTR(strings, 2, bstrs.Put()) == S_OK);
        BSTR out[2];
        ULONG fetched;
        CHECK(bstrs->Next(2, out, &fetched) == S_OK);
        CHECK(TakeBstr(out[0]) + TakeBstr(out[1]) == std::wstring(L"a\0b<null>", 9));
        // The new string replaces one that the collection owns, and the old one has to be freed
        // for the surrounding leak check to pass.
        CHECK(Query<ISeqBSTR>(bstrs, IID_ISeqBSTR)->SetAt(0, strings) == S_OK);

        const LPCOLESTR texts[] = {L"one", nullptr, L"two"};
        const DebugOutput output;
        ComPtr<IEnumString> oleStrings;
        REQUIRE(CreateEnumString(texts, 3, oleStrings.Put()) == S_OK);
        // Creating the enumerator writes its strings to the debug output, a line for each, and the
        // null one writes none.
        CHECK(output.Text() == "one\ntwo\n");
        CHECK(Query<ISeqString>(oleStrings, IID_ISeqString)->RemoveAt(0) == S_OK);
        // The array serves again because both kinds of string are wide character pointers, but
        // these come from the COM task allocator and must not be freed as BSTRs.
        CHECK(oleStrings->Next(2, out, &fetched) == S_OK);
        CHECK(TakeOleString(out[0]) + TakeOleString(out[1]) == L"<null>two");

        const VARIANT values[] = {Variant(VT_BSTR, split.Get()), Variant(0x0FFF)};
        ComPtr<IEnumVARIANT> variants;
        REQUIRE(CreateEnumVARIANT(values, 2, variants.Put()) == S_OK);
        VARIANT copies[2];
        // The variant of type 0x0FFF comes out as VT_EMPTY. The call still succeeds and counts it,
        // so later elements would keep their places.
        CHECK(variants->Next(2, copies, &fetched) == S_OK);
        CHECK(TakeBstr(copies[0].bstrVal).size() == 3);
        CHECK(copies[1].vt == VT_EMPTY);
    });

    ComPtr<IZoEnumGUID> guids;
    CHECK(CreateEnumGUID(nullptr, 0, guids.Put()) == S_OK);
    CHECK(CreateEnumGUID(nullptr, 3, guids.Put()) == E_INVALIDARG);
}

TEST_CASE("an object is held once for each slot, and may come back to the collection as it is released")
{
    struct Meddler : Fake<> {
        ULONG WINAPI Release() override
        {
            // The extra reference keeps the collection callable during the nested RemoveAt, which
            // may itself release this object and enter here again.
            if (collection) {
                collection->AddRef();
                collection->RemoveAt(0);
                collection->Release();
            }
            return Fake::Release();
        }
        ISeqUnknown* collection = nullptr;
    } object;

    IUnknown* const items[] = {&object, nullptr, &object, &object, &object};
    const DebugOutput output;
    ComPtr<IEnumUnknown> enumerator;
    REQUIRE(CreateEnumUnknown(items, 5, enumerator.Put()) == S_OK);
    CHECK(object.references == 4);
    // The query's reference is dropped at once, leaving a plain pointer. It is good for calls only
    // while the enumerator or the collection's own teardown is under way.
    object.collection = Query<ISeqUnknown>(enumerator, IID_ISeqUnknown);
    // Removing slot 4 releases the object, which removes slot 0. That releases it again, and the
    // nested call removes the null now in front. Two slots and two references remain, which works
    // only if an element leaves its slot before it is released.
    object.collection->RemoveAt(4);
    CHECK(object.references == 2);
    // The last two references go while the collection is being destroyed, and each Release calls
    // AddRef and Release on it. That must not destroy it a second time, so one line with a tilde
    // is expected.
    enumerator.Reset();

    char line[64];
    wsprintfA(line, "_EnumUnknown(%08x), th %x\n", object.collection, GetCurrentThreadId());
    CHECK(output.Lines() == Strings{line, '~' + std::string{line}});
}

TEST_CASE("an element whose AddRef comes back to its collection is copied in and out all the same")
{
    CheckComingBack<ObjectElements>();
    CheckComingBack<VariantElements<VT_UNKNOWN>>();
    CheckComingBack<VariantElements<VT_DISPATCH>>();
}

TEST_CASE("the adaptor hands out the objects of an enumeration of variants")
{
    Fake first, second;
    const auto adaptor = AdaptorOver({Holding(&first), Variant<IUnknown*>(VT_DISPATCH, &second)});
    ComPtr<IEnumUnknown> clone, own;
    // The clone is taken at index 1, and Reset then moves only the original back to 0.
    CHECK(adaptor->Skip(1) == S_OK);
    CHECK(adaptor->Clone(clone.Put()) == S_OK);
    CHECK(adaptor->Reset() == S_OK);

    // Filled with a pointer beforehand, so that the null in slots[2] shows that the adaptor
    // cleared it.
    IUnknown* slots[3] = {&first, &first, &first};
    ULONG fetched;
    CHECK(adaptor->Next(3, slots, &fetched) == S_FALSE);
    REQUIRE((fetched == 2 && slots[0] == &first && slots[1] == &second && !slots[2]));
    first.Release();
    second.Release();
    CHECK((adaptor->Next(1, slots, &fetched) == S_FALSE && fetched == 0 && !slots[0]));
    CHECK((clone->Next(1, slots, &fetched) == S_OK && fetched == 1 && slots[0] == &second));
    second.Release();
    CHECK(adaptor->Next(2, slots, nullptr) == E_INVALIDARG);

    // Something that already enumerates objects is returned as it is, without a second adaptor
    // around it.
    CHECK((GetEnumUnknown(adaptor, own.Put()) == S_OK && own.Get() == adaptor.Get()));
    CHECK(GetEnumUnknown(&first, own.Put()) == E_NOINTERFACE);
    // Two allocations succeed and the next fails, so cloning an adaptor takes at least three.
    const FailingComAllocation failing{2};
    CHECK(adaptor->Clone(clone.Put()) == E_OUTOFMEMORY);
}

TEST_CASE("the adaptor hands out nothing when an element is no object")
{
    Fake object;
    for (const VARIANT& bad : {Variant(VT_I4, 1), Holding(nullptr)}) {
        const auto adaptor = AdaptorOver({Holding(&object), bad, Holding(&object), bad});
        IUnknown* slots[3];
        ULONG fetched;
        // The good object in front does not count as a partial success: the whole call fails and
        // no slot keeps a pointer.
        CHECK(adaptor->Next(3, slots, &fetched) == DISP_E_TYPEMISMATCH);
        CHECK((fetched == 0 && !slots[0] && !slots[1] && !slots[2]));
        // The second bad element is met here. Had the cursor gone back to the start, or stopped
        // just past the first bad one, this call would have found an object and succeeded.
        CHECK((adaptor->Next(1, slots, &fetched) == DISP_E_TYPEMISMATCH && fetched == 0));
    }
}

TEST_CASE("EnumUnknown_QueryFirst queries the element at the cursor")
{
    Fake object{IID_IStream};
    IUnknown* const items[] = {&object, nullptr};
    const VARIANT values[] = {Holding(&object), Holding(nullptr)};
    ComPtr<IEnumUnknown> objects;
    ComPtr<IEnumVARIANT> variants;
    CreateEnumUnknown(items, 2, objects.Put());
    CreateEnumVARIANT(values, 2, variants.Put());

    const std::pair<IUnknown*, HRESULT> rows[] = {{objects, E_NOINTERFACE}, {variants, DISP_E_TYPEMISMATCH}};
    for (const auto& [enumerator, forNull] : rows) {
        ComPtr<IUnknown> found;
        CHECK(EnumUnknown_QueryFirst(enumerator, IID_IStream, found.PutVoid()) == S_OK);
        void* untouched = &found;
        // A failed query still uses up its element, so the next call finds the end and gives
        // S_FALSE. Neither writes to the pointer, which keeps the marker put there before.
        // Variants give another error, since there the null is rejected before it can be queried.
        CHECK(EnumUnknown_QueryFirst(enumerator, IID_IStream, &untouched) == forNull);
        CHECK(EnumUnknown_QueryFirst(enumerator, IID_IStream, &untouched) == S_FALSE);
        CHECK((found.Get() == &object && untouched == &found));
    }
}

namespace {

// The bytes of a BSTR, all of them, which it then frees.
std::string TakeBytes(BSTR string)
{
    // Frees the string on return, after the bytes have been copied into the result. The length is
    // taken in bytes, as an odd one would be rounded down in characters.
    const OwnedBstr owned{string};
    return string ? std::string{reinterpret_cast<const char*>(string), SysStringByteLen(string)} : "<null>";
}

// A record of one number. Its copy calls back, once, when it is armed, and it tells whether its source was cleared
// while the copy ran.
struct Record : Fake<IRecordInfo> {
    Record() : Fake{IID_IRecordInfo} {}

    HRESULT WINAPI RecordInit(void* record) override { return *static_cast<LONG*>(record) = 0, S_OK; }
    HRESULT WINAPI RecordClear(void* record) override
    {
        // Outside a copy, copying is null. The flag stays set once raised, and the -1 written
        // below lets a copy made from a cleared record be told from a good one.
        clearedWhileCopying |= record == copying;
        *static_cast<LONG*>(record) = -1;
        return S_OK;
    }
    HRESULT WINAPI RecordCopy(void* source, void* destination) override
    {
        copying = source;
        // The hook is taken out before it runs, so a copy made during the call does not call back
        // again. The number is read only afterwards, so a source cleared in between would pass on
        // -1.
        if (const auto call = std::exchange(onCopy, nullptr))
            call();
        copying = nullptr;
        *static_cast<LONG*>(destination) = *static_cast<LONG*>(source);
        return S_OK;
    }
    HRESULT WINAPI GetGuid(GUID*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetName(BSTR*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetSize(ULONG* size) override { return *size = sizeof(LONG), S_OK; }
    HRESULT WINAPI GetTypeInfo(ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT WINAPI GetField(void*, LPCOLESTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetFieldNoCopy(void*, LPCOLESTR, VARIANT*, void**) override { return E_NOTIMPL; }
    HRESULT WINAPI PutField(ULONG, void*, LPCOLESTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT WINAPI PutFieldNoCopy(ULONG, void*, LPCOLESTR, VARIANT*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetFieldNames(ULONG*, BSTR*) override { return E_NOTIMPL; }
    BOOL WINAPI IsMatchingType(IRecordInfo* other) override { return other == this; }
    void* WINAPI RecordCreate() override
    {
        void* record = CoTaskMemAlloc(sizeof(LONG));
        RecordInit(record);
        return record;
    }
    HRESULT WINAPI RecordCreateCopy(void* source, void** copy) override
    {
        *copy = RecordCreate();
        return RecordCopy(source, *copy);
    }
    HRESULT WINAPI RecordDestroy(void* record) override
    {
        // Goes through RecordClear so that destroying the source of a running copy raises the flag
        // as well.
        RecordClear(record);
        CoTaskMemFree(record);
        return S_OK;
    }

    std::function<void()> onCopy;
    void* copying = nullptr;
    bool clearedWhileCopying = false;
};

using VariantSequence = VariantElements<VT_UNKNOWN>::Sequence;

} // namespace

TEST_CASE("a copy out of a collection reads its element whole, whatever the copy's calls do to the collection")
{
    const struct {
        LPCSTR name;
        std::function<HRESULT(IEnumVARIANT*, VARIANT&)> call;
    } copies[] = {
        {"Next", [](IEnumVARIANT* enumerator, VARIANT& copy) { return enumerator->Next(1, &copy, nullptr); }},
        {"Clone",
         [](IEnumVARIANT* enumerator, VARIANT& copy) {
             ComPtr<IEnumVARIANT> clone;
             const HRESULT result = enumerator->Clone(clone.Put());
             return FAILED(result) ? result : clone->Next(1, &copy, nullptr);
         }},
    };
    const struct {
        LPCSTR name;
        std::function<void(VariantSequence*)> call;
        // How many elements the collection has after the comeback, which shows that the change was
        // made and not dropped.
        long left;
    } comebacks[] = {{"Empty", [](VariantSequence* sequence) { sequence->Empty(); }, 0},
                     {"RemoveAt", [](VariantSequence* sequence) { sequence->RemoveAt(0); }, 0},
                     {"SetAt",
                      [](VariantSequence* sequence) {
                          const VARIANT number = Variant(VT_I4, 5);
                          sequence->SetAt(0, &number);
                      },
                      1}};
    for (const auto& copy : copies) {
        for (const auto& comeback : comebacks) {
            for (const VARTYPE type : {VT_UNKNOWN, VT_DISPATCH}) {
                CAPTURE(copy.name);
                CAPTURE(comeback.name);
                CAPTURE(type);
                ComingBack objects[3];
                {
                    // One kind serves for both types in the loop, since its type matters only to
                    // Holding, which is not used here.
                    const auto sequence = VariantElements<VT_UNKNOWN>::New();
                    VARIANT array = ArrayOf(type, objects);
                    REQUIRE(sequence->Add(&array, 1) == S_OK);
                    // From here on the collection's copy of the array is the only one that holds
                    // the objects.
                    VariantClear(&array);
                    // Runs as the first object is copied, with two still to go. Letting go of the
                    // stored array at that moment would leave the copy reading released memory, so
                    // the array must last until all three are through.
                    objects[0].onAddRef = [&, sequence = sequence.Get()] { comeback.call(sequence); };

                    ComPtr<IEnumVARIANT> enumerator;
                    sequence->_NewEnum(enumerator.Put());
                    VARIANT copied{};
                    CHECK(copy.call(enumerator, copied) == S_OK);
                    CHECK(copied.vt == (VT_ARRAY | type));
                    CHECK(CountSame(copied, objects) == 3);
                    long count = -1;
                    CHECK((sequence->Count(&count) == S_OK && count == comeback.left));
                }
                for (const ComingBack& object : objects)
                    CHECK(object.references == 0);
            }
        }
    }

    Record record;
    {
        const auto sequence = VariantElements<VT_UNKNOWN>::New();
        VARIANT value{};
        V_VT(&value) = VT_RECORD;
        V_RECORD(&value) = record.RecordCreate();
        *static_cast<LONG*>(V_RECORD(&value)) = 7;
        V_RECORDINFO(&value) = &record;
        // The variant owns a reference to its record information, which VariantClear gives back.
        record.AddRef();
        REQUIRE(sequence->Add(&value, 1) == S_OK);
        VariantClear(&value);
        // Set after Add, whose own copy would otherwise use up the hook.
        record.onCopy = [sequence = sequence.Get()] { sequence->Empty(); };
        ComPtr<IEnumVARIANT> enumerator;
        sequence->_NewEnum(enumerator.Put());
        VARIANT copied{};
        CHECK(enumerator->Next(1, &copied, nullptr) == S_OK);
        CHECK(!record.clearedWhileCopying);
        // 7 shows that the number was read from a live source. A cleared one would have given -1.
        CHECK((copied.vt == VT_RECORD && *static_cast<LONG*>(V_RECORD(&copied)) == 7));
        VariantClear(&copied);
    }
    CHECK(record.references == 0);
}

TEST_CASE("a BSTR is copied in and out whole, every byte of it")
{
    // The odd string has three bytes but a length of one character, so a copy made by characters
    // would lose its last byte. The other would be cut at its inner null if it were copied as a
    // plain C string.
    const OwnedBstr split{SysAllocStringLen(L"ab\0cd", 5)}, odd{SysAllocStringByteLen("xyz", 3)};
    const BSTR strings[] = {split, odd};
    const std::string expected[] = {std::string("a\0b\0\0\0c\0d\0", 10), "xyz"};

    ComPtr<IEnumBSTR> bstrs;
    REQUIRE(CreateEnumBSTR(strings, 2, bstrs.Put()) == S_OK);
    ComPtr<IEnumBSTR> clone;
    // Cloned before anything is read, so both enumerators start at the first string.
    REQUIRE(bstrs->Clone(clone.Put()) == S_OK);
    for (IEnumBSTR* enumerator : {bstrs.Get(), clone.Get()}) {
        BSTR out[2];
        ULONG fetched = 0;
        CHECK(enumerator->Next(2, out, &fetched) == S_OK);
        CHECK((TakeBytes(out[0]) == expected[0] && TakeBytes(out[1]) == expected[1]));
    }

    const VARIANT values[] = {Variant(VT_BSTR, split.Get()), Variant(VT_BSTR, odd.Get())};
    ComPtr<IEnumVARIANT> variants;
    REQUIRE(CreateEnumVARIANT(values, 2, variants.Put()) == S_OK);
    VARIANT copies[2];
    ULONG fetched = 0;
    CHECK(variants->Next(2, copies, &fetched) == S_OK);
    CHECK((TakeBytes(copies[0].bstrVal) == expected[0] && TakeBytes(copies[1].bstrVal) == expected[1]));
}

TEST_CASE("what an element lets in while the collection's last reference goes is released too")
{
    struct Inviting : Fake<> {
        ULONG WINAPI Release() override
        {
            const ULONG left = Fake::Release();
            // Acts only when the count reaches 0, and once, as the guest is taken out first. The
            // host is a local variable, so it is still there to make the call.
            if (IUnknown* const invited = left == 0 ? std::exchange(guest, nullptr) : nullptr)
                collection->Add(&invited, 1);
            return left;
        }
        ICollUnknown* collection = nullptr;
        IUnknown* guest = nullptr;
    } host;
    Fake<> guest;

    IUnknown* const items[] = {&host};
    ComPtr<IEnumUnknown> enumerator;
    REQUIRE(CreateEnumUnknown(items, 1, enumerator.Put()) == S_OK);
    auto collection = Query<ICollUnknown>(enumerator, IID_ICollUnknown);
    host.collection = collection;
    host.guest = &guest;
    enumerator.Reset();
    // The last reference goes here. Releasing the host adds the guest to a collection that is
    // already being torn down, so the teardown has to look for elements again after each release,
    // or the guest would keep its reference.
    collection.Reset();
    CHECK(host.references == 0);
    CHECK(guest.references == 0);
}

TEST_CASE("the adaptor's work is in proportion to the elements there are, whatever the count asked for")
{
    Fake<> objects[3];
    const auto adaptor = AdaptorOver({Holding(&objects[0]), Holding(&objects[1]), Holding(&objects[2])});
    // Slots beyond those that the adaptor may clear are left alone, so a small array shows how far it reaches.
    std::vector<IUnknown*> slots(64, &objects[0]);
    ULONG fetched = 0;
    const DWORD start = GetTickCount();
    // More than 67 million slots are announced and 64 exist. An adaptor that cleared or allocated
    // by the count would write far outside the array or take too long.
    CHECK(adaptor->Next(0x4000000, slots.data(), &fetched) == S_FALSE);
    CHECK(GetTickCount() - start < 100);
    REQUIRE(fetched == 3);
    for (int i = 0; i < 3; ++i) {
        CHECK(slots[i] == &objects[i]);
        slots[i]->Release();
    }
    // The slot after the last object is cleared, while the one at the far end is untouched.
    CHECK(!slots[3]);
    CHECK(slots.back() == &objects[0]);
}
