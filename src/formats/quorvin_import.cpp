/*
 * Turns the records of an archive into peals, one record to a call. ReadQuorvinPeal has
 * ReadQuorvinRecord cut and decode the bytes, then picks the fields by their fixed places and
 * turns names into keys through the run's lists and its cache of answers. The archive's position
 * decides which record comes next, and the test of the file's kind moves it past the first record
 * too.
 */
#include "formats/quorvin_import.h"

#include "formats/import_fields.h"
#include "formats/import_names.h"
#include "items/person_list.h"
#include "items/tenor_text.h"
#include "items/tower_lookup.h"
#include "methods/method_title.h"
#include "text/name_text.h"
#include "text/number_text.h"
#include "text/unicode_text.h"

namespace chimelog {

namespace {

// The values are places in the record, fixed by the file format. Places 14 to 22 are the ringers
// between the named ones, and 28 is the last place that kQuorvinFields keeps.
enum QuorvinField : std::size_t {
    kAssociation = 0,
    kPlace = 1,
    kCounty = 2,
    kDedication = 3,
    kDate = 4,
    kTenor = 5,
    kHours = 6,
    kMinutes = 7,
    kChanges = 8,
    kMethodName = 9,
    kMethodClass = 10,
    kMethodStage = 11,
    kFirstRinger = 12,
    kSecondRinger = 13,
    kLastRinger = 23,
    kConductor = 24,
    kComposer = 25,
    kFirstNote = 26,
    kLastNote = 28,
};

// Day counts from here on include the 29 February 1900 that never was.
constexpr std::uint32_t kFictitiousLeapDay = 59;

// The leading digits of the text; no digits, no number.
bool LeadingNumber(std::string_view text, std::uint32_t& value) {
    value = 0;
    std::size_t i = 0;
    // Nine digits at most keep the value, up to 999999999, within 32 bits. "36525.75" gives 36525.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 9; ++i)
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    return i > 0;
}

}  // namespace

bool ReadQuorvinRecord(fw::Archive& file, std::vector<std::string>& fields, std::size_t& count) {
    fields.clear();
    count = 0;
    std::string record;
    std::uint8_t c = 0;
    // Tells an ended file from an empty record: a lone zero byte is still a record, with one empty
    // field, and the last record needs no zero byte.
    bool any = false;
    while (file.TryReadByte(c)) {
        any = true;
        if (c == 0) break;
        record.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    // The older program writes its code page, the field mark the byte 0xB0; a record in
    // UTF-8 writes that mark as the character U+00B0 instead.
    const bool utf8 = !IsAsciiText(record) && IsValidUtf8(record);
    const std::string mark =
        utf8 ? std::string("\xC2\xB0") : std::string(1, static_cast<char>(kQuorvinFieldEnd));
    for (std::size_t start = 0;;) {
        std::size_t end = record.find(mark, start);
        std::string_view part =
            std::string_view(record).substr(start, end == std::string::npos ? end : end - start);
        std::string field = utf8 ? NfcText(part) : TextFromWindows1252(part);
        TrimSpaces(field);
        // Later fields are still counted. The text after the last mark counts too, even when
        // empty, so a record with one mark has count 2.
        if (count < kQuorvinFields) fields.push_back(std::move(field));
        ++count;
        if (end == std::string::npos) return true;
        start = end + mark.size();
    }
}

bool BeginsAsQuorvinFile(fw::Archive& file) {
    std::vector<std::string> fields;
    std::size_t count = 0;
    return ReadQuorvinRecord(file, fields, count) && count > 1;
}

DateNumber QuorvinDate(std::uint32_t days) {
    static const DateNumber firstOfJanuary1900 = MakeDate(1, 1, 1900);
    // Day 58 is 28 February, 59 becomes 58 and is the same day, and 60 becomes 59, which is 1
    // March.
    if (days >= kFictitiousLeapDay) --days;
    return firstOfJanuary1900 + static_cast<DateNumber>(days);
}

std::string SpacedName(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        // NextCodePoint moves at past the whole character, so the append copies all its bytes. A
        // space byte never occurs inside a longer UTF-8 character, so testing the one byte before
        // start is enough.
        if (IsCapitalLetter(NextCodePoint(text, at)) && start > 0 && text[start - 1] != ' ')
            out.push_back(' ');
        out.append(text.substr(start, at - start));
    }
    return out;
}

int ReadQuorvinPeal(ImportRun& run, fw::Archive& file, std::ostream* log, CPeal& peal) {
    std::vector<std::string> fields;
    std::size_t count = 0;
    if (!ReadQuorvinRecord(file, fields, count) || count <= 1) return 0;
    // A short record gets empty fields here, so that every place of the enum can be read.
    fields.resize(kQuorvinFields);
    auto field = [&fields](std::size_t i) -> const std::string& { return fields[i]; };

    FindOrCreateCache& answers = run.Answers();
    peal.m_nAssociation = answers.Association(field(kAssociation), log);
    // Settled before the tenor and the tower, which both depend on it: the tenor is a plain number
    // for handbells and goes through ParseTenor for tower bells.
    peal.m_bHand = field(kSecondRinger).empty() ? 1 : 0;
    peal.m_nTenor = PealTenor(peal.m_bHand ? ReadNumber(field(kTenor)) : ParseTenor(field(kTenor)));
    peal.m_nTower = FindOrCreateTowerParts(run.Lists(), 0, field(kPlace), field(kCounty), field(kDedication),
                                           peal.m_bHand != 0, peal.m_nTenor);
    if (std::uint32_t days = 0; LeadingNumber(field(kDate), days)) peal.m_date = QuorvinDate(days);
    peal.m_nTime = static_cast<std::uint16_t>(ReadNumber(field(kHours)) * 60 + ReadNumber(field(kMinutes)));
    peal.m_nChanges = ReadNumber(field(kChanges));
    if (!field(kMethodName).empty() || !field(kMethodClass).empty() || !field(kMethodStage).empty())
        peal.m_nMethod =
            answers.MethodByParts(1, field(kMethodName), field(kMethodClass), field(kMethodStage));

    const std::uint16_t conductor = ReadNumber(field(kConductor));
    for (std::size_t i = kFirstRinger; i <= kLastRinger; ++i) {
        if (field(i).empty()) continue;
        ItemKey key = answers.Person(SpacedName(field(i)), log);
        peal.m_ringers.push_back(key);
        // The conductor's number counts ringer fields, empty ones included, not places in
        // m_ringers. With field 13 empty, number 3 is field 14 (14 - 12 + 1), whose ringer is kept
        // second; 0 matches nobody.
        if (i - kFirstRinger + 1 == conductor) peal.m_nConductor = key;
    }
    if (!field(kComposer).empty()) peal.m_texts[Footnote].push_back("c:" + field(kComposer));
    for (std::size_t i = kFirstNote; i <= kLastNote; ++i)
        if (!field(i).empty()) peal.m_texts[Footnote].push_back(field(i));
    return 1;
}

}  // namespace chimelog
