// JSON text of vtx's reports, telling apart every byte string.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The value as compact JSON, keys in order, like nlohmann's dump, except for texts that are not
// UTF-8 (a file name, the 8-bit symbols of a puzzle): each byte that is no part of a UTF-8
// character is written as the escape \udc80 to \udcff (the "surrogate escape" that Python's
// os.fsdecode also uses), so two different texts never give the same JSON and the bytes can be
// recovered.
std::string JsonText(const nlohmann::json& value);
