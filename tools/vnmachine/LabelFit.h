#pragma once
// Where a picture draws a control's label, and whether the label fits there: the space each
// kind of control leaves its text (a push button inside its borders, a check box or radio after
// its box and the gap, a group box's caption in the gap of its top edge, a text inside its edge),
// measured in the dialog font of the pictures. A text that wraps (a push button's with
// BS_MULTILINE, a left, centred or right static's) is measured wrapped: it fits when its lines
// fit across and all of them fit down.

#include "tools/vnmachine/PicturePaint.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kCheckBoxSize = 13;
// Between a check box's or radio's box and its text.
inline constexpr int kCheckGap = 4;

// A push button's label, inside its edges; framed: the default button's (or a pressed one's)
// black frame around them.
Box ButtonLabelSpace(const Box& b, bool framed);
// A check box's or radio's label, beside its box (after it, or before it with BS_LEFTTEXT).
Box CheckLabelSpace(const Box& b, std::uint32_t style);
// The most a group box's caption takes of its top edge, one line high.
Box GroupCaptionSpace(const Box& b, int lineHeight);
// A static text's lines, inside its sunken edge when it has one.
Box StaticLabelSpace(const Box& b, std::uint32_t style);
// Whether a static of that style breaks its text into lines.
bool StaticWraps(std::uint32_t style);

// Every label of the window's tree (static, push button, check box, radio, group box) that does
// not fit its space, as "KIND ID "TEXT": WHY". Controls that are hidden, or inside a hidden one,
// are left out unless hiddenToo.
std::vector<std::string> LabelsThatDoNotFit(const nlohmann::json& tree, bool hiddenToo);
