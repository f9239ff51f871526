// Toolbar: the buttons of a toolbar as data: command numbers in order, ID_SEPARATOR
// (0) for a gap; the images come from the bitmap resource of the same id.
#pragma once

#include <vector>

namespace fw {

struct Toolbar {
    int id = 0;
    std::vector<int> buttons{};
};

}  // namespace fw
