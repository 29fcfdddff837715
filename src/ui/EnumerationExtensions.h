#pragma once
// Flag operations on enumerations whose values are 32-bit bit sets, and their declared values.

#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

/// Lists the declared values of an enumeration, in declaration order, for
/// `EnumerationExtensions::GetValues`. C++ cannot enumerate them itself, so each enumeration
/// that needs it gives its own EnumValues next to its declaration:
///
///   template <>
///   struct EnumValues<GameMode> {
///       static constexpr GameMode values[] = {GameMode::Standard, GameMode::Giant};
///   };
template <class T>
struct EnumValues;

/// An enumeration held in 32 bits (signed or unsigned), so every value converts losslessly.
template <class T>
concept FlagEnumeration = std::is_enum_v<T> && sizeof(std::underlying_type_t<T>) == 4;

/// Class-wide flag operations. They work on the 32-bit values of T, which always convert
/// losslessly (FlagEnumeration), so none of them can fail.
class EnumerationExtensions {
public:
    /// True when every bit of `flag` is set in `value` (so a zero flag is always had).
    template <FlagEnumeration T>
    static constexpr bool Has(T value, T flag) {
        return (Bits(value) & Bits(flag)) == Bits(flag);
    }
    /// True when `value` and `other` are the same value.
    template <FlagEnumeration T>
    static constexpr bool Is(T value, T other) {
        return Bits(value) == Bits(other);
    }
    /// `value` with the bits of `flag` set.
    template <FlagEnumeration T>
    [[nodiscard]] static constexpr T Add(T value, T flag) {
        return FromBits<T>(Bits(value) | Bits(flag));
    }
    /// `value` with the bits of `flag` cleared.
    template <FlagEnumeration T>
    [[nodiscard]] static constexpr T Remove(T value, T flag) {
        return FromBits<T>(Bits(value) & ~Bits(flag));
    }
    /// `Add` when `state` is true, `Remove` otherwise.
    template <FlagEnumeration T>
    [[nodiscard]] static constexpr T Set(T value, T flag, bool state) {
        return state ? Add(value, flag) : Remove(value, flag);
    }
    /// Every declared value of T in declaration order, as listed by `EnumValues<T>`.
    template <FlagEnumeration T>
    requires requires { std::span<const T>(EnumValues<T>::values); }
    static constexpr std::span<const T> GetValues() {
        return std::span<const T>(EnumValues<T>::values);
    }

private:
    // Unsigned, so that clearing and setting the top bit is well defined for signed enums too.
    template <class T>
    static constexpr uint32_t Bits(T value) {
        return static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(value));
    }
    template <class T>
    static constexpr T FromBits(uint32_t bits) {
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(bits));
    }
};
