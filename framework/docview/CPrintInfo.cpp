#include "framework/docview/CPrintInfo.h"

CPrintInfo::CPrintInfo()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = PD_ALLPAGES | PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    m_pd.nMinPage = 1;
    // An unknown length: the view's OnPrepareDC ends the job after the first page.
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // The devmode and device names belong to the application; the DC is ours.
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
}
