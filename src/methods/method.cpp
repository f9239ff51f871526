/*
 * Reads and writes a method's tagged record, writes its CSV row and defines the order of the
 * methods list. Class, Spliced and Little share one stored byte, which the reader splits and the
 * writer packs with the same masks. CompareItems normalises both names and leaves the rest to
 * CompareMethods, so a sort that normalised its names beforehand gets the same order.
 */
#include "methods/method.h"

#include "methods/method_names.h"
#include "refdb/tagged_field.h"
#include "text/compare_text.h"
#include "text/csv_field.h"
#include "text/number_text.h"

namespace chimelog {

namespace {

// The stored `p` byte: class in bits 0-3, spliced in bit 4, little in bit 5.
// Stored in list files: never change.
constexpr std::uint8_t kClassBits = 0x0F;
constexpr std::uint8_t kSplicedBit = 0x10;
constexpr std::uint8_t kLittleBit = 0x20;
// A count read above this is taken as damage.
constexpr std::uint16_t kMaxStoredCount = 500;

template <typename T>
int CompareValues(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Older lists kept the count of an unnamed entry as its name, "(8m)"; a count
// above kMaxStoredCount is damage.
void CorrectCount(CMethod& method) {
    std::string& name = method.Name;
    // The size is tested first because front() must not be called on an empty string. For "(8m)"
    // the number is read from "8m)", and the name is cleared so that the entry is found as an
    // unnamed one.
    if (name.size() > 2 && name.front() == '(' && name.ends_with("m)")) {
        method.MethodCount = ReadNumber(std::string_view(name).substr(1));
        name.clear();
    }
    // Comes after the name is dealt with, so a count read from a name is held to the limit too:
    // 500 stays, 501 becomes 0.
    if (method.MethodCount > kMaxStoredCount) method.MethodCount = 0;
}

}  // namespace

ItemKey CMethod::ReadFields(fw::Archive& file) {
    try {
        TaggedFieldReader reader(file);
        Field field;
        while (reader.Next(field)) {
            switch (field.Letter) {
                case kKeyFieldLetter:
                    Key = field.Long;
                    break;
                case 'p':
                    Class = field.Byte & kClassBits;
                    Spliced = (field.Byte & kSplicedBit) ? 1 : 0;
                    Little = (field.Byte & kLittleBit) ? 1 : 0;
                    break;
                case 's':
                    Stage = field.Byte;
                    break;
                case 'x':
                    RedirectKey = field.Long;
                    break;
                case 'm':
                    Name = std::string(field.Text);
                    break;
                case 'f':
                    FirstRung = static_cast<DateNumber>(field.Long);
                    break;
                case 'n':
                    MethodCount = field.Short;
                    break;
                // A letter not known here is passed over, and a member whose field is absent keeps
                // the value it had.
                default:
                    break;
            }
        }
    } catch (const fw::EndOfFileException&) {
        // The list keeps the fields of a record cut short: they are corrected too.
        CorrectCount(*this);
        // Rethrown so that the caller still learns that the file ended within the record.
        throw;
    }
    CorrectCount(*this);
    return Key;
}

void CMethod::WriteFields(fw::Archive& file) const {
    WriteLongField(file, kKeyFieldLetter, Key);
    // The mask keeps a class above 15 from spilling into the flag bits. Class 3 with both flags
    // set gives 0x33.
    std::uint8_t p = static_cast<std::uint8_t>((Class & kClassBits) | (Spliced ? kSplicedBit : 0) |
                                               (Little ? kLittleBit : 0));
    WriteByteField(file, 'p', p);
    WriteByteField(file, 's', Stage);
    WriteLongField(file, 'x', RedirectKey);
    WriteTextField(file, 'm', Name);
    WriteLongField(file, 'f', static_cast<std::uint32_t>(FirstRung));
    // A count of 1 can be left out because a new CMethod starts with 1 and keeps it when no 'n' is
    // read.
    if (MethodCount > 1) WriteShortField(file, 'n', MethodCount);
    EndRecord(file);
}

// A Little method of class 3 shows 19 in the class column, against 35 (0x23) in the stored byte.
void CMethod::WriteCsvRow(std::ostream& out) const {
    // The class column carries Little at 16, unlike the stored byte.
    out << NumberText(static_cast<std::int32_t>(Key)) << ',' << CsvQuotedField(Name) << ','
        << NumberText(16 * (Little ? 1 : 0) + Class) << ',' << NumberText(Stage) << ','
        << NumberText(MethodCount) << ',' << (Spliced ? "\"S\"" : "") << ',' << NumberText(FirstRung) << '\n';
}

int CMethod::CompareItems(const ListItem* other) const {
    const CMethod* that = dynamic_cast<const CMethod*>(other);
    // A null pointer or an item of another type counts as coming after this one.
    if (!that) return -1;
    return CompareMethods(*this, NormaliseName(Name), *that, NormaliseName(that->Name));
}

// The first difference decides. Name and count have to stay in front, because
// MethodList::FirstWithNameAndCount goes down the tree by those two alone.
int CompareMethods(const CMethod& a, std::string_view aName, const CMethod& b, std::string_view bName) {
    if (int r = CompareNoCaseSign(aName, bName)) return r;
    if (int r = CompareValues(a.MethodCount, b.MethodCount)) return r;
    if (int r = CompareValues(a.Stage, b.Stage)) return r;
    if (int r = CompareValues(a.Class, b.Class)) return r;
    if (int r = CompareValues(a.Little, b.Little)) return r;
    return CompareValues(a.Spliced, b.Spliced);
}

int CMethod::CompareName(std::string_view text) const {
    return CompareNoCaseSign(NormaliseName(Name), NormaliseName(text));
}

std::string CMethod::DisplayName(bool full) const {
    return FullName(*this, true, full);
}

bool InStageRange(const CMethod& method, unsigned low, unsigned high) {
    unsigned s = method.Stage;
    if (s <= kMixedStage) return low <= s && s <= high;
    // The code holds the higher stage n, so the lower one, n - 1, is at least low when low < n.
    // Code 136 means 7 and 8: it lies in 7 to 8 but not in 8 to 10.
    unsigned n = s - kMixedStage;
    return low < n && n <= high;
}

}  // namespace chimelog
