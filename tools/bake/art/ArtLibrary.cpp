/*
 * Turns art sources, which are SVG with variables, loops, conditions and reusable shapes, into
 * sprites whose `svg` is plain. The constructor loads lib/ once, and Expand then gives each file
 * an Expander of its own. Its Walk carries out the control elements and hands the other nodes to a
 * visitor: Declare at the top of the file, Draw inside a sprite. Draw appends to one output string
 * and comes back to Walk for nested content, while a Context carries the current scope and shape
 * call along.
 */
#include "bake/art/ArtLibrary.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <span>

#include "bake/art/Source.h"
#include "bake/art/Value.h"

namespace cellworks::bake {
namespace {

using pugi::xml_attribute;
using pugi::xml_node;

constexpr int kDeepestNesting = 200;

// An error that already says where it happened.
struct LocatedError : std::runtime_error {
  using runtime_error::runtime_error;
};

// Rows end at ";" and words at spaces, except between single quotes.
std::vector<std::vector<std::string>> SplitRows(std::string_view text) {
  // One row stands open from the start, and the empty ones go at the end: "a b; 'c d';" gives {a,
  // b} and {c d}. A quoted '' still counts as a word, so its row stays.
  std::vector<std::vector<std::string>> rows(1);
  while (!text.empty()) {
    size_t length = 1;
    if (text[0] == ';') {
      rows.emplace_back();
    } else if (text[0] == '\'') {
      const size_t close = text.find('\'', 1);
      if (close == text.npos) throw std::runtime_error("a quote is not closed");
      rows.back().emplace_back(text.substr(1, close - 1));
      length = close + 1;
    } else if (text[0] != ' ') {
      length = std::min(text.find_first_of(" ;"), text.size());
      rows.back().emplace_back(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  std::erase_if(rows, [](const auto& row) { return row.empty(); });
  return rows;
}

std::vector<double> Numbers(std::string_view text) {
  std::vector<double> numbers;
  for (const auto& row : SplitRows(text)) {
    for (const std::string& word : row) numbers.push_back(ToNumber(word));
  }
  return numbers;
}

// The rows of a loop over one name: "1..8" or a list of words.
std::vector<std::vector<std::string>> LoopValues(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  if (const size_t dots = text.find(".."); dots != text.npos) {
    const double first = ToNumber(text.substr(0, dots));
    const double last = ToNumber(text.substr(dots + 2));
    // "0.5..3" gives 0.5, 1.5 and 2.5; a last value below the first gives no rows.
    for (int i = 0; first + i <= last; ++i) rows.push_back({FromNumber(first + i)});
    return rows;
  }
  for (const auto& row : SplitRows(text)) {
    for (const std::string& word : row) rows.push_back({word});
  }
  return rows;
}

std::string Escape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&' || c == '<' || c == '"') {
      escaped += fmt::format("&#{};", static_cast<int>(c));
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void Let(xml_node node, Scope& scope) {
  // Values are set one by one, so a later attribute can use an earlier one: a="2" b="{a*3}" makes
  // b 6.
  for (xml_attribute value : node.attributes()) scope.Set(value.name(), Interpolate(value.value(), scope));
}

// Expands one file.
class Expander {
 public:
  Expander(const Source& file, std::span<const std::unique_ptr<Source>> library, const Scope& libraryValues)
      : file_(file), library_(library), libraryValues_(libraryValues), fileValues_(&libraryValues) {}

  std::vector<Sprite> Run() {
    Walk(file_.root(), {&file_, &fileValues_}, &Expander::Declare);
    return std::move(sprites_);
  }

 private:
  // Where the elements being expanded stand, and for those of a shape, the element that called it.
  struct Context {
    const Source* source;
    Scope* scope;
    xml_node call;
    // Points to a Context on the stack of a call still in progress, so it must not be kept after
    // the walk.
    const Context* caller = nullptr;

    Context With(Scope& inner) const { return {source, &inner, call, caller}; }
    std::string Read(xml_node node, const char* name, const char* fallback = "") const {
      // The fallback is interpolated as well, so an attribute that Describe inherits from the root
      // may use the sprite's loop variables.
      return Interpolate(node.attribute(name).as_string(fallback), *scope);
    }
  };
  using Visit = void (Expander::*)(xml_node, const Context&);

  // Carries out the control elements among the children, and hands the others to `visit`.
  void Walk(xml_node parent, const Context& context, Visit visit) {
    if (++depth_ > kDeepestNesting) throw std::runtime_error("a shape draws itself without end");
    // True at first, so an `else` with no `if` before it is skipped. An `else` may carry a test of
    // its own, and then the next `else` depends on that result too.
    bool branchTaken = true;
    for (xml_node node : parent.children()) {
      try {
        const std::string_view tag = node.name();
        if (tag == "let") {
          Let(node, *context.scope);
        } else if (tag == "for") {
          Loop(node, context, visit);
        } else if (tag == "if" || tag == "else") {
          if (tag == "else" && branchTaken) continue;
          branchTaken = Holds(node, context);
          // The branch shares the scope around it, so a `let` inside stays visible to the nodes
          // that follow.
          if (branchTaken) Walk(node, context, visit);
        } else {
          (this->*visit)(node, context);
        }
      } catch (const LocatedError&) {
        throw;
      } catch (const std::runtime_error& error) {
        const std::string user = sprite_.empty() ? "" : fmt::format(" (drawing {})", sprite_);
        throw LocatedError(fmt::format("{}: {}{}", context.source->Locate(node), error.what(), user));
      }
    }
    --depth_;
  }

  static bool Holds(xml_node branch, const Context& context) {
    // The test is interpolated and then evaluated, so it works with or without braces: for i = 2,
    // "{i} < 3" first becomes "2 < 3".
    return IsTrue(Evaluate(context.Read(branch, "test", "1"), *context.scope));
  }

  void Loop(xml_node node, const Context& context, Visit visit) {
    // Two forms: i="1..3" runs over one name, taken from the first attribute, while vars="x y"
    // in="1 2; 3 4" sets x and y to 1 and 2, then to 3 and 4.
    const bool isTable = !node.attribute("vars").empty();
    const xml_attribute first = node.first_attribute();
    const auto names = SplitRows(isTable ? node.attribute("vars").value() : first.name());
    if (names.empty()) throw std::runtime_error("the loop names nothing");
    const auto rows =
        isTable ? SplitRows(context.Read(node, "in")) : LoopValues(context.Read(node, first.name()));
    for (size_t index = 0; index < rows.size(); ++index) {
      if (rows[index].size() != names[0].size()) {
        throw std::runtime_error(fmt::format("row {} needs {} values", index + 1, names[0].size()));
      }
      // A new scope for each row keeps a `let` in the body from reaching the next one. `index` is
      // set first, so a loop variable of that name hides it.
      Scope scope(context.scope);
      scope.Set("index", std::to_string(index));
      for (size_t i = 0; i < names[0].size(); ++i) scope.Set(names[0][i], rows[index][i]);
      Walk(node, context.With(scope), visit);
    }
  }

  void Declare(xml_node node, const Context& context) {
    const std::string_view tag = node.name();
    if (tag == "sprite") {
      // frames="4" gives name_0 to name_3 with t at 0, 0.25, 0.5 and 0.75, so t stays below 1. A
      // single frame keeps its suffix if the attribute is there.
      const bool isFlipBook = !node.attribute("frames").empty();
      const int frames = static_cast<int>(ToNumber(context.Read(node, "frames", "1")));
      for (int frame = 0; frame < frames; ++frame) {
        Sprite sprite = Describe(node, context);
        if (isFlipBook) sprite.name += fmt::format("_{}", frame);
        // Must be set before Document, whose NewScope calls copy them; the sprite's own attributes
        // are read in the outer scope, without them.
        frameValues_ = {{"w", sprite.width}, {"h", sprite.height}, {"f", frame}, {"t", 1.0 * frame / frames}};
        sprite.svg = Document(node, context, sprite);
        sprites_.push_back(std::move(sprite));
      }
    } else if (tag != "shape" && tag != "defs") {
      throw std::runtime_error(fmt::format("<{}> must stand in a sprite or a shape", tag));
    }
  }

  Sprite Describe(xml_node node, const Context& context) const {
    const auto inherited = [&](const char* name, const char* fallback) {
      return context.Read(node, name, file_.root().attribute(name).as_string(fallback));
    };
    const std::vector<double> size = Numbers(context.Read(node, "size"));
    const std::vector<double> slice = Numbers(context.Read(node, "slice", "0"));
    Sprite sprite{.name = context.Read(node, "name"),
                  .atlas = inherited("atlas", "Common"),
                  .page = inherited("page", file_.file().stem().c_str()),
                  .source = file_.Locate(node),
                  .scale = ToNumber(inherited("scale", "1.5"))};
    if (sprite.name.empty()) throw std::runtime_error("the sprite has no name");
    if (size.size() != 2 || std::min({size[0], size[1], sprite.scale}) <= 0) {
      throw std::runtime_error("the sprite needs a width, a height and a scale above 0");
    }
    if (slice.empty() || 4 % slice.size() != 0) throw std::runtime_error("a slice has 1, 2 or 4 borders");
    sprite.width = size[0];
    sprite.height = size[1];
    // Repeats a short list: "4 8" becomes 4 8 4 8, in the index's order of left, top, right,
    // bottom.
    for (size_t side = 0; side < 4; ++side) sprite.slice[side] = slice[side % slice.size()];
    // Having a slice at all, even "0", turns trimming off.
    sprite.trim = !node.attribute("slice") && context.Read(node, "trim") != "false";
    return sprite;
  }

  static std::vector<double> Origin(const std::string& text, const Sprite& sprite) {
    if (text == "center") return {sprite.width / 2, sprite.height / 2};
    if (text == "bottom") return {sprite.width / 2, sprite.height};
    if (text == "corner") return {0, 0};
    std::vector<double> origin = Numbers(text);
    if (origin.size() != 2) throw std::runtime_error("the origin needs an x and a y");
    return origin;
  }

  std::string Document(xml_node node, const Context& context, const Sprite& sprite) {
    // The origin is the point of the picture where the drawing's 0,0 falls: "center" in a 100 by
    // 60 sprite gives the viewBox -50 -30 100 60.
    const std::vector<double> origin = Origin(context.Read(node, "origin", "center"), sprite);
    out_ = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" )"
                       R"(preserveAspectRatio="none" fill="none" stroke="#3b2a45" stroke-width="4" )"
                       R"(stroke-linejoin="round" stroke-linecap="round">)",
                       -origin[0], -origin[1], sprite.width, sprite.height);
    sprite_ = sprite.name;
    // Counting anew for each picture keeps its text independent of the sprites before it, so the
    // baker's fingerprints do not change with them.
    nextUid_ = 0;
    Scope fileScope = NewScope(fileValues_);
    for (xml_node defs : file_.root().children("defs")) Draw(defs, {&file_, &fileScope});
    Scope scope = NewScope(*context.scope);
    Walk(node, context.With(scope), &Expander::Draw);
    sprite_.clear();
    return out_ + "</svg>";
  }

  Scope NewScope(const Scope& outer) {
    Scope scope(&outer);
    for (const auto& [name, value] : frameValues_) scope.Set(name, FromNumber(value));
    // A fresh uid per scope lets a shape that is drawn twice build ids that do not clash.
    scope.Set("uid", fmt::format("u{}", nextUid_++));
    return scope;
  }

  void Draw(xml_node node, const Context& context) {
    const std::string tag = node.name();
    if (node.type() != pugi::node_element) {
      out_ += Escape(Interpolate(node.value(), *context.scope));
    } else if (tag == "children") {
      // The content of a call is drawn in the caller's context, so names in it mean what they mean
      // there, and a nested `children` reaches the next call outward. Outside a shape nothing is
      // drawn.
      if (context.caller) WalkInside(context.call, *context.caller);
    } else if (tag == "draw") {
      DrawShape(context.Read(node, "shape"), node, context);
    } else if (std::isupper(static_cast<unsigned char>(tag[0]))) {
      DrawShape(tag, node, context);
    } else {
      out_ += "<" + tag;
      for (xml_attribute attribute : node.attributes()) WriteAttribute(attribute, context);
      out_ += ">";
      WalkInside(node, context);
      out_ += "</" + tag + ">";
    }
  }

  void WalkInside(xml_node node, const Context& context) {
    // Ends a `let` with its element.
    Scope scope(context.scope);
    Walk(node, context.With(scope), &Expander::Draw);
  }

  void WriteAttribute(xml_attribute attribute, const Context& context) {
    out_ +=
        fmt::format(R"( {}="{}")", attribute.name(), Escape(Interpolate(attribute.value(), *context.scope)));
  }

  void DrawShape(const std::string& id, xml_node call, const Context& context) {
    const Source& source = SourceOfShape(id);
    const xml_node shape = source.FindShape(id);
    // A shape sees the values of its own file or of the library, never the variables of its
    // caller; those come in through parameters.
    Scope scope = NewScope(&source == &file_ ? fileValues_ : libraryValues_);
    for (xml_attribute parameter : shape.attributes()) {
      const xml_attribute given = call.attribute(parameter.name());
      if (std::string_view(parameter.name()) == "id") continue;
      // A given value is read in the caller's scope, a default in the shape's own, where earlier
      // parameters are known: with r="4" d="{r*2}" and a call that gives r="5", d is 10.
      scope.Set(parameter.name(),
                given ? Interpolate(given.value(), *context.scope) : Interpolate(parameter.value(), scope));
    }

    // A parameter wins over a placing attribute of the same name.
    const auto placing = [&](const char* name, const char* fallback) {
      return shape.attribute(name) ? fallback : context.Read(call, name, fallback);
    };
    // SVG applies these from right to left: flip, scale, rotate, move, then `transform`. Scale and
    // rotation thus leave x and y alone.
    out_ += fmt::format(R"x(<g transform="{} translate({} {}) rotate({}) scale({}) scale({} 1)")x",
                        placing("transform", ""), placing("x", "0"), placing("y", "0"),
                        placing("rotate", "0"), placing("scale", "1"), IsTrue(placing("flip", "0")) ? -1 : 1);
    static const std::set<std::string_view> kPlacing{"transform", "x",    "y",    "rotate",
                                                     "scale",     "flip", "shape"};
    for (xml_attribute attribute : call.attributes()) {
      if (!shape.attribute(attribute.name()) && !kPlacing.contains(attribute.name())) {
        WriteAttribute(attribute, context);
      }
    }
    out_ += ">";
    Walk(shape, {&source, &scope, call, &context}, &Expander::Draw);
    out_ += "</g>";
  }

  const Source& SourceOfShape(const std::string& id) const {
    // The file being expanded comes first, so its shape replaces a library shape of the same id,
    // even for calls inside library shapes.
    if (file_.FindShape(id)) return file_;
    for (const auto& source : library_) {
      if (source->FindShape(id)) return *source;
    }
    throw std::runtime_error(fmt::format("unknown shape '{}'", id));
  }

  const Source& file_;
  std::span<const std::unique_ptr<Source>> library_;
  const Scope& libraryValues_;
  Scope fileValues_;
  std::vector<Sprite> sprites_;
  int depth_ = 0;

  // Of the picture being written.
  std::string sprite_;
  std::vector<std::pair<const char*, double>> frameValues_;
  std::string out_;
  int nextUid_ = 0;
};

}  // namespace

ArtLibrary::ArtLibrary(const fs::path& artFolder) {
  std::vector<fs::path> files = ListFiles(artFolder / "lib", ".svg");
  // The other files' values may be made of the palette's.
  std::stable_partition(files.begin(), files.end(),
                        [](const fs::path& file) { return file.stem() == "palette"; });
  for (const fs::path& file : files) {
    auto source = std::make_unique<Source>(file);
    for (xml_node shape : source->root().children("shape")) {
      for (const auto& other : sources_) {
        if (const xml_node twin = other->FindShape(shape.attribute("id").value())) {
          throw LocatedError(
              fmt::format("{}: also defined at {}", source->Locate(shape), other->Locate(twin)));
        }
      }
    }
    // Goes into the shared scope file by file, so a file can use the values of those before it.
    for (xml_node let : source->root().children("let")) Let(let, values_);
    sources_.push_back(std::move(source));
  }
}

// Stands here because destroying the unique_ptrs needs the whole Source, which the header only
// declares.
ArtLibrary::~ArtLibrary() = default;

std::vector<Sprite> ArtLibrary::Expand(const fs::path& file) const {
  // The changing state lives in these locals while the library is only read, which lets threads
  // share one ArtLibrary.
  const Source source(file);
  return Expander(source, sources_, values_).Run();
}

}  // namespace cellworks::bake
