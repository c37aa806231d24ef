/*
 * Tests growth of CStringArray and the order, search and removal of CTypedPtrList, whose elements
 * are pointers to items the tests own.
 */
#include "framework/core/CStringArray.h"
#include "framework/core/CTypedPtrList.h"

#include <gtest/gtest.h>

TEST(CStringArray, SetAtGrowAtTheSizeAppends)
{
    CStringArray a;
    a.Add("x");
    a.SetAtGrow(a.GetSize(), "y");
    // The size is 2 here, so writing index 4 makes it 5 and leaves elements 2 and 3 empty.
    a.SetAtGrow(4, "z");
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[1], "y");
    EXPECT_TRUE(a[3].IsEmpty());
}

struct Item
{
    int n;
};

TEST(CTypedPtrList, KeepsOrderAcrossManyBlocksAndRemovals)
{
    CTypedPtrList<CPtrList, Item*> list(10);
    // Sized once up front, because the list keeps the items' addresses and a reallocation would
    // leave them dangling.
    std::vector<Item> items(25);
    for (int i = 0; i < 25; ++i)
    {
        items[i].n = i;
        list.AddTail(&items[i]);
    }
    // Takes out the head, the tail and one from the middle. Items 1 to 11 then fill places 0 to
    // 10, so place 11 holds 13.
    list.RemoveAt(list.Find(&items[0]));
    list.RemoveAt(list.Find(&items[24]));
    list.RemoveAt(list.Find(&items[12]));
    EXPECT_EQ(list.GetCount(), 22);
    EXPECT_EQ(list.Find(&items[12]), nullptr);

    std::vector<int> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        seen.push_back(list.GetNext(pos)->n);
    ASSERT_EQ(seen.size(), 22u);
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[11], 13);
    EXPECT_EQ(seen.back(), 23);

    list.AddTail(&items[0]);
    EXPECT_EQ(list.GetTail(), &items[0]);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CTypedPtrList, FindStartsAfterTheGivenPosition)
{
    CTypedPtrList<CPtrList, Item*> list;
    Item a{1};
    POSITION first = list.AddTail(&a);
    POSITION second = list.AddTail(&a);
    EXPECT_EQ(list.Find(&a), first);
    // The same pointer is stored twice, so only the returned position tells which entry was found.
    EXPECT_EQ(list.Find(&a, first), second);
    EXPECT_EQ(list.Find(&a, second), nullptr);
}
