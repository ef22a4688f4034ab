// Classes of characters that do not depend on the locale.
#pragma once

constexpr bool IsDigit(int character) { return character >= '0' && character <= '9'; }
constexpr bool IsSpace(int character) { return character == ' ' || (character >= '\t' && character <= '\r'); }
