// Searching the loaded text: the exact search that Enter uses to find an
// entry's title line (line starts only, confirmed by the divider line above
// it) and the free search of F2 and F3 (anywhere, letters in any case).
#pragma once

#include <cstddef>
#include <string_view>

#include "loomiras/viewer.h"

namespace loomiras {

// Length of the search text without trailing blanks, at most 79.
int compute_pattern_length(const std::string& search_text);

// Whether the line above `candidate`'s line is a divider line carrying
// `v.divider_key` in columns 11-16 (columns it does not reach read "-").
bool divider_check(const Viewer& v, size_t candidate);

// Whether the pattern matches `text` at `pos` (the first `length` bytes of
// `pattern`), exactly or with letters in any case.
bool pattern_matches(std::string_view pattern, int length, const char* text, size_t size,
                     size_t pos, bool free);

// One search from the line after the highlighted one, wrapping once; moves
// the view to the match or leaves everything as it was.
void search(Viewer& v);

}  // namespace loomiras
