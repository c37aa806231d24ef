#pragma once

#include "framework/core/CObject.h"
#include "framework/win/AfxMsgMap.h"

// An object that takes commands through its message map: windows, documents, the application.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI (pExtra is the CCmdUI*) or a control's
    // notification code. With pHandlerInfo the handler is only looked up, not called.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
