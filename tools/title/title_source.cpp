/*
 * Turns the source text of the title picture into a palette and one palette index per pixel.
 * Compiler::Run cuts the text into lines, Tokenise cuts a line into tokens that remember their
 * place, and an Args walks the tokens of one command while the command's handler checks them.
 * Commands run in source order against one Compiler, whose palette, names, fonts, legend and
 * pixels they share. A name must therefore be defined above its first use, the background must
 * come before any drawing, and later shapes paint over earlier ones. Any fault is thrown as a
 * SourceError with line and column, so a source yields a whole picture or none.
 */
#include "tools/title/title_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tools/title/drawing.h"

namespace title {

namespace {

// ---------------------------------------------------------------- tokens

struct Token {
  enum class Kind { Word, Number, Point, String };
  Kind kind = Kind::Word;
  std::string text;  // as written (a string's text without its quotes)
  // Set for Number tokens only, as `point` is for Point tokens; the other kinds leave both at
  // zero.
  double number = 0;
  Point point;
  // Lines and columns count from 1. The length of a string includes its two quotes, so column +
  // length is the place just after the token for every kind.
  int line = 0, column = 0, length = 0;
};

// Takes an optional minus, digits, and optionally a point with at least one digit after it: "-3"
// and "0.5" pass, while ".5", "5.", "+5" and "1e3" do not. `value` is left alone when the answer
// is false.
bool IsNumber(std::string_view s, double& value) {
  if (s.empty()) return false;
  std::size_t i = 0;
  if (s[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == digits) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    const std::size_t fraction = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == fraction) return false;
  }
  if (i != s.size()) return false;
  // The spelling is checked by hand first because stod would also take exponents, hexadecimal and
  // a number followed by other text.
  value = std::stod(std::string(s));
  return true;
}

// A name can't hold a dot, which keeps NAME.K free for RampRef to mean entry K of a ramp.
bool IsName(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Splits one line (without its end) into tokens; `;` outside a string starts
// a comment.
std::vector<Token> Tokenise(std::string_view line, int lineNumber) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == ';') break;
    Token t;
    t.line = lineNumber;
    t.column = static_cast<int>(i) + 1;
    if (c == '"') {
      const std::size_t close = line.find('"', i + 1);
      // A string ends at the next quote on the same line; there is no escape, so a text can't
      // contain a double quote.
      if (close == std::string_view::npos) throw SourceError(lineNumber, t.column, "unterminated text");
      t.kind = Token::Kind::String;
      t.text = std::string(line.substr(i + 1, close - i - 1));
      t.length = static_cast<int>(close - i + 1);
      i = close + 1;
      tokens.push_back(t);
      continue;
    }
    // A word also stops at `;`, so a comment may touch it: "red;note" gives "red". A quote opens a
    // string only at the start of a token; inside a word it is an ordinary character.
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ';') ++end;
    t.text = std::string(line.substr(i, end - i));
    t.length = static_cast<int>(end - i);
    const std::size_t comma = t.text.find(',');
    double a = 0, b = 0;
    // The order of the tests decides the kind. "12,5" fails as a number at the comma, then both
    // halves pass and it becomes a point; "12,x" fails both tests and stays a word, which the
    // command reading it can then refuse by name.
    if (IsNumber(t.text, a)) {
      t.kind = Token::Kind::Number;
      t.number = a;
    } else if (comma != std::string::npos && IsNumber(std::string_view(t.text).substr(0, comma), a) &&
               IsNumber(std::string_view(t.text).substr(comma + 1), b)) {
      t.kind = Token::Kind::Point;
      t.point = {a, b};
    } else {
      t.kind = Token::Kind::Word;
    }
    tokens.push_back(t);
    i = end;
  }
  return tokens;
}

std::string Quoted(const Token& t) { return "'" + t.text + "'"; }

// Walks the tokens of one command.
class Args {
 public:
  // The list must not be empty, since head() reads its first token. Run only builds an Args from
  // lines that gave at least one token.
  explicit Args(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  const Token& head() const { return tokens_.front(); }
  bool AtEnd() const { return at_ >= tokens_.size(); }
  const Token& Peek() const { return tokens_[at_]; }

  // The place just after the last token, for "missing ..." faults.
  [[noreturn]] void FailAtEnd(const std::string& what) const {
    // at_ starts at 1, so at_ - 1 is the token read last. If that is "red" at column 8, the fault
    // is placed at column 11, where the missing word should have stood.
    const Token& last = tokens_[at_ - 1 < tokens_.size() ? at_ - 1 : tokens_.size() - 1];
    throw SourceError(last.line, last.column + last.length, what);
  }
  [[noreturn]] static void Fail(const Token& t, const std::string& what) {
    throw SourceError(t.line, t.column, what);
  }

  // The reference stays valid for the life of the Args, because tokens_ doesn't change after
  // construction. Callers rely on this: they keep a token, read on, and still use it to place a
  // later fault.
  const Token& Next(const std::string& what) {
    if (AtEnd()) FailAtEnd("missing " + what);
    return tokens_[at_++];
  }
  // Steps forward only on a match, so callers can try one option word after another. A quoted
  // string never matches, even if its text is the same word.
  bool Accept(std::string_view word) {
    if (!AtEnd() && Peek().kind == Token::Kind::Word && Peek().text == word) {
      ++at_;
      return true;
    }
    return false;
  }
  void Expect(std::string_view word) {
    if (AtEnd()) FailAtEnd("missing '" + std::string(word) + "'");
    if (!Accept(word)) Fail(Peek(), "expected '" + std::string(word) + "', found " + Quoted(Peek()));
  }
  bool PeekIs(Token::Kind kind) const { return !AtEnd() && Peek().kind == kind; }
  bool PeekWord(std::string_view word) const {
    return !AtEnd() && Peek().kind == Token::Kind::Word && Peek().text == word;
  }

  double Number(const std::string& what, double low, double high) {
    const Token& t = Next(what);
    if (t.kind != Token::Kind::Number) Fail(t, what + " must be a number, found " + Quoted(t));
    if (t.number < low || t.number > high) {
      Fail(t, what + " " + t.text + " is out of range " + Format(low) + ".." + Format(high));
    }
    return t.number;
  }
  // The value is tested and not its spelling, so "5.0" passes as 5. The range check comes before
  // the cast, which keeps the conversion to int within what int can hold.
  int Integer(const std::string& what, int low, int high) {
    const Token& t = Next(what);
    if (t.kind != Token::Kind::Number || t.number != std::floor(t.number)) {
      Fail(t, what + " must be a whole number, found " + Quoted(t));
    }
    if (t.number < low || t.number > high) {
      Fail(t, what + " " + t.text + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
    }
    return static_cast<int>(t.number);
  }
  // Fractions are allowed here; a caller that needs whole pixels rounds for itself. The limit of
  // 10000 either way keeps those later conversions to int in range.
  Point PointArg(const std::string& what) {
    const Token& t = Next(what);
    if (t.kind != Token::Kind::Point) Fail(t, what + " must be a point X,Y, found " + Quoted(t));
    if (std::abs(t.point.x) > 10000 || std::abs(t.point.y) > 10000) Fail(t, what + " is too far off the picture");
    return t.point;
  }
  const Token& Word(const std::string& what) {
    const Token& t = Next(what);
    if (t.kind != Token::Kind::Word) Fail(t, what + " must be a word, found " + Quoted(t));
    return t;
  }
  void End() {
    if (!AtEnd()) Fail(Peek(), "unexpected " + Quoted(Peek()));
  }

 private:
  // Writes a bound the way a source would: 10000 without a fraction, and 0.5 from the "0.500000"
  // that to_string gives.
  static std::string Format(double v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    while (s.back() == '0') s.pop_back();
    return s;
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 1;  // the command word is tokens_[0]
};

// DefineName refuses these as names of colours, ramps and fonts. A colour called `clear`, for one,
// could never be reached, because RampRef answers that word before it looks at names_.
const std::set<std::string, std::less<>> kKeywords = {
    "across", "along", "around", "background", "centre", "clear", "colour", "crosses", "dark", "dither", "down",
    "edge",
    "ellipse", "end", "fade", "fill", "font", "gap", "glyph", "grain", "legend", "light", "line", "none", "noise", "only",
    "ordered", "outline", "polygon", "ramp", "rect", "ridge", "rough", "seed", "shadow", "space", "sprite", "stars",
    "text", "to", "width", "with"};

// ---------------------------------------------------------------- compiler

struct Glyph {
  int width = 0;
  // GlyphCommand stores a glyph only after checking that it has as many rows as the font is high,
  // each exactly `width` characters long. The text command indexes rows on the strength of that.
  std::vector<std::string> rows;
};

struct Font {
  int height = 0;
  // Columns between two neighbouring glyphs. It may be negative, which makes glyphs overlap.
  int gap = 1;
  std::map<char, Glyph> glyphs;
};

// What a shape command may say between its geometry and its paint.
struct Edge {
  std::vector<Entry> entries;  // by depth: the outermost pixel first
  // The direction in which to look for the outside, and how far: 0,-3 marks the pixels that have
  // the outside at most three rows above them. ParseShapeOptions keeps both within -16..16 and
  // refuses 0,0.
  int dx = 0, dy = 0;
};

// The defaults stand for options that were not given or that the command doesn't take: no
// roughness, a ridge filled down to the last row, a line one pixel wide.
struct ShapeOptions {
  double rough = 0;
  std::uint32_t seed = 0;
  int bottom = kPictureHeight - 1;
  double width = 1;
  std::vector<Edge> edges;
};

struct Stroke {
  Paint paint;
  std::vector<bool> only;  // empty: every pixel; else the entries that may be painted over
};

// Holds the state of one compilation. Run doesn't reset it, so each source needs a fresh object,
// as CompileTitle makes.
class Compiler {
 public:
  IndexedPicture Run(std::string_view source);

 private:
  void Command(Args& a);
  // `next` is the index of the first line not yet read. The three commands with lines of their own
  // move it past what they consume, and Run carries on from there.
  void GlyphCommand(Args& a, const std::vector<std::string_view>& lines, std::size_t& next);
  void LegendBlock(Args& a, const std::vector<std::string_view>& lines, std::size_t& next);
  void SpriteCommand(Args& a, const std::vector<std::string_view>& lines, std::size_t& next);

  // Definitions.
  void DefineName(const Token& name);
  std::uint8_t AddColour(const Rgb& c, const Token& where);
  std::vector<Entry> RampRef(const Token& t) const;
  std::uint8_t ColourRef(const Token& t) const;
  std::vector<Entry> RampSegment(Args& a);

  // Drawing.
  Stroke ParseStroke(Args& a);
  ShapeOptions ParseShapeOptions(Args& a, std::initializer_list<std::string_view> allowed);
  void Draw(const Mask& mask, const Stroke& stroke);
  void DrawShape(const Mask& mask, const ShapeOptions& options, const Stroke& stroke);
  void StartDrawing(const Token& t);
  std::vector<Point> Points(Args& a, std::size_t least, const std::string& what,
                            std::vector<Token>* tokens = nullptr);

  std::vector<Rgb> palette_;
  // The reverse of palette_, so that equal colours share one entry. The two must grow together,
  // which is why AddColour is the place that adds to both. The order is spelled out because Rgb
  // itself defines only equality.
  std::map<Rgb, std::uint8_t, bool (*)(const Rgb&, const Rgb&)> entryOf_{[](const Rgb& a, const Rgb& b) {
    return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
  }};
  std::map<std::string, std::vector<Entry>, std::less<>> names_;
  std::map<std::string, Font, std::less<>> fonts_;
  std::map<char, std::optional<std::uint8_t>> legend_;  // nullopt: clear
  // Empty until the background command has run; StartDrawing and the end of Run both test it.
  std::optional<std::uint8_t> background_;
  bool drawn_ = false;
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kPictureWidth * kPictureHeight, 0);
};

// Only checks the name. The caller enters it in names_ or fonts_ later, so a ramp that lists its
// own name fails as an unknown colour. Colours, ramps and fonts live in two maps but share one set
// of names.
void Compiler::DefineName(const Token& name) {
  if (!IsName(name.text)) Args::Fail(name, "name " + Quoted(name) + " may hold only a-z, 0-9 and _");
  if (kKeywords.count(name.text)) Args::Fail(name, "name " + Quoted(name) + " is a keyword");
  if (names_.count(name.text) || fonts_.count(name.text)) Args::Fail(name, Quoted(name) + " is already defined");
}

// Entries are numbered in order of first use, and a colour already present costs no new entry. The
// test for 256 comes before the cast, so the index fits a byte. `where` serves only to place the
// fault.
std::uint8_t Compiler::AddColour(const Rgb& c, const Token& where) {
  if (auto found = entryOf_.find(c); found != entryOf_.end()) return found->second;
  if (palette_.size() == 256) Args::Fail(where, "more than 256 colours");
  const auto index = static_cast<std::uint8_t>(palette_.size());
  palette_.push_back(c);
  entryOf_.emplace(c, index);
  return index;
}

// A name, or NAME.K for entry K of a ramp.
std::vector<Entry> Compiler::RampRef(const Token& t) const {
  // The result is never empty: a colour gives one entry, a ramp gives all of them, and `clear`
  // gives kClear. With a ramp `sky` of entries 4, 5, 6, "sky" returns all three, "sky.1" returns
  // 5, and "sky.3" is a fault that says the ramp has 3.
  if (t.kind != Token::Kind::Word) Args::Fail(t, "expected a colour or ramp name, found " + Quoted(t));
  if (t.text == "clear") return {kClear};
  const auto found = names_.find(t.text);
  if (found == names_.end()) {
    const std::size_t dot = t.text.rfind('.');
    if (dot != std::string::npos) {
      const auto ramp = names_.find(std::string_view(t.text).substr(0, dot));
      int k = -1;
      const std::string_view digits = std::string_view(t.text).substr(dot + 1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
      // All characters after the dot must belong to the number. "sky.1x" therefore falls through
      // to the unknown colour fault, while "sky.-1" parses and is refused as having no such entry.
      if (ramp != names_.end() && ec == std::errc() && end == digits.data() + digits.size()) {
        if (k < 0 || k >= static_cast<int>(ramp->second.size())) {
          Args::Fail(t, "ramp '" + ramp->first + "' has no entry " + std::string(digits) + " (it has " +
                            std::to_string(ramp->second.size()) + ")");
        }
        return {ramp->second[k]};
      }
    }
    Args::Fail(t, "unknown colour " + Quoted(t));
  }
  return found->second;
}

// For places that need exactly one real colour. A lone kClear is refused first, so the cast below
// doesn't turn -1 into entry 255.
std::uint8_t Compiler::ColourRef(const Token& t) const {
  const auto entries = RampRef(t);
  if (entries.size() == 1 && entries[0] == kClear) Args::Fail(t, "'clear' is not a colour here");
  if (entries.size() != 1) {
    Args::Fail(t, "'" + t.text + "' is a ramp of " + std::to_string(entries.size()) +
                      " colours; name one entry, like " + t.text + ".0");
  }
  return static_cast<std::uint8_t>(entries[0]);
}

// [STEPS] NAME NAME ...: without STEPS the colours as listed (a ramp's entries
// in order); with STEPS that many entries blended evenly through the keys.
std::vector<Entry> Compiler::RampSegment(Args& a) {
  std::optional<Token> stepsToken;
  int steps = 0;
  // A leading number can only be the step count, since a colour can't be a number. The segment
  // then runs up to a "+" or the end of the command, and Command joins the segments.
  if (a.PeekIs(Token::Kind::Number)) {
    stepsToken = a.Peek();
    steps = a.Integer("number of steps", 2, 256);
  }
  std::vector<Token> keys;
  while (!a.AtEnd() && !a.PeekWord("+")) keys.push_back(a.Next("colour"));
  if (keys.empty()) a.FailAtEnd("missing colours of the ramp");
  std::vector<Entry> entries;
  if (!stepsToken) {
    // As listed, a key may be a whole ramp or `clear`, so a ramp can end by fading into what lies
    // below. A blend reads its keys through ColourRef instead and accepts neither, as it needs RGB
    // values to mix.
    for (const Token& k : keys) {
      const auto e = RampRef(k);
      entries.insert(entries.end(), e.begin(), e.end());
    }
    return entries;
  }
  if (keys.size() < 2) Args::Fail(keys[0], "a blend needs at least two colours");
  if (steps < static_cast<int>(keys.size())) {
    Args::Fail(*stepsToken, "fewer steps (" + std::to_string(steps) + ") than colours (" +
                                std::to_string(keys.size()) + ")");
  }
  std::vector<Rgb> key;
  for (const Token& k : keys) key.push_back(palette_[ColourRef(k)]);
  for (int j = 0; j < steps; ++j) {
    // Spreads the steps evenly from the first key to the last. With 3 keys and 5 steps the
    // positions are 0, 0.5, 1, 1.5 and 2. `steps` is at least 2, so the divisor is never zero.
    const double position = static_cast<double>(j) * static_cast<double>(key.size() - 1) / (steps - 1);
    // The last step lands exactly on the last key, and the limit keeps low + 1 inside the list:
    // position 2 of 3 keys gives low 1 and f 1, which is key 2 unmixed.
    const std::size_t low = std::min(key.size() - 2, static_cast<std::size_t>(position));
    const double f = position - static_cast<double>(low);
    const auto mix = [&](std::uint8_t p, std::uint8_t q) {
      // Rounds to the nearest value, so halfway from 10 to 15 gives 13. The difference q - p is
      // taken as int and may be negative, so a blend can darken as well as brighten.
      return static_cast<std::uint8_t>(std::lround(p + (q - p) * f));
    };
    const Rgb c{mix(key[low].r, key[low + 1].r), mix(key[low].g, key[low + 1].g), mix(key[low].b, key[low + 1].b)};
    entries.push_back(AddColour(c, keys[std::min(keys.size() - 1, low + 1)]));
  }
  return entries;
}

// The drawing commands call this before reading their arguments, so a missing background is
// reported ahead of any other fault in the command.
void Compiler::StartDrawing(const Token& t) {
  if (!background_) Args::Fail(t, "drawing before the background colour is set");
  drawn_ = true;
}

std::vector<Point> Compiler::Points(Args& a, std::size_t least, const std::string& what,
                                    std::vector<Token>* tokens) {
  std::vector<Point> points;
  // Takes points up to the first token of another kind, which is left for the options. If `tokens`
  // is given it fills in step with the result, so tokens[i] is where points[i] was written.
  while (a.PeekIs(Token::Kind::Point)) {
    if (tokens) tokens->push_back(a.Peek());
    points.push_back(a.PointArg("point"));
  }
  if (points.size() < least) {
    if (a.AtEnd()) a.FailAtEnd(what + " needs at least " + std::to_string(least) + " points");
    Args::Fail(a.Peek(), what + " needs at least " + std::to_string(least) + " points, found " + Quoted(a.Peek()));
  }
  return points;
}

// with NAME [down Y0 Y1 | across X0 X1 | along P P | around P RX RY]
//      [dither ordered|noise|none] [grain G] [seed S] [only NAME...]
Stroke Compiler::ParseStroke(Args& a) {
  // Reads through to the end of the command, which is why the shape commands don't call End
  // themselves. It must be the last thing parsed.
  a.Expect("with");
  Stroke s;
  const Token& name = a.Next("colour or ramp");
  s.paint.ramp = RampRef(name);
  bool laid = false;
  constexpr double kFar = 10000;
  if (a.Accept("down")) {
    const double y0 = a.Number("first row", -kFar, kFar), y1 = a.Number("last row", -kFar, kFar);
    s.paint.kind = Paint::Kind::Linear;
    // Half a pixel is added so that the ramp ends lie on pixel centres: with `down 10 20` the
    // first entry belongs at the centre of row 10 and the last at that of row 20. Both x are 0, so
    // the ramp runs straight down. The two rows may be given in either order, which turns the ramp
    // over.
    s.paint.from = {0, y0 + 0.5};
    s.paint.to = {0, y1 + 0.5};
    laid = true;
  } else if (a.Accept("across")) {
    const double x0 = a.Number("first column", -kFar, kFar), x1 = a.Number("last column", -kFar, kFar);
    s.paint.kind = Paint::Kind::Linear;
    s.paint.from = {x0 + 0.5, 0};
    s.paint.to = {x1 + 0.5, 0};
    laid = true;
  } else if (a.Accept("along")) {
    const Point p0 = a.PointArg("start point"), p1 = a.PointArg("end point");
    s.paint.kind = Paint::Kind::Linear;
    s.paint.from = {p0.x + 0.5, p0.y + 0.5};
    s.paint.to = {p1.x + 0.5, p1.y + 0.5};
    laid = true;
  } else if (a.Accept("around")) {
    const Point c = a.PointArg("centre");
    const double rx = a.Number("x radius", 0.5, kFar), ry = a.Number("y radius", 0.5, kFar);
    s.paint.kind = Paint::Kind::Radial;
    s.paint.from = {c.x + 0.5, c.y + 0.5};
    // Radii are lengths and not places, so only the centre gets the half pixel.
    s.paint.to = {rx, ry};
    laid = true;
  }
  // A layout and a ramp go together: several entries without a direction are refused, and so is a
  // direction with a single entry, even one from a name defined with `ramp`.
  if (!laid && s.paint.ramp.size() > 1) {
    Args::Fail(name, "'" + name.text + "' is a ramp; lay it out with down, across, along or around");
  }
  if (laid && s.paint.ramp.size() == 1) Args::Fail(name, "'" + name.text + "' is a single colour, not a ramp");
  if (!laid && s.paint.ramp[0] == kClear) Args::Fail(name, "painting with 'clear' leaves everything as it is");
  while (!a.AtEnd()) {
    if (a.Accept("dither")) {
      const Token& d = a.Word("dither kind");
      if (d.text == "ordered") s.paint.dither = Dither::Ordered;
      else if (d.text == "noise") s.paint.dither = Dither::Noise;
      else if (d.text == "none") s.paint.dither = Dither::None;
      else Args::Fail(d, "dither is ordered, noise or none, not " + Quoted(d));
    } else if (a.Accept("grain")) {
      s.paint.grain = a.Number("grain", 0, 256);
    } else if (a.Accept("seed")) {
      s.paint.seed = static_cast<std::uint32_t>(a.Integer("seed", 0, 1 << 30));
    } else if (a.Accept("only")) {
      // One flag for each value a pixel byte can have. Being non-empty is what tells Draw and
      // DrawShape to filter at all.
      s.only.assign(256, false);
      if (a.AtEnd()) a.FailAtEnd("missing colours after 'only'");
      // Takes every token left as a colour, so `only` has to be the last option of a stroke.
      while (!a.AtEnd()) {
        const Token& t = a.Next("colour");
        if (t.text == "clear") Args::Fail(t, "'clear' is no colour to paint over");
        for (Entry e : RampRef(t)) s.only[e] = true;
      }
    } else {
      Args::Fail(a.Peek(), "unexpected " + Quoted(a.Peek()));
    }
  }
  if (!laid && (s.paint.grain > 0)) Args::Fail(name, "grain needs a ramp");
  return s;
}

// rough R [seed S] | to ROW | width W | edge NAME DX,DY (any number of edges)
ShapeOptions Compiler::ParseShapeOptions(Args& a, std::initializer_list<std::string_view> allowed) {
  // Known to some shape, though perhaps not to this one. Checking here first and against `allowed`
  // after gives two different faults: a stray word is answered with "expected 'with'", while
  // `rough` on a rect is named as not an option of rect.
  static const std::set<std::string, std::less<>> kOptions = {"edge", "rough", "to", "width"};
  ShapeOptions o;
  while (!a.AtEnd() && !a.PeekWord("with")) {
    const Token& t = a.Peek();
    if (t.kind != Token::Kind::Word || !kOptions.count(t.text)) {
      Args::Fail(t, "expected 'with', found " + Quoted(t));
    }
    if (std::find(allowed.begin(), allowed.end(), std::string_view(t.text)) == allowed.end()) {
      Args::Fail(t, Quoted(t) + " is not an option of " + a.head().text);
    }
    a.Next("option");
    if (t.text == "rough") {
      o.rough = a.Number("roughness", 0, 64);
      if (a.Accept("seed")) o.seed = static_cast<std::uint32_t>(a.Integer("seed", 0, 1 << 30));
    } else if (t.text == "to") {
      o.bottom = a.Integer("bottom row", 0, kPictureHeight - 1);
    } else if (t.text == "width") {
      o.width = a.Number("width", 0.5, 200);
    } else {
      Edge e;
      e.entries = RampRef(a.Next("edge colour"));
      const Token& offset = a.Peek();
      const Point d = a.PointArg("edge direction");
      e.dx = static_cast<int>(d.x);
      e.dy = static_cast<int>(d.y);
      // The comparison with the truncated step catches fractions: 1.5 became 1 and differs.
      if (e.dx != d.x || e.dy != d.y || (e.dx == 0 && e.dy == 0) || std::abs(e.dx) > 16 || std::abs(e.dy) > 16) {
        Args::Fail(offset, "an edge direction is a step of whole pixels, -16..16 and not 0,0");
      }
      o.edges.push_back(e);
    }
  }
  return o;
}

// The fill, then each edge: the shape's pixels that have the outside within
// DX,DY of them, the nearest taking the first entry.
void Compiler::DrawShape(const Mask& mask, const ShapeOptions& options, const Stroke& stroke) {
  // Which pixels `only` lets the edges touch is decided before the fill.
  Mask open = mask;
  if (!stroke.only.empty()) {
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        if (!stroke.only[pixels_[static_cast<std::size_t>(y) * kPictureWidth + x]]) open.Set(x, y, false);
      }
    }
  }
  // The fill goes down first so that the edges lie on top of it. Edges then follow in the order
  // written, and where two meet the later one wins.
  Draw(mask, stroke);
  for (const Edge& e : options.edges) {
    // The longer side sets the number of steps, so the walk below skips no pixel along it. An edge
    // of 0,0 was refused in parsing, so this is at least 1 and can be divided by.
    const int steps = std::max(std::abs(e.dx), std::abs(e.dy));
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        if (!open.Get(x, y)) continue;
        std::uint8_t& p = pixels_[static_cast<std::size_t>(y) * kPictureWidth + x];
        for (int k = 1; k <= steps; ++k) {
          // Walks in a straight line rounded to pixels. For an edge of 4,2 the steps are 1,1 then
          // 2,1 then 3,2 then 4,2.
          const int ox = x + static_cast<int>(std::lround(static_cast<double>(k) * e.dx / steps));
          const int oy = y + static_cast<int>(std::lround(static_cast<double>(k) * e.dy / steps));
          // The picture's border is not an edge: shapes run on beyond it.
          const bool beyond = ox < 0 || oy < 0 || ox >= kPictureWidth || oy >= kPictureHeight;
          if (beyond || mask.Get(ox, oy)) continue;
          // k is the distance in steps to the outside. When there are fewer entries than steps the
          // last one is held: two entries over three steps give first, second, second. A kClear
          // entry leaves the fill showing but still ends the search at this depth.
          const Entry v = e.entries[std::min<std::size_t>(k - 1, e.entries.size() - 1)];
          if (v != kClear) p = static_cast<std::uint8_t>(v);
          break;
        }
      }
    }
  }
}

// `only` is tested against what the pixel holds now, including anything earlier commands painted.
// Where the paint answers kClear the pixel keeps its value.
void Compiler::Draw(const Mask& mask, const Stroke& stroke) {
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!mask.Get(x, y)) continue;
      std::uint8_t& p = pixels_[static_cast<std::size_t>(y) * kPictureWidth + x];
      if (!stroke.only.empty() && !stroke.only[p]) continue;
      const Entry e = stroke.paint.At(x, y);
      if (e != kClear) p = static_cast<std::uint8_t>(e);
    }
  }
}

void Compiler::Command(Args& a) {
  const Token& head = a.head();
  const std::string& word = head.text;
  constexpr int W = kPictureWidth, H = kPictureHeight;

  if (head.kind != Token::Kind::Word) Args::Fail(head, "expected a command, found " + Quoted(head));

  if (word == "colour") {
    const Token& name = a.Word("colour name");
    DefineName(name);
    const int r = a.Integer("red", 0, 255), g = a.Integer("green", 0, 255), b = a.Integer("blue", 0, 255);
    a.End();
    // Two names with the same RGB share one entry, so `only` can't tell them apart.
    names_[name.text] = {AddColour(Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                       static_cast<std::uint8_t>(b)},
                                   name)};
  } else if (word == "ramp") {
    const Token& name = a.Word("ramp name");
    DefineName(name);
    std::vector<Entry> entries = RampSegment(a);
    while (a.Accept("+")) {
      const auto more = RampSegment(a);
      entries.insert(entries.end(), more.begin(), more.end());
    }
    a.End();
    // Each segment's own limit doesn't bound the sum, so the joined ramp is checked again.
    if (entries.size() > 256) Args::Fail(name, "a ramp holds at most 256 entries");
    names_[name.text] = entries;
  } else if (word == "background") {
    if (background_) Args::Fail(head, "the background is set twice");
    if (drawn_) Args::Fail(head, "the background must come before any drawing");
    const Token& name = a.Next("colour");
    background_ = ColourRef(name);
    a.End();
    std::fill(pixels_.begin(), pixels_.end(), *background_);
  } else if (word == "fill") {
    StartDrawing(head);
    // The options are read in a statement of their own, here and in the other shapes. ParseStroke
    // sits among the arguments of the call, whose order of evaluation is not fixed, so a second
    // reader of `a` there could take tokens out of turn.
    const ShapeOptions o = ParseShapeOptions(a, {});
    DrawShape(RectMask(W, H, 0, 0, W - 1, H - 1), o, ParseStroke(a));
  } else if (word == "rect") {
    StartDrawing(head);
    const Point p0 = a.PointArg("first corner"), p1 = a.PointArg("second corner");
    const ShapeOptions o = ParseShapeOptions(a, {"edge"});
    // Floor and not a plain cast, which rounds towards zero: -0.5 must land in column -1, off the
    // picture, and not in column 0.
    const Mask m = RectMask(W, H, static_cast<int>(std::floor(p0.x)), static_cast<int>(std::floor(p0.y)),
                            static_cast<int>(std::floor(p1.x)), static_cast<int>(std::floor(p1.y)));
    DrawShape(m, o, ParseStroke(a));
  } else if (word == "ellipse") {
    StartDrawing(head);
    const Point c = a.PointArg("centre");
    const double rx = a.Number("x radius", 0.5, 10000), ry = a.Number("y radius", 0.5, 10000);
    const ShapeOptions o = ParseShapeOptions(a, {"edge"});
    // The centre names a pixel, so it is moved to the middle of that pixel.
    DrawShape(EllipseMask(W, H, {c.x + 0.5, c.y + 0.5}, rx, ry), o, ParseStroke(a));
  } else if (word == "polygon") {
    StartDrawing(head);
    const std::vector<Point> corners = Points(a, 3, "a polygon");
    const ShapeOptions o = ParseShapeOptions(a, {"rough", "edge"});
    // Corners are used as written, without the half pixel that ellipses and lines get, so they lie
    // on the lines between pixels. Unroughened, 0,0 10,0 10,10 0,10 covers columns 0 to 9, while a
    // rect from 0,0 to 10,10 also covers column 10.
    DrawShape(PolygonMask(W, H, RoughOutline(corners, o.rough, o.seed)), o, ParseStroke(a));
  } else if (word == "ridge") {
    StartDrawing(head);
    std::vector<Token> pointTokens;
    const std::vector<Point> points = Points(a, 2, "a ridge", &pointTokens);
    for (std::size_t i = 1; i < points.size(); ++i) {
      // Each x must be greater than the one before, as RidgeLine expects its points from left to
      // right; a vertical step is refused too.
      if (points[i].x <= points[i - 1].x) Args::Fail(pointTokens[i], "ridge points must run from left to right");
    }
    const ShapeOptions o = ParseShapeOptions(a, {"rough", "to", "edge"});
    DrawShape(RidgeMask(W, H, RidgeLine(W, points, o.rough, o.seed), o.bottom), o, ParseStroke(a));
  } else if (word == "line") {
    StartDrawing(head);
    const std::vector<Point> raw = Points(a, 1, "a line");
    std::vector<Point> points;
    for (const Point& p : raw) points.push_back({p.x + 0.5, p.y + 0.5});
    const ShapeOptions o = ParseShapeOptions(a, {"width"});
    DrawShape(StrokeMask(W, H, points, o.width), o, ParseStroke(a));
  } else if (word == "stars") {
    StartDrawing(head);
    const int count = a.Integer("number of stars", 1, 10000);
    const Point p0 = a.PointArg("first corner"), p1 = a.PointArg("second corner");
    std::uint32_t seed = 0;
    bool fade = false;
    int crosses = 0;
    while (!a.AtEnd() && !a.PeekWord("with")) {
      if (a.Accept("seed")) seed = static_cast<std::uint32_t>(a.Integer("seed", 0, 1 << 30));
      else if (a.Accept("fade")) fade = true;
      else if (a.Accept("crosses")) crosses = a.Integer("number of crosses", 0, count);
      else Args::Fail(a.Peek(), "unexpected " + Quoted(a.Peek()));
    }
    a.Expect("with");
    std::vector<std::uint8_t> colours;
    while (!a.AtEnd()) colours.push_back(ColourRef(a.Next("colour")));
    if (colours.empty()) a.FailAtEnd("missing colours of the stars");
    const int x0 = static_cast<int>(std::min(p0.x, p1.x)), x1 = static_cast<int>(std::max(p0.x, p1.x));
    const int y0 = static_cast<int>(std::min(p0.y, p1.y)), y1 = static_cast<int>(std::max(p0.y, p1.y));
    const auto put = [&](int x, int y, std::uint8_t v) {
      if (x >= 0 && y >= 0 && x < W && y < H) pixels_[static_cast<std::size_t>(y) * W + x] = v;
    };
    for (int i = 0; i < count; ++i) {
      const auto n = static_cast<std::uint32_t>(i);
      // Column, row and colour use different last numbers in the hash so that they vary
      // independently. HashUnit stays below 1, so from 10 to 19 a value of 0.95 gives 10 + 9 = 19
      // and both ends can occur. A star's position depends on the seed and its own number, so
      // raising the count leaves earlier stars in place.
      const int x = x0 + static_cast<int>(HashUnit(seed, n, 1) * (x1 - x0 + 1));
      double v = HashUnit(seed, n, 2);
      // Squaring crowds the stars towards the top: 0.5 becomes 0.25, so about half of them fall in
      // the upper quarter.
      if (fade) v *= v;
      const int y = y0 + static_cast<int>(v * (y1 - y0 + 1));
      if (i < crosses) {
        // A bright star: the last colour in the middle, the one before it around.
        const std::uint8_t arm = colours[colours.size() >= 2 ? colours.size() - 2 : 0];
        put(x - 1, y, arm);
        put(x + 1, y, arm);
        put(x, y - 1, arm);
        put(x, y + 1, arm);
        put(x, y, colours.back());
      } else {
        put(x, y, colours[static_cast<std::size_t>(HashUnit(seed, n, 3) * static_cast<double>(colours.size()))]);
      }
    }
  } else if (word == "font") {
    const Token& name = a.Word("font name");
    DefineName(name);
    Font f;
    f.height = a.Integer("height", 1, 200);
    if (a.Accept("gap")) f.gap = a.Integer("gap", -50, 50);
    a.End();
    fonts_[name.text] = f;
  } else if (word == "text") {
    StartDrawing(head);
    const Token& fontName = a.Word("font");
    const auto font = fonts_.find(fontName.text);
    if (font == fonts_.end()) Args::Fail(fontName, "unknown font " + Quoted(fontName));
    const Point at = a.PointArg("position");
    const Token& text = a.Next("text");
    if (text.kind != Token::Kind::String) Args::Fail(text, "the text must be in double quotes");
    if (text.text.empty()) Args::Fail(text, "empty text");
    bool centre = false;
    std::optional<std::uint8_t> outline, shadow, light, dark;
    int outlineWidth = 1;
    Point shadowShift;
    while (!a.AtEnd() && !a.PeekWord("with")) {
      if (a.Accept("centre")) {
        centre = true;
      } else if (a.Accept("outline")) {
        outline = ColourRef(a.Next("outline colour"));
        if (a.PeekIs(Token::Kind::Number)) outlineWidth = a.Integer("outline width", 1, 8);
      } else if (a.Accept("shadow")) {
        shadow = ColourRef(a.Next("shadow colour"));
        shadowShift = a.PointArg("shadow offset");
      } else if (a.Accept("light")) {
        light = ColourRef(a.Next("light colour"));
      } else if (a.Accept("dark")) {
        dark = ColourRef(a.Next("dark colour"));
      } else {
        Args::Fail(a.Peek(), "unexpected " + Quoted(a.Peek()));
      }
    }
    const Stroke s = ParseStroke(a);

    const Font& f = font->second;
    int width = 0;
    for (std::size_t i = 0; i < text.text.size(); ++i) {
      const auto g = f.glyphs.find(text.text[i]);
      if (g == f.glyphs.end()) {
        // Points at the character itself: the 1 steps over the opening quote, so for a text at
        // column 20 the third character is at column 23.
        throw SourceError(text.line, text.column + 1 + static_cast<int>(i),
                          "font '" + fontName.text + "' has no glyph '" + std::string(1, text.text[i]) + "'");
      }
      // The gap counts only between glyphs: widths 5 and 6 with a gap of 1 make 12.
      width += g->second.width + (i > 0 ? f.gap : 0);
    }
    // With `centre` the given x is the middle of the text: a width of 12 at 160 starts at 154.
    int x = static_cast<int>(std::floor(at.x)) - (centre ? width / 2 : 0);
    const int y = static_cast<int>(std::floor(at.y));
    Mask body(W, H);
    for (char c : text.text) {
      // The measuring loop above has already refused characters without a glyph, so at() finds
      // each one. Ink that falls off the picture is dropped by Mask::Set.
      const Glyph& g = f.glyphs.at(c);
      for (int row = 0; row < f.height; ++row) {
        for (int col = 0; col < g.width; ++col) {
          if (g.rows[row][col] == '#') body.Set(x + col, y + row);
        }
      }
      x += g.width + f.gap;
    }
    // The shadow is cast from this mask, so an outlined text throws the shadow of its outline too.
    const Mask rim = outline ? Grow(body, outlineWidth) : body;
    const auto flat = [&](std::uint8_t entry) {
      Stroke flatStroke;
      flatStroke.paint.ramp = {entry};
      flatStroke.only = s.only;
      return flatStroke;
    };
    // From back to front: shadow, outline, body, then the dark and light pixels. Changing the
    // order would let a lower layer cover a higher one.
    if (shadow) {
      Draw(Shift(rim, static_cast<int>(std::floor(shadowShift.x)), static_cast<int>(std::floor(shadowShift.y))),
           flat(*shadow));
    }
    if (outline) Draw(rim, flat(*outline));
    Draw(body, s);
    Mask lit(W, H), shaded(W, H);
    for (int py = 0; py < H; ++py) {
      for (int px = 0; px < W; ++px) {
        if (!body.Get(px, py)) continue;
        // A body pixel open to the left or above is lit; one open only to the right or below is
        // shaded. Lit is tested first, so a stroke one pixel thick is lit throughout. Get answers
        // false beyond the picture, so here the border does count as outside, unlike in DrawShape.
        if (!body.Get(px - 1, py) || !body.Get(px, py - 1)) lit.Set(px, py);
        else if (!body.Get(px + 1, py) || !body.Get(px, py + 1)) shaded.Set(px, py);
      }
    }
    if (dark) Draw(shaded, flat(*dark));
    if (light) Draw(lit, flat(*light));
  } else {
    Args::Fail(head, "unknown command " + Quoted(head));
  }
}

// glyph FONT CHAR WIDTH, then the font's height in rows of WIDTH characters:
// '#' ink, '.' none.
void Compiler::GlyphCommand(Args& a, const std::vector<std::string_view>& lines, std::size_t& next) {
  const Token& head = a.head();
  const Token& fontName = a.Word("font");
  const auto font = fonts_.find(fontName.text);
  if (font == fonts_.end()) Args::Fail(fontName, "unknown font " + Quoted(fontName));
  const Token& which = a.Next("character");
  char c = 0;
  // A blank separates tokens and so can't be written as itself. Other characters are taken from
  // the token's text whatever its kind, which lets the digit 7 through although it was read as a
  // number.
  if (which.kind == Token::Kind::Word && which.text == "space") c = ' ';
  else if (which.text.size() == 1 && which.kind != Token::Kind::String) c = which.text[0];
  else Args::Fail(which, "a glyph is one character or 'space', not " + Quoted(which));
  if (font->second.glyphs.count(c)) Args::Fail(which, "glyph " + Quoted(which) + " is already drawn");
  Glyph g;
  g.width = a.Integer("glyph width", 1, 320);
  a.End();
  const int height = font->second.height;
  for (int row = 0; row < height; ++row) {
    if (next >= lines.size()) {
      Args::Fail(head, "glyph '" + which.text + "' has " + std::to_string(row) + " of its " +
                           std::to_string(height) + " rows before the file ends");
    }
    const std::string_view r = lines[next++];
    // `next` has already moved on, so the index from 0 has become the line number from 1. Rows are
    // taken raw and not tokenised: a comment or a trailing blank in one is a fault.
    const int lineNumber = static_cast<int>(next);
    for (std::size_t i = 0; i < r.size() && i < static_cast<std::size_t>(g.width); ++i) {
      if (r[i] != '#' && r[i] != '.') {
        throw SourceError(lineNumber, static_cast<int>(i) + 1,
                          "glyph rows hold only '#' and '.', not '" + std::string(1, r[i]) + "'");
      }
    }
    if (static_cast<int>(r.size()) != g.width) {
      // Points at the first character too many or the first one missing: for width 5, a row of 7
      // gives column 6 and a row of 3 gives column 4.
      throw SourceError(lineNumber, static_cast<int>(std::min<std::size_t>(r.size(), g.width)) + 1,
                        "glyph row is " + std::to_string(r.size()) + " wide, not " + std::to_string(g.width));
    }
    g.rows.emplace_back(r);
  }
  font->second.glyphs[c] = std::move(g);
}

// legend, then lines "C NAME" (C one character, NAME a colour or clear) up
// to a line "end". A legend adds to the one before and may redefine.
void Compiler::LegendBlock(Args& a, const std::vector<std::string_view>& lines, std::size_t& next) {
  a.End();
  for (;;) {
    if (next >= lines.size()) Args::Fail(a.head(), "legend without 'end'");
    const std::string_view line = lines[next++];
    const int lineNumber = static_cast<int>(next);
    std::vector<Token> tokens = Tokenise(line, lineNumber);
    // Unlike glyph and sprite rows, legend lines are tokenised, so blank lines and comments may
    // stand between them.
    if (tokens.empty()) continue;
    if (tokens.size() == 1 && tokens[0].text == "end" && tokens[0].column == 1) return;
    const Token& key = tokens[0];
    if (key.column != 1 || key.text.size() != 1 || key.kind == Token::Kind::String) {
      Args::Fail(key, "a legend line is one character at the start, then a colour");
    }
    if (tokens.size() < 2) throw SourceError(lineNumber, key.column + 1, "missing colour of '" + key.text + "'");
    if (tokens.size() > 2) Args::Fail(tokens[2], "unexpected " + Quoted(tokens[2]));
    const Token& name = tokens[1];
    if (name.kind == Token::Kind::Word && name.text == "clear") {
      // Stored as an empty value and not left out, so that SpriteCommand can tell a character
      // meaning clear from an unknown one.
      legend_[key.text[0]] = std::nullopt;
    } else {
      legend_[key.text[0]] = ColourRef(name);
    }
  }
}

// sprite X,Y WxH, then H rows of W legend characters drawn with their top
// left corner at X,Y.
void Compiler::SpriteCommand(Args& a, const std::vector<std::string_view>& lines, std::size_t& next) {
  StartDrawing(a.head());
  const Point at = a.PointArg("position");
  const Token& size = a.Word("size");
  int w = 0, h = 0;
  char x = 0, tail = 0;
  // Exactly three conversions must succeed. "12x8" fills w, x and h and finds nothing for `tail`;
  // "12x8q" fills all four and "12" only one, so both are refused.
  if (std::sscanf(size.text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || x != 'x' || w < 1 || h < 1 ||
      w > kPictureWidth || h > kPictureHeight) {
    Args::Fail(size, "a sprite size is WxH, like 12x8, not " + Quoted(size));
  }
  a.End();
  const int left = static_cast<int>(std::floor(at.x)), top = static_cast<int>(std::floor(at.y));
  for (int row = 0; row < h; ++row) {
    if (next >= lines.size()) {
      Args::Fail(a.head(), "sprite has " + std::to_string(row) + " of its " + std::to_string(h) +
                               " rows before the file ends");
    }
    const std::string_view r = lines[next++];
    const int lineNumber = static_cast<int>(next);
    for (std::size_t i = 0; i < r.size() && i < static_cast<std::size_t>(w); ++i) {
      const auto found = legend_.find(r[i]);
      if (found == legend_.end()) {
        throw SourceError(lineNumber, static_cast<int>(i) + 1,
                          "unknown legend character '" + std::string(1, r[i]) + "'");
      }
      const int px = left + static_cast<int>(i), py = top + row;
      // Sprites may hang over the border; the part outside is skipped, though its characters must
      // still be in the legend.
      if (found->second && px >= 0 && py >= 0 && px < kPictureWidth && py < kPictureHeight) {
        pixels_[static_cast<std::size_t>(py) * kPictureWidth + px] = *found->second;
      }
    }
    if (static_cast<int>(r.size()) != w) {
      throw SourceError(lineNumber, static_cast<int>(std::min<std::size_t>(r.size(), w)) + 1,
                        "sprite row is " + std::to_string(r.size()) + " wide, not " + std::to_string(w));
    }
  }
}

IndexedPicture Compiler::Run(std::string_view source) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= source.size();) {
    std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A line end at the very end of the source opens no further line: "a\nb\n" gives two. Blank
    // lines elsewhere are kept, so that an index plus one is still the line number.
    if (end == source.size() && line.empty()) break;
    lines.push_back(line);
    start = end + 1;
  }

  // The command being gathered. It can't run until the next unindented command or the end of the
  // source shows that no continuation follows.
  std::vector<Token> pending;
  const auto flush = [&] {
    if (pending.empty()) return;
    Args a(std::move(pending));
    // A moved-from vector has no promised content, so it is emptied explicitly before the next
    // command is gathered.
    pending.clear();
    Command(a);
  };
  for (std::size_t i = 0; i < lines.size();) {
    const std::string_view line = lines[i];
    const int lineNumber = static_cast<int>(i) + 1;
    ++i;
    std::vector<Token> tokens = Tokenise(line, lineNumber);
    // Blank and comment lines are passed over before the indentation is looked at, so they don't
    // end a command and may stand between its lines.
    if (tokens.empty()) continue;
    const bool continues = line[0] == ' ' || line[0] == '\t';
    if (continues) {
      if (pending.empty()) Args::Fail(tokens[0], "an indented line continues a command, but none is open");
      pending.insert(pending.end(), tokens.begin(), tokens.end());
      continue;
    }
    // The waiting command runs before the new one is handled. Otherwise a sprite would be drawn
    // ahead of the shape above it, and a glyph might not find its font.
    flush();
    // These three are followed by lines of their own.
    if (tokens[0].kind == Token::Kind::Word &&
        (tokens[0].text == "glyph" || tokens[0].text == "legend" || tokens[0].text == "sprite")) {
      // These run at once and leave `pending` empty, so their first line can't be continued by an
      // indented one. `i` is passed by reference and comes back past their rows.
      Args a(std::move(tokens));
      if (a.head().text == "glyph") GlyphCommand(a, lines, i);
      else if (a.head().text == "legend") LegendBlock(a, lines, i);
      else SpriteCommand(a, lines, i);
      continue;
    }
    pending = std::move(tokens);
  }
  flush();

  // Also catches an empty source or one with definitions only, which never reached StartDrawing.
  // The fault is placed on the line after the last.
  if (!background_) throw SourceError(static_cast<int>(lines.size()) + 1, 1, "no background colour set");
  IndexedPicture picture;
  picture.width = kPictureWidth;
  picture.height = kPictureHeight;
  picture.pixels = pixels_;
  picture.palette = palette_;
  picture.background = *background_;
  return picture;
}

}  // namespace

IndexedPicture CompileTitle(std::string_view source) { return Compiler().Run(source); }

}  // namespace title
