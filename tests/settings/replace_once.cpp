// Replaces one file the way Save does, for a test that watches the system
// calls it makes: replace_once PATH TEXT.
#include <cstdio>

#include "platform/files/std_files.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  gw::StdFiles files("unused");
  const gw::WriteResult written = files.ReplaceFile(argv[1], argv[2]);
  if (!written.ok) std::fprintf(stderr, "%s\n", written.reason.c_str());
  return written.ok ? 0 : 1;
}
