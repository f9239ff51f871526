#include "formats/zelvor_import.h"

#include <string>

#include "formats/import_fields.h"
#include "methods/method_title.h"
#include "refdb/reference_lists.h"
#include "text/compare_text.h"
#include "text/date_text.h"
#include "text/name_text.h"
#include "text/number_text.h"
#include "text/unicode_text.h"

namespace chimelog {

namespace {

// One line: the characters from the space upward, up to the control character that
// ends it. False when the file ends before any character of the line was read.
bool ReadLine(fw::Archive& file, std::string& line) {
    line.clear();
    std::uint8_t c = 0;
    bool any = false;
    while (file.TryReadByte(c)) {
        any = true;
        if (c < 0x20) return true;
        line.push_back(static_cast<char>(c));
    }
    return any;
}

bool IsValidityNote(std::string_view note) {
    for (std::string_view word : {"hoax", "false", "withdrawn"})
        if (note.size() >= word.size() && EqualsNoCase(note.substr(0, word.size()), word)) return true;
    return false;
}

}  // namespace

bool BeginsAsZelvorFile(fw::Archive& file) {
    std::string line;
    while (ReadLine(file, line)) {
        if (line.empty()) continue;
        if (line[0] == '@') return ReadNumber(TextPart(line, 0, 5)) != 0;
        return ParseDate(TextPart(line, 0, 10)) != 0;
    }
    return false;
}

int ReadZelvorPeal(ImportRun& run, fw::Archive& file, std::ostream* log, CPeal& peal) {
    std::string line;
    for (;;) {
        if (!ReadLine(file, line)) return 0;
        if (line.empty()) continue;
        if (line[0] != '@') break;
        run.SetZelvorTower(run.Lists().Xref().Tower(ReadNumber(TextPart(line, 0, 5))));
    }

    peal.m_nTower = run.ZelvorTower();
    peal.m_date = ParseDate(TextPart(line, 0, 10));
    std::string rest = TextFromOutside(TextFrom(line, 11));
    if (std::size_t q = rest.find('"'); q != std::string::npos) {
        std::string note = rest.substr(q + 1);
        // The closing quote ends the line; a note left open keeps its last character.
        if (note.ends_with('"')) note.pop_back();
        rest.erase(q);
        if (!note.empty()) peal.m_texts[IsValidityNote(note) ? Validity : Footnote].push_back(note);
    }
    TrimSpaces(rest);
    if (!rest.empty()) peal.m_nMethod = run.Answers().MethodByTitle(rest, LogReport(log));
    return 1;
}

}  // namespace chimelog
