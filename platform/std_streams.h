// A closed standard stream would lend its number to the next file a program
// opens, and console text or converted output would land in that file.
#pragma once

namespace platform {

// Puts /dev/null behind every closed standard stream. Standard output is
// opened read-only there, so that writes to it still fail as they should.
void hold_closed_standard_streams();

}  // namespace platform
