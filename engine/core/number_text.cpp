#include "engine/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::portable {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
    return true;
}

// The length of the longest prefix of [p, last) that std::from_chars reads as a number (sign excluded),
// or 0 when there is none.
size_t numberLength(const char* p, const char* last) {
    if (startsWithNoCase(p, last, "infinity")) return 8;
    if (startsWithNoCase(p, last, "inf")) return 3;
    if (startsWithNoCase(p, last, "nan")) {
        // nan(n-char-sequence) when the parenthesis closes; plain nan otherwise.
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
            if (r != last && *r == ')') return static_cast<size_t>(r + 1 - p);
        }
        return 3;
    }
    const char* q = p;
    size_t digits = 0;
    while (q != last && isDigit(*q)) ++q, ++digits;
    if (q != last && *q == '.') {
        ++q;
        while (q != last && isDigit(*q)) ++q, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when it has digits ("1e" reads as 1).
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e)) ++e;
            q = e;
        }
    }
    return static_cast<size_t>(q - p);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const size_t length = numberLength(p, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    const char* end = p + length;
    // strtod reads the same grammar once cut to what from_chars would read (no spaces, '+' or hex).
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T parsed =
        std::is_same_v<T, float> ? std::strtof(text.c_str(), &stop) : std::strtod(text.c_str(), &stop);
    if (errno == ERANGE) {
        // Too large, or too small to be told from zero: out of range, as std says.
        if (std::isinf(parsed) || parsed == 0) return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::string specialText(double value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

// The fewest significant digits that read back as the value, and the power of ten of the first. printf
// rounds to the nearest; where a value's gap to the double below is half that above (a power of two),
// the nearest may miss the value while the next one up reads back, and that one is the shortest.
void shortestDigits(double magnitude, std::string& digits, int& exponent) {
    char buf[48];
    for (int count = 1; count <= 17; ++count) {
        std::snprintf(buf, sizeof buf, "%.*e", count - 1, magnitude);
        const char* e = std::strchr(buf, 'e');
        digits.clear();
        for (const char* p = buf; p != e; ++p)
            if (*p != '.') digits += *p;
        exponent = std::atoi(e + 1);
        if (std::strtod(buf, nullptr) == magnitude) break;
        const unsigned long long up = std::stoull(digits) + 1;
        std::string upDigits = std::to_string(up);
        int upExponent = exponent;
        if (upDigits.size() > digits.size()) {  // 99 -> 100: one digit fewer, a power higher
            upDigits.pop_back();
            ++upExponent;
        }
        std::snprintf(buf, sizeof buf, "%se%d", upDigits.c_str(),
                      upExponent - static_cast<int>(upDigits.size()) + 1);
        if (std::strtod(buf, nullptr) == magnitude) {
            digits = upDigits;
            exponent = upExponent;
            break;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::to_chars_result toCharsFixed(char* first, char* last, double value) {
    if (!std::isfinite(value)) return copyOut(first, last, specialText(value));
    std::string text = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return copyOut(first, last, text + "0");
    // Doubles from 2^53 up are integers: std writes them exactly, every digit.
    if (magnitude >= 9007199254740992.0) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", magnitude);
        return copyOut(first, last, text + whole);
    }
    std::string mantissa;
    int exponent = 0;
    shortestDigits(magnitude, mantissa, exponent);
    const int points = static_cast<int>(mantissa.size());
    if (exponent < 0) {
        text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    } else if (exponent + 1 >= points) {
        text += mantissa + std::string(static_cast<size_t>(exponent + 1 - points), '0');
    } else {
        text += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<size_t>(exponent + 1));
    }
    return copyOut(first, last, text);
}

std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
    // With a precision std's texts are printf's in the C locale, infinities and NaNs included.
    if (!std::isfinite(value)) return copyOut(first, last, specialText(value));
    const char* conversion = format == std::chars_format::fixed        ? "%.*f"
                             : format == std::chars_format::scientific ? "%.*e"
                                                                       : "%.*g";
    const int length = std::snprintf(nullptr, 0, conversion, precision, value);
    if (length < 0) return {last, std::errc::value_too_large};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), conversion, precision, value);
    text.pop_back();
    return copyOut(first, last, text);
}

}  // namespace engine::portable
