// Just enough HTML reading for the tests: the links, ids and entry sections
// of the pages lst2html writes (it writes every tag on its own terms, so
// no general parser is needed), and the text of a <pre> as a browser has it.
#pragma once

#include <dirent.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace lst2html_test {

inline std::string unescape(const std::string& s) {
  static const std::pair<const char*, const char*> kRefs[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool done = false;
    for (const auto& r : kRefs) {
      size_t n = std::string(r.first).size();
      if (s.compare(i, n, r.first) == 0) {
        out += r.second;
        i += n;
        done = true;
        break;
      }
    }
    if (!done) out += s[i++];
  }
  return out;
}

// The text of an HTML fragment: tags dropped, references undone.
inline std::string text_of(const std::string& html) {
  std::string t;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) t += c;
  }
  return unescape(t);
}

// The value of attribute `name` in the tag that starts at `at`.
inline std::string attribute(const std::string& html, size_t at, const std::string& name) {
  size_t end = html.find('>', at);
  std::string tag = html.substr(at, end - at);
  size_t p = tag.find(" " + name + "=\"");
  if (p == std::string::npos) return "";
  p += name.size() + 3;
  return unescape(tag.substr(p, tag.find('"', p) - p));
}

struct Link {
  std::string href, text;
};

inline std::vector<Link> links(const std::string& html) {
  std::vector<Link> out;
  for (size_t p = html.find("<a "); p != std::string::npos; p = html.find("<a ", p + 1)) {
    size_t open_end = html.find('>', p);
    size_t close = html.find("</a>", open_end);
    out.push_back({attribute(html, p, "href"), text_of(html.substr(open_end + 1, close - open_end - 1))});
  }
  return out;
}

inline std::set<std::string> ids(const std::string& html) {
  std::set<std::string> out;
  for (size_t p = html.find(" id=\""); p != std::string::npos; p = html.find(" id=\"", p + 1)) {
    p += 5;
    out.insert(unescape(html.substr(p, html.find('"', p) - p)));
  }
  return out;
}

// The text of a <pre> as the browser has it: the line end right after the
// start tag belongs to the tag.
inline std::string pre_text(const std::string& html, size_t from) {
  size_t open = html.find("<pre>", from);
  size_t close = html.find("</pre>", open);
  std::string inner = html.substr(open + 5, close - open - 5);
  if (!inner.empty() && inner[0] == '\n') inner.erase(0, 1);
  return text_of(inner);
}

struct EntrySection {
  std::string id, title, text;
};

inline std::vector<EntrySection> entries(const std::string& html) {
  std::vector<EntrySection> out;
  const std::string mark = "<section class=\"entry\" id=\"";
  for (size_t p = html.find(mark); p != std::string::npos; p = html.find(mark, p + 1)) {
    EntrySection e;
    e.id = unescape(html.substr(p + mark.size(), html.find('"', p + mark.size()) - p - mark.size()));
    size_t h2 = html.find("<h2>", p), h2_end = html.find("</h2>", h2);
    e.title = text_of(html.substr(h2 + 4, h2_end - h2 - 4));
    e.text = pre_text(html, h2_end);
    out.push_back(e);
  }
  return out;
}

// Every file of a directory, by name.
inline std::map<std::string, std::string> read_dir(const std::string& dir) {
  std::map<std::string, std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") files[name] = testing_support::TempDir::read_file(dir + "/" + name);
    }
    closedir(d);
  }
  return files;
}

// Every href of every page that leads nowhere: a missing page or anchor.
inline std::vector<std::string> broken_links(const std::map<std::string, std::string>& files) {
  std::map<std::string, std::set<std::string>> anchors;
  for (const auto& f : files) anchors[f.first] = ids(f.second);
  std::vector<std::string> broken;
  for (const auto& f : files) {
    if (f.first.size() < 5 || f.first.compare(f.first.size() - 5, 5, ".html") != 0) continue;
    for (const Link& l : links(f.second)) {
      size_t hash = l.href.find('#');
      std::string page = hash == std::string::npos ? l.href : l.href.substr(0, hash);
      std::string anchor = hash == std::string::npos ? "" : l.href.substr(hash + 1);
      if (page.empty()) page = f.first;
      bool ok = anchors.count(page) && (anchor.empty() || anchors[page].count(anchor));
      if (!ok) broken.push_back(f.first + ": " + l.href);
    }
  }
  return broken;
}

}  // namespace lst2html_test
