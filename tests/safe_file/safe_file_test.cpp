// The safe writer judged by what it does on a real disk, natively and under
// Wine: what stands at the very name it draws, long names, permissions,
// names that Windows would not keep, a target another program holds, and
// what a write cut short leaves behind.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>
#endif

#include "platform/files/safe_file.h"
#include "platform/files/safe_file_name.h"
#include "tests/support/utf8_path.h"

namespace gw {

void PrintTo(SafeWriteFailure::Step step, std::ostream* out) {
  constexpr const char* kSteps[] = {"NotPlainFile", "Refused", "Create", "Write", "Replace"};
  *out << kSteps[static_cast<int>(step)];
}

namespace {

namespace fs = std::filesystem;

using test::FromUtf8;
using test::Utf8;

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::optional<SafeWriteFailure> Write(const std::string& path, const std::string& bytes,
                                      const SafeWriteSeams& seams = {}) {
  return WriteFileSafely(
      path, [&](const ByteWriter& write) { return write(bytes); }, seams);
}

std::string Told(const std::optional<SafeWriteFailure>& failure) {
  return failure ? "failed at " + testing::PrintToString(failure->step) + ": " + failure->reason : "written";
}

// Draws that the test chose, counted; `drawing` runs as each is drawn.
struct ChosenDraws {
  explicit ChosenDraws(std::vector<std::uint64_t> values, std::function<void(std::uint64_t)> drawing = {})
      : values(std::move(values)), drawing(std::move(drawing)) {}
  SafeWriteSeams Seams() {
    SafeWriteSeams seams;
    seams.draw = [this] {
      const std::uint64_t value = values.at(drawn++);
      if (drawing) drawing(value);
      return value;
    };
    return seams;
  }
  std::vector<std::uint64_t> values;
  std::function<void(std::uint64_t)> drawing;
  std::size_t drawn = 0;
};

// A fresh folder, removed afterwards.
class SafeFileTest : public testing::Test {
 protected:
  SafeFileTest()
      : folder(fs::temp_directory_path() / ("gemwright-safe-file " + std::to_string(std::random_device{}()))) {
    fs::create_directory(folder);
  }
  ~SafeFileTest() override {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::all, ignored);
    fs::remove_all(folder, ignored);
  }

  std::string PathOf(const std::string& name) const { return Utf8(folder / FromUtf8(name)); }

  // The folder's names, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      names.push_back(Utf8(entry.path().filename()));
    std::ranges::sort(names);
    return names;
  }

  fs::path folder;
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::ranges::sort(names);
  return names;
}

// The name's part past its folder.
std::string FileNameOf(const std::string& path) { return Utf8(FromUtf8(path).filename()); }

// ---- What someone puts at the very name the write draws, as it draws it
// (after the clean-up of leftovers, before the new file is made), is never
// written through: the write passes over that name to the next it draws.

constexpr std::uint64_t kPlantedDraw = 0x0123456789abcdef;
constexpr std::uint64_t kNextDraw = 0xfedcba9876543210;

struct PlantedCase {
  const char* name;
  void (*plant)(const fs::path& at, const fs::path& victim);
};
void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

const PlantedCase kPlantedCases[] = {
    {"File", [](const fs::path& at, const fs::path&) { Put(at, "planted"); }},
    {"Folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    {"HardLinkToAnotherFile", [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }},
// Wine's CreateSymbolicLinkW reports success and makes nothing: symbolic
// links are planted natively only.
#ifndef _WIN32
    {"LinkToAnotherFile", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
    {"LinkToNowhere",
     [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim.parent_path() / "nowhere", at); }},
#endif
};

class PlantedAtTheDrawnName : public SafeFileTest, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedAtTheDrawnName, IsNeverWrittenThrough) {
  const std::string path = PathOf("out.bmp");
  const fs::path victim = folder / "victim.txt";
  Put(victim, "another file's content");
  const std::string plantedName = FileNameOf(TemporaryName(path, kPlantedDraw));
  const fs::path planted = folder / FromUtf8(plantedName);
  ChosenDraws draws({kPlantedDraw, kNextDraw}, [&](std::uint64_t value) {
    if (value == kPlantedDraw) GetParam().plant(planted, victim);
  });

  const std::optional<SafeWriteFailure> failure = Write(path, "new content", draws.Seams());
  ASSERT_FALSE(failure) << Told(failure);
  EXPECT_EQ(draws.drawn, 2u);  // the planted name was drawn, and passed over
  EXPECT_EQ(Content(folder / "out.bmp"), "new content");
  EXPECT_EQ(Content(victim), "another file's content");
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
  const fs::path replanted = folder / "replanted";
  GetParam().plant(replanted, victim);
  EXPECT_EQ(fs::symlink_status(planted).type(), fs::symlink_status(replanted).type());
  if (fs::is_regular_file(fs::symlink_status(planted))) {
    EXPECT_EQ(Content(planted), Content(replanted));
  }
  EXPECT_EQ(Names(), Sorted({"out.bmp", plantedName, "replanted", "victim.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Writer, PlantedAtTheDrawnName, testing::ValuesIn(kPlantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemporaryNames, AreTheTargetsNameTheDrawAndTmp) {
  EXPECT_EQ(TemporaryName("out.bmp", 0xab), "out.bmp.00000000000000ab.tmp");
  EXPECT_EQ(TemporaryName("some folder/out.bmp", kPlantedDraw), "some folder/out.bmp.0123456789abcdef.tmp");
  EXPECT_EQ(TemporaryName("/out.bmp", kNextDraw), "/out.bmp.fedcba9876543210.tmp");
  EXPECT_TRUE(IsTemporaryNameOf("out.bmp.00000000000000ab.tmp", "some folder/out.bmp"));
  EXPECT_FALSE(IsTemporaryNameOf(".00000000000000ab.tmp", "some folder/"));
  EXPECT_FALSE(IsTemporaryNameOf(".00000000000000ab.tmp", ""));
}

// ---- Every name the system takes can be written: a long one too.

struct LongNameCase {
  const char* name;
  std::string fileName;
};
void PrintTo(const LongNameCase& c, std::ostream* out) { *out << c.name; }

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

const LongNameCase kLongNameCases[] = {
    {"Short", "out.bmp"},
    {"LongestWithTheWholeNameInTheTemporary", Repeated("a", 234)},
    {"OneLonger", Repeated("a", 235)},
    {"Of244", Repeated("a", 240) + ".png"},
    {"Of255", Repeated("a", 251) + ".bmp"},
    {"Of255InTwoByteCharacters", "x" + Repeated("\xC3\xBC", 125) + ".bmp"},   // ü
    {"Of255InThreeByteCharacters", Repeated("\xE8\xA8\xAD", 85)},             // 設
    {"Of255InFourByteCharacters", Repeated("\xF0\x9F\x92\x8E", 63) + "abc"},  // 💎
};

class LongName : public SafeFileTest, public testing::WithParamInterface<LongNameCase> {};

TEST_P(LongName, IsWritten) {
  const std::string& name = GetParam().fileName;
  const std::string path = PathOf(name);
  const std::optional<SafeWriteFailure> failure = Write(path, "new content");
  ASSERT_FALSE(failure) << Told(failure);
  EXPECT_EQ(Content(FromUtf8(path)), "new content");
  EXPECT_EQ(Names(), std::vector<std::string>{name});
}

// Its temporary name fits beside it: the target's name, or the longest part
// of it that leaves room, cut between characters.
TEST_P(LongName, HasATemporaryNameThatFits) {
  const std::string& name = GetParam().fileName;
  const std::string temporary = FileNameOf(TemporaryName(PathOf(name), kPlantedDraw));
  EXPECT_LE(temporary.size(), kLongestFileName);
  EXPECT_TRUE(temporary.ends_with(".0123456789abcdef.tmp")) << temporary;
  const std::size_t stem = temporary.size() - std::string(".0123456789abcdef.tmp").size();
  EXPECT_EQ(name.substr(0, stem), temporary.substr(0, stem));
  if (stem < name.size()) {
    EXPECT_NE(static_cast<unsigned char>(name[stem]) & 0xC0, 0x80) << "cut inside a character";
    EXPECT_GE(stem + 3, kLongestFileName - std::string(".0123456789abcdef.tmp").size()) << "cut more than needed";
  }
  EXPECT_TRUE(IsTemporaryNameOf(temporary, PathOf(name)));
}

INSTANTIATE_TEST_SUITE_P(Writer, LongName, testing::ValuesIn(kLongNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Names that Windows would not keep, or takes for a device: the
// rules are strings, checked here on both systems.

struct WindowsNameCase {
  const char* path;
  std::optional<std::string> problem;  // its reason; none for a name Windows keeps
};
void PrintTo(const WindowsNameCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

constexpr const char* kDrops = "Windows drops the dots and spaces at the end of a name";
constexpr const char* kStream = "Windows takes a colon in a name for a stream of another file";
std::string Device(const std::string& name) { return "Windows takes this name for the device " + name; }

const WindowsNameCase kWindowsNameCases[] = {
    {"dot.png.", kDrops},
    {"space.png ", kDrops},
    {"C:\\pictures\\out.png. . ", kDrops},
    {"out.bmp:hidden", kStream},
    {"CON", Device("CON")},
    {"con.bmp", Device("CON")},
    {"CON .txt", Device("CON")},
    {"CONOUT$", Device("CONOUT$")},
    {"conin$.txt", Device("CONIN$")},
    {"NUL", Device("NUL")},
    {"folder/nul.png", Device("NUL")},
    {"C:\\folder\\Aux.png", Device("AUX")},
    {"C:prn", Device("PRN")},
    {"COM1", Device("COM1")},
    {"com0.bmp", Device("COM0")},
    {"LPT1", Device("LPT1")},
    {"lpt9.png", Device("LPT9")},
    {"COM\xC2\xB9", Device("COM\xC2\xB9")},  // COM¹
    {"out.png", std::nullopt},
    {"console.bmp", std::nullopt},
    {"COM10", std::nullopt},
    {"LPT", std::nullopt},
    {"null.png", std::nullopt},
    {"a.con", std::nullopt},
    {"CON/out.png", std::nullopt},
    {"C:out.png", std::nullopt},
    {"C:\\", std::nullopt},
    {"..", std::nullopt},
    {"\\\\.\\NUL", std::nullopt},
    {"\\\\?\\C:\\dot.png.", std::nullopt},
};

class WindowsNames : public testing::TestWithParam<WindowsNameCase> {};

TEST_P(WindowsNames, AreRefusedWithTheirReason) {
  const std::optional<WindowsNameProblem> problem = WindowsNameProblemOf(GetParam().path);
  ASSERT_EQ(problem.has_value(), GetParam().problem.has_value());
  if (!problem) return;
  EXPECT_EQ(problem->reason, *GetParam().problem);
  EXPECT_EQ(problem->device, problem->reason.starts_with("Windows takes this name for the device"));
}

INSTANTIATE_TEST_SUITE_P(Writer, WindowsNames, testing::ValuesIn(kWindowsNameCases));

#ifdef _WIN32
// On Windows the writer refuses them before it makes anything: "dot.png."
// would otherwise become "dot.png", and a device would take the write.
TEST_F(SafeFileTest, NamesWindowsWouldNotKeepAreRefused) {
  for (const WindowsNameCase& c : kWindowsNameCases) {
    // The names alone, in the test's folder.
    const std::string name = c.path;
    if (!c.problem || name.find('\\') != std::string::npos || name.starts_with("C:")) continue;
    SCOPED_TRACE(c.path);
    const std::optional<SafeWriteFailure> failure = Write(PathOf(c.path), "new content");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, *c.problem);
    EXPECT_EQ(failure->step, failure->reason.starts_with("Windows takes this name for the device")
                                 ? SafeWriteFailure::Step::NotPlainFile
                                 : SafeWriteFailure::Step::Refused);
    EXPECT_EQ(NameRefusal(PathOf(c.path))->reason, failure->reason);
    EXPECT_EQ(Names(), std::vector<std::string>{}) << "a file was made";
  }
}

// A device or a pipe named in the forms Windows takes as they are is known
// by what it is, not by its name.
TEST_F(SafeFileTest, ADeviceOrAPipeIsNotAPlainFile) {
  const std::wstring pipeName = L"\\\\.\\pipe\\gemwright-safe-file-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  for (const std::wstring& target : {std::wstring(L"\\\\.\\NUL"), pipeName}) {
    SCOPED_TRACE(Utf8(target));
    const std::optional<SafeWriteFailure> failure = Write(Utf8(target), "new content");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, SafeWriteFailure::Step::NotPlainFile) << failure->reason;
  }
  CloseHandle(pipe);
  EXPECT_EQ(Names(), std::vector<std::string>{});
}
#endif

#ifdef _WIN32
// A read-only file stays as it is, though the folder would let the replace
// through (Wine lets it through).
TEST_F(SafeFileTest, AReadOnlyFileIsNotReplaced) {
  const fs::path target = folder / "out.bmp";
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "writable");
    Put(target, "old content");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
    const std::optional<SafeWriteFailure> failure = Write(Utf8(target), "new content");
    EXPECT_EQ(failure.has_value(), readOnly) << Told(failure);
    EXPECT_EQ(Content(target), readOnly ? "old content" : "new content");
    if (failure) {
      EXPECT_EQ(failure->step, SafeWriteFailure::Step::Refused);
      EXPECT_EQ(failure->reason, std::system_category().message(ERROR_ACCESS_DENIED));
    }
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Names(), std::vector<std::string>{"out.bmp"});
  }
}

// Another program that has the target open keeps the replace from going
// through; the writer tries again a few times, pausing between tries.
struct HeldCase {
  const char* name;
  bool held;
  int letGoAtPause;  // the pause during which the other program lets go; -1: never
  int pauses;
};
void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

const HeldCase kHeldCases[] = {
    {"NotHeld", false, -1, 0},
    {"LetGoDuringTheFirstPause", true, 0, 1},
    {"LetGoDuringTheThirdPause", true, 2, 3},
    {"NeverLetGo", true, -1, 6},
};

class HeldTarget : public SafeFileTest, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldTarget, IsReplacedOnceLetGo) {
  const HeldCase& c = GetParam();
  const fs::path target = folder / "out.bmp";
  Put(target, "old content");
  // As a reader does that does not let others delete the file.
  HANDLE other = c.held ? CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                        : INVALID_HANDLE_VALUE;
  ASSERT_EQ(other != INVALID_HANDLE_VALUE, c.held);
  std::vector<int> pauses;
  SafeWriteSeams seams;
  seams.pause = [&](int retry) {
    pauses.push_back(retry);
    if (retry == c.letGoAtPause) {
      CloseHandle(other);
      other = INVALID_HANDLE_VALUE;
    }
  };
  const std::optional<SafeWriteFailure> failure = Write(Utf8(target), "new content", seams);
  if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  std::vector<int> expected(static_cast<std::size_t>(c.pauses));
  for (int i = 0; i < c.pauses; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(pauses, expected);
  const bool letGo = !c.held || c.letGoAtPause >= 0;
  EXPECT_EQ(failure.has_value(), !letGo) << Told(failure);
  if (failure) {
    EXPECT_EQ(failure->step, SafeWriteFailure::Step::Replace);
  }
  EXPECT_EQ(Content(target), letGo ? "new content" : "old content");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Writer, HeldTarget, testing::ValuesIn(kHeldCases),
                         [](const auto& info) { return std::string(info.param.name); });
#else
constexpr uid_t kNobody = 65534;

// Runs `body` in this process, having become "nobody"; ends it with status
// 0 when every check passed, or tells the failed ones on standard error.
[[noreturn]] void RunAsNobody(const std::function<void()>& body) {
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(2);
  testing::TestPartResultArray failures;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    body();
  }
  for (int i = 0; i < failures.size(); ++i) std::cerr << failures.GetTestPartResult(i) << "\n";
  std::cerr.flush();
  std::_Exit(failures.size() == 0 ? 0 : 1);
}

// Runs `body` as a user whom permissions bind. Root is not: as root, it runs
// in a child process that has become "nobody", in the test's folder opened
// to it, and the checks that fail there (shown by the test) fail the test.
void AsUnprivilegedUser(const fs::path& folder, const std::function<void()>& body) {
  if (::geteuid() != 0) return body();
  fs::permissions(folder, fs::perms::all);
  EXPECT_EXIT(RunAsNobody(body), testing::ExitedWithCode(0), "");
}

std::string Octal(fs::perms permissions) {
  std::ostringstream text;
  text << std::oct << std::setw(4) << std::setfill('0') << static_cast<unsigned>(permissions);
  return text.str();
}

// ---- A file the user may not write is never replaced, and a replaced file
// keeps its permissions.

struct PermissionCase {
  const char* name;
  fs::perms mode;
  bool replaced;
};
void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

const PermissionCase kPermissionCases[] = {
    {"Private", fs::perms(0600), true},          {"ReadByAll", fs::perms(0644), true},
    {"ReadByGroup", fs::perms(0640), true},      {"WrittenByAll", fs::perms(0666), true},
    {"WriteOnly", fs::perms(0200), true},        {"ReadOnly", fs::perms(0444), false},
    {"PrivateReadOnly", fs::perms(0400), false}, {"ReadAndRun", fs::perms(0555), false},
};

class TargetPermissions : public SafeFileTest, public testing::WithParamInterface<PermissionCase> {};

TEST_P(TargetPermissions, BindTheWriteAndAreKept) {
  const PermissionCase& c = GetParam();
  AsUnprivilegedUser(folder, [&] {
    ::umask(022);
    const fs::path target = folder / "out.bmp";
    Put(target, "old content");
    fs::permissions(target, c.mode);
    const std::optional<SafeWriteFailure> failure = Write(Utf8(target), "new content");
    EXPECT_EQ(Octal(fs::status(target).permissions()), Octal(c.mode));
    EXPECT_EQ(failure.has_value(), !c.replaced) << Told(failure);
    if (failure) {
      EXPECT_EQ(failure->step, SafeWriteFailure::Step::Refused);
      EXPECT_EQ(failure->reason, std::generic_category().message(EACCES));
    }
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(Content(target), c.replaced ? "new content" : "old content");
    EXPECT_EQ(Names(), std::vector<std::string>{"out.bmp"});
  });
}

INSTANTIATE_TEST_SUITE_P(Writer, TargetPermissions, testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A write cut short by SIGINT or SIGTERM removes its new file.

struct EndingSignalCase {
  const char* name;
  int signal;
};
void PrintTo(const EndingSignalCase& c, std::ostream* out) { *out << c.name; }

const EndingSignalCase kEndingSignalCases[] = {{"Interrupt", SIGINT}, {"Terminate", SIGTERM}};

class EndedBySignal : public SafeFileTest, public testing::WithParamInterface<EndingSignalCase> {};

TEST_P(EndedBySignal, LeavesTheOldFileAndNoNewOne) {
  const fs::path target = folder / "out.bmp";
  Put(target, "old content");
  const int signal = GetParam().signal;
  EXPECT_EXIT(
      {
        WriteFileSafely(Utf8(target), [signal](const ByteWriter& write) {
          const bool begun = write("part of the new");
          std::raise(signal);
          return begun && write(" content");
        });
        std::_Exit(0);
      },
      testing::KilledBySignal(signal), "");
  EXPECT_EQ(Content(target), "old content");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Writer, EndedBySignal, testing::ValuesIn(kEndingSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool HandledByDefault(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

// A program that ignores the signal or handles it itself keeps its way
// during a write, and a write leaves the default action as it found it.
TEST_F(SafeFileTest, AProgramsOwnWayWithSignalsIsKept) {
  const std::string target = PathOf("out.bmp");
  ASSERT_TRUE(HandledByDefault(SIGINT) && HandledByDefault(SIGTERM));
  ASSERT_FALSE(Write(target, "first"));
  EXPECT_TRUE(HandledByDefault(SIGINT) && HandledByDefault(SIGTERM));

  std::signal(SIGINT, SIG_IGN);
  const std::optional<SafeWriteFailure> failure = WriteFileSafely(target, [](const ByteWriter& write) {
    std::raise(SIGINT);
    return write("second");
  });
  struct sigaction after {};
  ::sigaction(SIGINT, nullptr, &after);
  std::signal(SIGINT, SIG_DFL);
  EXPECT_FALSE(failure) << Told(failure);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  EXPECT_EQ(Content(FromUtf8(target)), "second");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.bmp"});
}

// ---- What a write ended otherwise (SIGKILL, a power cut) left beside its
// target is removed at the next write of that target, and nothing else is.

TEST_F(SafeFileTest, AKilledWritesFileIsRemovedByTheNextWrite) {
  const fs::path target = folder / "out.bmp";
  Put(target, "old content");
  EXPECT_EXIT(
      {
        WriteFileSafely(Utf8(target), [](const ByteWriter& write) {
          write("part of the new");
          std::raise(SIGKILL);
          return false;
        });
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGKILL), "");
  ASSERT_EQ(Names().size(), 2u) << "the killed write left no file";
  EXPECT_TRUE(IsTemporaryNameOf(Names()[1], Utf8(target))) << Names()[1];
  EXPECT_FALSE(Write(Utf8(target), "new content"));
  EXPECT_EQ(Content(target), "new content");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.bmp"});
}

struct LeftoverCase {
  std::string name;
  void (*make)(const fs::path& at);
  bool removed;
};

TEST_F(SafeFileTest, OnlyThisUsersPlainFilesOfTheTargetsTemporaryNamesAreLeftovers) {
  const std::string target = PathOf("out.bmp");
  const auto plain = [](const fs::path& at) { Put(at, "left over"); };
  const auto folderAt = [](const fs::path& at) { fs::create_directory(at); };
  const auto pipe = [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); };
  const auto link = [](const fs::path& at) { fs::create_symlink(at.parent_path() / "victim.txt", at); };
  const std::vector<LeftoverCase> cases = {
      {FileNameOf(TemporaryName(target, 1)), plain, true}, {FileNameOf(TemporaryName(target, 2)), plain, true},
      {FileNameOf(TemporaryName(target, 3)), link, false}, {FileNameOf(TemporaryName(target, 4)), folderAt, false},
      {FileNameOf(TemporaryName(target, 5)), pipe, false}, {"out.bmp.00000000000000AB.tmp", plain, false},
      {"out.bmp.000000000000001.tmp", plain, false},       {"out.bmp.0000000000000001.tmp~", plain, false},
      {"out.bmp.0000000000000001.tmpx", plain, false},     {"xout.bmp.0000000000000001.tmp", plain, false},
      {"out.png.0000000000000001.tmp", plain, false},      {"out.bmp.tmp", plain, false},
  };
  // Root's file is another user's to the unprivileged writer.
  const std::string othersName = FileNameOf(TemporaryName(target, 6));
  const bool othersFile = ::geteuid() == 0;
  if (othersFile) Put(folder / othersName, "another user's");

  AsUnprivilegedUser(folder, [&] {
    Put(folder / "victim.txt", "another file's content");
    for (const LeftoverCase& c : cases) c.make(folder / c.name);
    // A write under way holds a lock on its file.
    const std::string underWay = FileNameOf(TemporaryName(target, 7));
    Put(folder / underWay, "being written");
    const int held = ::open((folder / underWay).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ChosenDraws draws({8});
    const std::optional<SafeWriteFailure> failure = Write(target, "new content", draws.Seams());
    ::close(held);
    ASSERT_FALSE(failure) << Told(failure);
    std::vector<std::string> expected = {"out.bmp", "victim.txt", underWay};
    for (const LeftoverCase& c : cases) {
      if (!c.removed) expected.push_back(c.name);
    }
    if (othersFile) expected.push_back(othersName);
    EXPECT_EQ(Names(), Sorted(expected));
    EXPECT_EQ(Content(folder / "victim.txt"), "another file's content");
    EXPECT_EQ(Content(FromUtf8(target)), "new content");
  });
}
#endif

}  // namespace
}  // namespace gw
