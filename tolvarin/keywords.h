// The search keywords of a topic and the title shown in its heading, both
// derived from the topic title: 'INT 21 30-- - DOS 1+' is found under
// "INT 21", "AH = 30", "21 30" and its description parts.
#pragma once

#include <string>

#include "tolvarin/state.h"

namespace tolvarin {

// The "K" footnote text and the title as displayed in the heading.
void BuildKeywords(const Tolvarin& st, const std::string& title, char kind,
                   std::string& keywords, std::string& displayed);

}  // namespace tolvarin
