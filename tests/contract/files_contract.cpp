// The program's files: replaced whole or not at all, refused when read-only,
// read back byte for byte.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/contract/contract_test.h"

namespace gw::contract {
namespace {

// Every byte value, among them CR, LF and Ctrl-Z, which a text-mode stream on
// Windows would translate or stop at.
std::string AllBytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

const std::string kOld = std::string(3000, 'o');
const std::string kNew = AllBytes(1024);

// A file as it was, whether its owner forbids writing it, and the outcome
// of replacing its content with kNew.
struct ReplaceCase {
  const char* name;
  std::optional<std::string> before;
  bool readOnly;
  bool replaced;
};
void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

const ReplaceCase kReplaceCases[] = {
    {"CreatesAMissingFile", std::nullopt, false, true},
    {"ReplacesALongerFileWhole", kOld, false, true},
    {"ReplacesAShorterFileWhole", "\r\n\x1A-abc", false, true},
    {"ReplacesAnEmptyFile", "", false, true},
    {"RefusesAReadOnlyFile", kOld, true, false},
    {"RefusesAnEmptyReadOnlyFile", "", true, false},
};

using ReplaceContract = FilesContractTable<ReplaceCase>;

TEST_P(ReplaceContract, LeavesTheOldOrTheNewContentWhole) {
  const ReplaceCase& c = GetParam();
  const std::string path = world->PathOf("Marrowvane.sav");
  if (c.before) world->Put(path, *c.before);
  if (c.readOnly && !world->MakeReadOnly(path)) {
    GTEST_SKIP() << "this user may write read-only files (as root may): run it as another user";
  }

  const WriteResult result = world->Files().ReplaceFile(path, kNew);

  EXPECT_EQ(result.ok, c.replaced) << result.reason;
  EXPECT_EQ(result.reason.empty(), c.replaced) << result.reason;
  const std::optional<std::string> after = c.replaced ? kNew : c.before;
  EXPECT_EQ(world->Content(path), after);
  const ReadResult read = world->Files().ReadAll(path);
  EXPECT_EQ(read.bytes, after);
  const LengthProbe probe = world->Files().ProbeLength(path);
  EXPECT_EQ(probe.found, LengthProbe::Found::Length);
  EXPECT_EQ(probe.length, after->size());
  // Nothing of the write is left beside the file.
  EXPECT_EQ(world->Names(), std::vector<std::string>{"Marrowvane.sav"});
}

INSTANTIATE_TEST_SUITE_P(Files, ReplaceContract, testing::ValuesIn(kReplaceCases), kCaseName);

TEST_F(FilesContract, ReadingAMissingFileFailsWithAReasonAndCreatesNothing) {
  const std::string path = world->PathOf("none.sav");
  const ReadResult read = world->Files().ReadAll(path);
  EXPECT_EQ(read.bytes, std::nullopt);
  EXPECT_NE(read.reason, "");
  EXPECT_EQ(world->Content(path), std::nullopt);
  EXPECT_TRUE(world->Names().empty());
}

// The length probe gives an existing file's length and creates a missing
// one empty under its UTF-8 name; either way the content stays, and reads
// back byte for byte.
struct ProbeCase {
  const char* name;
  const char* file;
  std::optional<std::string> before;
};
void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

const ProbeCase kProbeCases[] = {
    {"MissingFile", "Marrowvane.sav", std::nullopt},
    {"EmptyFile", "Marrowvane.sav", ""},
    {"FileOfEveryByte", "Marrowvane.sav", AllBytes(5000)},
    {"MissingFileNamedOutsideAscii", "Jewel \xC3\xBC.bin", std::nullopt},
    {"FileOfEveryByteNamedOutsideAscii", "Jewel \xC3\xBC.bin", AllBytes(5000)},
};

using ProbeContract = FilesContractTable<ProbeCase>;

TEST_P(ProbeContract, GivesTheLengthAndKeepsTheContent) {
  const ProbeCase& c = GetParam();
  const std::string path = world->PathOf(c.file);
  if (c.before) world->Put(path, *c.before);
  const std::string content = c.before.value_or("");
  const LengthProbe probe = world->Files().ProbeLength(path);
  EXPECT_EQ(probe.found, LengthProbe::Found::Length);
  EXPECT_EQ(probe.length, content.size());
  EXPECT_EQ(world->Content(path), content);
  EXPECT_EQ(world->Files().ReadAll(path).bytes, content);
  EXPECT_EQ(world->Names(), std::vector<std::string>{c.file});
}

INSTANTIATE_TEST_SUITE_P(Files, ProbeContract, testing::ValuesIn(kProbeCases), kCaseName);

}  // namespace
}  // namespace gw::contract
