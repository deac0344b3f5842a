/*
 * Reads a program's arguments against a description of its options and positional arguments, and
 * builds the help text from the same description. ReadArguments hands options and arguments to the
 * caller's callbacks as it meets them and returns an outcome; AnswerCommandLine then prints what
 * the outcome holds and gives the exit status, or nothing when the program is to go on. When an
 * error is found, the callbacks have already received the words before it, so what they stored
 * counts only once the whole line has passed.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// Longest line AppendWrapped builds from several words; a single longer word still goes out whole.
constexpr std::size_t kHelpWidth = 79;
// Where the options' texts start in --help, at most; a longer option and its
// value get a line of their own.
constexpr std::size_t kMostHelpColumn = 30;

constexpr std::string_view kHelpName = "--help";
constexpr std::string_view kHelpAlias = "-h";
constexpr std::string_view kVersionName = "--version";
// The two every program answers, listed after its own.
constexpr OptionDescription kBuiltIn[] = {
    {kVersionName, {}, {}, "print the version and stop", {}, false},
    {kHelpName, {}, {}, "print the options and stop", kHelpAlias, false},
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One spelling for the usage line, the option list, its width and the "missing" message.
std::string Tag(std::string_view name, std::string_view valueName) {
  return valueName.empty() ? std::string(name) : std::string(name) + " " + std::string(valueName);
}

// `text`'s words after what `out` holds, the line at `column` so far, wrapped
// within kHelpWidth; later lines start at `indent`.
void AppendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent) {
  bool wordOnLine = false;
  while (!text.empty()) {
    // The last word has no space after it; the minimum turns npos into the rest of the text.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (word.empty()) continue;
    // With the line at column 75, a word of 3 still fits (75 + 1 + 3 = 79) and one of 4 starts a
    // new line.
    if (wordOnLine && column + 1 + word.size() > kHelpWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      wordOnLine = false;
    }
    if (wordOnLine) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    wordOnLine = true;
  }
  out += '\n';
}

void AppendEntry(std::string& out, const std::string& tag, std::string_view help, std::size_t column) {
  out += "  " + tag;
  // Two spaces stand before the tag and at least two after: at column 30 a tag of 26 keeps its
  // text beside it, one of 27 sends it to the next line.
  if (2 + tag.size() + 2 <= column) {
    out.append(column - 2 - tag.size(), ' ');
  } else {
    out += '\n';
    out.append(column, ' ');
  }
  AppendWrapped(out, help, column, column);
}

}  // namespace

CommandLineOutcome ReadArguments(const CommandLineDescription& line, const std::vector<std::string>& args,
                                 const std::function<bool(std::size_t, std::string_view)>& takeOption,
                                 const std::function<void(std::size_t, std::string_view)>& takeArgument) {
  const std::string program(line.program);
  auto wrong = [](std::string text) { return CommandLineOutcome{CommandLineAnswer::Wrong, std::move(text)}; };
  const std::string listsTheOptions = " (" + program + " --help lists the options)";
  const std::string showsTheUsage = " (" + program + " --help shows the usage)";

  bool help = false;
  bool version = false;
  std::vector<bool> given(line.options.size(), false);
  std::size_t arguments = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A word that is no option is the next positional argument; so is "-",
    // which names standard input.
    if (arg.size() < 2 || arg[0] != '-') {
      // Positional arguments fill the described ones in order, so `arguments` is both the count
      // taken and the next index.
      if (arguments == line.arguments.size()) return wrong("unexpected argument " + Quoted(arg) + showsTheUsage);
      if (arg.empty()) return wrong(std::string(line.arguments[arguments].name) + " is empty" + showsTheUsage);
      takeArgument(arguments++, arg);
      continue;
    }
    // --NAME=VALUE gives the value in the same argument.
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    // The first "=" splits, so "--name=a=b" attaches "a=b"; "--name=" attaches an empty value,
    // which is not the same as none.
    const std::optional<std::string> attached =
        equals == std::string::npos ? std::nullopt : std::optional<std::string>(arg.substr(equals + 1));

    const bool isHelp = name == kHelpName || name == kHelpAlias;
    // Only noted here: the rest of the line is still read, so a wrong word after --help is
    // reported instead of the help.
    if (isHelp || name == kVersionName) {
      if (attached) return wrong(name + " takes no value");
      (isHelp ? help : version) = true;
      continue;
    }
    const auto found = std::find_if(line.options.begin(), line.options.end(), [&](const OptionDescription& o) {
      return o.name == name || (!o.alias.empty() && o.alias == name);
    });
    if (found == line.options.end()) return wrong("unknown option " + Quoted(name) + listsTheOptions);
    const std::size_t index = static_cast<std::size_t>(found - line.options.begin());
    // Noted for the check of required options below; an option given twice reaches takeOption
    // twice.
    given[index] = true;
    if (found->valueName.empty()) {
      if (attached) return wrong(name + " takes no value");
      takeOption(index, "");
      continue;
    }
    std::string value;
    if (attached) {
      value = *attached;
    } else if (i + 1 < args.size()) {
      // The next word is the value whatever it looks like, so "-5" can be one; ++i keeps it from
      // being read again as an option.
      value = args[++i];
    } else {
      return wrong(name + " needs a value: " + std::string(found->values));
    }
    if (!takeOption(index, value)) {
      return wrong(name + " takes " + std::string(found->values) + ", not " + Quoted(value));
    }
  }
  // Answered before the checks for missing words, so --help needs no required options. With both
  // given, help wins.
  if (help) return {CommandLineAnswer::Help, HelpText(line)};
  if (version) return {CommandLineAnswer::Version, VersionLine(line.program)};
  for (std::size_t o = 0; o < line.options.size(); ++o) {
    if (line.options[o].required && !given[o]) {
      return wrong("missing " + Tag(line.options[o].name, line.options[o].valueName) + showsTheUsage);
    }
  }
  if (arguments < line.arguments.size()) {
    return wrong("missing " + std::string(line.arguments[arguments].name) + showsTheUsage);
  }
  return {};
}

std::string HelpText(const CommandLineDescription& line) {
  std::vector<OptionDescription> options = line.options;
  options.insert(options.end(), std::begin(kBuiltIn), std::end(kBuiltIn));

  std::string usage = "Usage: " + std::string(line.program);
  for (const OptionDescription& o : options) {
    if (o.required) usage += " " + Tag(o.name, o.valueName);
  }
  usage += " [OPTION]...";
  for (const ArgumentDescription& a : line.arguments) usage += " " + std::string(a.name);

  std::size_t widest = 0;
  for (const OptionDescription& o : options) widest = std::max(widest, Tag(o.name, o.valueName).size());
  for (const ArgumentDescription& a : line.arguments) widest = std::max(widest, a.name.size());
  // Texts start two past the widest tag, up to the cap: a widest of 12 gives 2 + 12 + 2 = 16, one
  // of 40 gives 30.
  const std::size_t column = std::min(2 + widest + 2, kMostHelpColumn);

  std::string out = usage + "\n";
  AppendWrapped(out, line.summary, 0, 0);
  if (!line.arguments.empty()) {
    out += '\n';
    for (const ArgumentDescription& a : line.arguments) AppendEntry(out, std::string(a.name), a.help, column);
  }
  out += '\n';
  for (const OptionDescription& o : options) AppendEntry(out, Tag(o.name, o.valueName), o.help, column);
  if (!line.epilogue.empty()) out += "\n" + std::string(line.epilogue);
  return out;
}

std::string VersionLine(std::string_view program) { return std::string(program) + " " MARROWDEEP_VERSION "\n"; }

std::optional<int> AnswerCommandLine(std::string_view program, const CommandLineOutcome& outcome) {
  switch (outcome.answer) {
    case CommandLineAnswer::Run: return std::nullopt;
    case CommandLineAnswer::Help:
    case CommandLineAnswer::Version:
      std::fputs(outcome.text.c_str(), stdout);
      std::fflush(stdout);
      return 0;
    case CommandLineAnswer::Wrong: break;
  }
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), outcome.text.c_str());
  return 2;
}

std::optional<long long> WholeNumber(std::string_view text, long long low, long long high) {
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, n);
  // Refuses empty text, overflow and anything left over, as in "12x"; from_chars also takes no
  // leading space or "+". Both bounds are allowed values.
  if (ec != std::errc() || stop != end || n < low || n > high) return std::nullopt;
  return n;
}

// An empty text returns false and leaves `into` as it was; otherwise a later path replaces an
// earlier one.
bool TakePath(std::optional<std::filesystem::path>& into, std::string_view text) {
  if (text.empty()) return false;
  into = std::filesystem::path(text);
  return true;
}

bool TakePath(std::filesystem::path& into, std::string_view text) {
  if (text.empty()) return false;
  into = std::filesystem::path(text);
  return true;
}
