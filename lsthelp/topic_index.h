// Lookup of references among the entries of one interrupt by their register
// key (AX, Reg, RegValue), so that a large interrupt is not scanned for every
// link. Finds exactly the topic FindTopic finds.
#pragma once

#include <cstdint>
#include <vector>

#include "lsthelp/entry_header.h"

namespace lsthelp {

// AX, Reg and RegValue (without trailing blanks), each with its length,
// packed into two words; the fields' capacities make this exact.
struct RegisterKey {
  uint64_t high = 0, low = 0;
  bool operator<(const RegisterKey& o) const { return high != o.high ? high < o.high : low < o.low; }
  bool operator==(const RegisterKey& o) const { return high == o.high && low == o.low; }
};
RegisterKey KeyOf(const EntryHeader& h);

struct TopicIndex {
  struct Item {
    RegisterKey key;
    uint32_t position;  // in the interrupt's list
  };
  std::vector<Item> items;  // sorted by key, then position
};

TopicIndex BuildTopicIndex(const EntryList& entries);
// The first entry in list order with the reference's key (and title, when it has one).
uint32_t FindIndexedTopic(const EntryHeader& ref, const EntryList& entries, const TopicIndex& index);

}  // namespace lsthelp
