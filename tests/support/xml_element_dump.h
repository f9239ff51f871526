// An element tree of the performance XML reader as one text holding every byte of
// it, lengths first, so that two trees dump alike only when they are the same: for
// comparing the trees of two readings.
#pragma once

#include <string>

#include "formats/xml_reader.h"

namespace chimelog::test {

inline void AppendElementDump(const XmlElement& e, std::string& out) {
    out += "<" + std::to_string(e.name.size()) + ":" + e.name;
    for (const auto& [key, value] : e.attributes)
        out +=
            " " + std::to_string(key.size()) + ":" + key + "=" + std::to_string(value.size()) + ":" + value;
    out += " text " + std::to_string(e.text.size()) + ":" + e.text;
    for (const XmlElement& child : e.children) AppendElementDump(child, out);
    out += ">";
}

}  // namespace chimelog::test
