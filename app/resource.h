#pragma once

// Ordavin's own resource and command ids (the framework's are in framework/docview/AfxRes.h).
#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDR_ORDAVINTYPE 129
#define IDD_DATASOURCE 130
#define IDI_DATASOURCE 132

// Controls of the data-source dialog.
#define IDC_DSNNAME 1000
#define IDC_DYNASET 1009
#define IDC_SNAPSHOT 1010
#define IDC_DYNAMIC 1011
#define IDC_USERDSN 1318
#define IDC_SYSTEMDSN 1319

#define ID_VIEW_REFRESH 32771
#define ID_SETTINGS_DATABASE 32773
#define ID_APP_QUIT 32774
