// Tab controls: the tabs' texts, the selected one, and where each tab lies (see TabCtrl.h for the
// rule). Where the tabs lie is worked out when asked, from the control's width at that moment.

#include "platform/ui/Messaging.h"
#include "platform/ui/Paint.h"
#include "platform/ui/PointerParam.h"
#include "platform/ui/Window.h"
#include "platform/ui/controls/ControlNotify.h"
#include "platform/ui/controls/ControlProcs.h"
#include "platform/ui/controls/ControlState.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/gdi/DeviceContext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::controls
{
namespace
{

constexpr int kPaddingX = 6;
constexpr int kRowHeight = 19;
// The selected tab stands this much larger on the left, right and top.
constexpr int kRise = 2;
// The display area within the frame.
constexpr int kDisplayInset = 4;

struct Tab
{
    std::string text;
    LPARAM param = 0;
    RECT rect{};
};

struct TabState
{
    std::vector<Tab> tabs;
    int selection = -1;
    int rows = 1;
};

ControlStates<TabState>& states()
{
    static auto* s = new ControlStates<TabState>;
    return *s;
}

int textWidth(HWND hwnd, const std::string& text)
{
    SIZE size{};
    HDC dc = GetDC(hwnd);
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ReleaseDC(hwnd, dc);
    return static_cast<int>(size.cx);
}

// The height the rows take above the frame.
int bandHeight(const TabState& state)
{
    return kRise + state.rows * kRowHeight;
}

void layOut(HWND hwnd, TabState& state)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    const int limit = static_cast<int>(client.right) - kRise;
    const bool multiline = (ControlStyle(hwnd) & TCS_MULTILINE) != 0;

    // Rows in order, each as many tabs as fit.
    std::vector<std::vector<int>> rows(1);
    int x = kRise;
    for (std::size_t i = 0; i < state.tabs.size(); ++i)
    {
        const int width = textWidth(hwnd, state.tabs[i].text) + 2 * kPaddingX;
        if (multiline && !rows.back().empty() && x + width > limit)
        {
            rows.emplace_back();
            x = kRise;
        }
        rows.back().push_back(static_cast<int>(i));
        state.tabs[i].rect = RECT{x, 0, x + width, kRowHeight};
        x += width;
    }
    state.rows = static_cast<int>(rows.size());

    // Several rows fill the width; the selected tab's row comes next to the display area.
    int selectedRow = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int i : rows[r])
            if (i == state.selection)
                selectedRow = static_cast<int>(r);
    const int count = state.rows;
    for (int r = 0; r < count; ++r)
    {
        const auto& row = rows[static_cast<std::size_t>(r)];
        int spare = 0;
        if (count > 1 && !row.empty())
            spare = std::max(0, limit - static_cast<int>(state.tabs[row.back()].rect.right));
        const int fromBottom = (r - selectedRow + count) % count;
        const int top = kRise + (count - 1 - fromBottom) * kRowHeight;
        const int tabs = static_cast<int>(row.size());
        int left = kRise;
        for (int k = 0; k < tabs; ++k)
        {
            Tab& tab = state.tabs[static_cast<std::size_t>(row[static_cast<std::size_t>(k)])];
            // The spare width shared out evenly, the remainder to the last tabs.
            const int share = spare / tabs + (k >= tabs - spare % tabs ? 1 : 0);
            const int width = static_cast<int>(tab.rect.right - tab.rect.left) + share;
            tab.rect = RECT{left, top, left + width, top + kRowHeight};
            left += width;
        }
    }
}

LRESULT insertItem(HWND hwnd, TabState& state, int index, const TCITEMA* item)
{
    if (item == nullptr || index < 0)
        return -1;
    Tab tab;
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr)
        tab.text = item->pszText;
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = item->lParam;
    index = std::min(index, static_cast<int>(state.tabs.size()));
    state.tabs.insert(state.tabs.begin() + index, std::move(tab));
    if (state.selection >= index)
        ++state.selection;
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

LRESULT deleteItem(HWND hwnd, TabState& state, int index)
{
    if (index < 0 || index >= static_cast<int>(state.tabs.size()))
        return FALSE;
    state.tabs.erase(state.tabs.begin() + index);
    if (state.selection == index)
        state.selection = -1;
    else if (state.selection > index)
        --state.selection;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT getItem(const TabState& state, int index, TCITEMA* item)
{
    if (item == nullptr || index < 0 || index >= static_cast<int>(state.tabs.size()))
        return FALSE;
    const Tab& tab = state.tabs[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr)
        CopyOut(tab.text, item->pszText, item->cchTextMax);
    if ((item->mask & TCIF_PARAM) != 0)
        item->lParam = tab.param;
    return TRUE;
}

LRESULT setItem(HWND hwnd, TabState& state, int index, const TCITEMA* item)
{
    if (item == nullptr || index < 0 || index >= static_cast<int>(state.tabs.size()))
        return FALSE;
    Tab& tab = state.tabs[static_cast<std::size_t>(index)];
    if ((item->mask & TCIF_TEXT) != 0)
        tab.text = item->pszText != nullptr ? item->pszText : "";
    if ((item->mask & TCIF_PARAM) != 0)
        tab.param = item->lParam;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// TRUE: a display rectangle becomes the control's; FALSE: the other way round.
void adjustRect(HWND hwnd, TabState& state, BOOL larger, RECT* rect)
{
    if (rect == nullptr)
        return;
    layOut(hwnd, state);
    const int band = bandHeight(state);
    const int sign = larger ? -1 : 1;
    rect->left += sign * kDisplayInset;
    rect->top += sign * (band + kDisplayInset);
    rect->right -= sign * kDisplayInset;
    rect->bottom -= sign * kDisplayInset;
}

} // namespace

LRESULT CALLBACK TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCDESTROY)
    {
        states().Erase(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    auto state = states().Get(hwnd);
    const int index = static_cast<int>(wParam);
    switch (message)
    {
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(state->tabs.size());
    case TCM_INSERTITEMA:
        return insertItem(hwnd, *state, index, platform::PointerFromParam<TCITEMA>(lParam));
    case TCM_DELETEITEM:
        return deleteItem(hwnd, *state, index);
    case TCM_DELETEALLITEMS:
        state->tabs.clear();
        state->selection = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMA:
        return getItem(*state, index, platform::PointerFromParam<TCITEMA>(lParam));
    case TCM_SETITEMA:
        return setItem(hwnd, *state, index, platform::PointerFromParam<TCITEMA>(lParam));
    case TCM_GETITEMRECT:
    {
        RECT* rect = platform::PointerFromParam<RECT>(lParam);
        if (rect == nullptr || index < 0 || index >= static_cast<int>(state->tabs.size()))
            return FALSE;
        layOut(hwnd, *state);
        *rect = state->tabs[static_cast<std::size_t>(index)].rect;
        return TRUE;
    }
    case TCM_GETCURSEL:
        return state->selection;
    case TCM_SETCURSEL:
    {
        // No notification: only a click on a tab tells the parent.
        if (index < 0 || index >= static_cast<int>(state->tabs.size()))
            return -1;
        const int previous = state->selection;
        state->selection = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return previous;
    }
    case TCM_ADJUSTRECT:
        adjustRect(hwnd, *state, static_cast<BOOL>(wParam),
                   platform::PointerFromParam<RECT>(lParam));
        return 0;
    case TCM_GETROWCOUNT:
        layOut(hwnd, *state);
        return state->rows;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace platform::controls
