#pragma once

#include "framework/core/CRuntimeClass.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// What a new frame needs to make its view: handed through CreateEx's creation parameter.
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
