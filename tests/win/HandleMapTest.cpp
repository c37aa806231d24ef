// Windows, device contexts and GDI objects keep their objects by one rule: Attach refuses a
// NULL handle, an object that holds one already and a handle another object holds; FromHandle
// gives the object that holds the handle, else a temporary that never frees the handle.
#include "framework/win/CBrush.h"
#include "framework/win/CClientDC.h"
#include "framework/win/CDC.h"
#include "framework/win/CWnd.h"

#include <gtest/gtest.h>

namespace
{
// One kind of handle: how to make two handles nobody here owns, and the wrapper's calls.
template <class TObject, class THandle> struct Kind
{
    THandle (*pfnMake)();
    void (*pfnFree)(THandle);
};

template <class TObject, class THandle> void ExpectOneAttachRule(const Kind<TObject, THandle>& kind)
{
    THandle hFirst = kind.pfnMake();
    THandle hSecond = kind.pfnMake();
    ASSERT_NE(nullptr, hFirst);
    ASSERT_NE(nullptr, hSecond);
    {
        TObject holder;
        TObject other;
        EXPECT_FALSE(holder.Attach(nullptr));
        ASSERT_TRUE(holder.Attach(hFirst));
        // The held handle stays, and the one offered is not taken or freed.
        EXPECT_FALSE(holder.Attach(hSecond));
        EXPECT_EQ(hFirst, static_cast<THandle>(holder));
        EXPECT_FALSE(other.Attach(hFirst));
        EXPECT_EQ(nullptr, static_cast<THandle>(other));

        EXPECT_EQ(&holder, TObject::FromHandle(hFirst));
        TObject* pTemp = TObject::FromHandle(hSecond);
        ASSERT_NE(nullptr, pTemp);
        EXPECT_EQ(pTemp, TObject::FromHandle(hSecond));
        EXPECT_EQ(nullptr, TObject::FromHandle(nullptr));
        CWnd::DeleteTempMap();

        EXPECT_EQ(hFirst, holder.Detach());
        EXPECT_NE(&holder, TObject::FromHandle(hFirst));
        CWnd::DeleteTempMap();
    }
    // Neither the detached handle nor the temporary's was freed: both are still ours to free.
    kind.pfnFree(hFirst);
    kind.pfnFree(hSecond);
}

TEST(HandleMapTest, WindowsFollowTheOneRule)
{
    ExpectOneAttachRule(Kind<CWnd, HWND>{[] {
                                             return ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10,
                                                 nullptr, nullptr, nullptr, nullptr);
                                         },
        [](HWND hWnd) { EXPECT_TRUE(::DestroyWindow(hWnd)); }});
}

TEST(HandleMapTest, DeviceContextsFollowTheOneRule)
{
    ExpectOneAttachRule(Kind<CDC, HDC>{
        [] { return ::CreateCompatibleDC(nullptr); }, [](HDC hDC) { EXPECT_TRUE(::DeleteDC(hDC)); }});
}

TEST(HandleMapTest, BrushesFollowTheOneRule)
{
    ExpectOneAttachRule(Kind<CBrush, HBRUSH>{[] { return ::CreateSolidBrush(RGB(1, 2, 3)); },
        [](HBRUSH hBrush) { EXPECT_TRUE(::DeleteObject(hBrush)); }});
}

TEST(HandleMapTest, AnOwnedHandleIsFreedWithItsObject)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(4, 5, 6));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(hBrush));
    }
    EXPECT_EQ(0, ::GetObjectType(hBrush));
}

TEST(HandleMapTest, ClientDCOfNoWindowIsTheScreens)
{
    CClientDC dc(nullptr);
    EXPECT_NE(nullptr, static_cast<HDC>(dc));
}
}
