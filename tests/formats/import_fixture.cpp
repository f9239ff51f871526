/*
 * Gives each import test a fresh set of reference lists over its own temporary folder, and turns a
 * parsed peal into one line of text that can be compared whole. The text is built by looking the
 * peal's keys up in the program's lists, so it must be made between SetUp and TearDown. Input
 * bytes go through a real file in the same folder and are read back through an archive.
 */
#include "formats/import_fixture.h"

#include "app/program_lists.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "methods/method_names.h"
#include "refdb/reference_lists.h"
#include "text/date_text.h"

namespace chimelog::import_test {

void ImportTest::SetUp() {
    Xref().Clear();
    m_lists.emplace(m_folder.Path());
}

// The lists go here, while the folder they were opened on still exists.
void ImportTest::TearDown() {
    m_lists.reset();
}

namespace {

// Empty texts keep their place: "a", "", "c" gives "a||c".
std::string Join(const PealTexts::Texts& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "|" : "") + texts[i];
    return out;
}

// Key 0 gives "-", which only a ringer's place can show, as Describe skips the other person fields
// when zero; a key without a name, say 94, gives "?94".
std::string PersonText(ItemKey key) {
    if (key == 0) return "-";
    std::string name = PersonNameByKey(Persons(), key);
    return name.empty() ? "?" + std::to_string(key) : name;
}

}  // namespace

// Zero or empty fields are left out, and "?" marks a key its list does not hold.
std::string ImportTest::Describe(const CPeal& p) {
    std::ostringstream o;
    o << DateIsoText(p.m_date);
    if (p.m_nDaySeq) o << '/' << int(p.m_nDaySeq);
    if (p.m_bHand) o << " hand";
    if (p.m_nRWPage) o << " rw:" << CPeal::RWPageForDisplay(p, true);
    if (p.m_nAssociation) {
        const ListItem* a = Associations().GetItem(p.m_nAssociation);
        o << " a:" << (a ? a->DisplayName(false) : "?");
    }
    if (p.m_nTower) {
        const Tower* t = Towers().GetTower(p.m_nTower);
        o << " t:" << (t ? t->DisplayName(false) : "?");
    }
    if (p.m_nTenor) o << " tw:" << p.m_nTenor;
    if (p.m_nTime) o << " h:" << p.m_nTime;
    if (p.m_nChanges) o << " n:" << p.m_nChanges;
    if (p.m_nMethod) {
        const CMethod* m = Methods().GetMethod(p.m_nMethod);
        o << " m:" << (m ? FullName(*m, true, false) : "?");
    }
    if (p.m_nComposer) o << " c:" << PersonText(p.m_nComposer);
    if (p.m_nArranger) o << " ca:" << PersonText(p.m_nArranger);
    if (p.m_nComposition) {
        const Composition* c = Compositions().GetComposition(p.m_nComposition);
        o << " cm:" << (c ? c->MethodDetails + "/" + c->CompName : "?");
    }
    if (p.m_nConductor) o << " b:" << PersonText(p.m_nConductor);
    if (!p.m_ringers.empty()) {
        o << " r:";
        for (std::size_t i = 0; i < p.m_ringers.size(); ++i)
            o << (i ? "," : "") << PersonText(p.m_ringers[i]);
    }
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        const auto& texts = p.m_texts[static_cast<std::size_t>(kind)];
        if (!texts.empty()) o << ' ' << kPealTextLetters[kind] << '[' << Join(texts) << ']';
    }
    return o.str();
}

std::unique_ptr<ImportTest::OpenFile> ImportTest::Open(const std::string& name, const std::string& bytes) {
    m_folder.Write(name, bytes);
    // The archive works on the file beside it, so both live in one heap object whose address
    // survives the return, and the file is opened first.
    auto open = std::make_unique<OpenFile>();
    open->file.Open(m_folder.File(name), fw::File::modeRead);
    open->archive = std::make_unique<fw::Archive>(open->file, fw::Archive::load);
    return open;
}

}  // namespace chimelog::import_test
