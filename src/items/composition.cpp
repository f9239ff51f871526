/*
 * Stores, orders, names and finds compositions. Composer, method, length and arranger come first
 * in the order, so compositions sharing these four lie together, sorted by their details. Entries
 * made by a list point at that list's context, and their name comparison and display text follow
 * it whenever it is changed. FindOrCreateComposition sets the context, searches the run of equal
 * entries and, failing that, lets NewItem fill a new entry from the context. The text functions at
 * the end resolve keys through the lists and have a fallback for a key that names nothing.
 */
#include "items/composition.h"

#include "items/list_search.h"
#include "items/person_list.h"
#include "items/stored_text.h"
#include "refdb/reference_lists.h"
#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// Stands in for entries without a list's context; it has static lifetime because Context returns a
// reference to it.
const CompositionContext kNoContext;

int Sign(long long difference) {
    return (difference > 0) - (difference < 0);
}

// The four numbers that order compositions, in their order.
int CompareNumbers(ItemKey composer, ItemKey method, std::int32_t length, ItemKey arranger,
                   ItemKey otherComposer, ItemKey otherMethod, std::int32_t otherLength,
                   ItemKey otherArranger) {
    // Widened before subtracting so that the difference keeps its sign: key 3 against key 5 gives
    // -2, hence -1, rather than a wrapped large number.
    if (int r = Sign(static_cast<long long>(composer) - otherComposer)) return r;
    if (int r = Sign(static_cast<long long>(method) - otherMethod)) return r;
    if (int r = Sign(static_cast<long long>(length) - otherLength)) return r;
    return Sign(static_cast<long long>(arranger) - otherArranger);
}

// Gives an empty string for key 0, for a missing methods list and for a key the list does not
// hold, so callers can join the result without a check.
std::string MethodDisplayName(const ReferenceLists& lists, ItemKey key) {
    KeyedList* methods = lists.Find(ListId::Methods);
    const ListItem* method = methods && key != 0 ? methods->GetItem(key) : nullptr;
    return method ? method->DisplayName(false) : std::string();
}

std::string Decimal(std::int64_t value) {
    return NumberText(static_cast<std::int32_t>(value));
}

}  // namespace

const CompositionContext& Composition::Context() const {
    return m_pContext ? *m_pContext : kNoContext;
}

bool Composition::FitsContext() const {
    const CompositionContext& c = Context();
    return Composer == c.Composer && Method == c.Method && Length == c.Length && Arranger == c.Arranger;
}

ItemKey Composition::ReadFields(fw::Archive& file) {
    // Every field starts empty: an entry must not take the context's numbers for
    // the fields its record leaves out.
    const CompositionContext* context = m_pContext;
    const ReferenceLists* siblings = m_pSiblings;
    *this = Composition();
    // The assignment above also cleared both links to the owning list. Without them the entry
    // would fall back to the empty context and could not name its method or persons.
    m_pContext = context;
    m_pSiblings = siblings;
    ItemKey key = 0;
    TaggedFieldReader reader(file);
    Field field;
    while (reader.Next(field)) {
        switch (field.Letter) {
            case kKeyFieldLetter:
                key = field.Long;
                break;
            case kLengthField:
                Length = static_cast<std::int32_t>(field.Long);
                break;
            case kMethodField:
                Method = field.Long;
                break;
            case kComposerField:
                Composer = field.Long;
                break;
            case kArrangerField:
                Arranger = field.Long;
                break;
            case kDetailsField:
                MethodDetails = field.Text;
                break;
            case kNameField:
                CompName = field.Text;
                break;
            case kFiguresField:
                Figures = field.Text;
                break;
            // Fields with other letters are skipped and the rest of the record is still read.
            default:
                break;
        }
    }
    // A record without a key field yields key 0.
    Key = key;
    return key;
}

void Composition::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    // A negative length survives the unsigned form: -1 goes out as 4294967295 and ReadFields casts
    // it back to -1.
    WriteLongField(file, kLengthField, static_cast<std::uint32_t>(Length));
    WriteLongField(file, kMethodField, Method);
    WriteLongField(file, kComposerField, Composer);
    WriteLongField(file, kArrangerField, Arranger);
    WriteTextField(file, kDetailsField, MethodDetails);
    WriteTextField(file, kNameField, CompName);
    WriteTextField(file, kFiguresField, Figures);
    EndRecord(file);
}

// The columns must stay in step with CompositionList::CsvHeader. The figures are left out of both.
void Composition::WriteCsvRow(std::ostream& out) const {
    out << Key << ',' << Length << ',' << Method << ',' << Composer << ',' << Arranger << ','
        << CsvQuotedField(MethodDetails) << ',' << CsvQuotedField(CompName) << "\r\n";
}

// CompName takes no part, so two compositions that differ only in name compare equal. A search for
// one exact composition has to walk the whole run of equals.
int Composition::CompareItems(const ListItem* other) const {
    if (!other) return -1;
    const auto& that = static_cast<const Composition&>(*other);
    if (int r = CompareNumbers(Composer, Method, Length, Arranger, that.Composer, that.Method, that.Length,
                               that.Arranger))
        return r;
    return CompareNoCase(MethodDetails, that.MethodDetails);
}

// Uses the same sequence of keys as CompareItems, so that a search by text agrees with the list's
// order. The result is only meaningful once the list's context has been set.
int Composition::CompareName(std::string_view text) const {
    const CompositionContext& c = Context();
    if (int r =
            CompareNumbers(Composer, Method, Length, Arranger, c.Composer, c.Method, c.Length, c.Arranger))
        return r;
    return CompareNoCaseSign(MethodDetails, text);
}

std::string Composition::DisplayName(bool) const {
    if (FitsContext()) return MethodDetails + " " + CompName;
    std::string method;
    std::string composer;
    std::string arranger;
    // Without lists the three names stay empty, so a length of 5040 gives "\-5040" followed by
    // three spaces.
    if (m_pSiblings) {
        method = MethodDisplayName(*m_pSiblings, Method);
        PersonList& persons = Persons(*m_pSiblings);
        composer = PersonInitialsKey(persons, Composer);
        arranger = PersonInitialsKey(persons, Arranger);
    }
    return "\\-" + Decimal(Length) + " " + method + " " + composer + " " + arranger;
}

std::unique_ptr<ListItem> CompositionList::NewItem() const {
    auto entry = std::make_unique<Composition>();
    // This points at the list's own member, so a later SetContext also changes how this entry
    // compares and displays. The four values copied below are fixed at this moment.
    entry->m_pContext = &m_context;
    entry->m_pSiblings = Siblings();
    const CompositionContext& c = m_context;
    entry->Composer = c.Composer;
    entry->Method = c.Method;
    entry->Length = c.Length;
    entry->Arranger = c.Arranger;
    return entry;
}

void CompositionList::Adopt(ListItem& item) const {
    // Only the lists are linked here; the context pointer stays as it was.
    static_cast<Composition&>(item).m_pSiblings = Siblings();
}

std::string CompositionList::CsvHeader() const {
    return "\"Composition No\",\"Length\",\"Method\",\"Composer\",\"Arranger\",\"Methods\",\"Name\"";
}

std::string CompositionLine(const ReferenceLists& lists, ItemKey key, bool brackets) {
    const Composition* entry = key != 0 ? Compositions(lists).GetComposition(key) : nullptr;
    if (!entry) return "???";
    if (!brackets) return entry->MethodDetails;
    std::string method = MethodDisplayName(lists, entry->Method);
    // For the title "Spliced Major (8m)" the bracket opens at 14 and the size is 18, so three
    // characters, "(8m", are taken and the closing bracket is put back after the details. A title
    // without a closing bracket at its end, or one that begins with a bracket, gives the bare
    // details.
    std::size_t open = method.find('(');
    if (method.ends_with(')') && open != std::string::npos && open > 0)
        return method.substr(open, method.size() - 1 - open) + ": " + entry->MethodDetails + ")";
    return entry->MethodDetails;
}

std::string CompositionName(const ReferenceLists& lists, ItemKey key) {
    const Composition* entry = key != 0 ? Compositions(lists).GetComposition(key) : nullptr;
    return entry ? entry->CompName : "???";
}

std::string CompositionShortText(const ReferenceLists& lists, ItemKey key) {
    const Composition* entry = key != 0 ? Compositions(lists).GetComposition(key) : nullptr;
    return entry ? entry->MethodDetails.substr(0, 50) : std::string();
}

std::string CompositionSgml(const Composition& composition) {
    std::string text;
    if (!composition.MethodDetails.empty()) text += "<cm>" + composition.MethodDetails;
    if (!composition.CompName.empty()) text += "<cn>" + composition.CompName;
    return text;
}

std::string ContextTitle(const ReferenceLists& lists, const CompositionContext& c) {
    std::string title = Decimal(c.Length) + " " + MethodDisplayName(lists, c.Method);
    PersonList& persons = Persons(lists);
    // A key of 0 or one that names no person drops the whole " by " part, and " arr. " below works
    // likewise.
    if (const Person* composer = c.Composer != 0 ? persons.GetPerson(c.Composer) : nullptr)
        title += " by " + PersonName(*composer);
    if (const Person* arranger = c.Arranger != 0 ? persons.GetPerson(c.Arranger) : nullptr)
        title += " arr. " + PersonName(*arranger);
    return title;
}

ItemKey FindOrCreateComposition(CompositionList& list, std::int32_t length, ItemKey method, ItemKey composer,
                                ItemKey arranger, std::string_view nameText, std::string_view detailsText) {
    // The values follow the field order of CompositionContext, not that of the parameters. The
    // context stays set after the call, and NewItem below depends on it.
    list.SetContext({composer, method, length, arranger});
    std::string name = StoredText(nameText);
    std::string details = StoredText(detailsText);

    Composition probe;
    probe.Composer = composer;
    probe.Method = method;
    probe.Length = length;
    probe.Arranger = arranger;
    probe.MethodDetails = details;
    for (ItemKey key = FirstAtOrAfter(list, probe); key != 0; key = list.NextKey(key, 1)) {
        const Composition* entry = list.GetComposition(key);
        if (!entry || entry->CompareItems(&probe) != 0) break;
        // Equal entries may still differ in the case of the details or in the name, so both are
        // compared exactly.
        if (entry->MethodDetails == details && entry->CompName == name)
            return entry->RedirectKey != 0 ? entry->RedirectKey : key;
    }
    // An entry of the context, which holds the four values.
    std::unique_ptr<ListItem> entry = list.NewItem();
    static_cast<Composition&>(*entry).MethodDetails = details;
    static_cast<Composition&>(*entry).CompName = name;
    return list.InsertItem(std::move(entry));
}

CompositionList& Compositions(const ReferenceLists& lists) {
    return dynamic_cast<CompositionList&>(lists.Get(ListId::Comps));
}

}  // namespace chimelog
