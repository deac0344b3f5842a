// The manual page and the README say of the options what the programs' own
// --help says, which is made from each program's table of options: the
// manual page lists every option with the same value and text, in the same
// order, and names them in its synopsis; the README's table of the window's
// options names every one of them. A new or changed option that the pages
// miss fails here with the entry they lack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/command_line/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// An option as a page lists it: "--scaling sharp|integer" and what it does.
struct Entry {
  std::string tag;
  std::string text;
  bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << "{" << e.tag << ": " << e.text << "}"; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string TrimLeft(const std::string& s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

// The options of a --help text: an entry line is "  --NAME [VALUE]" and, two
// blanks on, its text, which goes on in the lines indented below it.
std::vector<Entry> HelpEntries(const std::string& help) {
  std::vector<Entry> entries;
  bool inEntry = false;
  for (const std::string& line : Lines(help)) {
    if (line.starts_with("  -")) {
      const std::size_t gap = line.find("  ", 2);
      entries.push_back({line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2),
                         gap == std::string::npos ? "" : TrimLeft(line.substr(gap))});
      inEntry = true;
    } else if (inEntry && line.starts_with("    ")) {
      std::string& text = entries.back().text;
      text += (text.empty() ? "" : " ") + TrimLeft(line);
    } else {
      inEntry = false;
    }
  }
  return entries;
}

std::string Unescaped(std::string s) {
  const std::pair<std::string, std::string> escapes[] = {
      {"\\-", "-"}, {"\\(dq", "\""}, {"\\(aq", "'"}, {"\\(mu", "\u00d7"}, {"\\fB", ""},
      {"\\fI", ""}, {"\\fR", ""},    {"\\fP", ""},   {"\\&", ""},         {"\\e", "\\"},
  };
  for (const auto& [from, to] : escapes) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
      s.replace(at, from.size(), to);
    }
  }
  return s;
}

// One line of the page as a reader sees it: the font requests' words (.B and
// .I with blanks between, .BR, .BI and the like without), escapes resolved;
// other requests say nothing.
std::string RoffText(const std::string& line) {
  if (!line.starts_with(".")) return Unescaped(line);
  const std::size_t space = std::min(line.find(' '), line.size());
  const std::string request = line.substr(1, space - 1);
  const bool joined = request == "B" || request == "I";
  const bool alternating =
      request == "BR" || request == "RB" || request == "BI" || request == "IB" || request == "IR" || request == "RI";
  if (!joined && !alternating) return "";
  std::vector<std::string> words;
  std::string rest = line.substr(space);
  for (std::size_t i = 0; i < rest.size();) {
    if (rest[i] == ' ') {
      ++i;
    } else if (rest[i] == '"') {
      const std::size_t end = std::min(rest.find('"', i + 1), rest.size());
      words.push_back(rest.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t end = std::min(rest.find(' ', i), rest.size());
      words.push_back(rest.substr(i, end - i));
      i = end;
    }
  }
  std::string text;
  for (const std::string& w : words) text += (joined && !text.empty() ? " " : "") + w;
  return Unescaped(text);
}

// The lines of the page's section TITLE, up to the next one.
std::vector<std::string> Section(const std::vector<std::string>& page, const std::string& title) {
  const auto start = std::find(page.begin(), page.end(), ".SH " + title);
  if (start == page.end()) return {};
  const auto end = std::find_if(start + 1, page.end(), [](const std::string& l) { return l.starts_with(".SH "); });
  return {start + 1, end};
}

bool EndsParagraph(const std::string& line) {
  for (const char* request : {".TP", ".TQ", ".PP", ".P", ".LP", ".IP", ".SH", ".SS", ".TS", ".RS", ".RE"}) {
    if (line == request || line.starts_with(std::string(request) + " ")) return true;
  }
  return false;
}

// The section's tagged paragraphs whose tag is an option.
std::vector<Entry> ManualEntries(const std::vector<std::string>& section) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i + 1 < section.size(); ++i) {
    if (section[i] != ".TP") continue;
    const std::string tag = RoffText(section[i + 1]);
    if (!tag.starts_with("--")) continue;
    std::string text;
    for (std::size_t j = i + 2; j < section.size() && !EndsParagraph(section[j]); ++j) {
      const std::string words = RoffText(section[j]);
      if (!words.empty()) text += (text.empty() ? "" : " ") + words;
    }
    entries.push_back({tag, text});
  }
  return entries;
}

// The page sets a help text as a sentence, `code` in bold: it may start
// with a capital and ends with a full stop.
Entry AsSentence(Entry e) {
  e.text.erase(std::remove(e.text.begin(), e.text.end(), '`'), e.text.end());
  e.text += ".";
  return e;
}

Entry FirstLetterSmall(Entry e) {
  if (!e.text.empty()) e.text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(e.text[0])));
  return e;
}

// Every "--name" in the text.
std::set<std::string> OptionNames(const std::string& text) {
  std::set<std::string> names;
  auto isNameCharacter = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < text.size() && isNameCharacter(text[end])) ++end;
    if (end > at + 2) names.insert(text.substr(at, end - at));
    at = end - 2;
  }
  return names;
}

// The synopsis lines that start with `program`, as one text.
std::string Synopsis(const std::vector<std::string>& page, const std::string& program) {
  std::string all, chunk;
  for (const std::string& line : Section(page, "SYNOPSIS")) {
    if (line == ".br") {
      if (chunk.starts_with(program + " ")) all += chunk + "\n";
      chunk.clear();
      continue;
    }
    const std::string words = RoffText(line);
    if (!words.empty()) chunk += (chunk.empty() ? "" : " ") + words;
  }
  if (chunk.starts_with(program + " ")) all += chunk + "\n";
  return all;
}

struct Documented {
  std::string program;
  std::string section;  // of the manual page, where its options are listed
};

const Documented kDocumented[] = {
    {"marrowdeep", "OPTIONS"},
    {"marrowdeep-term", "IN A TERMINAL"},
    {"marrowdeep-replay", "THE REPLAY TOOL"},
};

std::string Help(const std::string& program) {
  for (const std::filesystem::path& built : BuiltPrograms()) {
    if (built.filename() == program) return RunExecutable(built, {"--help"}).out;
  }
  return "";
}

TEST(ManualPage, ListsEveryOptionAsTheProgramsHelpDoes) {
  const std::vector<std::string> page = Lines(ReadWholeFile(MANUAL_PAGE));
  ASSERT_FALSE(page.empty()) << MANUAL_PAGE;
  // Each program opens this page by its own name, so the page's name line,
  // which man's index reads ("a, b, c - what they are"), names each of them.
  const std::vector<std::string> nameSection = Section(page, "NAME");
  const std::string nameLine = nameSection.empty() ? "" : Unescaped(nameSection.front());
  std::set<std::string> names;
  std::istringstream nameList(nameLine.substr(0, nameLine.find(" - ")));
  for (std::string name; std::getline(nameList >> std::ws, name, ',');) names.insert(name);
  int checked = 0;
  for (const Documented& d : kDocumented) {
    SCOPED_TRACE(d.program);
    EXPECT_TRUE(names.count(d.program)) << "the name line \"" << nameLine << "\" does not name it";
    const std::string help = Help(d.program);
    if (help.empty()) continue;  // not built here
    ++checked;
    std::vector<Entry> expected = HelpEntries(help);
    ASSERT_FALSE(expected.empty()) << help;
    std::transform(expected.begin(), expected.end(), expected.begin(), AsSentence);
    std::vector<Entry> listed = ManualEntries(Section(page, d.section));
    std::transform(listed.begin(), listed.end(), listed.begin(), FirstLetterSmall);
    std::transform(expected.begin(), expected.end(), expected.begin(), FirstLetterSmall);
    EXPECT_EQ(listed, expected);

    std::set<std::string> options;
    for (const Entry& e : expected) options.insert(e.tag.substr(0, e.tag.find(' ')));
    const std::set<std::string> synopsis = OptionNames(Synopsis(page, d.program));
    for (const std::string& name : synopsis) EXPECT_TRUE(options.count(name)) << name << " is no option";
    for (const std::string& name : options) {
      if (name != "--help" && name != "--version") {
        EXPECT_TRUE(synopsis.count(name)) << "the synopsis lacks " << name;
      }
    }
  }
  if (checked == 0) GTEST_SKIP() << "none of the documented programs is built";
}

// The backquoted options in the first cells of the README's table under
// "### The command line".
std::set<std::string> ReadmeTableOptions(const std::vector<std::string>& readme) {
  std::set<std::string> tags;
  auto line = std::find(readme.begin(), readme.end(), "### The command line");
  while (line != readme.end() && !line->starts_with("|")) ++line;
  for (; line != readme.end() && line->starts_with("|"); ++line) {
    // The first cell ends at the first bar that is no "\|" inside it.
    std::size_t end = 1;
    while (end < line->size() && !((*line)[end] == '|' && (*line)[end - 1] != '\\')) ++end;
    const std::string cell = line->substr(1, end - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
      const std::size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      std::string code = cell.substr(open + 1, close - open - 1);
      for (std::size_t at = code.find("\\|"); at != std::string::npos; at = code.find("\\|")) code.erase(at, 1);
      if (code.starts_with("--")) tags.insert(code);
      open = close;
    }
  }
  return tags;
}

TEST(Readme, TheWindowsTableNamesEveryOption) {
  const std::string help = Help("marrowdeep");
  if (help.empty()) GTEST_SKIP() << "the window's program is not built";
  std::set<std::string> expected;
  for (const Entry& e : HelpEntries(help)) expected.insert(e.tag);
  EXPECT_EQ(ReadmeTableOptions(Lines(ReadWholeFile(README))), expected);
}

}  // namespace
