#pragma once
// The tab control: a row (or rows) of tabs above a framed display area. Its messages, styles and
// item record. The record carries a plain pointer: it travels in-process only, through a
// platform::PointerParam token.
//
// Geometry, in pixels of the control's client area: a tab is as wide as its text measured in the
// control's DC plus 6 px each side, and 19 px high. Tabs run from x = 2 and rows never pass
// 2 px before the right edge (room for the selected tab, which is drawn 2 px larger on the left,
// right and top). With TCS_MULTILINE a tab that does not fit its row starts the next one; when
// there is more than one row, every row is stretched to the whole width, and the row holding the
// selected tab lies at the bottom, next to the display area, the others above it in turn. The
// frame of the display area starts right below the rows (2 px + 19 px a row from the top); the
// display area lies 4 px inside the frame (TCM_ADJUSTRECT).

#include "platform/base/WinTypes.h"
#include "platform/ui/MessageIds.h"
#include "platform/ui/UserTypes.h"

inline constexpr const char* WC_TABCONTROLA = "SysTabControl32";
inline constexpr const char* WC_TABCONTROL = WC_TABCONTROLA;

// Styles.
inline constexpr DWORD TCS_SINGLELINE = 0x0000;
inline constexpr DWORD TCS_RAGGEDRIGHT = 0x0800;
inline constexpr DWORD TCS_MULTILINE = 0x0200;
inline constexpr DWORD TCS_FOCUSNEVER = 0x8000;

// Messages.
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;
inline constexpr UINT TCM_SETITEMA = TCM_FIRST + 6;
inline constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
inline constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;

// TCITEMA.mask.
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEMA
{
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LPTCITEMA = TCITEMA*;
