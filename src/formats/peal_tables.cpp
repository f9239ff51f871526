#include "formats/peal_tables.h"

#include "formats/peal_refs.h"
#include "text/csv_field.h"
#include "text/date_text.h"

namespace chimelog {

namespace {

constexpr const char* kRowEnd = "\r\n";

}  // namespace

std::string PealTableRow(const CPeal& peal) {
    std::string row = Decimal(peal.m_nNumber);
    for (std::int64_t value :
         {std::int64_t{peal.m_nRWPage}, std::int64_t{peal.m_nAssociation}, std::int64_t{peal.m_nTower}})
        row += "," + Decimal(value);
    row += "," + DateSlashText(peal.m_date);
    for (std::int64_t value :
         {std::int64_t{peal.m_nDaySeq}, std::int64_t{peal.m_nTime}, std::int64_t{peal.m_nTenor},
          std::int64_t{peal.m_nChanges}, std::int64_t{peal.m_nMethod}, std::int64_t{peal.m_nComposer},
          std::int64_t{peal.m_nArranger}, std::int64_t{peal.m_nComposition}, std::int64_t{peal.m_nConductor}})
        row += "," + Decimal(value);
    row += peal.m_bHand ? ",\"H\"" : ",\"T\"";
    return row + kRowEnd;
}

std::string RingerTableRows(const CPeal& peal) {
    std::string rows;
    const std::string number = Decimal(peal.m_nNumber);
    for (std::size_t i = 0; i < peal.m_ringers.size(); ++i)
        rows += number + "," + Decimal(static_cast<std::int64_t>(i + 1)) + "," + Decimal(peal.m_ringers[i]) +
                kRowEnd;
    return rows;
}

std::string ExtrasTableRows(const CPeal& peal) {
    std::string rows;
    const std::string number = Decimal(peal.m_nNumber);
    for (int kind = 0; kind < kPealTextKinds; ++kind) {
        const auto& texts = peal.m_texts[kind];
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (texts[j].empty()) continue;
            rows += number + ",\"" + kExtrasTableTags[kind] + "\"," +
                    Decimal(static_cast<std::int64_t>(j + 1)) + "," + CsvQuotedField(texts[j]) + kRowEnd;
        }
    }
    return rows;
}

}  // namespace chimelog
