/*
 * Checks that the filter's messages have an English and a Japanese text with the same places for
 * values, and that FillIn puts values into such places.
 */
#include "core/messages/filter_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tavelnor {
namespace {

// Takes three characters from each opening brace, which fits a place with one digit such as {1}.
// The set forgets order and repeats, so a translation may move its values around but not lose or
// add one.
std::set<std::string> PlacesIn(std::string_view text) {
  std::set<std::string> places;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    places.insert(std::string(text.substr(at, 3)));
  }
  return places;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// From the first message to the last of the enumeration.
TEST(FilterMessages, EveryMessageHasBothLanguagesWithTheSameValues) {
  // Goes by number, so a new message is checked only if it is put between these two.
  for (int index = static_cast<int>(FilterMessage::NotSevenBit);
       index <= static_cast<int>(FilterMessage::ProgressWithTimeLeft); ++index) {
    SCOPED_TRACE(index);
    const FilterMessageTexts texts = TextsOf(static_cast<FilterMessage>(index));
    EXPECT_FALSE(texts.english.empty());
    EXPECT_TRUE(IsAscii(texts.english)) << texts.english;
    // Fails when the English text was entered for both languages.
    EXPECT_FALSE(IsAscii(texts.japanese)) << texts.japanese;
    EXPECT_EQ(PlacesIn(texts.japanese), PlacesIn(texts.english));
  }
}

TEST(FilterMessages, FillInPutsEachValueInItsPlace) {
  // A value is not searched for places once it is in: {2} given as a value stays as written. A
  // place without a value, such as {3} with two values, stays too.
  const struct {
    const char* name;
    std::string_view text;
    std::initializer_list<std::string_view> values;
    std::string expected;
  } cases[] = {
      {"InOrder", "cannot read {1}: {2}", {"a.txt", "gone"}, "cannot read a.txt: gone"},
      {"OtherOrder", "{2} の {1}", {"x", "y"}, "y の x"},
      {"Twice", "{1}-{1}", {"7"}, "7-7"},
      {"ValueNotReadAgain", "{1}: {2}", {"{2}", "b"}, "{2}: b"},
      {"NoValueForThePlace", "{1} {3}", {"a", "b"}, "a {3}"},
      {"NotAPlace", "{0} {x} {", {"a"}, "{0} {x} {"},
      {"EmptyValue", "[{1}]", {""}, "[]"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FillIn(row.text, row.values), row.expected);
  }
}

}  // namespace
}  // namespace tavelnor
