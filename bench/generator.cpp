/*
 * Fills the reference lists with invented items and writes a book of peals drawn from them, once
 * as a peal file and once as SGML lines. GenerateDataSet opens the lists over the folder and runs
 * one Generator, whose later steps build on the tables of the earlier ones. Items are moved into
 * the lists, so the generator keeps small tables of its own with what it has to look up again. One
 * random stream feeds the choices, so adding, dropping or moving a single draw changes what is
 * made after it.
 */
#include "bench/generator.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_lists.h"
#include "bench/random.h"
#include "bench/word_tables.h"
#include "formats/sgml_export.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "methods/method.h"
#include "methods/method_list.h"
#include "peals/peal.h"
#include "refdb/reference_lists.h"
#include "text/date.h"
#include "text/name_text.h"

namespace chimelog::bench {

// For 1,000 peals the lower bounds apply: 200 persons, 300 towers, 100 compositions. For 100,000
// there are 10,000 persons, 5,000 compositions and towers capped at 7,000.
DataShape ShapeFor(std::uint32_t peals) {
    DataShape shape;
    shape.Peals = peals;
    shape.Persons = std::max<std::uint32_t>(200, peals / 10);
    shape.Towers = std::clamp<std::uint32_t>(peals / 10, 300, 7000);
    shape.Methods = 2000;
    shape.Compositions = std::max<std::uint32_t>(100, peals / 20);
    shape.Associations = 150;  // peals hold association keys in one byte
    shape.Counties = static_cast<std::uint32_t>(std::size(words::kCounties));
    shape.Dedications = 160;
    return shape;
}

namespace {

// Method classes as the methods list numbers them (the class-name table).
enum : std::uint16_t {
    kNoClass = 0,
    kPlace = 1,
    kBob = 2,
    kTrebleBob = 3,
    kSurprise = 4,
    kDelight = 5,
    kTreblePlace = 6,
    kAlliance = 7,
    kHybrid = 8
};

// The first stage of ringers' bells that the generator uses, and the last.
constexpr int kLowStage = 5;
constexpr int kHighStage = 12;

constexpr std::string_view kCalls[] = {"W", "B", "M", "H", "sW", "sH", "2W"};

struct PersonInfo {
    std::string Name;  // as a footnote names the person
};

struct MethodInfo {
    ItemKey Key = 0;
    int Stage = 0;
    bool Multi = false;
    std::string Name;
};

struct CompositionInfo {
    ItemKey Key = 0;
    ItemKey Method = 0;
    int Stage = 0;
    ItemKey Composer = 0;
    ItemKey Arranger = 0;
    std::int32_t Length = 0;
};

// Good for one Run per object: m_compositions is only appended to, and the method samplers keep
// the bucket sizes found at their first use.
class Generator {
public:
    Generator(std::uint32_t peals, std::uint64_t seed) : m_shape(ShapeFor(peals)), m_random(seed) {}

    // The order matters. Towers draw county and dedication keys by count, MakeCompositions needs
    // the methods and the composers chosen in MakePersons, and WriteBook needs towers, persons and
    // compositions.
    void Run(const std::string& bookPath, const std::string& sgmlPath) {
        MakeCounties();
        MakeDedications();
        MakeAssociations();
        MakeTowers();
        MakeMethods();
        MakePersons();
        MakeCompositions();
        WriteBook(bookPath, sgmlPath);
    }

    const DataShape& Shape() const { return m_shape; }

private:
    std::string SyllableName(const std::string_view* starts, std::size_t startCount,
                             const std::string_view* ends, std::size_t endCount) {
        std::string name(starts[m_random.Below(static_cast<std::uint32_t>(startCount))]);
        name += ends[m_random.Below(static_cast<std::uint32_t>(endCount))];
        return name;
    }

    void MakeCounties() {
        ItemKey key = 0;
        for (const auto& county : words::kCounties) {
            auto item = std::make_unique<County>();
            item->Name = std::string(county[0]);
            item->Abbrev = std::string(county[1]);
            Counties().PutItem(std::move(item), ++key);
        }
    }

    void MakeDedications() {
        std::set<std::pair<int, std::string>> made;
        for (ItemKey key = 1; key <= m_shape.Dedications;) {
            auto item = std::make_unique<Dedication>();
            std::string_view saint = m_random.Pick(words::kSaints);
            // The prefix is 3 for Cross and Saviour, 0 for the other plain names, 1 for a name
            // with '&' and 2 for the rest.
            bool plain = saint == "Holy Trinity" || saint == "All Saints" || saint == "Christ Church" ||
                         saint == "Holy Sepulchre" || saint == "Holy Rood" || saint == "Cross" ||
                         saint == "Saviour";
            int prefix = plain ? (saint == "Cross" || saint == "Saviour" ? 3 : 0)
                               : (saint.find('&') != std::string_view::npos ? 1 : 2);
            int type = m_random.Chance(0.85) ? 0 : static_cast<int>(m_random.Between(1, 5));
            // A repeat leaves key as it was and draws again, so the keys run without gaps. The
            // loop ends only if the word table offers enough different pairs.
            if (!made.emplace(type * 4 + prefix, std::string(saint)).second) continue;
            // Two values share the byte: type 2 with prefix 1 is stored as 2 * 4 + 1 = 9.
            item->ChurchKind = static_cast<std::uint8_t>(type * 4 + prefix);
            item->Name = std::string(saint);
            Dedications().PutItem(std::move(item), key++);
        }
    }

    void MakeAssociations() {
        std::set<std::string> made;
        for (ItemKey key = 1; key <= m_shape.Associations;) {
            std::string name(m_random.Pick(words::kAssociationRegions));
            name += m_random.Pick(words::kAssociationKinds);
            if (!made.insert(name).second) continue;
            auto item = std::make_unique<Association>();
            // Read from name before the next line moves it away.
            item->Abbrev = CapitalsOnly(name);
            item->Name = std::move(name);
            item->Kind = static_cast<std::uint8_t>(m_random.Chance(0.8) ? kCcAffiliated : kNonAffiliated);
            Associations().PutItem(std::move(item), key++);
        }
    }

    void MakeTowers() {
        std::set<std::string> made;
        m_towerBells.assign(m_shape.Towers + 1, 0);
        m_towerTenor.assign(m_shape.Towers + 1, 0);
        for (ItemKey key = 1; key <= m_shape.Towers;) {
            std::string place = SyllableName(words::kPlaceStarts, std::size(words::kPlaceStarts),
                                             words::kPlaceEnds, std::size(words::kPlaceEnds));
            if (m_random.Chance(0.12)) place += m_random.Pick(words::kPlaceSuffixes);
            auto tower = std::make_unique<Tower>();
            tower->County =
                static_cast<std::uint8_t>(m_random.Between(1, static_cast<std::int32_t>(m_shape.Counties)));
            // The same place in two counties is two towers, as in real lists.
            if (!made.insert(place + "/" + std::to_string(tower->County)).second) continue;
            tower->Place = std::move(place);
            tower->Dedication =
                static_cast<ItemKey>(m_random.Between(1, static_cast<std::int32_t>(m_shape.Dedications)));
            // Out of 100 rolls about 35 give 6 bells, 40 give 8, 15 give 10 and 10 give 12. The
            // counts are all even, which PealStage relies on.
            std::uint32_t roll = m_random.Below(100);
            tower->Bells = roll < 35 ? 6 : roll < 75 ? 8 : roll < 90 ? 10 : 12;
            // The range grows with the bells: 8 bells give 896 plus up to 2,400. The most, 1,344
            // plus 3,600 for 12 bells, still fits 16 bits.
            tower->Tenor =
                static_cast<std::uint16_t>(tower->Bells * 112 + m_random.Between(0, tower->Bells * 300));
            tower->Easting = static_cast<std::uint16_t>(m_random.Between(1000, 6500));
            tower->Northing = static_cast<std::uint16_t>(m_random.Between(100, 9900));
            if (m_random.Chance(0.7)) tower->SteeplexKey = key;
            m_towerBells[key] = tower->Bells;
            m_towerTenor[key] = tower->Tenor;
            Towers().PutItem(std::move(tower), key++);
        }
    }

    // Puts the method in the list and notes it under its stage. The place in that bucket is its
    // rank for PickMethod, so methods added earlier are rung more often.
    void AddMethod(ItemKey key, std::string name, std::uint16_t cls, int stage, std::uint16_t count,
                   bool spliced, bool little) {
        auto method = std::make_unique<CMethod>();
        method->Name = name;
        method->Class = cls;
        method->Stage = static_cast<std::uint8_t>(stage);
        method->MethodCount = count;
        method->Spliced = spliced;
        method->Little = little;
        if (m_random.Chance(0.3)) method->FirstRung = MakeDate(1, 1, 1750) + m_random.Between(0, 95000);
        Methods().PutItem(std::move(method), key);
        m_methods[static_cast<std::size_t>(stage)].push_back({key, stage, count > 1, std::move(name)});
    }

    void MakeMethods() {
        m_methods.assign(kHighStage + 1, {});
        ItemKey key = 0;
        // The standard methods first: they take most of the peals.
        for (int stage = kLowStage; stage <= kHighStage; ++stage) {
            // Seven methods for each even stage and three for each odd one make 40 in all. They
            // also ensure that no bucket from stage 5 to 12 is empty when PickMethod reads it.
            if (stage % 2 == 1) {
                AddMethod(++key, "Grandsire", kNoClass, stage, 1, false, false);
                AddMethod(++key, "Stedman", kNoClass, stage, 1, false, false);
                AddMethod(++key, "Plain", kBob, stage, 1, false, false);
            } else {
                AddMethod(++key, "Plain", kBob, stage, 1, false, false);
                for (const char* name : {"Cambridge", "Yorkshire", "Bristol", "Lincolnshire", "Superlative"})
                    AddMethod(++key, name, kSurprise, stage, 1, false, false);
                AddMethod(++key, "Kent", kTrebleBob, stage, 1, false, false);
            }
        }
        // Peals in several methods: spliced on the even stages, several methods of
        // Doubles and Minor.
        for (std::uint16_t count :
             std::initializer_list<std::uint16_t>{2, 3, 4, 5, 6, 7, 8, 10, 12, 16, 23}) {
            // Each further stage has its own limit on count: 6 is added at stages 8, 10 and 12 and
            // twice at 6, while 23 is added at stage 8 alone.
            AddMethod(++key, "", kSurprise, 8, count, true, false);
            if (count <= 8) AddMethod(++key, "", kSurprise, 10, count, true, false);
            if (count <= 6) AddMethod(++key, "", kSurprise, 12, count, true, false);
            if (count <= 7) AddMethod(++key, "", kNoClass, 6, count, false, false);
            if (count <= 7) AddMethod(++key, "", kSurprise, 6, count, false, false);
            if (count <= 5) AddMethod(++key, "", kNoClass, 5, count, false, false);
        }
        std::set<std::string> made;
        // The 40 standard entries and 39 for several methods come first, so 1,921 single methods
        // are made here to reach 2,000. A repeated name, stage and class does not advance key.
        while (key < m_shape.Methods) {
            std::uint32_t roll = m_random.Below(100);
            int stage = roll < 40   ? 8
                        : roll < 60 ? 6
                        : roll < 72 ? 10
                        : roll < 80 ? 12
                        : roll < 88 ? 5
                        : roll < 94 ? 7
                        : roll < 97 ? 9
                                    : 11;
            std::uint16_t cls;
            bool little = false;
            std::uint32_t c = m_random.Below(100);
            if (stage % 2 == 0) {
                cls = c < 45   ? kSurprise
                      : c < 65 ? kDelight
                      : c < 70 ? kTrebleBob
                      : c < 80 ? kBob
                      : c < 85 ? kPlace
                      : c < 88 ? kAlliance
                      : c < 90 ? kHybrid
                      : c < 92 ? kTreblePlace
                               : kNoClass;
                little = (cls == kSurprise || cls == kBob) && m_random.Chance(0.05);
            } else {
                cls = c < 20 ? kBob : c < 45 ? kPlace : c < 55 ? kSurprise : c < 60 ? kDelight : kNoClass;
            }
            std::string name(m_random.Pick(words::kMethodStarts));
            name += m_random.Pick(words::kMethodMiddles);
            name += m_random.Pick(words::kMethodEnds);
            if (!made.insert(name + "/" + std::to_string(stage) + "/" + std::to_string(cls)).second) continue;
            AddMethod(++key, std::move(name), cls, stage, 1, false, little);
        }
    }

    void MakePersons() {
        std::uint32_t n = m_shape.Persons;
        m_persons.assign(n + 1, {});
        for (ItemKey key = 1; key <= n; ++key) {
            auto person = std::make_unique<Person>();
            person->FirstNames = std::string(m_random.Pick(words::kFirstNames));
            if (m_random.Chance(0.3)) {
                person->FirstNames += ' ';
                person->FirstNames += m_random.Pick(words::kFirstNames);
            }
            person->Surname = m_random.Chance(0.85)
                                  ? std::string(m_random.Pick(words::kSurnames))
                                  : SyllableName(words::kNameStarts, std::size(words::kNameStarts),
                                                 words::kNameEnds, std::size(words::kNameEnds));
            person->Initials = CapitalsOnly(person->FirstNames);
            if (m_random.Chance(0.015)) person->Title = m_random.Chance(0.7) ? "Rev" : "Dr";
            if (m_random.Chance(0.01)) person->Suffix = m_random.Chance(0.6) ? "jnr" : "snr";
            person->Deceased = m_random.Chance(0.15);
            m_persons[key].Name = PersonName(*person);
            Persons().PutItem(std::move(person), key);
        }
        // Which persons ring most, and which compose: drawn by rank, ranks given to keys at random.
        m_ringerByRank.resize(n);
        std::iota(m_ringerByRank.begin(), m_ringerByRank.end(), ItemKey{1});
        Shuffle(m_ringerByRank);
        // The composers are the first ranks among the ringers, a fifth of the persons but at most
        // 400. With at least 200 persons there are 40 or more, so the samplers over them have
        // something to draw. The second shuffle gives them a ranking of their own.
        m_composers.assign(m_ringerByRank.begin(),
                           m_ringerByRank.begin() + std::min<std::uint32_t>(400, n / 5));
        Shuffle(m_composers);
    }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[m_random.Below(static_cast<std::uint32_t>(i))]);
    }

    // For 8 bells the result is 8 three times in four and 7 otherwise. With 6 to 12 bells it stays
    // between 5 and 12, the stages that have methods.
    int PealStage(int bells) {
        // Towers of even bells ring the stage of their bells or the odd stage below it.
        return m_random.Chance(0.75) ? bells : bells - 1;
    }

    // Draws a rank and uses it as the index in the stage's bucket, so the standard methods at the
    // front win most often. The reference points into m_methods and holds because no method is
    // added once picking starts.
    const MethodInfo& PickMethod(int stage) {
        const auto& bucket = m_methods[static_cast<std::size_t>(stage)];
        ZipfSampler& sampler = MethodSampler(stage);
        return bucket[sampler(m_random)];
    }

    // All samplers are built on the first call, with the bucket sizes of that moment, so every
    // AddMethod has to come before it. Empty stages get a size of 1 to keep the index equal to the
    // stage.
    ZipfSampler& MethodSampler(int stage) {
        if (m_methodSamplers.empty()) {
            for (int s = 0; s <= kHighStage; ++s)
                m_methodSamplers.emplace_back(static_cast<std::uint32_t>(std::max<std::size_t>(
                                                  1, m_methods[static_cast<std::size_t>(s)].size())),
                                              3.0);
        }
        return m_methodSamplers[static_cast<std::size_t>(stage)];
    }

    static std::int32_t LengthFor(int stage, Random& random) {
        // Stages 5 and 6 give 5040 without a random draw. Stage 7 adds a multiple of 8 one time in
        // five, for example 5040 + 3 * 8 = 5064.
        if (stage <= 7) return 5040 + (stage == 7 && random.Chance(0.2) ? random.Between(1, 6) * 8 : 0);
        return random.Between(5000, stage >= 11 ? 5200 : 5400);
    }

    void MakeCompositions() {
        ZipfSampler composerRank(static_cast<std::uint32_t>(m_composers.size()), 5.0);
        for (ItemKey key = 1; key <= m_shape.Compositions; ++key) {
            int stage = PealStage(std::array{6, 8, 8, 8, 10, 12}[m_random.Below(6)]);
            const MethodInfo& method = PickMethod(stage);
            auto comp = std::make_unique<Composition>();
            comp->Method = method.Key;
            comp->Composer = m_composers[composerRank(m_random)];
            if (m_random.Chance(0.05)) comp->Arranger = m_composers[composerRank(m_random)];
            comp->Length = LengthFor(stage, m_random);
            if (method.Multi) {
                for (int i = 0; i < 4; ++i) {
                    if (i) comp->MethodDetails += ", ";
                    std::string name;
                    // Entries for several methods have no name, so a draw that hits one is
                    // repeated, with eight draws at most. The limit keeps the loop finite, and an
                    // empty name is then possible.
                    for (int tries = 0; tries < 8 && name.empty(); ++tries) name = PickMethod(stage).Name;
                    comp->MethodDetails += name;
                }
                comp->MethodDetails += ", ...";
            }
            if (m_random.Chance(0.5)) comp->CompName = "No. " + std::to_string(m_random.Between(1, 40));
            if (m_random.Chance(0.6)) {
                for (int lead = 0, leads = m_random.Between(4, 14); lead < leads; ++lead) {
                    if (lead) comp->Figures += ' ';
                    comp->Figures += m_random.Pick(kCalls);
                }
            }
            m_compositions.push_back(
                {key, comp->Method, stage, comp->Composer, comp->Arranger, comp->Length});
            Compositions().PutItem(std::move(comp), key);
        }
    }

    // A year from 1825 to 2024, later years more likely: records grow year by year.
    std::int32_t PickYear() {
        constexpr std::int32_t kFirst = 1825, kLast = 2024;
        // The weight of a year is its distance from 1800, so 1825 counts 25 and 2024 counts 224.
        // The sum is 24,900 and is worked out once; 0 means not yet.
        if (m_yearTotal == 0)
            for (std::int32_t y = kFirst; y <= kLast; ++y)
                m_yearTotal += static_cast<std::uint32_t>(y - 1800);
        std::uint32_t roll = m_random.Below(m_yearTotal);
        // Takes off weights until the roll falls inside one: a roll of 24 is under 25 and gives
        // 1825, a roll of 25 leaves 0 and gives 1826.
        for (std::int32_t y = kFirst;; ++y) {
            std::uint32_t w = static_cast<std::uint32_t>(y - 1800);
            if (roll < w || y == kLast) return y;
            roll -= w;
        }
    }

    // Needs the rank samplers that WriteBook sets up first. The final number and the place within
    // a day are left to WriteBook, which knows them only after sorting.
    std::unique_ptr<CPeal> MakePeal() {
        auto peal = std::make_unique<CPeal>();
        std::int32_t year = PickYear();
        DateNumber first = MakeDate(1, 1, year);
        peal->m_date = first + m_random.Between(0, MakeDate(31, 12, year) - first);
        // Ranks start at 0 and keys at 1. The tower with key 1 is therefore the most likely one.
        peal->m_nTower = m_towerRank(m_random) + 1;
        peal->m_bHand = m_random.Chance(0.04);
        int stage, ringers;
        // A peal in hand keeps its tower key but takes stage, ringers and tenor from here and not
        // from the tower.
        if (peal->m_bHand) {
            stage = std::array{8, 10, 12}[m_random.Below(3)];
            ringers = 6;  // two bells each, and covers
            peal->m_nTenor = static_cast<std::uint16_t>(m_random.Between(11, 17));
        } else {
            int bells = m_towerBells[peal->m_nTower];
            stage = PealStage(bells);
            // Stays at the full number of bells even when the stage is one lower: stage 7 on 8
            // bells still has 8 places.
            ringers = bells;
            peal->m_nTenor = m_towerTenor[peal->m_nTower];
        }
        const CompositionInfo* comp = nullptr;
        if (m_random.Chance(0.25)) {
            const CompositionInfo& c =
                m_compositions[m_random.Below(static_cast<std::uint32_t>(m_compositions.size()))];
            // A composition for another stage is not replaced by a new draw; the peal then goes on
            // without one. Less than a quarter of the peals can thus be expected to have a
            // composition.
            if (c.Stage == stage) comp = &c;
        }
        if (comp) {
            peal->m_nComposition = comp->Key;
            peal->m_nMethod = comp->Method;
            peal->m_nComposer = comp->Composer;
            peal->m_nArranger = comp->Arranger;
            peal->m_nChanges = comp->Length;
        } else {
            peal->m_nMethod = PickMethod(stage).Key;
            peal->m_nChanges = m_random.Chance(0.003) ? 10080 : LengthFor(stage, m_random);
            if (m_random.Chance(0.8)) peal->m_nComposer = m_composers[m_composerRank(m_random)];
            if (m_random.Chance(0.03)) peal->m_nArranger = m_composers[m_composerRank(m_random)];
        }
        // For stage 8 and a tenor of 1,500 this is 140 + 48 + 6 = 194 before the random part.
        peal->m_nTime =
            static_cast<std::uint16_t>(140 + stage * 6 + peal->m_nTenor / 250 + m_random.Between(-15, 25));
        // Replaces the value above, whose random draw has been used all the same.
        if (peal->m_bHand)
            peal->m_nTime = static_cast<std::uint16_t>(120 + stage * 5 + m_random.Between(-10, 20));
        if (m_random.Chance(0.92))
            peal->m_nAssociation = static_cast<std::uint8_t>(m_associationRank(m_random) + 1);

        std::uint32_t bestRank = ~0u;
        for (int i = 0; i < ringers; ++i) {
            std::uint32_t rank = 0;
            ItemKey ringer = 0;
            // Looks up to 20 times for someone not yet in the peal. If all tries hit people
            // already there, ringer ends as 0 and the place is left out, so m_ringers can be
            // shorter than ringers.
            for (int tries = 0; tries < 20; ++tries) {
                rank = m_ringerRank(m_random);
                ringer = m_ringerByRank[rank];
                if (std::find(peal->m_ringers.begin(), peal->m_ringers.end(), ringer) ==
                    peal->m_ringers.end())
                    break;
                ringer = 0;
            }
            if (ringer == 0) continue;
            peal->m_ringers.push_back(ringer);
            // The lowest rank so far is offered the conducting. With ranks 40, 12 and 30 the first
            // two are offered it in turn and the third is not; a refusal, about 4 in 100, leaves
            // the conductor as it was.
            if (rank < bestRank) {
                bestRank = rank;
                if (m_random.Chance(0.96)) peal->m_nConductor = ringer;
            }
        }
        if (year >= 1911 && m_random.Chance(0.75)) {
            std::uint16_t page = static_cast<std::uint16_t>(m_random.Between(1, 1300));
            // Pages end at 1300, so values with 4096 added cannot be mistaken for plain ones: page
            // 812 becomes 4908.
            peal->m_nRWPage = m_random.Chance(0.15) ? static_cast<std::uint16_t>(4096 + page) : page;
        }
        // Comes after the ringers are settled, since texts name them and are placed by their
        // index.
        AddTexts(*peal);
        return peal;
    }

    void AddTexts(CPeal& peal) {
        // Person 1 stands in when the peal has no ringers, as there is nothing to pick from.
        auto ringerName = [&]() -> const std::string& {
            if (peal.m_ringers.empty()) return m_persons[1].Name;
            return m_persons[m_random.Pick(peal.m_ringers)].Name;
        };
        if (m_random.Chance(0.45)) {
            for (int i = 0, n = m_random.Between(1, 3); i < n; ++i) {
                if (m_random.Chance(0.6))
                    peal.m_texts[Footnote].push_back(std::string(m_random.Pick(words::kFootnotes)) +
                                                     ringerName() + ".");
                else
                    peal.m_texts[Footnote].push_back(std::string(m_random.Pick(words::kPlainFootnotes)));
            }
        }
        if (m_random.Chance(0.15))
            peal.m_texts[Source].push_back(std::string(m_random.Pick(words::kSources)) + " " +
                                           std::to_string(m_random.Between(1, 9999)));
        if (m_random.Chance(0.01)) peal.m_texts[Correction].push_back("Date corrected from the peal board");
        if (m_random.Chance(0.005)) peal.m_texts[Validity].push_back("Composition false");
        if (m_random.Chance(0.08)) peal.m_texts[Extra].push_back(std::string(m_random.Pick(words::kExtras)));
        // The pairs follow the ringers' order: index 0 gets 1-2 and index 2 gets 5-6.
        if (peal.m_bHand && m_random.Chance(0.5)) {
            for (std::size_t i = 0; i < peal.m_ringers.size(); ++i)
                peal.SetTextAt(Bells, i, std::to_string(2 * i + 1) + "-" + std::to_string(2 * i + 2));
        }
        if (!peal.m_ringers.empty() && m_random.Chance(0.02)) {
            std::size_t i = m_random.Below(static_cast<std::uint32_t>(peal.m_ringers.size()));
            peal.SetTextAt(m_random.Chance(0.5) ? Prefix : Suffix, i, m_random.Chance(0.5) ? "Rev" : "jnr");
        }
    }

    // The peal file and the same peals as SGML (Main) lines, as the export writes them.
    void WriteBook(const std::string& path, const std::string& sgmlPath) {
        // Set up here because the composers are counted only once MakePersons has run. MakePeal,
        // called below, draws from all four.
        m_towerRank = ZipfSampler(m_shape.Towers, 50.0);
        m_ringerRank = ZipfSampler(m_shape.Persons, 100.0);
        m_composerRank = ZipfSampler(static_cast<std::uint32_t>(m_composers.size()), 5.0);
        m_associationRank = ZipfSampler(m_shape.Associations, 5.0);
        std::vector<std::unique_ptr<CPeal>> peals;
        peals.reserve(m_shape.Peals);
        for (std::uint32_t i = 0; i < m_shape.Peals; ++i) {
            peals.push_back(MakePeal());
            peals.back()->m_nNumber = i + 1;
        }
        // A book the program has saved holds its peals in peal order.
        std::stable_sort(peals.begin(), peals.end(),
                         [](const auto& a, const auto& b) { return a->m_date < b->m_date; });
        // Walks over runs of peals with the same date, from i up to but without j. For dates A, B,
        // B, C the run of B may get 1 and 2; single peals and the other runs keep the default.
        for (std::size_t i = 0; i < peals.size();) {
            std::size_t j = i;
            while (j < peals.size() && peals[j]->m_date == peals[i]->m_date) ++j;
            if (j - i > 1 && m_random.Chance(0.3))
                for (std::size_t k = i; k < j; ++k)
                    peals[k]->m_nDaySeq = static_cast<std::uint8_t>(k - i + 1);
            i = j;
        }
        fw::File file(path, fw::File::modeCreate | fw::File::modeWrite);
        fw::Archive ar(file, fw::Archive::store);
        std::uint32_t number = 0;
        for (auto& peal : peals) {
            // Given after the sort, so numbers rise with the date from 1, and the SGML pass below
            // sees the same ones.
            peal->m_nNumber = ++number;
            peal->Exchange(ar, false);
        }
        // The archive writes through the file, so it is closed first.
        ar.Close();
        file.Close();
        fw::File sgmlFile(sgmlPath, fw::File::modeCreate | fw::File::modeWrite);
        fw::Archive sgml(sgmlFile, fw::Archive::store);
        for (const auto& peal : peals) {
            sgml.WriteText(SgmlMainText(Lists(), *peal));
            sgml.WriteText("\r\n");
        }
        sgml.Close();
        sgmlFile.Close();
    }

    DataShape m_shape;
    Random m_random;
    std::vector<std::uint8_t> m_towerBells;
    std::vector<std::uint16_t> m_towerTenor;
    std::vector<std::vector<MethodInfo>> m_methods;  // by stage
    std::vector<ZipfSampler> m_methodSamplers;
    std::vector<PersonInfo> m_persons;  // by key
    std::vector<ItemKey> m_ringerByRank;
    std::vector<ItemKey> m_composers;
    std::vector<CompositionInfo> m_compositions;
    // These four have one rank only until WriteBook gives them their true sizes.
    ZipfSampler m_towerRank{1};
    ZipfSampler m_ringerRank{1};
    ZipfSampler m_composerRank{1};
    ZipfSampler m_associationRank{1};
    std::uint32_t m_yearTotal = 0;
};

}  // namespace

// Leaves the lists closed on success, so callers open them again before use. The paths are built
// from DataDir and not from folder, and it must end in a separator since the file names are
// appended directly.
GeneratedSet GenerateDataSet(const std::string& folder, std::uint32_t peals, std::uint64_t seed) {
    std::filesystem::create_directories(folder);
    RegisterItemLists();
    Lists().Open(folder);
    GeneratedSet set;
    set.Folder = Lists().DataDir();
    set.BookPath = set.Folder + kBookFileName;
    set.SgmlPath = set.Folder + kSgmlFileName;
    Generator generator(peals, seed);
    try {
        generator.Run(set.BookPath, set.SgmlPath);
    } catch (...) {
        Lists().Drop();
        throw;
    }
    set.Shape = generator.Shape();
    Lists().Close();
    return set;
}

}  // namespace chimelog::bench
