/*
 * Turns a stream of tag and text pairs into one peal for each call, for two dialects, and compares
 * tenors for the older one. Each parser insists on its opening tag, then loops over elements until
 * the next peal's opening tag, which it pushes back. Simple values go straight into the record,
 * while names become list keys through find-or-create calls that may add entries to the run's
 * lists. Things described by several elements, such as a method, are collected first and resolved
 * after the loop. Some elements are read according to what came before them, above all the tenor,
 * which depends on the hand flag.
 */
#include "formats/sgml_import.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/import_fields.h"
#include "formats/import_names.h"
#include "formats/import_tower.h"
#include "formats/rw_style.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/steeplex_tower.h"
#include "items/tenor_text.h"
#include "items/tower.h"
#include "items/tower_lookup.h"
#include "methods/method_title.h"
#include "text/date_text.h"
#include "text/name_text.h"
#include "text/number_text.h"
#include "text/time_text.h"

namespace chimelog {

namespace {

// Steeplex keys from here on are not the outside database's own towers.
constexpr std::uint32_t kSteeplexTenorKeys = 8000;

// A tag is dispatched on its first character and its second, a one-character tag
// having a space as its second.
struct TagCode {
    char first;
    char second;
};

// An empty tag gives a null first character and falls to the default case. Characters past the
// second are ignored, so "rab" acts as "ra".
TagCode CodeOf(const std::string& tag) {
    return {tag.empty() ? '\0' : tag[0], tag.size() > 1 ? tag[1] : ' '};
}

// The date of a key written year first: the year in characters 0 to 3, the month
// in 5 and 6, the day in 8 and 9 ("1996-01-01").
DateNumber DateOfKey(std::string_view text) {
    // The positions are fixed and what follows character 9 is not looked at, so a day sequence or
    // a Steeplex key may stand behind the date.
    return MakeDate(static_cast<std::uint8_t>(ReadNumber(TextPart(text, 8, 2))),
                    static_cast<std::uint8_t>(ReadNumber(TextPart(text, 5, 2))),
                    ReadNumber(TextPart(text, 0, 4)));
}

// The match is on capitals only and anywhere in the text, so "Withdrawn" stays an ordinary
// footnote.
bool IsWithdrawn(const std::string& text) {
    return text.find("WITHDRAWN") != std::string::npos;
}

void AddFootnote(CPeal& peal, const std::string& text) {
    peal.m_texts[IsWithdrawn(text) ? Validity : Footnote].push_back(text);
}

// Growing the list fills skipped places with key 0. If place 2 is set first, places 0 and 1 hold 0
// until they are set themselves.
void SetRinger(CPeal& peal, std::size_t i, ItemKey key) {
    if (peal.m_ringers.size() <= i) peal.m_ringers.resize(i + 1, 0);
    peal.m_ringers[i] = key;
}

// A method whose texts are all empty is no method: no empty entry is made for it.
bool NamesAMethod(const std::string& name, const std::string& classText, const std::string& stage) {
    return !name.empty() || !classText.empty() || !stage.empty();
}

// A ringer of the new dialect is resolved once its own elements are read: the
// export writes the person's own title and suffix right after the name, before the
// peal's prefix and suffix for that place.
struct PendingRinger {
    bool active = false;
    std::size_t place = 0;
    std::string name;
    std::vector<std::string> titles;
    std::vector<std::string> suffixes;
    bool conductor = false;

    // Resetting the whole struct keeps the titles, suffixes and conductor mark of the ringer
    // before from reaching this one. That ringer must be finished by then, and the parser's loop
    // sees to it, since a plain r is not one of a ringer's own elements.
    void Start(std::size_t i, const std::string& text) {
        *this = {};
        active = true;
        place = i;
        name = text;
    }

    // Resolves the name with the first title and first suffix, and learns from the two flags which
    // of them the person holds. Clearing active makes a second call do nothing, so the parser can
    // call this before every element that is not the ringer's own.
    void Finish(FindOrCreateCache& answers, CPeal& peal, std::ostream* log) {
        if (!active) return;
        active = false;
        bool titleTaken = false;
        bool suffixTaken = false;
        ItemKey key = answers.Ringer(name, titles.empty() ? "" : titles.front(),
                                     suffixes.empty() ? "" : suffixes.front(), titleTaken, suffixTaken, log);
        SetRinger(peal, place, key);
        // What the person does not hold is the peal's own, the last one written counting.
        if (titles.size() > (titleTaken ? 1u : 0u)) peal.SetTextAt(Prefix, place, titles.back());
        // With suffixes "jun" and "50th": if the person holds "jun", the count 2 exceeds 1 and
        // "50th" goes to the peal. A lone "jun" that is held leaves nothing for the peal; one that
        // is not held becomes the peal's text.
        if (suffixes.size() > (suffixTaken ? 1u : 0u)) peal.SetTextAt(Suffix, place, suffixes.back());
        if (conductor) peal.m_nConductor = key;
    }
};

// Parts of the tower, method and composition, held until the whole peal is read because each is
// looked up by several parts together.
struct NewPending {
    std::string tower;
    std::string county;
    std::string dedication;
    ItemKey steeplexKey = 0;
    std::string methodName;
    std::string methodClass;
    std::uint16_t methodCount = 0;
    std::string methodStage;
    std::string compositionText;
    std::string compositionName;
};

}  // namespace

int ParseNewSgmlPeal(ImportRun& run, ElementReader& file, std::ostream* log, CPeal& peal) {
    FindOrCreateCache& answers = run.Answers();
    std::string tag;
    std::string text;
    // A wrong first tag returns 0 before the peal is touched, but that element has been consumed
    // and is not pushed back.
    if (!file.ReadElement(tag, text) || tag != "k") return 0;
    peal.m_date = DateOfKey(text);
    std::size_t slash = text.find('/');
    peal.m_nDaySeq = slash == std::string::npos ? 0 : PealDaySeq(ReadNumber(TextFrom(text, slash)));
    if (log) *log << text << ' ';

    NewPending p;
    PendingRinger ringer;
    // Signed, so that -1 can mean no ringer yet; the first r element raises it to 0.
    long r = -1;  // the ringer the ringer elements belong to
    bool nextPeal = false;
    while (file.ReadElement(tag, text)) {
        if (tag == "k") {
            nextPeal = true;
            break;
        }
        const TagCode code = CodeOf(tag);
        // Any tag beginning r with a second character leaves the current ringer open, even one
        // that ends up in the Extras.
        const bool ownElement = code.first == 'r' && code.second != ' ';
        // Elements keep their order of effect: a ringer is complete at the next one not its own.
        if (!ownElement || !ringer.active) ringer.Finish(answers, peal, log);
        switch (code.first) {
            case 'a':
                if (code.second == ' ')
                    peal.m_nAssociation = answers.Association(text, log);
                else
                    AddTaggedExtra(peal, tag, text);
                break;
            case 'b':
                if (code.second == ' ')
                    peal.m_nConductor = answers.NamedPerson(text, log);
                else
                    AddTaggedExtra(peal, tag, text);
                break;
            case 'c':
                if (code.second == ' ')
                    peal.m_nComposer = answers.NamedPerson(text, log);
                else if (code.second == 'a')
                    peal.m_nArranger = answers.NamedPerson(text, log);
                else if (code.second == 'm')
                    p.compositionText = text;
                else if (code.second == 'n')
                    p.compositionName = text;
                else
                    AddTaggedExtra(peal, tag, text);
                break;
            case 'f':
                AddFootnote(peal, text);
                break;
            case 'h':
                peal.m_nTime = ParseTime(text);
                break;
            case 'i':
                // Any text but "h" means tower bells. A tw element met earlier has been read by
                // the old value and is not read again.
                peal.m_bHand = text == "h" ? 1 : 0;
                break;
            case 'm':
                if (code.second == ' ')
                    p.methodName = text;
                else if (code.second == 'c')
                    p.methodClass = text;
                else if (code.second == 'n')
                    p.methodCount = ReadNumber(text);
                else if (code.second == 's')
                    p.methodStage = text;
                else
                    AddTaggedExtra(peal, tag, text);
                break;
            case 'n':
                peal.m_nChanges = ReadNumber(text);
                break;
            case 'r':
                // Only the name is noted here. The person cannot be looked up until the title and
                // suffix elements behind it have been seen.
                if (code.second == ' ') {
                    ++r;
                    ringer.Start(static_cast<std::size_t>(r), text);
                } else if (r >= 0 && code.second == 'a') {
                    ringer.suffixes.push_back(text);
                } else if (r >= 0 && code.second == 'b') {
                    // Goes straight to the peal, since the bell text plays no part in finding the
                    // person.
                    peal.SetTextAt(Bells, static_cast<std::size_t>(r), text);
                } else if (r >= 0 && code.second == 'c') {
                    ringer.conductor = true;
                } else if (r >= 0 && code.second == 't') {
                    ringer.titles.push_back(text);
                } else {
                    AddTaggedExtra(peal, tag, text);
                }
                break;
            case 's':
                if (code.second == ' ') {
                    // Only the first reference counts: once a page is set, a further text
                    // beginning RW is kept as a source.
                    if (peal.m_nRWPage == 0 && text.starts_with("RW"))
                        peal.m_nRWPage = CPeal::RWPageFromDisplay(peal, ReadLongNumber(TextFrom(text, 2)));
                    else
                        peal.m_texts[Source].push_back(text);
                } else if (code.second == 'c') {
                    peal.m_texts[Correction].push_back(text);
                } else {
                    AddTaggedExtra(peal, tag, text);
                }
                break;
            // The texts are only collected, but tw takes effect at once: a plain number for
            // handbells, a tenor text for tower bells, going by the hand flag at this moment.
            case 't':
                if (code.second == ' ')
                    p.tower = text;
                else if (code.second == 'c')
                    p.county = text;
                else if (code.second == 'd')
                    p.dedication = text;
                else if (code.second == 'k')
                    p.steeplexKey = ReadNumber(text);
                else if (code.second == 'w')
                    peal.m_nTenor = PealTenor(peal.m_bHand ? ReadNumber(text) : ParseTenor(text));
                else
                    AddTaggedExtra(peal, tag, text);
                break;
            case 'v':
                peal.m_texts[Validity].push_back(text);
                break;
            case 'x':
                peal.m_texts[Extra].push_back(text);
                break;
            default:
                AddTaggedExtra(peal, tag, text);
                break;
        }
    }

    // Completes a ringer still open when the file ends or the next peal begins, as the loop stops
    // before its own call to Finish in both cases.
    ringer.Finish(answers, peal, log);
    // Called after the loop because the lookup is also given the hand flag and the tenor, which
    // may come in any order among the tower's elements.
    peal.m_nTower = answers.SgmlTower(p.steeplexKey, p.tower, p.county, p.dedication, peal.m_bHand != 0,
                                      peal.m_nTenor, log);
    // The count alone does not make a method: an mn element without name, class or stage is
    // dropped. The method has to be settled before the composition, which is looked up by its key.
    if (NamesAMethod(p.methodName, p.methodClass, p.methodStage))
        peal.m_nMethod = answers.MethodByParts(p.methodCount, p.methodName, p.methodClass, p.methodStage);
    if (!p.compositionName.empty() || !p.compositionText.empty())
        peal.m_nComposition =
            FindOrCreateComposition(Compositions(run.Lists()), peal.m_nChanges, peal.m_nMethod,
                                    peal.m_nComposer, peal.m_nArranger, p.compositionName, p.compositionText);
    // The element read last is the next peal's k, as nothing has been read from the file since the
    // loop ended.
    if (nextPeal) file.PushBack();
    return 1;
}

namespace {

char FirstOf(const std::string& tag) {
    return tag.empty() ? '\0' : tag[0];
}

// An old-dialect ringer: "J Smith (1st peal)*" is J Smith with the Suffix 1st peal,
// and the star makes him the conductor.
void ReadOldRinger(ImportRun& run, CPeal& peal, std::size_t i, std::string text, std::ostream* log) {
    std::size_t open = text.find('(');
    if (open != std::string::npos) {
        std::size_t close = text.rfind(')');
        if (close == std::string::npos || close < open) close = text.size();
        peal.SetTextAt(Suffix, i, text.substr(open + 1, close - open - 1));
        text = text.substr(0, open) + std::string(TextFrom(text, close + 1));
        TrimSpaces(text);
    }
    bool conductor = text.ends_with('*');
    if (conductor) {
        text.pop_back();
        TrimSpaces(text);
    }
    ItemKey key = run.Answers().Person(text, log);
    SetRinger(peal, i, key);
    if (conductor) peal.m_nConductor = key;
}

// The tenor, in pounds, that the Steeplex list records for key k; 0 when none.
std::uint16_t SteeplexTenor(const ReferenceLists& lists, ItemKey k) {
    const SteeplexTower* tower = SteeplexTowers(lists).GetSteeplexTower(k);
    return tower ? tower->Tenor : 0;
}

bool InSteeplexTenorRange(ItemKey k) {
    return k > 0 && k < kSteeplexTenorKeys;
}

}  // namespace

// Needs a q element and then a p element before anything else. Unlike the new dialect, tower,
// association, persons and tenor are resolved as they are met, so the order of elements in the
// file matters; only the method waits for the end.
int ParseOldSgmlPeal(ImportRun& run, ElementReader& file, std::ostream* log, CPeal& peal) {
    const ReferenceLists& lists = run.Lists();
    std::string tag;
    std::string text;
    if (!file.ReadElement(tag, text) || FirstOf(tag) != 'q') return 0;
    // The text "A" leaves no trace. Any other is kept, as a validity note if it holds a capital W
    // and otherwise as an extra.
    if (text != "A") {
        if (text.find('W') != std::string::npos)
            peal.m_texts[Validity].push_back("q:" + text);
        else
            AddTaggedExtra(peal, "q", text);
    }
    if (!file.ReadElement(tag, text) || FirstOf(tag) != 'p') return 0;
    if (log) *log << text << ' ';
    peal.m_date = DateOfKey(text);
    // In "1996-01-01/2@345" the "@" is at 12, so the Steeplex key is 345 and the sequence is the
    // one character from 11, "2". In "1996-01-01@345" the "@" is at 10, which leaves no room for a
    // sequence, and an empty text is read instead.
    std::size_t at = text.find('@');
    ItemKey steeplexKey = at == std::string::npos ? 0 : ReadNumber(TextFrom(text, at + 1));
    if (peal.m_date != 0) {
        std::size_t end = at == std::string::npos ? text.size() : at;
        peal.m_nDaySeq = PealDaySeq(ReadNumber(end > 11 ? TextPart(text, 11, end - 11) : ""));
    }

    std::size_t b = 0;  // the bell the next "n" names is b - 1
    std::string methodName;
    std::string stageText;
    std::string classText;
    bool nextPeal = false;
    while (file.ReadElement(tag, text)) {
        switch (FirstOf(tag)) {
            case 'q':
                nextPeal = true;
                break;
            case '@':
            case 'k':
                // Replaces the key taken from the p element, and reaches the tower lookup only if
                // it comes before the l element.
                steeplexKey = ReadNumber(text);
                break;
            case 'a':
                classText = text;
                // The class serves the method lookup after the loop and is also kept word for word
                // in the Extras.
                AddTaggedExtra(peal, "a", text);
                break;
            case 'b':
                // A label equal to the usual one for this place is not stored. The count goes up
                // either way, so the n element that follows finds its place.
                if (text != BellLabel(peal, b)) peal.SetTextAt(Bells, b, text);
                ++b;
                break;
            case 'c':
                peal.m_nComposer = FindOrCreatePerson(Persons(lists), text, false, log);
                if (peal.m_nComposer == 0) AddTaggedExtra(peal, "c", text);
                break;
            case 'f':
                AddFootnote(peal, text);
                break;
            case 'g':
                peal.m_nAssociation = run.Answers().Association(text, log);
                break;
            case 'i':
                peal.m_bHand = text == "h" ? 1 : 0;
                // A w element read before the hand flag was multiplied by 112, and this undoes it:
                // 15 became 1680 and is 15 again. If w comes later the tenor is still 0 here, and
                // w then stores the plain number.
                if (peal.m_bHand) peal.m_nTenor /= 112;
                break;
            case 'l': {
                // Uses the key, tenor and hand flag as read so far; elements for them that come
                // after this one do not affect the choice of tower.
                peal.m_nTower =
                    FindOrCreateTower(lists, text, steeplexKey, peal.m_nTenor, peal.m_bHand != 0, log);
                if (peal.m_nTower == 0) {
                    AddTaggedExtra(peal, "l", text);
                    break;
                }
                // For the log alone. It stays 0 for handbells and for keys outside 1 to 7999, and
                // compares with the tenor of the tower chosen from the run's list, not with the
                // Steeplex entry.
                int difference = 0;
                if (InSteeplexTenorRange(steeplexKey) && !peal.m_bHand)
                    if (const Tower* tower = Towers(lists).GetTower(peal.m_nTower))
                        difference = std::abs(int(peal.m_nTenor) - int(tower->Tenor));
                if (log) *log << difference << ' ';
                break;
            }
            case 'm':
                methodName = text;
                break;
            // A ringer belongs to the bell element read last, so with none yet there is no place
            // to give him and the text goes to the Extras.
            case 'n':
                if (b == 0)
                    AddTaggedExtra(peal, tag, text);
                else
                    ReadOldRinger(run, peal, b - 1, text, log);
                break;
            case 'o':
                // This repeats the date from the p element, so it is kept only when it says
                // something different.
                if (text != DateShortText(peal.m_date, true)) AddTaggedExtra(peal, "o", text);
                break;
            case 'r':
                peal.m_nChanges = ReadNumber(text);
                break;
            case 's':
                stageText = text;
                break;
            case 't':
                peal.m_nTime = ParseTime(text);
                break;
            case 'v':
                peal.m_texts[Validity].push_back(text);
                break;
            case 'w': {
                std::uint32_t tenor = ReadNumber(text);
                peal.m_nTenor = PealTenor(peal.m_bHand ? tenor : tenor * 112);
                break;
            }
            case 'x':
                // The first two characters are skipped without being checked, and a later x
                // element replaces the page.
                peal.m_nRWPage = CPeal::RWPageFromDisplay(peal, ReadLongNumber(TextFrom(text, 2)));
                break;
            default:
                AddTaggedExtra(peal, tag, text);
                break;
        }
        // A break inside the switch leaves only the switch, so the flag carries the end of the
        // peal out to the loop.
        if (nextPeal) break;
    }

    // Name, stage and class come in separate elements, so the lookup waits until all have been
    // read.
    if (NamesAMethod(methodName, classText, stageText))
        peal.m_nMethod =
            FindOrAddMethodByAbbreviation(Methods(lists), methodName, stageText, classText, LogReport(log));
    if (nextPeal) file.PushBack();
    return 1;
}

// The element is not pushed back, so a parser given the same reader straight afterwards would miss
// the opening tag and return 0. The whole tag must be "k" here, while the two old-dialect tests
// look at the first character only.
bool BeginsAsNewSgml(ElementReader& file) {
    std::string tag, text;
    return file.ReadElement(tag, text) && tag == "k";
}

bool BeginsAsOldSgml(ElementReader& file) {
    std::string tag, text;
    return file.ReadElement(tag, text) && FirstOf(tag) == 'q';
}

bool BeginsAsOldSgmlRecords(ElementReader& file) {
    std::string tag, text;
    return file.ReadElement(tag, text) && FirstOf(tag) == 'p';
}

// Reads from one p element up to the next, which it pushes back, so repeated calls walk the file
// record by record. Only w elements are used in between; the last one counts, and a record with
// none has tenor 0.
int CheckSgmlTenor(const ReferenceLists& lists, ElementReader& file, std::ostream* log) {
    std::string tag;
    std::string text;
    if (!file.ReadElement(tag, text) || FirstOf(tag) != 'p') return 0;
    if (log) *log << text << ' ';
    std::size_t at = text.find('@');
    ItemKey key = at == std::string::npos ? 0 : ReadNumber(TextFrom(text, at + 1));
    long tenor = 0;
    while (file.ReadElement(tag, text)) {
        if (FirstOf(tag) == 'p') {
            file.PushBack();
            break;
        }
        if (FirstOf(tag) == 'w') tenor = static_cast<long>(ReadNumber(text)) * 112;
    }
    // Tested only now so that a call without a log still consumes its record and returns 1.
    if (!log) return 1;
    // A w of 10 makes 1120 pounds; against a recorded 1100 the line reads 20 1120 1100. A key in
    // range that has no Steeplex entry gives a recorded tenor of 0, so the difference is then the
    // whole tenor.
    if (InSteeplexTenorRange(key)) {
        long recorded = SteeplexTenor(lists, key);
        *log << std::labs(tenor - recorded) << ' ' << tenor << ' ' << recorded << '\n';
    } else {
        *log << "0 0 0\n";
    }
    return 1;
}

}  // namespace chimelog
