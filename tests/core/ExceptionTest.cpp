#include "framework/core/CMemoryException.h"

#include <gtest/gtest.h>

TEST(CMemoryException, MessageIsCutToTheBuffer)
{
    char buffer[4];
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
        EXPECT_TRUE(e->GetErrorMessage(buffer, sizeof buffer, nullptr));
        e->Delete();
    }
    EXPECT_STREQ(buffer, "Out");
}

TEST(CMemoryException, SharedInstanceSurvivesDelete)
{
    for (int i = 0; i < 2; ++i) {
        try {
            AfxThrowMemoryException();
        } catch (CMemoryException* e) {
            char buffer[64];
            e->GetErrorMessage(buffer, sizeof buffer);
            EXPECT_STREQ(buffer, "Out of memory.");
            e->Delete();
        }
    }
}
