/*
 * Turns the command line into option structs and runs the chosen command with its own, or plays
 * the game when no command was given. CLI11 options are bound by reference to structs on
 * RunProgram's stack, so parsing fills them as it goes. After a good parse, options written before
 * the command's name are either carried into that command's struct or refused, and only then is
 * the command run. A command line that cannot be used is answered with a reason on stderr and exit
 * code 2.
 */
#include "app/Program.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/Commands.h"
#include "app/FeedCheck.h"
#include "app/FeedsServe.h"
#include "platform/engine/DateText.h"

namespace overhill {
namespace {

// CLI11's own range checks print the whole range of a double; this says what is wrong.
CLI::Validator NotNegative() {
  // As a CLI11 validator must, it returns an empty string for a good value and the reason
  // otherwise. The length test matters because stod stops at the first character it cannot use:
  // for "5s" it reads 5 and sets used to 1 while the text is 2 long, so the text is refused. An
  // empty or non-numeric text makes stod throw and ends at the same message.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        try {
          std::size_t used = 0;
          const double v = std::stod(text, &used);
          if (used == text.size() && v >= 0) return {};
        } catch (const std::exception&) {
        }
        return "'" + text + "' is not a number of 0 or more";
      },
      "NUMBER >= 0");
}

// An empty --profile (an unset variable in a tester's script) would mean the player's own
// default profile: it is refused rather than taken as that.
CLI::Option* AddProfileOption(CLI::App& cmd, std::string& dir, const std::string& help) {
  return cmd.add_option("--profile", dir, help)->check(CLI::Validator(
      [](std::string& v) {
        return v.empty() ? std::string("--profile needs a folder; leave it out for the default profile")
                         : std::string{};
      },
      "DIR"));
}

// What every run of the game reads, whether played or replayed.
void AddGameFlags(CLI::App& cmd, CommonOptions& o) {
  cmd.add_option("--settings", o.settingsFile, "JSON file laid over assets/settings.json");
  cmd.add_option("--log", o.logFile, "Also write the log to this file");
  cmd.add_flag("--offline", o.offline, "The reachability check says the network is down");
  cmd.add_option("--now", o.now,
                 "Set the wall clock to this local time (ISO 8601, e.g. 2021-01-05T07:03:09); "
                 "it runs on from there")
      ->check(CLI::Validator(
          [](std::string& v) {
            // This only tests that the text can be read; o.now keeps it as typed, so its user has
            // to parse it again.
            return DateText::ParseIsoLocal(v) ? std::string{}
                                              : "--now takes a local time such as 2021-01-05T07:03:09";
          },
          "DATETIME"));
}

// A played game's own: the profile it keeps, its random draws and how long it runs. A level
// check replays on fresh stores in memory with seeds 1 to N, each to its level's end.
void AddCommonFlags(CLI::App& cmd, CommonOptions& o) {
  AddProfileOption(cmd, o.profileDir,
                   "Player profile directory holding prefs.sqlite3 "
                   "(default $XDG_DATA_HOME/overhill or ~/.local/share/overhill)");
  AddGameFlags(cmd, o);
  cmd.add_option("--seed", o.seed, "Seed of every random draw (default: a fresh one)")
      ->check(NotNegative());
  cmd.add_option("--until", o.untilSeconds, "Stop after this many seconds of unscaled time")
      ->check(NotNegative());
}

// "12.5:out/shot.png"
std::string ParseScreenshotAt(const std::string& text, PlayOptions& play) {
  // Splitting at the first colon lets the file name hold more of them: "5:a:b.png" is second 5 and
  // file "a:b.png". A text with nothing on one side of the colon is refused.
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
    return "--screenshot-at takes SECONDS:FILE, e.g. 5:out/menu.png";
  try {
    std::size_t used = 0;
    double s = std::stod(text.substr(0, colon), &used);
    // stod must have read right up to the colon, or part of the seconds was not a number:
    // "12.5:out/shot.png" has its colon at 4 and 4 characters are read, while "5s:x.png" has it at
    // 2 and only 1 is read.
    if (used != colon || s < 0) return "--screenshot-at: the seconds must be a number >= 0";
    play.screenshots.emplace_back(s, text.substr(colon + 1));
  } catch (const std::exception&) {
    return "--screenshot-at: the seconds must be a number >= 0";
  }
  return {};
}

// RunProgram calls this twice, for the bare program and for play, so both take the same options,
// each into its own struct. The struct is held by reference, in the screenshot lambda too, and
// must outlive the parse.
void AddPlayOptions(CLI::App& cmd, PlayOptions& play) {
  AddCommonFlags(cmd, play.common);
  cmd.add_flag("--headless", play.headless, "No window and no audio device");
  auto* script =
      cmd.add_option("--script", play.scriptFile, "Drive the run with a script of timed actions")
          ->check(CLI::ExistingFile);
  cmd.add_option("--monkey", play.monkeySeed,
                 "With --headless: tap random widgets, hold random controls and press back, "
                 "drawn from SEED; exit 1 on a soft-lock (10 s with nothing to tap)")
      ->type_name("SEED")
      ->check(NotNegative())
      ->excludes(script);
  cmd.add_flag("--fast", play.fast, "Run frames of 1/60 s back to back instead of in real time");
  cmd.add_option("--scene", play.scene, "Start in this scene (e.g. MainGame) instead of start-up");
  // Their ranges come from the game scene's content, checked once the assets are found.
  cmd.add_option("--level", play.level, "With --scene MainGame: the level to play, from 1");
  cmd.add_option("--vehicle", play.vehicle, "With --scene MainGame: the garage vehicle, from 0");
  // Repeated uses arrive as one list. The first bad entry throws a ValidationError, which is a
  // ParseError, so it leaves through the same catch in RunProgram as CLI11's own refusals.
  cmd.add_option_function<std::vector<std::string>>(
         "--screenshot-at",
         [&play](const std::vector<std::string>& values) {
           for (auto& v : values)
             if (auto err = ParseScreenshotAt(v, play); !err.empty()) throw CLI::ValidationError(err);
         },
         "Write a PNG of the frame at that time: SECONDS:FILE (may repeat)")
      ->type_name("SECONDS:FILE");
}

// Options written before a command name: --profile means the same to every command and
// applies to the one chosen (unless it names another profile itself); anything else belongs
// after the command's name. Returns the reason to refuse the command line, or "".
std::string ApplyLeadingOptions(const CLI::App& app, const CLI::App& chosen,
                                std::string* commandProfile, const std::string& command) {
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->count() == 0 || opt->get_name() == "--help") continue;
    const std::string name = opt->get_name();
    // This test comes first because it guarantees that commandProfile is not null when it is
    // dereferenced further down: overhill --profile p check levels stops here.
    if (name == "--profile" && !commandProfile) return "overhill " + command + " reads no profile";
    // Two refusals, so that the message helps: --headless before prefs dump is an option that
    // command does not have, while --headless before play is only in the wrong place and the user
    // is told where to move it.
    if (name != "--profile" && !chosen.get_option_no_throw(name))
      return "overhill " + command + " takes no " + name;
    if (name != "--profile")
      return name + " goes after the command: overhill " + command + " " + name + " ...";
    // Only --profile gets this far. An empty target takes the leading value. The same folder on
    // both sides is accepted, as in --profile a prefs dump --profile a; two different ones are
    // refused rather than letting one win. The texts are compared as typed, so a and ./a count as
    // different.
    const std::string leading = opt->as<std::string>();
    if (commandProfile->empty()) *commandProfile = leading;
    else if (*commandProfile != leading)
      return "--profile is given twice, as " + leading + " and " + *commandProfile;
  }
  return {};
}

}  // namespace

int RunProgram(int argc, char** argv) {
  CLI::App app{"Overhill: a side-view physics driving game.\n"
               "With no command it plays the game in a window."};
  app.require_subcommand(0, 1);

  // Kept apart from the struct of play: an option typed before the word play lands here, and
  // cannot slip into that run without ApplyLeadingOptions having passed or refused it.
  PlayOptions topPlay;
  AddPlayOptions(app, topPlay);

  PlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "Play the game (in a window, or --headless)");
  AddPlayOptions(*playCmd, play);

  CLI::App* prefs = app.add_subcommand("prefs", "Read or write the player's stored values");
  prefs->require_subcommand(1);
  // dump, get and set share this struct, which works because exactly one of them can be chosen.
  // The profile is also offered on prefs itself, so it may stand before or after the word dump,
  // get or set.
  PrefsOptions prefsOptions;
  AddProfileOption(*prefs, prefsOptions.profileDir, "Player profile directory");
  CLI::App* dump = prefs->add_subcommand("dump", "Every stored key, kind and value as JSON");
  AddProfileOption(*dump, prefsOptions.profileDir, "Player profile directory");
  CLI::App* get = prefs->add_subcommand("get", "Print one stored value");
  get->add_option("KEY", prefsOptions.key, "The key")->required();
  AddProfileOption(*get, prefsOptions.profileDir, "Player profile directory");
  CLI::App* set = prefs->add_subcommand("set", "Store one value");
  set->add_option("KEY", prefsOptions.key, "The key")->required();
  set->add_option("VALUE", prefsOptions.value, "The value")->required();
  auto* asInt = set->add_flag("--int", prefsOptions.asInt, "Store as an integer");
  auto* asString = set->add_flag("--string", prefsOptions.asString, "Store as a text");
  // This refuses both flags together, and the callback below refuses a line with neither, so
  // exactly one kind is named. Without the callback a missing flag would quietly store a text, as
  // RunPrefsSet looks at asInt alone.
  asInt->excludes(asString);
  AddProfileOption(*set, prefsOptions.profileDir, "Player profile directory");
  set->callback([&] {
    if (!prefsOptions.asInt && !prefsOptions.asString)
      throw CLI::ValidationError("prefs set", "say --int or --string");
  });

  CLI::App* check = app.add_subcommand("check", "Check the game's content");
  check->require_subcommand(1);
  CheckOptions checkOptions;
  CLI::App* levels = check->add_subcommand(
      "levels", "Replay every level's solution headless; exit 1 when one fails");
  AddGameFlags(*levels, checkOptions.common);
  // The command checks the range against the levels the game has, naming them.
  levels->add_option("--only", checkOptions.onlyLevel, "Check just this level (from 1)");
  levels->add_option("--vehicle", checkOptions.vehicle, "A vehicle's index, or all");
  levels->add_option("--seeds", checkOptions.seeds, "Replay each run with seeds 1 to N")
      ->check(CLI::Range(1, 1000));
  levels->add_option("--policy", checkOptions.policy,
                     "solution (the level's scripts), park (accelerate for --park-after "
                     "seconds, then nothing) or hold (accelerate to the end)")
      ->check(CLI::IsMember({"solution", "park", "hold"}));
  auto* parkAfter = levels->add_option("--park-after", checkOptions.parkAfter,
                     "With --policy park: seconds of throttle before the car stops (default 3)")
      ->check(CLI::Range(0.0, 600.0));
  // count() asks whether the option was typed, so --policy hold --park-after 3 is refused even
  // though 3 is the default. A needs() would not do here: it can ask for another option to be
  // present, but not for its value.
  levels->callback([&checkOptions, parkAfter] {
    if (parkAfter->count() && checkOptions.policy != "park")
      throw CLI::ValidationError("--park-after", "goes with --policy park");
  });
  auto* jitter = levels->add_option("--jitter", checkOptions.jitter,
                     "Shift every key change by up to STEPS fixed steps (20 ms) either way, "
                     "drawn from the seed: does the timing survive a person's hands?")
      ->check(CLI::Range(0, 50));
  levels->add_option("--draws", checkOptions.draws,
                     "With --jitter: replay each seed this many times, each with its own shifts")
      ->check(CLI::Range(1, 100))
      ->needs(jitter);  // unshifted, every draw of a seed would replay the same run
  levels->add_flag("--each", checkOptions.each,
                   "Also print a line per run: vehicle, seed, draw, how and when it ended");
  levels->add_option("--trace", checkOptions.traceFile,
                     "Write the player's car (position, velocity, angle) every 0.1 s of every "
                     "run to this CSV file");

  CLI::App* feed = app.add_subcommand("feed", "Check a remote configuration feed");
  feed->require_subcommand(1);
  FeedCheckOptions feedCheck;
  CLI::App* feedCheckCmd = feed->add_subcommand(
      "check", "Read a feed as the game would: each value it stores, then where and why the reading "
               "stopped; exit 1 when it stopped early or the file is not XML");
  feedCheckCmd->add_option("FILE", feedCheck.file, "The feed file")->required();
  feedCheckCmd->add_option("--kind", feedCheck.kind, "common (allcomman.xml) or category (Driving.xml ...)")
      ->required()
      ->check(CLI::IsMember({"common", "category"}));
  // An empty --package would silently read this game's own element, the very default a tester
  // giving one meant to leave.
  feedCheckCmd
      ->add_option("--package", feedCheck.package,
                   "The category feed's element to read (default: this game's package identifier)")
      ->check(CLI::Validator(
          [](std::string& v) {
            return v.empty() ? std::string("--package needs a package identifier; leave it out for this game's own")
                             : std::string{};
          },
          "PACKAGE"));
  feedCheckCmd->add_option("--settings", feedCheck.settingsFile, "JSON file laid over assets/settings.json");

  CLI::App* feeds = app.add_subcommand("feeds", "Serve feeds for local testing");
  feeds->require_subcommand(1);
  FeedsServeOptions feedsServe;
  CLI::App* feedsServeCmd = feeds->add_subcommand(
      "serve", "Serve a feed folder on 127.0.0.1 over http under /ads2018/, logging each request");
  feedsServeCmd->add_option("--port", feedsServe.port, "The port (default 8018; 0: one the system picks)")
      ->check(CLI::Range(0, 65535));
  feedsServeCmd->add_option("--dir", feedsServe.dir, "The feed folder (default assets/feeds)");
  CLI::App* notifications =
      app.add_subcommand("notifications", "The simulated notification service's queue");
  notifications->require_subcommand(1);
  NotificationsOptions notificationsOptions;
  CLI::App* notificationsList = notifications->add_subcommand(
      "list", "Booked and delivered notifications with their payloads");
  AddProfileOption(*notificationsList, notificationsOptions.profileDir,
                   "Player profile directory");
  notificationsList->add_option("--now", notificationsOptions.now,
                                "The wall clock (local ISO 8601): what is due by then is delivered")
      ->check(CLI::Validator(
          [](std::string& v) {
            return DateText::ParseIsoLocal(v) ? std::string{}
                                              : "--now takes a local time such as 2021-01-05T07:03:09";
          },
          "DATETIME"));

  try {
    // The callbacks of prefs set and check levels run inside this call, so what they throw is
    // caught below with the parser's own errors.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help prints and succeeds; a wrong command line says why and exits 2, as tools do.
    const int code = app.exit(e);
    // CLI11 has its own codes for different kinds of error; they all become 2 here, the same as
    // the refusal of leading options below, which leaves 1 to the commands' own findings.
    return code == 0 ? 0 : 2;
  }

  if (!app.get_subcommands().empty()) {
    // These three describe the chosen command and start out as play; the branches change them for
    // the others. profile points into the struct the command will be run with, so a leading
    // --profile written through it is seen by the calls at the end.
    std::string* profile = &play.common.profileDir;  // none: the command reads no profile
    std::string command = "play";
    const CLI::App* chosen = playCmd;
    if (*prefs) {
      profile = &prefsOptions.profileDir;
      // One of the three is sure to have been parsed, since prefs requires a subcommand, so the
      // last needs no test.
      command = "prefs " + std::string(*dump ? "dump" : *get ? "get" : "set");
      chosen = *dump ? dump : *get ? get : set;
    } else if (*check) {
      profile = nullptr;  // its replays play on fresh stores in memory
      command = "check levels";
      chosen = levels;
    } else if (*notifications) {
      profile = &notificationsOptions.profileDir;
      command = "notifications list";
      chosen = notificationsList;
    } else if (*feed || *feeds) {
      profile = nullptr;
      command = *feed ? "feed check" : "feeds serve";
      chosen = *feed ? feedCheckCmd : feedsServeCmd;
    }
    if (const std::string why = ApplyLeadingOptions(app, *chosen, profile, command); !why.empty()) {
      std::fprintf(stderr, "overhill: %s\n", why.c_str());
      return 2;
    }
  }

  // An App converts to true when it was parsed. The tests name the innermost commands, and each
  // group requires one of its own, so reaching the last line means that no command was given.
  if (*playCmd) return RunPlay(play);
  if (*dump) return RunPrefsDump(prefsOptions);
  if (*get) return RunPrefsGet(prefsOptions);
  if (*set) return RunPrefsSet(prefsOptions);
  if (*levels) return RunCheckLevels(checkOptions);
  if (*feedCheckCmd) return FeedCheck::Run(feedCheck, std::cout);
  if (*feedsServeCmd) return FeedsServe::Run(feedsServe);
  if (*notificationsList) return RunNotificationsList(notificationsOptions);
  return RunPlay(topPlay);
}

}  // namespace overhill
