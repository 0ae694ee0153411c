// The viewer's table of volumes, read from the head of INTERRUP.A as the
// start-up reads it (its first 1680 bytes), then looked up. The table is
// read from a copy of exactly the bytes loaded, so that a read past them
// is a sanitizer report. The last bytes of the input choose the pairs
// looked up.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/viewer_support.h"
#include "loomiras/list_files.h"

using namespace loomiras;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<char> buffer(kBufferSize);
  FuzzedDataProvider fdp(data, size);
  unsigned pairs[4][2];
  for (auto& p : pairs) p[0] = fdp.ConsumeIntegral<uint8_t>(), p[1] = fdp.ConsumeIntegral<uint8_t>();
  fuzz::write_file("INTERRUP.A", fdp.ConsumeRemainingBytesAsString());

  Viewer v;
  v.directory = fuzz::scratch_dir();
  v.ui.now = fuzz::fixed_time;
  v.text.swap(buffer);
  load_file(v, "A", 1680);
  v.text.swap(buffer);
  if (v.load != LoadState::loaded) return 0;
  fuzz::expect(v.data_end <= 1680, "only the head is loaded");
  v.text.assign(buffer.begin(), buffer.begin() + long(v.data_end));
  read_volume_table(v);
  fuzz::expect(v.volume_rows >= 0 && v.volume_rows <= kVolumes, "at most 26 volumes");
  for (auto& p : pairs) {
    std::string volume = choose_volume(v, p[0], p[1]);
    fuzz::expect(volume == "SUM" || (volume.size() == 1 && volume[0] >= 'A' && volume[0] <= 'Z'),
                 "a pair is in a volume or in none");
  }
  return 0;
}
