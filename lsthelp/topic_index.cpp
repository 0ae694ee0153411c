#include "lsthelp/topic_index.h"

#include <algorithm>

namespace lsthelp {

namespace {
// The first `size` bytes of a field of up to 4 bytes as a number, the first
// byte highest, so that keys sort as their texts do; the bytes past the
// size are left out.
template <size_t N>
uint64_t Bytes(const FixedText<N>& field, size_t size) {
  static_assert(N <= 4, "fields of up to four bytes");
  uint64_t v = 0;
  for (size_t i = 0; i < size; ++i) v |= uint64_t(static_cast<unsigned char>(field[i])) << (8 * (N - 1 - i));
  return v;
}
}  // namespace

RegisterKey KeyOf(const EntryHeader& h) {
  // High word: AX (4 bytes) and its length, Reg (2 bytes) and its length.
  // Low word: RegValue without trailing blanks (4 bytes) and its length.
  size_t value = h.RegValue.size();
  while (value > 0 && h.RegValue[value - 1] == ' ') --value;
  RegisterKey key;
  key.high = Bytes(h.AX, h.AX.size()) << 32 | uint64_t(h.AX.size()) << 24 | Bytes(h.Reg, h.Reg.size()) << 8 |
             uint64_t(h.Reg.size());
  key.low = Bytes(h.RegValue, value) << 8 | uint64_t(value);
  return key;
}

TopicIndex BuildTopicIndex(const EntryList& entries) {
  TopicIndex index;
  index.items.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) index.items.push_back({KeyOf(entries[i]), uint32_t(i)});
  auto before = [](const TopicIndex::Item& a, const TopicIndex::Item& b) {
    return a.key == b.key ? a.position < b.position : a.key < b.key;
  };
  // A list names most functions of an interrupt in ascending order.
  if (!std::is_sorted(index.items.begin(), index.items.end(), before))
    std::sort(index.items.begin(), index.items.end(), before);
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
