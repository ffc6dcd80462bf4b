/*
 * Tests reading and changing one value in the text of a settings file with [section] headers and
 * key=value lines. FindProfileValue looks a value up, WithProfileValue returns the whole text with
 * one value set, and IsWritableProfileEntry tells beforehand whether an entry would survive being
 * written and read again. The tests tie the three together: what was written is looked up again,
 * and names that are refused are shown to get lost. Fixed cases come first, then random files that
 * are checked for side effects.
 */
#include "core/settings/profile_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/reference/profile_layout_reference.h"

namespace tavelnor {
namespace {

TEST(FindProfileValue, FindsKeysOnlyInTheirSection) {
  struct Case {
    const char* name;
    Text contents;
    std::optional<Text> expected;  // of key "Height" in section "Tavelnor"
  };
  // Names match without regard to case and blanks around them, but only as a whole: HeightX is not
  // Height. Of two equal keys the first counts. Of two sections with the same name only the first
  // is searched, even when the key stands in the second. An empty value is a value, unlike a
  // missing key.
  const Case cases[] = {
      {"Plain", "[Tavelnor]\r\nHeight=5760\r\n", "5760"},
      {"SectionAndKeyCaseBlind", "[TAVELNOR]\r\nhEIGHT=5760\r\n", "5760"},
      {"BlanksAroundNamesAndValue", "  [ Tavelnor ]  \r\n\t Height \t=  5760 \t\r\n", "5760"},
      {"LineFeedsOnly", "[Tavelnor]\nWidth=1\nHeight=2\n", "2"},
      {"NoFinalLineBreak", "[Tavelnor]\r\nHeight=3", "3"},
      {"EmptyValueIsPresent", "[Tavelnor]\r\nHeight=\r\n", ""},
      {"EqualsInValue", "[Tavelnor]\r\nHeight=a=b\r\n", "a=b"},
      {"FirstOfTwoEntries", "[Tavelnor]\r\nHeight=1\r\nheight=2\r\n", "1"},
      {"AfterForeignSection", "[Other]\r\nHeight=1\r\n[Tavelnor]\r\nHeight=2\r\n", "2"},
      {"EmptyFile", "", std::nullopt},
      {"MissingSection", "[Other]\r\nHeight=1\r\n", std::nullopt},
      {"MissingKey", "[Tavelnor]\r\nWidth=1\r\n", std::nullopt},
      {"KeyOfNextSection", "[Tavelnor]\r\n[Other]\r\nHeight=1\r\n", std::nullopt},
      {"BeforeAnySection", "Height=1\r\n[Tavelnor]\r\n", std::nullopt},
      {"CommentedOut", "[Tavelnor]\r\n;Height=1\r\n", std::nullopt},
      {"PrefixOfKeyIsNotKey", "[Tavelnor]\r\nHeightX=1\r\n", std::nullopt},
      {"PrefixOfSectionIsNotSection", "[TavelnorX]\r\nHeight=1\r\n", std::nullopt},
      {"OnlyFirstSectionOfAName", "[Tavelnor]\r\nWidth=1\r\n[tavelnor]\r\nHeight=2\r\n",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TextView> found = FindProfileValue(c.contents, "Tavelnor", "Height");
    // Has to be an ASSERT, since the comparison below reads both optionals. It also tells an empty
    // value from a missing one.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(*found, *c.expected);
    }
  }
}

TEST(WithProfileValue, ChangesOneValueAndKeepsEveryOtherByte) {
  struct Case {
    const char* name;
    Text contents;
    Text expected;  // after setting Height=5000 in section "Tavelnor"
  };
  // A replaced value keeps the spelling of its key and the blanks before it, but blanks after the
  // old value go. A new key follows the last entry of its section, ahead of blank lines and
  // comments, or the header if there is no entry. A new section goes to the end, set off by one
  // blank line, which is not doubled if already there. Line breaks follow the file, and an empty
  // file gets CR LF.
  const Case cases[] = {
      {"EmptyFileGetsSectionAndKey", "", "[Tavelnor]\r\nHeight=5000\r\n"},
      {"ReplaceKeepsSpellingAndBlanks", "[tavelnor]\r\n  HEIGHT = 5760  \r\nWidth=1\r\n",
       "[tavelnor]\r\n  HEIGHT = 5000\r\nWidth=1\r\n"},
      {"ReplaceEmptyValue", "[Tavelnor]\r\nHeight=\r\n", "[Tavelnor]\r\nHeight=5000\r\n"},
      {"ReplaceOnLastLineWithoutBreak", "[Tavelnor]\r\nHeight=1", "[Tavelnor]\r\nHeight=5000"},
      {"ForeignSectionCommentAndOrderKept",
       "; written by hand\r\n[Mail]\r\nHeight=9\r\nServer = pop.example\r\n\r\n"
       "[Tavelnor]\r\nWidth=1\r\nHeight=2\r\nTop=3\r\n\r\n[Zeta]\r\nA=1\r\n",
       "; written by hand\r\n[Mail]\r\nHeight=9\r\nServer = pop.example\r\n\r\n"
       "[Tavelnor]\r\nWidth=1\r\nHeight=5000\r\nTop=3\r\n\r\n[Zeta]\r\nA=1\r\n"},
      {"NewKeyAfterLastEntryBeforeBlankAndComment",
       "[Tavelnor]\r\nWidth=1\r\n\r\n; the mail program\r\n[Mail]\r\nA=1\r\n",
       "[Tavelnor]\r\nWidth=1\r\nHeight=5000\r\n\r\n; the mail program\r\n[Mail]\r\nA=1\r\n"},
      {"NewKeyAtEndOfLastSection", "[Mail]\r\nA=1\r\n[Tavelnor]\r\nWidth=1\r\n",
       "[Mail]\r\nA=1\r\n[Tavelnor]\r\nWidth=1\r\nHeight=5000\r\n"},
      {"NewKeyInEmptySection", "[Tavelnor]\r\n\r\n[Mail]\r\n",
       "[Tavelnor]\r\nHeight=5000\r\n\r\n[Mail]\r\n"},
      {"NewKeyAfterLastLineWithoutBreak", "[Tavelnor]\r\nWidth=1",
       "[Tavelnor]\r\nWidth=1\r\nHeight=5000\r\n"},
      {"NewSectionAfterOthers", "[Mail]\r\nA=1\r\n",
       "[Mail]\r\nA=1\r\n\r\n[Tavelnor]\r\nHeight=5000\r\n"},
      {"NewSectionAfterBlankLine", "[Mail]\r\nA=1\r\n\r\n",
       "[Mail]\r\nA=1\r\n\r\n[Tavelnor]\r\nHeight=5000\r\n"},
      {"NewSectionAfterLastLineWithoutBreak", "[Mail]\r\nA=1",
       "[Mail]\r\nA=1\r\n\r\n[Tavelnor]\r\nHeight=5000\r\n"},
      {"LineFeedFileGetsLineFeeds", "[Mail]\nA=1\n", "[Mail]\nA=1\n\n[Tavelnor]\nHeight=5000\n"},
      {"CommentedKeyIsNotReplaced", "[Tavelnor]\r\n;Height=1\r\n",
       "[Tavelnor]\r\nHeight=5000\r\n;Height=1\r\n"},
      {"OnlyFirstSectionOfANameWritten", "[Tavelnor]\r\nA=1\r\n[TAVELNOR]\r\nHeight=2\r\n",
       "[Tavelnor]\r\nA=1\r\nHeight=5000\r\n[TAVELNOR]\r\nHeight=2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Text written = WithProfileValue(c.contents, "Tavelnor", "Height", "5000");
    EXPECT_EQ(written, c.expected);
    // Reading back has to find the new value even where a second section of the same name holds
    // another one.
    EXPECT_EQ(FindProfileValue(written, "Tavelnor", "Height"), TextView("5000"));
  }
}

TEST(IsWritableProfileEntry, RefusesWhatWouldNotReadBackAsOneEntry) {
  struct Case {
    const char* name;
    Text section;
    Text key;
    Text value;
    bool writable;
  };
  // A line break would split the entry in two: the value "x\nCurrentCode=2" would set a second
  // key. An = in a key would end the key early, while in a value it does no harm, as the first =
  // separates. A semicolon matters only at the start of a line, so a;b can be a key.
  const Case cases[] = {
      {.name = "Plain",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = "\x83\x53\x83\x56\x83\x62\x83\x4e",
       .writable = true},
      {.name = "EmptyValue",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = "",
       .writable = true},
      {.name = "EqualsInValue",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = "a=b",
       .writable = true},
      {.name = "LineFeedInValue",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = "x\nCurrentCode=2",
       .writable = false},
      {.name = "CarriageReturnInValue",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = "x\r",
       .writable = false},
      {.name = "NulInValue",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = Text("x\0y", 3),
       .writable = false},
      {.name = "EqualsInKey", .section = "Tavelnor", .key = "a=b", .value = "1", .writable = false},
      {.name = "LineFeedInKey",
       .section = "Tavelnor",
       .key = "a\nb",
       .value = "1",
       .writable = false},
      {.name = "BracketInSection",
       .section = "Tav]elnor",
       .key = "Height",
       .value = "1",
       .writable = false},
      {.name = "LineFeedInSection",
       .section = "Tav\nelnor",
       .key = "Height",
       .value = "1",
       .writable = false},
      {.name = "BlanksAroundValue",
       .section = "Tavelnor",
       .key = "KWFontName",
       .value = " x ",
       .writable = true},
      {.name = "SemicolonInsideKey",
       .section = "Tavelnor",
       .key = "a;b",
       .value = "1",
       .writable = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsWritableProfileEntry(c.section, c.key, c.value), c.writable);
  }
}

// Each of these was written as a line that is not the entry ("[T1avelnor=" is a header,
// ";x=1" a comment) or is found under another name (" Top" as "Top"), so the value never read
// back and every later write added the line again.
TEST(IsWritableProfileEntry, NamesThatDoNotReadBackAreRefused) {
  struct Case {
    const char* name;
    Text section;
    Text key;
  };
  // Names are trimmed when the file is read but not when they are asked for. Section " Tavelnor"
  // is therefore read as "Tavelnor" and no longer matches the name it was written under.
  const Case cases[] = {
      {"KeyBeginningWithBracket", "Tave13.5", "[T1avelnor"},
      {"KeyBeginningWithSemicolon", "Tavelnor", ";x"},
      {"KeyWithBlankBefore", "Tavelnor", " Top"},
      {"KeyWithTabAfter", "Tavelnor", "Top\t"},
      {"KeyOfBlanksOnly", "Tavelnor", "  "},
      {"SectionWithBlankBefore", " Tavelnor", "Top"},
      {"SectionWithBlankAfter", "Tavelnor ", "Top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IsWritableProfileEntry(c.section, c.key, "1"));
    // What the refusal prevents: the entry, once written, is not found again.
    EXPECT_EQ(FindProfileValue(WithProfileValue("", c.section, c.key, "1"), c.section, c.key),
              std::nullopt);
  }
}

// Whether `part` appears in `whole` in order, allowing extra lines between.
bool IsSubsequence(const std::vector<TextView>& part, const std::vector<TextView>& whole) {
  // Index of the next line of part still to be found; it moves only on a match. For part a, c and
  // whole a, b, c it goes 1, 1, 2 and reaches the size of part. Swapped lines leave it short.
  std::size_t next = 0;
  for (const TextView line : whole) {
    // The bound is tested first because lines of whole may follow after the last match.
    if (next < part.size() && line == part[next]) ++next;
  }
  return next == part.size();
}

// Random files over a few sections and keys in random case: a write changes exactly the value
// written, every other lookup gives what it gave before, and every untouched line survives.
TEST(WithProfileValue, RandomFilesKeepEverythingElse) {
  // So few names that random files often repeat a section or a key, which is where a write could
  // hit the wrong place.
  const char* const sections[] = {"Tavelnor", "Mail", "Zeta"};
  const char* const keys[] = {"Height", "Width", "FontSize"};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Gives 0 to count - 1.
    auto pick = [&](int count) { return static_cast<int>(random() % count); };
    auto randomCase = [&](std::string name) {
      for (char& byte : name) {
        // Flipping this bit changes the case of an ASCII letter, so names passed in must consist
        // of letters only.
        if (pick(2) == 0) byte = static_cast<char>(byte ^ 0x20);
      }
      return name;
    };
    // One kind of line break for the whole file.
    const TextView lineBreak = pick(2) == 0 ? "\r\n" : "\n";
    Text contents;
    // May be 0, which leaves the file empty.
    const int lineCount = pick(12);
    for (int line = 0; line < lineCount; ++line) {
      switch (pick(4)) {
        case 0:
          contents += "[" + randomCase(sections[pick(3)]) + "]";
          break;
        case 1:
          contents += "; note " + std::to_string(line);
          break;
        case 2:
          // Adds nothing, so the line is blank once its break follows.
          break;
        // Entries can come before the first header, where they belong to no section and must not
        // be found.
        default:
          contents += randomCase(keys[pick(3)]) + "=" + std::to_string(pick(1000));
          break;
      }
      // The last line goes without a break about half the time, so that writes also have to deal
      // with an unfinished line.
      if (line + 1 < lineCount || pick(2) == 0) contents += lineBreak;
    }
    const Text section = randomCase(sections[pick(3)]);
    const Text key = randomCase(keys[pick(3)]);
    // Generated values are digits only, so a value with a v can only come from this write.
    const Text value = "v" + std::to_string(seed);
    SCOPED_TRACE("file: " + contents + "| set [" + section + "] " + key);

    const Text written = WithProfileValue(contents, section, key, value);

    EXPECT_EQ(FindProfileValue(written, section, key), TextView(value));
    for (const char* otherSection : sections) {
      for (const char* otherKey : keys) {
        // Section and key are in random case, so a plain comparison would miss the entry just
        // written and demand its old value below.
        if (reference::SameProfileName(otherSection, section) &&
            reference::SameProfileName(otherKey, key)) {
          continue;
        }
        // Compares optionals, so a key that was missing before must still be missing.
        EXPECT_EQ(FindProfileValue(written, otherSection, otherKey),
                  FindProfileValue(contents, otherSection, otherKey))
            << otherSection << " " << otherKey;
      }
    }
    // Lines keep their breaks here, so a changed line break counts as a changed line.
    std::vector<TextView> untouched = reference::LinesOf(contents);
    const std::optional<TextView> old = FindProfileValue(contents, section, key);
    std::erase_if(untouched, [&](TextView line) {
      // Leaves out lines that the write may change: those holding the old value, and a last line
      // without a break, which may gain one. The search goes by value and not by key, so it can
      // drop more than needed: with an old value of 5, Width=57 is left out too.
      return (old && line.find("=" + Text(*old)) != TextView::npos) || !line.ends_with('\n');
    });
    // Only order and presence are required, because the write may add an entry, a header and a
    // blank line.
    EXPECT_TRUE(IsSubsequence(untouched, reference::LinesOf(written)));
  }
}

}  // namespace
}  // namespace tavelnor
