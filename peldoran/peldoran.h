// PELDORAN: converts the interrupt list into MAKEHELP source for the GUIDE
// and POPHELP engines. One state struct holds a run's settings, streams and
// numbering, so that runs (and tests) never share state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listformat/list_reader.h"
#include "peldoran/source_output.h"
#include "platform/output.h"
#include "platform/text_input.h"

namespace peldoran {

struct Settings {
  bool filter_mode = true;     // a partial transcription, needing a filter file
  std::string filter_name;     // from "-f"
  unsigned width = 80;         // the "!WIDTH" line
  unsigned max_topic_size = 32000;
  bool category_names = false; // entry topic names carry the category letter
  int section_mask = 0;        // "!!" sections of an include file to copy
};

// Where a failed write went, for the "Disk full" message.
enum class Stream { output, topic, subtopic };

// How a line of topic text is written.
enum class Mode { plain_text, makehelp_source };

struct Peldoran {
  // `dir` ("" or ending in "/") is where the list, the configuration, the
  // include files and the temporary files are; the program uses "".
  explicit Peldoran(std::string dir = "");

  std::string dir;
  Settings settings;

  SourceOutput out;                      // the MAKEHELP source
  platform::OutputWriter topic_file;     // "topic.tmp": the main index
  platform::OutputWriter subtopic_file;  // "subtopic.tmp": the lists
  listformat::ListReader list;
  platform::TextInput config;            // open from read_config to read_config_topics

  // Topic numbering and the main index.
  unsigned current_topic = 1;  // last topic begun; 1 is the main index
  unsigned next_high = 200;    // first free number of the high range
  bool index_flag = true;      // new topics get "!INDEX" lines
  unsigned index_number = 0;   // last number written on an "!INDEX" line
  int index_page_lines = 0;
  unsigned previous_index_page = 1;
  std::string pending;         // main index lines not yet placed on a page
  int pending_count = 0;

  // The interrupt being converted and its list.
  std::string current_interrupt = "--";
  bool in_list = false;
  int list_page_lines = 0;
  unsigned previous_list_page = 0;

  // The current entry and topic.
  std::string divider_info = "??";
  int divider_length = 0;      // negative while a category letter is attached
  uint64_t topic_start = 0;    // output position where the topic's text began
  bool line_open = false;      // the last text written to the output had no line end
  std::string topic_name;
  // The number of a topic written outside the numbering (the filter file's
  // 200) while it is written, so that its continuations lead back to it;
  // else 0, and they lead back to the current topic number.
  unsigned outside_topic = 0;

  // Set by the operation that ends the run with an error: the text for
  // standard error. Every such operation returns false.
  std::string failure;

  // Standard error; tests may catch it.
  std::function<void(std::string_view)> message;

  std::string path(const std::string& name) const;
};

// The whole run: arguments (without the program name) to exit code.
int run_peldoran(Peldoran& st, const std::vector<std::string>& args);

}  // namespace peldoran
