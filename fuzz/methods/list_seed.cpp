// The methods list rebuilt from its previous generation (support/seed_checks.h): the
// associations and towers lists seed this way, and have targets of their own.
#include <cstdint>

#include "methods/method_list.h"
#include "support/seed_checks.h"

using namespace chimelog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckSeededList<MethodList>("methods", data, size);
    return 0;
}
