/*
 * Turns argv into AppOptions, or into an exit code with a message when the program should end at
 * once. The parser fills the flags and the scene directly, while paths and numbers land in local
 * strings, are checked after the parse and only then become optionals. A failure returns straight
 * away, so the options are complete only when exitCode is unset.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace app {

CommandLine CommandLine::Parse(int argc, char** argv) {
  CommandLine result;
  // The parser keeps references to these fields and to the strings below, so they must stay in
  // place until parse has run.
  AppOptions& o = result.options;
  CLI::App cli{"A merge-defense game for a portrait screen.", "merge_defense"};
  std::string dataDir, saveDir, inputScript, dumpScene, screenshot, frames, seed;
  std::vector<CLI::Option*> pathOptions;

  cli.add_flag("--headless", o.headless, "No window and no audio device; implies --fixed-dt");
  // Checked as text first: an unsigned conversion would turn -1 into a huge count.
  CLI::Option* framesOption =
      cli.add_option("--frames", frames, "Quit after N frames")->type_name("N")->check(CLI::NonNegativeNumber);
  cli.add_flag("--fixed-dt", o.fixedDt, "Step every frame by exactly 1/60 s of game and real time");
  CLI::Option* seedOption =
      cli.add_option("--seed", seed, "Seed of the random source")->type_name("S")->check(CLI::NonNegativeNumber);
  cli.add_option("--scene", o.scene, "Start in this scene instead of the first one")->type_name("NAME");
  pathOptions.push_back(cli.add_option("--data-dir", dataDir, "Folder of the authored data")->type_name("DIR"));
  pathOptions.push_back(
      cli.add_option("--save-dir", saveDir, "Folder of the save file and settings")->type_name("DIR"));
  pathOptions.push_back(cli.add_option("--input-script", inputScript,
                                       "Pointer and key events at real-time stamps, in 1080 x 1920 reference pixels")
                            ->type_name("FILE"));
  pathOptions.push_back(
      cli.add_option("--dump-scene", dumpScene, "At exit, write every scene object as JSON")->type_name("FILE"));
  pathOptions.push_back(
      cli.add_option("--screenshot", screenshot, "At exit, write the last frame as PNG")->type_name("FILE"));

  // CallForHelp is itself a ParseError, so it has to be caught first; the other way round, --help
  // would end with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.exitCode = 0;
    result.message = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    std::string what = e.what();
    // Parser messages may span lines, and the message for a bad command line has to be a single
    // one.
    std::replace(what.begin(), what.end(), '\n', ' ');
    result.message = "command line: " + what + " (see --help)";
    return result;
  }

  // An empty path would quietly mean "not given" and fall back to a default folder.
  for (CLI::Option* option : pathOptions)
    if (option->count() > 0 && option->as<std::string>().empty()) {
      result.exitCode = 2;
      result.message = "command line: " + option->get_name() + ": the path is empty (see --help)";
      return result;
    }

  // Converted here, not by the parser, which lets a number beyond 64 bits through as some other number.
  for (auto [option, text, out] :
       {std::tuple{framesOption, &frames, &o.frames}, std::tuple{seedOption, &seed, &o.seed}}) {
    // The optional stays unset, which keeps a run without --frames, which has no limit, apart from
    // --frames 0, which steps no frame.
    if (option->count() == 0) continue;
    uint64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, ec] = std::from_chars(text->data(), end, value);
    // The whole text must be used up. "1.5" passes the parser's check, but reading stops at the
    // dot with value 1, so it is refused as not whole; 18446744073709551616, one above the
    // maximum, gives result_out_of_range instead.
    if (ec == std::errc() && stop == end) {
      *out = value;
      continue;
    }
    result.exitCode = 2;
    result.message = "command line: " + option->get_name() + ": '" + *text +
                     (ec == std::errc::result_out_of_range
                          ? "' is out of range (0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) + ")"
                          : "' is not a whole number") +
                     " (see --help)";
    return result;
  }

  // Empty can only mean "not given" here, since an empty path that was given has already returned
  // above.
  auto path = [](const std::string& text) -> std::optional<std::filesystem::path> {
    if (text.empty()) return std::nullopt;
    return std::filesystem::path(text);
  };
  o.dataDir = path(dataDir);
  o.saveDir = path(saveDir);
  o.inputScript = path(inputScript);
  o.dumpScene = path(dumpScene);
  o.screenshot = path(screenshot);
  // Set after the parse, so the order of the flags does not matter.
  if (o.headless) o.fixedDt = true;
  return result;
}

}  // namespace app
