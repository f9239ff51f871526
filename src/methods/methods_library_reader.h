// The methods library's XML, read as a stream: each method is handed over with its
// set's properties already applied, as soon as its element ends, so the file is never
// held in memory as a whole. Elements and attributes not named here are skipped.
//
//   <collection>
//     <methodSet>
//       <properties> <stage>8</stage> <classification little="true">Surprise</classification> ...
//       <method id="..."> <title/> <name/> <notation/> [<classification/>] [<stage/>]
//         <performances> <firstTowerbellPeal> <date/> <location> <building/> <town/>
//                                                      <county/> <country/> </location>
//                        <firstHandbellPeal> ... </performances>
//       </method> ...
//     </methodSet> ...
//   </collection>
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace chimelog {

// A <classification>: its text and its flags ("true" or "1" sets a flag).
struct LibraryClassification {
    bool Present = false;
    std::string Text;
    bool Little = false;
    bool Differential = false;
    bool Plain = false;
    bool TrebleDodging = false;
};

struct LibraryPlace {
    std::string Building, Town, County, Country;
};

struct LibraryPeal {
    std::string Date;  // as the file gives it, "1926-12-27"
    LibraryPlace Location;
};

// One method, its own classification and stage where it has them, else its set's.
struct LibraryMethod {
    std::string Id;
    std::string Title;
    std::string Name;
    std::string Notation;
    std::string StageText;  // a number of bells, as text; empty when neither gives one
    LibraryClassification Classification;
    LibraryPeal FirstTowerbellPeal;
    LibraryPeal FirstHandbellPeal;
    unsigned long Line = 0;  // where the method's element begins
};

class MethodsLibraryReader {
public:
    using MethodSink = std::function<void(const LibraryMethod&)>;
    explicit MethodsLibraryReader(MethodSink sink);
    ~MethodsLibraryReader();
    MethodsLibraryReader(const MethodsLibraryReader&) = delete;
    MethodsLibraryReader& operator=(const MethodsLibraryReader&) = delete;

    // Reads the next part of the file; last marks its end. False once the text is found
    // not to be well-formed: the methods before the fault have been handed over, and
    // Error, Line and Column say what and where. Later calls do nothing.
    bool Feed(const char* data, std::size_t size, bool last);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    unsigned long ErrorLine() const { return m_errorLine; }
    unsigned long ErrorColumn() const { return m_errorColumn; }
    std::size_t MethodsRead() const { return m_methods; }

    struct State;  // the parser's handlers reach it

private:
    std::unique_ptr<State> m_state;
    std::string m_error;
    unsigned long m_errorLine = 0;
    unsigned long m_errorColumn = 0;
    std::size_t m_methods = 0;
};

}  // namespace chimelog
