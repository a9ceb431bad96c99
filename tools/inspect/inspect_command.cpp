#include "tools/inspect/inspect_command.h"

#include <new>

#include "platform/bitmap_file.h"
#include "tools/inspect/annotate.h"
#include "tools/inspect/options.h"
#include "tools/inspect/picture_files.h"
#include "tools/inspect/report.h"

namespace gw::inspect {

namespace {

constexpr const char* kUsage = "usage: gemwright-inspect FILE.bmp --origin X,Y [--json] [--annotate OUT.bmp]";

class Command {
 public:
  Command(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  int Fail(const std::string& message) {
    err_ << "gemwright-inspect: " << message << "\n";
    return kUsageError;
  }

  int Run(const Options& options) {
    if (options.annotatePath && ReplacesInput(options)) {
      return Fail("--annotate " + *options.annotatePath + " would replace the picture " + options.bitmapPath);
    }
    ScreenCopy copy;
    try {
      if (auto problem = Load(options.bitmapPath, copy)) return Fail(*problem);
    } catch (const std::bad_alloc&) {
      return Fail("not enough memory for the picture in " + options.bitmapPath);
    }
    // Past this check no coordinate can leave 32 bits (see PlaceGameArea).
    if (PlaceGameArea(copy.Area(), options.origin) == Placement::Outside) return Fail("origin outside the picture");
    const Report report = Inspect(copy, options.origin);
    if (options.annotatePath) {
      if (auto failed = WriteAnnotatedFile(*options.annotatePath, copy, report)) return Fail(*failed);
    }
    return Print(options.json ? FormatJson(report) : FormatText(report));
  }

 private:
  // The annotated copy, or the file it is first written to, must not be the picture.
  static bool ReplacesInput(const Options& options) {
    return SameFile(options.bitmapPath, *options.annotatePath) ||
           SameFile(options.bitmapPath, TemporaryPathFor(*options.annotatePath));
  }

  // Reads the picture into `copy`; the reason when it cannot.
  static std::optional<std::string> Load(const std::string& path, ScreenCopy& copy) {
    InputFile file(path);
    if (!file.OpenError().empty()) return "cannot open " + path + ": " + file.OpenError();
    auto decoded = ReadBitmap([&](std::span<char> into) { return file.Read(into); }, file.Length());
    if (!file.ReadError().empty()) return "cannot read " + path + ": " + file.ReadError();
    if (const auto* problem = std::get_if<std::string>(&decoded)) return path + ": " + *problem;
    Bitmap& bitmap = std::get<Bitmap>(decoded);
    copy.Assign(bitmap.size, std::move(bitmap.pixels));
    return std::nullopt;
  }

  static std::optional<std::string> WriteAnnotatedFile(const std::string& path, const ScreenCopy& copy,
                                                       const Report& report) {
    const Size size{static_cast<std::int32_t>(copy.Area().Width()), static_cast<std::int32_t>(copy.Area().Height())};
    const Marks marks = Annotate(size, report);
    return ReplaceFile(path, [&](const ByteWriter& write) { return WriteAnnotated(copy, marks, write); });
  }

  int Print(const std::string& report) {
    out_ << report;
    if (!out_.flush()) return Fail("cannot write the report to standard output");
    return 0;
  }

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Command command(out, err);
  auto parsed = ParseOptions(args);
  if (const auto* error = std::get_if<std::string>(&parsed)) return command.Fail(*error + "\n" + kUsage);
  return command.Run(std::get<Options>(parsed));
}

}  // namespace gw::inspect
