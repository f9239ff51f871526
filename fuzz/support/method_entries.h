// The few entries the methods-list targets start from, put in through the list's own
// insert.
#pragma once

#include <cstdint>
#include <memory>

#include "methods/method_list.h"

namespace chimelog::fuzz {

inline void AddMethod(MethodList& list, const char* name, std::uint16_t cls, std::uint8_t stage,
                      std::uint16_t count) {
    auto item = list.NewItem();
    auto& method = static_cast<CMethod&>(*item);
    method.Name = name;
    method.Class = cls;
    method.Stage = stage;
    method.MethodCount = count;
    list.InsertItem(std::move(item));
}

}  // namespace chimelog::fuzz
