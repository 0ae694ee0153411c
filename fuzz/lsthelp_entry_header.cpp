// LSTHELP's divider lines, titles and "SeeAlso:" references, line by line:
// the in-place forms must give what the string forms give, and the topic
// index must find the topic the plain search finds.
#include <array>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "lsthelp/entry_header.h"
#include "lsthelp/text.h"
#include "lsthelp/topic_index.h"

namespace {

using namespace lsthelp;

// Each in-place form into a buffer of exactly its room, so that a byte past
// it is a sanitizer report.
template <typename Into>
std::string formed(const EntryHeader& h, Into into) {
  std::vector<char> room(kFormRoom);
  size_t n = into(h, room.data());
  fuzz::expect(n <= kFormRoom, "a form fits its room");
  return std::string(room.data(), n);
}

bool same(const EntryHeader& a, const EntryHeader& b) {
  return a.IntNo.view() == b.IntNo.view() && a.AX.view() == b.AX.view() &&
         a.Reg.view() == b.Reg.view() && a.RegValue.view() == b.RegValue.view() &&
         a.Topic == b.Topic && a.Title.view() == b.Title.view();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> lines = fuzz::lines(fuzz::as_text(data, size));
  std::array<EntryList, 256> entries;
  std::vector<EntryHeader> pool;
  int current = -1;
  uint32_t topic = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (IsDividerLine(line)) {
      EntryHeader h = ParseDividerLine(line);
      if (i + 1 < lines.size()) SetTitle(h, lines[i + 1]);
      h.Topic = ++topic;
      fuzz::expect(formed(h, TopicNameInto) == TopicName(h), "TopicNameInto is TopicName");
      fuzz::expect(formed(h, IndexLineTextInto) == IndexLineText(h), "IndexLineTextInto is IndexLineText");
      current = HexNumber(h.IntNo);
      if (current >= 0) entries[size_t(current)].push_back(h);
      continue;
    }
    size_t mark = line.find("SeeAlso:");
    if (mark == std::string_view::npos) continue;
    std::string_view text = Trim(line.substr(mark + 8));
    std::vector<EntryHeader> refs = ParseSeeAlsoList(text);
    size_t count = ParseSeeAlsoListInto(text, pool);
    fuzz::expect(count == refs.size(), "ParseSeeAlsoListInto finds as many references");
    for (size_t k = 0; k < count; ++k) {
      const EntryHeader& r = refs[k];
      fuzz::expect(same(r, pool[k]), "ParseSeeAlsoListInto is ParseSeeAlsoList");
      fuzz::expect(formed(r, LinkTextInto) == LinkText(r), "LinkTextInto is LinkText");
      int in = IsBlankIntNo(r) ? current : HexNumber(r.IntNo);
      if (in < 0) continue;
      const EntryList& list = entries[size_t(in)];
      fuzz::expect(FindIndexedTopic(r, list, BuildTopicIndex(list)) == FindTopic(r, list),
                   "the topic index finds what FindTopic finds");
    }
  }
  return 0;
}
