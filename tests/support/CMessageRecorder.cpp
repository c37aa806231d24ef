#include "tests/support/CMessageRecorder.h"

#include "controls/CComboBoxExt.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

CMessageRecorder* CMessageRecorder::s_pActive = nullptr;

CMessageRecorder::~CMessageRecorder()
{
    Stop();
}

void CMessageRecorder::Watch(HWND hWnd, const char* pszName, std::vector<UINT> messages)
{
    s_pActive = this;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    m_watched[hWnd] = {pszName, pfnOld, std::move(messages)};
}

void CMessageRecorder::Stop()
{
    for (auto& item : m_watched)
    {
        if (::IsWindow(item.first) &&
            ::GetWindowLongPtrA(item.first, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&RecordingProc))
            ::SetWindowLongPtrA(item.first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(item.second.pfnOld));
    }
    m_watched.clear();
    if (s_pActive == this)
        s_pActive = nullptr;
}

UINT CMessageRecorder::Code(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        return HIWORD(wParam);
    if (message == WM_NOTIFY)
        return reinterpret_cast<const NMHDR*>(lParam)->code;
    return static_cast<UINT>(wParam);
}

LRESULT CALLBACK CMessageRecorder::RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CMessageRecorder* pThis = s_pActive;
    auto it = pThis != nullptr ? pThis->m_watched.find(hWnd) : decltype(pThis->m_watched.end()){};
    if (pThis == nullptr || it == pThis->m_watched.end())
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    WNDPROC pfnOld = it->second.pfnOld;
    const std::vector<UINT>& messages = it->second.messages;
    bool bRecord = std::find(messages.begin(), messages.end(), message) != messages.end();
    if (!bRecord)
        return ::CallWindowProcA(pfnOld, hWnd, message, wParam, lParam);

    pThis->m_entries.push_back(
        {it->second.pszName, message, Code(message, wParam, lParam), pThis->m_nDepth, false});
    if (pThis->m_fnOnEntry)
        pThis->m_fnOnEntry(pThis->m_entries.back());
    ++pThis->m_nDepth;
    LRESULT lResult = ::CallWindowProcA(pfnOld, hWnd, message, wParam, lParam);
    --pThis->m_nDepth;
    if (message == WM_NCDESTROY)
        pThis->m_watched.erase(hWnd);
    return lResult;
}

CString MessageName(UINT nMessage, UINT nCode)
{
    struct CName
    {
        UINT nMessage;
        const char* pszName;
    };
    static const CName names[] = {{CB_SHOWDROPDOWN, "CB_SHOWDROPDOWN"}, {CB_SETCURSEL, "CB_SETCURSEL"},
        {CB_SETEDITSEL, "CB_SETEDITSEL"}, {WM_COMBOEXT_RESTORETEXT, "WM_COMBOEXT_RESTORETEXT"},
        {WM_SETTEXT, "WM_SETTEXT"}, {CB_ADDSTRING, "CB_ADDSTRING"}, {CB_DELETESTRING, "CB_DELETESTRING"},
        {WM_SETREDRAW, "WM_SETREDRAW"}, {WM_PAINT, "WM_PAINT"}, {WM_DESTROY, "WM_DESTROY"},
        {LVM_INSERTITEMA, "LVM_INSERTITEMA"}, {LVM_SETITEMA, "LVM_SETITEMA"},
        {LVM_SETITEMTEXTA, "LVM_SETITEMTEXTA"}, {LVM_SETITEMCOUNT, "LVM_SETITEMCOUNT"},
        {LVM_DELETEITEM, "LVM_DELETEITEM"}, {LVM_DELETEALLITEMS, "LVM_DELETEALLITEMS"},
        {LVM_INSERTCOLUMNA, "LVM_INSERTCOLUMNA"}, {LVM_DELETECOLUMN, "LVM_DELETECOLUMN"}};
    static const std::vector<CName> commands = {{CBN_SELCHANGE, "CBN_SELCHANGE"}, {CBN_DBLCLK, "CBN_DBLCLK"},
        {CBN_SETFOCUS, "CBN_SETFOCUS"}, {CBN_KILLFOCUS, "CBN_KILLFOCUS"}, {CBN_EDITCHANGE, "CBN_EDITCHANGE"},
        {CBN_EDITUPDATE, "CBN_EDITUPDATE"}, {CBN_DROPDOWN, "CBN_DROPDOWN"}, {CBN_CLOSEUP, "CBN_CLOSEUP"},
        {CBN_SELENDOK, "CBN_SELENDOK"}, {CBN_SELENDCANCEL, "CBN_SELENDCANCEL"}};
    static const std::vector<CName> notifications = {{LVN_DELETEITEM, "LVN_DELETEITEM"},
        {LVN_DELETEALLITEMS, "LVN_DELETEALLITEMS"}, {NM_SETFOCUS, "NM_SETFOCUS"},
        {NM_KILLFOCUS, "NM_KILLFOCUS"}};
    char sz[64];
    if (nMessage == WM_COMMAND || nMessage == WM_NOTIFY)
    {
        for (const CName& code : nMessage == WM_COMMAND ? commands : notifications)
            if (code.nMessage == nCode)
                return code.pszName;
        std::snprintf(sz, sizeof sz, "%s(%d)", nMessage == WM_COMMAND ? "WM_COMMAND" : "WM_NOTIFY",
            static_cast<int>(nCode));
        return sz;
    }
    for (const CName& name : names)
        if (name.nMessage == nMessage)
        {
            std::snprintf(sz, sizeof sz, "%s(%u)", name.pszName, nCode);
            return sz;
        }
    std::snprintf(sz, sizeof sz, "0x%04x(%u)", nMessage, nCode);
    return sz;
}

namespace
{
bool Matches(const CMessageRecorder::CEntry& expected, const CMessageRecorder::CEntry& actual)
{
    return std::string(expected.pszWindow) == actual.pszWindow && expected.nMessage == actual.nMessage &&
           expected.nCode == actual.nCode && expected.nDepth == actual.nDepth;
}

CString Describe(const CMessageRecorder::CEntry& entry)
{
    char sz[128];
    std::snprintf(sz, sizeof sz, "%*s%s %s%s", entry.nDepth * 2, "", entry.pszWindow,
        MessageName(entry.nMessage, entry.nCode).GetString(), entry.bOptional ? " (optional)" : "");
    return sz;
}
}

void CMessageRecorder::Check(
    const std::vector<CEntry>& expected, const char* pszContext, const char* pszFile, int nLine) const
{
    size_t iActual = 0;
    bool bSame = true;
    for (const CEntry& entry : expected)
    {
        if (iActual < m_entries.size() && Matches(entry, m_entries[iActual]))
            ++iActual;
        else if (!entry.bOptional)
        {
            bSame = false;
            break;
        }
    }
    if (bSame && iActual == m_entries.size())
        return;

    std::ostringstream out;
    out << pszContext << ": message sequence differs (depth shown by indent)\n";
    char szLine[160];
    std::snprintf(szLine, sizeof szLine, "  %-48s %s\n", "expected", "actual");
    out << szLine;
    size_t nRows = std::max(expected.size(), m_entries.size());
    for (size_t i = 0; i < nRows; ++i)
    {
        CString sExpected = i < expected.size() ? Describe(expected[i]) : CString();
        CString sActual = i < m_entries.size() ? Describe(m_entries[i]) : CString();
        std::snprintf(szLine, sizeof szLine, "  %-48s %s\n", sExpected.GetString(), sActual.GetString());
        out << szLine;
    }
    ADD_FAILURE_AT(pszFile, nLine) << out.str();
}
