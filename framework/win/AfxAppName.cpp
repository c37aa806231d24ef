/*
 * Keeps one application title for the whole process and fills it from the program's file name when
 * it is asked for while empty.
 */
#include "framework/win/AfxAppName.h"

#include "framework/core/CString.h"

namespace
{
CString& AppName()
{
    static CString s_strAppName;
    return s_strAppName;
}

CString ModuleBaseName()
{
    char szPath[MAX_PATH] = {};
    DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    CString strName(szPath, static_cast<int>(nLength));
    int nSlash = strName.ReverseFind('\\');
    if (nSlash >= 0)
        strName = strName.Mid(nSlash + 1);
    int nDot = strName.ReverseFind('.');
    // A leading dot is kept, since cutting there would leave an empty name.
    if (nDot > 0)
        strName = strName.Left(nDot);
    return strName;
}
}

LPCSTR AfxGetAppName()
{
    if (AppName().IsEmpty())
        AppName() = ModuleBaseName();
    return AppName();
}

void AfxSetAppName(LPCSTR lpszAppName)
{
    // After NULL or "", the next AfxGetAppName derives the name again.
    AppName() = lpszAppName != nullptr ? lpszAppName : "";
}
