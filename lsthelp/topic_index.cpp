#include "lsthelp/topic_index.h"

#include <algorithm>
#include <cstring>

namespace lsthelp {

RegisterKey KeyOf(const EntryHeader& h) {
  // Layout: AX (4) and its length, Reg (2) and its length, RegValue (4) and
  // its length: 13 of 16 bytes, the rest zero.
  unsigned char bytes[16] = {};
  auto put = [&bytes](size_t at, const std::string& field, size_t size, size_t capacity) {
    size = std::min(size, capacity);
    std::memcpy(bytes + at, field.data(), size);
    bytes[at + capacity] = static_cast<unsigned char>(size);
  };
  size_t value = h.RegValue.find_last_not_of(' ');
  put(0, h.AX, h.AX.size(), kAXSize);
  put(5, h.Reg, h.Reg.size(), kRegSize);
  put(8, h.RegValue, value == std::string::npos ? 0 : value + 1, kRegValueSize);
  RegisterKey key;
  for (int i = 0; i < 8; ++i) key.high = key.high << 8 | bytes[i];
  for (int i = 8; i < 16; ++i) key.low = key.low << 8 | bytes[i];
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
    if (ref.Title.empty() || e.Title.find(ref.Title) != std::string::npos) return e.Topic;
  }
  return 0;
}

}  // namespace lsthelp
