#pragma once

// Ordavin's own resource and command ids (the framework's are in framework/docview/AfxRes.h).
#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDR_ORDAVINTYPE 129
#define IDD_DATASOURCE 130
#define IDI_DATASOURCE 132

#define ID_VIEW_REFRESH 32771
#define ID_SETTINGS_DATABASE 32773
#define ID_APP_QUIT 32774
