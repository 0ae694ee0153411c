#include "lsthelp/topic_index.h"

#include <algorithm>

namespace lsthelp {

RegisterKey KeyOf(const EntryHeader& h) {
  // AX (4 bytes, then its length) and Reg (2, then its length) fill the
  // high word; RegValue (4, then its length) the low one. Missing bytes are 0.
  auto pack = [](uint64_t key, std::string_view field, size_t size, size_t capacity) {
    size = std::min(size, capacity);
    for (size_t i = 0; i < capacity; ++i) key = key << 8 | (i < size ? static_cast<unsigned char>(field[i]) : 0u);
    return key << 8 | size;
  };
  size_t value = h.RegValue.view().find_last_not_of(' ');
  RegisterKey key;
  key.high = pack(pack(0, h.AX, h.AX.size(), kAXSize), h.Reg, h.Reg.size(), kRegSize);
  key.low = pack(0, h.RegValue, value == std::string::npos ? 0 : value + 1, kRegValueSize);
  return key;
}

TopicIndex BuildTopicIndex(const EntryList& entries) {
  TopicIndex index;
  index.items.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) index.items.push_back({KeyOf(entries[i]), uint32_t(i)});
  std::sort(index.items.begin(), index.items.end(), [](const TopicIndex::Item& a, const TopicIndex::Item& b) {
    return a.key == b.key ? a.position < b.position : a.key < b.key;
  });
  return index;
}

uint32_t FindIndexedTopic(const EntryHeader& ref, const EntryList& entries, const TopicIndex& index) {
  RegisterKey key = KeyOf(ref);
  auto it = std::lower_bound(index.items.begin(), index.items.end(), key,
                             [](const TopicIndex::Item& item, const RegisterKey& k) { return item.key < k; });
  for (; it != index.items.end() && it->key == key; ++it) {
    const EntryHeader& e = entries[it->position];
    if (ref.Title.empty() || e.Title.view().find(ref.Title) != std::string_view::npos) return e.Topic;
  }
  return 0;
}

}  // namespace lsthelp
