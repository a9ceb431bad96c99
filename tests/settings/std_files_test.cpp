#include "platform/files/std_files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__unix__)
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#endif

#include "platform/fake/fake_platform.h"
#include "settings/settings_editor.h"
#include "settings/settings_file.h"
#include "tests/support/utf8_path.h"
#if defined(_WIN32)
#include "tests/settings/file_holder.h"
#endif

namespace gw {
namespace {

namespace fs = std::filesystem;

using test::FromUtf8;
using test::Utf8;

// Every byte value, among them CR, LF and Ctrl-Z, which a text-mode stream on
// Windows would translate or stop at.
std::string AllBytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

std::string Content(const std::string& path) {
  std::ifstream in(FromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& bytes) {
  std::ofstream(FromUtf8(path), std::ios::binary) << bytes;
}

// A fresh folder with a non-ASCII name, removed afterwards.
class StdFilesTest : public ::testing::Test {
 protected:
  StdFilesTest() {
    std::random_device random;
    folder = fs::temp_directory_path() / fs::path(u8"gemwright Gr\u00FC\u00DFe \u8A2D\u5B9A ");
    folder += std::to_string(random());
    fs::create_directory(folder);
    folderText = Utf8(folder) + static_cast<char>(fs::path::preferred_separator);
  }
  ~StdFilesTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  std::string PathOf(const std::string& name) const { return folderText + name; }

  // Files a write left beside its target: none, once it is over.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string name = Utf8(entry.path().filename());
      if (name.ends_with(".tmp")) left.push_back(name);
    }
    return left;
  }

  fs::path folder;
  std::string folderText;
  StdFiles files{"unused"};
};

TEST_F(StdFilesTest, ProgramFolderIsWhatTheCallerGave) {
  StdFiles named(folderText);
  EXPECT_EQ(named.ProgramFolder(), folderText);
}

// Anything but a plain file under the settings file's name is refused
// unopened, probe, read and Save alike: a folder cannot be read as a file,
// and opening a pipe would wait for a writer that never comes.
struct NotAFileCase {
  const char* name;
  void (*make)(const fs::path& path);
};

const NotAFileCase kNotAFileCases[] = {
    {"Folder", [](const fs::path& path) { fs::create_directory(path); }},
#if defined(__unix__)
    {"Pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }},
    {"LinkToAPipe",
     [](const fs::path& path) {
       const fs::path pipe = path.parent_path() / "pipe";
       ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
       fs::create_symlink(pipe, path);
     }},
    {"LinkToAFolder", [](const fs::path& path) { fs::create_directory_symlink(path.parent_path(), path); }},
    {"LinkToADevice", [](const fs::path& path) { fs::create_symlink("/dev/null", path); }},
#endif
};

class NotAFileTest : public StdFilesTest, public testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAFileTest, IsRefusedWithItsReason) {
  const std::string path = PathOf("Marrowvane.sav");
  GetParam().make(FromUtf8(path));
  const LengthProbe probe = files.ProbeLength(path);
  EXPECT_EQ(probe.found, LengthProbe::Found::Unreadable);
  EXPECT_EQ(probe.reason, "Marrowvane.sav is not a plain file.");
  const ReadResult read = files.ReadAll(path);
  EXPECT_EQ(read.bytes, std::nullopt);
  EXPECT_EQ(read.reason, probe.reason);
  const WriteResult saved = files.ReplaceFile(path, AllBytes(1024));
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.reason, probe.reason);
  EXPECT_FALSE(fs::is_regular_file(FromUtf8(path)));
  EXPECT_TRUE(TemporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(UnderTheSettingsName, NotAFileTest, testing::ValuesIn(kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Beyond the files contract (which runs on these files too): the reason
// names the file.
TEST_F(StdFilesTest, ReadAllOfAMissingFileFails) {
  const ReadResult read = files.ReadAll(PathOf("none.sav"));
  EXPECT_EQ(read.bytes, std::nullopt);
  EXPECT_NE(read.reason.find("none.sav"), std::string::npos) << read.reason;
  EXPECT_FALSE(fs::exists(folder / "none.sav"));
}

// Whatever lies under a name a write might use, a file left by a crash or a
// link planted by someone else, is never written through: the new file is
// created afresh under a name of its own.
struct PlantedCase {
  const char* name;
  void (*plant)(const fs::path& at, const fs::path& victim);
};

const PlantedCase kPlantedCases[] = {
    {"FileLeftByACrash", [](const fs::path& at, const fs::path&) { Put(Utf8(at), std::string(3000, 'x')); }},
#if defined(__unix__)
    {"LinkToAnotherFile", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
    {"HardLinkToAnotherFile", [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }},
#endif
};

class PlantedTemporaryTest : public StdFilesTest, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedTemporaryTest, IsNeverWrittenThrough) {
  const std::string path = PathOf("Marrowvane.sav");
  const fs::path victim = folder / "victim.txt";
  Put(Utf8(victim), "another file's content");
  const fs::path planted = FromUtf8(path + ".tmp");
  GetParam().plant(planted, victim);
  const std::string plantedContent = Content(Utf8(planted));

  const WriteResult saved = files.ReplaceFile(path, AllBytes(1024));
  ASSERT_TRUE(saved.ok) << saved.reason;
  EXPECT_EQ(Content(path), AllBytes(1024));
  EXPECT_EQ(Content(Utf8(victim)), "another file's content");
  EXPECT_EQ(Content(Utf8(planted)), plantedContent);
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{"Marrowvane.sav.tmp"});  // the planted one, not ours
}

INSTANTIATE_TEST_SUITE_P(BesideTheSettingsFile, PlantedTemporaryTest, testing::ValuesIn(kPlantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StdFilesTest, NoNewFileInAMissingFolder) {
  const std::string path = PathOf("missing/Marrowvane.sav");
  const WriteResult result = files.ReplaceFile(path, AllBytes(10));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find("Cannot create a new file beside Marrowvane.sav."), std::string::npos) << result.reason;
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Keeps the next replace of a file from succeeding while it lives, the way
// each system can be made to: on POSIX a file-size limit stands in for a full
// disk and cuts the write short; on Windows a reader holding the old file
// open keeps the new one from taking its place.
class ReplaceBlocker {
 public:
#if defined(__unix__)
  explicit ReplaceBlocker(const std::string&) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = 100;
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~ReplaceBlocker() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
#else
  explicit ReplaceBlocker(const std::string& path) : reader_(FromUtf8(path), std::ios::binary) {}

 private:
  std::ifstream reader_;
#endif
};

TEST_F(StdFilesTest, AReplaceThatFailsLeavesTheOldFileWhole) {
  const std::string path = PathOf("Marrowvane.sav");
  Put(path, AllBytes(1024));
  WriteResult result;
  {
    ReplaceBlocker blocker(path);
    result = files.ReplaceFile(path, std::string(1024, 'n'));
  }
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find("Marrowvane.sav"), std::string::npos) << result.reason;
  EXPECT_EQ(Content(path), AllBytes(1024));
  EXPECT_TRUE(TemporaryFiles().empty());
}

#if defined(_WIN32)
// Another program holds the settings file: open without sharing it, as a
// backup, sync or antivirus tool may; sharing reading only; or sharing all
// but with every byte locked. None of them lets it be replaced. Each refusal names the file as in use, never as a
// matter of permissions, and the file keeps its bytes; once let go, it is
// read and replaced again.
enum class Reading { Allowed, InUse, Unchecked };
struct HoldCase {
  const char* name;
  test::Hold hold;
  bool opens;  // the probe may open it
  Reading reading;
};
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

constexpr HoldCase kHoldCases[] = {
    {"SharingNothing", test::Hold::SharingNothing, false, Reading::InUse},
    {"SharingReadingOnly", test::Hold::SharingReadingOnly, true, Reading::Allowed},
    // Windows refuses to read locked bytes; Wine does only at times.
    {"LockingEveryByte", test::Hold::LockingEveryByte, true, Reading::Unchecked},
};

class HeldFileTest : public StdFilesTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(HeldFileTest, IsNamedAsInUseAndKeepsItsBytes) {
  const HoldCase& c = GetParam();
  const std::string path = PathOf("Marrowvane.sav");
  const std::string inUse =
      "Marrowvane.sav is in use by another program, which may hold it for a while (a backup, sync or antivirus "
      "tool); try again once it lets go.";
  const std::string held(1024, 'h');
  const std::string fresh(1024, 'n');
  Put(path, held);
  test::FileHolder holder(FromUtf8(path), c.hold);
  ASSERT_TRUE(holder.Holds());

  const LengthProbe probe = files.ProbeLength(path);
  EXPECT_EQ(probe.found, c.opens ? LengthProbe::Found::Length : LengthProbe::Found::Unreadable);
  EXPECT_EQ(probe.reason, c.opens ? "" : inUse);
  if (c.reading != Reading::Unchecked) {
    const bool reads = c.reading == Reading::Allowed;
    const ReadResult read = files.ReadAll(path);
    EXPECT_TRUE(read.bytes == (reads ? std::optional(held) : std::nullopt));
    EXPECT_EQ(read.reason, reads ? "" : inUse);
  }
  const WriteResult saved = files.ReplaceFile(path, fresh);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.reason, inUse);
  holder.LetGo();
  EXPECT_TRUE(Content(path) == held);
  EXPECT_TRUE(TemporaryFiles().empty());

  EXPECT_TRUE(files.ReadAll(path).bytes == held);
  EXPECT_TRUE(files.ReplaceFile(path, fresh).ok);
  EXPECT_TRUE(Content(path) == fresh);
}

INSTANTIATE_TEST_SUITE_P(ByAnotherProgram, HeldFileTest, testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

// The settings commands on real files.
class SettingsOnDiskTest : public StdFilesTest {
 protected:
  SettingsOnDiskTest() { settings.folder = folderText; }

  std::string SettingsPath() const { return PathOf("Marrowvane.sav"); }

  fake::FakePlatform platform;
  Settings settings;
};

TEST_F(SettingsOnDiskTest, FirstStartCreatesAnEmptyFileAndSaveFillsIt) {
  LoadSettings(settings, files, platform.toolkit);
  EXPECT_EQ(Content(SettingsPath()), "");
  EXPECT_EQ(platform.toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  95");

  ASSERT_TRUE(SaveSettings(settings, files, platform.toolkit).ok);
  EXPECT_EQ(Content(SettingsPath()), settings.text);

  Settings reloaded;
  reloaded.folder = folderText;
  LoadSettings(reloaded, files, platform.toolkit);
  EXPECT_EQ(reloaded.text, settings.text);
}

// Whatever became of the file while the program ran, Save writes the
// settings the program holds, whole.
struct ChangedFileCase {
  const char* name;
  void (*change)(const std::string& path);
};

class ChangedFileTest : public SettingsOnDiskTest, public ::testing::WithParamInterface<ChangedFileCase> {};

TEST_P(ChangedFileTest, SaveWritesTheSettingsHeld) {
  std::string file = AllBytes(1024);
  file[33] = 60;
  Put(SettingsPath(), file);
  LoadSettings(settings, files, platform.toolkit);
  GetParam().change(SettingsPath());
  WriteSetting(settings.text, kSettingPositions.speed, 70);

  const WriteResult result = SaveSettings(settings, files, platform.toolkit);
  ASSERT_TRUE(result.ok) << result.reason;
  file[33] = 70;
  EXPECT_EQ(Content(SettingsPath()), file);
}

INSTANTIATE_TEST_SUITE_P(
    AfterStartUp, ChangedFileTest,
    ::testing::Values(ChangedFileCase{"Vanished", [](const std::string& path) { fs::remove(FromUtf8(path)); }},
                      ChangedFileCase{"Rewritten", [](const std::string& path) { Put(path, std::string(1024, 'z')); }},
                      ChangedFileCase{"Truncated", [](const std::string& path) { Put(path, "abc"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsOnDiskTest, SaveThatCannotWriteKeepsTheFileAndAppliesTheValue) {
  std::string file = AllBytes(1024);
  file[33] = 60;
  Put(SettingsPath(), file);
  LoadSettings(settings, files, platform.toolkit);
  std::string applied = settings.text;
  applied[33] = 20;

  SettingsEdit edit;
  ASSERT_TRUE(BeginEditing(edit, settings, platform.toolkit, MenuItem::mnuSpeed));
  platform.toolkit.SetScrollValue(20);
  {
    ReplaceBlocker blocker(SettingsPath());
    mnuSave_Click(edit, settings, files, platform.toolkit);
  }

  EXPECT_EQ(platform.toolkit.LabelText(Label::lblInfo), "Speed not saved");
  EXPECT_EQ(settings.text, applied);
  EXPECT_EQ(Content(SettingsPath()), file);
}

#if defined(__unix__)
// A link under the settings file's name, as a user may make one into a synced
// folder: read through when it leads to a file; when it leads nowhere, never
// created or written through, but named at start-up, and Save refuses it.
struct LinkCase {
  const char* name;
  std::optional<std::string> target;  // the content of the file it leads to; none: no file there
  int loadedSpeed;
  const char* reasonAtStart;  // none: no message
};
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

std::string StoredAtSpeed(int speed) {
  std::string file = AllBytes(1024);
  file[33] = static_cast<char>(speed);
  return file;
}

const LinkCase kLinkCases[] = {
    {"LeadingToAFile", StoredAtSpeed(60), 60, nullptr},
    {"LeadingNowhere", std::nullopt, 95, "Marrowvane.sav is a link to a file that is not there."},
};

class SettingsLinkTest : public SettingsOnDiskTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(SettingsLinkTest, IsNeverCreatedOrWrittenThrough) {
  const LinkCase& c = GetParam();
  const fs::path target = folder / "synced" / "Marrowvane.sav";
  fs::create_directory(target.parent_path());
  if (c.target) Put(Utf8(target), *c.target);
  fs::create_symlink(target, FromUtf8(SettingsPath()));

  LoadSettings(settings, files, platform.toolkit);
  EXPECT_EQ(fs::exists(target), c.target.has_value());
  EXPECT_TRUE(fs::is_symlink(FromUtf8(SettingsPath())));
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), c.loadedSpeed);
  ASSERT_EQ(platform.toolkit.messages.size(), c.reasonAtStart ? 1u : 0u);
  if (c.reasonAtStart) {
    EXPECT_TRUE(platform.toolkit.messages[0].text.ends_with(c.reasonAtStart)) << platform.toolkit.messages[0].text;
  }

  WriteSetting(settings.text, kSettingPositions.speed, 40);
  const WriteResult saved = SaveSettings(settings, files, platform.toolkit);
  EXPECT_EQ(saved.ok, c.target.has_value()) << saved.reason;
  if (c.target) {
    EXPECT_EQ(Content(Utf8(target)), *c.target);
    EXPECT_EQ(Content(SettingsPath()), settings.text);
  } else {
    EXPECT_TRUE(saved.reason.ends_with(c.reasonAtStart)) << saved.reason;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(FromUtf8(SettingsPath())));
  }
  EXPECT_TRUE(TemporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(UnderTheSettingsName, SettingsLinkTest, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The settings file and its folder as their owner (root) left them, opened
// by a user whom the permissions bind.
struct DiskPermissionCase {
  const char* name;
  std::optional<fs::perms> file;  // none: no file
  fs::perms folder;
  int loadedSpeed;       // 60 as stored, 95 as the defaults
  bool reportedAtStart;  // a message names the file
  bool saves;
};
void PrintTo(const DiskPermissionCase& c, std::ostream* out) { *out << c.name; }

constexpr fs::perms kAll = fs::perms::all;
constexpr fs::perms kReadAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWriteOnly = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr uid_t kNobody = 65534;

const DiskPermissionCase kDiskPermissionCases[] = {
    {"Writable", kReadOnly | kWriteOnly, kAll, 60, false, true},
    {"ReadOnly", kReadOnly, kAll, 60, false, false},
    {"WriteOnly", kWriteOnly, kAll, 95, true, false},
    {"NoAccess", fs::perms::none, kAll, 95, true, false},
    {"MissingInReadOnlyFolder", std::nullopt, kReadAndSearch, 95, false, false},
};

class SettingsPermissionsOnDiskTest : public StdFilesTest, public testing::WithParamInterface<DiskPermissionCase> {
 protected:
  std::string SettingsPath() const { return PathOf("Marrowvane.sav"); }

  // Loads the settings and saves Speed 40, with gtest's checks.
  void LoadAndSave() const {
    const DiskPermissionCase& c = GetParam();
    StdFiles files{folderText};
    fake::FakePlatform platform;
    Settings settings;
    settings.folder = folderText;
    LoadSettings(settings, files, platform.toolkit);
    EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), c.loadedSpeed);
    ASSERT_EQ(platform.toolkit.messages.size(), c.reportedAtStart ? 1u : 0u);
    if (c.reportedAtStart) {
      EXPECT_NE(platform.toolkit.messages[0].text.find(SettingsPath()), std::string::npos);
    }
    WriteSetting(settings.text, kSettingPositions.speed, 40);
    const WriteResult saved = SaveSettings(settings, files, platform.toolkit);
    EXPECT_EQ(saved.ok, c.saves) << saved.reason;
    if (!saved.ok) {
      EXPECT_NE(saved.reason, "");
    }
  }

  // Root is bound by no permission: as root, the check runs in a child
  // process that has become "nobody" and exits 1 on a failed check.
  void LoadAndSaveAsUnprivilegedUser() const {
    if (geteuid() != 0) return LoadAndSave();
    EXPECT_EXIT(
        {
          if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) std::_Exit(2);
          LoadAndSave();
          std::fflush(nullptr);
          std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
  }
};

TEST_P(SettingsPermissionsOnDiskTest, ReadsWhatItMayAndReplacesOnlyWhatItMay) {
  const DiskPermissionCase& c = GetParam();
  std::string stored = AllBytes(1024);
  stored[33] = 60;
  if (c.file) {
    Put(SettingsPath(), stored);
    fs::permissions(FromUtf8(SettingsPath()), *c.file);
  }
  fs::permissions(folder, c.folder);

  LoadAndSaveAsUnprivilegedUser();

  fs::permissions(folder, kAll);
  EXPECT_TRUE(TemporaryFiles().empty());
  if (!c.file) {
    EXPECT_FALSE(fs::exists(FromUtf8(SettingsPath())));
    return;
  }
  if (c.saves) stored[33] = 40;
  EXPECT_EQ(Content(SettingsPath()), stored);
}

INSTANTIATE_TEST_SUITE_P(AsUser, SettingsPermissionsOnDiskTest, testing::ValuesIn(kDiskPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace gw
