/*
 * Sets up the reader so that each file it begins is queued in opened_, until run() tells the
 * visitor.
 */
#include "lst2html/list_walk.h"

#include "platform/file_lookup.h"

namespace lst2html {

ListWalk::ListWalk(const std::string& dir)
    : dir_(dir), reader_(dir, [this](const std::string& name) {
        opened_.push_back(platform::find_input_file(dir_ + name));
      }) {}

std::string ListWalk::current_path() const {
  return platform::find_input_file(dir_ + reader_.list_name());
}

}  // namespace lst2html
