#pragma once
// The one language of the filter's messages in a run: Japanese under a Japanese locale, English
// under any other.
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/messages/filter_messages.h"

namespace tavelnor {

// The language for the locale settings LC_ALL, LC_MESSAGES and LANG (null where unset): the
// first that is set and not empty names the locale, as for every program's messages. A locale
// of the language "ja" is Japanese unless it names a character set other than UTF-8, which the
// Japanese texts are written in.
MessageLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The language of this run, from its environment.
MessageLanguage FilterLanguage();

// A message in the run's language, its values in place.
std::string FilterText(FilterMessage message, std::initializer_list<std::string_view> values = {});

}  // namespace tavelnor
