// Lookup of references among the entries of one interrupt by their register
// key (AX, Reg, RegValue), so that a large interrupt is not scanned for every
// link. Finds exactly the topic FindTopic finds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lsthelp/entry_header.h"

namespace lsthelp {

struct TopicIndex {
  // (register key, position in the interrupt's list), sorted.
  std::vector<std::pair<std::string, uint32_t>> keys;
};

TopicIndex BuildTopicIndex(const EntryList& entries);
// The first entry in list order with the reference's key (and title, when it has one).
uint32_t FindIndexedTopic(const EntryHeader& ref, const EntryList& entries, const TopicIndex& index);

}  // namespace lsthelp
