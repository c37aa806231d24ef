/*
 * Checks that AfxThrowMemoryException throws a catchable CMemoryException whose message fits the
 * caller's buffer and which can be thrown again after Delete.
 */
#include "framework/core/CMemoryException.h"

#include <gtest/gtest.h>

TEST(CMemoryException, MessageIsCutToTheBuffer)
{
    // Four bytes leave room for three characters and the NUL, hence "Out".
    char buffer[4] = {};
    bool bCaught = false;
    try
    {
        AfxThrowMemoryException();
    }
    catch (CException* e)
    {
        bCaught = true;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
        EXPECT_TRUE(e->GetErrorMessage(buffer, sizeof buffer, nullptr));
        e->Delete();
    }
    ASSERT_TRUE(bCaught);
    EXPECT_STREQ(buffer, "Out");
}

TEST(CMemoryException, SharedInstanceSurvivesDelete)
{
    int nCaught = 0;
    // The second pass throws after the first has called Delete, so damage to the shared instance
    // would show in its message.
    for (int i = 0; i < 2; ++i)
    {
        try
        {
            AfxThrowMemoryException();
        }
        catch (CMemoryException* e)
        {
            ++nCaught;
            char buffer[64] = {};
            e->GetErrorMessage(buffer, sizeof buffer);
            EXPECT_STREQ(buffer, "Out of memory.");
            e->Delete();
        }
    }
    EXPECT_EQ(2, nCaught);
}
