#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sheet/items.hpp"

// `sheet` with value `index` of `item` written as `text` in its blank: at the
// column and in the width the template gives it, right-aligned to end at the
// blank's last character, on the line the walk reads the item from, and the
// rest of that line (notes included) and every other byte kept. A line
// shorter than the blank is padded with spaces to reach it. A line laid out
// otherwise than the template, whose blank there would cut into other text
// ("13,17,21" for the gears), keeps its layout: the text takes the place of
// the value's own, and what follows keeps its columns where spaces allow. An empty `text`
// puts the blank's underscores back. A sheet that lacks the item's line gets
// it from the template, after the line of the step before, together with
// every line the walk needs before it; an empty sheet is the whole template.
// The caller keeps `text` within the blank's width (template_blank) and on
// one line.
std::string with_value(std::string_view sheet, const item_description& item, std::size_t index,
                       std::string_view text);
