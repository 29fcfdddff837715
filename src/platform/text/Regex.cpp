/*
 * Compiles UTF-8 patterns with PCRE2 and replaces all their matches in a text. The constructor
 * compiles once and tries the JIT; `ReplaceAll` then substitutes into the caller's string, with a
 * second pass when the first guess at the size was too small. PCRE2 error codes become exceptions:
 * invalid_argument for bad input, runtime_error when matching hits a resource limit.
 */
#include "platform/text/Regex.h"

// Must come before the include: it makes the unsuffixed PCRE2 names stand for the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

// Owns the compiled pattern. It is defined here so that the header needs no PCRE2, which is also
// why the destructor and moves of `Regex` are defaulted in this file, where the type is complete.
struct Regex::Code {
    pcre2_code* code = nullptr;
    explicit Code(pcre2_code* compiled) : code(compiled) {}
    ~Code() { pcre2_code_free(code); }
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
};

namespace {

std::string ErrorText(int errorCode) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    // A negative length means the message could not be produced, and the bare number is shown
    // instead.
    int length = pcre2_get_error_message(errorCode, buffer.data(), buffer.size());
    if (length < 0) {
        return "PCRE2 error " + std::to_string(errorCode);
    }
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(length));
}

// PCRE2 reads a null pointer as "no text" only in newer releases; an empty literal works in all.
PCRE2_SPTR TextPointer(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

bool IsUtf8Error(int errorCode) {
    // PCRE2 error codes are negative and count downwards, so ERR1 is the upper bound and ERR21 the
    // lower one.
    return errorCode <= PCRE2_ERROR_UTF8_ERR1 && errorCode >= PCRE2_ERROR_UTF8_ERR21;
}

bool IsLimitError(int errorCode) {
    return errorCode == PCRE2_ERROR_MATCHLIMIT || errorCode == PCRE2_ERROR_DEPTHLIMIT ||
           errorCode == PCRE2_ERROR_HEAPLIMIT || errorCode == PCRE2_ERROR_JIT_STACKLIMIT;
}

}  // namespace

Regex::Regex(std::string_view pattern) : _pattern(pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* compiled = pcre2_compile(TextPointer(pattern), pattern.size(),
                                         PCRE2_UTF | PCRE2_UCP, &errorCode, &errorOffset, nullptr);
    if (compiled == nullptr) {
        // The offset counts bytes, not characters, so it runs ahead of the visible position after
        // non-ASCII text.
        throw std::invalid_argument("Regular expression '" + _pattern +
                                    "' is not valid at offset " + std::to_string(errorOffset) +
                                    ": " + ErrorText(errorCode));
    }
    _code = std::make_unique<Code>(compiled);
    // The JIT is an optimisation only: where it is unavailable the interpreter runs instead.
    (void)pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
}

Regex::~Regex() = default;
Regex::Regex(Regex&& other) noexcept = default;
Regex& Regex::operator=(Regex&& other) noexcept = default;

std::string Regex::ReplaceAll(std::string_view subject, std::string_view replacement,
                              ReplacementSyntax syntax) const {
    std::string out;
    ReplaceAll(subject, replacement, out, syntax);
    return out;
}

void Regex::ReplaceAll(std::string_view subject, std::string_view replacement, std::string& out,
                       ReplacementSyntax syntax) const {
    // Moving from a `Regex` leaves `_code` null.
    if (!_code) {
        throw std::logic_error("Regex used after it was moved from");
    }
    // The overflow flag makes PCRE2 go on measuring after the buffer is full; without it `length`
    // would not tell the second attempt how much room to make.
    uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    if (syntax == ReplacementSyntax::Extended) {
        options |= PCRE2_SUBSTITUTE_EXTENDED;
    }
    // Most replacements grow the text a little; PCRE2 reports the exact size when it does not fit.
    out.resize(std::max(out.capacity(), subject.size() + subject.size() / 4 + 16));
    // For a 100-byte subject and an empty `out` of small capacity, the first buffer has 100 + 25 +
    // 16 = 141 bytes. If the result has 199, PCRE2 reports 200 with the terminating zero, the
    // second attempt fits, and `out` is cut to 199.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // PCRE2 overwrites `length`, so it is set afresh for each attempt.
        PCRE2_SIZE length = out.size();
        int rc = pcre2_substitute(_code->code, TextPointer(subject), subject.size(), 0, options,
                                  nullptr, nullptr, TextPointer(replacement), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        // The return value is the number of replacements; zero is a success too and leaves a copy
        // of the subject in `out`.
        if (rc >= 0) {
            out.resize(length);
            return;
        }
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            out.resize(length);  // the size needed, terminating zero included
            continue;
        }
        // On failure the caller gets an empty string rather than a partial result.
        out.clear();
        if (IsUtf8Error(rc)) {
            throw std::invalid_argument("Text is not valid UTF-8: " + ErrorText(rc));
        }
        if (IsLimitError(rc)) {
            throw std::runtime_error("Regular expression '" + _pattern +
                                     "' gave up: " + ErrorText(rc));
        }
        throw std::invalid_argument("Replacement '" + std::string(replacement) +
                                    "' cannot be applied: " + ErrorText(rc));
    }
    out.clear();
    throw std::runtime_error("Regular expression '" + _pattern + "': replacement did not fit");
}
