/*
 * Reads a script into a list of lines, each with a trigger (a time, or a log text with an optional
 * delay) and one action. For each line, Words splits it, Parse reads the trigger and ParseAction
 * the rest. The first bad line throws a ScriptError naming the label and line number, so a caller
 * gets a whole script or none. Lines keep the order of the text; they are not sorted by time.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Input.h"
#include "platform/engine/NumberText.h"

namespace overhill {
namespace {

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> Words(const std::string& line, bool& unterminated) {
  std::vector<std::string> words;
  std::size_t i = 0;
  unterminated = false;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A # starts a comment only where a word would begin: a#b stays one word, and a # inside
    // quotes is plain text.
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        unterminated = true;
        break;
      }
      // The quotes are dropped and there is no escape, so a quoted word cannot hold a quote
      // itself. An empty pair gives an empty word, which still counts as an argument.
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

bool ParseSeconds(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = DoubleFromChars(word.data(), end, out);
  // The whole word must be a number: "2.5s" leaves ptr short of the end. isfinite keeps out
  // infinity, which would pass the other tests.
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

ScriptAction ParseAction(const std::vector<std::string>& w, std::size_t i,
                         const std::string& where) {
  if (i >= w.size()) throw ScriptError(where + ": an action is missing");
  const std::string& verb = w[i];
  // Unsigned, so the check above must come first. For "at 2 key Space" there are 4 words and i is
  // 2, which leaves 4 - 2 - 1 = 1 argument.
  const std::size_t rest = w.size() - i - 1;
  ScriptAction a;
  auto needOne = [&](ScriptAction::Kind kind) {
    // A name with a space must be quoted to count as one: click New Game has two arguments and is
    // refused.
    if (rest != 1) throw ScriptError(where + ": '" + verb + "' takes one argument");
    a.kind = kind;
    a.argument = w[i + 1];
  };
  // A misspelt key would only be noticed when its line fires, perhaps a minute into the run.
  auto needKey = [&](ScriptAction::Kind kind) {
    needOne(kind);
    if (Input::KeyFromName(a.argument) != KeyCode::None) return;
    throw ScriptError(where + ": unknown key '" + a.argument + "' (keys are named as Space, Up, A, Escape, F11)" +
                      (a.argument == "back" || a.argument == "Back"
                           ? "; the back key is the action 'back'"
                           : ""));
  };
  if (verb == "click") needOne(ScriptAction::Kind::Click);
  else if (verb == "down") needOne(ScriptAction::Kind::Down);
  else if (verb == "up") needOne(ScriptAction::Kind::Up);
  else if (verb == "key") needKey(ScriptAction::Kind::Key);
  else if (verb == "keydown") needKey(ScriptAction::Kind::KeyDown);
  else if (verb == "keyup") needKey(ScriptAction::Kind::KeyUp);
  else if (verb == "screenshot") needOne(ScriptAction::Kind::Screenshot);
  else if (verb == "back") {
    if (rest != 0) throw ScriptError(where + ": 'back' takes no argument");
    a.kind = ScriptAction::Kind::Back;
  } else if (verb == "service") {
    if (rest < 2) throw ScriptError(where + ": 'service' needs a service name and what to do");
    a.kind = ScriptAction::Kind::Service;
    // The words are joined with single spaces, so quotes and wider gaps are lost: a "b c" becomes
    // a b c.
    for (std::size_t k = i + 1; k < w.size(); ++k)
      a.argument += (a.argument.empty() ? "" : " ") + w[k];
  } else if (verb == "quit") {
    a.kind = ScriptAction::Kind::Quit;
    if (rest > 1) throw ScriptError(where + ": 'quit' takes at most an exit code");
    if (rest == 1) {
      const std::string& c = w[i + 1];
      auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), a.exitCode);
      // A process exit status keeps only its low eight bits: 256 would read as success.
      if (ec != std::errc() || ptr != c.data() + c.size() || a.exitCode < 0 || a.exitCode > 255)
        throw ScriptError(where + ": the exit code must be a whole number from 0 to 255");
    }
  } else {
    throw ScriptError(where + ": unknown action '" + verb +
                      "' (click, down, up, key, keydown, keyup, back, screenshot, service, quit)");
  }
  return a;
}

}  // namespace

Script Script::Parse(const std::string& text, const std::string& label) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of a Windows line ending, which would stick to the last
    // word and make quit an unknown action.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = label + ":" + std::to_string(number);
    bool unterminated = false;
    auto w = Words(line, unterminated);
    if (unterminated) throw ScriptError(where + ": a quoted text is not closed");
    if (w.empty()) continue;
    ScriptLine sl;
    sl.lineNumber = number;
    std::size_t i = 0;
    if (w[0] == "at") {
      double s = 0;
      if (w.size() < 2 || !ParseSeconds(w[1], s))
        throw ScriptError(where + ": 'at' needs seconds, e.g. 'at 2.5 click Play'");
      sl.at = s;
      i = 2;
    } else if (w[0] == "on") {
      if (w.size() < 2 || w[1].empty())
        throw ScriptError(where + ": 'on' needs a log text, e.g. 'on \"Unfreeze\" key Space'");
      sl.onText = w[1];
      i = 2;
      // In 'on "Unfreeze" after 0.5 key Space' i moves from 2 to 4, so the verb is key; without
      // after it stays at 2 and the delay keeps its default.
      if (i < w.size() && w[i] == "after") {
        if (i + 1 >= w.size() || !ParseSeconds(w[i + 1], sl.after))
          throw ScriptError(where + ": 'after' needs seconds");
        i += 2;
      }
    } else {
      throw ScriptError(where + ": a line starts with 'at SECONDS' or 'on \"TEXT\"'");
    }
    sl.action = ParseAction(w, i, where);
    script.lines_.push_back(std::move(sl));
  }
  return script;
}

Script Script::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptError("cannot open script " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

}  // namespace overhill
