// The categories into which the method analysis sums the methods it does not list by
// name: "Single S.", "Spliced S.(8m)", "Multi Method" and the rest.
#pragma once

#include <array>
#include <string_view>

#include "methods/method.h"

namespace chimelog {

constexpr int kMethodCategories = 20;

inline constexpr std::array<std::string_view, kMethodCategories> MethodCategoryNames = {"Single S.",
                                                                                        "Spliced S.",
                                                                                        "Spliced S.(2-7m)",
                                                                                        "Spliced S.(8m)",
                                                                                        "Spliced S.(9-22m)",
                                                                                        "Spliced S.(23m)",
                                                                                        "Spliced S.(24+m)",
                                                                                        "Multi S.",
                                                                                        "Surprise (2-6m)",
                                                                                        "Surprise (7m)",
                                                                                        "Surprise (8+m)",
                                                                                        "Single D.",
                                                                                        "Single T.B.",
                                                                                        "Spliced T.B.",
                                                                                        "Spliced",
                                                                                        "Multi Method",
                                                                                        "(2-6m)",
                                                                                        "(7m)",
                                                                                        "(8+m)",
                                                                                        "Single Method"};

// The category of a method entry, 0 to 19. With detail set, the spliced Surprise Major
// and the multi-method Minor entries are told apart by their number of methods.
int MethodCategory(const CMethod& method, bool detail);

}  // namespace chimelog
