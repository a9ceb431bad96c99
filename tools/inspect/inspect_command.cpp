#include "tools/inspect/inspect_command.h"

#include <fstream>
#include <sstream>

#include "engine/arithmetic.h"
#include "platform/bitmap_file.h"
#include "tools/inspect/annotate.h"
#include "tools/inspect/options.h"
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
    std::ifstream file(options.bitmapPath, std::ios::binary);
    if (!file) return Fail("cannot open " + options.bitmapPath);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    auto decoded = DecodeBitmap(bytes.str());
    if (const auto* error = std::get_if<std::string>(&decoded)) return Fail(options.bitmapPath + ": " + *error);
    Bitmap& bitmap = std::get<Bitmap>(decoded);
    ScreenCopy copy;
    copy.Assign(bitmap.size, bitmap.pixels);
    try {
      const Report report = Inspect(copy, options.origin);
      if (options.annotatePath && !WriteAnnotated(*options.annotatePath, bitmap, report)) {
        return Fail("cannot write " + *options.annotatePath);
      }
      out_ << (options.json ? FormatJson(report) : FormatText(report));
    } catch (const TurnFault&) {
      return Fail("origin too far out: the readings fall beyond 32-bit screen coordinates");
    }
    return 0;
  }

  static bool WriteAnnotated(const std::string& path, Bitmap& picture, const Report& report) {
    Annotate(picture, report);
    std::ofstream file(path, std::ios::binary);
    file << EncodeBitmap(picture);
    return static_cast<bool>(file.flush());
  }

 private:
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
