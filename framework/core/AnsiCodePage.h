#pragma once

#include <windows.h>

#include <string>

// The one conversion between the program's texts, which are in the ANSI code page, and the
// texts of the platform and of the drivers: UTF-16, or narrow text in a code page of its own.
// Each keeps plain ASCII as it is without asking the platform, as most values are.

// UTF-16 into the ANSI code page: a character the code page lacks becomes its best fit or "?",
// and one beyond 16 bits one "?", never a run of bytes of another encoding.
void AnsiFromWide(LPCWSTR lpch, int nLength, std::string& str);

// Text in the ANSI code page as UTF-16, for the platform's wide calls.
std::wstring WideFromAnsi(LPCSTR lpch, int nLength);

// A driver's narrow text as UTF-16. nCodePage is the code page its connection states for it;
// where that is 0 (not known) or UTF-8, text that is valid UTF-8 is taken as UTF-8 and any other
// as the ANSI code page's: text in an ANSI code page is almost never valid UTF-8 beyond ASCII.
void WideFromNarrow(UINT nCodePage, LPCSTR lpch, int nLength, std::wstring& str);
