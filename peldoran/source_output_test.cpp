#include "peldoran/source_output.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/temp_dir.h"

using peldoran::SourceOutput;

// Text formatted in place, small writes and writes larger than the block
// reach the file in their order, counted as they are handed over.
TEST(SourceOutput, KeepsOrderAndCountAcrossBlocks) {
  testing_support::TempDir dir;
  std::string expected;
  {
    SourceOutput out;
    ASSERT_EQ(out.create(dir.file("out")), 0);
    for (int i = 0; i < 3000; ++i) {
      std::string line = "line " + std::to_string(i) + "\r\n";
      if (i % 3 == 0) {
        char* room = out.room(line.size());
        std::memcpy(room, line.data(), line.size());
        out.commit(line.size());
      } else {
        out.write(line);
      }
      expected += line;
      if (i % 1000 == 999) {
        std::string large(SourceOutput::kBlock + 17, char('a' + i / 1000));
        out.write(large);
        expected += large;
      }
      ASSERT_EQ(out.bytes(), expected.size());
    }
    // The destructor hands on what is left.
  }
  EXPECT_EQ(dir.read("out"), expected);
}
