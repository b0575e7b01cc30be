// TextInputTraits: what a text input asks of the keyboard: which keys, the Return key's title,
// and the automatic changes to typed text.
#pragma once

namespace plat::ui {

enum class KeyboardType { defaultType, asciiCapable, numbersAndPunctuation, url, numberPad, phonePad, emailAddress };

enum class ReturnKeyType { defaultType, go, next, search, send, done };

enum class TextAutocapitalization { none, words, sentences, allCharacters };

enum class TextAutocorrection { defaultType, no, yes };

}  // namespace plat::ui
