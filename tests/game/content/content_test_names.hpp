#pragma once
// Readable names of parameterised content cases: the case's id with every character that a test
// name cannot hold replaced by '_'.
#include <cctype>
#include <string>

namespace kvo::zeph::test {

inline std::string TestNameOf(std::string id) {
    for (char& c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return id;
}

}  // namespace kvo::zeph::test
