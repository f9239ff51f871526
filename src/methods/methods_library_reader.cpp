/*
 * Turns the library's XML into LibraryMethod records with expat, which calls back at each start
 * tag, end tag and run of text. The C handlers forward these calls to State, where a stack of open
 * element kinds tells which value a text belongs to. Attributes are taken at the start tag and
 * texts at the end tag, once complete. A method starts from its set's values, overrides them with
 * its own and goes to the sink when its outermost element ends. Feed drives the parser and reports
 * how it stopped.
 */
#include "methods/methods_library_reader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <new>
#include <utility>
#include <vector>

namespace chimelog {

namespace {

enum class Kind : std::uint8_t {
    Other,
    MethodSet,
    Properties,
    Method,
    Stage,
    Classification,
    Title,
    Name,
    Notation,
    Performances,
    FirstTower,
    FirstHand,
    Date,
    Location,
    Building,
    Town,
    County,
    Country,
};

// The local name: a prefix ("m:method") or an expat namespace part is dropped.
std::string_view LocalName(const XML_Char* name) {
    std::string_view text(name);
    std::size_t cut = text.find_last_of(":|");
    return cut == std::string_view::npos ? text : text.substr(cut + 1);
}

Kind KindOf(std::string_view name) {
    struct Named {
        std::string_view Name;
        Kind Value;
    };
    static constexpr Named kinds[] = {
        {"methodSet", Kind::MethodSet},
        {"properties", Kind::Properties},
        {"method", Kind::Method},
        {"stage", Kind::Stage},
        {"classification", Kind::Classification},
        {"title", Kind::Title},
        {"name", Kind::Name},
        {"notation", Kind::Notation},
        {"performances", Kind::Performances},
        {"firstTowerbellPeal", Kind::FirstTower},
        {"firstHandbellPeal", Kind::FirstHand},
        {"date", Kind::Date},
        {"location", Kind::Location},
        {"building", Kind::Building},
        {"town", Kind::Town},
        {"county", Kind::County},
        {"country", Kind::Country},
    };
    for (const Named& k : kinds)
        if (k.Name == name) return k.Value;
    // Unknown elements still get a kind, because they too are pushed on Open: without them the
    // parent lookups would see a grandparent as the parent.
    return Kind::Other;
}

// The match is exact, so "TRUE" or "yes" leaves a flag false.
bool IsTrue(const XML_Char* value) {
    return std::strcmp(value, "true") == 0 || std::strcmp(value, "1") == 0;
}

// For "\n  8\n" both searches find position 3, so one character, "8", is kept. A text of white
// space alone returns early, since substr from npos would throw.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

struct MethodsLibraryReader::State {
    XML_Parser Parser = nullptr;
    MethodSink Sink;
    std::vector<Kind> Open;  // the elements open, outermost first
    // Both a start and an end tag clear it, so an element with children keeps just the text after
    // its last child: a title of "Plain <b>Bob</b> Minor" gives "Minor".
    std::string Text;        // character data since the last element began
    std::size_t Methods = 0;
    // What the sink threw, kept from End until Feed can throw it again.
    std::exception_ptr Thrown;

    // The set's properties, and the method being read (its own values override them).
    std::string SetStage;
    LibraryClassification SetClassification;
    bool InMethod = false;
    LibraryMethod Method;
    // How many method and performances elements are open: a count, not a search of
    // Open, so that deep nesting costs no more per element.
    std::size_t MethodsOpen = 0;
    std::size_t PerformancesOpen = 0;

    // Counts outwards from the innermost open element, which is 0. Start runs before its element
    // is pushed, so there the parent is Parent(0); End runs before the pop, so there it is
    // Parent(1). Beyond the outermost element the answer is Other.
    Kind Parent(std::size_t up = 1) const {
        return Open.size() > up ? Open[Open.size() - 1 - up] : Kind::Other;
    }
    // The peal element lies up levels out: 1 for a date, 2 for a town, which has the location
    // between. Null means the value belongs to neither first peal and is dropped.
    LibraryPeal* CurrentPeal(std::size_t up) {
        Kind k = Parent(up);
        if (k == Kind::FirstTower) return &Method.FirstTowerbellPeal;
        if (k == Kind::FirstHand) return &Method.FirstHandbellPeal;
        return nullptr;
    }

    void Start(Kind kind, const XML_Char** attributes) {
        Text.clear();
        // A set without properties must not inherit those of the set before it.
        if (kind == Kind::MethodSet) {
            SetStage.clear();
            SetClassification = {};
        } else if (kind == Kind::Method && !InMethod) {
            InMethod = true;
            Method = {};
            // The set's values are copied as they stand now, so properties that follow a method in
            // the file do not reach it.
            Method.StageText = SetStage;
            Method.Classification = SetClassification;
            Method.Line = XML_GetCurrentLineNumber(Parser);
            // expat gives names and values in turn, ended by a null name.
            for (const XML_Char** a = attributes; a[0] && a[1]; a += 2)
                if (LocalName(a[0]) == "id") Method.Id = a[1];
        } else if (kind == Kind::Classification) {
            // A method's own classification replaces the set's whole, not flag by flag: after a
            // set with little="true", a method's classification without attributes has Little
            // false. Its text is added in End.
            LibraryClassification c;
            c.Present = true;
            for (const XML_Char** a = attributes; a[0] && a[1]; a += 2) {
                std::string_view attribute = LocalName(a[0]);
                if (attribute == "little") c.Little = IsTrue(a[1]);
                if (attribute == "differential") c.Differential = IsTrue(a[1]);
                if (attribute == "plain") c.Plain = IsTrue(a[1]);
                if (attribute == "trebleDodging") c.TrebleDodging = IsTrue(a[1]);
            }
            if (InMethod && PerformancesOpen == 0) {
                Method.Classification = c;
            } else if (!InMethod && Parent(0) == Kind::Properties) {
                SetClassification = c;
            }
        }
        // Counted after the test above, so a nested method raises this to 2 without resetting the
        // outer method's record.
        if (kind == Kind::Method) ++MethodsOpen;
        if (kind == Kind::Performances) ++PerformancesOpen;
        Open.push_back(kind);
    }

    void End() {
        if (Open.empty()) return;
        Kind kind = Open.back();
        std::string text = Trimmed(Text);
        Text.clear();
        // Stages and classifications inside performances do not describe the method and are left
        // out.
        const bool ownValue = InMethod && PerformancesOpen == 0;
        switch (kind) {
            case Kind::Stage:
                if (ownValue) {
                    Method.StageText = text;
                } else if (!InMethod && Parent() == Kind::Properties) {
                    SetStage = text;
                }
                break;
            case Kind::Classification:
                if (ownValue)
                    Method.Classification.Text = text;
                else if (!InMethod && Parent() == Kind::Properties)
                    SetClassification.Text = text;
                break;
            case Kind::Title:
                // The count keeps a nested method's title from replacing the outer one's; the
                // parent test leaves out titles elsewhere, such as in a set's properties.
                if (Parent() == Kind::Method && MethodsOpen == 1) Method.Title = text;
                break;
            case Kind::Name:
                if (Parent() == Kind::Method && MethodsOpen == 1) Method.Name = text;
                break;
            case Kind::Notation:
                if (Parent() == Kind::Method && MethodsOpen == 1) Method.Notation = text;
                break;
            case Kind::Date:
                if (LibraryPeal* peal = CurrentPeal(1)) peal->Date = text;
                break;
            case Kind::Building:
            case Kind::Town:
            case Kind::County:
            case Kind::Country:
                if (Parent() == Kind::Location) {
                    if (LibraryPeal* peal = CurrentPeal(2)) {
                        LibraryPlace& place = peal->Location;
                        std::string& field = kind == Kind::Building ? place.Building
                                             : kind == Kind::Town   ? place.Town
                                             : kind == Kind::County ? place.County
                                                                    : place.Country;
                        field = text;
                    }
                }
                break;
            default:
                break;
        }
        // Popped after the switch, because Parent counts from the element that is ending.
        Open.pop_back();
        if (kind == Kind::Performances) --PerformancesOpen;
        if (kind == Kind::Method) --MethodsOpen;
        // Only the outermost method element is a method: one nested in it is skipped.
        if (kind == Kind::Method && InMethod && MethodsOpen == 0) {
            InMethod = false;
            // Counted before the sink runs, so a method whose sink throws is included in
            // MethodsRead.
            ++Methods;
            // An exception must not cross the parser's C frames: it is held and
            // thrown again from Feed once the parser has stopped.
            try {
                Sink(Method);
            } catch (...) {
                Thrown = std::current_exception();
                // XML_FALSE makes the stop final: XML_Parse returns an error and the parser cannot
                // be resumed.
                XML_StopParser(Parser, XML_FALSE);
            }
        }
    }
};

namespace {

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<MethodsLibraryReader::State*>(data)->Start(KindOf(LocalName(name)), attributes);
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    static_cast<MethodsLibraryReader::State*>(data)->End();
}

// expat may deliver one text in several pieces, none ended by a zero, hence the append with a
// length.
void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    static_cast<MethodsLibraryReader::State*>(data)->Text.append(text, static_cast<std::size_t>(length));
}

}  // namespace

MethodsLibraryReader::MethodsLibraryReader(MethodSink sink) : m_state(std::make_unique<State>()) {
    m_state->Sink = std::move(sink);
    // The encoding named here takes precedence over the one in the file's XML declaration.
    m_state->Parser = XML_ParserCreate("UTF-8");
    if (!m_state->Parser) throw std::bad_alloc();
    // expat keeps this bare pointer for the handlers; State lives on the heap, so its address
    // stays the same for the parser's life.
    XML_SetUserData(m_state->Parser, m_state.get());
    XML_SetElementHandler(m_state->Parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(m_state->Parser, OnText);
}

MethodsLibraryReader::~MethodsLibraryReader() {
    XML_ParserFree(m_state->Parser);
}

bool MethodsLibraryReader::Feed(const char* data, std::size_t size, bool last) {
    if (Failed()) return false;
    XML_Parser parser = m_state->Parser;
    bool sound = true;
    // expat takes at most INT_MAX bytes a call.
    do {
        int part = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
        size -= static_cast<std::size_t>(part);
        // The end is announced with the final part alone. With 3,000,000,000 bytes the first call
        // takes 2,147,483,647 and is not final; the second takes 852,516,353 and passes last on.
        // The loop runs once even for size 0, so an empty last call still ends the document.
        sound = XML_Parse(parser, data, part, last && size == 0) == XML_STATUS_OK;
        data += part;
    } while (sound && size > 0);
    m_methods = m_state->Methods;
    // Tested before sound, since stopping the parser also makes XML_Parse fail. Setting the error
    // first makes later calls return false instead of parsing on.
    if (m_state->Thrown) {
        m_error = "stopped";
        std::rethrow_exception(std::exchange(m_state->Thrown, nullptr));
    }
    if (!sound) {
        const XML_LChar* message = XML_ErrorString(XML_GetErrorCode(parser));
        // Failed() goes by this text being non-empty, so a missing message needs a substitute.
        m_error = message && *message ? message : "not well-formed";
        m_errorLine = XML_GetCurrentLineNumber(parser);
        // expat counts columns from 0 but lines from 1; adding 1 makes both start at 1.
        m_errorColumn = XML_GetCurrentColumnNumber(parser) + 1;
    }
    return sound;
}

}  // namespace chimelog
