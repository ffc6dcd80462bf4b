#pragma once
// The codes a document can hold Korean text in, and the special conversions of the next paste.
#include <array>
#include <cstddef>

namespace tavelnor {

enum class DocumentCode { ShiftKs, Ks, Iso2022Kr };

inline constexpr std::array<DocumentCode, 3> AllDocumentCodes = {
    DocumentCode::ShiftKs, DocumentCode::Ks, DocumentCode::Iso2022Kr};

// One value for each document code, looked up by the code.
template <typename Value>
struct PerDocumentCode {
  std::array<Value, AllDocumentCodes.size()> values;

  constexpr Value& operator[](DocumentCode code) { return values[static_cast<std::size_t>(code)]; }
  constexpr const Value& operator[](DocumentCode code) const {
    return values[static_cast<std::size_t>(code)];
  }
  constexpr auto begin() { return values.begin(); }
  constexpr auto end() { return values.end(); }
  constexpr auto begin() const { return values.begin(); }
  constexpr auto end() const { return values.end(); }

  bool operator==(const PerDocumentCode&) const = default;
};

// The special conversion that undoes what a mail path did to the next pasted text.
enum class SpecialConversion { None, QuotedPrintable, SevenBit, Eudora, Nifty, ShiftJis };

}  // namespace tavelnor
