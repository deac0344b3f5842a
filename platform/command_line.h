// Every program's command line, read by one table of its options: flags,
// options with a value (`--name value` or `--name=value`) and the positional
// arguments the program takes. --help is made from the table, --version
// names the program and the project's version, and anything wrong (an
// unknown option, a missing or wrong value, a missing argument) is answered
// with one line, "<program>: ...", on standard error and exit status 2.
//
// A program's table lives beside its options; its main calls
// ReadCommandLine once and stops with the status it returns, if any.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One option of a program.
template <typename Choices>
struct CommandOption {
  std::string_view name = {};       // "--scaling"
  std::string_view valueName = {};  // the value as --help shows it ("sharp|integer", "DIR"); empty for a flag
  std::string_view values = {};     // what the value may be, as an error names it: "sharp or integer"
  std::string_view help = {};       // what the option does, one line of text --help wraps
  // Takes the value into the choices (a flag's value is empty); false when it
  // is not a value the option takes.
  bool (*take)(Choices&, std::string_view value) = nullptr;
  std::string_view alias = {};  // another spelling it answers to, not shown by --help
  bool required = false;        // the program cannot run without it
};

// One positional argument; every one a program lists must be given.
template <typename Choices>
struct CommandArgument {
  std::string_view name;  // "OUTDIR"
  std::string_view help;
  void (*take)(Choices&, std::string_view value);
};

template <typename Choices>
struct CommandLineTable {
  std::string_view program;  // as it is called, and as its messages begin
  std::string_view summary;  // what the program does, below the usage line
  std::span<const CommandOption<Choices>> options;
  std::span<const CommandArgument<Choices>> arguments = {};
  std::string_view epilogue = {};  // printed as it is after the options
};

// A table without its choices: what the reading and --help need.
struct OptionDescription {
  std::string_view name, valueName, values, help, alias;
  bool required = false;
};
struct ArgumentDescription {
  std::string_view name, help;
};
struct CommandLineDescription {
  std::string_view program, summary;
  std::vector<OptionDescription> options;
  std::vector<ArgumentDescription> arguments;
  std::string_view epilogue;
};

template <typename Choices>
CommandLineDescription Describe(const CommandLineTable<Choices>& table) {
  CommandLineDescription d{table.program, table.summary, {}, {}, table.epilogue};
  for (const CommandOption<Choices>& o : table.options) {
    d.options.push_back({o.name, o.valueName, o.values, o.help, o.alias, o.required});
  }
  for (const CommandArgument<Choices>& a : table.arguments) d.arguments.push_back({a.name, a.help});
  return d;
}

enum class CommandLineAnswer { Run, Help, Version, Wrong };

struct CommandLineOutcome {
  CommandLineAnswer answer = CommandLineAnswer::Run;
  // Help: the help text; Version: the version line; Wrong: the one line
  // saying what is wrong, without the program's name.
  std::string text;
};

// Reads the arguments after the program's name, in order: every option given
// goes to `takeOption` (its index in the description and its value; false:
// a wrong value), every positional argument to `takeArgument`. The first
// thing wrong ends the reading. A command line that asks for --help or
// --version and is otherwise right is answered with that, even when it
// lacks what the program needs to run.
CommandLineOutcome ReadArguments(const CommandLineDescription& line, const std::vector<std::string>& args,
                                 const std::function<bool(std::size_t, std::string_view)>& takeOption,
                                 const std::function<void(std::size_t, std::string_view)>& takeArgument);

std::string HelpText(const CommandLineDescription& line);
// "<program> <the project's version>\n"
std::string VersionLine(std::string_view program);

// Prints what the outcome says: the help or the version on standard output,
// or "<program>: <what is wrong>" on standard error. The exit status to stop
// with; nothing when the program runs.
std::optional<int> AnswerCommandLine(std::string_view program, const CommandLineOutcome& outcome);

template <typename Choices>
CommandLineOutcome ParseCommandLine(const CommandLineTable<Choices>& table, const std::vector<std::string>& args,
                                    Choices& choices) {
  return ReadArguments(
      Describe(table), args, [&](std::size_t i, std::string_view v) { return table.options[i].take(choices, v); },
      [&](std::size_t i, std::string_view v) { table.arguments[i].take(choices, v); });
}

// main's one call: the exit status when the program is to stop here.
template <typename Choices>
std::optional<int> ReadCommandLine(const CommandLineTable<Choices>& table, int argc, char** argv, Choices& choices) {
  return AnswerCommandLine(table.program,
                           ParseCommandLine(table, std::vector<std::string>(argv + 1, argv + argc), choices));
}

// Values many options take.
// A whole number, all of `text` in decimal digits (a leading '-' allowed),
// within [low, high].
std::optional<long long> WholeNumber(std::string_view text, long long low, long long high);
// A file or folder name: anything but empty.
bool TakePath(std::optional<std::filesystem::path>& into, std::string_view text);
bool TakePath(std::filesystem::path& into, std::string_view text);
