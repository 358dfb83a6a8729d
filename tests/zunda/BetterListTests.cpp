// The toolkit's growable list: growth steps, the shared storage of ToArray, insertion and removal
// at the edges, the refusal of negative indices, and the stable sort the panel relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting-api/math/Vector.h"
#include "tests/scripting-api/ScriptTestSupport.h"
#include "zunda/BetterList.h"

namespace
{
using zunda::BetterList;

// Checks the growable list by contents, by capacity and by the identity of its storage array. Of
// builds a list through Add and Items reads it back through the list's own range walk, so most
// cases rest on those two. The array is tracked as closely as the values because ToArray returns
// the very buffer the list works on and Clear leaves it in place. Indices are treated differently
// by call: get_Item refuses one with no element, Insert and RemoveAt refuse negative ones, Insert
// at or past size appends, and RemoveAt at size does nothing.
class ZundaBetterList : public ::testing::Test
{
protected:
    // Creating a list and catching a script exception both need the runtime, so it is up before
    // the first test body runs.
    static void SetUpTestSuite() { StartScriptRuntimeOnce(); }
    // The walk ends at size, not at capacity: a list of three in 32 slots gives three values.
    static std::vector<int32_t> Items(BetterList<int32_t>* list)
    {
        std::vector<int32_t> items;
        for (int32_t v : *list)
            items.push_back(v);
        return items;
    }
    static BetterList<int32_t>* Of(std::initializer_list<int32_t> values)
    {
        BetterList<int32_t>* list = BetterList<int32_t>::New();
        for (int32_t v : values)
            list->Add(v);
        return list;
    }
};

TEST_F(ZundaBetterList, ANewListHoldsNothingAndRefusesEveryIndex)
{
    BetterList<int32_t>* list = BetterList<int32_t>::New();
    EXPECT_FALSE(list->Contains(0));
    // An empty Pop returns the element type's default instead of raising, so a caller cannot tell
    // it from a stored 0 without looking at size first.
    EXPECT_EQ(0, list->Pop());
    // With nothing stored the result is null, not an array of length 0.
    EXPECT_EQ(nullptr, list->ToArray());
    EXPECT_TRUE(Items(list).empty());
    EXPECT_EQ("System.IndexOutOfRangeException", CatchScriptException([&] { (void)list->get_Item(0); }).type);
}

TEST_F(ZundaBetterList, GrowsBy32ThenDoubles)
{
    BetterList<int32_t>* list = BetterList<int32_t>::New();
    struct Step
    {
        int32_t count;
        int32_t capacity;
    };
    // The counts sit on both sides of each growth: element 33 finds 32 slots full and doubles them
    // to 64, element 65 turns 64 into 128.
    const Step steps[] = {{1, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}};
    for (const Step& s : steps)
    {
        // The same list carries on from step to step, and each element's value is its own index.
        // The loop at the end can therefore tell whether both reallocations copied all elements in
        // order.
        while (list->size < s.count)
            list->Add(list->size);
        EXPECT_EQ(s.capacity, list->Capacity()) << s.count << " elements";
    }
    for (int32_t i = 0; i < 65; ++i)
        ASSERT_EQ(i, (*list)[i]);
}

TEST_F(ZundaBetterList, ToArrayHandsOutItsOwnTrimmedStorageAndTheNextAddGrowsFromIt)
{
    BetterList<int32_t>* list = Of({1, 2, 3, 4, 5});
    brask::Array<int32_t>* array = list->ToArray();
    ASSERT_NE(nullptr, array);
    EXPECT_EQ(5u, array->Length());
    // List and caller now share one array, so a write through either is seen by the other until
    // the list takes new storage.
    EXPECT_EQ(array, list->buffer.Get());
    EXPECT_EQ(array, list->ToArray()); // already full: no new array
    // The trimmed array has 5 slots and all are used, so this Add must reallocate. Doubling would
    // give 10, but the smallest step of 32 wins.
    list->Add(6);
    EXPECT_EQ(32, list->Capacity());
    EXPECT_NE(array, list->buffer.Get());
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, 5, 6}), Items(list));
}

TEST_F(ZundaBetterList, InsertAndRemoveAtTheEdges)
{
    struct Case
    {
        const char* name;
        void (*change)(BetterList<int32_t>*);
        std::vector<int32_t> expected;
    };
    // Each change starts from a fresh {1, 2, 3}. Inserting past the end leaves no gap: with size
    // 3, Insert(6, 9) puts 9 at index 3.
    const Case cases[] = {
        {"insert at the front", [](BetterList<int32_t>* l) { l->Insert(0, 9); }, {9, 1, 2, 3}},
        {"insert in the middle", [](BetterList<int32_t>* l) { l->Insert(2, 9); }, {1, 2, 9, 3}},
        {"insert at size appends", [](BetterList<int32_t>* l) { l->Insert(l->size, 9); }, {1, 2, 3, 9}},
        {"insert past size appends", [](BetterList<int32_t>* l) { l->Insert(l->size + 3, 9); }, {1, 2, 3, 9}},
        {"remove at the front", [](BetterList<int32_t>* l) { l->RemoveAt(0); }, {2, 3}},
        {"remove at size changes nothing", [](BetterList<int32_t>* l) { l->RemoveAt(l->size); }, {1, 2, 3}},
        {"pop takes the last", [](BetterList<int32_t>* l) { EXPECT_EQ(3, l->Pop()); }, {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BetterList<int32_t>* list = Of({1, 2, 3});
        c.change(list);
        EXPECT_EQ(c.expected, Items(list));
    }
}

TEST_F(ZundaBetterList, NegativeIndicesRaiseTheIndexErrorAndLeaveTheListAsItWas)
{
    BetterList<int32_t>* list = Of({1, 2, 3});
    // Contents and storage are compared after both refusals, so the index check has to come before
    // any shifting or change of size.
    brask::Array<int32_t>* storage = list->buffer.Get();
    EXPECT_EQ("System.IndexOutOfRangeException", CatchScriptException([&] { list->Insert(-1, 9); }).type);
    EXPECT_EQ("System.IndexOutOfRangeException", CatchScriptException([&] { list->RemoveAt(-1); }).type);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), Items(list));
    EXPECT_EQ(storage, list->buffer.Get());
}

TEST_F(ZundaBetterList, RemoveTakesOnlyTheFirstEqualElement)
{
    BetterList<int32_t>* list = Of({4, 7, 4});
    EXPECT_TRUE(list->Remove(4));
    EXPECT_EQ((std::vector<int32_t>{7, 4}), Items(list));
    EXPECT_FALSE(list->Remove(5));
}

TEST_F(ZundaBetterList, ClearKeepsTheStorageAndItsContents)
{
    BetterList<int32_t>* list = Of({8, 9});
    brask::Array<int32_t>* storage = list->buffer.Get();
    // Clear resets size alone. The unchecked operator[] still reads 8 from slot 0 afterwards, and
    // it takes Release to let go of the array.
    list->Clear();
    EXPECT_EQ(0, list->size);
    EXPECT_EQ(storage, list->buffer.Get());
    EXPECT_EQ(8, (*list)[0]);
    list->Release();
    EXPECT_EQ(nullptr, list->buffer.Get());
}

TEST_F(ZundaBetterList, SortIsStable)
{
    // Keys with their insertion order packed into one value: key * 100 + tag.
    BetterList<int32_t>* list = Of({301, 102, 303, 104, 205, 106});
    // Dividing by 100 hides the tag from the comparison: 301 and 303 both compare as 3, so only
    // stability keeps 301 ahead of 303.
    list->Sort([](int32_t a, int32_t b) { return a / 100 > b / 100 ? 1 : (a / 100 < b / 100 ? -1 : 0); });
    EXPECT_EQ((std::vector<int32_t>{102, 104, 106, 205, 301, 303}), Items(list));
    // When everything compares equal, a stable sort must leave the order untouched.
    list->Sort([](int32_t, int32_t) { return 0; });
    EXPECT_EQ((std::vector<int32_t>{102, 104, 106, 205, 301, 303}), Items(list));
}

TEST_F(ZundaBetterList, ValueElementsCompareByTheirOwnEquality)
{
    using KestoEngine::Vector3;
    BetterList<Vector3>* list = BetterList<Vector3>::New();
    // Floats near 3 lie about 0.00000024 apart, so 3.000001f is stored as a different number and
    // the exact comparison in Contains can see it.
    list->Add(Vector3(1, 2, 3));
    EXPECT_TRUE(list->Contains(Vector3(1, 2, 3)));
    // Within the approximate == of vectors, yet a different value.
    EXPECT_FALSE(list->Contains(Vector3(1, 2, 3.000001f)));
}

TEST_F(ZundaBetterList, AWalkVisitsElementsAppendedDuringIt)
{
    BetterList<int32_t>* list = Of({1, 2});
    std::vector<int32_t> seen;
    // 1 appends 3 and 2 appends 4; those two append nothing, which ends the loop. A bound read
    // once at the start would stop after 2.
    for (int32_t v : *list)
    {
        seen.push_back(v);
        if (v < 3)
            list->Add(v + 2);
    }
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), seen);
}

// The walk scripts get (a foreach over the list): GetEnumerator found through the runtime, the
// bound read at every step, Dispose ending the walk and Reset refused.
TEST_F(ZundaBetterList, TheScriptWalkReadsTheBoundAtEveryStep)
{
    using Walk = BetterList<int32_t>::Enumerator;
    // Looked up by name with no arguments, so the method's registration with the runtime is tested
    // along with its code.
    BraskMethod* getEnumerator =
        brask_class_get_method_from_name(BetterList<int32_t>::StaticClass(), "GetEnumerator", 0);
    ASSERT_NE(nullptr, getEnumerator);
    struct Case
    {
        const char* name;
        std::initializer_list<int32_t> items;
        bool clear;        // emptied before the walk (storage kept)
        int disposeAfter;  // Dispose after this many elements; -1 never
        bool appendBelow3; // each element below 3 appends itself + 2
        std::vector<int32_t> seen;
    };
    const Case cases[] = {
        {"a new list yields nothing", {}, false, -1, false, {}},
        {"a cleared list yields nothing", {1, 2}, true, -1, false, {}},
        {"in order", {5, 6, 7}, false, -1, false, {5, 6, 7}},
        {"elements appended during the walk", {1, 2}, false, -1, true, {1, 2, 3, 4}},
        {"Dispose ends the walk", {5, 6, 7}, false, 1, false, {5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BetterList<int32_t>* list = Of(c.items);
        if (c.clear)
            list->Clear();
        BraskObject* exception = nullptr;
        auto* walk = static_cast<Walk*>(brask_runtime_invoke(getEnumerator, list, nullptr, &exception));
        ASSERT_EQ(nullptr, exception);
        ASSERT_NE(nullptr, walk);
        std::vector<int32_t> seen;
        while (walk->MoveNext())
        {
            seen.push_back(walk->get_Current());
            if (c.appendBelow3 && walk->get_Current() < 3)
                list->Add(walk->get_Current() + 2);
            // The count is at least 1 here, so a disposeAfter of -1 never matches.
            if (static_cast<int>(seen.size()) == c.disposeAfter)
                walk->Dispose();
        }
        EXPECT_EQ(c.seen, seen);
        // The new element lies beyond where the walk stopped. MoveNext must remember that it ended
        // and not compare with size again.
        list->Add(9);
        EXPECT_FALSE(walk->MoveNext()) << "an ended walk stays ended";
    }

    Walk* walk = Of({1})->GetEnumerator();
    EXPECT_EQ((Raised{"System.NotSupportedException", "Specified method is not supported."}),
              CatchScriptException([&] { walk->Reset(); }));
    EXPECT_TRUE(walk->MoveNext()) << "the refused Reset left the walk alone";
    EXPECT_EQ(1, walk->get_Current());
}
} // namespace
