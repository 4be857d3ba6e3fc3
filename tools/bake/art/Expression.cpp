/*
 * Computes the expressions in an art source directly from their text, without building a tree.
 * Interpolate cuts out the parts in braces and passes them to Evaluate, whose Evaluator consumes
 * `rest_` from the front while its methods call one another from the loosest operator to the
 * tightest. Values travel between them as texts and become numbers or truths where an operator
 * needs them. Names are looked up through a chain of Scopes.
 */
#include "bake/art/Expression.h"

#include <fmt/core.h>

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "bake/art/Value.h"

namespace cellworks::bake {
namespace {

bool IsWordCharacter(char c) {
  // "." and "#" belong to words so that 1.5 and #3b2a45 are read whole.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '#';
}

std::string FromTruth(bool truth) {
  return truth ? "1" : "0";
}

// Recursive descent that computes as it reads; one method for each level of precedence.
class Evaluator {
 public:
  Evaluator(std::string_view text, const Scope& scope) : rest_(text), scope_(scope) {}

  std::string Whole() {
    std::string value = Choice();
    SkipSpace();
    if (!rest_.empty()) throw std::runtime_error(fmt::format("unexpected '{}'", rest_));
    return value;
  }

 private:
  std::string Choice() {
    std::string condition = Either();
    if (!Take("?")) return condition;
    // Both sides are computed whatever the condition says, so an unknown name in the unused one
    // throws too.
    std::string yes = Choice();
    Expect(":");
    std::string no = Choice();
    return IsTrue(condition) ? yes : no;
  }

  std::string Either() {
    // The new operand is computed first, since || would otherwise skip it and leave its text
    // unread.
    std::string value = Both();
    while (Take("or")) value = FromTruth(IsTrue(Both()) || IsTrue(value));
    return value;
  }

  std::string Both() {
    std::string value = Negation();
    while (Take("and")) value = FromTruth(IsTrue(Negation()) && IsTrue(value));
    return value;
  }

  std::string Negation() { return Take("not") ? FromTruth(!IsTrue(Negation())) : Comparison(); }

  std::string Comparison() {
    std::string left = Sum();
    if (Take("==")) return FromTruth(AreEqual(left, Sum()));
    if (Take("!=")) return FromTruth(!AreEqual(left, Sum()));
    // Tried before "<", which would match too and leave the "=" behind. The letter forms spare a
    // source the escaping that XML asks for "<".
    if (Take("<=") || Take("le")) return FromTruth(ToNumber(left) <= ToNumber(Sum()));
    if (Take(">=") || Take("ge")) return FromTruth(ToNumber(left) >= ToNumber(Sum()));
    if (Take("<") || Take("lt")) return FromTruth(ToNumber(left) < ToNumber(Sum()));
    if (Take(">") || Take("gt")) return FromTruth(ToNumber(left) > ToNumber(Sum()));
    return left;
  }

  std::string Sum() {
    std::string value = Product();
    while (true) {
      if (Take("+")) {
        value = FromNumber(ToNumber(value) + ToNumber(Product()));
      } else if (Take("-")) {
        value = FromNumber(ToNumber(value) - ToNumber(Product()));
      } else {
        return value;
      }
    }
  }

  std::string Product() {
    // Without an operator the value passes through untouched, so a color or a word need not be a
    // number.
    std::string value = Term();
    while (true) {
      if (Take("*")) {
        value = FromNumber(ToNumber(value) * ToNumber(Term()));
      } else if (Take("/")) {
        value = FromNumber(ToNumber(value) / ToNumber(Term()));
      } else if (Take("%")) {
        // fmod takes the sign of the left side: -1 % 3 is -1.
        value = FromNumber(std::fmod(ToNumber(value), ToNumber(Term())));
      } else {
        return value;
      }
    }
  }

  std::string Term() {
    if (Take("-")) return FromNumber(-ToNumber(Term()));
    if (Take("(")) {
      std::string value = Choice();
      Expect(")");
      return value;
    }
    if (Take("'")) {
      std::string text = TakeWhile([](char c) { return c != '\''; });
      Expect("'");
      return text;
    }
    std::string word = TakeWhile(IsWordCharacter);
    if (word.empty()) throw std::runtime_error("a value is missing");
    // Only a word that starts with a letter is a name or a function; 12 and #fff stand for
    // themselves.
    if (!std::isalpha(static_cast<unsigned char>(word[0]))) return word;
    if (!Take("(")) return scope_.Get(word);
    std::vector<std::string> args{Choice()};
    while (Take(",")) args.push_back(Choice());
    Expect(")");
    return CallFunction(word, args);
  }

  std::string TakeWhile(bool (*accepts)(char)) {
    size_t length = 0;
    while (length < rest_.size() && accepts(rest_[length])) ++length;
    std::string taken(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return taken;
  }

  bool Take(std::string_view token) {
    SkipSpace();
    if (!rest_.starts_with(token)) return false;
    const std::string_view after = rest_.substr(token.size());
    // A token of letters must end where the word ends, or "or" would be taken from "orange".
    if (IsWordCharacter(token[0]) && !after.empty() && IsWordCharacter(after[0])) return false;
    rest_ = after;
    return true;
  }

  void Expect(std::string_view token) {
    if (!Take(token)) throw std::runtime_error(fmt::format("'{}' is missing", token));
  }

  void SkipSpace() {
    while (rest_.starts_with(' ')) rest_.remove_prefix(1);
  }

  std::string_view rest_;
  const Scope& scope_;
};

}  // namespace

const std::string& Scope::Get(std::string_view name) const {
  // The newest value wins, so setting a name again hides the older one.
  for (auto value = values_.rbegin(); value != values_.rend(); ++value) {
    if (value->first == name) return value->second;
  }
  if (!outer_) throw std::runtime_error(fmt::format("unknown name '{}'", name));
  return outer_->Get(name);
}

std::string Evaluate(std::string_view expression, const Scope& scope) {
  try {
    return Evaluator(expression, scope).Whole();
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(fmt::format("{} in {{{}}}", error.what(), expression));
  }
}

std::string Interpolate(std::string_view text, const Scope& scope) {
  std::string result;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
    const size_t close = text.find('}', open);
    if (close == text.npos) throw std::runtime_error(fmt::format("'}}' is missing in '{}'", text));
    // The value goes into the result and is not searched for braces again: "a{1+2}b" gives "a3b".
    result += text.substr(0, open);
    result += Evaluate(text.substr(open + 1, close - open - 1), scope);
    text.remove_prefix(close + 1);
  }
  return result += text;
}

}  // namespace cellworks::bake
