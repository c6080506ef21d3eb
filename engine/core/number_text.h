#pragma once
// std::from_chars and std::to_chars for every arithmetic type. Where the standard library has no
// floating-point versions (the browser's), our own replacements read and write exactly the same texts:
//   fromChars   what std::from_chars(first, last, value) accepts (chars_format::general): an optional
//               '-', decimal digits with an optional point and exponent, or inf, infinity, nan, nan(...);
//               out of range leaves the value as it was
//   toChars     the shortest text in fixed notation that reads back as the value, or printf's texts
//               for a given precision (general, fixed or scientific)
// The replacements are built everywhere (namespace portable) so that tests hold them against std's.
#include <charconv>
#include <type_traits>

namespace engine {

namespace portable {
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
// Shortest round trip; only chars_format::fixed is offered.
std::to_chars_result toCharsFixed(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);
}  // namespace portable

#if defined(__cpp_lib_to_chars)
inline constexpr bool kStdFloatCharconv = true;
#else
inline constexpr bool kStdFloatCharconv = false;
#endif

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !kStdFloatCharconv)
        return portable::fromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

inline std::to_chars_result toCharsFixed(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return portable::toCharsFixed(first, last, value);
#endif
}

inline std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, format, precision);
#else
    return portable::toChars(first, last, value, format, precision);
#endif
}

}  // namespace engine
