#pragma once
// A compiled regular expression over UTF-8 text with Unicode character classes (PCRE2 inside).

#include <memory>
#include <string>
#include <string_view>

/// How `Regex::ReplaceAll` reads its replacement text.
enum class ReplacementSyntax {
    /// "$1", "${1}" and "${name}" insert groups; "$$" is a dollar sign.
    Plain,
    /// Plain, plus backslash escapes and the case forcing "\u", "\l", "\U", "\L" and "\E"
    /// (Unicode aware: "\u$1" upper-cases the first code point of group 1).
    Extended,
};

/// One pattern, compiled once, matched as UTF-8 with Unicode properties (\p{..}, \w, \d, ...).
/// Immutable after construction, so one instance may be shared between threads.
class Regex {
public:
    /// Compiles `pattern`; throws std::invalid_argument naming the fault and its offset.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    /// The pattern as given.
    const std::string& pattern() const { return _pattern; }

    /// `subject` with every match replaced by `replacement`. Throws std::invalid_argument when
    /// `subject` is not valid UTF-8 or `replacement` is malformed (a stray "$", a missing group).
    std::string ReplaceAll(std::string_view subject, std::string_view replacement,
                           ReplacementSyntax syntax = ReplacementSyntax::Plain) const;
    /// The same, written into `out` so a caller can reuse its capacity. `out` must not hold
    /// `subject` or `replacement`.
    void ReplaceAll(std::string_view subject, std::string_view replacement, std::string& out,
                    ReplacementSyntax syntax = ReplacementSyntax::Plain) const;

private:
    struct Code;
    std::string _pattern;
    std::unique_ptr<Code> _code;
};
