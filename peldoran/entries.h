// The entries of the list: each becomes a topic named from its divider line,
// filed in the main index or in its interrupt's list.
#pragma once

#include "peldoran/peldoran.h"

namespace peldoran {

// Copies the text of the list header or of the entry just begun, up to the
// next entry, whose divider info it notes. False only on a failed write.
bool copy_text(Peldoran& st);

enum class Head { entry, no_entry, failed };

// Recognises the entry whose title line `copy_text` stopped at and writes its
// topic head and title line.
Head read_entry_head(Peldoran& st);

}  // namespace peldoran
