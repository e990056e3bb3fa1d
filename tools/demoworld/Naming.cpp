// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/Naming.h"

namespace demoworld {

namespace {
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string CamelCase(std::string_view ident) {
    std::string result;
    bool upper = true;
    for (char c : ident) {
        if (c == '_') {
            upper = true;
            continue;
        }
        result.push_back(upper ? c : Lower(c));
        upper = false;
    }
    return result;
}

std::string IconLabel(std::string_view english) {
    std::string label;
    bool start = true;
    for (char c : english) {
        if (c == ' ' || c == '-') {
            start = true;
            continue;
        }
        if (start && c >= 'A' && c <= 'Z') label.push_back(c);  // "Cry of Blood" is "CB"
        start = false;
    }
    if (label.size() == 1 && english.size() > 1) label.push_back(Upper(english[1]));
    if (label.size() > 2) label.resize(2);
    return label;
}

}  // namespace demoworld
