/*
 * Picks the message language from the locale settings and fills in message texts in it. FilterText
 * asks FilterLanguage, which works the language out on its first call and keeps it, so a later
 * change of the environment has no effect.
 */
#include "cli/filter_language.h"

#include <algorithm>
#include <cstdlib>

namespace tavelnor {
namespace {

// Case and hyphens are ignored: "UTF-8", "utf8" and "Utf-8" all match.
bool IsUtf8Name(std::string_view name) {
  std::string lower;
  for (const char c : name) {
    if (c != '-') lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return lower == "utf8";
}

// "language[_territory][.codeset][@modifier]".
MessageLanguage LanguageOfLocaleName(std::string_view name) {
  const std::size_t languageEnd = name.find_first_of("_.@");
  if (name.substr(0, languageEnd) != "ja") return MessageLanguage::English;
  const std::size_t codesetStart = name.find('.');
  if (codesetStart == std::string_view::npos) return MessageLanguage::Japanese;
  const std::size_t codesetEnd = std::min(name.find('@', codesetStart), name.size());
  // In "ja_JP.UTF-8@x" the dot is at 5 and the "@" at 11, so 5 characters from 6 give "UTF-8";
  // without "@" the codeset runs to the end of the name.
  const std::string_view codeset = name.substr(codesetStart + 1, codesetEnd - codesetStart - 1);
  return IsUtf8Name(codeset) ? MessageLanguage::Japanese : MessageLanguage::English;
}

}  // namespace

MessageLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* setting : {lcAll, lcMessages, lang}) {
    if (setting != nullptr && *setting != '\0') return LanguageOfLocaleName(setting);
  }
  return MessageLanguage::English;
}

MessageLanguage FilterLanguage() {
  static const MessageLanguage language = LanguageOfLocale(
      std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  return language;
}

std::string FilterText(FilterMessage message, std::initializer_list<std::string_view> values) {
  return FillIn(TextOf(message, FilterLanguage()), values);
}

}  // namespace tavelnor
