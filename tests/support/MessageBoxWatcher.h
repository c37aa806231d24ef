#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Watches the thread for message boxes while it lives: each one that appears is read (caption,
// text) and closed with OK, so a test that raises a box never waits for a person. A dialog whose
// labels have the id -1, like a box's text, is named by its caption so it is left alone.
class MessageBoxWatcher
{
public:
    struct Box
    {
        std::string strCaption;
        std::string strText;
        bool bErrorIcon;
    };

    explicit MessageBoxWatcher(LPCSTR lpszNotABox = nullptr);
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    static void CALLBACK OnTimer(HWND hWnd, UINT message, UINT_PTR nIDEvent, DWORD dwTime);
    static BOOL CALLBACK CloseBox(HWND hWnd, LPARAM lParam);

    bool IsBox(HWND hWnd) const;

    std::string m_strNotABox;
    UINT_PTR m_nTimer;
    std::vector<Box> m_boxes;
};
