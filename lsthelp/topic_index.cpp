#include "lsthelp/topic_index.h"

#include <algorithm>

namespace lsthelp {

namespace {
// RegValue counts without trailing blanks, as in FindTopic.
std::string Key(const EntryHeader& h) {
  size_t e = h.RegValue.find_last_not_of(' ');
  std::string key = h.AX;
  key += '\0';
  key += h.Reg;
  key += '\0';
  key.append(h.RegValue, 0, e == std::string::npos ? 0 : e + 1);
  return key;
}
}  // namespace

TopicIndex BuildTopicIndex(const EntryList& entries) {
  TopicIndex index;
  index.keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) index.keys.emplace_back(Key(entries[i]), uint32_t(i));
  std::sort(index.keys.begin(), index.keys.end());
  return index;
}

uint32_t FindIndexedTopic(const EntryHeader& ref, const EntryList& entries, const TopicIndex& index) {
  std::string key = Key(ref);
  auto it = std::lower_bound(index.keys.begin(), index.keys.end(), std::make_pair(key, uint32_t(0)));
  for (; it != index.keys.end() && it->first == key; ++it) {
    const EntryHeader& e = entries[it->second];
    if (ref.Title.empty() || e.Title.find(ref.Title) != std::string::npos) return e.Topic;
  }
  return 0;
}

}  // namespace lsthelp
