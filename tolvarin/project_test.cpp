/*
 * Checks path resolution with a table of names and directories against the current directory
 * /cur/, then a few edge cases of plain expansion.
 */
#include "tolvarin/project.h"

#include <gtest/gtest.h>

using namespace tolvarin;

TEST(ResolvePath, DirectoryInFrontUnlessAbsoluteOrDotted) {
  const struct {
    const char* name;
    const char* dir;
    const char* path;
  } cases[] = {
      {"ports.lst", "list/", "/cur/list/ports.lst"},
      {"ports.lst", "/abs/list/", "/abs/list/ports.lst"},
      {"/etc/x", "list/", "/etc/x"},
      {"./x", "list/", "/cur/x"},
      {"../x", "list/", "/x"},
      {"a/../b//c", "", "/cur/b/c"},
      {"x", "", "/cur/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.name, c.dir, "/cur/"), c.path) << c.name;
  // An empty path gives the current directory itself, and .. at the root stays at the root.
  EXPECT_EQ(ExpandPath("", "/cur/"), "/cur");
  EXPECT_EQ(ExpandPath("out/", "/cur/"), "/cur/out");
  EXPECT_EQ(ExpandPath("/", "/cur/"), "/");
  EXPECT_EQ(ExpandPath("..", "/"), "/");
}
