#pragma once

#include "framework/core/CString.h"

#include <windows.h>

#include <functional>
#include <map>
#include <vector>

// Records chosen messages of a few windows by subclassing them in front of every other
// procedure, in the manner of the system's own control conformance tests: the expected
// sequence is data, Flush() comes before the action, and Check() prints expected beside actual.
// Each entry carries the nesting depth at which it arrived: 0 for a message the message loop
// dispatched (a posted one) or the test sent itself, 1 and more for one sent from inside the
// handling of another recorded message.
class CMessageRecorder
{
public:
    struct CEntry
    {
        const char* pszWindow;  // name given to Watch
        UINT nMessage;
        UINT nCode;  // notification code of WM_COMMAND and WM_NOTIFY, wParam of anything else
        int nDepth;
        bool bOptional;  // in an expected sequence: may be missing
    };

    CMessageRecorder() = default;
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    // Records the messages listed (WM_COMMAND or WM_NOTIFY for every notification of its kind)
    // arriving at hWnd.
    void Watch(HWND hWnd, const char* pszName, std::vector<UINT> messages);
    void Stop();
    void Flush() { m_entries.clear(); }
    // Called with each entry as it is recorded, before the window handles its message: for what a
    // test reads at the moment a message arrives (the cursor, the registry).
    void OnEntry(std::function<void(const CEntry&)> fnOnEntry) { m_fnOnEntry = std::move(fnOnEntry); }
    const std::vector<CEntry>& Entries() const { return m_entries; }

    // Compares with the expected sequence; on a difference reports a failure at file:line with
    // both sequences side by side.
    void Check(
        const std::vector<CEntry>& expected, const char* pszContext, const char* pszFile, int nLine) const;

private:
    struct CWatched
    {
        const char* pszName;
        WNDPROC pfnOld;
        std::vector<UINT> messages;
    };
    static UINT Code(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    static CMessageRecorder* s_pActive;
    std::map<HWND, CWatched> m_watched;
    std::vector<CEntry> m_entries;
    std::function<void(const CEntry&)> m_fnOnEntry;
    int m_nDepth = 0;
};

CString MessageName(UINT nMessage, UINT nCode);

#define CHECK_SEQUENCE(recorder, expected, context) \
    (recorder).Check((expected), (context), __FILE__, __LINE__)
