/*
 * Runs the inspect command from a command line to an exit status. RunInspect parses the arguments
 * and gives them to a Command, which loads the picture, takes the origin from --origin or from a
 * search, inspects a turn there, writes the annotated copy when asked, and prints the report.
 * Every failure goes through Fail, which writes one line to the error stream and gives
 * kUsageError. Running out of memory while loading, searching or writing the copy is caught and
 * reported as such a failure. The annotate name is checked before the picture is loaded, so a bad
 * name fails before any slow work.
 */
#include "tools/inspect/inspect_command.h"

#include <new>
#include <variant>

#include "pictures/bitmap_or_png.h"
#include "tools/inspect/annotate.h"
#include "tools/inspect/game_search.h"
#include "tools/inspect/options.h"
#include "tools/inspect/report.h"
#include "tools/inspect/tool_files.h"

namespace gw::inspect {

namespace {

class Command {
 public:
  Command(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  int Fail(const std::string& message) {
    err_ << "gemwright-inspect: " << message << "\n";
    return kUsageError;
  }

  int Run(const Options& options) {
    // With --help, ParseOptions fills in nothing else, so picturePath is empty and must not be
    // loaded.
    if (options.help) return Print(HelpText());
    if (options.annotatePath) {
      // SameFile is false when either name does not exist yet, so a new annotate name passes this
      // check.
      if (ReplacesInput(options)) {
        return Fail("--annotate " + *options.annotatePath + " would replace the picture " + options.picturePath);
      }
      if (auto refused = RefusalOfName(*options.annotatePath)) return Fail(*refused);
    }
    ScreenCopy copy;
    try {
      if (auto problem = Load(options.picturePath, copy)) return Fail(*problem);
    } catch (const std::bad_alloc&) {
      return Fail("not enough memory for the picture in " + options.picturePath);
    }
    Point origin;
    // Stays empty with --origin; only a search counts the neighbouring origins that read alike.
    std::optional<std::size_t> alike;
    if (options.origin) {
      origin = *options.origin;
      // Past this check no coordinate can leave 32 bits (see PlaceGameArea).
      if (PlaceGameArea(copy.Area(), origin) == Placement::Outside) return Fail("origin outside the picture");
    } else {
      // An int here is the status to end with: a failure, or the places listed when there are
      // several.
      const std::variant<Fit, int> found = Search(copy, options);
      if (const int* status = std::get_if<int>(&found)) return *status;
      origin = std::get<Fit>(found).origin;
      alike = std::get<Fit>(found).alike;
    }
    Report report = Inspect(copy, origin);
    // Set after Inspect so the report carries the search's count of alike origins, none when the
    // origin was given.
    report.foundAlike = alike;
    if (options.annotatePath) {
      try {
        if (auto failed = WriteAnnotatedFile(*options.annotatePath, copy, report)) return Fail(*failed);
      } catch (const std::bad_alloc&) {
        return Fail("not enough memory for the annotated copy " + *options.annotatePath);
      }
    }
    // Printed only after the annotated copy is written, so a failed write leaves standard output
    // without a report.
    return Print(options.json ? FormatJson(report) : FormatText(report));
  }

 private:
  // The one place the search finds, or the status the command ends with:
  // the places listed, or a failure.
  std::variant<Fit, int> Search(const ScreenCopy& copy, const Options& options) {
    GameSearch search;
    try {
      search = FindGame(copy);
    } catch (const std::bad_alloc&) {
      return Fail("not enough memory to search the picture in " + options.picturePath);
    }
    if (search.refused) return Fail(*search.refused);
    if (search.places.empty()) return Fail("game not found in the picture");
    if (search.places.size() == 1) return search.places.front();
    const int printed = Print(options.json ? FormatFitsJson(search.places) : FormatFitsText(search.places));
    // A list printed ends the command with kSeveralPlaces; a list that cannot be printed keeps
    // Print's failure status.
    return printed == 0 ? kSeveralPlaces : printed;
  }

  // The annotated copy must not be the picture. (The file it is first
  // written to is made afresh, so it never is.)
  static bool ReplacesInput(const Options& options) { return SameFile(options.picturePath, *options.annotatePath); }

  // Reads the picture into `copy`; the reason when it cannot.
  static std::optional<std::string> Load(const std::string& path, ScreenCopy& copy) {
    InputFile file(path);
    if (!file.OpenError().empty()) return "cannot open " + path + ": " + file.OpenError();
    // ReadPicture pulls bytes through the callback; a read error is reported ahead of the
    // decoder's problem, which a short read would also cause.
    auto decoded = ReadPicture([&](std::span<char> into) { return file.Read(into); }, file.Length());
    if (!file.ReadError().empty()) return "cannot read " + path + ": " + file.ReadError();
    if (const auto* problem = std::get_if<std::string>(&decoded)) return path + ": " + *problem;
    Bitmap& bitmap = std::get<Bitmap>(decoded);
    // The pixels are moved into the copy, leaving the decoded bitmap without them.
    copy.Assign(bitmap.size, std::move(bitmap.pixels));
    return std::nullopt;
  }

  static std::optional<std::string> WriteAnnotatedFile(const std::string& path, const ScreenCopy& copy,
                                                       const Report& report) {
    // The picture's area narrowed to the 32-bit Size that Annotate takes.
    const Size size{static_cast<std::int32_t>(copy.Area().Width()), static_cast<std::int32_t>(copy.Area().Height())};
    const Marks marks = Annotate(size, report);
    return ReplaceFile(path, AnnotatedContent(copy, marks, FormatForName(path)));
  }

  int Print(const std::string& report) {
    out_ << report;
    // Flushed here so a failed write is seen now and gives kUsageError instead of 0.
    if (!out_.flush()) return Fail("cannot write the report to standard output");
    return 0;
  }

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Fail needs the streams, so the Command is made before parsing and parse errors end like every
  // other failure.
  Command command(out, err);
  auto parsed = ParseOptions(args);
  if (const auto* error = std::get_if<std::string>(&parsed)) return command.Fail(*error);
  return command.Run(std::get<Options>(parsed));
}

}  // namespace gw::inspect
