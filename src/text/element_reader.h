// ElementReader: reads an SGML-style import file as a run of elements, each a tag
// between "<" and ">" and the text after it up to the next "<".
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>

#include "framework/archive.h"

namespace chimelog {

class ElementReader {
public:
    // Tags are kept whole up to this many characters, so that an unknown tag reaches
    // a peal's Extras as it was typed; the rest of a longer one (a damaged file with a
    // "<" and no ">") is dropped.
    static constexpr std::size_t kMaxTag = 64;

    // Reads from a loading archive or from a stream; the source must outlive the reader.
    explicit ElementReader(fw::Archive& file);
    explicit ElementReader(std::istream& in);

    // The next element. Line breaks in a text become single spaces (none after a "-"
    // that ends a line); the text comes back without leading and trailing spaces, in
    // UTF-8, its character references read as characters.
    // False, with both empty, when the file ends before another tag begins; a file
    // that ends inside an element gives what was read of it.
    bool ReadElement(std::string& tag, std::string& text);
    // Makes the next ReadElement give the last element again: for a parser that has
    // read the first element of the next record.
    void PushBack() { m_pushedBack = true; }

    const std::string& LastTag() const { return m_tag; }
    const std::string& LastText() const { return m_text; }

private:
    // The bytes read ahead and not yet taken, scanned in place (from a stream one at a
    // time); empty only at the end. Take(n) consumes n of them.
    std::span<const std::uint8_t> Ahead();
    void Take(std::size_t count);
    // The text of the element, after its tag's ">", up to the "<" of the next tag; the
    // result says whether a byte beyond ASCII or an "&" was among its bytes.
    bool ReadText();

    fw::Archive* m_file = nullptr;
    std::istream* m_in = nullptr;
    std::uint8_t m_peeked = 0;
    bool m_hasPeeked = false;
    std::string m_tag;
    std::string m_text;
    bool m_last = false;  // what the last ReadElement returned
    bool m_pushedBack = false;
};

}  // namespace chimelog
