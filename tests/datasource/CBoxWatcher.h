#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Watches the thread for message boxes (the data-source dialog aside) while it lives: each one that appears is read (caption,
// text) and closed with OK, so a test that raises a box never waits for a person.
class CBoxWatcher
{
public:
    struct Box
    {
        std::string strCaption;
        std::string strText;
        bool bErrorIcon;
    };

    CBoxWatcher();
    ~CBoxWatcher();
    CBoxWatcher(const CBoxWatcher&) = delete;
    CBoxWatcher& operator=(const CBoxWatcher&) = delete;

    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    static void CALLBACK OnTimer(HWND hWnd, UINT message, UINT_PTR nIDEvent, DWORD dwTime);
    static BOOL CALLBACK CloseBox(HWND hWnd, LPARAM lParam);

    UINT_PTR m_nTimer;
    std::vector<Box> m_boxes;
};
