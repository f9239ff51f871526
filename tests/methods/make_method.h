// A method entry built in one call, for the tests of this folder.
#pragma once

#include <string>
#include <utility>

#include "methods/method.h"

namespace chimelog::test {

inline CMethod MakeMethod(std::string name, std::uint16_t cls, std::uint8_t stage, std::uint16_t count = 1,
                          std::uint16_t spliced = 0, std::uint16_t little = 0) {
    CMethod m;
    m.Name = std::move(name);
    m.Class = cls;
    m.Stage = stage;
    m.MethodCount = count;
    m.Spliced = spliced;
    m.Little = little;
    return m;
}

}  // namespace chimelog::test
